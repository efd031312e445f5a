/*
 * Checks the temperature read and the fan test of TempSetWidget through ServiceLinkFixture, whose
 * LowerBoard answers each command by a per-command Rule. A read sends command 0x87 and returns the
 * screen to ST_IDLE. A fan test sends 0x80 with the chosen fan and seconds and ends in
 * ST_FINISHED, as do time-outs and failures. While a test runs, back is hidden, home is disabled
 * and the other button is locked. Time-outs are counted in ServiceTestCycle ticks, which one test
 * drives by hand. Results for the wrong command, results arriving after a time-out and results
 * that are too short are checked as well.
 */
#include "ServiceLinkFixture.h"

#include "frame/IFunWidget.h"
#include "settings/service/ServiceTestCycle.h"
#include "settings/service/TempSetWidget.h"
#include "sim/BoardLinkCodec.h"

#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {
// Upper bound for each QTRY wait on an answer over the link.
const int kAnswerMs = 10000;
}

// The temperature and fan test over the real router and serial link.
class TestTempSetWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsTemperature_data();
    void readsTemperature();
    void fanTestShowsResultCode_data();
    void fanTestShowsResultCode();
    void timesOutOnTheTickAfterItsLimit_data();
    void timesOutOnTheTickAfterItsLimit();
    void refusedCommandShowsTheBoxThenTheFailure();
    void dropsTheOtherTestsResult();
    void shortResultFails_data();
    void shortResultFails();
    void reentryKeepsDurationAndReading();

private:
    TempSetWidget *screen() const { return TempSetWidget::GetInstance(); }
    QToolButton *button(const char *name) const { return screen()->findChild<QToolButton *>(QLatin1String(name)); }
    QString info() const { return ServiceLinkFixture::text(screen(), "infoLabel"); }

    std::unique_ptr<ServiceLinkFixture> m_f;
};

// Each test starts on a freshly opened screen through the fixture.
void TestTempSetWidget::init()
{
    m_f.reset(new ServiceLinkFixture);
    QVERIFY(m_f->isValid());
    QVERIFY(m_f->open(IFunWidget::WGT_TEMP_SET));
}

void TestTempSetWidget::cleanup()
{
    m_f.reset();
    TempSetWidget::resetForTest();
}

void TestTempSetWidget::readsTemperature_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    // The value is in tenths: 0x00FD = 253 gives 25.3 and 0xFFFF = 65535 gives 6553.5. A whole
    // number such as 250 shows as 25 without a trailing .0.
    QTest::newRow("25.3") << 0x00FD << "25.3";
    QTest::newRow("whole degrees") << 0x00FA << "25";
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("largest") << 0xFFFF << "6553.5";
}

void TestTempSetWidget::readsTemperature()
{
    QFETCH(int, value);
    QFETCH(QString, shown);
    LowerBoard::Rule rule;
    rule.value = value;
    m_f->board.setRule(0x87, rule);
    // With the sensor combo at index 2, the request payload checked below is the single byte 03.
    screen()->findChild<QComboBox *>(QStringLiteral("tempComboBox"))->setCurrentIndex(2);

    button("btnRead")->click();
    // While the read is pending the screen is in ST_TEMP_READ with back, home and the fan button
    // locked.
    QCOMPARE(screen()->curStatus(), quint8(TempSetWidget::ST_TEMP_READ));
    QCOMPARE(info(), QStringLiteral("读取中..."));
    QVERIFY(!m_f->backShown());
    QVERIFY(!m_f->homeEnabled());
    QVERIFY(!button("btnTestFan")->isEnabled());

    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("读取成功!"), kAnswerMs);
    QCOMPARE(ServiceLinkFixture::text(screen(), "tempEdit"), shown);
    QCOMPARE(m_f->payloadsTo(0x87), QList<QByteArray>{QByteArray::fromHex("03")});
    // A successful read returns to ST_IDLE, whereas a fan test ends in ST_FINISHED.
    QCOMPARE(screen()->curStatus(), quint8(TempSetWidget::ST_IDLE));
    QVERIFY(m_f->backShown());
    QVERIFY(m_f->homeEnabled());
    QVERIFY(button("btnRead")->isEnabled());
    // The screenshot is taken once, on the 25.3 row.
    if (value == 0x00FD)
        QVERIFY(ServiceLinkFixture::screenshot(screen(), QStringLiteral("TempSetWidget")));
}

void TestTempSetWidget::fanTestShowsResultCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    // Codes 0 to 4 each have their own text. Code 5 and 0xFF share the same failure text.
    QTest::newRow("0") << 0 << "测试成功!";
    QTest::newRow("1") << 1 << "非法帧类型!";
    QTest::newRow("2") << 2 << "非法命令标识!";
    QTest::newRow("3") << 3 << "指令长度错误!";
    QTest::newRow("4") << 4 << "校验和错误!";
    QTest::newRow("5") << 5 << "测试风扇失败!";
    QTest::newRow("-1") << 0xFF << "测试风扇失败!";
}

void TestTempSetWidget::fanTestShowsResultCode()
{
    QFETCH(int, code);
    QFETCH(QString, shown);
    LowerBoard::Rule rule;
    rule.result = code;
    m_f->board.setRule(0x80, rule);
    // Fan index 1 and 7 seconds make the payload 0207: one byte for the fan, then the seconds.
    screen()->findChild<QComboBox *>(QStringLiteral("fanComboBox"))->setCurrentIndex(1);
    screen()->findChild<QSpinBox *>(QStringLiteral("nu_timeSpinBox"))->setValue(7);

    button("btnTestFan")->click();
    QCOMPARE(info(), QStringLiteral("测试中..."));
    QTRY_COMPARE_WITH_TIMEOUT(info(), shown, kAnswerMs);
    QCOMPARE(m_f->payloadsTo(0x80), QList<QByteArray>{QByteArray::fromHex("0207")});
    QCOMPARE(screen()->curStatus(), quint8(TempSetWidget::ST_FINISHED));
    QVERIFY(m_f->backShown());
    QVERIFY(button("btnTestFan")->isEnabled());
}

void TestTempSetWidget::timesOutOnTheTickAfterItsLimit_data()
{
    QTest::addColumn<bool>("fan");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("limit");
    // A read times out after 10 ticks whatever the seconds box says. A fan test times out after as
    // many ticks as its seconds.
    QTest::newRow("read") << false << 5 << 10;
    QTest::newRow("fan, 5 s") << true << 5 << 5;
    QTest::newRow("fan, 10 s") << true << 10 << 10;
}

void TestTempSetWidget::timesOutOnTheTickAfterItsLimit()
{
    QFETCH(bool, fan);
    QFETCH(int, seconds);
    QFETCH(int, limit);
    LowerBoard::Rule never;
    never.never = true;
    m_f->board.setRule(fan ? 0x80 : 0x87, never);
    screen()->findChild<QSpinBox *>(QStringLiteral("nu_timeSpinBox"))->setValue(seconds);
    button(fan ? "btnTestFan" : "btnRead")->click();

    // The ticks are driven here, one by one.
    ServiceTestCycle *cycle = screen()->findChild<ServiceTestCycle *>();
    // Automatic ticks stop, so only the calls below advance the cycle. For the fan at 5 s, ticks 1
    // to 5 keep the running text and the sixth shows the time-out.
    cycle->stopTicks();
    const QString running = info();
    for (int tick = 1; tick <= limit; ++tick) {
        cycle->timerHandle();
        QCOMPARE(info(), running);
    }
    QVERIFY(!m_f->backShown());
    cycle->timerHandle();
    QCOMPARE(info(), QStringLiteral("测试超时!"));
    QCOMPARE(screen()->curStatus(), quint8(TempSetWidget::ST_FINISHED));
    QVERIFY(m_f->backShown());
    QVERIFY(m_f->homeEnabled());

    // A result after the time-out changes nothing.
    m_f->boardSends(BoardLinkCodec::Result, fan ? 0x80 : 0x87, QByteArray::fromHex("00fd"));
    QTest::qWait(500);
    QCOMPARE(info(), QStringLiteral("测试超时!"));
    QCOMPARE(ServiceLinkFixture::text(screen(), "tempEdit"), QString());
}

void TestTempSetWidget::refusedCommandShowsTheBoxThenTheFailure()
{
    LowerBoard::Rule nak;
    nak.nak = 3;
    m_f->board.setRule(0x87, nak);
    QString infoWhileBoxOpen;
    // The hook records the info text at the moment the box appears, to show the box comes before
    // the failure text.
    m_f->boxes->setBeforeAnswer([this, &infoWhileBoxOpen](QWidget *) { infoWhileBoxOpen = info(); });

    button("btnRead")->click();
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("读取温度失败!"), kAnswerMs);
    QCOMPARE(m_f->boxes->texts(), QStringList{QStringLiteral("非法命令标识!")});
    QCOMPARE(infoWhileBoxOpen, QStringLiteral("读取中..."));
    QCOMPARE(screen()->curStatus(), quint8(TempSetWidget::ST_FINISHED));
    QVERIFY(m_f->backShown());

    // On an idle screen a refusal only unlocks again.
    screen()->serialEventHandle(29, QVariant(QByteArray()));
    QCOMPARE(info(), QStringLiteral("读取温度失败!"));
    QCOMPARE(screen()->curStatus(), quint8(TempSetWidget::ST_FINISHED));
}

void TestTempSetWidget::dropsTheOtherTestsResult()
{
    LowerBoard::Rule never;
    never.never = true;
    m_f->board.setRule(0x87, never);
    button("btnRead")->click();
    // Waiting for the request means the stray result below arrives while the read is truly
    // pending.
    QTRY_COMPARE_WITH_TIMEOUT(m_f->payloadsTo(0x87).size(), 1, kAnswerMs);

    // A 0x80 result during a read leaves both the text and the status unchanged.
    m_f->boardSends(BoardLinkCodec::Result, 0x80, QByteArray::fromHex("00"));
    QTest::qWait(500);
    QCOMPARE(info(), QStringLiteral("读取中..."));
    QCOMPARE(screen()->curStatus(), quint8(TempSetWidget::ST_TEMP_READ));

    // 0x0100 = 256 tenths, shown as 25.6.
    m_f->boardSends(BoardLinkCodec::Result, 0x87, QByteArray::fromHex("0100"));
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("读取成功!"), kAnswerMs);
    QCOMPARE(ServiceLinkFixture::text(screen(), "tempEdit"), QStringLiteral("25.6"));
}

void TestTempSetWidget::shortResultFails_data()
{
    QTest::addColumn<bool>("fan");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("shown");
    // A fan result needs its code byte and a read result needs two bytes; anything shorter fails
    // with that test's failure text and leaves the field empty.
    QTest::newRow("fan, no code") << true << QByteArray() << "测试风扇失败!";
    QTest::newRow("read, no bytes") << false << QByteArray() << "读取温度失败!";
    QTest::newRow("read, one byte") << false << QByteArray::fromHex("01") << "读取温度失败!";
}

void TestTempSetWidget::shortResultFails()
{
    QFETCH(bool, fan);
    QFETCH(QByteArray, payload);
    QFETCH(QString, shown);
    const quint8 command = fan ? 0x80 : 0x87;
    // The reply to this command comes from answerWith below, carrying the short payload.
    m_f->answerBy(command);
    button(fan ? "btnTestFan" : "btnRead")->click();
    QVERIFY(m_f->answerWith(command, payload));
    QTRY_COMPARE_WITH_TIMEOUT(info(), shown, kAnswerMs);
    QCOMPARE(screen()->curStatus(), quint8(TempSetWidget::ST_FINISHED));
    QCOMPARE(ServiceLinkFixture::text(screen(), "tempEdit"), QString());
}

void TestTempSetWidget::reentryKeepsDurationAndReading()
{
    // The board's default rule answers this read with 25, the value expected after reentry.
    button("btnRead")->click();
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("读取成功!"), kAnswerMs);
    auto *fans = screen()->findChild<QComboBox *>(QStringLiteral("fanComboBox"));
    fans->setCurrentIndex(2);
    screen()->findChild<QSpinBox *>(QStringLiteral("nu_timeSpinBox"))->setValue(9);

    // Leaving for the settings screen and coming back clears the info text and resets the fan
    // combo to index 0, whose data is 1. The 9 seconds and the 25 reading are kept.
    QVERIFY(m_f->open(IFunWidget::WGT_SETTING));
    QVERIFY(m_f->open(IFunWidget::WGT_TEMP_SET));
    QCOMPARE(info(), QString());
    QCOMPARE(fans->currentIndex(), 0);
    QCOMPARE(fans->currentData().toInt(), 1);
    QCOMPARE(screen()->findChild<QSpinBox *>(QStringLiteral("nu_timeSpinBox"))->value(), 9);
    QCOMPARE(ServiceLinkFixture::text(screen(), "tempEdit"), QStringLiteral("25"));
}

QTEST_MAIN(TestTempSetWidget)
#include "tst_tempsetwidget.moc"
