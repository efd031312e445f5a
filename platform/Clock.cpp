#include "Clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <cmath>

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
    ScaledClock() : m_wallStart(QDateTime::currentDateTime()) { m_timer.start(); }

    QDateTime now() override
    {
        const double s = currentScale();
        if (s == 1.0)
            return QDateTime::currentDateTime(); // follows changes of the system clock
        return m_wallStart.addMSecs(qint64(double(m_timer.nsecsElapsed()) * s / 1e6));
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
    QDateTime m_wallStart;
    QElapsedTimer m_timer;
};

ClockSource *source()
{
    ClockSource *s = g_source.load();
    if (s)
        return s;
    static ScaledClock scaled;
    return &scaled;
}

} // namespace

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
    return currentScale();
}

int Clock::interval(int ms)
{
    if (ms <= 0)
        return 0;
    return qMax(1, int(std::lround(double(ms) / currentScale())));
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
