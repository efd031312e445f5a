#include "Clock.h"

#include "ClockShare.h"
#include "SpareProcessors.h"
#include "SysRoot.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ctime>
#include <unistd.h>

namespace {

double scaleFromEnvironment()
{
    bool ok = false;
    const double s = qEnvironmentVariable("PCR_TIME_SCALE").toDouble(&ok);
    return (ok && s > 0.0 && std::isfinite(s)) ? s : 1.0;
}

std::atomic<double> g_forcedScale{0.0};
std::atomic<ClockSource *> g_source{nullptr};
std::atomic<qint64> g_wallOffsetMs{0};

double currentScale()
{
    const double forced = g_forcedScale.load();
    if (forced > 0.0)
        return forced;
    static const double fromEnv = scaleFromEnvironment();
    return fromEnv;
}

// Real time multiplied by the scale. The origin of wall time is the moment
// the clock was first used, so a scaled run starts at the real date.
class ScaledClock : public ClockSource
{
public:
    ScaledClock() : m_wallStartMs(QDateTime::currentMSecsSinceEpoch()) { m_timer.start(); }

    QDateTime now() override { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
    qint64 nowMs() override
    {
        const double s = currentScale();
        if (s == 1.0)
            return QDateTime::currentMSecsSinceEpoch(); // follows changes of the system clock
        return m_wallStartMs + qint64(double(m_timer.nsecsElapsed()) * s / 1e6);
    }
    qint64 elapsedUs() override { return qint64(double(m_timer.nsecsElapsed()) * currentScale() / 1e3); }
    void sleepUs(qint64 us) override
    {
        if (us <= 0)
            return;
        const qint64 realUs = qint64(double(us) / currentScale());
        QThread::usleep(static_cast<unsigned long>(qMax<qint64>(realUs, 1)));
    }

private:
    qint64 m_wallStartMs;
    QElapsedTimer m_timer;
};

// How far shared time may run past a thread's last look at the clock. A
// thread that paces itself by sleeps (the run engine's) looks before and
// after every wait: its work in between (file writes, SPI round trips, which
// take microseconds on the instrument) costs at most this much time however
// long the PC takes. The main thread looks at least once a (simulated)
// second for its clock tick.
constexpr qint64 kPacedLeadUs = 1000;
constexpr qint64 kMainLeadUs = 5000000;
// Real time between looks while another participant holds time back.
constexpr qint64 kMinPollUs = 20;
constexpr qint64 kMaxPollUs = 2000;
// A sleep on shared time ends awake: the real time before its wake-up that
// is spent looking at the clock instead of asleep (a timer fires late by
// about this much on a busy PC even without slack).
constexpr qint64 kAwakeFinishNs = 20000;
// With processors to spare, longer: a wake-up there is slower than a look.
constexpr qint64 kSpareAwakeFinishNs = 200000;
// Looks in a row that find time where it was before the awake finish takes
// it as held by someone else.
constexpr int kStillLooksHeld = 100;

// Timers of a thread that sleeps on shared time fire when asked: the
// default slack (50 us) would let each wake-up hold time back that long.
void setFineTimerSlack()
{
    thread_local bool set = false;
    if (!set) {
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        set = true;
    }
}

thread_local const bool t_isMainThread = ::syscall(SYS_gettid) == ::getpid();

// This thread's gate on a shared page; closed when the thread ends.
struct ThreadGate {
    ClockShare *share = nullptr;
    int gate = -1;
    ~ThreadGate()
    {
        if (share)
            share->closeGate(gate);
    }
};
thread_local ThreadGate t_gate;

// Follows the time a simulator shares on this PC. The main thread and every
// thread that sleeps on the clock hold a gate, so that time waits for them
// when the machine starves them instead of running on without them.
class SharedClock : public ClockSource
{
public:
    explicit SharedClock(std::unique_ptr<ClockShare> share)
        : m_share(std::move(share)), m_originUs(m_share->nowUs()),
          m_wallStartMs(QDateTime::currentMSecsSinceEpoch())
    {
    }

    QDateTime now() override { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
    qint64 nowMs() override { return m_wallStartMs + elapsedUs() / 1000; }
    qint64 elapsedUs() override
    {
        const qint64 t = nowUs();
        if (ThreadGate *g = gate(false))
            m_share->setGate(g->gate, t + leadUs(), ClockShare::Hold::Running);
        return t - m_originUs;
    }
    void sleepUs(qint64 us) override
    {
        if (us <= 0)
            return;
        ThreadGate *g = gate(true);
        qint64 t = nowUs();
        const qint64 wake = t + us;
        if (g)
            m_share->setGate(g->gate, wake, ClockShare::Hold::Asleep);
        const double scale = m_share->scale();
        setFineTimerSlack();
        qint64 heldPollUs = 0;
        int stillLooks = 0;
        const qint64 awakeFinishNs = SpareProcessors::available() ? kSpareAwakeFinishNs : kAwakeFinishNs;
        while (t < wake) {
            const qint64 leftNs = qint64(double(wake - t) * 1000.0 / scale);
            bool slept = true;
            if (heldPollUs > 0) {
                // While someone else holds time, look less and less often.
                QThread::usleep(static_cast<unsigned long>(heldPollUs));
            } else if (leftNs > awakeFinishNs) {
                // To a deadline rather than for a while, so that getting here
                // costs nothing; the last stretch is spent awake, since time
                // waits at this wake-up until the thread has woken.
                const qint64 deadline = ClockShare::monotonicNs() + qMin(leftNs - awakeFinishNs, kMaxPollUs * 1000);
                const timespec ts{time_t(deadline / 1000000000), long(deadline % 1000000000)};
                while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
                }
            } else {
                slept = false;
            }
            const qint64 later = nowUs();
            if (later != t) {
                heldPollUs = 0;
                stillLooks = 0;
            } else if (slept || ++stillLooks >= kStillLooksHeld) {
                heldPollUs = qBound(kMinPollUs, heldPollUs * 2, kMaxPollUs);
            }
            t = later;
        }
        if (g)
            m_share->setGate(g->gate, t + leadUs(), ClockShare::Hold::Running);
    }
    double scale() const { return m_share->scale(); }

private:
    static qint64 leadUs() { return t_isMainThread ? kMainLeadUs : kPacedLeadUs; }

    qint64 nowUs()
    {
        const qint64 t = m_share->nowUs();
        if (m_share->detached() && !m_reportedDetached.exchange(true))
            qWarning("clock: the simulator's shared time page was cut short or overwritten; the program keeps its own time");
        return t;
    }

    // The calling thread's gate; a thread other than the main one gets one
    // when it first sleeps on the clock.
    ThreadGate *gate(bool sleeping)
    {
        ThreadGate &g = t_gate;
        if (g.share != m_share.get()) {
            if (!sleeping && !t_isMainThread)
                return nullptr;
            if (g.share)
                g.share->closeGate(g.gate); // a clock this thread followed before
            g.share = m_share.get();
            g.gate = m_share->openGate();
        }
        return g.gate >= 0 ? &g : nullptr;
    }

    std::unique_ptr<ClockShare> m_share;
    std::atomic<bool> m_reportedDetached{false};
    qint64 m_originUs;
    qint64 m_wallStartMs;
};

// Never deleted: threads may still be inside one that was replaced.
std::atomic<SharedClock *> g_shared{nullptr};
std::once_flag g_probed;

std::unique_ptr<ClockShare> attachShare(const QString &root)
{
    QString why;
    std::unique_ptr<ClockShare> share = ClockShare::attach(root, &why);
    if (!share && !why.isEmpty())
        qWarning("clock: not following the simulator's time (%s); the program keeps its own time", qPrintable(why));
    return share;
}

void probeSimulator()
{
    if (!SysRoot::isSet())
        return;
    if (std::unique_ptr<ClockShare> share = attachShare(SysRoot::root()))
        g_shared.store(new SharedClock(std::move(share)));
}

// Timer intervals and the reported scale follow the shared time's scale
// unless a test forces one.
double programScale()
{
    if (g_forcedScale.load() <= 0.0)
        if (SharedClock *shared = g_shared.load())
            return shared->scale();
    return currentScale();
}

ClockSource *source()
{
    ClockSource *s = g_source.load();
    if (s)
        return s;
    std::call_once(g_probed, probeSimulator);
    if (SharedClock *shared = g_shared.load())
        return shared;
    static ScaledClock scaled;
    return &scaled;
}

} // namespace

qint64 Clock::nowMs()
{
    return source()->nowMs() + g_wallOffsetMs.load();
}

QDateTime Clock::now()
{
    return source()->now().addMSecs(g_wallOffsetMs.load());
}

qint64 Clock::elapsedMs()
{
    return source()->elapsedUs() / 1000;
}

qint64 Clock::elapsedUs()
{
    return source()->elapsedUs();
}

void Clock::sleepMs(qint64 ms)
{
    source()->sleepUs(ms * 1000);
}

void Clock::sleepUs(qint64 us)
{
    source()->sleepUs(us);
}

double Clock::scale()
{
    source();
    return programScale();
}

bool Clock::followSimulator(const QString &root)
{
    std::call_once(g_probed, [] {}); // the caller's choice stands
    if (root.isEmpty()) {
        g_shared.store(nullptr);
        return true;
    }
    std::unique_ptr<ClockShare> share = attachShare(root);
    if (!share)
        return false;
    g_shared.store(new SharedClock(std::move(share)));
    return true;
}

bool Clock::followsSimulator()
{
    std::call_once(g_probed, probeSimulator);
    return g_shared.load() != nullptr;
}

int Clock::interval(int ms)
{
    if (ms <= 0)
        return 0;
    return qMax(1, int(std::lround(double(ms) / scale())));
}

void Clock::setNow(const QDateTime &dt)
{
    g_wallOffsetMs.store(source()->now().msecsTo(dt));
}

void Clock::setScale(double scale)
{
    g_forcedScale.store(scale > 0.0 ? scale : 0.0);
}

void Clock::setSource(ClockSource *s)
{
    g_source.store(s);
    g_wallOffsetMs.store(0);
}

ManualClock::ManualClock(const QDateTime &start)
    : m_start(start), m_us(0)
{
}

QDateTime ManualClock::now()
{
    return m_start.addMSecs(m_us.loadAcquire() / 1000);
}

qint64 ManualClock::elapsedUs()
{
    return m_us.loadAcquire();
}

void ManualClock::sleepUs(qint64 us)
{
    if (us > 0)
        m_us.fetchAndAddOrdered(us);
}

void ManualClock::advanceMs(qint64 ms)
{
    m_us.fetchAndAddOrdered(ms * 1000);
}
