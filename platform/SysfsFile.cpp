#include "SysfsFile.h"

#include "SysRoot.h"

#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <mutex>

#include <fcntl.h>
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

} // namespace

bool SysfsFile::write(const QString &absPath, const QByteArray &value)
{
    // Plain calls, as the kernel's attribute files expect: one open, one
    // write of the whole value, one close. Under a simulated root the files
    // may be the simulator's pipes: the open must not wait for a reader that
    // is gone (a simulator that died), which makes the write fail instead.
    const QString path = SysRoot::path(absPath);
    const bool simulated = SysRoot::isSet();
    if (simulated) // a reader that goes during the write fails it instead of ending the program
        std::call_once(g_pipesQuiet, [] { ::signal(SIGPIPE, SIG_IGN); });
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (simulated ? O_NONBLOCK : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0) {
        if (errno == ENXIO)
            reportNoReader(path);
        return false;
    }
    ssize_t written;
    do {
        written = ::write(fd, value.constData(), size_t(value.size()));
    } while (written < 0 && errno == EINTR);
    const int writeError = errno;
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
