// Analysis of whole 16-hole runs by the S-curve fitter, against the first
// straightforward version of the fit. Usage:
//   bench_analysis [both|fast|reference] [runs]
// "fast" and "reference" run one side only, for instruction counts under
// valgrind --tool=callgrind.
#include "ReferenceLM.h"
#include "measure/CurveStore.h"
#include "measure/HoleFit.h"
#include "measure/RunAnalysis.h"
#include "storage/SampleInfoModel.h"
#include "measure/ScurveFitter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Run = std::vector<std::vector<double>>;

// The screening and the six-call fit sequence, with the straightforward fit.
double referenceHole(const double *y, double *fit)
{
    // x holds cycles 1 to 40 and yy a writable copy of the reading, so the const input is never
    // handed to the fitter.
    double x[40], yy[40];
    for (int i = 0; i < 40; ++i) {
        x[i] = i + 1;
        yy[i] = y[i];
    }
    ScurveFitter f(x, yy);
    f.fix_abnorm();
    double ct;
    // The first screening test that holds decides the Ct (0 or 41) and skips the fit; fit is
    // zeroed below.
    if (f.if_sudden_change())
        ct = 0;
    else if (f.if_negative())
        ct = 41;
    else if (f.if_below3_diff_y())
        ct = 0;
    else if (f.if_below2_diff2_y())
        ct = 0;
    else if (f.two_linear_regression())
        ct = 41;
    else {
        double s;
        ct = 0;
        // Mode 1 is tried only when mode 0 ends at 0. Each mode fits from break point 1 to note
        // best_r2 and max_d2, then fits from 10. Unless the later fit beats both figures, the
        // start-1 fit is repeated, so the fitter's fields and fit are left as that fit sets them.
        for (int mode = 0; mode < 2 && ct == 0; ++mode) {
            referenceLM(f, mode, 1, fit, &s);
            const double q1 = f.best_r2, q2 = f.max_d2;
            ct = referenceLM(f, mode, 10, fit, &s);
            if (!(f.best_r2 > q1 && f.max_d2 > q2))
                ct = referenceLM(f, mode, 1, fit, &s);
        }
        // A non-zero Ct returns with fit as the last call left it. A Ct of 0 falls through and
        // zeroes fit, which replaces the raw data that a rejected fit copies in.
        if (ct != 0)
            return ct;
    }
    std::memset(fit, 0, sizeof(double) * 40);
    return ct;
}

// Each point is a + b/(1+(cycle/c)^d) plus uniform noise below noise, truncated to a whole number.
// A negative d makes the curve rise, passing midway between a and a + b at cycle c. Cycles 1 to 10
// are then set to cycle 11's value.
std::vector<double> logistic(double a, double b, double c, double d, double noise, QRandomGenerator &rng)
{
    std::vector<double> y(40);
    for (int i = 0; i < 40; ++i)
        y[i] = std::trunc(a + b / (1 + std::pow((i + 1) / c, d)) + (noise > 0 ? rng.bounded(noise) : 0));
    for (int i = 0; i < 10; ++i)
        y[i] = y[10];
    return y;
}

// A run as the instrument sees it: positives at several Ct, negatives, one two-target tube.
Run typicalRun(QRandomGenerator &rng)
{
    // Holes 2, 5, 8, 11 and 14 are flat negatives; the other eleven rise with midpoints at cycles
    // 20 to 35.
    Run run;
    for (int h = 0; h < 16; ++h) {
        if (h % 3 == 2)
            run.push_back(logistic(1500, 30, 30, -2, 40, rng)); // negative: noise on a flat line
        else
            run.push_back(logistic(1200 + 100 * h, 2500 + 200 * h, 20 + h, -9, 30, rng));
    }
    return run;
}

// Curves still rising at cycle 40: the logistic has no end to settle on and
// the fit walks along a valley until its 500-trial limit, in both modes.
Run worstRun(QRandomGenerator &rng)
{
    Run run;
    for (int h = 0; h < 16; ++h)
        run.push_back(logistic(2400 + 10 * h, 3600, 43 + h % 5, -18, 200, rng));
    return run;
}

// The fit points of every hole are summed into one figure that must match between the two sides.
// Ct values are collected only when cts is given.
double analyse(const Run &run, bool fast, std::vector<double> *cts)
{
    double fit[40];
    double sum = 0;
    for (const auto &y : run) {
        const double ct = fast ? HoleFit::screenAndFit(y.data(), fit) : referenceHole(y.data(), fit);
        if (cts)
            cts->push_back(ct);
        for (double v : fit)
            sum += v;
    }
    return sum;
}

void measure(const char *name, const Run &run, const char *which, int repeats)
{
    // "reference" skips the fitter and "fast" skips the straightforward fit; any other word runs
    // both.
    const bool doFast = std::strcmp(which, "reference") != 0;
    const bool doRef = std::strcmp(which, "fast") != 0;
    double fastMs = 0, refMs = 0, fastSum = 0, refSum = 0;
    std::vector<double> fastCt, refCt;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        if (doFast) {
            t.start();
            // Ct lists are filled on the first repeat only, and the sums compared are those of the
            // last repeat.
            fastSum = analyse(run, true, r == 0 ? &fastCt : nullptr);
            fastMs += t.nsecsElapsed() / 1e6;
        }
        if (doRef) {
            t.start();
            refSum = analyse(run, false, r == 0 ? &refCt : nullptr);
            refMs += t.nsecsElapsed() / 1e6;
        }
    }
    std::printf("%-8s run of 16 holes:", name);
    if (doFast)
        std::printf("  fitter %.2f ms", fastMs / repeats);
    if (doRef)
        std::printf("  straightforward %.2f ms", refMs / repeats);
    // Results count as identical only when every Ct and the summed fit are exactly equal.
    if (doFast && doRef)
        std::printf("  ratio %.2f  results %s", refMs / fastMs,
                    fastCt == refCt && fastSum == refSum ? "identical" : "DIFFERENT");
    std::printf("\n  Ct:");
    for (double ct : doFast ? fastCt : refCt)
        std::printf(" %.2f", ct);
    std::printf("\n");
}

// Many curves of every kind, fitted both ways: Ct and every fitted point must
// match to the bit. Returns the number of curves that differ.
int compareMany(int curves, QRandomGenerator &rng)
{
    int differ = 0;
    for (int n = 0; n < curves; ++n) {
        // One curve in eight gets an amplitude below 60, and one in four gets no noise. One in ten
        // gets a spike of +12000 or -500 at a cycle index from 20 to 38.
        const double a = 500 + rng.bounded(3000.0);
        const double b = rng.bounded(8) == 0 ? rng.bounded(60.0) : 200 + rng.bounded(6000.0);
        const double c = 12 + rng.bounded(34.0);
        const double d = -(1.5 + rng.bounded(20.0));
        const double noise = rng.bounded(4) == 0 ? 0.0 : rng.bounded(300.0);
        std::vector<double> y = logistic(a, b, c, d, noise, rng);
        if (rng.bounded(10) == 0)
            y[20 + rng.bounded(19)] += rng.bounded(2) ? 12000 : -500;
        double fast[40], ref[40];
        const double ctFast = HoleFit::screenAndFit(y.data(), fast);
        const double ctRef = referenceHole(y.data(), ref);
        // The values are compared byte by byte, so a NaN matches a NaN with the same bits and 0.0
        // differs from -0.0, the opposite of what == does.
        if (std::memcmp(&ctFast, &ctRef, sizeof ctFast) != 0 || std::memcmp(fast, ref, sizeof fast) != 0)
            ++differ;
    }
    return differ;
}

// Discards every Qt message, so no logging runs during the timings.
void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// The whole end-of-run analysis as the measure screen calls it (every tube a
// two-target item, crosstalk and gain on), tubes on the thread pool.
void measureWholeRun(const char *name, const Run &run, int repeats)
{
    // Only item 1 is two-target, with channels 2 and 3. Every tube is given item 1, crosstalk 0.02
    // and gain 1.
    const int kTwoTarget = 1;
    RunAnalysis::Lookups l;
    l.crosstalk = [](int) { return 0.02; };
    l.gain = [](int) { return 1.0; };
    l.debugMode = [] { return false; };
    l.twoChannel = [](int item, int *fam, int *hex) {
        *fam = 2;
        *hex = 3;
        return item == kTwoTarget;
    };
    l.famColumn = [](int item) { return item == 2; };
    l.hexColumn = [](int item) { return item == 3; };

    std::vector<double> ms;
    for (int r = 0; r < repeats; ++r) {
        CurveStore store;
        for (bool &shown : store.m_curveShown)
            shown = true;
        std::unique_ptr<SampleInfoModel> records[16];
        SampleInfoModel *ptrs[16];
        for (int h = 0; h < 16; ++h) {
            records[h] = std::make_unique<SampleInfoModel>(nullptr);
            records[h]->m_panelType = PanelType(kTwoTarget);
            ptrs[h] = records[h].get();
        }
        QElapsedTimer t;
        // The run is fed one cycle at a time. Only the analysis is timed, and only on cycles where
        // ReadFloureEvent returns true.
        for (int c = 0; c < 40; ++c) {
            QVector<int> reading(16);
            for (int h = 0; h < 16; ++h)
                reading[h] = int(run[h][c]);
            if (store.ReadFloureEvent(reading)) {
                t.start();
                RunAnalysis::analyse(store, ptrs, [](SampleInfoModel &) {}, QDateTime::currentDateTime(), l);
                ms.push_back(t.nsecsElapsed() / 1e6);
            }
        }
    }
    // The median is taken over every timed analysis of every repeat; if there are none, 0 is
    // printed.
    std::sort(ms.begin(), ms.end());
    std::printf("%-8s whole run, %d threads: median %.2f ms (target: worst case at most 30 ms on 8 cores)\n", name,
                QThread::idealThreadCount(), ms.empty() ? 0.0 : ms[ms.size() / 2]);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const char *which = argc > 1 ? argv[1] : "both";
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
    // The fixed seed makes runs reproducible. The whole-run measure reseeds with the same value
    // and builds its runs in the same order, so it analyses the same curves as the first two
    // measures.
    QRandomGenerator rng(2024);
    measure("typical", typicalRun(rng), which, repeats);
    measure("worst", worstRun(rng), which, repeats);
    // The whole-run measure is skipped for "reference" and uses at least 5 repeats.
    if (std::strcmp(which, "reference") != 0) {
        QRandomGenerator wholeRng(2024);
        measureWholeRun("typical", typicalRun(wholeRng), std::max(repeats, 5));
        measureWholeRun("worst", worstRun(wholeRng), std::max(repeats, 5));
    }
    // The random comparison runs only when both sides are asked for, and any differing curve makes
    // the exit status 1.
    if (std::strcmp(which, "both") == 0) {
        const int curves = 2000;
        const int differ = compareMany(curves, rng);
        std::printf("%d random curves: %s\n", curves,
                    differ == 0 ? "every Ct and fitted point identical" : "SOME DIFFER");
        if (differ)
            std::printf("  %d curves differ\n", differ);
        return differ == 0 ? 0 : 1;
    }
    return 0;
}
