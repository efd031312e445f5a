#include "SocketSpiClient.h"
#include "StoppableProcess.h"
#include "frame/MessageHandler.h"
#include "frame/TimePoint.h"
#include "instrument/MachineControl.h"
#include "measure/TubeLoading.h"
#include "platform/Clock.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <csignal>
#include <cstdio>

namespace {

// Program time runs up to this much faster than real time: a run of about an
// hour takes a few minutes on a quiet machine, longer on a busy one.
const double kTimeScale = 40.0;
const int kRunRealTimeoutMs = 3300000;
const int kSimStartTimeoutMs = 20000;
// With PCR_E2E_LOAD set the run shares the machine with a busy loop on every
// core while the simulator is stopped for one of every three throttle ticks:
// it must still end with the same readings.
const int kThrottleMs = 10;
const int kThrottleTicks = 3;
const int kMostBurners = 8;
// The run supervision calls a block reading this far from the last one a
// sensor fault; a sound run stays well below it.
const double kLargestBlockStep = 5.0;
const int kRunLength = 40;

QString simulatorPath()
{
    const QString fromEnv = qEnvironmentVariable("PCR_SIM_EXECUTABLE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return qEnvironmentVariable("PCR_TEST_BINARY_DIR") + QStringLiteral("/sim/instrument-sim");
}

QByteArray readRootFile(const QString &root, const QString &absPath)
{
    QFile f(root + absPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("<missing>");
}

} // namespace

class TestRunEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fortyCycleRunEndsWithOutputsOff();

private:
    void stopSimulator();
    void loadTheMachine();
    void stopTheLoad();
    void printCyclesBesideReads(const QVector<qint64> &readMs);

    std::unique_ptr<QTemporaryDir> m_dir;
    StoppableProcess m_sim;
    std::vector<std::unique_ptr<QProcess>> m_burners;
    QTimer m_throttle;
    bool m_simStopped = false;
    bool m_stoppingSim = false;
    QByteArray m_simOutput;
    QByteArray m_previousRoot;
};

void TestRunEndToEnd::initTestCase()
{
    const QString sim = simulatorPath();
    QVERIFY2(QFileInfo(sim).isExecutable(), qPrintable(sim));
    QProcess help;
    help.start(sim, {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(10000));
    if (!help.readAllStandardOutput().contains("--time-scale"))
        QSKIP("the instrument simulator in this tree does not serve the board yet");

    // sysfs and the devices live in memory on the instrument; so they do here when a tmpfs is offered.
    const QString shm = QStringLiteral("/dev/shm");
    m_dir = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
                ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/pcr-e2e-XXXXXX"))
                : std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());

    m_sim.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("--root"), m_dir->path(), QStringLiteral("--time-scale"),
                     QString::number(kTimeScale), QStringLiteral("--seed"), QStringLiteral("1")};
    // PCR_E2E_SCENARIO runs another scenario (used to record analysis fixtures).
    const QString scenario = qEnvironmentVariable("PCR_E2E_SCENARIO");
    if (!scenario.isEmpty())
        args << QStringLiteral("--scenario") << scenario;
    m_sim.start(sim, args);
    QVERIFY(m_sim.waitForStarted(kSimStartTimeoutMs));
    QElapsedTimer waited;
    waited.start();
    while (!m_simOutput.contains("ready") && waited.elapsed() < kSimStartTimeoutMs
           && m_sim.state() == QProcess::Running) {
        m_sim.waitForReadyRead(500);
        m_simOutput += m_sim.readAll();
    }
    QVERIFY2(m_simOutput.contains("ready"), m_simOutput.constData());
    // A simulator ending before the test stops it is the first thing to know.
    connect(&m_sim, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) {
                if (m_stoppingSim)
                    return;
                m_simOutput += m_sim.readAll();
                std::fprintf(stderr, "simulator ended early (%s, code %d):\n%s\n",
                             status == QProcess::CrashExit ? "crashed" : "exited", code,
                             m_simOutput.right(3000).constData());
            });
}

void TestRunEndToEnd::cleanupTestCase()
{
    SpiTransport::setFactory(SpiTransport::Factory());
    qInstallMessageHandler(nullptr);
    stopTheLoad();
    stopSimulator();
    Clock::followSimulator(QString());
    Clock::setScale(0);
    qputenv("PCR_ROOT", m_previousRoot);
}

void TestRunEndToEnd::loadTheMachine()
{
    // One per core, but never so many that a container showing the host's
    // processors turns the load into a siege.
    const int burners = qBound(1, QThread::idealThreadCount(), kMostBurners);
    for (int i = 0; i < burners; ++i) {
        auto burner = std::make_unique<QProcess>();
        burner->setStandardOutputFile(QProcess::nullDevice());
        burner->start(QStringLiteral("yes"), QStringList());
        m_burners.push_back(std::move(burner));
    }
    const qint64 pid = m_sim.processId();
    connect(&m_throttle, &QTimer::timeout, this, [this, pid, tick = 0]() mutable {
        const bool stop = tick++ % kThrottleTicks == 0;
        if (stop != m_simStopped) {
            m_simStopped = stop;
            ::kill(pid_t(pid), stop ? SIGSTOP : SIGCONT);
        }
    });
    m_throttle.start(kThrottleMs);
}

void TestRunEndToEnd::stopTheLoad()
{
    m_throttle.stop();
    if (m_simStopped && m_sim.state() != QProcess::NotRunning)
        ::kill(pid_t(m_sim.processId()), SIGCONT);
    m_simStopped = false;
    for (auto &burner : m_burners) {
        burner->kill();
        burner->waitForFinished(5000);
    }
    m_burners.clear();
}

void TestRunEndToEnd::stopSimulator()
{
    if (m_sim.state() == QProcess::NotRunning)
        return;
    m_stoppingSim = true;
    m_sim.terminate();
    if (!m_sim.waitForFinished(10000))
        m_sim.kill();
    m_sim.waitForFinished(5000);
    m_simOutput += m_sim.readAll();
}

// A read that differs from the recorded run: the simulator's thermal cycles
// beside the moments of the reads tell which side lost a cycle.
void TestRunEndToEnd::printCyclesBesideReads(const QVector<qint64> &readMs)
{
    m_simOutput += m_sim.readAll();
    QByteArrayList events;
    for (const QByteArray &line : m_simOutput.split('\n')) {
        if (line.contains(" completed") || line.contains("block drive off"))
            events << line;
    }
    QStringList moments;
    for (qint64 ms : readMs)
        moments << QString::number(ms / 1000.0, 'f', 1);
    std::fprintf(stderr, "reads at %s s on the program clock; the simulator's cycles:\n%s\n",
                 qPrintable(moments.join(QLatin1Char(' '))), events.join('\n').constData());
}

void TestRunEndToEnd::fortyCycleRunEndsWithOutputsOff()
{
    const QString root = m_dir->path();
    m_previousRoot = qgetenv("PCR_ROOT");
    qputenv("PCR_ROOT", QFile::encodeName(root));
    Clock::setScale(kTimeScale);
    // The program's time is the simulator's: it slows down when either side is starved.
    QVERIFY(Clock::followSimulator(root));
    // A new root as the simulator provisions one: none of the settings the
    // run reads is there yet. Their saves run the simulator's stand-in for
    // sync, as the program's do.
    const QByteArray provisioned = readRootFile(root, "/app/config/SystemConfig.ini");
    for (const char *group : {"[MachinePID]", "[LEDSetConfig]", "[RunConfig]"})
        QVERIFY2(!provisioned.contains(group), provisioned.constData());
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
    installDebugMessageHandler();
    SystemConfig::GetInstance(); // the program reads its settings long before a run

    // The frames sent to the LED driver, as the simulator received them.
    std::mutex framesMutex;
    QList<QByteArray> ledFrames;
    SpiTransport::setFactory([&](const QString &path) {
        return SocketSpiClient::open(path, [&](const QString &device, const QByteArray &tx) {
            if (device == QLatin1String("/dev/spidev2.0")) {
                std::lock_guard<std::mutex> lock(framesMutex);
                ledFrames << tx;
            }
        });
    });

    // The main window's one-second clock tick, without a main window.
    TimePoint::update();
    QTimer tick;
    connect(&tick, &QTimer::timeout, [] { TimePoint::update(); });
    tick.start(Clock::interval(1000));

    const int runLength = kRunLength;
    const bool loaded = qEnvironmentVariableIsSet("PCR_E2E_LOAD");
    if (loaded)
        loadTheMachine();
    QElapsedTimer real;
    real.start();
    auto *engine = new MachineControl(PCR_ARG_PLAIN);
    QSignalSpy vectors(engine, &MachineControl::readFluoreSig);
    QSignalSpy ended(engine, &MachineControl::stopMachine);
    QSignalSpy states(engine, &MachineControl::sendTestState);
    QSignalSpy lidReports(engine, &MachineControl::sendLidTemp);
    // Each accepted block reading with its moment on the program clock.
    std::mutex readingsMutex;
    QVector<QPair<qint64, double>> blockReadings;
    connect(engine, &MachineControl::sendHeatTemp, engine, [&](double t) {
        std::lock_guard<std::mutex> lock(readingsMutex);
        blockReadings.append({Clock::elapsedMs(), t});
    }, Qt::DirectConnection);
    const qint64 startMs = Clock::elapsedMs();
    // When each read and the end came, on the program clock.
    QVector<qint64> readMs;
    // Set on the engine's thread, possibly after the spy below has already woken this one.
    std::atomic<qint64> endMs{-1};
    connect(engine, &MachineControl::readFluoreSig, engine, [&] { readMs.append(Clock::elapsedMs()); },
            Qt::DirectConnection);
    connect(engine, &MachineControl::stopMachine, engine, [&] { endMs = Clock::elapsedMs(); }, Qt::DirectConnection);
    // Progress on the console: a long run on a busy machine is not a hang.
    connect(engine, &MachineControl::readFluoreSig, this, [&] {
        std::fprintf(stderr, "read %d after %.1f s of real time, %.0f s of program time\n", vectors.count(),
                     real.elapsed() / 1000.0, (Clock::elapsedMs() - startMs) / 1000.0);
    });
    engine->MachineStart(0xFFFF);
    std::fprintf(stderr, "the run started after %.1f s of real time on this thread\n", real.elapsed() / 1000.0);

    // The measure screen stops a run at a heating, cooling or sensor fault
    // report; so does this test, instead of waiting for the run's end.
    QEventLoop running;
    int fault = 0;
    connect(engine, &MachineControl::stopMachine, &running, &QEventLoop::quit);
    connect(engine, &MachineControl::sendTestState, &running, [&](const QVariant &state) {
        if (state.toInt() != 0 && fault == 0) {
            fault = state.toInt();
            running.quit();
        }
    });
    QTimer::singleShot(kRunRealTimeoutMs, &running, &QEventLoop::quit);
    running.exec();
    if (ended.isEmpty()) {
        stopTheLoad();
        std::thread([engine] { engine->MachineStop(); }).join();
        delete engine;
        QFAIL(qPrintable(QStringLiteral("%1 after %2 reads, %3 s of real time, %4 s of program time")
                             .arg(fault != 0 ? QStringLiteral("fault report %1").arg(fault) : QStringLiteral("no end"))
                             .arg(vectors.count())
                             .arg(real.elapsed() / 1000)
                             .arg((Clock::elapsedMs() - startMs) / 1000)));
    }
    stopTheLoad();
    qInfo("run of %d reads took %.1f s of real time, %.0f s of program time%s", vectors.count(),
          real.elapsed() / 1000.0, (Clock::elapsedMs() - startMs) / 1000.0, loaded ? " on a loaded machine" : "");
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), true);
    QCOMPARE(vectors.count(), runLength);
    for (const QList<QVariant> &args : vectors)
        QCOMPARE(args.first().value<QVariant>().value<QVector<int>>().size(), 16);
    QCOMPARE(SystemConfig::GetInstance()->getRunMode(), runLength);
    // PCR_E2E_READS_OUT records the run's readings, one line of 16 values per read.
    const QString readsOut = qEnvironmentVariable("PCR_E2E_READS_OUT");
    if (!readsOut.isEmpty()) {
        QFile out(readsOut);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QList<QVariant> &args : vectors) {
            QStringList line;
            for (int v : args.first().value<QVariant>().value<QVector<int>>())
                line << QString::number(v);
            out.write(line.join(QLatin1Char(' ')).toLatin1() + '\n');
        }
    }
    QVERIFY(lidReports.count() > 0);
    for (const QList<QVariant> &args : states)
        QVERIFY2(args.first().value<QVariant>().toInt() == 0, "a heating or cooling step timed out");
    // Between two accepted block readings the block never moves as far as a
    // sensor fault would (the run supervision's jump rule is 15 °C).
    {
        std::lock_guard<std::mutex> lock(readingsMutex);
        int largest = 1;
        auto step = [&](int i) { return qAbs(blockReadings[i].second - blockReadings[i - 1].second); };
        for (int i = 2; i < blockReadings.size(); ++i) {
            if (step(i) > step(largest))
                largest = i;
        }
        QVERIFY(blockReadings.size() > 1);
        QVERIFY2(step(largest) < kLargestBlockStep,
                 qPrintable(QStringLiteral("%1 to %2 C in %3 ms at %4 s")
                                .arg(blockReadings[largest - 1].second)
                                .arg(blockReadings[largest].second)
                                .arg(blockReadings[largest].first - blockReadings[largest - 1].first)
                                .arg(blockReadings[largest].first / 1000)));
    }
    // The default scenario's readings depend on the cycles alone: the same as
    // the recorded run, whatever else the machine was doing.
    if (qEnvironmentVariableIsEmpty("PCR_E2E_SCENARIO")) {
        // The measure screen counts the run down from its estimate: the
        // countdown must reach zero within one cycle of the run's end.
        QCOMPARE(readMs.size(), runLength);
        const double cycle = (readMs.last() - readMs[1]) / 1000.0 / (runLength - 2);
        QTRY_VERIFY(endMs.load() >= 0);
        const double took = (endMs.load() - startMs) / 1000.0;
        const int estimate = TubeLoading::runDuration(PCR_ARG_PLAIN, 16);
        QVERIFY2(qAbs(took - estimate) <= cycle, qPrintable(QStringLiteral("the run took %1 s, the countdown "
                                                                           "started at %2 s, cycles of %3 s")
                                                                .arg(took).arg(estimate).arg(cycle)));

        QFile recorded(qEnvironmentVariable("PCR_TEST_SOURCE_DIR") + QStringLiteral("/tests/measure/fixtures/run-default.reads"));
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = recorded.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), vectors.count());
        for (int read = 0; read < lines.size(); ++read) {
            QStringList line;
            for (int v : vectors[read].first().value<QVariant>().value<QVector<int>>())
                line << QString::number(v);
            if (line.join(QLatin1Char(' ')) != QString::fromLatin1(lines[read].trimmed()))
                printCyclesBesideReads(readMs);
            QCOMPARE(line.join(QLatin1Char(' ')), QString::fromLatin1(lines[read].trimmed()));
        }
    }

    delete engine; // returns once both run threads have ended
    const int lidReportsAtEnd = lidReports.count();
    QTest::qWait(Clock::interval(2000));
    QCOMPARE(lidReports.count(), lidReportsAtEnd);

    // The simulator notices the block drive going off at its next poll; on a
    // loaded machine that can come a little after the run's end.
    QElapsedTimer settle;
    settle.start();
    while (!m_simOutput.contains("block drive off after 40 cycles") && settle.elapsed() < 15000) {
        m_sim.waitForReadyRead(200);
        m_simOutput += m_sim.readAll();
    }
    // The simulator keeps the GPIO value files as pipes while it runs; stopped, it leaves the last values.
    stopSimulator();
    QCOMPARE(readRootFile(root, "/sys/class/pwm/pwmchip6/pwm0/enable"), QByteArray("0"));
    QCOMPARE(readRootFile(root, "/sys/class/pwm/pwmchip5/pwm0/enable"), QByteArray("0"));
    QCOMPARE(readRootFile(root, "/sys/class/gpio/gpio41/value"), QByteArray("0"));
    QCOMPARE(readRootFile(root, "/sys/class/gpio/gpio40/value"), QByteArray("0"));
    QCOMPARE(readRootFile(root, "/sys/class/pwm/pwmchip7/pwm0/duty_cycle"), QByteArray("30600"));
    QCOMPARE(readRootFile(root, "/sys/class/pwm/pwmchip7/pwm0/enable"), QByteArray("1"));
    QCOMPARE(readRootFile(root, "/sys/class/gpio/gpio20/value"), QByteArray("0"));
    // The simulator saw forty thermal cycles and the block drive switched fully off.
    QVERIFY2(m_simOutput.contains("block drive off after 40 cycles"), m_simOutput.right(2000).constData());
    {
        std::lock_guard<std::mutex> lock(framesMutex);
        QVERIFY(ledFrames.size() >= 2);
        QCOMPARE(ledFrames.at(ledFrames.size() - 2), QByteArray(12, '\0'));
        QCOMPARE(ledFrames.last(), QByteArray(24, '\0'));
    }

    QDir logs(root + QStringLiteral("/app/debugLog"));
    for (const QString &name : logs.entryList({QStringLiteral("DebugLog_*.txt")})) {
        QFile f(logs.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        for (const char *warning : {"Timers cannot", "QObject::startTimer", "QObject::killTimer",
                                    "Cannot create children", "QBasicTimer"})
            QVERIFY2(!text.contains(warning), warning);
    }
    SpiTransport::setFactory(SpiTransport::Factory());
}

QTEST_GUILESS_MAIN(TestRunEndToEnd)
#include "tst_run_e2e.moc"
