#ifndef STOPPABLEPROCESS_H
#define STOPPABLEPROCESS_H

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// A child that a test stops (SIGSTOP) now and then. It runs in a process
// group of its own: the kernel hangs up (SIGHUP) a stopped process whose
// group loses its last parent outside, which the test's group does whenever
// the shell that started the tests in the background exits first. Its own
// group has the test as that parent. The child is told to stop (SIGTERM)
// when the test ends without stopping it.
class StoppableProcess : public QProcess
{
public:
    StoppableProcess() : m_parent(::getpid()) {}

protected:
    void setupChildProcess() override
    {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != m_parent)
            ::_exit(127);
    }

private:
    const pid_t m_parent;
};

#endif
