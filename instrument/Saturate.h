#ifndef SATURATE_H
#define SATURATE_H

#include <QtGlobal>
#include <cmath>
#include <limits>

// Double-to-integer conversions of drive levels and codes. The board's
// conversion saturates (and gives 0 for NaN); C++ leaves out-of-range
// conversions undefined, so the saturation is spelt out here.
inline quint32 saturateToUnsigned(double value)
{
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= 4294967296.0)
        return std::numeric_limits<quint32>::max();
    return static_cast<quint32>(value);
}

inline qint32 saturateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    if (value >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(value);
}

#endif
