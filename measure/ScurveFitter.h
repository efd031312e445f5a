#ifndef SCURVEFITTER_H
#define SCURVEFITTER_H

// Decides whether one hole's 40-point amplification curve is a real sigmoid
// rise and, if so, where it takes off. Screening tests reject jumps, flat and
// straight curves and curves without a rising run; LM fits the four-parameter
// logistic f(x) = A + B / (1 + (x / C)^D) for every candidate end of the
// baseline and turns the best fit into a Ct, 41 (negative) or 0 (no Ct).
//
// The arithmetic order is fixed on purpose: results must not differ between
// the board and a PC build (no contraction, no fast-math for this file).
class ScurveFitter
{
public:
    static constexpr int kPoints = 40;
    static constexpr int kGridPoints = 391;
    static constexpr double kNegative = 41.0;
    static constexpr double kNoCt = 0.0;

    ScurveFitter(double *x, double *y);

    void fix_abnorm();
    int if_sudden_change();
    int if_negative();
    int if_below3_diff_y();
    int if_below2_diff2_y();
    int two_linear_regression();
    double LM(int mode, int start, double *fit, double *scratch);

    void linear_regression(double *xs, double *ys, int n);
    void cal_fun_val(double *out, double A, double B, double C, double D);
    void matrix_sub(double *out, double *a, double *b);
    void matrix_mut(double (*c)[4], double (*a)[40], int m, int n, double (*b)[4], int p);
    double calculate_A(double (*mat)[4], int n);
    void calculate_A_adjoint(double (*mat)[4], double (*adj)[4], int n);
    int inv(double (*mat)[4], double (*out)[4], int n);

    double x_data[kPoints];
    double y_data[kPoints];
    double slope;
    double intercept;
    double max_d2;
    double ct_d2;
    double best_r2;
    double diff_y[kPoints - 1];
    int rise_flag[kPoints - 1];
    int rise_count;
    double diff2_y[kPoints - 2];
    int bend_flag[kPoints - 2];
    int bend_count;

private:
    // The iterations of one candidate depend only on the curve it is fitted
    // to: the measured points with the baseline up to cycle b held at y[b].
    // Mode 1 at end s fits the same curve as mode 0 at end s + 1, and two
    // equal neighbouring points give the same curve for neighbouring ends, so
    // a curve is fitted once and shared.
    struct Fit
    {
        bool done = false;
        double A = 0, B = 0, C = 0, D = 0;
        double f[kPoints] = {};
    };

    // What one candidate leaves behind for its mode and baseline end; later
    // LM calls on this object take it from here.
    struct Candidate
    {
        bool done = false;
        double A = 0, B = 0, C = 0, D = 0;
        double sseFit = 0;
        double sstTail = 0;
    };

    void fitCandidate(int mode, int s, Candidate *out);
    void fitCurve(int b, Fit *out) const;
    int sharedCurve(int b) const;
    double secondDerivative(double t, double B, double C, double D) const;

    Candidate m_candidates[2][kPoints];
    Fit m_fits[kPoints];
};

#endif
