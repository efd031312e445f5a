/*
 * Runs the S-curve fitter's screening tests in order on one hole's 40 readings, placed at x = 1 to
 * 40, and fits only when none of them rejects the curve. getCtVaule then reads a threshold
 * crossing off the fitted curve that screenAndFit left.
 */
#include "HoleFit.h"

#include "measure/ScurveFitter.h"

#include <QDebug>
#include <cmath>
#include <cstring>

namespace {
const double kThresholdAboveFirst = 40.0;

// Fits from baseline start 1, then from 10. The start-10 Ct is kept only when it beats start 1 on
// both best_r2 and max_d2; otherwise the start-1 fit is run again, so the fitter and `fit` end up
// holding that result.
double fitMode(ScurveFitter &fitter, int mode, double *fit)
{
    const int kFirstStart = 1;
    const int kLateStart = 10;
    double scratch = 0;
    fitter.LM(mode, kFirstStart, fit, &scratch);
    const double q1 = fitter.best_r2;
    const double q2 = fitter.max_d2;
    const double ct = fitter.LM(mode, kLateStart, fit, &scratch);
    if (fitter.best_r2 > q1 && fitter.max_d2 > q2)
        return ct;
    return fitter.LM(mode, kFirstStart, fit, &scratch);
}
} // namespace

double HoleFit::screenAndFit(const double *y, double *fit)
{
    double x[kPoints];
    double yy[kPoints];
    for (int i = 0; i < kPoints; ++i) {
        x[i] = i + 1.0;
        yy[i] = y[i];
    }
    ScurveFitter fitter(x, yy);
    fitter.fix_abnorm();
    double ct;
    if (fitter.if_sudden_change())
        ct = 0;
    else if (fitter.if_negative())
        ct = ScurveFitter::kNegative;
    else if (fitter.if_below3_diff_y())
        ct = 0;
    else if (fitter.if_below2_diff2_y())
        ct = 0;
    else if (fitter.two_linear_regression())
        ct = ScurveFitter::kNegative;
    else {
        ct = fitMode(fitter, 0, fit);
        // A mode-0 Ct of exactly 0 means no Ct; mode 1 then overwrites `fit`.
        if (ct == 0)
            ct = fitMode(fitter, 1, fit);
        if (ct != 0)
            return ct;
    }
    // Reached by every rejecting test and by fits that found no Ct in either mode.
    std::memset(fit, 0, sizeof(double) * kPoints);
    return ct;
}

double HoleFit::getCtVaule(const double *fit, double ct)
{
    const double t = fit[0] + kThresholdAboveFirst;
    qDebug() << "threshold2 is" << t;
    for (int i = 1; i < kPoints; ++i) {
        if (fit[i] > t) {
            // Interpolates linearly between indexes i-1 and i, where index i-1 is cycle i.
            // Example: fit[0]=100 gives t=140; fit[4]=120 and fit[5]=160 give 5 + 20/40 = 5.5.
            const double th = std::floor((i + (t - fit[i - 1]) / (fit[i] - fit[i - 1])) * 100 + 0.5) / 100;
            qDebug() << " Thct is " << th;
            qDebug() << "ct is " << ct;
            return th;
        }
    }
    qDebug() << "ct is " << ct;
    return ct;
}
