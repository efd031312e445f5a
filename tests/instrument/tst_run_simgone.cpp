#include "FakeCommandRunner.h"
#include "StoppableProcess.h"
#include "frame/MessageHandler.h"
#include "instrument/MachineControl.h"
#include "platform/Clock.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <thread>

namespace {

const double kTimeScale = 40.0;
const int kSimStartTimeoutMs = 20000;
// Block readings to see before the simulator goes: the heat thread is then
// well into its control passes.
const int kReadingsBeforeDeath = 20;
const int kStopRealTimeoutMs = 60000;

QAtomicInt g_noReaderLines;
QtMessageHandler g_debugLog = nullptr;

void countNoReaderLines(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("has no reader")))
        g_noReaderLines.fetchAndAddOrdered(1);
    g_debugLog(type, context, text);
}

} // namespace

// A simulator that dies during a run: the run's threads must not wait for
// ever on the files and sockets it leaves behind, so that the run can be
// stopped and the program can end.
class TestRunSimulatorGone : public QObject
{
    Q_OBJECT

private slots:
    void runStopsAfterTheSimulatorDied();
};

void TestRunSimulatorGone::runStopsAfterTheSimulatorDied()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    StoppableProcess sim;
    sim.setProcessChannelMode(QProcess::MergedChannels);
    sim.start(QStringLiteral(PCR_INSTRUMENT_SIM), {QStringLiteral("--root"), dir.path(), QStringLiteral("--time-scale"),
                                                   QString::number(kTimeScale)});
    QVERIFY(sim.waitForStarted(kSimStartTimeoutMs));
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains("ready") && waited.elapsed() < kSimStartTimeoutMs && sim.state() == QProcess::Running) {
        sim.waitForReadyRead(500);
        output += sim.readAll();
    }
    QVERIFY2(output.contains("ready"), output.constData());

    const QByteArray previousRoot = qgetenv("PCR_ROOT");
    qputenv("PCR_ROOT", QFile::encodeName(dir.path()));
    QVERIFY(Clock::followSimulator(dir.path()));
    FakeCommandRunner runner;
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
    installDebugMessageHandler();
    g_debugLog = qInstallMessageHandler(countNoReaderLines);

    auto *engine = new MachineControl(PCR_ARG_PLAIN);
    std::atomic<int> readings{0};
    connect(engine, &MachineControl::sendHeatTemp, engine, [&](double) { ++readings; }, Qt::DirectConnection);
    QSignalSpy ended(engine, &MachineControl::stopMachine);
    engine->MachineStart(0xFFFF);
    QTRY_VERIFY_WITH_TIMEOUT(readings.load() >= kReadingsBeforeDeath, kStopRealTimeoutMs);

    sim.kill();
    QVERIFY(sim.waitForFinished(10000));
    // The run's threads meet the dead simulator's pipes: their writes fail.
    QTRY_VERIFY_WITH_TIMEOUT(g_noReaderLines.loadAcquire() > 0, kStopRealTimeoutMs);

    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        engine->MachineStop();
        stopped.store(true);
    });
    // A stop stuck for ever is left behind when the test gives up on it.
    struct Leave {
        std::thread &stopper;
        std::atomic<bool> &stopped;
        ~Leave() { stopped.load() ? stopper.join() : stopper.detach(); }
    } leave{stopper, stopped};
    QTRY_VERIFY_WITH_TIMEOUT(stopped.load(), kStopRealTimeoutMs);
    delete engine;
    Clock::followSimulator(QString());
    qInstallMessageHandler(nullptr);
    qputenv("PCR_ROOT", previousRoot);
}

QTEST_GUILESS_MAIN(TestRunSimulatorGone)
#include "tst_run_simgone.moc"
