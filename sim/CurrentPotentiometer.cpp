/*
 * Simulates the potentiometer: each transfer keeps its last byte as the wiper code and answers
 * with zeros, and currentMa() converts that code to a current.
 */
#include "CurrentPotentiometer.h"

namespace {
constexpr double kReferenceVolts = 1.24;
constexpr double kCurrentGain = 31.5;
constexpr double kSeriesOhms = 160.0;
constexpr double kFullScaleOhms = 4880.0;
constexpr double kSteps = 256.0;
} // namespace

QByteArray CurrentPotentiometer::transfer(const QByteArray &wire)
{
    if (!wire.isEmpty())
        m_code = quint8(wire.at(wire.size() - 1));
    return QByteArray(wire.size(), '\0');
}

double CurrentPotentiometer::currentMa() const
{
    // Example: code 128 gives 2600 ohm and 39.06 / 2600 A ≈ 15.0 mA.
    const double ohms = kSeriesOhms + m_code * kFullScaleOhms / kSteps;
    return kReferenceVolts * kCurrentGain / ohms * 1000.0;
}
