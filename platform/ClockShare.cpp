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

#include <cstdio>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr quint64 kMagic = 0x32454d4954524350ull; // "PCRTIME2"
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();
// How long a look at a silent gate's thread stays good, in real ns.
constexpr qint64 kVerdictNs = 20000000;
const char kPageName[] = "/run/instrument-sim.time";

static_assert(std::atomic<qint64>::is_always_lock_free, "the page needs address-free 64-bit atomics");
static_assert(std::atomic<quint64>::is_always_lock_free, "the page needs address-free 64-bit atomics");

bool processAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Whether a thread is at work: runnable (even if it gets no processor),
// busy in the kernel, or stopped. A thread waiting for something, or gone,
// is not.
bool threadAtWork(qint64 pid, qint64 tid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%lld/task/%lld/stat", static_cast<long long>(pid),
                  static_cast<long long>(tid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[512];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    buf[n] = 0;
    // "tid (name) S ...": the name may hold spaces and parentheses.
    const char *close = std::strrchr(buf, ')');
    if (!close || close[1] != ' ')
        return false;
    switch (close[2]) {
    case 'R':
    case 'D':
    case 'T':
    case 't':
        return true;
    default:
        return false;
    }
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

qint64 currentTid()
{
    return qint64(::syscall(SYS_gettid));
}

void raiseTo(std::atomic<qint64> &value, qint64 to)
{
    qint64 seen = value.load();
    while (seen < to && !value.compare_exchange_weak(seen, to)) {
    }
}

} // namespace

// Shared by processes: only lock-free atomics, no pointers.
struct ClockShare::Page {
    struct Gate {
        std::atomic<qint64> pid;
        std::atomic<qint64> tid;
        std::atomic<qint64> limitUs;
        std::atomic<qint64> stampNs; // real time of the last move; -1 while asleep
    };

    std::atomic<quint64> magic;
    std::atomic<qint64> ownerPid; // 0 once the simulator has stopped
    std::atomic<quint64> scaleBits;
    std::atomic<qint64> epochRealNs;
    // time = scale * (real - epochRealNs) - lagUs. Holding time back only ever
    // raises the lag, so one atomic maximum moves the law: no lock, no torn law.
    std::atomic<qint64> lagUs;
    std::atomic<qint64> issuedUs; // the latest time handed out
    Gate gates[ClockShare::kGates];
};

ClockShare::ClockShare(Page *page, const QString &path, bool owner)
    : m_page(page), m_path(path), m_owner(owner)
{
    for (std::atomic<qint64> &v : m_verdicts)
        v.store(0);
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
    page->epochRealNs.store(monotonicNs());
    page->lagUs.store(0);
    page->issuedUs.store(0);
    for (Page::Gate &g : page->gates) {
        g.pid.store(0);
        g.tid.store(0);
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

qint64 ClockShare::limitAt(qint64 realNs) const
{
    qint64 limit = kNoLimit;
    for (int i = 0; i < kGates; ++i) {
        const Page::Gate &g = m_page->gates[i];
        if (g.pid.load() == 0)
            continue;
        const qint64 gateLimit = g.limitUs.load();
        if (gateLimit == kNoLimit || gateLimit >= limit)
            continue;
        const qint64 stamp = g.stampNs.load();
        if (stamp >= 0 && realNs - stamp > kSilentGateNs && !silentGateHolds(i, realNs))
            continue;
        limit = gateLimit;
    }
    return limit;
}

bool ClockShare::silentGateHolds(int gate, qint64 realNs) const
{
    const qint64 verdict = m_verdicts[gate].load();
    if (realNs - (verdict >> 1) < kVerdictNs)
        return verdict & 1;
    const Page::Gate &g = m_page->gates[gate];
    const bool holds = threadAtWork(g.pid.load(), g.tid.load());
    m_verdicts[gate].store((realNs << 1) | (holds ? 1 : 0));
    return holds;
}

qint64 ClockShare::nowUs()
{
    const qint64 real = monotonicNs();
    const qint64 free = qint64(double(real - m_page->epochRealNs.load()) * scale() / 1000.0);
    qint64 issued = m_page->issuedUs.load();
    qint64 t = free - m_page->lagUs.load();
    const qint64 limit = limitAt(real);
    if (t > limit) {
        // Time waits at the limit (or where it already is) and later goes on from there.
        t = std::max(limit, issued);
        raiseTo(m_page->lagUs, free - t);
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
        if (g.pid.load() == 0 && g.pid.compare_exchange_strong(expected, self)) {
            g.tid.store(currentTid());
            m_verdicts[i].store(0);
            return i;
        }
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
