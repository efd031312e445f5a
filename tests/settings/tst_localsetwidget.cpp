/*
 * Tests the maintenance screen that runs the fan, switches the lamps, stores the run mode,
 * archives data to a USB stick and asks for deletion, against the fake board and sysfs files of a
 * BoardBench. Each test starts from init, which builds a new bench, and calls enter, which routes
 * the screen's sendCmd signals into m_commands and opens the screen with a stick marked present.
 * Shell scripts written into the root's bin folder append each call to kArgsLog, and archiverCalls
 * reads that log back. cleanup resets the screen before the bench is dropped, so each test gets a
 * fresh screen against its own bench.
 */
#include "../sim/SimProcess.h"
#include "BoardBench.h"
#include "BoxResponder.h"
#include "TestRoot.h"
#include "frame/ControlCmdId.h"
#include "frame/WorkEventId.h"
#include "measure/ProgressWater.h"
#include "platform/Clock.h"
#include "services/SystemConfig.h"
#include "settings/maintenance/LocalSetWidget.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {

using Command = QPair<int, QVariant>;

// Path of the call log inside the bench root, always resolved through root.path or root.readFile;
// init creates its folder, since the scripts cannot append to a file in a missing directory.
const char kArgsLog[] = "/var/log/tar-args.log";

} // namespace

// Fan, lamps, run mode, export and deletion; the board is the test's fakes
// (and once the simulator), the archiver a stand-in in the root's bin folder.
class TstLocalSetWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // The screen is reset before the bench goes, so the next enter does not reuse a screen bound
    // to this test's board and files.
    void cleanup();

    void fanDuties_data();
    void fanDuties();
    void fanRunShowsTheHeatSinkAndLocksTheScreen();
    void lamps();
    void runMode_data();
    void runMode();
    void exportButtonFollowsTheStick();
    void exportRunsTheArchiverAndReportsItsOutcome_data();
    void exportRunsTheArchiverAndReportsItsOutcome();
    void exportRefusesALinkUnderTheArchiveName();
    void leavingAndASecondExportWaitForTheFirst();
    void deletionGoesThroughTheDatabaseManager();
    void screenshot();
    void drivesTheSimulatedFan();

private:
    // Any earlier receivers of sendCmd are cut first, so each command lands only in m_commands.
    // m_isUdiskIn is set before initWidget, so the export button starts enabled. initWidget itself
    // emits the back and home commands that fanRunShowsTheHeatSinkAndLocksTheScreen expects.
    LocalSetWidget *enter();
    // Writes a shell script with a shebang under the root's bin folder and marks it executable for
    // the owner, so the export finds it by that name instead of the system tool.
    void installStandIn(const QString &name, const QByteArray &script);
    // One entry per line that a script appended; blank lines are dropped, and a missing log gives
    // an empty list.
    QStringList archiverCalls() const;
    // Looks up a widget by object name under the current screen singleton, so it always finds the
    // instance that enter last opened.
    template <class T>
    T *child(const char *name) { return LocalSetWidget::GetInstance()->findChild<T *>(QLatin1String(name)); }

    // Rebuilt in every init, so sysfs values, board reads and the root's files never carry over
    // between tests.
    QScopedPointer<BoardBench> m_bench;
    // Records every command the screen emitted, in order, as a pair of command id and data.
    QList<Command> m_commands;
};

void TstLocalSetWidget::init()
{
    m_bench.reset(new BoardBench(BoardBench::RealClock, SysfsJournal::defaultLines() + QList<int>{113, 114, 116}));
    QVERIFY(m_bench->isValid());
    m_bench->board().setTemperature(FakeBoard::HeatSink, 31.5);
    m_commands.clear();
    QVERIFY(QDir().mkpath(m_bench->root.path(QStringLiteral("/var/log"))));
    QVERIFY(QDir().mkpath(m_bench->root.path(QStringLiteral("/run/media/udisk11110"))));
}

void TstLocalSetWidget::cleanup()
{
    LocalSetWidget::resetForTest();
    m_bench.reset();
}

LocalSetWidget *TstLocalSetWidget::enter()
{
    LocalSetWidget *screen = LocalSetWidget::GetInstance();
    disconnect(screen, &IFunWidget::sendCmd, nullptr, nullptr);
    connect(screen, &IFunWidget::sendCmd, this, [this](int cmd, const QVariant &data) { m_commands << Command(cmd, data); });
    screen->m_isUdiskIn = true;
    screen->initWidget();
    return screen;
}

void TstLocalSetWidget::installStandIn(const QString &name, const QByteArray &script)
{
    const QString path = m_bench->root.path(QStringLiteral("/bin/") + name);
    QVERIFY(m_bench->root.writeFile(QStringLiteral("/bin/") + name, "#!/bin/sh\n" + script));
    QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
}

QStringList TstLocalSetWidget::archiverCalls() const
{
    const QString text = QString::fromUtf8(m_bench->root.readFile(QLatin1String(kArgsLog)));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Duties are read from PWM chip 7, whose period is 40000. In variant 0 the run duty is (1 -
// setting/100) x 36000, so 50 gives 18000 and 100 gives 0; stop writes 36000 and leaving writes
// 30600. In variants 1 and 2 the fan is either fully off (0) or fully on (40000), stop writes 0,
// and leaving writes 40000.
void TstLocalSetWidget::fanDuties_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("runDuty");
    QTest::addColumn<int>("stopDuty");
    QTest::addColumn<int>("leaveDuty");
    // Truncated, not rounded: (1 - 0.8) x 36000 lies just below 7200.
    const int proportional[][2] = {{0, 36000}, {10, 32400}, {50, 18000}, {80, 7199}, {90, 3599}, {100, 0}};
    for (const auto &row : proportional)
        QTest::addRow("variant 0, %d", row[0]) << 0 << row[0] << row[1] << 36000 << 30600;
    QTest::newRow("variant 1, 0") << 1 << 0 << 0 << 0 << 40000;
    QTest::newRow("variant 1, 10") << 1 << 10 << 40000 << 0 << 40000;
    QTest::newRow("variant 2, 100") << 2 << 100 << 40000 << 0 << 40000;
}

// The variant is set in the global config before enter, so the screen reads it when it opens. The
// QPointer shows that quit deletes the screen, and the duty is checked after that deletion.
void TstLocalSetWidget::fanDuties()
{
    QFETCH(int, variant);
    QFETCH(int, setting);
    QFETCH(int, runDuty);
    QFETCH(int, stopDuty);
    QFETCH(int, leaveDuty);
    SystemConfig::GetInstance()->setFunVer(variant);
    QPointer<LocalSetWidget> screen = enter();
    child<QSpinBox>("nu_speedSpinBox")->setValue(setting);
    child<QToolButton>("btnTest")->click();
    QCOMPARE(m_bench->sysfs().pwm(7, "period"), QByteArray("40000"));
    QCOMPARE(m_bench->sysfs().pwm(7, "duty_cycle").toInt(), runDuty);
    child<QToolButton>("btnstop")->click();
    QCOMPARE(m_bench->sysfs().pwm(7, "duty_cycle").toInt(), stopDuty);
    screen->quit();
    QVERIFY(screen.isNull());
    QCOMPARE(m_bench->sysfs().pwm(7, "duty_cycle").toInt(), leaveDuty);
}

// While the fan runs, the screen hides the back button and disables home. Only stop, the lamp off
// button, the run-mode save button and both data buttons stay usable. The heat-sink label is
// polled for up to 5 s because the reading comes from a timer, not from the click.
void TstLocalSetWidget::fanRunShowsTheHeatSinkAndLocksTheScreen()
{
    LocalSetWidget *screen = enter();
    QCOMPARE(m_commands, (QList<Command>{{CMD_BACK_BTN_SHOW, true}, {CMD_HOME_BTN_ENABLE, true}}));
    m_commands.clear();
    child<QToolButton>("btnTest")->click();
    QCOMPARE(screen->status(), LocalSetWidget::STATUS_RUNNING);
    QCOMPARE(m_commands, (QList<Command>{{CMD_BACK_BTN_SHOW, false}, {CMD_HOME_BTN_ENABLE, false}}));
    for (const char *name : {"nu_speedSpinBox", "btnTest", "LightChooseComboBox", "agingTestComboBox", "turnOn"})
        QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
    for (const char *name : {"btnstop", "turnOff", "btnTest_2", "exportData_2", "exportData"})
        QVERIFY2(child<QWidget>(name)->isEnabled(), name);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>("RadTempLabel")->text(), QStringLiteral("31.50"), 5000);

    m_commands.clear();
    child<QToolButton>("btnstop")->click();
    QCOMPARE(screen->status(), LocalSetWidget::STATUS_IDLE);
    QCOMPARE(m_commands, (QList<Command>{{CMD_BACK_BTN_SHOW, true}, {CMD_HOME_BTN_ENABLE, true}}));
    QVERIFY(child<QWidget>("btnTest")->isEnabled());
    // After stop, no more heat-sink reads may happen during 700 ms, which shows the polling timer
    // has stopped; the label keeps the last value instead of being cleared.
    const int reads = m_bench->board().reads(FakeBoard::HeatSink);
    QTest::qWait(700);
    QCOMPARE(m_bench->board().reads(FakeBoard::HeatSink), reads);
    QCOMPARE(child<QLabel>("RadTempLabel")->text(), QStringLiteral("31.50"));
}

void TstLocalSetWidget::lamps()
{
    LocalSetWidget *screen = enter();
    // Off lights the green lamp alone, also when nothing was lit.
    child<QToolButton>("turnOff")->click();
    QCOMPARE(m_bench->sysfs().gpio(114) + m_bench->sysfs().gpio(116) + m_bench->sysfs().gpio(113), QByteArray("010"));
    child<QComboBox>("LightChooseComboBox")->setCurrentIndex(2);
    child<QToolButton>("turnOn")->click();
    QCOMPARE(screen->status(), LocalSetWidget::STATUS_RUNNING);
    QCOMPARE(m_bench->sysfs().gpio(114) + m_bench->sysfs().gpio(116) + m_bench->sysfs().gpio(113), QByteArray("001"));
    child<QToolButton>("turnOff")->click();
    QCOMPARE(screen->status(), LocalSetWidget::STATUS_IDLE);
    QCOMPARE(m_bench->sysfs().gpio(114) + m_bench->sysfs().gpio(116) + m_bench->sysfs().gpio(113), QByteArray("010"));
    child<QComboBox>("LightChooseComboBox")->setCurrentIndex(0);
    child<QToolButton>("turnOn")->click();
    QCOMPARE(m_bench->sysfs().gpio(114) + m_bench->sysfs().gpio(116) + m_bench->sysfs().gpio(113), QByteArray("100"));
}

// Stored values map to combo indexes: 40 to 0, 400 to 1, and 45 or any other value to 2. Saving
// maps back the other way: index 0 to 40, 1 to 400 and 2 to 45. So an unknown stored 77 is shown
// as 2 and saved as 45.
void TstLocalSetWidget::runMode_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("saved");
    QTest::newRow("normal") << 40 << 0 << 1 << 400;
    QTest::newRow("ageing") << 400 << 1 << 2 << 45;
    QTest::newRow("45") << 45 << 2 << 0 << 40;
    QTest::newRow("any other") << 77 << 2 << 2 << 45;
}

// Changing the combo alone must leave the stored mode untouched; only the btnTest_2 click writes
// it.
void TstLocalSetWidget::runMode()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(int, chosen);
    QFETCH(int, saved);
    SystemConfig::GetInstance()->setRunMode(stored);
    enter();
    QComboBox *modes = child<QComboBox>("agingTestComboBox");
    QCOMPARE(modes->currentIndex(), shown);
    modes->setCurrentIndex(chosen);
    QCOMPARE(SystemConfig::GetInstance()->getRunMode(), stored);
    child<QToolButton>("btnTest_2")->click();
    QCOMPARE(SystemConfig::GetInstance()->getRunMode(), saved);
}

// The fan is started first, so this covers the stick's event while the screen is running. A false
// WS_UDISK_CHECK disables export and clears m_isUdiskIn; a true one enables the button again.
void TstLocalSetWidget::exportButtonFollowsTheStick()
{
    LocalSetWidget *screen = enter();
    QToolButton *button = child<QToolButton>("exportData");
    QVERIFY(button->isEnabled());
    child<QToolButton>("btnTest")->click();
    screen->serialEventHandle(WS_UDISK_CHECK, QVariant(false));
    QVERIFY(!button->isEnabled());
    QVERIFY(!screen->m_isUdiskIn);
    screen->serialEventHandle(WS_UDISK_CHECK, QVariant(true));
    QVERIFY(button->isEnabled());
}

// Each row sets the archiver script's exit code and the single message-box text expected for it:
// exit 0 gives the "archived" text and exit 2 gives the "archiver failed" text.
void TstLocalSetWidget::exportRunsTheArchiverAndReportsItsOutcome_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text");
    QTest::newRow("archived") << 0 << "导出成功";
    QTest::newRow("archiver failed") << 2 << "导出失败";
}

// The tar script logs its arguments and exits with the row's code. The sync script only logs, so
// the order of tar and sync entries shows the export calls sync right after the archiver.
void TstLocalSetWidget::exportRunsTheArchiverAndReportsItsOutcome()
{
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    const QByteArray log = m_bench->root.path(QLatin1String(kArgsLog)).toUtf8();
    installStandIn(QStringLiteral("tar"), "echo \"tar $*\" >> '" + log + "'\nexit " + QByteArray::number(exitCode) + "\n");
    installStandIn(QStringLiteral("sync"), "echo sync >> '" + log + "'\n");
    enter();
    BoxResponder boxes;
    child<QToolButton>("exportData")->click();
    QCOMPARE(boxes.texts(), QStringList{text});

    // The settings store syncs too; the export's own sync follows the archiver.
    const QStringList calls = archiverCalls();
    const QStringList archivers = calls.filter(QRegularExpression(QStringLiteral("^tar ")));
    QCOMPARE(archivers.size(), 1);
    const int at = calls.indexOf(archivers.first());
    QCOMPARE(calls.value(at + 1), QStringLiteral("sync"));
    // The archive goes onto the stick's mount folder, named Data plus 14 digits (the
    // yyyyMMddhhmmss start time). It holds app/Rawdata and app/debugLog relative to the root, via
    // -C. The root path is escaped because it may contain regex characters.
    const QRegularExpression archive(QStringLiteral("^tar -zcvf %1/run/media/udisk11110/Data\\d{14}\\.tar\\.gz -C %1/ "
                                                    "app/Rawdata app/debugLog$")
                                         .arg(QRegularExpression::escape(m_bench->root.root())));
    QVERIFY2(archive.match(archivers.first()).hasMatch(), qPrintable(archivers.first()));
    // After a finished export, success or failure, the button is usable again and the exporting
    // flag is clear.
    QVERIFY(child<QToolButton>("exportData")->isEnabled());
    QVERIFY(!LocalSetWidget::GetInstance()->isExporting());
}

// The archive's name on the stick is a link to an instrument file: the
// archiver would write through it, so it does not run.
void TstLocalSetWidget::exportRefusesALinkUnderTheArchiveName()
{
    // This tar script writes into its second argument, the archive path after -zcvf. If it ran
    // through one of the links, keep.txt would read "archive" instead of "instrument".
    const QByteArray log = m_bench->root.path(QLatin1String(kArgsLog)).toUtf8();
    installStandIn(QStringLiteral("tar"), "echo \"tar $*\" >> '" + log + "'\necho archive > \"$2\"\n");
    QVERIFY(m_bench->root.writeFile(QStringLiteral("/app/Rawdata/keep.txt"), "instrument"));
    // The archive is named after the second it starts in: every second around now.
    const QDateTime now = Clock::now();
    // Links cover 2 s before to 30 s after now, so the name the export picks matches a link even
    // if the export starts a little late.
    for (int s = -2; s <= 30; ++s) {
        const QString name = QStringLiteral("/run/media/udisk11110/Data%1.tar.gz")
                                 .arg(now.addSecs(s).toString(QStringLiteral("yyyyMMddhhmmss")));
        QVERIFY(QFile::link(m_bench->root.path(QStringLiteral("/app/Rawdata/keep.txt")), m_bench->root.path(name)));
    }
    enter();
    BoxResponder boxes;
    child<QToolButton>("exportData")->click();
    QCOMPARE(boxes.texts(), QStringList{"导出失败"});
    QCOMPARE(archiverCalls().filter(QRegularExpression(QStringLiteral("^tar "))), QStringList());
    QCOMPARE(m_bench->root.readFile(QStringLiteral("/app/Rawdata/keep.txt")), QByteArray("instrument"));
}

// The tar script polls for a release file every 0.05 s, giving up after 600 rounds (about 30 s).
// click returns only when the export ends, so the timer fires while the export is still running
// inside the click. The timer then checks that the screen refuses to quit and disables export. It
// starts a second export directly and creates the release file; only one tar call may appear, and
// one success box.
void TstLocalSetWidget::leavingAndASecondExportWaitForTheFirst()
{
    const QByteArray log = m_bench->root.path(QLatin1String(kArgsLog)).toUtf8();
    const QByteArray flag = m_bench->root.path(QStringLiteral("/tmp-release")).toUtf8();
    // The archiver runs until the test lets it end.
    installStandIn(QStringLiteral("tar"), "echo \"tar $*\" >> '" + log + "'\n"
                                          "i=0; while [ ! -e '" + flag + "' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n");
    LocalSetWidget *screen = enter();
    BoxResponder boxes;
    bool checked = false;
    QTimer::singleShot(300, this, [&] {
        checked = true;
        QVERIFY(screen->isExporting());
        QVERIFY(!screen->isQuit(true));
        QVERIFY(!child<QToolButton>("exportData")->isEnabled());
        QMetaObject::invokeMethod(screen, "on_exportData_clicked");
        QFile release(QString::fromUtf8(flag));
        QVERIFY(release.open(QIODevice::WriteOnly));
    });
    child<QToolButton>("exportData")->click();
    // checked proves the timer really fired during the export rather than after it.
    QVERIFY(checked);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("导出成功")});
    QCOMPARE(archiverCalls().filter(QRegularExpression(QStringLiteral("^tar "))).size(), 1);
    // Once the export has finished, the screen allows quitting again.
    QVERIFY(screen->isQuit(true));
}

// BoxResponder answers the confirmation box with the named button. Cancel sends nothing; after
// saveBtn is queued, the second click sends only CMD_CLEAR_DB with data 0.
void TstLocalSetWidget::deletionGoesThroughTheDatabaseManager()
{
    enter();
    m_commands.clear();
    BoxResponder boxes(QStringLiteral("cancelBtn"));
    child<QToolButton>("exportData_2")->click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("确定删除数据?")});
    QVERIFY(m_commands.isEmpty());
    boxes.enqueue(QStringLiteral("saveBtn"));
    child<QToolButton>("exportData_2")->click();
    QCOMPARE(m_commands, (QList<Command>{{CMD_CLEAR_DB, 0}}));
}

// Loads the application style sheet, shows the screen with the fan running at 50 and the progress
// widget at 18 of 30, and saves a picture under PCR_TEST_BINARY_DIR or the temp folder. The style
// sheet is cleared at the end so later tests draw unstyled.
void TstLocalSetWidget::screenshot()
{
    Q_INIT_RESOURCE(resources);
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    LocalSetWidget *screen = enter();
    child<QSpinBox>("nu_speedSpinBox")->setValue(50);
    child<QToolButton>("btnTest")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>("RadTempLabel")->text().isEmpty(), 5000);
    child<ProgressWater>("progressWater")->setMaxValue(30);
    child<ProgressWater>("progressWater")->setValue(18);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(screen->grab().save(dir + QStringLiteral("/LocalSetWidget.png")));
    qApp->setStyleSheet(QString());
}

void TstLocalSetWidget::drivesTheSimulatedFan()
{
    m_bench->dropBoard();
    TestRoot simRoot;
    QVERIFY(simRoot.writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    SimProcess sim;
    QVERIFY(sim.start(simRoot, "{\"ambient\": 27.0}"));
    LocalSetWidget *screen = enter();
    child<QSpinBox>("nu_speedSpinBox")->setValue(50);
    child<QToolButton>("btnTest")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>("RadTempLabel")->text().isEmpty(), 5000);
    const double sink = child<QLabel>("RadTempLabel")->text().toDouble();
    QVERIFY2(sink > 25.0 && sink < 30.0, qPrintable(child<QLabel>("RadTempLabel")->text()));
    // The fan's chip is exported by the stop duty's writer on the instrument's start-up; here the
    // simulator keeps pwm0 ready, so the run's duty lands in its files.
    QTRY_COMPARE_WITH_TIMEOUT(simRoot.readFile("/sys/class/pwm/pwmchip7/pwm0/duty_cycle"), QByteArray("18000"), 5000);
    child<QToolButton>("btnstop")->click();
    QCOMPARE(simRoot.readFile("/sys/class/pwm/pwmchip7/pwm0/duty_cycle"), QByteArray("36000"));
    screen->quit();
    SystemConfig::resetForTest();
}

QTEST_MAIN(TstLocalSetWidget)
#include "tst_localsetwidget.moc"
