#ifndef SMOOTHCURVECREATOR_H
#define SMOOTHCURVECREATOR_H

#include <QPainterPath>
#include <QPointF>
#include <QVector>

// A smooth path through points: one cubic Bezier segment between each pair
// of neighbours, with control points that keep the first and second
// derivatives continuous.
class SmoothCurveCreator
{
public:
    // Empty for fewer than two points.
    static QPainterPath createSmoothCurve(const QVector<QPointF> &points);
    // Appends the first and second control points of the knots.size() - 1 segments.
    static void calculateControlPoints(const QVector<QPointF> &knots, QVector<QPointF> *firstControlPoints,
                                       QVector<QPointF> *secondControlPoints);
    // Allocates `x` (n values) and solves the tridiagonal system for it; the
    // caller releases it with delete[].
    static void calculateFirstControlPoints(double *&x, const double *rhs, int n);
};

#endif
