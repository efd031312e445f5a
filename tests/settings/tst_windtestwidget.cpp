/*
 * Tests the wind-switch service screen against a simulated lower board and a scratch file root.
 * Each test starts from init, which builds a fresh fixture and opens the screen, and cleanup tears
 * the fixture down before resetting the screen's singleton. Switch tests give command 0x84 a board
 * rule, click a test button and then follow the info label, the button states and the back button
 * until the result or a timeout. Copy tests place files under the root, signal the stick through
 * event 27 and click btnTest_4.
 */
#include "ServiceLinkFixture.h"

#include "frame/IFunWidget.h"
#include "settings/service/ServiceTestCycle.h"
#include "settings/service/WindTestWidget.h"
#include "sim/BoardLinkCodec.h"

#include <QDir>
#include <QFile>
#include <QToolButton>
#include <QtTest>

namespace {
// Upper bound for each QTRY wait on the board's answer, in milliseconds.
const int kAnswerMs = 10000;
// Paths inside the test root; the copy tests look for the stick's copies under kStick by their
// file names alone.
const char kStick[] = "/run/media/udisk11110";
const char kServiceText[] = "/app/Rawdata/Tq48soft.txt";
const char kDatabase[] = "/app/AppDatabase.db";
} // namespace

// The switch tests and the copy to the USB stick.
class TestWindTestWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sendsTheSwitchCodeAndShowsTheResult_data();
    void sendsTheSwitchCodeAndShowsTheResult();
    void timesOutOnTheEleventhTick();
    void refusedOrShortResultFails_data();
    void refusedOrShortResultFails();
    void copyButtonFollowsTheStick();
    void copiesToTheStickThenRemovesTheText();
    void failedCopyKeepsTheText();
    void linksOnTheStickAreRefused_data();
    void linksOnTheStickAreRefused();
    void copyDuringATestKeepsTheScreenLocked();

private:
    WindTestWidget *screen() const { return WindTestWidget::GetInstance(); }
    QToolButton *button(const char *name) const { return screen()->findChild<QToolButton *>(QLatin1String(name)); }
    QString info() const { return ServiceLinkFixture::text(screen(), "infoLabel"); }
    // Calls the screen's handler with event 27 and the presence flag directly, so the stick's
    // state changes before the next line runs.
    void stick(bool present) { screen()->serialEventHandle(27, QVariant(present)); }

    std::unique_ptr<ServiceLinkFixture> m_f;
};

void TestWindTestWidget::init()
{
    // A new fixture for every test; if it is invalid or the screen cannot be opened, the test
    // stops here.
    m_f.reset(new ServiceLinkFixture);
    QVERIFY(m_f->isValid());
    QVERIFY(m_f->open(IFunWidget::WGT_WIND_SW_TEST));
}

void TestWindTestWidget::cleanup()
{
    // The fixture goes first, then the singleton is reset so that the next init opens a fresh
    // screen.
    m_f.reset();
    WindTestWidget::resetForTest();
}

void TestWindTestWidget::sendsTheSwitchCodeAndShowsTheResult_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shown");
    // Each row pairs a button with the one-byte code it must send, and a board result with its
    // text: 0 shows success, 3 a length error, 0x80 a failure.
    QTest::newRow("outlet") << "btnTest" << 1 << 0 << "测试成功!";
    QTest::newRow("inlet") << "btnTest_2" << 2 << 3 << "指令长度错误!";
    QTest::newRow("lid lock") << "btnTest_3" << 3 << 0x80 << "测试失败!";
}

void TestWindTestWidget::sendsTheSwitchCodeAndShowsTheResult()
{
    QFETCH(QString, buttonName);
    QFETCH(int, code);
    QFETCH(int, result);
    QFETCH(QString, shown);
    LowerBoard::Rule rule;
    rule.result = result;
    m_f->board.setRule(0x84, rule);

    button(buttonName.toLatin1().constData())->click();
    // These checks run right after the click and before any answer arrives: the screen shows it is
    // testing, the buttons are disabled and back is hidden.
    QCOMPARE(info(), QStringLiteral("测试中..."));
    QVERIFY(!button("btnTest")->isEnabled());
    QVERIFY(!m_f->backShown());
    QTRY_COMPARE_WITH_TIMEOUT(info(), shown, kAnswerMs);
    // Exactly one frame reaches 0x84, and its payload is the single code byte.
    QCOMPARE(m_f->payloadsTo(0x84), QList<QByteArray>{QByteArray(1, char(code))});
    QCOMPARE(screen()->curStatus(), quint8(WindTestWidget::ST_FINISHED));
    QVERIFY(button("btnTest_3")->isEnabled());
    // Even after a test finishes, the copy button stays off until a stick is reported.
    QVERIFY(!button("btnTest_4")->isEnabled()); // no stick
    QVERIFY(m_f->backShown());
    // Only the outlet row takes the screenshot, so one image is saved per run.
    if (code == 1)
        QVERIFY(ServiceLinkFixture::screenshot(screen(), QStringLiteral("WindTestWidget")));
}

void TestWindTestWidget::timesOutOnTheEleventhTick()
{
    LowerBoard::Rule never;
    never.never = true;
    m_f->board.setRule(0x84, never);
    button("btnTest")->click();
    ServiceTestCycle *cycle = screen()->findChild<ServiceTestCycle *>();
    // The real timer is stopped so the ticks are driven by hand: kTickLimit ticks still show the
    // test running, and the next tick times it out.
    cycle->stopTicks();
    for (int tick = 1; tick <= WindTestWidget::kTickLimit; ++tick)
        cycle->timerHandle();
    QCOMPARE(info(), QStringLiteral("测试中..."));
    cycle->timerHandle();
    QCOMPARE(info(), QStringLiteral("测试超时!"));
    QCOMPARE(screen()->curStatus(), quint8(WindTestWidget::ST_FINISHED));

    // A result that arrives after the timeout must leave the timeout text in place; the 500 ms
    // wait gives it time to be handled.
    m_f->boardSends(BoardLinkCodec::Result, 0x84, QByteArray(1, '\0'));
    QTest::qWait(500);
    QCOMPARE(info(), QStringLiteral("测试超时!"));
}

void TestWindTestWidget::refusedOrShortResultFails_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused") << true;
    QTest::newRow("no result code") << false;
}

void TestWindTestWidget::refusedOrShortResultFails()
{
    QFETCH(bool, refused);
    LowerBoard::Rule nak;
    nak.nak = 1;
    // The refused row makes the board NAK, which also raises a frame-type box. The other row
    // answers by hand with an empty payload, a result with no code, which must fail without a box.
    if (refused)
        m_f->board.setRule(0x84, nak);
    else
        m_f->answerBy(0x84);
    button("btnTest_2")->click();
    if (!refused)
        QVERIFY(m_f->answerWith(0x84, QByteArray()));
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("测试失败!"), kAnswerMs);
    QCOMPARE(m_f->boxes->texts(), refused ? QStringList{QStringLiteral("非法帧类型!")} : QStringList());
    QCOMPARE(screen()->curStatus(), quint8(WindTestWidget::ST_FINISHED));
}

void TestWindTestWidget::copyButtonFollowsTheStick()
{
    QVERIFY(!button("btnTest_4")->isEnabled());
    LowerBoard::Rule never;
    never.never = true;
    m_f->board.setRule(0x84, never);
    button("btnTest")->click();
    stick(true); // inserted during the test
    QVERIFY(button("btnTest_4")->isEnabled());
    QVERIFY(!button("btnTest_2")->isEnabled());
    stick(false);
    QVERIFY(!button("btnTest_4")->isEnabled());
}

void TestWindTestWidget::copiesToTheStickThenRemovesTheText()
{
    // The stick folder has to exist for the copy to succeed, and clearing the runner makes the
    // sync count below cover only this copy.
    QVERIFY(QDir().mkpath(m_f->root.path(QLatin1String(kStick))));
    QVERIFY(m_f->root.writeFile(QLatin1String(kDatabase), "database bytes"));
    QVERIFY(m_f->root.writeFile(QLatin1String(kServiceText), "service text"));
    stick(true);
    m_f->runner.clear();
    button("btnTest_4")->click();
    QCOMPARE(m_f->root.readFile(QStringLiteral("/run/media/udisk11110/AppDatabase.db")), QByteArray("database bytes"));
    QCOMPARE(m_f->root.readFile(QStringLiteral("/run/media/udisk11110/Tq48soft.txt")), QByteArray("service text"));
    QVERIFY(!m_f->root.exists(QLatin1String(kServiceText)));
    QVERIFY(m_f->root.exists(QLatin1String(kDatabase)));
    // A successful copy syncs twice, removes the service text but keeps the database, and clears
    // the label.
    QCOMPARE(m_f->runner.count(QStringLiteral("sync")), 2);
    QCOMPARE(info(), QString());
    QVERIFY(m_f->backShown());
}

void TestWindTestWidget::failedCopyKeepsTheText()
{
    // The stick's folder is missing: nothing can be written there.
    QVERIFY(m_f->root.writeFile(QLatin1String(kDatabase), "database bytes"));
    QVERIFY(m_f->root.writeFile(QLatin1String(kServiceText), "service text"));
    stick(true);
    button("btnTest_4")->click();
    // When the copy fails, the service text is not removed.
    QCOMPARE(m_f->root.readFile(QLatin1String(kServiceText)), QByteArray("service text"));
    QCOMPARE(info(), QStringLiteral("拷贝失败!"));
    QVERIFY(m_f->backShown());
}

void TestWindTestWidget::linksOnTheStickAreRefused_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    // One row links the database's name to the live database, the other links the text's name to a
    // settings file outside the stick.
    QTest::newRow("database's name linked to the live database") << "AppDatabase.db" << kDatabase;
    QTest::newRow("text's name linked to a settings file") << "Tq48soft.txt" << "/app/config/SystemConfig.ini";
}

// A copy's name on the stick is a link: that copy is refused, not written
// through it nor over it, and the screen says the copy failed.
void TestWindTestWidget::linksOnTheStickAreRefused()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QVERIFY(QDir().mkpath(m_f->root.path(QLatin1String(kStick))));
    QVERIFY(m_f->root.writeFile(QLatin1String(kDatabase), "database bytes"));
    QVERIFY(m_f->root.writeFile(QLatin1String(kServiceText), "service text"));
    // The target is created if it is missing, so that its bytes can be compared afterwards.
    if (!m_f->root.exists(target))
        QVERIFY(m_f->root.writeFile(target, "settings"));
    const QByteArray targetBytes = m_f->root.readFile(target);
    const QString linkPath = m_f->root.path(QLatin1String(kStick) + QLatin1Char('/') + link);
    // The link is made in the stick folder under the copy's name and points at the target inside
    // the root.
    QVERIFY(QFile::link(m_f->root.path(target), linkPath));
    stick(true);
    button("btnTest_4")->click();
    QCOMPARE(info(), QStringLiteral("拷贝失败!"));
    // The text leaves the instrument only with its own copy read back.
    if (link == QLatin1String("Tq48soft.txt"))
        QCOMPARE(m_f->root.readFile(QLatin1String(kServiceText)), QByteArray("service text"));
    else
        QCOMPARE(m_f->root.readFile(QStringLiteral("/run/media/udisk11110/Tq48soft.txt")), QByteArray("service text"));
    // The target keeps its bytes and the link is still a link, so nothing was written through it
    // or over it.
    QCOMPARE(m_f->root.readFile(target), targetBytes);
    QVERIFY(QFileInfo(linkPath).isSymLink());
}

void TestWindTestWidget::copyDuringATestKeepsTheScreenLocked()
{
    QVERIFY(QDir().mkpath(m_f->root.path(QLatin1String(kStick))));
    QVERIFY(m_f->root.writeFile(QLatin1String(kDatabase), "database bytes"));
    LowerBoard::Rule never;
    never.never = true;
    m_f->board.setRule(0x84, never);
    button("btnTest")->click();
    stick(true);
    // The copy is clicked while the board never answers, so the switch test is still running.
    button("btnTest_4")->click();
    QVERIFY(!m_f->backShown());
    QVERIFY(!m_f->homeEnabled());
    QCOMPARE(screen()->curStatus(), quint8(WindTestWidget::ST_SWITCH_TEST));
}

QTEST_MAIN(TestWindTestWidget)
#include "tst_windtestwidget.moc"
