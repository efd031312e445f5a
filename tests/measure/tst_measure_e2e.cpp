/*
 * Drives a whole measurement through MeasureWidget against an instrument simulator that runs as a
 * separate process. Each test writes a JSON scenario, starts the simulator on the test root, opens
 * the encrypted SQLite database, presses the start button and polls the screen's status until the
 * run leaves state 1. It then checks the message boxes the run raised, the rows stored in
 * SampleInfoTable, the Ct value and the reagent stock. init and cleanup reset every singleton, the
 * time scale and the database connection, so one run's state cannot leak into the next.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "frame/TimePoint.h"
#include "instrument/MachineControl.h"
#include "measure/MachineStop_HeatThread.h"
#include "measure/MeasureWidget.h"
#include "measure/ReagentRecord.h"
#include "platform/Clock.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"
#include "storage/ZSQLiteCipherDriver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// Up to this much faster than real time: a whole run in a couple of minutes on
// a quiet machine. Program and simulator share one time, which slows down on a
// busy machine, so the thermal control behaves as at full time either way.
const int kTimeScale = 30;
// A single timeout used for the simulator's start, its ready line, the stop thread's wait and the
// simulator's shutdown.
const int kSimStartMs = 20000;
// A bound in real time for the polled run. At the time scale it covers far more program time than
// that.
const int kRunTimeoutMs = 55 * 60 * 1000;
// Each tube run uses up one reagent, so two tubes leave 3 of these 5.
const int kReagentStock = 5;
// Reads of a run cut short: enough to outlast a sensor's silence after the first cycle.
const int kShortRunCycles = 3;
// Tube 0 rises with a Ct near 22 and tube 1 stays flat. The fixed seed makes each run draw the
// same curves.
const char kScenario[] = R"({
    "name": "measure screen end to end",
    "seed": 7,
    "tubes": [
        { "tube": 0, "fam": { "shape": "positive", "ct": 22 } },
        { "tube": 1, "fam": { "shape": "negative" } }
    ]
})";
} // namespace

// A whole run from the measure screen on the instrument simulator.
class TestMeasureEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void runsATestAndStoresItsResults();
    void silentSensorStopsTheRun_data();
    void silentSensorStopsTheRun();

private:
    // Returns false on any failure. The output collected so far is used as the failure message.
    bool startSimulator(const QByteArray &scenario);
    void openDatabase();
    MeasureWidget *startRun(const QStringList &ids);
    static QStringList storedRecords();

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
    QProcess m_sim;
    // Holds everything the simulator has printed, with stderr merged in, for the ready check and
    // for failure messages.
    QByteArray m_simOutput;
    // Stands in for the main window's one-second tick that the run engine relies on.
    QTimer m_tick;
};

bool TestMeasureEndToEnd::startSimulator(const QByteArray &scenario)
{
    const QString path = m_root->root() + QStringLiteral("/scenario.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(scenario) != scenario.size())
        return false;
    file.close();
    m_sim.setProcessChannelMode(QProcess::MergedChannels);
    // The simulator gets the same root as the program and the same time scale that init gives
    // Clock.
    m_sim.start(QStringLiteral(PCR_INSTRUMENT_SIM),
                {QStringLiteral("--root"), m_root->root(), QStringLiteral("--scenario"), path,
                 QStringLiteral("--time-scale"), QString::number(kTimeScale)});
    if (!m_sim.waitForStarted(kSimStartMs))
        return false;
    QElapsedTimer waited;
    waited.start();
    // Stops polling as soon as "ready" appears, when the timeout runs out, or when the process
    // dies. Any of these keeps a crashed simulator from stalling the test.
    while (!m_simOutput.contains("ready") && waited.elapsed() < kSimStartMs && m_sim.state() == QProcess::Running) {
        m_sim.waitForReadyRead(100);
        m_simOutput += m_sim.readAll();
    }
    // The program clock is only tied to the simulator once the simulator is ready.
    return m_simOutput.contains("ready") && Clock::followSimulator(m_root->root());
}

void TestMeasureEndToEnd::openDatabase()
{
    SampleInfoAccess::m_count = -1;
    // Registers the cipher driver as the default connection, which the bare QSqlQuery calls in
    // storedRecords rely on.
    QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QLatin1String(QSqlDatabase::defaultConnection));
    db.setDatabaseName(m_root->path(QStringLiteral("/app/AppDatabase.db")));
    QVERIFY(db.open());
    SampleInfoAccess().createTable();
}

MeasureWidget *TestMeasureEndToEnd::startRun(const QStringList &ids)
{
    // The main window's one-second time point, which the run engine's steps are timed by.
    QObject::connect(&m_tick, &QTimer::timeout, [] { TimePoint::update(); });
    // Called once straight away, so a time point already exists before the timer's first timeout.
    TimePoint::update();
    m_tick.start(Clock::interval(1000));

    ReagentRecord::GetInstance()->setReagentItemCount(QStringLiteral("016"), kReagentStock);
    MeasureWidget *screen = MeasureWidget::GetInstance();
    screen->initWidget();
    // Tube index equals hole index. Each tube gets panel type 16 and one "016" reagent entry,
    // which is what the stock count is checked against later.
    for (int tube = 0; tube < ids.size(); ++tube) {
        SampleInfoModel *record = screen->sampleList()[tube];
        record->m_panelType = PanelType(16);
        record->m_sampleId = ids[tube];
        screen->m_reagentItemList << QStringLiteral("016");
    }
    screen->updateWidget(QVariant(""));
    screen->findChild<QToolButton *>(QStringLiteral("btnStart"))->click();
    return screen;
}

QStringList TestMeasureEndToEnd::storedRecords()
{
    // The columns are labelled as the string gives them. Ordering by Key makes the list comparable
    // between runs.
    QSqlQuery rows(QStringLiteral("SELECT SampleId, SBTId, Result, isDone FROM SampleInfoTable ORDER BY Key"));
    QStringList stored;
    while (rows.next()) {
        stored << QStringLiteral("%1 hole %2 result %3 channel %4")
                      .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                           rows.value(3).toString());
    }
    return stored;
}

void TestMeasureEndToEnd::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    m_simOutput.clear();
    // The time scale is set before any singleton is reset or any timer started, so they all see
    // the scaled clock.
    Clock::setScale(kTimeScale);
    SystemConfig::resetForTest();
    ReagentRecord::resetForTest();
    MeasureWidget::resetForTest();
    MachineControl::resetForTest();
    TimePoint::resetForTest();
}

void TestMeasureEndToEnd::cleanup()
{
    // The tick is stopped and its handlers dropped before the screen is reset, so no tick reaches
    // a screen that is being torn down.
    m_tick.stop();
    m_tick.disconnect();
    MeasureWidget::resetForTest();
    Clock::followSimulator(QString());
    // Terminates a simulator still running from a failed test and waits for it to exit before its
    // root is removed.
    if (m_sim.state() != QProcess::NotRunning) {
        m_sim.terminate();
        m_sim.waitForFinished(kSimStartMs);
    }
    if (QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection))) {
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }
    ReagentRecord::resetForTest();
    SystemConfig::resetForTest();
    TimePoint::resetForTest();
    Clock::setScale(0);
    m_runner.reset();
    // The root goes last, because the simulator and the database file both live under it.
    m_root.reset();
}

void TestMeasureEndToEnd::runsATestAndStoresItsResults()
{
    QVERIFY2(startSimulator(kScenario), m_simOutput.constData());
    openDatabase();
    BoxResponder boxes;
    MeasureWidget *screen = startRun({QStringLiteral("POS-1"), QStringLiteral("NEG-1")});
    // Status 1 means the run has started. The tests then wait for 2, a finished run, or 3, a run
    // stopped by a fault.
    QCOMPARE(screen->getTestStatus(), 1);
    const qint64 startMs = Clock::elapsedMs();
    QElapsedTimer real;
    real.start();

    QTRY_VERIFY_WITH_TIMEOUT(screen->getTestStatus() != 1, kRunTimeoutMs);
    // Logs real and program time beside the screen's estimate, so any drift in timing shows in the
    // test output.
    qInfo("run took %.1f s of real time, %.0f s of program time; estimate %d s, countdown at %d",
          real.elapsed() / 1000.0, (Clock::elapsedMs() - startMs) / 1000.0, screen->totalTime(), screen->remainTime());
    m_simOutput += m_sim.readAll();
    QVERIFY2(screen->getTestStatus() == 2, qPrintable(QStringLiteral("status %1, boxes: %2")
                                                          .arg(screen->getTestStatus())
                                                          .arg(boxes.texts().join(QLatin1Char(' ')))));
    // The only box raised must be the run-complete message.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("实验完成!")});

    // The positive tube stores result 0 and the negative tube stores result 1.
    QCOMPARE(storedRecords(), QStringList({"NEG-1 hole 1 result 1 channel 1", "POS-1 hole 0 result 0 channel 1"}));
    QSqlQuery ctOfPositive(QStringLiteral("SELECT ctvalue FROM SampleInfoTable WHERE SampleId = 'POS-1'"));
    QVERIFY(ctOfPositive.next());
    const double ct = ctOfPositive.value(0).toDouble();
    // The bounds allow for noise around the scenario's Ct of 22.
    QVERIFY2(ct > 19.0 && ct < 26.0, qPrintable(QString::number(ct)));
    QCOMPARE(ReagentRecord::GetInstance()->getReagentItemCount(QStringLiteral("016")), kReagentStock - 2);

    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    screen->resize(1024, 480);
    // Saves the final screen for inspection. Only a successful save is checked.
    QVERIFY(screen->grab().save(dir + QStringLiteral("/measure-e2e.png")));
}

void TestMeasureEndToEnd::silentSensorStopsTheRun_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QString>("message");
    // Each message names the sensor that fell silent: lid, cooling block or heat sink.
    QTest::newRow("lid") << "lid" << "热盖传感器无读数!!!";
    // Before the cooling step's time-out, which would blame the cooling.
    QTest::newRow("block") << "block" << "制冷片传感器无读数!!!";
    QTest::newRow("heat sink") << "heatSink" << "散热片传感器无读数!!!";
}

// A sensor that opens once the lid is warm and the first cycle is done stops
// the run, named in its message, and the run stores nothing. The run is cut
// to a few cycles: without the stop it would end well after the sensor's
// silence and report its success.
void TestMeasureEndToEnd::silentSensorStopsTheRun()
{
    QFETCH(QString, sensor);
    QFETCH(QString, message);
    const QByteArray scenario = QStringLiteral(R"({
        "name": "a sensor opens after the first cycle",
        "faults": [ { "kind": "sensorOpen", "sensor": "%1", "at": { "cycle": 1 } } ]
    })").arg(sensor).toUtf8();
    QVERIFY2(startSimulator(scenario), m_simOutput.constData());
    openDatabase();
    // Cuts the run to a few cycles, as kShortRunCycles describes.
    SystemConfig::GetInstance()->setRunMode(kShortRunCycles);
    BoxResponder boxes;
    MeasureWidget *screen = startRun({QStringLiteral("POS-1")});
    QCOMPARE(screen->getTestStatus(), 1);
    const qint64 startMs = Clock::elapsedMs();

    QTRY_VERIFY_WITH_TIMEOUT(screen->getTestStatus() != 1, kRunTimeoutMs);
    qInfo("run stopped after %.0f s of program time", (Clock::elapsedMs() - startMs) / 1000.0);
    QVERIFY2(screen->getTestStatus() == 3, qPrintable(QStringLiteral("status %1, boxes: %2")
                                                          .arg(screen->getTestStatus())
                                                          .arg(boxes.texts().join(QLatin1Char(' ')))));
    QCOMPARE(boxes.texts(), QStringList{message});
    // The stop thread has to finish before the database is checked, otherwise a late write could
    // slip in after the check.
    QVERIFY(screen->stopThread()->wait(kSimStartMs));
    QVERIFY(!screen->resultSaved());
    QCOMPARE(storedRecords(), QStringList());
    // A fault stop books no reagent.
    QCOMPARE(ReagentRecord::GetInstance()->getReagentItemCount(QStringLiteral("016")), kReagentStock);
}

// Uses a full application, because MeasureWidget and its message boxes are widgets.
QTEST_MAIN(TestMeasureEndToEnd)
#include "tst_measure_e2e.moc"
