/*
 * Holds one PWM channel's sysfs state and derives whether it runs and its duty fraction.
 */
#ifndef PWMSTATE_H
#define PWMSTATE_H

#include <QtGlobal>
#include <algorithm>

// One PWM channel as the program left it in sysfs.
struct PwmState
{
    bool exported = false;
    bool enabled = false;
    qint64 period = 0; // ns
    qint64 duty = 0;   // ns

    bool running() const { return exported && enabled && period > 0; }
    // For example, period 1000000 and duty 250000 give 0.25. A duty above the period clamps to
    // 1.0, and any non-running state gives 0.
    double fraction() const { return running() ? std::clamp(double(duty) / double(period), 0.0, 1.0) : 0.0; }
    bool operator==(const PwmState &o) const
    {
        return exported == o.exported && enabled == o.enabled && period == o.period && duty == o.duty;
    }
    bool operator!=(const PwmState &o) const { return !(*this == o); }
};

#endif
