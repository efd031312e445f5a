/*
 * Tracks one silence: a plausible reading clears it, the first bad one dates it, and one report
 * fires once it has lasted 30 s.
 */
#include "SensorWatch.h"

bool SensorWatch::note(bool plausible, qint64 nowMs)
{
    if (plausible) {
        m_silentSinceMs = -1;
        m_reported = false;
        return false;
    }
    if (m_silentSinceMs < 0)
        m_silentSinceMs = nowMs;
    if (m_reported || nowMs - m_silentSinceMs < kSilenceLimitMs)
        return false;
    m_reported = true;
    return true;
}
