#ifndef COMMANDRUNNER_H
#define COMMANDRUNNER_H

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CommandResult
{
    bool started = false;   // the program could be started
    bool refused = false;   // not run: it would change the host under a simulated root
    bool timedOut = false;  // killed after the time-out
    int exitCode = -1;
    QByteArray stdOut;
    QByteArray stdErr;

    bool ok() const { return started && !timedOut && exitCode == 0; }
};

struct CommandOptions
{
    int timeoutMs = 60000;     // <= 0: wait without limit
    bool keepEventLoop = false; // process events while waiting (long copies, archives)
    QByteArray stdIn;
    QString workingDirectory;
};

// How a command is carried out; the default starts a process, tests install a fake.
class CommandBackend
{
public:
    virtual ~CommandBackend() = default;
    virtual CommandResult run(const QString &program, const QStringList &args, const CommandOptions &options) = 0;
    virtual bool startDetached(const QString &program, const QStringList &args) = 0;
};

// Every system action of the program goes through here: a program and its
// argument list, never a shell string. Under a simulated root (PCR_ROOT) a
// program is looked up in $PCR_ROOT/bin first, and programs that would change
// the host are refused unless a stand-in for them is there.
class CommandRunner
{
public:
    static CommandResult run(const QString &program, const QStringList &args = QStringList(),
                             const CommandOptions &options = CommandOptions());
    static bool startDetached(const QString &program, const QStringList &args = QStringList());

    // The program that would be started, or an empty string when it is refused.
    static QString resolve(const QString &program);
    static bool isHostChanging(const QString &program);

    // Test hook; nullptr restores the process backend. Not owned.
    static void setBackend(CommandBackend *backend);
    static CommandBackend *backend();
};

#endif
