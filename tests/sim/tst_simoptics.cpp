/*
 * Runs simulated thermal cycles on a SimTestBoard built from a one-tube JSON scenario and checks
 * what its optics read. runReads turns on the blank signal, sets the current to 80 and collects
 * one raw read per hole after each of 40 cycles. programCurve makes these relative to the tenth
 * read, and fitLogistic fits a logistic curve whose threshold cycle is compared with the
 * scenario's Ct. Other tests drive the LED, latch, channel and blank controls by hand to check
 * which photodiode sees which light and how the signal scales with LED current.
 */
#include "SimTestBoard.h"

#include <QtTest>
#include <cmath>

namespace {

// One read per cycle; programCurve uses raw[9], so every raw curve needs at least ten entries.
constexpr int kReads = 40;

// The program's curve of one hole: each read relative to the tenth, in its
// read units (raw / 50), with the first ten points held at the tenth.
QVector<double> programCurve(const QVector<int> &raw)
{
    QVector<double> y(kReads);
    for (int i = 0; i < kReads; ++i)
        y[i] = i < 10 ? 0.0 : double(raw[i] - raw[9]) / 50.0;
    return y;
}

// Least-squares fit of A + B / (1 + exp(-(x - m) / s)) by damped Gauss-Newton.
struct Logistic
{
    // a is the baseline, b the rise, m the cycle of half rise and s the width, which the fit keeps
    // positive.
    double a, b, m, s;
    // Solving b / (1 + exp(-(x - m) / s)) = threshold for x gives thresholdCycle, which needs b
    // above the threshold. For example b 3000, threshold 40, m 25 and s 2 give 25 - 2 ln 74 ≈
    // 16.4.
    double at(double x) const { return a + b / (1.0 + std::exp(-(x - m) / s)); }
    // The cycle at which the fit has risen 40 read units above its baseline.
    double thresholdCycle(double threshold) const { return m - s * std::log(b / threshold - 1.0); }
};

Logistic fitLogistic(const QVector<double> &y)
{
    // The starting guess is the baseline at the first point, the rise to the last point, midpoint
    // 25 and width 2. Cycles count from 1, so y[i] is fitted at x = i + 1.
    Logistic p{y.first(), y.last() - y.first(), 25.0, 2.0};
    auto cost = [&y](const Logistic &q) {
        double c = 0.0;
        for (int i = 0; i < y.size(); ++i)
            c += std::pow(y[i] - q.at(i + 1), 2);
        return c;
    };
    // lambda damps each step: small values make it close to plain Gauss-Newton, large ones give a
    // short, gradient-like step.
    double lambda = 1e-3;
    double current = cost(p);
    for (int iter = 0; iter < 500; ++iter) {
        double jtj[4][4] = {}, jtr[4] = {};
        for (int i = 0; i < y.size(); ++i) {
            const double x = i + 1;
            const double e = std::exp(-(x - p.m) / p.s);
            const double g = 1.0 / (1.0 + e);
            const double d = p.b * g * g * e;
            // These are the partial derivatives of at() with respect to a, b, m and s, where d is
            // b e / (1 + e)^2.
            const double j[4] = {1.0, g, -d / p.s, -d * (x - p.m) / (p.s * p.s)};
            const double r = y[i] - p.at(x);
            for (int a = 0; a < 4; ++a) {
                jtr[a] += j[a] * r;
                for (int b = 0; b < 4; ++b)
                    jtj[a][b] += j[a] * j[b];
            }
        }
        // Solve (JtJ + lambda diag) delta = Jtr by Gaussian elimination.
        double m[4][5];
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b)
                m[a][b] = jtj[a][b] + (a == b ? lambda * jtj[a][a] : 0.0);
            m[a][4] = jtr[a];
        }
        // Gauss-Jordan elimination with partial pivoting clears each column from every other row,
        // leaving a diagonal system.
        for (int c = 0; c < 4; ++c) {
            int pivot = c;
            for (int r = c + 1; r < 4; ++r) {
                if (std::abs(m[r][c]) > std::abs(m[pivot][c]))
                    pivot = r;
            }
            std::swap(m[c], m[pivot]);
            for (int r = 0; r < 4; ++r) {
                if (r == c || m[c][c] == 0.0)
                    continue;
                const double f = m[r][c] / m[c][c];
                for (int k = c; k < 5; ++k)
                    m[r][k] -= f * m[c][k];
            }
        }
        // Each row now holds only its diagonal and right-hand side, so each parameter moves by
        // m[k][4] / m[k][k].
        const Logistic trial{p.a + m[0][4] / m[0][0], p.b + m[1][4] / m[1][1], p.m + m[2][4] / m[2][2],
                             p.s + m[3][4] / m[3][3]};
        const double c = cost(trial);
        // A trial is kept only if its cost is finite and lower and its width positive, and then
        // damping drops tenfold, down to 1e-9. Otherwise damping grows tenfold and the next round
        // retries from the same p.
        if (std::isfinite(c) && c < current && trial.s > 0.0) {
            p = trial;
            lambda = std::max(lambda / 10.0, 1e-9);
            // The fit stops once a round's gain is under a billionth of the previous cost, and
            // after 500 rounds at most.
            if (current - c < 1e-9 * current)
                break;
            current = c;
        } else {
            lambda *= 10.0;
        }
    }
    return p;
}

// fam and hex are inserted as raw JSON text, so callers pass objects such as "{}".
QByteArray scenarioWith(int tube, const char *fam, const char *hex)
{
    return QByteArray("{\"tubes\": [{\"tube\": ") + QByteArray::number(tube) + ", \"fam\": " + fam + ", \"hex\": " + hex
           + "}]}";
}

// Raw readings of the given holes after each of 40 thermal cycles.
QVector<QVector<int>> runReads(SimTestBoard &board, const QVector<int> &holes)
{
    board.startBlank();
    board.setCurrent(80.0);
    QVector<QVector<int>> raw(holes.size());
    for (int c = 0; c < kReads; ++c) {
        board.runCycle();
        for (int i = 0; i < holes.size(); ++i)
            raw[i].append(board.readHole(holes[i]));
    }
    return raw;
}

} // namespace

class TestSimOptics : public QObject
{
    Q_OBJECT

private slots:
    void positiveTubeGivesItsCt_data();
    void positiveTubeGivesItsCt();
    void sameSeedRepeatsTheCurves();
    void negativeTubeShowsOnlyCrosstalk_data();
    void negativeTubeShowsOnlyCrosstalk();
    void photodiodeSeesOnlyItsOwnLitLed();
    void signalFollowsLedCurrent();
};

void TestSimOptics::positiveTubeGivesItsCt_data()
{
    QTest::addColumn<int>("hole");
    QTest::addColumn<QByteArray>("curve");
    QTest::addColumn<double>("ct");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("FAM, Ct 20") << 0 << QByteArray("{\"shape\": \"positive\", \"ct\": 20}") << 20.0 << quint64(1);
    QTest::newRow("HEX, Ct 24") << 12 << QByteArray("{\"shape\": \"positive\", \"ct\": 24}") << 24.0 << quint64(2);
    QTest::newRow("late and weak, Ct 33")
        << 3 << QByteArray("{\"shape\": \"positive\", \"ct\": 33, \"amplitude\": 2000}") << 33.0 << quint64(3);
    QTest::newRow("shallow, Ct 28")
        << 7 << QByteArray("{\"shape\": \"positive\", \"ct\": 28, \"steepness\": 2.0, \"noise\": 6}") << 28.0
        << quint64(4);
}

void TestSimOptics::positiveTubeGivesItsCt()
{
    QFETCH(int, hole);
    QFETCH(QByteArray, curve);
    QFETCH(double, ct);
    QFETCH(quint64, seed);
    // Holes 0 to 7 are the FAM channel of tube hole, and 8 to 15 the HEX channel of tube hole - 8.
    // For example, hole 12 is tube 4's HEX. The other channel gets an empty curve object.
    const int tube = hole % 8;
    const bool fam = hole < 8;
    SimTestBoard board(scenarioWith(tube, fam ? curve.constData() : "{}", fam ? "{}" : curve.constData()), seed);
    const QVector<int> raw = runReads(board, {hole}).first();
    QCOMPARE(raw.size(), kReads);

    const Logistic fit = fitLogistic(programCurve(raw));
    const double found = fit.thresholdCycle(AmplificationCurve::kThreshold);
    // The fitted threshold cycle must fall within half a cycle of the scripted Ct.
    QVERIFY2(std::abs(found - ct) <= 0.5, QByteArray::number(found));
}

void TestSimOptics::sameSeedRepeatsTheCurves()
{
    const QByteArray scenario = scenarioWith(1, "{\"shape\": \"positive\", \"ct\": 22}", "{\"shape\": \"negative\"}");
    // Boards a and b share seed 9 and must read identically on both of tube 1's channels (holes 1
    // and 9), while seed 10 must change at least one read.
    SimTestBoard a(scenario, 9), b(scenario, 9), other(scenario, 10);
    const QVector<QVector<int>> first = runReads(a, {1, 9});
    QCOMPARE(runReads(b, {1, 9}), first);
    QVERIFY(runReads(other, {1, 9}) != first);
}

void TestSimOptics::negativeTubeShowsOnlyCrosstalk_data()
{
    QTest::addColumn<QByteArray>("partner");
    QTest::addColumn<double>("minRise");
    QTest::addColumn<double>("maxRise");
    QTest::newRow("negative partner") << QByteArray("{\"shape\": \"negative\"}") << -30.0 << 30.0;
    // 2 % of a 3000-unit rise.
    QTest::newRow("positive partner") << QByteArray("{\"shape\": \"positive\", \"ct\": 18}") << 35.0 << 85.0;
}

void TestSimOptics::negativeTubeShowsOnlyCrosstalk()
{
    QFETCH(QByteArray, partner);
    QFETCH(double, minRise);
    QFETCH(double, maxRise);
    SimTestBoard board(scenarioWith(2, "{\"shape\": \"negative\"}", partner.constData()));
    const QVector<double> y = programCurve(runReads(board, {2}).first());
    // This is the rise from read 11 to read 40 of tube 2's FAM curve, while its HEX partner is
    // varied.
    const double rise = y.last() - y[10];
    QVERIFY2(rise >= minRise && rise <= maxRise, QByteArray::number(rise));
    // Whatever the partner, the analysis' flat-curve limit of 100 is not reached.
    QVERIFY(*std::max_element(y.begin(), y.end()) - *std::min_element(y.begin(), y.end()) < 100.0);
}

void TestSimOptics::photodiodeSeesOnlyItsOwnLitLed()
{
    SimTestBoard board(scenarioWith(0, "{\"shape\": \"negative\"}", "{\"shape\": \"negative\"}"));
    const int dark = int(Optics::kDarkCounts / 4); // ten conversions summed, divided by 40
    board.setCurrent(80.0);
    board.startBlank();

    // Grayscale shifted in but not latched yet: dark.
    board.lightLed(Optics::ledOfHole(0), false);
    // Hole 0's LED is loaded with false and its channel selected before any latch.
    board.selectChannel(Optics::channelOfHole(0));
    QCOMPARE(board.averagedRead(), dark);
    // After the latch the same channel must read over 50 times the dark level.
    board.pulseLatch();
    const int lit = board.averagedRead();
    QVERIFY2(lit > 50 * dark, QByteArray::number(lit));

    // The same tube's other channel, and an unrelated one, see nothing of this LED.
    board.selectChannel(Optics::channelOfHole(8));
    QCOMPARE(board.averagedRead(), dark);
    board.selectChannel(Optics::channelOfHole(5));
    QCOMPARE(board.averagedRead(), dark);

    // Without the blank signal the outputs stay off.
    board.selectChannel(Optics::channelOfHole(0));
    board.startBlank(false);
    QCOMPARE(board.averagedRead(), dark);
    board.startBlank(true);
    // Turning the blank back on gives exactly the lit reading again, so the latched LED state
    // outlasts the blank going off.
    QCOMPARE(board.averagedRead(), lit);
}

void TestSimOptics::signalFollowsLedCurrent()
{
    SimTestBoard board(scenarioWith(4, "{\"shape\": \"flat\"}", "{}"));
    const int dark = int(Optics::kDarkCounts / 4);
    board.startBlank();
    board.setCurrent(20.0);
    // The dark offset is taken off each read, so only the lit part is compared.
    const int low = board.readHole(4) - dark;
    board.setCurrent(80.0);
    const int high = board.readHole(4) - dark;
    // The expected ratio uses the potentiometer's reported current at each setting, fetched by
    // going back to 20. The measured ratio must match it within 0.01.
    const double expected = board.instrument().potentiometer()->currentMa();
    board.setCurrent(20.0);
    const double ratio = expected / board.instrument().potentiometer()->currentMa();
    QVERIFY2(std::abs(double(high) / low - ratio) < 0.01, QByteArray::number(double(high) / low));
}

QTEST_GUILESS_MAIN(TestSimOptics)
#include "tst_simoptics.moc"
