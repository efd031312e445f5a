#include "SocketSpiClient.h"

#include "platform/SysRoot.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool sendAll(int fd, const char *p, int n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, p, size_t(n), MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= int(w);
    }
    return true;
}

bool receiveAll(int fd, char *p, int n)
{
    while (n > 0) {
        const ssize_t r = ::recv(fd, p, size_t(n), 0);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= int(r);
    }
    return true;
}

} // namespace

SocketSpiClient::SocketSpiClient(int fd, const QString &device, Observer observer)
    : m_fd(fd), m_device(device), m_observer(std::move(observer))
{
}

SocketSpiClient::~SocketSpiClient()
{
    ::close(m_fd);
}

std::unique_ptr<SpiTransport> SocketSpiClient::open(const QString &absPath, Observer observer)
{
    const QByteArray path = SysRoot::path(absPath).toLocal8Bit();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof addr.sun_path)
        return nullptr;
    memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SpiTransport>(new SocketSpiClient(fd, absPath, std::move(observer)));
}

bool SocketSpiClient::request(char op, const QByteArray &payload, QByteArray *reply)
{
    QByteArray frame(5, '\0');
    frame[0] = op;
    qToBigEndian<quint32>(quint32(payload.size()), frame.data() + 1);
    frame += payload;
    if (!sendAll(m_fd, frame.constData(), frame.size()))
        return false;
    char head[5];
    if (!receiveAll(m_fd, head, sizeof head))
        return false;
    const quint32 len = qFromBigEndian<quint32>(head + 1);
    if (len > (1u << 16))
        return false;
    QByteArray body(int(len), '\0');
    if (len && !receiveAll(m_fd, body.data(), int(len)))
        return false;
    if (head[0] != 0) {
        errno = quint8(head[0]);
        return false;
    }
    if (reply)
        *reply = body;
    return true;
}

bool SocketSpiClient::readByte(char op, quint8 *value)
{
    QByteArray reply;
    if (!request(op, QByteArray(), &reply) || reply.size() != 1)
        return false;
    *value = quint8(reply.at(0));
    return true;
}

bool SocketSpiClient::setMode(quint8 mode)
{
    return request('m', QByteArray(1, char(mode)), nullptr);
}

bool SocketSpiClient::mode(quint8 *mode)
{
    return readByte('M', mode);
}

bool SocketSpiClient::setBitsPerWord(quint8 bits)
{
    return request('b', QByteArray(1, char(bits)), nullptr);
}

bool SocketSpiClient::bitsPerWord(quint8 *bits)
{
    return readByte('B', bits);
}

bool SocketSpiClient::setMaxSpeed(quint32 hz)
{
    QByteArray p(4, '\0');
    qToBigEndian<quint32>(hz, p.data());
    return request('s', p, nullptr);
}

bool SocketSpiClient::maxSpeed(quint32 *hz)
{
    QByteArray reply;
    if (!request('S', QByteArray(), &reply) || reply.size() != 4)
        return false;
    *hz = qFromBigEndian<quint32>(reply.constData());
    return true;
}

bool SocketSpiClient::transfer(const SpiTransfer &t, QByteArray *rx)
{
    if (m_observer)
        m_observer(m_device, t.tx);
    QByteArray p(7, '\0');
    qToBigEndian<quint32>(t.speedHz, p.data());
    qToBigEndian<quint16>(t.delayUs, p.data() + 4);
    p[6] = char(t.bitsPerWord);
    p += t.tx;
    QByteArray reply;
    if (!request('t', p, &reply) || reply.size() != t.tx.size())
        return false;
    if (rx)
        *rx = reply;
    return true;
}
