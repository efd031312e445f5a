#include "FakeCommandRunner.h"
#include "LogLineCounter.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "instrument/MachineControl.h"
#include "platform/Clock.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"
#include "tests/sim/SimProcess.h"

#include <QtTest>

#include <atomic>
#include <csignal>
#include <thread>

namespace {

const double kTimeScale = 40.0;
// Block readings to see before the simulator goes: the heat thread is then
// well into its control passes.
const int kReadingsBeforeDeath = 20;
const int kStopRealTimeoutMs = 60000;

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
    TestRoot root;
    SimProcess sim;
    QVERIFY2(sim.start(root, QByteArray(), {QStringLiteral("--time-scale"), QString::number(kTimeScale)}), sim.output().constData());
    QVERIFY(Clock::followSimulator(root.root()));
    FakeCommandRunner runner;
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
    installDebugMessageHandler();
    LogLineCounter noReader(QStringLiteral("has no reader"));

    auto *engine = new MachineControl(PCR_ARG_PLAIN);
    std::atomic<int> readings{0};
    connect(engine, &MachineControl::sendHeatTemp, engine, [&](double) { ++readings; }, Qt::DirectConnection);
    engine->MachineStart(0xFFFF);
    QTRY_VERIFY_WITH_TIMEOUT(readings.load() >= kReadingsBeforeDeath, kStopRealTimeoutMs);

    ::kill(pid_t(sim.pid()), SIGKILL);
    QVERIFY(sim.finished());
    // The run's threads meet the dead simulator's pipes: their writes fail.
    QTRY_VERIFY_WITH_TIMEOUT(noReader.count() > 0, kStopRealTimeoutMs);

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
}

QTEST_GUILESS_MAIN(TestRunSimulatorGone)
#include "tst_run_simgone.moc"
