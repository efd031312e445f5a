/*
 * Creates a pseudo-terminal, opens its slave end itself in raw mode at 115200 baud, and exposes
 * that slave at a caller-chosen path through a symbolic link. The simulator then talks on the
 * nonblocking master. A socket notifier on the master calls readMaster, which drains everything
 * readable and emits it as one received signal. close undoes each step of open and also runs at
 * the start of open and in the destructor, so a failed or repeated open leaves no old link or
 * descriptor behind.
 */
#include "PtyPort.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

PtyPort::PtyPort(QObject *parent) : QObject(parent) {}

PtyPort::~PtyPort()
{
    close();
}

bool PtyPort::open(const QString &linkPath, QString *error)
{
    close();
    // grantpt and unlockpt must both succeed before the slave can be opened.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        *error = QStringLiteral("cannot make a pseudo-terminal: ") + systemError();
        close();
        return false;
    }
    char name[128];
    // A slave name longer than 127 characters fails here rather than being cut short.
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        *error = QStringLiteral("cannot name the pseudo-terminal: ") + systemError();
        close();
        return false;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0) {
        *error = QStringLiteral("cannot open %1: %2").arg(m_slavePath, systemError());
        close();
        return false;
    }
    // Raw bytes both ways until the program sets the line up itself: no echo
    // of our own frames, no line editing.
    termios tio{};
    if (::tcgetattr(m_slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetspeed(&tio, B115200);
        ::tcsetattr(m_slave, TCSANOW, &tio);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);

    // QFile::link does not replace an existing file, so any old link or file at the path is
    // removed first.
    QFile::remove(linkPath);
    if (!QFile::link(m_slavePath, linkPath)) {
        *error = QStringLiteral("cannot link %1 to %2").arg(linkPath, m_slavePath);
        close();
        return false;
    }
    m_linkPath = linkPath;
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PtyPort::readMaster);
    return true;
}

void PtyPort::close()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (!m_linkPath.isEmpty()) {
        QFile::remove(m_linkPath);
        m_linkPath.clear();
    }
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    // Resetting to -1 makes a second close a no-op.
    m_slave = m_master = -1;
    m_slavePath.clear();
}

bool PtyPort::write(const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // Partial writes advance through the buffer. Once the master's buffer is full, the
        // nonblocking write fails and the frame is dropped part way.
        const ssize_t n = ::write(m_master, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // the program is not reading; the board does not wait for it
        p += n;
        left -= n;
    }
    return true;
}

void PtyPort::readMaster()
{
    QByteArray data;
    char buf[4096];
    // Reads until the master is drained (read fails) or returns 0, retrying only on EINTR.
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            data.append(buf, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (!data.isEmpty())
        emit received(data);
}
