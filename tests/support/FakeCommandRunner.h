#ifndef FAKECOMMANDRUNNER_H
#define FAKECOMMANDRUNNER_H

#include "platform/CommandRunner.h"

#include <QHash>
#include <QList>
#include <QMutex>

// Records every command instead of running it and answers with scripted
// results (exit 0 and no output unless told otherwise). Installed for its lifetime.
class FakeCommandRunner : public CommandBackend
{
public:
    struct Call
    {
        QString program;
        QStringList args;
        bool detached = false;
        QString line() const { return (QStringList(program) + args).join(QLatin1Char(' ')); }
    };

    FakeCommandRunner();
    ~FakeCommandRunner() override;

    void setResult(const QString &program, const CommandResult &result);
    void setResult(const QString &program, int exitCode, const QByteArray &stdOut = QByteArray());

    QList<Call> calls() const;
    QStringList lines() const;
    int count(const QString &program) const;
    void clear();

    CommandResult run(const QString &program, const QStringList &args, const CommandOptions &options) override;
    bool startDetached(const QString &program, const QStringList &args) override;

private:
    mutable QMutex m_mutex;
    QList<Call> m_calls;
    QHash<QString, CommandResult> m_results;
};

#endif
