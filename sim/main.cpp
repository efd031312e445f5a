/*
 * Parses the command line, checks each option and exits with 2 on a bad one, then makes a run
 * folder under the root and takes a lock file there so only one simulator uses that root. SIGINT
 * and SIGTERM become a byte on a socket pair, which the event loop reads before it quits; fatal
 * signals print their number before taking their default action. The Simulator is built from the
 * root, scenario, seed and clock scale and then started. Its messages are printed with the
 * instrument's time, and it is stopped once the event loop returns.
 */
#include "Scenario.h"
#include "Simulator.h"
#include "UsbPrinter.h"
#include "UsbStick.h"
#include "platform/Clock.h"
#include "platform/ClockShare.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Both ends of the socket pair made in main: the handler writes to [1] and the event loop reads
// [0]; both are -1 until then.
int g_signalPipe[2] = {-1, -1};

// Only write() happens here, since it may be called from a signal handler; the quit itself runs
// later in the event loop, when the notifier sees the byte. A failed write is ignored.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

QTextStream &out()
{
    // One stream over stdout for the whole run; Qt::endl in say() flushes each line.
    static QTextStream stream(stdout);
    return stream;
}

// A fault of the simulator itself says so before it ends, so that a test
// that loses its simulator knows why.
void onFault(int signal)
{
    static const char text[] = "instrument-sim: fatal signal ";
    // Holds the prefix without its terminator, up to two digits and a newline: "...signal 11\n"
    // needs sizeof text + 2 bytes.
    char line[sizeof text + 4];
    memcpy(line, text, sizeof text - 1);
    int n = sizeof text - 1;
    // For signal 11 this writes '1' and then '1'; a one-digit signal skips this step.
    if (signal >= 10)
        line[n++] = char('0' + signal / 10);
    line[n++] = char('0' + signal % 10);
    line[n++] = '\n';
    // A raw write instead of a stream, because the fault may strike with a stream half written.
    // The handler is then reset to the default and the signal raised again, so the process ends as
    // the signal would have ended it.
    [[maybe_unused]] const ssize_t w = ::write(STDERR_FILENO, line, size_t(n));
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void say(const QString &line)
{
    out() << "instrument-sim: " << line << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("instrument-sim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays the instrument's board for the program: sysfs GPIO and PWM, the SPI devices, "
                       "the thermal and optical parts and the lower board, under a root folder."));
    parser.addHelpOption();
    const QCommandLineOption rootOption(QStringLiteral("root"), QStringLiteral("Folder to lay out as the instrument."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"),
                                            QStringLiteral("Scenario file (JSON); the built-in one otherwise."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption scaleOption(QStringLiteral("time-scale"),
                                         QStringLiteral("Run K times faster than real time (as PCR_TIME_SCALE)."),
                                         QStringLiteral("K"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Seed of the curves' noise (else the scenario's, else 1)."),
                                        QStringLiteral("N"));
    const QCommandLineOption stickOption(
        QStringLiteral("stick"),
        QStringLiteral("Plug a USB stick at the start, backed by this folder (later: the root's sim/usb-stick file)."),
        QStringLiteral("DIR"));
    parser.addOptions({rootOption, scenarioOption, scaleOption, seedOption, stickOption});
    // process() handles --help and unknown options by itself and ends the process.
    parser.process(app);
    // The simulator keeps the shared time; its own clock never follows one.
    Clock::followSimulator(QString());

    const QString rootArg = parser.value(rootOption);
    // Usage errors exit with 2, failures while setting up exit with 1.
    if (rootArg.isEmpty()) {
        QTextStream(stderr) << "instrument-sim: --root DIR is required\n";
        return 2;
    }
    if (parser.isSet(scaleOption)) {
        bool ok = false;
        const double scale = parser.value(scaleOption).toDouble(&ok);
        if (!ok || !ClockShare::isSaneScale(scale)) {
            QTextStream(stderr) << "instrument-sim: --time-scale needs a number above 0 and at most "
                                << ClockShare::kMaxScale << "\n";
            return 2;
        }
        // Must be set before the Simulator is built, since it is built from Clock::scale().
        Clock::setScale(scale);
    }

    Scenario scenario = Scenario::builtIn();
    if (parser.isSet(scenarioOption)) {
        QString error;
        if (!Scenario::load(parser.value(scenarioOption), &scenario, &error)) {
            QTextStream(stderr) << "instrument-sim: " << error << "\n";
            return 2;
        }
    }
    // The seed comes from --seed, else from the scenario, else 1: a scenario seed of 7 with --seed
    // 3 gives 3.
    quint64 seed = scenario.hasSeed ? scenario.seed : 1;
    if (parser.isSet(seedOption)) {
        bool ok = false;
        seed = parser.value(seedOption).toULongLong(&ok);
        if (!ok) {
            QTextStream(stderr) << "instrument-sim: --seed needs a whole number\n";
            return 2;
        }
    }

    QString stick;
    if (parser.isSet(stickOption)) {
        const QFileInfo folder(parser.value(stickOption));
        if (!folder.isDir()) {
            QTextStream(stderr) << "instrument-sim: --stick needs an existing folder\n";
            return 2;
        }
        // Made absolute, so it stays valid whatever the working folder is later.
        stick = folder.absoluteFilePath();
    }

    // mkpath also makes the root itself; canonicalPath below needs the folder to exist, so the
    // order matters.
    if (!QDir().mkpath(rootArg + QStringLiteral("/run"))) {
        QTextStream(stderr) << "instrument-sim: cannot make " << rootArg << "\n";
        return 1;
    }
    const QString root = QDir(rootArg).canonicalPath();
    // One simulator per root: a second would fight over the sockets and FIFOs.
    QLockFile lock(root + QStringLiteral("/run/instrument-sim.lock"));
    // With a stale time of 0 the lock never goes stale through age; QLockFile still treats a lock
    // whose owning process is gone as stale.
    lock.setStaleLockTime(0);
    // A zero timeout makes tryLock return at once instead of waiting for the other simulator.
    if (!lock.tryLock(0)) {
        qint64 pid = 0;
        QString host, appName;
        lock.getLockInfo(&pid, &host, &appName);
        QTextStream(stderr) << "instrument-sim: another simulator (pid " << pid << ") runs on " << root << "\n";
        return 1;
    }

    // CLOEXEC keeps both ends out of child processes.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        QTextStream(stderr) << "instrument-sim: cannot watch for signals\n";
        return 1;
    }
    // The lambda drains one byte per signal and asks the loop to quit, which makes exec() return.
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by SIGINT or SIGTERM resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    // Each of these prints its number through onFault before the process ends.
    for (int fault : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        ::signal(fault, onFault);

    Simulator simulator(root, scenario, seed, Clock::scale());
    simulator.setStickFolder(stick);
    // Each message starts with the instrument's time to one decimal, e.g. "[12.5 s] ".
    QObject::connect(&simulator, &Simulator::message, &app, [&simulator](const QString &line) {
        say(QStringLiteral("[%1 s] ").arg(simulator.instrument().timeSeconds(), 0, 'f', 1) + line);
    });
    QString error;
    // On a failed start, stop() still runs before the exit with 1.
    if (!simulator.start(&error)) {
        QTextStream(stderr) << "instrument-sim: " << error << "\n";
        simulator.stop();
        return 1;
    }
    say(QStringLiteral("root %1").arg(root));
    say(QStringLiteral("scenario \"%1\", seed %2, time scale %3").arg(scenario.name).arg(seed).arg(Clock::scale()));
    say(QStringLiteral("ADC /dev/spidev1.0, LED driver /dev/spidev2.0, LED current /dev/spidev3.0"));
    say(QStringLiteral("lower board on %1").arg(simulator.serialLink()));
    say(QStringLiteral("USB printer on /dev/lp0, jobs to %1%2").arg(root, UsbPrinter::jobFolder()));
    say(QStringLiteral("USB stick: write a folder into %1%2 to plug it, remove the file to pull it")
            .arg(root, UsbStick::controlPath()));
    say(QStringLiteral("ready; stop with Ctrl-C or SIGTERM"));

    // exec() returns the code given to quit(), which is 0 here; the simulator is stopped after the
    // loop ends.
    const int code = app.exec();
    simulator.stop();
    say(QStringLiteral("stopped"));
    return code;
}
