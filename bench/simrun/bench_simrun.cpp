// The default 40-cycle run on the simulator, as scripts/run.sh starts it:
// prints the real time it took, the program time it covered and the scale
// achieved, and whether the readings are the recorded run's.
// Usage: bench_simrun [time-scale]   (default 40)
#include "frame/MessageHandler.h"
#include "frame/TimePoint.h"
#include "instrument/MachineControl.h"
#include "platform/Clock.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

const double kDefaultScale = 40.0;
const int kSimStartTimeoutMs = 20000;
const char kRecordedReads[] = "/tests/measure/fixtures/run-default.reads";

// Writes one line per read with values separated by spaces, the form in which the recorded run is
// compared after both are trimmed.
QString readsAsText(const QList<QVector<int>> &reads)
{
    QString text;
    for (const QVector<int> &read : reads) {
        QStringList line;
        for (int v : read)
            line << QString::number(v);
        text += line.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0, and NaN also fails the test below, so both are refused.
    const double scale = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : kDefaultScale;
    if (!(scale >= 1.0)) {
        std::fprintf(stderr, "usage: bench_simrun [time-scale >= 1]\n");
        return 2;
    }
    const QString shm = QStringLiteral("/dev/shm");
    // /dev/shm is used when it is a writable directory, which puts the simulator's root in memory
    // on Linux; otherwise the system temporary directory is used.
    std::unique_ptr<QTemporaryDir> dir = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
                                             ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/pcr-bench-XXXXXX"))
                                             : std::make_unique<QTemporaryDir>();
    const QString root = dir->path();

    // PCR_SIM_EXECUTABLE runs another build of the simulator (to compare two builds).
    QString simulator = qEnvironmentVariable("PCR_SIM_EXECUTABLE");
    if (simulator.isEmpty())
        simulator = QStringLiteral(PCR_SIM_EXECUTABLE);
    QProcess sim;
    sim.setProcessChannelMode(QProcess::MergedChannels);
    // A fixed seed lets the readings be compared with the recorded run.
    sim.start(simulator,
              {QStringLiteral("--root"), root, QStringLiteral("--time-scale"), QString::number(scale),
               QStringLiteral("--seed"), QStringLiteral("1")});
    QByteArray simOutput;
    QElapsedTimer waited;
    waited.start();
    // Reads in half-second waits until the simulator prints "ready", exits, or 20 s pass.
    while (!simOutput.contains("ready") && waited.elapsed() < kSimStartTimeoutMs && sim.state() != QProcess::NotRunning) {
        sim.waitForReadyRead(500);
        simOutput += sim.readAll();
    }
    if (!simOutput.contains("ready")) {
        std::fprintf(stderr, "the simulator did not come up:\n%s\n", simOutput.constData());
        return 1;
    }
    // The simulator's console is not needed; reading it keeps its pipe from filling.
    QObject::connect(&sim, &QProcess::readyRead, [&sim] { sim.readAll(); });

    qputenv("PCR_ROOT", QFile::encodeName(root));
    qputenv("PCR_TIME_SCALE", QByteArray::number(scale));
    if (!Clock::followSimulator(root)) {
        std::fprintf(stderr, "cannot follow the simulator's time\n");
        return 1;
    }
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
    installDebugMessageHandler();

    // The main window's one-second clock tick, without a main window.
    TimePoint::update();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] { TimePoint::update(); });
    tick.start(Clock::interval(1000));

    // The engine is created on the heap and deleted after the event loop returns, before the
    // simulator is stopped.
    auto *engine = new MachineControl(PCR_ARG_PLAIN);
    QList<QVector<int>> reads;
    // Each reading is appended in the order the engine emits it.
    QObject::connect(engine, &MachineControl::readFluoreSig, engine, [&](const QVariant &v) {
        reads << v.value<QVector<int>>();
    });
    bool finished = false;
    // stopMachine marks the run as finished and leaves the event loop.
    QObject::connect(engine, &MachineControl::stopMachine, engine, [&] {
        finished = true;
        app.quit();
    });
    QElapsedTimer real;
    real.start();
    const qint64 startMs = Clock::elapsedMs();
    engine->MachineStart(0xFFFF);
    app.exec();
    // Real time is set against how far the program clock advanced over the same span; their ratio
    // is the scale achieved.
    const double realS = real.elapsed() / 1000.0;
    const double programS = (Clock::elapsedMs() - startMs) / 1000.0;
    delete engine;

    // Asks the simulator to stop, and kills it if it has not ended within 10 s.
    sim.terminate();
    if (!sim.waitForFinished(10000))
        sim.kill();

    QFile recorded(QStringLiteral(PCR_SOURCE_DIR) + QLatin1String(kRecordedReads));
    // A missing or unreadable recorded file counts as differing readings.
    const bool same = recorded.open(QIODevice::ReadOnly)
                      && QString::fromLatin1(recorded.readAll()).trimmed() == readsAsText(reads).trimmed();
    std::printf("run: %d reads%s\n", reads.size(), finished ? "" : " (did not end)");
    std::printf("real time: %.1f s\nprogram time: %.1f s\nscale: %.1f (asked %.0f)\n", realS, programS,
                programS / realS, scale);
    std::printf("readings: %s\n", same ? "the recorded run's" : "DIFFER from the recorded run");
    // Succeeds only when the run ended and its readings match the recorded ones.
    return finished && same ? 0 : 1;
}
