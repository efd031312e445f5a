#ifndef TIMEPOINT_H
#define TIMEPOINT_H

#include <QTime>

// The time of day of the main window's last clock tick. The GUI thread
// refreshes it once a second, so it stands still while that thread is busy:
// a time limit of a run is measured on the clock instead.
class TimePoint
{
public:
    // Takes the time of day from the program clock (GUI thread, once a second).
    static void update();
    static void set(const QTime &time);

    // The last tick's time of day; invalid before the first tick.
    static QTime getTimePoint();

    // True when a step started at `start` has run more than `sec` + 3 seconds
    // by the last tick (midnight wraps are allowed for), or when the clock
    // stands before `start`.
    static bool isTimeout(const QTime &start, qint64 sec);

    static void resetForTest();
};

#endif
