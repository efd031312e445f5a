#ifndef HOLEFIT_H
#define HOLEFIT_H

// Screening and fitting of one hole's corrected 40-point curve, the way the
// end-of-run analysis runs the S-curve fitter: the first screening test that
// rejects decides (0 irregular, 41 flat or linear); otherwise mode 0 is fitted
// from baseline start 1 and 10, and mode 1 only when mode 0 found no Ct.
class HoleFit
{
public:
    static constexpr int kPoints = 40;

    // Returns 0 (no Ct), 41 (negative) or the fitted Ct; `fit` receives the
    // fitted curve (zeros when rejected).
    static double screenAndFit(const double *y, double *fit);

    // The first fractional cycle where the fit exceeds its first value by 40,
    // rounded to 0.01; `ct` unchanged when it never does.
    static double getCtVaule(const double *fit, double ct);
};

#endif
