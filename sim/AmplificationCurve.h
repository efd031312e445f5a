#ifndef AMPLIFICATIONCURVE_H
#define AMPLIFICATIONCURVE_H

#include <QString>
#include <QtGlobal>

// What one tube shows in one channel, cycle by cycle, in the program's read
// units (one unit = 200 ADC counts at the reference LED current). Values are
// a pure function of the cycle, the seed and the hole, so the same scenario
// and seed always give the same curves.
struct CurveSpec
{
    enum Shape { Positive, Negative, Flat, Linear, Jump, Drop };
    Shape shape = Negative;
    double ct = 25.0;         // Positive: cycle at which the rise passes kThreshold
    double amplitude = 3000.0; // Positive: plateau above the baseline
    double steepness = 1.6;    // Positive: cycles per e-fold of the early rise
    double noise = 3.0;        // standard deviation per cycle (Flat: none)
    double baseline = 1500.0;  // background fluorescence
    double slope = 20.0;       // Linear: rise per cycle
    double height = 12000.0;   // Jump: step up; Drop: step down
    int atCycle = 20;          // Jump and Drop: first cycle after the step

    static bool shapeFromName(const QString &name, Shape *shape);
    static QString shapeName(Shape shape);
};

class AmplificationCurve
{
public:
    // The rise above the baseline at which a curve's Ct is read.
    static constexpr double kThreshold = 40.0;

    AmplificationCurve() = default;
    explicit AmplificationCurve(const CurveSpec &spec) : m_spec(spec) {}

    const CurveSpec &spec() const { return m_spec; }
    // The noise-free signal above the baseline after `cycle` completed cycles.
    double amplification(int cycle) const;
    // Baseline, amplification and this hole's noise for the cycle.
    double value(int cycle, quint64 seed, int hole) const;

    // Standard normal deviate drawn from (seed, hole, cycle) alone.
    static double gaussian(quint64 seed, int hole, int cycle);

private:
    CurveSpec m_spec;
};

#endif
