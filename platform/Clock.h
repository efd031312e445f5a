#ifndef CLOCK_H
#define CLOCK_H

#include <QDateTime>

// Where time comes from. The default runs PCR_TIME_SCALE times faster than
// real time, or follows the time a simulator shares on a PC (ClockShare);
// tests may install a ManualClock that only moves when told to.
class ClockSource
{
public:
    virtual ~ClockSource() = default;
    virtual QDateTime now() = 0;
    // now() as milliseconds since the epoch; sources override it where that
    // is cheaper than building a date.
    virtual qint64 nowMs() { return now().toMSecsSinceEpoch(); }
    virtual qint64 elapsedUs() = 0;
    virtual void sleepUs(qint64 us) = 0;
};

// The one clock of the program: wall time, a monotonic stopwatch, sleeps and
// timer intervals. Usable from every thread.
class Clock
{
public:
    static QDateTime now();
    // now() in milliseconds since the epoch, without the cost of a date.
    static qint64 nowMs();
    static qint64 elapsedMs();
    static qint64 elapsedUs();
    static void sleepMs(qint64 ms);
    static void sleepUs(qint64 us);

    // How many times faster than real time the program runs (>= 1 on a PC run,
    // exactly 1 on the instrument).
    static double scale();
    // A QTimer interval in real milliseconds for a period of `ms` program time.
    static int interval(int ms);

    // On a PC: follow the time that the simulator running on `root` shares
    // (false when none runs there); an empty root goes back to the clock's own
    // time. Without a call, the clock follows the simulator of PCR_ROOT when one
    // runs there at its first use.
    static bool followSimulator(const QString &root);
    static bool followsSimulator();

    // Shifts wall time so that now() reads `dt` (a PC stands in for "date -s").
    static void setNow(const QDateTime &dt);

    // Test hooks: force a scale (0 = back to PCR_TIME_SCALE) and install a
    // source (nullptr = back to the default). The source is not owned.
    static void setScale(double scale);
    static void setSource(ClockSource *source);
};

// A clock that stands still until advanced; a sleep advances it at once, so
// code that polls and sleeps runs without waiting.
class ManualClock : public ClockSource
{
public:
    explicit ManualClock(const QDateTime &start = QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    QDateTime now() override;
    qint64 elapsedUs() override;
    void sleepUs(qint64 us) override;
    void advanceMs(qint64 ms);

private:
    QDateTime m_start;
    QAtomicInteger<qint64> m_us;
};

// A stopwatch on the program clock.
class ElapsedTimer
{
public:
    void start() { m_startUs = Clock::elapsedUs(); }
    qint64 elapsed() const { return (Clock::elapsedUs() - m_startUs) / 1000; }
    qint64 elapsedUs() const { return Clock::elapsedUs() - m_startUs; }
    bool hasExpired(qint64 ms) const { return elapsed() >= ms; }

private:
    qint64 m_startUs = Clock::elapsedUs();
};

#endif
