/*
 * Produces one tube's simulated reading per cycle. value() adds three parts: the spec's baseline,
 * the shape's noise-free amplification(), and, except for Flat, noise scaled by the spec. The
 * noise comes from hashing seed, hole and cycle, so no generator state is kept and cycles can be
 * evaluated in any order. A name table converts shapes to and from text, ignoring case.
 */
#include "AmplificationCurve.h"

#include <cmath>

namespace {

struct ShapeName
{
    CurveSpec::Shape shape;
    const char *name;
};
const ShapeName kShapeNames[] = {
    {CurveSpec::Positive, "positive"}, {CurveSpec::Negative, "negative"}, {CurveSpec::Flat, "flat"},
    {CurveSpec::Linear, "linear"},     {CurveSpec::Jump, "jump"},         {CurveSpec::Drop, "drop"},
};

quint64 splitMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double unitInterval(quint64 x)
{
    // 53 random bits in (0, 1), never 0 so the logarithm below is finite.
    return (double(x >> 11) + 0.5) / 9007199254740992.0;
}

} // namespace

bool CurveSpec::shapeFromName(const QString &name, Shape *shape)
{
    for (const ShapeName &s : kShapeNames) {
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
            *shape = s.shape;
            return true;
        }
    }
    return false;
}

QString CurveSpec::shapeName(Shape shape)
{
    for (const ShapeName &s : kShapeNames) {
        if (s.shape == shape)
            return QLatin1String(s.name);
    }
    return QString();
}

double AmplificationCurve::amplification(int cycle) const
{
    const double n = cycle;
    switch (m_spec.shape) {
    case CurveSpec::Positive: {
        const double s = m_spec.steepness > 0.0 ? m_spec.steepness : 1.0;
        // Place the midpoint so that the rise passes the threshold at the Ct.
        const double ratio = m_spec.amplitude / kThreshold - 1.0;
        // At n = ct the logistic equals amplitude / (1 + ratio) = kThreshold. With the defaults,
        // ratio = 3000 / 40 - 1 = 74 and midpoint = 25 + 1.6 * ln 74 ≈ 31.9, so cycle 25 gives
        // 3000 / 75 = 40. With amplitude at or below kThreshold the midpoint is the Ct itself.
        const double midpoint = m_spec.ct + (ratio > 0.0 ? s * std::log(ratio) : 0.0);
        return m_spec.amplitude / (1.0 + std::exp(-(n - midpoint) / s));
    }
    case CurveSpec::Linear:
        return m_spec.slope * n;
    case CurveSpec::Jump:
        return cycle >= m_spec.atCycle ? m_spec.height : 0.0;
    case CurveSpec::Drop:
        return cycle >= m_spec.atCycle ? -m_spec.height : 0.0;
    case CurveSpec::Negative:
    case CurveSpec::Flat:
        break;
    }
    return 0.0;
}

double AmplificationCurve::value(int cycle, quint64 seed, int hole) const
{
    const double noise = m_spec.shape == CurveSpec::Flat ? 0.0 : m_spec.noise * gaussian(seed, hole, cycle);
    return m_spec.baseline + amplification(cycle) + noise;
}

double AmplificationCurve::gaussian(quint64 seed, int hole, int cycle)
{
    // Hole fills the upper 32 bits and cycle the lower 32, so each (hole, cycle) pair hashes to
    // its own key before the seed is mixed in.
    const quint64 key = splitMix(seed ^ splitMix((quint64(quint32(hole)) << 32) | quint32(cycle)));
    const double u1 = unitInterval(splitMix(key));
    const double u2 = unitInterval(splitMix(key + 1));
    // Box-Muller transform of two uniform values drawn from consecutive hashes of the key.
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}
