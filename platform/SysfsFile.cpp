#include "SysfsFile.h"

#include "Clock.h"
#include "SysRoot.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QMutex g_reportedMutex;
QSet<QString> g_reported;
std::once_flag g_pipesQuiet;

// A simulator's pipe that lost its reader is reported once, not at every
// control pass; the callers report other failures their own way.
void reportNoReader(const QString &path)
{
    {
        QMutexLocker lock(&g_reportedMutex);
        if (g_reported.contains(path))
            return;
        g_reported.insert(path);
    }
    qWarning().noquote() << "sysfs:" << path << "has no reader; its writes fail";
}

// One write of the whole value at the file's current offset.
bool writeWhole(int fd, const QByteArray &value, ssize_t *written)
{
    do {
        *written = ::write(fd, value.constData(), size_t(value.size()));
    } while (*written < 0 && errno == EINTR);
    return *written == value.size();
}

// While the program follows a simulator's time, the simulator's files stay
// open, per thread, from one write to the next: the run engine writes
// several at every control pass, and opening a file costs more than the
// write while the simulated time waits. On the instrument, and under a root
// without a simulator, each write opens the attribute anew.
class KeptFiles
{
public:
    ~KeptFiles()
    {
        for (const Kept &k : qAsConst(m_files))
            ::close(k.fd);
    }

    // 1: written; 0: failed, errno set; -1: nothing usable kept, open the path.
    int write(const QString &path, const QByteArray &value)
    {
        const auto it = m_files.constFind(path);
        if (it == m_files.constEnd())
            return -1;
        const Kept k = it.value();
        ssize_t written = 0;
        bool done;
        if (k.pipe) {
            done = writeWhole(k.fd, value, &written);
            // A pipe without reader: its simulator ended; a new one makes its pipes anew.
            if (!done && written < 0 && errno == EPIPE)
                return forget(path, k.fd);
        } else {
            // A file removed since (a simulator that laid out its tree again)
            // is opened anew by path.
            struct stat st{};
            if (::fstat(k.fd, &st) != 0 || st.st_nlink == 0)
                return forget(path, k.fd);
            // As an open that truncates, then the write.
            do {
                written = ::ftruncate(k.fd, 0) == 0 ? ::pwrite(k.fd, value.constData(), size_t(value.size()), 0) : -1;
            } while (written < 0 && errno == EINTR);
            done = written == value.size();
        }
        if (done)
            return 1;
        const int error = written < 0 ? errno : EIO;
        forget(path, k.fd);
        errno = error;
        return 0;
    }

    void keep(const QString &path, int fd, bool pipe) { m_files.insert(path, {fd, pipe}); }

private:
    struct Kept
    {
        int fd;
        bool pipe;
    };

    int forget(const QString &path, int fd)
    {
        m_files.remove(path);
        ::close(fd);
        return -1;
    }

    QHash<QString, Kept> m_files;
};

thread_local KeptFiles t_keptFiles;

} // namespace

bool SysfsFile::write(const QString &absPath, const QByteArray &value)
{
    // Plain calls, as the kernel's attribute files expect: one open, one
    // write of the whole value, one close. Under a simulated root the files
    // may be the simulator's pipes: the open must not wait for a reader that
    // is gone (a simulator that died), which makes the write fail instead.
    const QString path = SysRoot::path(absPath);
    const bool simulated = SysRoot::isSet();
    const bool keep = simulated && Clock::followsSimulator();
    if (simulated) // a reader that goes during the write fails it instead of ending the program
        std::call_once(g_pipesQuiet, [] { ::signal(SIGPIPE, SIG_IGN); });
    if (keep) {
        const int kept = t_keptFiles.write(path, value);
        if (kept >= 0)
            return kept == 1;
    }
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (simulated ? O_NONBLOCK : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0) {
        if (errno == ENXIO)
            reportNoReader(path);
        return false;
    }
    ssize_t written = 0;
    const bool whole = writeWhole(fd, value, &written);
    const int writeError = errno;
    struct stat st{};
    if (keep && whole && ::fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode))) {
        t_keptFiles.keep(path, fd, S_ISFIFO(st.st_mode));
        return true;
    }
    const bool closed = ::close(fd) == 0;
    if (written != value.size()) {
        if (written < 0 && writeError == EPIPE)
            reportNoReader(path);
        return false;
    }
    return closed;
}

bool SysfsFile::write(const QString &absPath, qint64 value)
{
    return write(absPath, QByteArray::number(value));
}

QByteArray SysfsFile::read(const QString &absPath, bool *ok)
{
    QFile file(SysRoot::path(absPath));
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return QByteArray();
    }
    QByteArray data = file.readAll();
    while (data.endsWith('\n') || data.endsWith('\r'))
        data.chop(1);
    if (ok)
        *ok = true;
    return data;
}

bool SysfsFile::exists(const QString &absPath)
{
    return QFile::exists(SysRoot::path(absPath));
}
