/*
 * Opens an SPI device either as a spidev character device driven by ioctls or, when the mapped
 * path is a UNIX socket, as a framed request and answer stream to a simulator. An installed
 * factory takes over open(). When a socket transport is destroyed with every request answered, its
 * destructor parks the link in the thread's t_idle. The next openRealDevice of the same path on
 * that thread takes it back if a zero-wait poll finds nothing pending. A request that loses its
 * answer shuts the socket down, so that link is never parked.
 */
#include "SpiTransport.h"

#include "ClockShare.h"
#include "SpareProcessors.h"
#include "SysRoot.h"

#include <QHash>
#include <QMutex>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <linux/spi/spidev.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Used as both the receive and the send timeout; a blocking recv that waits this long fails with
// EAGAIN, which readAll reports as a failure.
constexpr int kSocketTimeoutSeconds = 30;

QMutex g_factoryMutex;
SpiTransport::Factory g_factory;

class SpidevTransport : public SpiTransport
{
public:
    explicit SpidevTransport(int fd) : m_fd(fd) {}
    ~SpidevTransport() override { ::close(m_fd); }

    bool setMode(quint8 mode) override { return ::ioctl(m_fd, SPI_IOC_WR_MODE, &mode) >= 0; }
    bool mode(quint8 *mode) override { return ::ioctl(m_fd, SPI_IOC_RD_MODE, mode) >= 0; }
    bool setBitsPerWord(quint8 bits) override { return ::ioctl(m_fd, SPI_IOC_WR_BITS_PER_WORD, &bits) >= 0; }
    bool bitsPerWord(quint8 *bits) override { return ::ioctl(m_fd, SPI_IOC_RD_BITS_PER_WORD, bits) >= 0; }
    bool setMaxSpeed(quint32 hz) override { return ::ioctl(m_fd, SPI_IOC_WR_MAX_SPEED_HZ, &hz) >= 0; }
    bool maxSpeed(quint32 *hz) override { return ::ioctl(m_fd, SPI_IOC_RD_MAX_SPEED_HZ, hz) >= 0; }

    bool transfer(const SpiTransfer &t, QByteArray *rx) override
    {
        // Sized as tx because SPI clocks in one byte for each byte sent; rx is assigned only after
        // a successful ioctl, so it keeps its old contents on failure.
        QByteArray in(t.tx.size(), '\0');
        spi_ioc_transfer tr{};
        tr.tx_buf = reinterpret_cast<quintptr>(t.tx.constData());
        tr.rx_buf = reinterpret_cast<quintptr>(in.data());
        tr.len = static_cast<quint32>(t.tx.size());
        tr.speed_hz = t.speedHz;
        tr.delay_usecs = t.delayUs;
        tr.bits_per_word = t.bitsPerWord;
        if (::ioctl(m_fd, SPI_IOC_MESSAGE(1), &tr) < 1)
            return false;
        if (rx)
            *rx = in;
        return true;
    }

private:
    int m_fd;
};

// Connections to the simulator's sockets that a driver has finished with,
// kept per thread for its next opening of the same device: a connection
// costs the simulator a round of its event loop. On the instrument every
// opening is the device's own, as the drivers make it.
class IdleConnections
{
public:
    ~IdleConnections() { clear(); }

    void clear()
    {
        for (int fd : qAsConst(m_fds))
            ::close(fd);
        m_fds.clear();
    }

    void put(const QByteArray &path, int fd)
    {
        const int old = m_fds.value(path, -1);
        if (old >= 0)
            ::close(old);
        m_fds.insert(path, fd);
    }

    // A kept connection that is still in step: nothing unread, not hung up.
    int take(const QByteArray &path)
    {
        if (!m_fds.contains(path))
            return -1;
        const int fd = m_fds.take(path);
        // Zero timeout: any event (unread data, hang-up, error) or a failing poll means the link
        // may be out of step, so it is closed and a new connection is made.
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        if (::poll(&p, 1, 0) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

private:
    QHash<QByteArray, int> m_fds;
};

// A parked link is reused only by the thread that parked it; the destructor at thread exit closes
// what is left.
thread_local IdleConnections t_idle;

class SocketTransport : public SpiTransport
{
public:
    SocketTransport(int fd, const QByteArray &path) : m_fd(fd), m_path(path) {}
    ~SocketTransport() override
    {
        // Only a link with every answer read is parked; one that fail() shut down is closed.
        if (m_inStep)
            t_idle.put(m_path, m_fd);
        else
            ::close(m_fd);
    }

    bool setMode(quint8 mode) override { return request('m', QByteArray(1, char(mode)), nullptr); }
    bool mode(quint8 *mode) override { return readByte('M', mode); }
    bool setBitsPerWord(quint8 bits) override { return request('b', QByteArray(1, char(bits)), nullptr); }
    bool bitsPerWord(quint8 *bits) override { return readByte('B', bits); }
    bool setMaxSpeed(quint32 hz) override
    {
        QByteArray p(4, '\0');
        qToBigEndian<quint32>(hz, p.data());
        return request('s', p, nullptr);
    }
    bool maxSpeed(quint32 *hz) override
    {
        QByteArray reply;
        if (!request('S', QByteArray(), &reply) || reply.size() != 4)
            return false;
        *hz = qFromBigEndian<quint32>(reply.constData());
        return true;
    }
    bool transfer(const SpiTransfer &t, QByteArray *rx) override
    {
        // Speed at bytes 0 to 3, delay at 4 and 5, bits at 6, then tx. A reply of the wrong length
        // fails without fail(), since it was read whole and the stream stays in step.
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

    // The four requests leave in one write and their answers are read in
    // order: one round trip instead of four.
    void setUp(SpiSetUp *s) override
    {
        QByteArray speed(4, '\0');
        qToBigEndian<quint32>(s->speedHz, speed.data());
        const QByteArray frames = frame('m', QByteArray(1, char(s->mode))) + frame('M', QByteArray())
                                  + frame('s', speed) + frame('S', QByteArray());
        // Nothing is awaited after a failed write; all four steps get the same error.
        if (!writeAll(frames.constData(), frames.size())) {
            fail();
            for (int &e : s->errors)
                e = errno ? errno : EIO;
            return;
        }
        // Body sizes the read-backs need (one mode byte, four speed bytes); bodies of the two set
        // steps are not checked.
        const int expected[4] = {0, 1, 0, 4};
        for (int i = 0; i < 4; ++i) {
            char head[5];
            QByteArray body;
            if (!readAnswer(head, &body)) {
                fail();
                const int error = errno ? errno : EIO;
                for (int j = i; j < 4; ++j)
                    s->errors[j] = error;
                return;
            }
            // A refused step or a wrong-sized read-back marks only that step, and its answer was
            // read whole, so the loop goes on. Example: status 22 on the speed write alone gives
            // errors {0,0,22,0}.
            if (head[0] != 0 || (i % 2 == 1 && body.size() != expected[i])) {
                s->errors[i] = head[0] != 0 ? quint8(head[0]) : EIO;
                continue;
            }
            s->errors[i] = 0;
            if (i == 1)
                s->mode = quint8(body.at(0));
            else if (i == 3)
                s->speedHz = qFromBigEndian<quint32>(body.constData());
        }
    }

private:
    static QByteArray frame(char op, const QByteArray &payload)
    {
        QByteArray f(5, '\0');
        f[0] = op;
        qToBigEndian<quint32>(quint32(payload.size()), f.data() + 1);
        return f + payload;
    }

    bool readByte(char op, quint8 *value)
    {
        QByteArray reply;
        if (!request(op, QByteArray(), &reply) || reply.size() != 1)
            return false;
        *value = quint8(reply.at(0));
        return true;
    }

    bool request(char op, const QByteArray &payload, QByteArray *reply)
    {
        const QByteArray out = frame(op, payload);
        char head[5];
        QByteArray body;
        // A short write or read leaves the stream out of step, hence fail(); a nonzero status
        // comes with a complete answer and leaves the link usable.
        if (!writeAll(out.constData(), out.size()) || !readAnswer(head, &body))
            return fail();
        if (head[0] != 0) {
            errno = quint8(head[0]);
            return false;
        }
        if (reply)
            *reply = body;
        return true;
    }

    bool readAnswer(char *head, QByteArray *body)
    {
        if (!readAll(head, 5))
            return false;
        const quint32 len = qFromBigEndian<quint32>(head + 1);
        // Refused before any body is read; the caller's fail() then ends the link, as the unread
        // body would be taken for the next answer.
        if (len > kMaxReply)
            return false;
        body->resize(int(len));
        return len == 0 || readAll(body->data(), int(len));
    }

    // A request without its whole answer leaves the stream out of step (a
    // late answer would be taken for the next one): the link is ended and
    // every later request fails.
    bool fail()
    {
        // errno is saved because shutdown may change it; shutdown rather than close keeps the
        // descriptor for the destructor while later sends and receives fail.
        const int error = errno;
        m_inStep = false;
        ::shutdown(m_fd, SHUT_RDWR);
        errno = error;
        return false;
    }

    bool writeAll(const char *p, int n)
    {
        while (n > 0) {
            // MSG_NOSIGNAL turns a vanished reader into EPIPE instead of SIGPIPE; a zero-byte send
            // counts as failure so the loop cannot spin.
            const ssize_t w = ::send(m_fd, p, size_t(n), MSG_NOSIGNAL);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            p += w;
            n -= int(w);
        }
        return true;
    }

    bool readAll(char *p, int n)
    {
        // The simulator answers within microseconds; looking for the answer
        // awake for that long saves this thread's wake-up, during which
        // shared time stands still. Only with processors to spare.
        qint64 awakeUntilNs = SpareProcessors::available() ? ClockShare::monotonicNs() + kAwakeReadNs : 0;
        // Each call gets its own window, so the header read and the body read each poll up to 50
        // µs without blocking. After the deadline awakeUntilNs is 0 and recv blocks, bounded by
        // the 30 s timeout, whose EAGAIN then ends in failure.
        while (n > 0) {
            const bool awake = awakeUntilNs > 0;
            const ssize_t r = ::recv(m_fd, p, size_t(n), awake ? MSG_DONTWAIT : 0);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0 && awake && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (ClockShare::monotonicNs() >= awakeUntilNs)
                    awakeUntilNs = 0;
                continue;
            }
            if (r == 0)
                errno = ECONNRESET; // the simulator ended the link
            if (r <= 0)
                return false;
            p += r;
            n -= int(r);
        }
        return true;
    }

    static constexpr quint32 kMaxReply = 1u << 16;
    static constexpr qint64 kAwakeReadNs = 50000;
    int m_fd;
    QByteArray m_path;
    bool m_inStep = true;
};

// Picks the transport by file type of the mapped path; nullptr when stat, the path length check,
// socket, connect or open fails.
std::unique_ptr<SpiTransport> openRealDevice(const QString &absPath)
{
    const QByteArray path = SysRoot::path(absPath).toLocal8Bit();
    struct stat st{};
    if (::stat(path.constData(), &st) != 0)
        return nullptr;
    if (S_ISSOCK(st.st_mode)) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // sun_path must keep room for the terminating NUL of the zeroed address.
        if (size_t(path.size()) >= sizeof addr.sun_path)
            return nullptr;
        memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        const int kept = t_idle.take(path);
        if (kept >= 0)
            return std::make_unique<SocketTransport>(kept, path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return nullptr;
        // A simulator that stops answering must not hang a run thread for
        // ever; one that is only starved or stopped for a while (a busy PC,
        // a debugger) is waited for, as the shared time waits for it.
        timeval tv{kSocketTimeoutSeconds, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<SocketTransport>(fd, path);
    }
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::make_unique<SpidevTransport>(fd);
}

} // namespace

// errno is cleared before each step, so a failure that sets none records EIO. A read-back replaces
// the given value only when its read succeeded, and a failed write does not stop the later steps.
void SpiTransport::setUp(SpiSetUp *s)
{
    auto step = [s](int index, bool ok) { s->errors[index] = ok ? 0 : (errno ? errno : EIO); };
    quint8 mode = s->mode;
    errno = 0;
    step(0, setMode(mode));
    errno = 0;
    step(1, this->mode(&mode));
    if (!s->errors[1])
        s->mode = mode;
    quint32 hz = s->speedHz;
    errno = 0;
    step(2, setMaxSpeed(hz));
    errno = 0;
    step(3, maxSpeed(&hz));
    if (!s->errors[3])
        s->speedHz = hz;
}

std::unique_ptr<SpiTransport> SpiTransport::open(const QString &absPath)
{
    Factory factory;
    {
        QMutexLocker lock(&g_factoryMutex);
        factory = g_factory;
    }
    // An installed factory alone decides, nullptr included; the real device is not tried after it.
    return factory ? factory(absPath) : openRealDevice(absPath);
}

void SpiTransport::dropIdleConnections()
{
    t_idle.clear();
}

std::unique_ptr<SpiTransport> SpiTransport::openDevice(const QString &absPath)
{
    return openRealDevice(absPath);
}

void SpiTransport::setFactory(Factory factory)
{
    QMutexLocker lock(&g_factoryMutex);
    g_factory = std::move(factory);
}
