#include "PtyPrinter.h"

#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int kArrivalLimitMs = 5000;
constexpr int kLullMs = 50;
}

PtyPrinter::PtyPrinter(const QString &linkPath)
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return;
    const char *slaveName = ptsname(m_master);
    if (!slaveName)
        return;
    // Holding the slave open keeps its settings and the queued replies
    // across the printer layer's opens and closes.
    m_slave = open(slaveName, O_RDWR | O_NOCTTY);
    termios tio{};
    if (m_slave < 0 || tcgetattr(m_slave, &tio) != 0)
        return;
    cfmakeraw(&tio);
    tcsetattr(m_slave, TCSANOW, &tio);
    QFile::remove(linkPath);
    if (!QFile::link(QString::fromLocal8Bit(slaveName), linkPath)) {
        close(m_slave);
        m_slave = -1;
    }
}

PtyPrinter::~PtyPrinter()
{
    if (m_slave >= 0)
        close(m_slave);
    if (m_master >= 0)
        close(m_master);
}

bool PtyPrinter::queueReply(const QByteArray &bytes)
{
    return write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

QByteArray PtyPrinter::takeReceived(int atLeast)
{
    // The kernel hands written bytes to the master side a moment later, so
    // wait for what is expected and then for a short lull.
    QByteArray all;
    char buffer[4096];
    for (;;) {
        const int waitMs = all.size() < atLeast ? kArrivalLimitMs : kLullMs;
        pollfd pfd{m_master, POLLIN, 0};
        if (poll(&pfd, 1, waitMs) <= 0)
            break;
        const ssize_t n = read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        all.append(buffer, int(n));
    }
    return all;
}

bool PtyPrinter::settings(termios *tio) const
{
    return tcgetattr(m_slave, tio) == 0;
}
