#include "ClockShare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <new>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr quint64 kMagic = 0x31454d4954524350ull; // "PCRTIME1"
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();
constexpr int kSpinsBeforeYield = 64;
const char kPageName[] = "/run/instrument-sim.time";

static_assert(std::atomic<qint64>::is_always_lock_free, "the page needs address-free 64-bit atomics");
static_assert(std::atomic<quint64>::is_always_lock_free, "the page needs address-free 64-bit atomics");

bool processAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

quint64 bitsOf(double d)
{
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

double doubleOf(quint64 bits)
{
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

} // namespace

// Shared by processes: only lock-free atomics, no pointers.
struct ClockShare::Page {
    struct Gate {
        std::atomic<qint64> pid;
        std::atomic<qint64> limitUs;
        std::atomic<qint64> stampNs; // real time of the last move; -1 while asleep
    };

    std::atomic<quint64> magic;
    std::atomic<qint64> ownerPid; // 0 once the simulator has stopped
    std::atomic<quint64> scaleBits;
    std::atomic<qint64> lawLock;  // pid of the process moving the law, 0 when free
    std::atomic<quint64> lawSeq;  // odd while the law is being moved
    std::atomic<qint64> baseUs;   // time = baseUs + scale * (real - baseRealNs)
    std::atomic<qint64> baseRealNs;
    std::atomic<qint64> issuedUs; // the latest time handed out
    Gate gates[ClockShare::kGates];
};

ClockShare::ClockShare(Page *page, const QString &path, bool owner)
    : m_page(page), m_path(path), m_owner(owner)
{
}

ClockShare::~ClockShare()
{
    ::munmap(m_page, sizeof(Page));
}

QString ClockShare::pagePath(const QString &root)
{
    return root + QLatin1String(kPageName);
}

qint64 ClockShare::monotonicNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

namespace {

void *mapPage(int fd, size_t size)
{
    void *p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : p;
}

} // namespace

std::unique_ptr<ClockShare> ClockShare::create(const QString &root, double scale, QString *error)
{
    const QString path = pagePath(root);
    QDir().mkpath(QFileInfo(path).path());
    // Made aside and renamed into place: a program still attached to an older
    // page keeps that one, and nobody maps a half-made page.
    const QString fresh = path + QStringLiteral(".new");
    QFile::remove(fresh);
    const int fd = ::open(QFile::encodeName(fresh).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = QStringLiteral("cannot make %1: %2").arg(fresh, QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    void *p = ::ftruncate(fd, sizeof(Page)) == 0 ? mapPage(fd, sizeof(Page)) : nullptr;
    ::close(fd);
    if (!p) {
        *error = QStringLiteral("cannot map %1").arg(fresh);
        QFile::remove(fresh);
        return nullptr;
    }
    auto *page = new (p) Page;
    page->ownerPid.store(::getpid());
    page->scaleBits.store(bitsOf(scale > 0.0 ? scale : 1.0));
    page->lawLock.store(0);
    page->lawSeq.store(0);
    page->baseUs.store(0);
    page->baseRealNs.store(monotonicNs());
    page->issuedUs.store(0);
    for (Page::Gate &g : page->gates) {
        g.pid.store(0);
        g.limitUs.store(kNoLimit);
        g.stampNs.store(0);
    }
    page->magic.store(kMagic);
    if (::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QStringLiteral("cannot place %1").arg(path);
        ::munmap(p, sizeof(Page));
        QFile::remove(fresh);
        return nullptr;
    }
    return std::unique_ptr<ClockShare>(new ClockShare(page, path, true));
}

std::unique_ptr<ClockShare> ClockShare::attach(const QString &root)
{
    const QString path = pagePath(root);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st{};
    void *p = ::fstat(fd, &st) == 0 && st.st_size >= qint64(sizeof(Page)) ? mapPage(fd, sizeof(Page)) : nullptr;
    ::close(fd);
    if (!p)
        return nullptr;
    auto *page = static_cast<Page *>(p);
    if (page->magic.load() != kMagic || !processAlive(page->ownerPid.load())) {
        ::munmap(p, sizeof(Page));
        return nullptr;
    }
    return std::unique_ptr<ClockShare>(new ClockShare(page, path, false));
}

double ClockShare::scale() const
{
    return doubleOf(m_page->scaleBits.load());
}

bool ClockShare::isOpen() const
{
    return processAlive(m_page->ownerPid.load());
}

qint64 ClockShare::limitAt(qint64 realNs) const
{
    qint64 limit = kNoLimit;
    for (const Page::Gate &g : m_page->gates) {
        if (g.pid.load() == 0)
            continue;
        const qint64 stamp = g.stampNs.load();
        qint64 gateLimit = g.limitUs.load();
        if (gateLimit == kNoLimit)
            continue;
        // A silent gate lets go from the moment it fell silent, at the scale:
        // time resumes from where it waited rather than jumping to make up.
        const qint64 silentNs = stamp >= 0 ? realNs - stamp - kSilentGateNs : 0;
        if (silentNs > 0)
            gateLimit += qint64(double(silentNs) * scale() / 1000.0);
        limit = std::min(limit, gateLimit);
    }
    return limit;
}

void ClockShare::rebase(qint64 us, qint64 realNs)
{
    const qint64 self = ::getpid();
    qint64 holder = 0;
    for (int spins = 1; !m_page->lawLock.compare_exchange_weak(holder, self); ++spins) {
        // A process killed while holding the lock must not stop time for good.
        if (holder != 0 && spins % kSpinsBeforeYield == 0) {
            if (!processAlive(holder) && m_page->lawLock.compare_exchange_strong(holder, self))
                break;
            ::sched_yield();
        }
        holder = 0;
    }
    const double s = scale();
    const qint64 lawUs = m_page->baseUs.load() + qint64(double(realNs - m_page->baseRealNs.load()) * s / 1000.0);
    if (lawUs > us) {
        m_page->lawSeq.fetch_add(1);
        m_page->baseUs.store(us);
        m_page->baseRealNs.store(realNs);
        m_page->lawSeq.fetch_add(1);
    }
    m_page->lawLock.store(0);
}

qint64 ClockShare::nowUs()
{
    const qint64 real = monotonicNs();
    qint64 base = 0;
    qint64 baseReal = 0;
    for (int spins = 1;; ++spins) {
        const quint64 seq = m_page->lawSeq.load();
        base = m_page->baseUs.load();
        baseReal = m_page->baseRealNs.load();
        if (!(seq & 1) && m_page->lawSeq.load() == seq)
            break;
        if (spins % kSpinsBeforeYield == 0)
            ::sched_yield();
    }
    qint64 issued = m_page->issuedUs.load();
    qint64 t = base + qint64(double(real - baseReal) * scale() / 1000.0);
    const qint64 limit = limitAt(real);
    if (t > limit) {
        // Time waits at the limit (or where it already is) and later goes on from there.
        t = std::max(limit, issued);
        rebase(t, real);
    }
    while (t > issued) {
        if (m_page->issuedUs.compare_exchange_weak(issued, t))
            return t;
    }
    return issued;
}

int ClockShare::openGate()
{
    const qint64 self = ::getpid();
    for (int i = 0; i < kGates; ++i) {
        Page::Gate &g = m_page->gates[i];
        qint64 expected = 0;
        if (g.pid.load() == 0 && g.pid.compare_exchange_strong(expected, self))
            return i;
    }
    return -1;
}

void ClockShare::setGate(int gate, qint64 limitUs, Hold hold)
{
    if (gate < 0 || gate >= kGates)
        return;
    // Time held at the old limit settles there before the gate moves.
    nowUs();
    Page::Gate &g = m_page->gates[gate];
    // Limit before stamp: a reader that sees the new stamp sees the new limit.
    g.limitUs.store(limitUs);
    g.stampNs.store(hold == Hold::Asleep ? -1 : monotonicNs());
}

void ClockShare::closeGate(int gate)
{
    if (gate < 0 || gate >= kGates)
        return;
    nowUs();
    Page::Gate &g = m_page->gates[gate];
    g.limitUs.store(kNoLimit);
    g.stampNs.store(0);
    g.pid.store(0);
}

void ClockShare::reapGates()
{
    for (int i = 0; i < kGates; ++i) {
        const qint64 pid = m_page->gates[i].pid.load();
        if (pid != 0 && !processAlive(pid))
            closeGate(i);
    }
}

void ClockShare::close()
{
    if (!m_owner)
        return;
    m_page->ownerPid.store(0);
    QFile::remove(m_path);
    m_owner = false;
}
