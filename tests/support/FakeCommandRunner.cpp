/*
 * Stands in for the command backend: the constructor installs this object with
 * CommandRunner::setBackend and the destructor removes it, so commands issued meanwhile land in
 * run or startDetached. Every call is appended under the mutex, so calls from other threads are
 * recorded too.
 */
#include "FakeCommandRunner.h"

FakeCommandRunner::FakeCommandRunner()
{
    CommandRunner::setBackend(this);
}

FakeCommandRunner::~FakeCommandRunner()
{
    CommandRunner::setBackend(nullptr);
}

void FakeCommandRunner::setResult(const QString &program, const CommandResult &result)
{
    QMutexLocker lock(&m_mutex);
    // Keyed by program alone, so one result serves every argument list; a later set for the same
    // program replaces it.
    m_results.insert(program, result);
}

void FakeCommandRunner::setResult(const QString &program, int exitCode, const QByteArray &stdOut)
{
    CommandResult r;
    r.started = true;
    r.exitCode = exitCode;
    r.stdOut = stdOut;
    setResult(program, r);
}

QList<FakeCommandRunner::Call> FakeCommandRunner::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QStringList FakeCommandRunner::lines() const
{
    QStringList out;
    for (const Call &c : calls())
        out << c.line();
    return out;
}

int FakeCommandRunner::count(const QString &program) const
{
    int n = 0;
    for (const Call &c : calls())
        n += c.program == program ? 1 : 0;
    return n;
}

void FakeCommandRunner::clear()
{
    QMutexLocker lock(&m_mutex);
    // Only the recorded calls go; scripted results stay.
    m_calls.clear();
}

CommandResult FakeCommandRunner::run(const QString &program, const QStringList &args, const CommandOptions &)
{
    QMutexLocker lock(&m_mutex);
    m_calls.append({program, args, false});
    if (m_results.contains(program))
        return m_results.value(program);
    // Unscripted programs report a started run with exit code 0.
    CommandResult ok;
    ok.started = true;
    ok.exitCode = 0;
    return ok;
}

bool FakeCommandRunner::startDetached(const QString &program, const QStringList &args)
{
    QMutexLocker lock(&m_mutex);
    m_calls.append({program, args, true});
    return true;
}
