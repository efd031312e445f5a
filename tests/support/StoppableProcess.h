#ifndef STOPPABLEPROCESS_H
#define STOPPABLEPROCESS_H

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// A child that a test stops (SIGSTOP) now and then. It runs in a process
// group of its own: a stopped member makes the kernel hang up (SIGHUP) the
// test's whole group as soon as that group loses its last parent outside,
// which happens whenever the shell that started the tests in the background
// exits. The child is still told to stop (SIGTERM) when the test ends
// without stopping it, as it would be from the test's group.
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
