/*
 * Screens and fits one amplification curve held in the object's arrays, which every step reads and
 * several steps write. The difference tests must run before LM: if_below3_diff_y fills diff_y,
 * rise_flag and rise_count, if_below2_diff2_y reads diff_y and fills diff2_y and bend_flag, and LM
 * then checks its Ct against those flags and may add bend flags of its own. linear_regression
 * leaves its result in the slope and intercept members, which if_negative and LM read straight
 * after calling it. LM fits each baseline candidate through fitCandidate and fitCurve, whose
 * results stay cached in the object for later LM calls on it.
 */
#include "ScurveFitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const int kLast = ScurveFitter::kPoints - 1;
const double kSuddenChangeLimit = 10000.0;
const double kFlatRise = 100.0;
const double kLineR2 = 0.95;
const double kLineR2Alone = 0.999;
const double kLineSlope = 10.0;
const int kFirstSearchedDiff = 4;
const double kSmallEndStep = 20.0;
const double kStartLambda = 1e9;
const double kLambdaStep = 10.0;
const int kMaxTrials = 500;
const double kSingularLimit = 1e-9;
const double kCtFraction = 0.8;
const double kAcceptR2 = 0.95;
const double kMaxSecondDerivative = 1000.0;
const double kEarlyCtWindow = 5.0;
const double kBendCtLimit = 12.0;
const double kFewRisesCt = 20.0;
const int kFewRises = 5;
const double kMidCt = 30.0;
const double kLastCt = 40.0;
const double kMinSecondDerivative = 5.0;
const double kMidRise = 200.0;
const double kLateRise = 100.0;
const double kScratchValue = 40.0;
// The last baseline end LM tries; a candidate ending at 37 still leaves points 38 and 39 for the
// fitted tail.
const int kLastCandidate = 37;

// Maps grid index k to a cycle on a 0.1 step: k = 0 gives 1.0 and k = kGridPoints - 1 = 390 gives
// 40.0.
double gridPoint(int k)
{
    return k * 0.1 + 1.0;
}

// Determinants by cofactor expansion along the first row, unrolled for the
// 2x2, 3x3 and 4x4 cases but with the same operations in the same order as
// the general recursion (calculate_A), so that results are bit for bit equal.
inline double det2(double a00, double a01, double a10, double a11)
{
    double d = 0.0;
    d += 1.0 * a00 * a11;
    d += -1.0 * a01 * a10;
    return d;
}

inline double det3(const double m[3][3])
{
    double d = 0.0;
    d += 1.0 * m[0][0] * det2(m[1][1], m[1][2], m[2][1], m[2][2]);
    d += -1.0 * m[0][1] * det2(m[1][0], m[1][2], m[2][0], m[2][2]);
    d += 1.0 * m[0][2] * det2(m[1][0], m[1][1], m[2][0], m[2][1]);
    return d;
}

// Copies the 3x3 matrix left when row `row` and column `col` are struck from m, keeping the order
// of the remaining entries.
inline void minor4(const double m[4][4], int row, int col, double out[3][3])
{
    for (int i = 0, r = 0; i < 4; ++i) {
        if (i == row)
            continue;
        for (int j = 0, c = 0; j < 4; ++j) {
            if (j == col)
                continue;
            out[r][c++] = m[i][j];
        }
        ++r;
    }
}

inline double det4(const double m[4][4])
{
    double d = 0.0;
    double sign = 1.0;
    double mm[3][3];
    for (int c = 0; c < 4; ++c) {
        minor4(m, 0, c, mm);
        d += sign * m[0][c] * det3(mm);
        sign = -sign;
    }
    return d;
}

// inv() for n = 4 without the recursion's copies; same arithmetic.
bool inv4(const double m[4][4], double out[4][4])
{
    const double d = det4(m);
    // A determinant within kSingularLimit of zero counts as singular, and out is then left
    // untouched; fitCurve relies on that to keep its previous inverse.
    if (std::fabs(d) <= kSingularLimit)
        return false;
    double mm[3][3];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            minor4(m, i, j, mm);
            // The cofactor of (i, j) is stored transposed at out[j][i], so out becomes the
            // adjugate divided by the determinant.
            const double adj = ((i + j) % 2 == 0 ? 1.0 : -1.0) * det3(mm);
            out[j][i] = adj / d;
        }
    }
    return true;
}

} // namespace

// The difference and flag arrays start zeroed, so they hold zeros until the screening tests fill
// them.
ScurveFitter::ScurveFitter(double *x, double *y)
    : slope(0), intercept(0), max_d2(0), ct_d2(0), best_r2(0), rise_count(0), bend_count(0)
{
    (void)x; // the abscissae are always the cycle numbers
    for (int i = 0; i < kPoints; ++i) {
        x_data[i] = i + 1.0;
        y_data[i] = y[i];
    }
    std::memset(diff_y, 0, sizeof diff_y);
    std::memset(rise_flag, 0, sizeof rise_flag);
    std::memset(diff2_y, 0, sizeof diff2_y);
    std::memset(bend_flag, 0, sizeof bend_flag);
}

// A zero in either of the last two readings takes the reading before it; when both are zero both
// end up equal to y[37], because index 38 is filled first.
void ScurveFitter::fix_abnorm()
{
    if (y_data[38] == 0)
        y_data[38] = y_data[37];
    if (y_data[39] == 0)
        y_data[39] = y_data[38];
}

// Returns 1 when any step between neighbouring readings, truncated toward zero, exceeds
// kSuddenChangeLimit; a step of 10000.9 truncates to 10000 and does not count.
int ScurveFitter::if_sudden_change()
{
    // Truncated like an integer difference, but in double so huge values cannot overflow.
    double largest = 0.0;
    for (int i = 0; i < kLast; ++i) {
        const double s = std::fabs(std::trunc(y_data[i + 1] - y_data[i]));
        if (s > largest)
            largest = s;
    }
    return largest > kSuddenChangeLimit ? 1 : 0;
}

// Ordinary least squares over the first n points, written to the slope and intercept members
// rather than returned.
void ScurveFitter::linear_regression(double *xs, double *ys, int n)
{
    double sumX = 0, sumY = 0;
    for (int i = 0; i < n; ++i) {
        sumX += xs[i];
        sumY += ys[i];
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    double sxx = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        sxx += (xs[i] - meanX) * (xs[i] - meanX);
        sxy += (xs[i] - meanX) * (ys[i] - meanY);
    }
    slope = sxy / sxx;
    intercept = meanY - slope * meanX;
}

// Returns 1 (treat as negative) when the last reading rises less than kFlatRise above the lowest
// one, or when one straight line explains the curve: R² above kLineR2 with a slope under
// kLineSlope, or R² above kLineR2Alone at any slope.
int ScurveFitter::if_negative()
{
    double lowest = y_data[0];
    for (int i = 1; i < kPoints; ++i) {
        if (y_data[i] < lowest)
            lowest = y_data[i];
    }
    const double rise = y_data[kLast] - lowest;

    linear_regression(x_data, y_data, kPoints);
    double sum = 0;
    for (int i = 0; i < kPoints; ++i)
        sum += y_data[i];
    const double mean = sum / kPoints;
    double sse = 0, sst = 0;
    for (int i = 0; i < kPoints; ++i) {
        const double e = slope * x_data[i] + intercept - y_data[i];
        sse += e * e;
        sst += (y_data[i] - mean) * (y_data[i] - mean);
    }
    // The flat test comes after the regression, so slope and intercept are refreshed even when it
    // decides.
    if (rise < kFlatRise)
        return 1;
    const double r2 = 1 - sse / sst;
    return ((r2 > kLineR2 && slope < kLineSlope) || r2 > kLineR2Alone) ? 1 : 0;
}

// Marks every difference that belongs to a run of three rising steps starting at difference 4 to
// 36, so a run can reach difference 38. Example: only diffs 20, 21 and 22 positive marks those
// three and rise_count is 3. Returns 1 when nothing is marked.
int ScurveFitter::if_below3_diff_y()
{
    for (int i = 0; i < kLast; ++i) {
        diff_y[i] = y_data[i + 1] - y_data[i];
        rise_flag[i] = 0;
    }
    for (int i = kFirstSearchedDiff; i <= 36; ++i) {
        if (diff_y[i] > 0 && diff_y[i + 1] > 0 && diff_y[i + 2] > 0)
            rise_flag[i] = rise_flag[i + 1] = rise_flag[i + 2] = 1;
    }
    rise_count = 0;
    for (int i = 0; i < kLast; ++i)
        rise_count += rise_flag[i];
    // With no run of three, two rising final steps still count as a rise of two.
    if (rise_count == 0 && diff_y[37] > 0 && diff_y[38] > 0) {
        rise_flag[37] = rise_flag[38] = 1;
        rise_count = 2;
    }
    return rise_count == 0 ? 1 : 0;
}

// Marks positive second differences from index 4 to 36 that are confirmed: alone when the last two
// steps are both at most kSmallEndStep, otherwise with a positive next one, or with a positive one
// two further on and a larger step there. Reads diff_y, so if_below3_diff_y must run first.
int ScurveFitter::if_below2_diff2_y()
{
    for (int i = 0; i < kPoints - 2; ++i) {
        diff2_y[i] = (y_data[i + 2] - (y_data[i + 1] + y_data[i + 1])) + y_data[i];
        bend_flag[i] = 0;
    }
    // A second difference past the end of the curve counts as 0.
    auto d2 = [this](int i) { return i < kPoints - 2 ? diff2_y[i] : 0.0; };
    const bool small = diff_y[37] <= kSmallEndStep && diff_y[38] <= kSmallEndStep;
    for (int i = kFirstSearchedDiff; i <= 36; ++i) {
        if (!(d2(i) > 0))
            continue;
        if (small) {
            bend_flag[i] = 1;
        } else if (d2(i + 1) > 0) {
            bend_flag[i] = bend_flag[i + 1] = 1;
        } else if (d2(i + 2) > 0 && diff_y[i + 2] > diff_y[i]) {
            bend_flag[i] = bend_flag[i + 2] = 1;
        }
    }
    int marked = 0;
    for (int i = 0; i < kPoints - 2; ++i)
        marked += bend_flag[i];
    // bend_count adds up over calls on this object while marked counts this call only, so the
    // fallback at 37 applies only while no call has marked anything, and the return reflects this
    // call.
    bend_count += marked;
    if (bend_count == 0 && diff2_y[37] > 0) {
        bend_flag[37] = 1;
        ++marked;
    }
    return marked == 0 ? 1 : 0;
}

// Tries each break b from 1 to 38 of two lines sharing point b; b = 10 fits cycles 1 to 11 and 11
// to 40. The pooled R² picks the break, and the second line's slope there goes into the same
// straight-line test as if_negative; returns 1 when the broken line explains the curve.
int ScurveFitter::two_linear_regression()
{
    double best = 0;
    double bestSlope2 = 0;
    for (int b = 1; b <= 38; ++b) {
        double sse = 0, sst = 0, slope2 = 0;
        const int firsts[2] = {0, b};
        const int counts[2] = {b + 1, kPoints - b};
        for (int seg = 0; seg < 2; ++seg) {
            const double *xs = x_data + firsts[seg];
            const double *ys = y_data + firsts[seg];
            const int n = counts[seg];
            double sumX = 0, sumY = 0;
            for (int i = 0; i < n; ++i) {
                sumX += xs[i];
                sumY += ys[i];
            }
            const double meanX = sumX / n;
            const double meanY = sumY / n;
            double sxx = 0, sxy = 0;
            for (int i = 0; i < n; ++i) {
                sxx += (xs[i] - meanX) * (xs[i] - meanX);
                sxy += (xs[i] - meanX) * (ys[i] - meanY);
            }
            const double k = sxy / sxx;
            const double c = meanY - k * meanX;
            double segSse = 0, segSst = 0;
            for (int i = 0; i < n; ++i) {
                const double e = k * xs[i] + c - ys[i];
                segSse += e * e;
                segSst += (ys[i] - meanY) * (ys[i] - meanY);
            }
            sse += segSse;
            sst += segSst;
            // After the loop slope2 holds the second segment's slope.
            slope2 = k;
        }
        const double r2 = 1 - sse / sst;
        // The first split reaching the largest R² is the chosen one.
        if (b == 1 || r2 > best) {
            best = r2;
            bestSlope2 = slope2;
        }
    }
    return ((best > kLineR2 && bestSlope2 < kLineSlope) || best > kLineR2Alone) ? 1 : 0;
}

// Evaluates A + B / (1 + (x/C)^D) at the 40 cycle numbers into out.
void ScurveFitter::cal_fun_val(double *out, double A, double B, double C, double D)
{
    for (int i = 0; i < kPoints; ++i)
        out[i] = B / (std::pow(x_data[i] / C, D) + 1) + A;
}

void ScurveFitter::matrix_sub(double *out, double *a, double *b)
{
    for (int i = 0; i < kPoints; ++i)
        out[i] = a[i] - b[i];
}

// c = a·b for an m×n matrix a with rows of 40 and an n×p matrix b with rows of 4; c needs m rows.
void ScurveFitter::matrix_mut(double (*c)[4], double (*a)[40], int m, int n, double (*b)[4], int p)
{
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < p; ++j) {
            double sum = 0;
            for (int k = 0; k < n; ++k)
                sum += a[i][k] * b[k][j];
            c[i][j] = sum;
        }
    }
}

// Determinant by first-row cofactor expansion; only the top-left n×n of each 4x4 array is used, so
// n is at most 4, and n below 1 gives 0.
double ScurveFitter::calculate_A(double (*mat)[4], int n)
{
    if (n < 1)
        return 0;
    if (n == 1)
        return mat[0][0];
    double d = 0.0;
    double sign = 1.0;
    double minor[4][4];
    for (int c = 0; c < n; ++c) {
        for (int i = 1; i < n; ++i) {
            for (int j = 0, k = 0; j < n; ++j) {
                if (j != c)
                    minor[i - 1][k++] = mat[i][j];
            }
        }
        d += sign * mat[0][c] * calculate_A(minor, n - 1);
        sign = -sign;
    }
    return d;
}

// Fills adj with the transposed cofactors; a 1×1 matrix gets 1, so inv of [a] is 1 / a.
void ScurveFitter::calculate_A_adjoint(double (*mat)[4], double (*adj)[4], int n)
{
    if (n == 1) {
        adj[0][0] = 1.0;
        return;
    }
    double minor[4][4];
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            for (int r = 0, mr = 0; r < n; ++r) {
                if (r == i)
                    continue;
                for (int c = 0, mc = 0; c < n; ++c) {
                    if (c != j)
                        minor[mr][mc++] = mat[r][c];
                }
                ++mr;
            }
            adj[j][i] = ((i + j) % 2 == 0 ? 1.0 : -1.0) * calculate_A(minor, n - 1);
        }
    }
}

// Returns 0 and leaves out unchanged when the determinant is within kSingularLimit of zero,
// otherwise 1 with out holding the adjugate divided by the determinant.
int ScurveFitter::inv(double (*mat)[4], double (*out)[4], int n)
{
    const double d = calculate_A(mat, n);
    if (std::fabs(d) <= kSingularLimit)
        return 0;
    double adj[4][4];
    calculate_A_adjoint(mat, adj, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            out[i][j] = adj[i][j] / d;
    }
    return 1;
}

// One candidate's damped least-squares iterations. Work is saved without
// changing a single operation of the result: the powers (x/C)^D of the current
// parameters come from the trial that was accepted, a trial that leaves C and D
// as they were reuses them, and a trial with an undefined A or B is rejected
// without evaluating the curve (its cost could only be a non-number).
void ScurveFitter::fitCurve(int b, Fit *out) const
{
    // Example: b = 5 sets w[0] to w[5] to y[5] and keeps the measured values from index 6 on.
    double w[kPoints];
    for (int i = 0; i < kPoints; ++i)
        w[i] = i <= b ? y_data[b] : y_data[i];

    // Start values: A at the baseline level, B twice the rise from first to last point, C = 40, D
    // = 1.
    double A = w[0], B = (w[kLast] - w[0]) * 2, C = 40.0, D = 1.0;
    // A large start lambda keeps the first steps short and close to gradient descent; each
    // accepted step divides it by kLambdaStep and each rejected one multiplies it.
    double lambda = kStartLambda;
    // hInv keeps the inverse of the last invertible damped matrix; if the first one is singular it
    // stays zero, the step is zero, the cost is unchanged and the loop stops at once.
    double hInv[4][4] = {};

    double powCur[kPoints]; // (x_i / C)^D for the current parameters
    double fCur[kPoints];
    for (int i = 0; i < kPoints; ++i) {
        powCur[i] = std::pow(x_data[i] / C, D);
        fCur[i] = B / (powCur[i] + 1) + A;
    }
    double powTrial[kPoints];
    double fTrial[kPoints];
    // NaN never compares equal, so the first changed C and D always compute fresh powers.
    double lastTrialC = std::nan(""), lastTrialD = std::nan("");

    double jtj[4][4];
    double g[4];
    double cost = 0;
    bool needJacobian = true;
    for (int n = 0; n < kMaxTrials; ++n) {
        // The Jacobian and gradient depend only on the current parameters, so they are rebuilt
        // only after an accepted step; a rejected trial changes only lambda.
        if (needJacobian) {
            double jac[kPoints][4];
            double r[kPoints];
            // Columns are the partial derivatives of f by A, B, C and D and r is the residual, so
            // delta below is the damped Gauss-Newton step (JᵀJ + λI)⁻¹Jᵀr.
            for (int i = 0; i < kPoints; ++i) {
                const double u = x_data[i] / C;
                const double p1 = powCur[i] + 1;
                jac[i][0] = 1;
                jac[i][1] = 1 / p1;
                jac[i][2] = B * D * x_data[i] * std::pow(u, D - 1) / ((C * C) * (p1 * p1));
                jac[i][3] = -(std::log(u) * B * powCur[i]) / (p1 * p1);
                r[i] = w[i] - fCur[i];
            }
            for (int a = 0; a < 4; ++a) {
                for (int b = 0; b < 4; ++b) {
                    double sum = 0;
                    for (int k = 0; k < kPoints; ++k)
                        sum += jac[k][a] * jac[k][b];
                    jtj[a][b] = sum;
                }
                double sum = 0;
                for (int k = 0; k < kPoints; ++k)
                    sum += jac[k][a] * r[k];
                g[a] = sum;
            }
            // The cost is computed only here; afterwards each accepted trial's cost replaces it.
            if (n == 0) {
                for (int i = 0; i < kPoints; ++i)
                    cost += r[i] * r[i];
            }
            needJacobian = false;
        }

        double h[4][4];
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b)
                h[a][b] = jtj[a][b] + (a == b ? lambda : 0.0);
        }
        double hNew[4][4];
        if (inv4(h, hNew))
            std::memcpy(hInv, hNew, sizeof hInv);
        double delta[4];
        for (int a = 0; a < 4; ++a) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += hInv[a][k] * g[k];
            delta[a] = sum;
        }
        const double tA = A + delta[0], tB = B + delta[1], tC = C + delta[2], tD = D + delta[3];

        double trialCost;
        if (std::isnan(tA) || std::isnan(tB)) {
            trialCost = std::nan("");
        } else {
            const double *pw;
            if (tC == C && tD == D) {
                pw = powCur;
            } else {
                if (!(tC == lastTrialC && tD == lastTrialD)) {
                    for (int i = 0; i < kPoints; ++i)
                        powTrial[i] = std::pow(x_data[i] / tC, tD);
                    lastTrialC = tC;
                    lastTrialD = tD;
                }
                pw = powTrial;
            }
            trialCost = 0;
            for (int i = 0; i < kPoints; ++i) {
                fTrial[i] = tB / (pw[i] + 1) + tA;
                const double e = w[i] - fTrial[i];
                trialCost += e * e;
            }
            // Equal cost ends the iterations, as does reaching kMaxTrials; a zero step always
            // yields equal cost.
            if (trialCost == cost)
                break;
            if (cost > trialCost) {
                lambda = lambda / kLambdaStep;
                cost = trialCost;
                // When C and D did not change, pw already is powCur and needs no copy.
                if (pw != powCur)
                    std::memcpy(powCur, pw, sizeof powCur);
                std::memcpy(fCur, fTrial, sizeof fCur);
                A = tA;
                B = tB;
                C = tC;
                D = tD;
                needJacobian = true;
                continue;
            }
        }
        // Reached by a worse trial or a NaN one, since a NaN cost fails both comparisons above.
        lambda = lambda * kLambdaStep;
    }

    // The parameters reached are stored whether the loop stopped on equal cost or on kMaxTrials.
    out->done = true;
    out->A = A;
    out->B = B;
    out->C = C;
    out->D = D;
    std::memcpy(out->f, fCur, sizeof fCur);
}

// The first end whose baseline curve equals the one at end b, point for point.
int ScurveFitter::sharedCurve(int b) const
{
    // Bitwise comparison, so 0.0 and -0.0 differ. Ends b and b - 1 give the same w exactly when
    // y[b] equals y[b - 1]; y[5] = y[6] = y[7] ≠ y[4] maps end 7 to end 5.
    while (b > 0 && std::memcmp(&y_data[b], &y_data[b - 1], sizeof(double)) == 0)
        --b;
    return b;
}

// Mode 0 fits the curve with baseline end s, mode 1 the one with end s + 1. The fit is scored only
// on the tail s + 1 to 39, which has 39 - s points, at least two because s stays at most
// kLastCandidate.
void ScurveFitter::fitCandidate(int mode, int s, Candidate *out)
{
    const int b = sharedCurve(mode == 0 ? s : s + 1);
    Fit &fit = m_fits[b];
    if (!fit.done)
        fitCurve(b, &fit);
    const double *fCur = fit.f;

    double sseFit = 0;
    double tailSum = 0;
    for (int i = s + 1; i < kPoints; ++i) {
        const double e = fCur[i] - y_data[i];
        sseFit += e * e;
        tailSum += y_data[i];
    }
    const double tailMean = tailSum / (kPoints - 1 - s);
    double sstTail = 0;
    for (int i = s + 1; i < kPoints; ++i)
        sstTail += (y_data[i] - tailMean) * (y_data[i] - tailMean);

    out->done = true;
    out->A = fit.A;
    out->B = fit.B;
    out->C = fit.C;
    out->D = fit.D;
    out->sseFit = sseFit;
    out->sstTail = sstTail;
}

// Second derivative with respect to the cycle t of the closed form B / (1 + (t/C)^D); A drops out.
double ScurveFitter::secondDerivative(double t, double B, double C, double D) const
{
    const double u = t / C;
    const double p1 = std::pow(u, D) + 1;
    return (2 * B * (D * D)) * std::pow(u, 2 * D - 2) / ((C * C) * (p1 * p1 * p1)) -
           ((B * D) * std::pow(u, D - 2) * (D - 1)) / ((C * C) * (p1 * p1));
}

// Each candidate end s from start to kLastCandidate pairs a straight line over the points from
// start to s with the logistic on the tail, scored together against the variance of all points
// from start on.
double ScurveFitter::LM(int mode, int start, double *fit, double *scratch)
{
    // ct_d2 must start at 0 for the Ct search below.
    max_d2 = 0;
    ct_d2 = 0;
    best_r2 = 0;

    // The caller passes 1 or 10; anything else is kept inside the curve.
    start = start < 1 ? 1 : (start > kLastCandidate ? kLastCandidate : start);
    // Example: start = 1 gives 37 candidates, s = 1 to 37.
    const int count = kLastCandidate + 1 - start;
    const int first = start - 1;
    double sum = 0;
    for (int i = first; i < kPoints; ++i)
        sum += y_data[i];
    const double mean = sum / (kPoints - first);
    double sstAll = 0;
    for (int i = first; i < kPoints; ++i)
        sstAll += (y_data[i] - mean) * (y_data[i] - mean);

    double sseLines[kPoints] = {};
    double wholeR2[kPoints] = {};
    double tailR2[kPoints] = {};
    double bound[kPoints] = {};
    for (int j = 0; j < count; ++j) {
        const int s = start + j;
        // The line covers indices first to s, which is s - start + 2 points: two for the first
        // candidate.
        const int n = s - start + 2;
        linear_regression(x_data + first, y_data + first, n);
        double sseLine = 0;
        for (int i = first; i <= s; ++i) {
            const double e = slope * x_data[i] + intercept - y_data[i];
            sseLine += e * e;
        }
        // The fit's own error only adds to the line's: R² cannot exceed this.
        bound[j] = 1 - sseLine / sstAll;
        sseLines[j] = sseLine;
    }

    const int table = mode ? 1 : 0;
    auto evaluate = [&](int j) {
        const int s = start + j;
        Candidate &cand = m_candidates[table][s];
        if (!cand.done)
            fitCandidate(mode, s, &cand);
        // wholeR2 pools the line's and the fit's errors over the whole range; tailR2 judges the
        // fit on its tail alone.
        wholeR2[j] = 1 - (sseLines[j] + cand.sseFit) / sstAll;
        tailR2[j] = 1 - cand.sseFit / cand.sstTail;
    };

    // The highest R², the first candidate among equals. Candidates whose
    // bound cannot reach it are never fitted; the choice is the same as
    // fitting them all. A non-number first R² decides alone, as before.
    evaluate(0);
    best_r2 = wholeR2[0];
    int chosen = 0;
    if (!std::isnan(best_r2)) {
        // With sstAll zero, infinite or NaN the bounds do not order like R², so every candidate is
        // fitted.
        const bool prune = sstAll > 0 && !std::isinf(sstAll);
        int order[kPoints];
        for (int j = 0; j < count; ++j)
            order[j] = j;
        // Fitting the most promising first lets the best prune the rest.
        auto key = [&bound](int j) { return std::isnan(bound[j]) ? HUGE_VAL : bound[j]; };
        std::stable_sort(order + 1, order + count, [&key](int a, int b) { return key(a) > key(b); });
        for (int k = 1; k < count; ++k) {
            const int j = order[k];
            // Skips a candidate that cannot beat the best, or could only tie it while losing the
            // tie to a lower index.
            if (prune && (bound[j] < best_r2 || (bound[j] == best_r2 && j > chosen)))
                continue;
            evaluate(j);
            if (wholeR2[j] > best_r2 || (wholeR2[j] == best_r2 && j < chosen)) {
                best_r2 = wholeR2[j];
                chosen = j;
            }
        }
    }
    const int sStar = start + chosen;
    const Candidate &c = m_candidates[mode ? 1 : 0][sStar];

    // fit receives the chosen curve; the rejections below replace it.
    for (int i = 0; i < kPoints; ++i)
        fit[i] = c.B / (std::pow(x_data[i] / c.C, c.D) + 1) + c.A;

    // The second derivative at the grid points 1.0, 1.1 up to 40.0; max_d2 stays 0 if none is
    // positive.
    double d2[kGridPoints];
    for (int k = 0; k < kGridPoints; ++k) {
        d2[k] = secondDerivative(gridPoint(k), c.B, c.C, c.D);
        if (d2[k] > max_d2)
            max_d2 = d2[k];
    }

    // Ct is the first grid point whose second derivative reaches kCtFraction of the maximum, since
    // the loop reads d2[k] while the previous value is below the threshold. Example: d2 first
    // reaching 0.8·max_d2 at k = 215 gives ct = 22.5. With max_d2 = 0 the threshold is 0, the loop
    // stops at once and ct stays 0.
    const double threshold = kCtFraction * max_d2;
    double v = ct_d2;
    double ct = 0.0;
    for (int k = 0; k < kGridPoints; ++k) {
        if (!(threshold > v))
            break;
        v = d2[k];
        ct = gridPoint(k);
        ct_d2 = v;
    }

    // An early Ct marks every positive second difference from 4 to 37, without the neighbour
    // checks of if_below2_diff2_y.
    if (ct <= kBendCtLimit) {
        for (int i = 4; i <= kLastCandidate; ++i) {
            if (diff2_y[i] > 0)
                bend_flag[i] = 1;
        }
    }

    // The window around the truncated Ct in which both a rise flag and a bend flag must appear: ct
    // = 22.5 gives 18 to 25, ct = 5.3 gives 3 to 8.
    const int nCt = int(ct);
    int lo, hi;
    if (nCt <= 7) {
        lo = 3;
        hi = nCt + 3;
    } else if (nCt <= 33) {
        lo = nCt - 4;
        hi = nCt + 3;
    } else {
        lo = nCt - 4;
        hi = kLastCandidate;
    }
    bool hasRise = false, hasBend = false;
    for (int i = lo; i <= hi; ++i) {
        hasRise = hasRise || rise_flag[i] == 1;
        hasBend = hasBend || bend_flag[i] == 1;
    }

    *scratch = kScratchValue;
    const double rw = wholeR2[chosen];
    const double rt = tailR2[chosen];
    // The rise counts from the baseline end the chosen fit used, sStar + mode, to the last
    // reading.
    const double rise = y_data[kLast] - y_data[sStar + mode];

    // A poor fit or too sharp a bend returns 0 with fit holding the measured curve; the rules
    // after it are tried in order and return 41 or 0 with fit zeroed, and a curve passing all of
    // them returns its Ct. Example: rise and bend in the window, B > 0 and ct = 4.0 falls in the
    // early window and returns 41.
    if (!(rw > kAcceptR2 && rt > kAcceptR2 && max_d2 <= kMaxSecondDerivative)) {
        std::memcpy(fit, y_data, sizeof y_data);
        return kNoCt;
    }
    double rejected;
    if (!(hasRise && hasBend) || c.B < 0 || (0 < ct && ct <= kEarlyCtWindow))
        rejected = kNegative;
    else if (ct <= kFewRisesCt && rise_count <= kFewRises)
        rejected = kNoCt;
    else if (kEarlyCtWindow < ct && ct < kMidCt && (max_d2 < kMinSecondDerivative || rise < kMidRise))
        rejected = kNegative;
    else if (kMidCt <= ct && ct <= kLastCt && rise < kLateRise)
        rejected = kNegative;
    else
        return ct;
    std::memset(fit, 0, sizeof(double) * kPoints);
    return rejected;
}
