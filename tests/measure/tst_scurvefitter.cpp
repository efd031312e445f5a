/*
 * Checks ScurveFitter on 40-point fluorescence curves with x running from 1 to 40. It covers the
 * end-point repair, each screening test that can reject a curve, the LM fit and the Ct it gives,
 * and a bit-for-bit match with referenceLM over several calls in a row. HoleFit::screenAndFit is
 * fed ten thousand hostile curves, checking only the range of the Ct, and HoleFit::getCtVaule's
 * refinement is checked on hand-built fits. The screening calls follow fix_abnorm, and the bend
 * check needs if_below3_diff_y to run before it.
 */
#include "bench/analysis/ReferenceLM.h"
#include "measure/HoleFit.h"
#include "measure/ScurveFitter.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <functional>

using Curve = QVector<double>;
Q_DECLARE_METATYPE(Curve)

namespace {

Curve makeCurve(const std::function<double(int)> &f)
{
    // The callback receives the 0-based index, so a curve's x value is i + 1.
    Curve c(40);
    for (int i = 0; i < 40; ++i)
        c[i] = f(i);
    return c;
}

// The analysis's logistic example: points 0..9 replaced by point 10.
Curve logisticExample()
{
    // The curve is a logistic with base 1000 and height 3000, halfway up at x = 25 (i = 24, value
    // 2500).
    Curve c = makeCurve([](int i) { return 1000 + 3000 / (1 + std::pow((i + 1) / 25.0, -8)); });
    for (int i = 0; i < 10; ++i)
        c[i] = c[10];
    return c;
}

struct Fitter
{
    // The member y is declared before f, so the fitter is destroyed before the curve whose buffer
    // it was given.
    explicit Fitter(Curve c) : y(std::move(c))
    {
        double x[40];
        for (int i = 0; i < 40; ++i)
            x[i] = i + 1;
        f.reset(new ScurveFitter(x, y.data()));
    }
    Curve y;
    QScopedPointer<ScurveFitter> f;
};

} // namespace

class TestScurveFitter : public QObject
{
    Q_OBJECT

private slots:
    void repairsZeroEndPoints();
    void screensCurves_data();
    void screensCurves();
    void fitsLogisticExample();
    void refusesCtOfFive();
    void keepsBendMarksForLaterCalls();
    void matchesStraightforwardFit();
    void survivesAdversarialCurves();
    void refinesCt();
};

void TestScurveFitter::repairsZeroEndPoints()
{
    Curve c(40, 500);
    c[37] = 700;
    c[38] = 0;
    c[39] = 0;
    // Two zero end points both take index 37's value, 700.
    Fitter both(c);
    both.f->fix_abnorm();
    QCOMPARE(both.f->y_data[38], 700.0);
    QCOMPARE(both.f->y_data[39], 700.0);
    c[38] = 650;
    // A single trailing zero takes index 38's value, 650.
    Fitter last(c);
    last.f->fix_abnorm();
    QCOMPARE(last.f->y_data[39], 650.0);
}

// Each row names the one screening test it exercises and the answer expected.
void TestScurveFitter::screensCurves_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<Curve>("curve");
    QTest::addColumn<int>("rejected");

    // The curve steps up by d at index 20. A step of 10000.5 passes because it is truncated to
    // 10000, while 10001 is rejected.
    auto jump = [](double d) { return makeCurve([d](int i) { return i < 20 ? 100.0 : 100.0 + d; }); };
    QTest::newRow("jump 10000.5 truncates to 10000") << "sudden" << jump(10000.5) << 0;
    QTest::newRow("jump 10001") << "sudden" << jump(10001) << 1;

    // A flat curve alternating between 1000 and 1003, whose last point rises by r; a rise of 99.9
    // still counts as flat.
    auto riseOf = [](double r) { return makeCurve([r](int i) { return i < 39 ? 1000.0 + (i % 2) * 3 : 1000.0 + r; }); };
    QTest::newRow("rise 99.9 is flat") << "negative" << riseOf(99.9) << 1;
    QTest::newRow("line slope 20") << "negative" << makeCurve([](int i) { return 500.0 + 20 * i; }) << 1;
    auto noisyLine = [](double k) {
        // The noise term ((i*7919)%13 - 6)*4 lies between -24 and 24. A slope of 9 is rejected and
        // a slope of 11 passes.
        return makeCurve([k](int i) { return 500.0 + k * i + ((i * 7919) % 13 - 6) * 4.0; });
    };
    QTest::newRow("noisy slope 9") << "negative" << noisyLine(9) << 1;
    QTest::newRow("noisy slope 11") << "negative" << noisyLine(11) << 0;
    QTest::newRow("logistic passes") << "negative" << logisticExample() << 0;

    auto risesOnlyAt = [](QVector<int> rising) {
        return makeCurve([rising](int i) {
            double v = 1000;
            // Each listed step adds 50 and every other step subtracts 1.
            for (int j = 0; j < i; ++j)
                v += rising.contains(j) ? 50 : -1;
            return v;
        });
    };
    QTest::newRow("rises at 0..3 only") << "rise" << risesOnlyAt({0, 1, 2, 3}) << 1;
    QTest::newRow("rises at 4..6") << "rise" << risesOnlyAt({4, 5, 6}) << 0;
    QTest::newRow("last two rise") << "rise" << risesOnlyAt({0, 1, 37, 38}) << 0;

    QTest::newRow("logistic bends") << "bend" << logisticExample() << 0;

    // Flat until index 20 and straight after it; two lines fit such curves, and they are rejected
    // even at only 9 per cycle.
    QTest::newRow("flat then 80 per cycle")
        << "two lines" << makeCurve([](int i) { return 1000.0 + 80 * std::max(0, i - 20); }) << 1;
    QTest::newRow("flat then 9 per cycle, noisy")
        << "two lines" << makeCurve([](int i) { return 1000.0 + 9 * std::max(0, i - 20) + (i % 3) * 0.5; }) << 1;
    QTest::newRow("logistic is no pair of lines") << "two lines" << logisticExample() << 0;
}

void TestScurveFitter::screensCurves()
{
    QFETCH(QString, test);
    QFETCH(Curve, curve);
    QFETCH(int, rejected);
    Fitter fx(curve);
    ScurveFitter &f = *fx.f;
    f.fix_abnorm();
    int got = -1;
    if (test == "sudden")
        got = f.if_sudden_change();
    else if (test == "negative")
        got = f.if_negative();
    else if (test == "rise")
        got = f.if_below3_diff_y();
    else if (test == "bend") {
        // The bend test reads what if_below3_diff_y leaves behind, so it is run first.
        f.if_below3_diff_y();
        got = f.if_below2_diff2_y();
    } else if (test == "two lines")
        got = f.two_linear_regression();
    QCOMPARE(got, rejected);
}

void TestScurveFitter::fitsLogisticExample()
{
    Fitter fx(logisticExample());
    ScurveFitter &f = *fx.f;
    f.fix_abnorm();
    // A sum of 0 means none of the five screens rejects the example.
    QCOMPARE(f.if_sudden_change() + f.if_negative() + f.if_below3_diff_y() + f.if_below2_diff2_y() +
                 f.two_linear_regression(),
             0);
    double fit[40], scratch = 0;
    // LM is called with arguments 0 and 1, and it also writes 40 into scratch.
    const double ct = f.LM(0, 1, fit, &scratch);
    QCOMPARE(ct, 18.1);
    QVERIFY(f.best_r2 > 0.9999);
    QCOMPARE(scratch, 40.0);
    for (int i = 0; i < 40; ++i)
        QVERIFY2(std::fabs(fit[i] - fx.y[i]) < 5.0, qPrintable(QString::number(i)));
}

void TestScurveFitter::refusesCtOfFive()
{
    // A curve that takes off so early that its Ct falls on the grid at or below 5.
    Curve early = makeCurve([](int i) { return 1000 + 3000 / (1 + std::pow((i + 1) / 7.5, -6)); });
    Fitter fx(early);
    ScurveFitter &f = *fx.f;
    f.fix_abnorm();
    f.if_below3_diff_y();
    f.if_below2_diff2_y();
    double fit[40], scratch;
    const double ct = f.LM(0, 1, fit, &scratch);
    // Either the gate refused it, or rule 3 turned a Ct at or below 5 into a negative.
    QVERIFY(ct == 0.0 || ct == 41.0 || ct > 5.0);
    // A Ct of 41 comes with a fit that is all zeros.
    if (ct == 41.0) {
        for (double v : fit)
            QCOMPARE(v, 0.0);
    }
}

void TestScurveFitter::keepsBendMarksForLaterCalls()
{
    Curve c = logisticExample();
    Fitter fx(c);
    ScurveFitter &f = *fx.f;
    f.fix_abnorm();
    f.if_below3_diff_y();
    f.if_below2_diff2_y();
    const int countBefore = f.bend_count;
    // A Ct at or below 12 (here the no-Ct 0 of a start that finds no fit) marks every positive bend.
    f.ct_d2 = 0;
    double fit[40], scratch;
    f.LM(1, 37, fit, &scratch);
    if (f.ct_d2 == 0) {
        for (int i = 4; i <= 37; ++i) {
            if (f.diff2_y[i] > 0)
                QCOMPARE(f.bend_flag[i], 1);
        }
    }
    // LM may mark bends but must leave bend_count as it was.
    QCOMPARE(f.bend_count, countBefore);
}

// The fitter saves work between candidates and calls; a straightforward
// version must give the very same bits.
void TestScurveFitter::matchesStraightforwardFit()
{
    // A fixed seed makes the twelve random logistics the same on every run.
    QRandomGenerator rng(1234);
    for (int n = 0; n < 12; ++n) {
        const double a = 500 + rng.bounded(3000);
        const double b = 200 + rng.bounded(6000);
        const double c = 12 + rng.bounded(25);
        const double d = -(3 + rng.bounded(8));
        // The same rng also adds noise of 0 to 59, and each point is truncated to an integer.
        Curve y = makeCurve([&](int i) { return std::trunc(a + b / (1 + std::pow((i + 1) / c, d)) + rng.bounded(60)); });
        for (int i = 0; i < 10; ++i)
            y[i] = y[10];
        Fitter fast(y), ref(y);
        for (ScurveFitter *f : {fast.f.data(), ref.f.data()}) {
            f->fix_abnorm();
            f->if_below3_diff_y();
            f->if_below2_diff2_y();
        }
        // (0, 1) is called twice, with other calls in between, so any state saved between calls
        // must not change the result.
        for (auto call : {std::make_pair(0, 1), std::make_pair(0, 10), std::make_pair(0, 1), std::make_pair(1, 1),
                          std::make_pair(1, 10)}) {
            double fitA[40], fitB[40], s1, s2;
            const double ctA = fast.f->LM(call.first, call.second, fitA, &s1);
            const double ctB = referenceLM(*ref.f, call.first, call.second, fitB, &s2);
            QCOMPARE(ctA, ctB);
            QVERIFY(std::memcmp(fitA, fitB, sizeof fitA) == 0);
            // NaN never equals itself, so two NaN values of best_r2 also count as a match.
            QVERIFY(fast.f->best_r2 == ref.f->best_r2 || (std::isnan(fast.f->best_r2) && std::isnan(ref.f->best_r2)));
            QCOMPARE(fast.f->max_d2, ref.f->max_d2);
            QVERIFY(std::memcmp(fast.f->bend_flag, ref.f->bend_flag, sizeof fast.f->bend_flag) == 0);
        }
    }
}

void TestScurveFitter::survivesAdversarialCurves()
{
    QRandomGenerator rng(42);
    const double extremes[] = {0.0, 1.0, -1e9, 1e9, 2147483647.0, -2147483648.0};
    for (int n = 0; n < 10000; ++n) {
        Curve y(40);
        // Cases 0 to 4 build special shapes; the remaining five of every ten build flat noise.
        switch (n % 10) {
        case 0: // noise of any size
            for (double &v : y)
                v = rng.bounded(2000000) - 1000000;
            break;
        case 1: // constant or extreme values
            y.fill(extremes[rng.bounded(6)]);
            y[rng.bounded(40)] = extremes[rng.bounded(6)];
            break;
        case 2: { // steps
            const int at = rng.bounded(40);
            const double h = rng.bounded(20000);
            for (int i = 0; i < 40; ++i)
                y[i] = 1000 + (i >= at ? h : 0);
            break;
        }
        case 3: { // huge values
            for (double &v : y)
                v = (rng.bounded(2) ? 1 : -1) * std::ldexp(1.0, int(rng.bounded(900)));
            break;
        }
        case 4: { // logistic-like with odd parameters and noise

            const double a = rng.bounded(5000), b = rng.bounded(20000) - 2000, c = 1 + rng.bounded(60);
            const double d = -(0.5 + rng.bounded(20.0));
            const double noise = rng.bounded(400) + 1;
            for (int i = 0; i < 40; ++i)
                y[i] = std::trunc(a + b / (1 + std::pow((i + 1) / c, d)) + rng.bounded(noise));
            break;
        }
        default: // small integer noise on a flat line
            for (int i = 0; i < 40; ++i)
                y[i] = 800 + rng.bounded(50);
            break;
        }
        double fit[40];
        const double ct = HoleFit::screenAndFit(y.constData(), fit);
        // Only the range is checked: 0, 41, or a Ct between cycles 1 and 40.
        QVERIFY2(ct == 0.0 || ct == 41.0 || (ct >= 1.0 && ct <= 40.0), qPrintable(QString::number(ct)));
    }
}

void TestScurveFitter::refinesCt()
{
    double fit[40];
    for (int i = 0; i < 40; ++i)
        fit[i] = 100;
    const double t = 140;
    for (int i = 1; i <= 20; ++i)
        fit[i] = t - 20;
    fit[21] = t - 10;
    fit[22] = t + 30;
    for (int i = 23; i < 40; ++i)
        fit[i] = t + 100;
    // 22.25 equals cycle 22 (index 21 counted from 1) plus (140 - 130)/(170 - 130), where the fit
    // crosses t between fit[21] = 130 and fit[22] = 170.
    QCOMPARE(HoleFit::getCtVaule(fit, 30.0), 22.25);
    for (int i = 0; i < 40; ++i)
        fit[i] = 100 + i * 0.5;
    // On this slow straight line, the Ct passed in comes back unchanged.
    QCOMPARE(HoleFit::getCtVaule(fit, 17.123), 17.123);
}

QTEST_GUILESS_MAIN(TestScurveFitter)
#include "tst_scurvefitter.moc"
