/*
 * Each test opens the photodiode screen through a fresh ServiceLinkFixture and sets how the
 * simulated board answers command 0x95: with a value, never, with a refusal, or with a payload the
 * test sends itself. It then presses the test button and checks the info label, the reading field,
 * the status, and whether back and home are offered. The gain test checks that the spin box is
 * loaded from the per-channel gain in SystemConfig when a channel is activated. cleanup releases
 * the fixture before resetting the screen singleton.
 */
#include "ServiceLinkFixture.h"

#include "frame/IFunWidget.h"
#include "services/SystemConfig.h"
#include "settings/service/DaSetWidget.h"
#include "settings/service/ServiceTestCycle.h"
#include "sim/BoardLinkCodec.h"

#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {
// Upper bound for QTRY waits, since answers arrive asynchronously through the router.
const int kAnswerMs = 10000;
}

// The photodiode ADC test over the real router and serial link.
class TestDaSetWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheReading_data();
    void showsTheReading();
    void offersTheStoredGainOfEachChannel();
    void timesOutOnTheEleventhTick();
    void refusedCommandShowsTheBoxThenTheFailure();
    void shortResultFails_data();
    void shortResultFails();

private:
    DaSetWidget *screen() const { return DaSetWidget::GetInstance(); }
    QString info() const { return ServiceLinkFixture::text(screen(), "infoLabel"); }
    QSpinBox *gain() const { return screen()->findChild<QSpinBox *>(QStringLiteral("nu_pdSpinBox")); }
    QComboBox *channels() const { return screen()->findChild<QComboBox *>(QStringLiteral("pdComboBox")); }
    void test() { screen()->findChild<QToolButton *>(QStringLiteral("btnTestPd"))->click(); }

    std::unique_ptr<ServiceLinkFixture> m_f;
};

void TestDaSetWidget::init()
{
    m_f.reset(new ServiceLinkFixture);
    QVERIFY(m_f->isValid());
    // Every test starts on this screen, and screen() returns the singleton it shows.
    QVERIFY(m_f->open(IFunWidget::WGT_DA_SET));
}

void TestDaSetWidget::cleanup()
{
    m_f.reset();
    DaSetWidget::resetForTest();
}

void TestDaSetWidget::showsTheReading_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    // The reading is shown as an unsigned decimal: 0x1234 gives 4660 and 0xFFFF gives 65535.
    QTest::newRow("0x1234") << 0x1234 << "4660";
    QTest::newRow("largest") << 0xFFFF << "65535";
    QTest::newRow("zero") << 0 << "0";
}

void TestDaSetWidget::showsTheReading()
{
    QFETCH(int, value);
    QFETCH(QString, shown);
    LowerBoard::Rule rule;
    rule.value = value;
    m_f->board.setRule(0x95, rule);
    channels()->setCurrentIndex(1);
    gain()->setValue(6);

    test();
    // Right after the press the test is running: back is hidden and the channel list is locked
    // until the answer arrives.
    QCOMPARE(screen()->curStatus(), quint8(DaSetWidget::ST_ADC_TEST));
    QCOMPARE(info(), QStringLiteral("测试中..."));
    QVERIFY(!m_f->backShown());
    QVERIFY(!channels()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("测试成功!"), kAnswerMs);
    QCOMPARE(ServiceLinkFixture::text(screen(), "pdLineEdit"), shown);
    // One command goes out, carrying the two bytes 02 and 06. The second is the gain of 6 set on
    // the spin box.
    QCOMPARE(m_f->payloadsTo(0x95), QList<QByteArray>{QByteArray::fromHex("0206")});
    QCOMPARE(screen()->curStatus(), quint8(DaSetWidget::ST_IDLE));
    QVERIFY(m_f->backShown());
    QVERIFY(m_f->homeEnabled());
    // The gain goes out with the test only.
    QCOMPARE(int(SystemConfig::GetInstance()->getPdGain(2)), 2);
    // Only one row saves a screenshot.
    if (value == 0x1234)
        QVERIFY(ServiceLinkFixture::screenshot(screen(), QStringLiteral("DaSetWidget")));
}

void TestDaSetWidget::offersTheStoredGainOfEachChannel()
{
    SystemConfig::GetInstance()->setPdGain(2, 12);
    SystemConfig::GetInstance()->setPdGain(3, 7);
    screen()->initWidget();
    // Channel 1 has no stored gain, so the default 2 is shown and stored.
    QCOMPARE(gain()->value(), 2); // channel 1: nothing stored yet
    QCOMPARE(int(SystemConfig::GetInstance()->getPdGain(1)), 2);

    gain()->setValue(5);
    // Activating the channel already loaded does not reload it, so the edited 5 stays.
    emit channels()->activated(0); // the channel already loaded
    QCOMPARE(gain()->value(), 5);

    channels()->setCurrentIndex(1);
    emit channels()->activated(1);
    QCOMPARE(gain()->value(), 9); // 12 held within 2..9
    channels()->setCurrentIndex(2);
    emit channels()->activated(2);
    QCOMPARE(gain()->value(), 7);

    // Leaving and reopening returns to channel 1 with its stored 2; the unsaved 5 is gone.
    m_f->open(IFunWidget::WGT_SETTING);
    m_f->open(IFunWidget::WGT_DA_SET);
    QCOMPARE(channels()->currentData().toInt(), 1);
    QCOMPARE(gain()->value(), 2);
}

void TestDaSetWidget::timesOutOnTheEleventhTick()
{
    LowerBoard::Rule never;
    never.never = true;
    m_f->board.setRule(0x95, never);
    test();
    ServiceTestCycle *cycle = screen()->findChild<ServiceTestCycle *>();
    // The timer is stopped so ticks are driven by hand: kTickLimit ticks keep waiting, and the
    // next one times out.
    cycle->stopTicks();
    for (int tick = 1; tick <= DaSetWidget::kTickLimit; ++tick)
        cycle->timerHandle();
    QCOMPARE(info(), QStringLiteral("测试中..."));
    cycle->timerHandle();
    QCOMPARE(info(), QStringLiteral("测试超时!"));
    QCOMPARE(screen()->curStatus(), quint8(DaSetWidget::ST_FINISHED));
    QVERIFY(channels()->isEnabled());
    QVERIFY(m_f->backShown());

    // An answer arriving after the timeout is ignored; the wait gives it time to be delivered.
    m_f->boardSends(BoardLinkCodec::Result, 0x95, QByteArray::fromHex("1234"));
    QTest::qWait(500);
    QCOMPARE(info(), QStringLiteral("测试超时!"));
    QCOMPARE(ServiceLinkFixture::text(screen(), "pdLineEdit"), QString());
}

void TestDaSetWidget::refusedCommandShowsTheBoxThenTheFailure()
{
    LowerBoard::Rule nak;
    nak.nak = 9;
    // The board refuses the command with code 9. The screen shows a box reading "其它错误!", then the
    // failure label.
    m_f->board.setRule(0x95, nak);
    test();
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("测试PD失败!"), kAnswerMs);
    QCOMPARE(m_f->boxes->texts(), QStringList{QStringLiteral("其它错误!")});
    QCOMPARE(screen()->curStatus(), quint8(DaSetWidget::ST_FINISHED));
    QVERIFY(m_f->homeEnabled());
}

void TestDaSetWidget::shortResultFails_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("no bytes") << QByteArray();
    QTest::newRow("one byte") << QByteArray::fromHex("12");
}

void TestDaSetWidget::shortResultFails()
{
    QFETCH(QByteArray, payload);
    // The answer is held back so the test can send a payload shorter than two bytes.
    m_f->answerBy(0x95);
    test();
    // Either payload ends the test as a failure with an empty reading field.
    QVERIFY(m_f->answerWith(0x95, payload));
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("测试PD失败!"), kAnswerMs);
    QCOMPARE(ServiceLinkFixture::text(screen(), "pdLineEdit"), QString());
    QCOMPARE(screen()->curStatus(), quint8(DaSetWidget::ST_FINISHED));
}

QTEST_MAIN(TestDaSetWidget)
#include "tst_dasetwidget.moc"
