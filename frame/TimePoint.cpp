#include "frame/TimePoint.h"

#include "platform/Clock.h"

#include <QAtomicInteger>
#include <QDebug>

namespace {

constexpr int kInvalidMs = -1;
constexpr int kSecondsPerDay = 86400;
// A difference below this means midnight has passed since the start.
constexpr qint64 kDayWrapThreshold = -80000;
// Seconds of grace a step gets beyond its nominal length.
constexpr qint64 kGraceSeconds = 3;

// Milliseconds since midnight; written whole, so readers never see half a value.
QAtomicInteger<int> g_msecsOfDay(kInvalidMs);

} // namespace

void TimePoint::update()
{
    set(Clock::now().time());
}

void TimePoint::set(const QTime &time)
{
    g_msecsOfDay.storeRelease(time.isValid() ? time.msecsSinceStartOfDay() : kInvalidMs);
}

QTime TimePoint::getTimePoint()
{
    const int ms = g_msecsOfDay.loadAcquire();
    return ms == kInvalidMs ? QTime() : QTime::fromMSecsSinceStartOfDay(ms);
}

bool TimePoint::isTimeout(const QTime &start, qint64 sec)
{
    const QTime now = getTimePoint();
    // Whole seconds of the millisecond difference, truncated towards zero.
    qint64 t = (now.isValid() && start.isValid())
        ? qint64(now.msecsSinceStartOfDay() - start.msecsSinceStartOfDay()) / 1000
        : 0;
    if (t < kDayWrapThreshold)
        t += kSecondsPerDay;
    if (t > sec + kGraceSeconds || t < 0) {
        qDebug() << "tmp==" << t << "sec==" << sec;
        return true;
    }
    return false;
}

void TimePoint::resetForTest()
{
    g_msecsOfDay.storeRelease(kInvalidMs);
}
