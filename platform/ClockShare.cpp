#include "ClockShare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <new>
#include <thread>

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

ClockShare::ClockShare(Page *page, const QString &path, bool owner, double scale)
    : m_page(page), m_path(path), m_owner(owner), m_scale(scale)
{
    for (int i = 0; i < kGates; ++i) {
        m_verdicts[i].store(0);
        m_aliveTid[i].store(0);
        m_aliveAtNs[i].store(0);
    }
}

ClockShare::~ClockShare()
{
    forgetMapping(m_page);
    ::munmap(m_page, sizeof(Page));
}

bool ClockShare::isSaneScale(double scale)
{
    return std::isfinite(scale) && scale > 0.0 && scale <= kMaxScale;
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

// A page whose file is cut short under a process raises SIGBUS at the next
// touch. The handler puts memory of the process's own in its place, holding
// zeros: the touch then goes through and the clock sees a page without its
// magic, which it leaves for a page of its own (ClockShare::detach).
constexpr int kMaxMappings = 16;
std::atomic<void *> g_mappings[kMaxMappings];
std::atomic<size_t> g_mappedBytes{0};
struct sigaction g_previousBus;
std::once_flag g_busHandlerOnce;

void replacePage(void *p)
{
    ::mmap(p, g_mappedBytes.load(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
}

void onBus(int sig, siginfo_t *info, void *context)
{
    const char *addr = static_cast<const char *>(info->si_addr);
    const size_t bytes = g_mappedBytes.load();
    for (std::atomic<void *> &m : g_mappings) {
        char *p = static_cast<char *>(m.load());
        if (p && addr >= p && addr < p + bytes) {
            replacePage(p);
            return;
        }
    }
    if ((g_previousBus.sa_flags & SA_SIGINFO) && g_previousBus.sa_sigaction) {
        g_previousBus.sa_sigaction(sig, info, context);
    } else if (g_previousBus.sa_handler != SIG_DFL && g_previousBus.sa_handler != SIG_IGN) {
        g_previousBus.sa_handler(sig);
    } else {
        // The fault comes again on return and ends the process as it would have.
        ::signal(SIGBUS, SIG_DFL);
    }
}

void *mapPage(int fd, size_t size)
{
    std::call_once(g_busHandlerOnce, [size] {
        const size_t pageBytes = size_t(::sysconf(_SC_PAGESIZE));
        g_mappedBytes.store((size + pageBytes - 1) / pageBytes * pageBytes);
        struct sigaction action {};
        action.sa_sigaction = onBus;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previousBus);
    });
    void *p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED)
        return nullptr;
    for (std::atomic<void *> &m : g_mappings) {
        void *empty = nullptr;
        if (m.compare_exchange_strong(empty, p))
            return p;
    }
    // More pages than the handler watches: not followed rather than unguarded.
    ::munmap(p, size);
    return nullptr;
}

} // namespace

void ClockShare::forgetMapping(void *p)
{
    for (std::atomic<void *> &m : g_mappings) {
        void *seen = p;
        if (m.compare_exchange_strong(seen, nullptr))
            return;
    }
}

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
    if (!isSaneScale(scale))
        scale = 1.0;
    void *p = ::ftruncate(fd, sizeof(Page)) == 0 ? mapPage(fd, sizeof(Page)) : nullptr;
    ::close(fd);
    if (!p) {
        *error = QStringLiteral("cannot map %1").arg(fresh);
        QFile::remove(fresh);
        return nullptr;
    }
    auto *page = new (p) Page;
    page->ownerPid.store(::getpid());
    page->scaleBits.store(bitsOf(scale));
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
        forgetMapping(p);
        ::munmap(p, sizeof(Page));
        QFile::remove(fresh);
        return nullptr;
    }
    return std::unique_ptr<ClockShare>(new ClockShare(page, path, true, scale));
}

std::unique_ptr<ClockShare> ClockShare::attach(const QString &root, QString *why)
{
    const QString path = pagePath(root);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // Checked before it is followed: a page left half made, cut short or
    // overwritten must not stop or crash the program.
    auto refuse = [&](const QString &reason, void *mapped) {
        if (mapped) {
            forgetMapping(mapped);
            ::munmap(mapped, sizeof(Page));
        }
        if (why)
            *why = QStringLiteral("%1: %2").arg(path, reason);
        return std::unique_ptr<ClockShare>();
    };
    struct stat st{};
    const bool sized = ::fstat(fd, &st) == 0 && st.st_size == qint64(sizeof(Page));
    void *p = sized ? mapPage(fd, sizeof(Page)) : nullptr;
    ::close(fd);
    if (!sized)
        return refuse(QStringLiteral("%1 bytes where a time page has %2").arg(st.st_size).arg(sizeof(Page)), nullptr);
    if (!p)
        return refuse(QStringLiteral("cannot map it"), nullptr);
    auto *page = static_cast<Page *>(p);
    if (page->magic.load() != kMagic)
        return refuse(QStringLiteral("not a time page"), p);
    if (!processAlive(page->ownerPid.load()))
        return refuse(QStringLiteral("its simulator has ended"), p);
    const double scale = doubleOf(page->scaleBits.load());
    if (!isSaneScale(scale))
        return refuse(QStringLiteral("scale %1 out of range").arg(scale), p);
    return std::unique_ptr<ClockShare>(new ClockShare(page, path, false, scale));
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
        // A gate left by a thread that ended holds nothing, whoever frees it.
        if (!gateThreadAlive(i, realNs))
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

bool ClockShare::gateThreadAlive(int gate, qint64 realNs) const
{
    const Page::Gate &g = m_page->gates[gate];
    const qint64 tid = g.tid.load();
    const qint64 verdict = m_aliveAtNs[gate].load();
    if (m_aliveTid[gate].load() == tid && realNs - (verdict >> 1) < kVerdictNs)
        return verdict & 1;
    const bool alive = ::syscall(SYS_tgkill, pid_t(g.pid.load()), pid_t(tid), 0) == 0 || errno == EPERM;
    m_aliveTid[gate].store(tid);
    m_aliveAtNs[gate].store((realNs << 1) | (alive ? 1 : 0));
    return alive;
}

bool ClockShare::pageIntact()
{
    return m_page->magic.load(std::memory_order_relaxed) == kMagic;
}

void ClockShare::detach()
{
    bool first = false;
    if (!m_detached.compare_exchange_strong(first, true)) {
        while (!pageIntact()) // another thread makes the page anew
            std::this_thread::yield();
        return;
    }
    // Memory of this process's own replaces the shared page (a page cut
    // short has been replaced already), laid out so that time goes on from
    // the latest time handed out, with no gate of another process.
    replacePage(m_page);
    const qint64 last = m_lastUs.load();
    Page *page = m_page;
    page->ownerPid.store(::getpid());
    page->scaleBits.store(bitsOf(m_scale));
    page->epochRealNs.store(monotonicNs());
    page->lagUs.store(-last);
    page->issuedUs.store(last);
    for (Page::Gate &g : page->gates) {
        g.pid.store(0);
        g.limitUs.store(kNoLimit);
    }
    page->magic.store(kMagic);
}

qint64 ClockShare::nowUs()
{
    if (!pageIntact())
        detach();
    const qint64 t = lawNowUs();
    raiseTo(m_lastUs, t);
    return t;
}

qint64 ClockShare::lawNowUs()
{
    const qint64 real = monotonicNs();
    const qint64 free = qint64(double(real - m_page->epochRealNs.load()) * m_scale / 1000.0);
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
