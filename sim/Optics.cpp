/*
 * Maps each of the 16 holes to its LED and multiplexer channel through one fixed wiring table, and
 * turns per-hole amplification curves into photodiode readings. A channel's reading is the dark
 * level, plus, when its hole's LED is lit, that LED's intensity times the hole's signal times
 * kCountsPerUnit. Until setCurves is called, every hole holds a default-constructed curve.
 */
#include "Optics.h"

namespace {

struct HoleWiring
{
    int led;
    int channel;
};
// The board's wiring, index = hole.
const HoleWiring kWiring[Optics::kHoles] = {
    {1, 16}, {0, 14}, {6, 12}, {7, 10}, {2, 1},   {3, 3},   {4, 5},   {5, 7},
    {9, 15}, {11, 13}, {15, 11}, {14, 9}, {8, 2}, {10, 4}, {12, 6}, {13, 8},
};

} // namespace

int Optics::ledOfHole(int hole)
{
    return hole >= 0 && hole < kHoles ? kWiring[hole].led : -1;
}

int Optics::channelOfHole(int hole)
{
    return hole >= 0 && hole < kHoles ? kWiring[hole].channel : -1;
}

int Optics::holeOfLed(int led)
{
    for (int h = 0; h < kHoles; ++h) {
        // Linear search over the table; an index that appears in no entry gives -1.
        if (kWiring[h].led == led)
            return h;
    }
    return -1;
}

int Optics::holeOfChannel(int channel)
{
    for (int h = 0; h < kHoles; ++h) {
        if (kWiring[h].channel == channel)
            return h;
    }
    return -1;
}

Optics::Optics() : m_curves(kHoles) {}

void Optics::setCurves(const QVector<CurveSpec> &curves, double crosstalk, quint64 seed)
{
    // Rebuilds all 16 curves, so holes past the end of `curves` fall back to default curves and
    // any extra specs are ignored.
    m_curves = QVector<AmplificationCurve>(kHoles);
    for (int h = 0; h < kHoles && h < curves.size(); ++h)
        m_curves[h] = AmplificationCurve(curves.at(h));
    m_crosstalk = crosstalk;
    m_seed = seed;
}

double Optics::signalUnits(int hole, int cycle) const
{
    if (hole < 0 || hole >= kHoles)
        return 0.0;
    return m_curves[hole].value(cycle, m_seed, hole) + m_crosstalk * m_curves[partnerOf(hole)].amplification(cycle);
}

double Optics::photodiodeCounts(int channel, const QVector<double> &ledIntensity, int cycle) const
{
    const int hole = holeOfChannel(channel);
    double counts = kDarkCounts;
    if (hole < 0)
        return counts;
    const int led = ledOfHole(hole);
    // LEDs past the end of ledIntensity count as unlit. Example: channel 16 is hole 0 on LED 1; at
    // intensity 0.5 with signal 10 the reading is 2000 + 0.5 × 10 × 200 = 3000.
    if (led < ledIntensity.size() && ledIntensity[led] > 0.0)
        counts += ledIntensity[led] * signalUnits(hole, cycle) * kCountsPerUnit;
    return counts;
}
