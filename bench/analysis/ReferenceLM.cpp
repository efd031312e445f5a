/*
 * For each break point from start to 37, flattens the curve up to it, regresses a line over the
 * points before it, fits A + B/(1+(x/C)^D) to the rest by Levenberg–Marquardt, and keeps the break
 * whose line and curve together explain the data best. The Ct is the first grid point from 1.0 to
 * 40.0 where the chosen curve's second derivative reaches 80% of its peak. best_r2, max_d2 and
 * ct_d2 are reset and then set here, while rise_flag, diff2_y and rise_count are only read. A poor
 * fit returns 0 with fit set to the raw data, and a curve judged to have no usable rise returns 0
 * or 41 with fit zeroed. Otherwise the Ct is returned with fit holding the fitted curve.
 */
#include "ReferenceLM.h"

#include "measure/ScurveFitter.h"

#include <cmath>
#include <cstring>

double referenceLM(ScurveFitter &f, int mode, int start, double *fit, double *scratch)
{
    const int P = 40;
    f.max_d2 = 0;
    f.ct_d2 = 0;
    f.best_r2 = 0;
    double grid[391];
    for (int k = 0; k < 391; ++k)
        grid[k] = k * 0.1 + 1.0;

    // Start 1 gives 37 break points and start 10 gives 28; each line covers indices start-1
    // through s.
    const int count = 38 - start;
    double params[40][4];
    double wholeR2[40] = {}, tailR2[40] = {};
    for (int j = 0; j < count; ++j) {
        const int s = start + j;
        double w[40];
        for (int i = 0; i < P; ++i)
            w[i] = i <= s ? (mode == 0 ? f.y_data[s] : f.y_data[s + 1]) : f.y_data[i];

        f.linear_regression(f.x_data + start - 1, f.y_data + start - 1, s - start + 2);
        double sseLine = 0;
        for (int i = start - 1; i <= s; ++i) {
            const double e = f.slope * f.x_data[i] + f.intercept - f.y_data[i];
            sseLine += e * e;
        }

        double A = w[0], B = (w[39] - w[0]) * 2, C = 40.0, D = 1.0;
        double lambda = 1e9;
        double hInv[4][4] = {};
        double jac[40][4], jacT[4][40], r[40], fv[40], jtj[4][4], g[4];
        double cost = 0;
        bool jacobian = true;
        for (int n = 0; n < 500; ++n) {
            if (jacobian) {
                f.cal_fun_val(fv, A, B, C, D);
                f.matrix_sub(r, w, fv);
                // Columns are the partial derivatives of A + B/(1+(x/C)^D) with respect to A, B, C
                // and D.
                for (int i = 0; i < P; ++i) {
                    const double u = f.x_data[i] / C;
                    jac[i][0] = 1;
                    jac[i][1] = 1 / (std::pow(u, D) + 1);
                    jac[i][2] = B * D * f.x_data[i] * std::pow(u, D - 1) /
                                ((C * C) * ((std::pow(u, D) + 1) * (std::pow(u, D) + 1)));
                    jac[i][3] = -(std::log(u) * B * std::pow(u, D)) / ((std::pow(u, D) + 1) * (std::pow(u, D) + 1));
                    for (int a = 0; a < 4; ++a)
                        jacT[a][i] = jac[i][a];
                }
                f.matrix_mut(jtj, jacT, 4, 40, jac, 4);
                for (int a = 0; a < 4; ++a) {
                    double sum = 0;
                    for (int k = 0; k < P; ++k)
                        sum += jacT[a][k] * r[k];
                    g[a] = sum;
                }
                if (n == 0) {
                    for (int i = 0; i < P; ++i)
                        cost += r[i] * r[i];
                }
                jacobian = false;
            }
            double h[4][4];
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b)
                    h[a][b] = jtj[a][b] + (a == b ? lambda : 0.0);
            double hNew[4][4];
            // A failed inversion reuses the last inverse. Before any success it is all zero, which
            // gives a zero step whose trial equals cost and ends the loop.
            if (f.inv(h, hNew, 4))
                std::memcpy(hInv, hNew, sizeof hInv);
            double d[4];
            for (int a = 0; a < 4; ++a) {
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += hInv[a][k] * g[k];
                d[a] = sum;
            }
            const double tA = A + d[0], tB = B + d[1], tC = C + d[2], tD = D + d[3];
            double ft[40];
            f.cal_fun_val(ft, tA, tB, tC, tD);
            double trial = 0;
            for (int i = 0; i < P; ++i) {
                const double e = w[i] - ft[i];
                trial += e * e;
            }
            if (trial == cost)
                break;
            // A better trial is accepted, the damping is cut tenfold and the Jacobian is rebuilt.
            // A worse one raises the damping tenfold and retries from the same point, up to 500
            // trials.
            if (cost > trial) {
                lambda = lambda / 10;
                cost = trial;
                A = tA;
                B = tB;
                C = tC;
                D = tD;
                jacobian = true;
            } else {
                lambda = lambda * 10;
            }
        }
        params[j][0] = A;
        params[j][1] = B;
        params[j][2] = C;
        params[j][3] = D;

        double fc[40];
        f.cal_fun_val(fc, A, B, C, D);
        double sseFit = 0, tailSum = 0;
        for (int i = s + 1; i < P; ++i) {
            sseFit += (fc[i] - f.y_data[i]) * (fc[i] - f.y_data[i]);
            tailSum += f.y_data[i];
        }
        const double tailMean = tailSum / (39 - s);
        double sstTail = 0;
        for (int i = s + 1; i < P; ++i)
            sstTail += (f.y_data[i] - tailMean) * (f.y_data[i] - tailMean);
        double sum = 0;
        for (int i = start - 1; i < P; ++i)
            sum += f.y_data[i];
        const double mean = sum / (41 - start);
        double sstAll = 0;
        for (int i = start - 1; i < P; ++i)
            sstAll += (f.y_data[i] - mean) * (f.y_data[i] - mean);
        // A constant tail makes sstTail zero, so tail R² is not finite and fails the 0.95 test
        // below.
        wholeR2[j] = 1 - (sseLine + sseFit) / sstAll;
        tailR2[j] = 1 - sseFit / sstTail;
    }

    f.best_r2 = wholeR2[0];
    for (int j = 1; j < count; ++j)
        if (wholeR2[j] > f.best_r2)
            f.best_r2 = wholeR2[j];
    // Ties go to the earliest break point.
    int chosen = 0;
    for (int j = 0; j < count; ++j) {
        if (wholeR2[j] == f.best_r2) {
            chosen = j;
            break;
        }
    }
    const int sStar = start + chosen;
    const double A = params[chosen][0], B = params[chosen][1], C = params[chosen][2], D = params[chosen][3];
    f.cal_fun_val(fit, A, B, C, D);

    double d2[391];
    for (int k = 0; k < 391; ++k) {
        const double u = grid[k] / C;
        d2[k] = (2 * B * (D * D)) * std::pow(u, 2 * D - 2) / ((C * C) * ((std::pow(u, D) + 1) * (std::pow(u, D) + 1) * (std::pow(u, D) + 1))) -
                ((B * D) * std::pow(u, D - 2) * (D - 1)) / ((C * C) * ((std::pow(u, D) + 1) * (std::pow(u, D) + 1)));
        if (d2[k] > f.max_d2)
            f.max_d2 = d2[k];
    }
    const double T = 0.8 * f.max_d2;
    double v = f.ct_d2, ct = 0.0;
    // The loop stops on the point after the first one that reaches the threshold, so ct is that
    // first point. With max_d2 at 0 the threshold is 0 and ct stays 0.
    for (int k = 0; k < 391; ++k) {
        if (!(T > v))
            break;
        v = d2[k];
        ct = grid[k];
        f.ct_d2 = v;
    }
    if (ct <= 12.0)
        for (int i = 4; i <= 37; ++i)
            if (f.diff2_y[i] > 0)
                f.bend_flag[i] = 1;
    const int n = int(ct);
    // For example, ct 20.4 checks indices 16..23, ct 6.5 checks 3..9 and ct 35.2 checks 31..37.
    const int lo = n <= 7 ? 3 : n - 4;
    const int hi = n <= 7 ? n + 3 : (n <= 33 ? n + 3 : 37);
    bool hasRise = false, hasBend = false;
    for (int i = lo; i <= hi; ++i) {
        hasRise = hasRise || f.rise_flag[i] == 1;
        hasBend = hasBend || f.bend_flag[i] == 1;
    }
    *scratch = 40.0;
    const double rise = f.y_data[39] - f.y_data[sStar + mode];
    // A poor fit leaves the raw data in fit rather than zeros.
    if (!(wholeR2[chosen] > 0.95 && tailR2[chosen] > 0.95 && f.max_d2 <= 1000)) {
        std::memcpy(fit, f.y_data, sizeof f.y_data);
        return 0.0;
    }
    double out = ct;
    bool zero = true;
    // A negative amplitude, no rise or bend near the Ct, or a Ct in (0, 5] counts as no rise.
    if (!(hasRise && hasBend) || B < 0 || (0 < ct && ct <= 5.0))
        out = 41.0;
    else if (ct <= 20.0 && f.rise_count <= 5)
        out = 0.0;
    else if (5.0 < ct && ct < 30.0 && (f.max_d2 < 5.0 || rise < 200.0))
        out = 41.0;
    else if (30.0 <= ct && ct <= 40.0 && rise < 100.0)
        out = 41.0;
    else
        zero = false;
    if (zero)
        std::memset(fit, 0, sizeof(double) * P);
    return out;
}
