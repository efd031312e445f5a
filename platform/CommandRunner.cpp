#include "CommandRunner.h"

#include "SysRoot.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <atomic>

namespace {

// Programs that reconfigure, reboot or rewrite the machine they run on.
const char *const kHostChanging[] = {
    "date", "hwclock", "reboot", "poweroff", "halt", "shutdown", "killall", "kill", "insmod", "rmmod",
    "mount", "umount", "ifconfig", "ip", "iwlist", "iwconfig", "wpa_supplicant", "wpa_cli", "udhcpc",
    "networking", "update.sh", "importData.sh", "sysUpdate", "dd", "flash_erase",
    // The shell runs scripts from a USB stick, which may do anything to the machine.
    "sh",
};

class ProcessBackend : public CommandBackend
{
public:
    // Returns with started false when the program cannot start within 5 s of real time, and
    // exitCode stays -1 unless the process exits normally.
    CommandResult run(const QString &program, const QStringList &args, const CommandOptions &options) override
    {
        CommandResult result;
        const QString exe = CommandRunner::resolve(program);
        if (exe.isEmpty()) {
            result.refused = true;
            qDebug() << "command refused under simulated root:" << program << args;
            return result;
        }
        QProcess process;
        if (!options.workingDirectory.isEmpty())
            process.setWorkingDirectory(SysRoot::path(options.workingDirectory));
        process.start(exe, args);
        if (!process.waitForStarted(5000)) {
            qDebug() << "command failed to start:" << program << process.errorString();
            return result;
        }
        result.started = true;
        // Standard input is written whole, then the write channel is closed so a program reading
        // to the end of its input does not wait for more.
        if (!options.stdIn.isEmpty())
            process.write(options.stdIn);
        process.closeWriteChannel();

        QElapsedTimer waited; // real time: a time-out guards the machine, not the program clock
        waited.start();
        bool finished = false;
        // Events are pumped only on the application thread; on any other thread, or without
        // keepEventLoop, the call blocks in waitForFinished.
        if (options.keepEventLoop && QThread::currentThread() == qApp->thread()) {
            // The event loop may reap the child itself; waitForFinished then
            // returns false for good, so the process state decides.
            while (!finished) {
                finished = process.waitForFinished(100) || process.state() == QProcess::NotRunning;
                if (finished)
                    break;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                finished = process.state() == QProcess::NotRunning;
                // The time-out is checked only after a round of waiting and event processing, so
                // it may be overrun by up to about 150 ms.
                if (!finished && options.timeoutMs > 0 && waited.elapsed() > options.timeoutMs)
                    break;
            }
        } else {
            // A non-positive time-out becomes -1, which QProcess takes as no limit.
            finished = process.waitForFinished(options.timeoutMs > 0 ? options.timeoutMs : -1);
        }
        if (!finished) {
            // A process past its time-out is killed and given a second to be reaped before its
            // output is read.
            result.timedOut = true;
            process.kill();
            process.waitForFinished(1000);
        }
        result.stdOut = process.readAllStandardOutput();
        result.stdErr = process.readAllStandardError();
        // A crash yields exitCode -1, so ok() fails even though the program started.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return result;
    }

    bool startDetached(const QString &program, const QStringList &args) override
    {
        const QString exe = CommandRunner::resolve(program);
        if (exe.isEmpty()) {
            qDebug() << "command refused under simulated root:" << program << args;
            return false;
        }
        return QProcess::startDetached(exe, args);
    }
};

ProcessBackend g_processBackend;
// Atomic so the test hook can be swapped while other threads look the backend up; null means the
// process backend.
std::atomic<CommandBackend *> g_backend{nullptr};

} // namespace

bool CommandRunner::isHostChanging(const QString &program)
{
    // Matches the file name exactly and case-sensitively, so any path ending in a listed name
    // counts.
    const QString name = QFileInfo(program).fileName();
    for (const char *p : kHostChanging) {
        if (name == QLatin1String(p))
            return true;
    }
    return false;
}

QString CommandRunner::resolve(const QString &program)
{
    if (!SysRoot::isSet())
        return program;
    // Only the file name of program is used, so "/usr/sbin/reboot" is looked for as bin/reboot
    // under the root.
    const QString standIn = SysRoot::root() + QStringLiteral("/bin/") + QFileInfo(program).fileName();
    QFileInfo info(standIn);
    if (info.isFile() && info.isExecutable())
        return standIn;
    if (isHostChanging(program))
        return QString();
    // An absolute program that exists under the simulated root runs from there; relative names and
    // absent paths pass through unchanged.
    return program.startsWith(QLatin1Char('/')) && QFileInfo::exists(SysRoot::path(program))
               ? SysRoot::path(program)
               : program;
}

CommandResult CommandRunner::run(const QString &program, const QStringList &args, const CommandOptions &options)
{
    return backend()->run(program, args, options);
}

bool CommandRunner::startDetached(const QString &program, const QStringList &args)
{
    return backend()->startDetached(program, args);
}

void CommandRunner::setBackend(CommandBackend *b)
{
    g_backend.store(b);
}

CommandBackend *CommandRunner::backend()
{
    CommandBackend *b = g_backend.load();
    return b ? b : &g_processBackend;
}
