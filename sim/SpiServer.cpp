/*
 * Serves SPI requests that arrive on UNIX stream sockets and passes each transfer to an SpiDevice.
 * Each thread has one SpiServerPoller, which watches the listening sockets and connections of all
 * that thread's servers in one epoll set. It hands a ready listener to acceptAll and a ready
 * connection to serve. serve reads all pending bytes, splits them into frames (op byte, big-endian
 * u32 length, payload) and runs the request hook before each one. It then answers each frame
 * through handle and sends the batch's replies in one go. listen must succeed before anything is
 * served, and close undoes it, including the poller share.
 */
#include "SpiServer.h"

#include "SpiDevice.h"
#include "platform/ClockShare.h"
#include "platform/SpareProcessors.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include <poll.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Example: 't',0,0,0,9 followed by nine payload bytes is one transfer request, and 14 bytes must
// be buffered before it is parsed.
constexpr int kHeaderBytes = 5;             // op, payload length (u32 BE)
// 65536 bytes; a declared length above this ends the connection in serve instead of waiting for
// the bytes.
constexpr quint32 kMaxPayload = 1u << 16;   // larger requests are broken, not served
// Bits per word sits at payload byte 6, and the words to send start at byte 7.
constexpr int kTransferHeaderBytes = 7;     // speed (u32 BE), delay (u16 BE), bits per word
// A reply the client does not take within this time ends its connection.
constexpr int kSendTimeoutMs = 1000;
// Staying awake, the poller still gives its event loop a turn this often.
constexpr qint64 kAwakeSliceNs = 2000000;

// Shared by the pollers of every thread; relaxed order is enough because it is only a setting that
// serve reads again on each turn.
std::atomic<qint64> g_awakeAfterAnswerNs{0};
} // namespace

// Watches the listening sockets and connections of a thread's servers
// through one epoll set, so that one look covers every device.
class SpiServerPoller : public QObject
{
public:
    // The thread's poller, for one more listening server.
    static SpiServerPoller *acquire()
    {
        // Created on the first acquire in a thread and counted, so that release knows when the
        // last user has gone.
        if (!t_instance)
            t_instance = new SpiServerPoller;
        ++t_users;
        return t_instance;
    }

    // When the thread's last server stops listening, the poller goes.
    static void release()
    {
        // Each listen that succeeds makes one acquire, and each close that finds the server
        // listening makes one release.
        if (--t_users == 0) {
            delete t_instance;
            t_instance = nullptr;
        }
    }

    void add(int fd, SpiServer *server, bool listening)
    {
        epoll_event ev{};
        // EPOLLRDHUP makes a peer's hangup wake the poller too, and serve then sees recv return 0.
        ev.events = EPOLLIN | EPOLLRDHUP;
        ev.data.fd = fd;
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev);
        // dispatch finds the owning server by fd, because ev.data.fd carries only the descriptor.
        m_endpoints.insert(fd, {server, listening});
    }

    // Before the descriptor is closed: a later one with the same number is
    // another endpoint.
    void remove(int fd)
    {
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
        m_endpoints.remove(fd);
    }

private:
    struct Endpoint
    {
        SpiServer *server;
        bool listening;
    };

    SpiServerPoller()
    {
        // The epoll descriptor becomes readable whenever a watched descriptor is ready, so one
        // QSocketNotifier on it lets Qt's event loop wake the poller.
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        m_notifier = new QSocketNotifier(m_epoll, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { serve(); });
    }

    ~SpiServerPoller() override
    {
        delete m_notifier;
        ::close(m_epoll);
    }

    // Everything ready now; true when a request was answered.
    bool dispatch()
    {
        epoll_event events[16];
        // A zero timeout never blocks; events beyond the 16 are left for the next dispatch that
        // serve's loop makes.
        const int n = ::epoll_wait(m_epoll, events, 16, 0);
        bool answered = false;
        for (int i = 0; i < n; ++i) {
            // Looked up afresh: an earlier event of the batch may have ended it.
            const auto it = m_endpoints.constFind(events[i].data.fd);
            if (it == m_endpoints.constEnd())
                continue;
            // Copied out because acceptAll or serve may change m_endpoints.
            const Endpoint e = it.value();
            if (e.listening)
                e.server->acceptAll();
            else if (e.server->serve(events[i].data.fd))
                answered = true;
        }
        return answered;
    }

    void serve()
    {
        // Keeps answering while requests come. Example with awake 5 ms: an answer 1 ms ago keeps
        // it yielding, but after kAwakeSliceNs (2 ms) in this call it queues a turn of the event
        // loop and returns.
        const qint64 start = ClockShare::monotonicNs();
        for (;;) {
            if (dispatch()) {
                m_lastAnswerNs = ClockShare::monotonicNs();
                continue;
            }
            const qint64 awake = g_awakeAfterAnswerNs.load(std::memory_order_relaxed);
            const qint64 now = ClockShare::monotonicNs();
            // It sleeps at once when staying awake is off, when the window since the last answer
            // has passed, or when no processor is spare.
            if (awake <= 0 || now - m_lastAnswerNs >= awake || !SpareProcessors::available())
                return;
            if (now - start >= kAwakeSliceNs) {
                // m_turnQueued keeps at most one deferred call queued at a time.
                if (!m_turnQueued) {
                    m_turnQueued = true;
                    QTimer::singleShot(0, this, [this] {
                        m_turnQueued = false;
                        serve();
                    });
                }
                return;
            }
            ::sched_yield();
        }
    }

    // Per thread, so servers in different threads never share an epoll set.
    static thread_local SpiServerPoller *t_instance;
    static thread_local int t_users;

    int m_epoll = -1;
    QSocketNotifier *m_notifier = nullptr;
    QHash<int, Endpoint> m_endpoints;
    qint64 m_lastAnswerNs = 0;
    bool m_turnQueued = false;
};

thread_local SpiServerPoller *SpiServerPoller::t_instance = nullptr;
thread_local int SpiServerPoller::t_users = 0;

SpiServer::SpiServer(const QString &socketPath, SpiDevice *device, std::function<void(bool)> beforeRequest,
                     QObject *parent)
    : QObject(parent), m_path(socketPath), m_device(device), m_beforeRequest(std::move(beforeRequest))
{
}

SpiServer::~SpiServer()
{
    // Releases the socket, the connections, the poller share and the socket file if still
    // listening.
    close();
}

void SpiServer::setAwakeAfterAnswerNs(qint64 ns)
{
    g_awakeAfterAnswerNs.store(ns, std::memory_order_relaxed);
}

bool SpiServer::listen(QString *error)
{
    // A second call changes nothing.
    if (isListening())
        return true;
    // Formats the failing step with errno's text and always returns false.
    auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("cannot serve %1: %2 (%3)").arg(m_path, QLatin1String(what),
                                                                    QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    const QByteArray path = QFile::encodeName(m_path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path needs room for the terminating NUL, which the zeroed addr supplies, so the path
    // must be shorter than the field.
    if (size_t(path.size()) >= sizeof addr.sun_path) {
        errno = ENAMETOOLONG;
        return fail("bind");
    }
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    // A socket file left by a simulator that was killed would block the bind.
    ::unlink(path.constData());
    // Non-blocking, so acceptAll and serve can read until EAGAIN without stalling the thread.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return fail("socket");
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        // Saved because close may change errno before fail reads it.
        const int e = errno;
        ::close(fd);
        errno = e;
        return fail("bind");
    }
    // Only this user may talk to the bus.
    ::chmod(path.constData(), S_IRUSR | S_IWUSR);
    if (::listen(fd, SOMAXCONN) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(path.constData());
        errno = e;
        return fail("listen");
    }
    // State is set only after every step succeeds, since isListening looks at m_listenFd alone.
    m_listenFd = fd;
    m_poller = SpiServerPoller::acquire();
    m_poller->add(fd, this, true);
    return true;
}

void SpiServer::close()
{
    // A server that never listened holds no poller share to release.
    if (m_listenFd < 0)
        return;
    // Each connection is removed from the poller before its descriptor is closed, as remove
    // requires.
    for (auto it = m_buffers.cbegin(); it != m_buffers.cend(); ++it) {
        m_poller->remove(it.key());
        ::close(it.key());
    }
    m_buffers.clear();
    m_poller->remove(m_listenFd);
    ::close(m_listenFd);
    m_listenFd = -1;
    m_poller = nullptr;
    SpiServerPoller::release();
    ::unlink(QFile::encodeName(m_path).constData());
}

bool SpiServer::isListening() const
{
    return m_listenFd >= 0;
}

void SpiServer::acceptAll()
{
    for (;;) {
        // Accepts until the queue is empty; EINTR and ECONNABORTED are retried, and any other
        // error ends the loop.
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        // The entry marks the connection as this server's; serve and endConnection ignore
        // descriptors that are not in m_buffers.
        m_buffers.insert(fd, QByteArray());
        m_poller->add(fd, this, false);
        serve(fd); // a request may have come with the connection
    }
}

void SpiServer::endConnection(int fd)
{
    // Repeated calls for one descriptor do nothing, because its entry is already gone.
    if (!m_buffers.contains(fd))
        return;
    m_buffers.remove(fd);
    m_poller->remove(fd);
    ::close(fd);
}

bool SpiServer::sendAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE. A full socket waits
        // up to kSendTimeoutMs for room, and a timeout, error or zero-byte send returns false.
        const ssize_t w = ::send(fd, p, size_t(left), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (w > 0) {
            p += w;
            left -= w;
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{fd, POLLOUT, 0};
            if (::poll(&out, 1, kSendTimeoutMs) > 0)
                continue;
        }
        return false;
    }
    return true;
}

bool SpiServer::serve(int fd)
{
    auto it = m_buffers.find(fd);
    if (it == m_buffers.end())
        return false;
    // Takes the bytes out while leaving the entry, so a reentrant call sees no stale data.
    QByteArray buffer = std::exchange(it.value(), QByteArray());
    bool ended = false;
    char chunk[4096];
    for (;;) {
        // Reads until EAGAIN. On end of stream or a real error, requests already complete are
        // still answered before the connection ends.
        const ssize_t r = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (r > 0) {
            buffer.append(chunk, int(r));
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        // End of stream, or an error other than "nothing more for now".
        ended = r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // The answers to requests that came together leave together.
    QByteArray replies;
    while (buffer.size() >= kHeaderBytes) {
        const char op = buffer.at(0);
        const quint32 length = qFromBigEndian<quint32>(buffer.constData() + 1);
        if (length > kMaxPayload) {
            endConnection(fd);
            return false;
        }
        // An incomplete frame stays buffered until later bytes complete it.
        if (quint32(buffer.size()) < kHeaderBytes + length)
            break;
        const QByteArray payload = buffer.mid(kHeaderBytes, int(length));
        buffer.remove(0, kHeaderBytes + int(length));

        if (m_beforeRequest)
            m_beforeRequest(op == 't');
        quint8 status = 0;
        const QByteArray body = handle(op, payload, &status);
        // Reply frame: status (0, or an errno value such as EINVAL), body length as a big-endian
        // u32, then the body.
        QByteArray reply(kHeaderBytes, '\0');
        reply[0] = char(status);
        qToBigEndian<quint32>(quint32(body.size()), reply.data() + 1);
        replies += reply;
        replies += body;
    }
    if (!replies.isEmpty() && !sendAll(fd, replies))
        ended = true;
    if (ended) {
        endConnection(fd);
    } else if (m_buffers.contains(fd)) {
        // Not the iterator from above: the request hook may have changed the table.
        m_buffers[fd] = buffer;
    }
    // True when any request was answered, even if sending the replies failed.
    return !replies.isEmpty();
}

QByteArray SpiServer::handle(char op, const QByteArray &payload, quint8 *status)
{
    // 'm', 'b' and 's' set mode, bits and speed with empty replies, and 'M', 'B' and 'S' read them
    // back. A wrong payload size or an unknown op gives EINVAL with an empty body.
    switch (op) {
    case 'm':
    case 'b':
        if (payload.size() != 1)
            break;
        if (op == 'm') {
            m_mode = quint8(payload.at(0));
        } else {
            const quint8 bits = quint8(payload.at(0));
            if (bits != 0 && bits != 8 && bits != 16 && bits != 32)
                break; // word sizes other than whole bytes are not supported by this bus
            // A request for 0 bits stores 8.
            m_bits = bits ? bits : 8;
        }
        return QByteArray();
    case 's':
        if (payload.size() != 4)
            break;
        m_speed = qFromBigEndian<quint32>(payload.constData());
        return QByteArray();
    case 'M':
        return QByteArray(1, char(m_mode));
    case 'B':
        return QByteArray(1, char(m_bits));
    case 'S': {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(m_speed, out.data());
        return out;
    }
    case 't':
        return transfer(payload, status);
    default:
        break;
    }
    *status = EINVAL;
    return QByteArray();
}

QByteArray SpiServer::transfer(const QByteArray &payload, quint8 *status)
{
    if (payload.size() < kTransferHeaderBytes) {
        *status = EINVAL;
        return QByteArray();
    }
    const quint8 requested = quint8(payload.at(6));
    // 0 in the request means the word size last set with 'b'.
    const int bits = requested ? requested : m_bits;
    const int wordBytes = bits / 8;
    const QByteArray tx = payload.mid(kTransferHeaderBytes);
    // Accepts 1-, 2- or 4-byte words (for example, 24 bits gives 3 bytes and is refused) and only
    // whole words of tx.
    if (wordBytes < 1 || wordBytes > 4 || (wordBytes & (wordBytes - 1)) || tx.size() % wordBytes) {
        *status = EINVAL;
        return QByteArray();
    }
    // Words leave the buffer least significant byte first (little-endian
    // memory) but travel most significant bit first.
    QByteArray wire(tx.size(), '\0');
    // Example with 16-bit words: buffer bytes 0x34,0x12 (value 0x1234) go on the wire as
    // 0x12,0x34.
    for (int w = 0; w < tx.size(); w += wordBytes) {
        for (int b = 0; b < wordBytes; ++b)
            wire[w + b] = tx.at(w + wordBytes - 1 - b);
    }
    const QByteArray answer = m_device->transfer(wire);
    QByteArray rx(tx.size(), '\0');
    // The answer is turned back into buffer order; bytes missing from a short answer read as 0,
    // and extra bytes are dropped.
    for (int w = 0; w < tx.size(); w += wordBytes) {
        for (int b = 0; b < wordBytes; ++b)
            rx[w + wordBytes - 1 - b] = w + b < answer.size() ? answer.at(w + b) : char(0);
    }
    // Only transfers that reached the device are counted for transfers().
    ++m_transfers;
    return rx;
}
