/*
 * Builds a QPainterPath of cubic Bezier segments through the given points. createSmoothCurve asks
 * calculateControlPoints for two control points per segment; that routine sets up one tridiagonal
 * system per coordinate for the first control points, solves each with calculateFirstControlPoints
 * and derives each second control point from the next segment's first one.
 */
#include "measure/SmoothCurveCreator.h"

#include <vector>

QPainterPath SmoothCurveCreator::createSmoothCurve(const QVector<QPointF> &points)
{
    QPainterPath path;
    if (points.size() < 2)
        return path;
    QVector<QPointF> first;
    QVector<QPointF> second;
    calculateControlPoints(points, &first, &second);
    path.moveTo(points[0]);
    for (int i = 0; i < points.size() - 1; ++i)
        path.cubicTo(first[i], second[i], points[i + 1]);
    return path;
}

void SmoothCurveCreator::calculateControlPoints(const QVector<QPointF> &knots, QVector<QPointF> *firstControlPoints,
                                                QVector<QPointF> *secondControlPoints)
{
    const int n = knots.size() - 1;
    if (n < 1)
        return;
    // New points are appended after whatever the vectors already hold; first and second point at
    // the new ones only.
    const int base = firstControlPoints->size();
    const int secondBase = secondControlPoints->size();
    for (int i = 0; i < n; ++i) {
        firstControlPoints->append(QPointF());
        secondControlPoints->append(QPointF());
    }
    QPointF *first = firstControlPoints->data() + base;
    QPointF *second = secondControlPoints->data() + secondBase;

    if (n == 1) {
        // A straight line: the control points split it in thirds.
        first[0] = (2 * knots[0] + knots[1]) / 3;
        second[0] = 2 * first[0] - knots[0];
        return;
    }

    // Right-hand side per coordinate: 4·Kᵢ + 2·Kᵢ₊₁ inside, with end rows matching the solver's
    // first and last diagonals.
    std::vector<double> rhs(n);
    for (int i = 1; i < n - 1; ++i)
        rhs[i] = 4 * knots[i].x() + 2 * knots[i + 1].x();
    rhs[0] = knots[0].x() + 2 * knots[1].x();
    rhs[n - 1] = (8 * knots[n - 1].x() + knots[n].x()) / 2.0;
    double *xs = nullptr;
    calculateFirstControlPoints(xs, rhs.data(), n);

    for (int i = 1; i < n - 1; ++i)
        rhs[i] = 4 * knots[i].y() + 2 * knots[i + 1].y();
    rhs[0] = knots[0].y() + 2 * knots[1].y();
    rhs[n - 1] = (8 * knots[n - 1].y() + knots[n].y()) / 2.0;
    double *ys = nullptr;
    calculateFirstControlPoints(ys, rhs.data(), n);

    // A second control point mirrors the next segment's first one across their shared knot; the
    // last lies halfway between the final knot and its segment's first control point.
    for (int i = 0; i < n; ++i) {
        first[i] = QPointF(xs[i], ys[i]);
        if (i < n - 1)
            second[i] = QPointF(2 * knots[i + 1].x() - xs[i + 1], 2 * knots[i + 1].y() - ys[i + 1]);
        else
            second[i] = QPointF((knots[n].x() + xs[n - 1]) / 2, (knots[n].y() + ys[n - 1]) / 2);
    }
    delete[] xs;
    delete[] ys;
}

void SmoothCurveCreator::calculateFirstControlPoints(double *&x, const double *rhs, int n)
{
    // The caller owns x; tmp keeps the forward-sweep factors for the back substitution. For n = 2
    // the pivots are 2 and 3.5 - 0.5 = 3.
    x = new double[n];
    std::vector<double> tmp(n);
    double b = 2.0;
    x[0] = rhs[0] / b;
    // Thomas algorithm: 2 on the first diagonal element, 4 inside, 3.5 last,
    // 1 on both off-diagonals.
    for (int i = 1; i < n; ++i) {
        tmp[i] = 1 / b;
        b = (i < n - 1 ? 4.0 : 3.5) - tmp[i];
        x[i] = (rhs[i] - x[i - 1]) / b;
    }
    for (int i = 1; i < n; ++i)
        x[n - i - 1] -= tmp[n - i] * x[n - i];
}
