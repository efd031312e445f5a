/*
 * Tests for the LED and photodiode gain service screen, run through a ServiceLinkFixture that
 * opens the screen through the router and a simulated lower board reached over the link. Each test
 * shapes the board's answer with LowerBoard rules, or holds it and answers by hand, presses a
 * button, then waits up to kAnswerMs for the info label, the screen's status and the fixture's
 * back and home buttons. Set commands go out as 0x88 (LED) and 0x89 (gain); both reads go out as
 * 0x85, and payloadsTo shows the bytes the board received. Timeouts are driven by stopping the
 * ServiceTestCycle's ticks and calling timerHandle by hand.
 */
#include "FullDisk.h"
#include "ServiceLinkFixture.h"

#include "frame/IFunWidget.h"
#include "services/SystemConfig.h"
#include "settings/service/LedArgSetWidget.h"
#include "settings/service/ServiceTestCycle.h"
#include "sim/BoardLinkCodec.h"

#include <QComboBox>
#include <QToolButton>
#include <QtTest>

namespace {
// Upper bound for each QTRY wait on a board answer, in milliseconds.
const int kAnswerMs = 10000;
}

// LED levels and photodiode gains of the lower board over the real router and link.
class TestLedArgSetWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setsAndReadsBack_data();
    void setsAndReadsBack();
    void resultCodes_data();
    void resultCodes();
    void readShowsTheValueByKind_data();
    void readShowsTheValueByKind();
    void storedGainIsOfferedOnReentry();
    void gainTheDiskRefusesIsNoSuccess();
    void timesOutOnTheSixthTick();
    void lateReadIsStillShown();
    void refusedCommand_data();
    void refusedCommand();
    void shortResultFails_data();
    void shortResultFails();

private:
    LedArgSetWidget *screen() const { return LedArgSetWidget::GetInstance(); }
    QToolButton *button(const QString &name) const { return screen()->findChild<QToolButton *>(name); }
    QComboBox *list(const char *name) const { return screen()->findChild<QComboBox *>(QLatin1String(name)); }
    QString info() const { return ServiceLinkFixture::text(screen(), "infoLabel"); }
    QString field(const char *name) const { return ServiceLinkFixture::text(screen(), name); }

    // Recreated in init for each test, so board rules and message boxes never carry over.
    std::unique_ptr<ServiceLinkFixture> m_f;
};

void TestLedArgSetWidget::init()
{
    m_f.reset(new ServiceLinkFixture);
    QVERIFY(m_f->isValid());
    // Every test starts on the LED screen, opened through the same route the application uses.
    QVERIFY(m_f->open(IFunWidget::WGT_LED_ARG_SET));
}

void TestLedArgSetWidget::cleanup()
{
    m_f.reset();
    LedArgSetWidget::resetForTest();
}

// Each command against the simulator's own board, which keeps what was set.
void TestLedArgSetWidget::setsAndReadsBack_data()
{
    QTest::addColumn<QString>("setButton");
    QTest::addColumn<QString>("setList");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("done");
    QTest::addColumn<QString>("readButton");
    QTest::addColumn<QString>("readList");
    QTest::addColumn<QString>("readDone");
    QTest::addColumn<QString>("valueField");
    QTest::newRow("LED 2") << "btnSet_2" << "led2SetComboBox" << 0x88 << "设置LED2中..." << "LED设置成功!"
                           << "btnLedread" << "ledGetComboBox" << "LED读取成功!" << "LEDGetLineEdit";
    QTest::newRow("gain 3") << "pdbtnSet3" << "pdSetComboBox3" << 0x89 << "设置增益3中..." << "AD增益设置成功!"
                            << "btnPdread" << "PdGetComboBox" << "PD增益读取成功" << "PdGetLineEdit";
}

void TestLedArgSetWidget::setsAndReadsBack()
{
    QFETCH(QString, setButton);
    QFETCH(QString, setList);
    QFETCH(int, command);
    QFETCH(QString, running);
    QFETCH(QString, done);
    QFETCH(QString, readButton);
    QFETCH(QString, readList);
    QFETCH(QString, readDone);
    QFETCH(QString, valueField);
    const bool gain = command == 0x89;
    // The set lists start at 2 for a gain and at 1 for an LED.
    QCOMPARE(list(setList.toLatin1().constData())->currentText(), gain ? QStringLiteral("2") : QStringLiteral("1"));
    list(setList.toLatin1().constData())->setCurrentText(QStringLiteral("7"));

    button(setButton)->click();
    QCOMPARE(info(), running);
    // While the set runs, the back button is hidden and the read button disabled.
    QVERIFY(!m_f->backShown());
    QVERIFY(!button(QStringLiteral("btnPdread"))->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(info(), done, kAnswerMs);
    // The board receives exactly one payload for the command, built from the button's LED or
    // channel and the chosen 7.
    QCOMPARE(m_f->payloadsTo(quint8(command)), QList<QByteArray>{QByteArray::fromHex(gain ? "0307" : "0207")});
    QCOMPARE(screen()->curStatus(), quint8(LedArgSetWidget::ST_IDLE));
    QVERIFY(m_f->backShown());
    QVERIFY(m_f->homeEnabled());

    // Index 2 in the gain read list is channel 3; index 1 in the LED list is LED 2, as the running
    // texts show.
    list(readList.toLatin1().constData())->setCurrentIndex(gain ? 2 : 1);
    button(readButton)->click();
    QCOMPARE(info(), gain ? QStringLiteral("获取通道3中...") : QStringLiteral("获取led2中..."));
    QTRY_COMPARE_WITH_TIMEOUT(info(), readDone, kAnswerMs);
    // The simulated board keeps what was set, so the read returns the 7 just written.
    QCOMPARE(field(valueField.toLatin1().constData()), QStringLiteral("7"));
    QCOMPARE(m_f->payloadsTo(0x85), QList<QByteArray>{QByteArray::fromHex(gain ? "0203" : "0102")});
    if (gain)
        QVERIFY(ServiceLinkFixture::screenshot(screen(), QStringLiteral("LedArgSetWidget")));
}

void TestLedArgSetWidget::resultCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("status");
    QTest::newRow("1") << 1 << "非法帧类型!" << 6;
    QTest::newRow("2") << 2 << "非法命令标识!" << 6;
    QTest::newRow("3") << 3 << "指令长度错误!" << 6;
    QTest::newRow("4") << 4 << "校验和错误!" << 6;
    // Code 0xFF has a text of its own, the LED set failure.
    QTest::newRow("-1") << 0xFF << "LED设置失败!" << 6;
}

void TestLedArgSetWidget::resultCodes()
{
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(int, status);
    // The board answers the plain LED set with the given result code instead of success.
    LowerBoard::Rule rule;
    rule.result = code;
    m_f->board.setRule(0x88, rule);
    button(QStringLiteral("btnSet"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(info(), shown, kAnswerMs);
    QCOMPARE(int(screen()->curStatus()), status);
    QVERIFY(m_f->backShown());
}

void TestLedArgSetWidget::readShowsTheValueByKind_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("gainField");
    QTest::newRow("gain 200") << QByteArray::fromHex("000201c8") << "PD增益读取成功" << "200";
    // A result of an unknown kind ends the command but fills neither field and leaves the running
    // text in the label.
    QTest::newRow("unknown kind") << QByteArray::fromHex("00030105") << "获取通道1中..." << "";
}

void TestLedArgSetWidget::readShowsTheValueByKind()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, shown);
    QFETCH(QString, gainField);
    LowerBoard::Rule rule;
    rule.hasPayload = true;
    rule.payload = payload;
    m_f->board.setRule(0x85, rule);
    button(QStringLiteral("btnPdread"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(screen()->curStatus()), 0, kAnswerMs);
    QCOMPARE(info(), shown);
    QCOMPARE(field("PdGetLineEdit"), gainField);
    QCOMPARE(field("LEDGetLineEdit"), QString());
}

void TestLedArgSetWidget::storedGainIsOfferedOnReentry()
{
    list("pdSetComboBox2")->setCurrentText(QStringLiteral("7"));
    button(QStringLiteral("pdbtnSet2"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("AD增益设置成功!"), kAnswerMs);
    // A successful gain set stores the chosen level in SystemConfig as channel 2's gain.
    QCOMPARE(int(SystemConfig::GetInstance()->getPdGain(2)), 7);

    // A failed set stores nothing.
    LowerBoard::Rule refused;
    refused.result = 4;
    m_f->board.setRule(0x89, refused);
    list("pdSetComboBox2")->setCurrentText(QStringLiteral("3"));
    button(QStringLiteral("pdbtnSet2"))->click();
    // Result code 4 shows its own text, and the stored gain stays 7.
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("校验和错误!"), kAnswerMs);
    QCOMPARE(int(SystemConfig::GetInstance()->getPdGain(2)), 7);

    // Opening another screen and coming back runs the screen's entry again.
    QVERIFY(m_f->open(IFunWidget::WGT_SETTING));
    QVERIFY(m_f->open(IFunWidget::WGT_LED_ARG_SET));
    QCOMPARE(list("pdSetComboBox2")->currentText(), QStringLiteral("7"));
    // Channel 2 offers its stored 7, channel 1 its default 2, and the info label is cleared.
    QCOMPARE(list("pdSetComboBox1")->currentText(), QStringLiteral("2"));
    QCOMPARE(info(), QString());
    // The status of the last command stays.
    QCOMPARE(screen()->curStatus(), quint8(LedArgSetWidget::ST_FAILED));
}

// The board took the gain, but the settings file did not: the screen shows
// the set's failure, not its success.
void TestLedArgSetWidget::gainTheDiskRefusesIsNoSuccess()
{
    list("pdSetComboBox2")->setCurrentText(QStringLiteral("7"));
    {
        // While this scope lasts, writes under the config directory are refused; the board still
        // accepts the gain.
        FullDisk full(m_f->root.path("/app/config"));
        button(QStringLiteral("pdbtnSet2"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("AD增益设置失败!"), kAnswerMs);
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    QCOMPARE(screen()->curStatus(), quint8(LedArgSetWidget::ST_FAILED));
    QVERIFY(m_f->backShown());
    // Nothing was written, so the file has no PD2Gain=7.
    QVERIFY(!m_f->root.readFile("/app/config/SystemConfig.ini").contains("PD2Gain=7"));

    // With the disk writable again, the same set succeeds and the file gains the line.
    button(QStringLiteral("pdbtnSet2"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("AD增益设置成功!"), kAnswerMs);
    QVERIFY(m_f->root.readFile("/app/config/SystemConfig.ini").contains("PD2Gain=7\n"));
}

void TestLedArgSetWidget::timesOutOnTheSixthTick()
{
    LowerBoard::Rule never;
    never.never = true;
    m_f->board.setRule(0x88, never);
    button(QStringLiteral("btnSet_3"))->click();
    ServiceTestCycle *cycle = screen()->findChild<ServiceTestCycle *>();
    // With the automatic ticks stopped, each timerHandle call is one tick, so the limit is exact.
    cycle->stopTicks();
    // kTickLimit ticks still leave the set running; the next one times out.
    for (int tick = 1; tick <= LedArgSetWidget::kTickLimit; ++tick)
        cycle->timerHandle();
    QCOMPARE(info(), QStringLiteral("设置LED3中..."));
    cycle->timerHandle();
    QCOMPARE(info(), QStringLiteral("通信超时!"));
    QCOMPARE(screen()->curStatus(), quint8(LedArgSetWidget::ST_FAILED));
    QVERIFY(m_f->backShown());

    // A late set result is dropped.
    m_f->boardSends(BoardLinkCodec::Result, 0x88, QByteArray(1, '\0'));
    QTest::qWait(500);
    QCOMPARE(info(), QStringLiteral("通信超时!"));
}

void TestLedArgSetWidget::lateReadIsStillShown()
{
    LowerBoard::Rule never;
    never.never = true;
    m_f->board.setRule(0x85, never);
    button(QStringLiteral("btnLedread"))->click();
    ServiceTestCycle *cycle = screen()->findChild<ServiceTestCycle *>();
    cycle->stopTicks();
    // kTickLimit + 1 ticks, from 0 through kTickLimit, reach the timeout.
    for (int tick = 0; tick <= LedArgSetWidget::kTickLimit; ++tick)
        cycle->timerHandle();
    QCOMPARE(info(), QStringLiteral("通信超时!"));

    // Unlike a set, a read result arriving after the timeout is still taken: the value is shown
    // and the status goes back to idle.
    m_f->boardSends(BoardLinkCodec::Result, 0x85, QByteArray::fromHex("00010109"));
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("LED读取成功!"), kAnswerMs);
    QCOMPARE(field("LEDGetLineEdit"), QStringLiteral("9"));
    QCOMPARE(screen()->curStatus(), quint8(LedArgSetWidget::ST_IDLE));
}

void TestLedArgSetWidget::refusedCommand_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("shown");
    QTest::newRow("LED set") << "btnSet" << 0x88 << "LED设置失败!";
    QTest::newRow("LED read") << "btnLedread" << 0x85 << "LED获取失败!";
    QTest::newRow("gain set") << "pdbtnSet1" << 0x89 << "AD增益设置失败!";
    // A refused gain read shows the same box but leaves its running text in the info label.
    QTest::newRow("gain read keeps its running text") << "btnPdread" << 0x85 << "获取通道1中...";
}

void TestLedArgSetWidget::refusedCommand()
{
    QFETCH(QString, buttonName);
    QFETCH(int, command);
    QFETCH(QString, shown);
    LowerBoard::Rule nak;
    // The board rejects the command with code 5 rather than answering it.
    nak.nak = 5;
    m_f->board.setRule(quint8(command), nak);
    button(buttonName)->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_f->boxes->count(), 1, kAnswerMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(screen()->curStatus()), int(LedArgSetWidget::ST_FAILED), kAnswerMs);
    // Each refusal raises exactly one box, with the same text as result code 3.
    QCOMPARE(m_f->boxes->texts(), QStringList{QStringLiteral("指令长度错误!")});
    QCOMPARE(info(), shown);
    QVERIFY(m_f->backShown());
    QVERIFY(m_f->homeEnabled());
}

void TestLedArgSetWidget::shortResultFails_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("shown");
    QTest::newRow("LED set, no code") << "btnSet_2" << 0x88 << QByteArray() << "LED设置失败!";
    QTest::newRow("gain set, no code") << "pdbtnSet2" << 0x89 << QByteArray() << "AD增益设置失败!";
    QTest::newRow("read, no code") << "btnLedread" << 0x85 << QByteArray() << "LED获取失败!";
    // A read answer that stops before its value fails just as one with no code does.
    QTest::newRow("read, no value") << "btnLedread" << 0x85 << QByteArray::fromHex("000101") << "LED获取失败!";
}

void TestLedArgSetWidget::shortResultFails()
{
    QFETCH(QString, buttonName);
    QFETCH(int, command);
    QFETCH(QByteArray, payload);
    QFETCH(QString, shown);
    // The board holds its answer to this command, so the test can send a payload of its own after
    // the click.
    m_f->answerBy(quint8(command));
    button(buttonName)->click();
    QVERIFY(m_f->answerWith(quint8(command), payload));
    QTRY_COMPARE_WITH_TIMEOUT(info(), shown, kAnswerMs);
    QCOMPARE(screen()->curStatus(), quint8(LedArgSetWidget::ST_FAILED));
    QCOMPARE(field("LEDGetLineEdit"), QString());
    // No failure stores a gain: channel 2 keeps its default 2.
    QCOMPARE(int(SystemConfig::GetInstance()->getPdGain(2)), 2);
}

QTEST_MAIN(TestLedArgSetWidget)
#include "tst_ledargsetwidget.moc"
