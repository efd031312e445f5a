#ifndef OPTICS_H
#define OPTICS_H

#include "AmplificationCurve.h"

#include <QVector>

// The optical block: 16 holes (tube t in FAM is hole t, in HEX hole t + 8),
// each with its excitation LED on the driver and its photodiode on the
// multiplexer. A photodiode sees its tube's fluorescence only while that
// hole's own LED is lit; otherwise it reads its dark level.
class Optics
{
public:
    static constexpr int kHoles = 16;
    // ADC counts per read unit of the program at the reference current.
    static constexpr double kCountsPerUnit = 200.0;
    static constexpr double kReferenceCurrentMa = 80.0;
    static constexpr double kDarkCounts = 2000.0;

    static int ledOfHole(int hole);
    static int channelOfHole(int hole);   // multiplexer channel 1..16
    static int holeOfLed(int led);        // -1 for no such LED
    static int holeOfChannel(int channel); // -1 for no such channel
    static int partnerOf(int hole) { return (hole + kHoles / 2) % kHoles; }

    Optics();
    void setCurves(const QVector<CurveSpec> &curves, double crosstalk, quint64 seed);

    // The fluorescence of a hole after `cycle` completed cycles, in read
    // units: its own curve plus the crosstalk of its partner's rise.
    double signalUnits(int hole, int cycle) const;

    // The photodiode of `channel` with the LEDs lit at the given relative
    // intensities (index = LED, 1.0 = full at the reference current).
    double photodiodeCounts(int channel, const QVector<double> &ledIntensity, int cycle) const;

private:
    QVector<AmplificationCurve> m_curves;
    double m_crosstalk = 0.02;
    quint64 m_seed = 1;
};

#endif
