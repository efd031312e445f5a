#ifndef HOSTCOMMANDS_H
#define HOSTCOMMANDS_H

#include "platform/CommandRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

// Carries out the update's commands quickly and records them: the archive
// and digest programs (tar, bzip2, sha1sum) run for real, the file commands
// act in-process on the test root, and the commands that would change the
// host (mount, umount, sync, reboot, a package's script) only succeed. A
// mount of a folder links it at the mount point, a mount of a partition
// gives the mount point the partition's /app/lan folder. Installed for its
// lifetime.
class HostCommands : public CommandBackend
{
public:
    HostCommands() { CommandRunner::setBackend(this); }
    ~HostCommands() override { CommandRunner::setBackend(nullptr); }

    QStringList calls;  // program name and arguments, one line a command

    QStringList callsOf(const QString &program) const
    {
        QStringList lines;
        for (const QString &line : calls) {
            if (line.section(QLatin1Char(' '), 0, 0) == program)
                lines << line;
        }
        return lines;
    }

    CommandResult run(const QString &program, const QStringList &args, const CommandOptions &) override
    {
        const QString name = QFileInfo(program).fileName();
        calls << (QStringList(name) + args).join(QLatin1Char(' '));
        CommandResult result;
        result.started = true;
        if (name == "tar" || name == "bzip2" || name == "sha1sum") {
            QProcess process;
            process.start(name, args);
            process.waitForFinished(-1);
            result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
            result.stdOut = process.readAllStandardOutput();
            return result;
        }
        bool ok = true;
        if (name == "cp")
            ok = copy(args);
        else if (name == "mv")
            ok = move(args);
        else if (name == "rm")
            ok = remove(args);
        else if (name == "mkdir")
            ok = args.contains("-p") ? QDir().mkpath(args.last()) : QDir().mkdir(args.last());
        else if (name == "touch")
            ok = QFile(args.last()).open(QIODevice::Append);
        else if (name == "mount")
            ok = mount(args);
        else if (name == "umount")
            ok = umount(args);
        else if (name != "sync" && name != "reboot" && name != "update.sh")
            ok = false;
        result.exitCode = ok ? 0 : 1;
        return result;
    }
    bool startDetached(const QString &, const QStringList &) override { return false; }

private:
    static QString target(const QString &source, const QString &dest)
    {
        return QFileInfo(dest).isDir() ? dest + "/" + QFileInfo(source).fileName() : dest;
    }
    static bool copy(const QStringList &args)
    {
        bool ok = args.size() >= 2;
        for (int i = 0; i + 1 < args.size(); ++i) {
            const QString to = target(args.at(i), args.last());
            QFile::remove(to);
            ok = QFile::copy(args.at(i), to) && ok;
        }
        return ok;
    }
    static bool move(const QStringList &args)
    {
        const QString to = target(args.value(0), args.value(1));
        if (QFileInfo(to).isFile())
            QFile::remove(to);
        return QFileInfo::exists(args.value(0)) && QDir().rename(args.value(0), to);
    }
    static bool remove(const QStringList &args)
    {
        const bool force = args.contains("-f") || args.contains("-rf");
        const bool recursive = args.contains("-rf");
        bool ok = true;
        for (const QString &path : args) {
            if (path.startsWith('-'))
                continue;
            QFileInfo info(path);
            if (!info.exists() && !info.isSymLink())
                ok = ok && force;
            else if (info.isDir() && !info.isSymLink())
                ok = recursive && QDir(path).removeRecursively() && ok;
            else
                ok = QFile::remove(path) && ok;
        }
        return ok;
    }
    static bool mount(const QStringList &args)
    {
        const QString point = QDir::cleanPath(args.value(1));
        if (args.value(0).contains("/dev/"))
            return QDir().mkpath(point + "/app/lan");
        return QDir().rmdir(point) && QFile::link(args.value(0), point);
    }
    static bool umount(const QStringList &args)
    {
        const QString point = QDir::cleanPath(args.value(0));
        if (QFileInfo(point).isSymLink())
            return QFile::remove(point) && QDir().mkdir(point);
        return true;
    }
};

#endif
