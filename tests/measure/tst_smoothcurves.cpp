/*
 * Checks two curve builders against the geometry they must keep. SmoothCurveGenerator samples a
 * fixed number of steps per interval between the given points, using a tension and an open or
 * closed flag. SmoothCurveCreator turns knots into cubic Bézier segments through control points
 * from calculateControlPoints. Each test builds a path, reads its elements back as points through
 * the helpers and compares them within a small tolerance.
 */
#include "measure/SmoothCurveCreator.h"
#include "measure/SmoothCurveGenerator.h"

#include <QPainterPath>
#include <QtTest>

namespace {

// Reads element i as a plain point whatever its type, so move-to, line-to and curve control
// elements are all compared the same way.
QPointF elementAt(const QPainterPath &path, int i)
{
    const QPainterPath::Element e = path.elementAt(i);
    return QPointF(e.x, e.y);
}

// Compares each coordinate separately within eps, so 1e-4 absorbs rounding from the sampling
// arithmetic.
bool near(const QPointF &a, const QPointF &b, double eps = 1e-4)
{
    return qAbs(a.x() - b.x()) < eps && qAbs(a.y() - b.y()) < eps;
}

} // namespace

class TestSmoothCurves : public QObject
{
    Q_OBJECT

private slots:
    void twoPointsGiveAStraightOpenCurve();
    void zeroTensionEasesBetweenEnds();
    void collinearPointsStayOnTheirLine_data();
    void collinearPointsStayOnTheirLine();
    void closedSquareStartsAtItsLastCornerAndCloses();
    void pointListAndFlatListAgree();

    void twoKnotsGiveOneStraightBezier();
    void innerKnotsKeepSlopeAndCurvatureContinuous();
    void fewerThanTwoKnotsGiveNothing();
};

void TestSmoothCurves::twoPointsGiveAStraightOpenCurve()
{
    const QPointF p0(10, 20);
    const QPointF p1(42, 4);
    const QPainterPath path = SmoothCurveGenerator::generateSmoothCurve(QList<QPointF>{p0, p1}, false, 0.5, 16);
    // 17 points are generated; the last one is not joined.
    QCOMPARE(path.elementCount(), 16);
    QVERIFY(path.elementAt(0).isMoveTo());
    QVERIFY(near(elementAt(path, 0), p0));
    double previous = -1;
    for (int i = 0; i < 16; ++i) {
        // Position along P0 -> P1 and distance from that line.
        const QPointF d = elementAt(path, i) - p0;
        const QPointF dir = p1 - p0;
        // along projects the sample onto P1 − P0, scaled so that P0 is 0 and P1 is 1; off is the
        // 2D cross product, zero exactly when the sample lies on the line.
        const double along = QPointF::dotProduct(d, dir) / QPointF::dotProduct(dir, dir);
        const double off = d.x() * dir.y() - d.y() * dir.x();
        QVERIFY2(qAbs(off) < 1e-3, qPrintable(QString::number(i)));
        // Strictly rising and below 1 means the samples move forward and never reach P1, which
        // matches the dropped last point.
        QVERIFY(along > previous && along < 1.0);
        previous = along;
    }
}

void TestSmoothCurves::zeroTensionEasesBetweenEnds()
{
    const QPainterPath path =
        SmoothCurveGenerator::generateSmoothCurve(QList<QPointF>{QPointF(0, 0), QPointF(16, 16)}, false, 0.0, 16);
    // Without tangents a quarter of the way along only 15.625 % of the distance is covered.
    QVERIFY(near(elementAt(path, 4), QPointF(2.5, 2.5)));
    // Element i sits at t = i / 16. The ease 3t² − 2t³ gives 0.15625 at t = 0.25 (2.5 of 16) and
    // 0.5 at t = 0.5 (8 of 16), and these two checks expect exactly that.
    QVERIFY(near(elementAt(path, 8), QPointF(8, 8)));
}

void TestSmoothCurves::collinearPointsStayOnTheirLine_data()
{
    QTest::addColumn<double>("tension");
    QTest::newRow("0") << 0.0;
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("1") << 1.0;
}

void TestSmoothCurves::collinearPointsStayOnTheirLine()
{
    QFETCH(double, tension);
    const QPainterPath path = SmoothCurveGenerator::generateSmoothCurve(
        QList<QPointF>{QPointF(0, 1), QPointF(10, 21), QPointF(20, 41)}, false, tension, 8);
    // Two intervals of 8 steps give more than 8 elements, which shows the second interval was
    // sampled too.
    QVERIFY(path.elementCount() > 8);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF p = elementAt(path, i);
        // The points lie on y = 2x + 1, so for every tension in the rows each sample must stay on
        // that line and within x 0..20, never overshooting the end points.
        QVERIFY(qAbs(p.y() - (2 * p.x() + 1)) < 1e-4);
        QVERIFY(p.x() >= -1e-6 && p.x() <= 20 + 1e-6);
    }
}

void TestSmoothCurves::closedSquareStartsAtItsLastCornerAndCloses()
{
    const QList<QPointF> square{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)};
    const QPainterPath path = SmoothCurveGenerator::generateSmoothCurve(square, true, 0.5, 4);
    // The first interval runs from the last corner to the first; the path
    // passes every corner in order and closes where it began.
    QVERIFY(near(elementAt(path, 0), square.last()));
    int corner = 0;
    // Looks for corners 0, 1 and 2 in that order, skipping the first and last elements, which both
    // sit on corner 3; a count of 3 proves they were passed in order.
    for (int i = 1; i < path.elementCount() - 1 && corner < 3; ++i) {
        if (near(elementAt(path, i), square[corner]))
            ++corner;
    }
    QCOMPARE(corner, 3);
    QVERIFY(near(elementAt(path, path.elementCount() - 1), square.last()));
    // Four intervals of 4 steps each; more than 12 elements means all four were sampled, including
    // the closing one.
    QVERIFY(path.elementCount() > 12);
}

void TestSmoothCurves::pointListAndFlatListAgree()
{
    const QList<QPointF> points{QPointF(1, 5), QPointF(3, 2), QPointF(6, 8), QPointF(9, 1)};
    // The same four points as x, y pairs; both overloads must produce identical paths.
    const QList<double> flat{1, 5, 3, 2, 6, 8, 9, 1};
    QCOMPARE(SmoothCurveGenerator::generateSmoothCurve(points, false, 0.5, 16),
             SmoothCurveGenerator::generateSmoothCurve(flat, false, 0.5, 16));
}

void TestSmoothCurves::twoKnotsGiveOneStraightBezier()
{
    const QPointF p0(3, 9);
    const QPointF p1(30, 0);
    const QPainterPath path = SmoothCurveCreator::createSmoothCurve({p0, p1});
    // A move-to plus one cubic, whose three elements are the two control points and the end knot.
    QCOMPARE(path.elementCount(), 4);
    QVERIFY(path.elementAt(1).type == QPainterPath::CurveToElement);
    // Controls at one and two thirds of the chord make the cubic a straight line traced at even
    // speed.
    QVERIFY(near(elementAt(path, 1), (2 * p0 + p1) / 3));
    QVERIFY(near(elementAt(path, 2), (p0 + 2 * p1) / 3));
    QVERIFY(near(elementAt(path, 3), p1));
}

void TestSmoothCurves::innerKnotsKeepSlopeAndCurvatureContinuous()
{
    const QVector<QPointF> knots{QPointF(0, 0), QPointF(10, 30), QPointF(25, 5), QPointF(40, 20), QPointF(50, -10)};
    QVector<QPointF> first;
    QVector<QPointF> second;
    // Five knots give four segments; first[i] and second[i] are the inner control points of the
    // segment from knots[i] to knots[i + 1].
    SmoothCurveCreator::calculateControlPoints(knots, &first, &second);
    QCOMPARE(first.size(), 4);
    QCOMPARE(second.size(), 4);
    for (int i = 0; i + 1 < first.size(); ++i) {
        // For a cubic P0..P3, B'(1) ∝ P3 − P2 and B'(0) ∝ P1 − P0, while B''(1) ∝ P1 − 2P2 + P3
        // and B''(0) ∝ P0 − 2P1 + P2; the factors 3 and 6 cancel in each comparison.
        const QPointF k = knots[i + 1];
        // Slope: end of segment i against start of segment i + 1.
        QVERIFY(near(k - second[i], first[i + 1] - k));
        // Curvature: B''(1) of segment i against B''(0) of segment i + 1.
        QVERIFY(near(first[i] - 2 * second[i] + k, k - 2 * first[i + 1] + second[i + 1]));
    }
    // Free ends: no curvature at the first and last knot.
    QVERIFY(near(knots[0] - 2 * first[0] + second[0], QPointF(0, 0)));
    // The last segment is index 3 and ends at knots[4].
    QVERIFY(near(first[3] - 2 * second[3] + knots[4], QPointF(0, 0)));
}

void TestSmoothCurves::fewerThanTwoKnotsGiveNothing()
{
    // Fewer than two knots cannot form a segment, so both cases must give an empty path.
    QVERIFY(SmoothCurveCreator::createSmoothCurve({}).isEmpty());
    QVERIFY(SmoothCurveCreator::createSmoothCurve({QPointF(1, 1)}).isEmpty());
}

QTEST_GUILESS_MAIN(TestSmoothCurves)
#include "tst_smoothcurves.moc"
