#ifndef SENSORWATCH_H
#define SENSORWATCH_H

#include <QtGlobal>

// Tells when one thermistor has given no plausible reading for a sustained
// time during a run. The control loops keep the last good value and drive
// nothing on a bad reading; without this a sensor that died would leave the
// run going on a stale temperature, unnoticed.
class SensorWatch
{
public:
    // Longer than a spike or a short open contact, shorter than the step
    // time-outs, so that a dead block sensor is told as such.
    static constexpr qint64 kSilenceLimitMs = 30000;

    // Notes one reading taken at `nowMs` on the program clock; true exactly
    // once per silence, at the first reading that finds the sensor without a
    // plausible reading for kSilenceLimitMs.
    bool note(bool plausible, qint64 nowMs);

private:
    // Program time of the first bad reading of the current silence, -1 when none.
    qint64 m_silentSinceMs = -1;
    bool m_reported = false;
};

#endif
