/*
 * Draws a cardinal spline: each span between neighbouring points is a cubic Hermite curve whose
 * end tangents are tension times the difference of the points around them, sampled at segments + 1
 * points and joined with straight lines. The list form holds x, y pairs; the QPointF overload
 * flattens its points and calls it.
 */
#include "measure/SmoothCurveGenerator.h"

QPainterPath SmoothCurveGenerator::generateSmoothCurve(QList<double> points, bool closed, double tension,
                                                       int segments)
{
    const int n = points.size() / 2;
    QList<double> q = points;
    if (n > 0) {
        const double firstX = points[0];
        const double firstY = points[1];
        const double lastX = points[2 * (n - 1)];
        const double lastY = points[2 * (n - 1) + 1];
        // Phantom end points give every span a neighbour on each side. Open curves repeat the
        // first and last point, so n points give n - 1 spans and one point gives none; closed
        // curves put the last point in front twice and the first at the end, adding a span from
        // the last point back to the first.
        if (closed) {
            q.prepend(lastY);
            q.prepend(lastX);
            q.prepend(lastY);
            q.prepend(lastX);
            q.append(firstX);
            q.append(firstY);
        } else {
            q.prepend(firstY);
            q.prepend(firstX);
            q.append(lastX);
            q.append(lastY);
        }
    }

    const int m = q.size() / 2;
    QList<QPointF> result;
    for (int j = 1; j < m - 2; ++j) {
        const double x0 = q[2 * j];
        const double y0 = q[2 * j + 1];
        const double x1 = q[2 * (j + 1)];
        const double y1 = q[2 * (j + 1) + 1];
        const double t1x = (x1 - q[2 * (j - 1)]) * tension;
        const double t1y = (y1 - q[2 * (j - 1) + 1]) * tension;
        const double t2x = (q[2 * (j + 2)] - x0) * tension;
        const double t2y = (q[2 * (j + 2) + 1] - y0) * tension;
        // Each span samples both of its ends, so the point where two spans meet appears twice in
        // result.
        for (int k = 0; k <= segments; ++k) {
            // The weights are taken in single precision, as the curves drawn
            // so far were.
            const float s = float(double(k) / segments);
            const float s3 = s * s * s;
            const float s2 = s * s;
            const float h1 = 2 * s3 - 3 * s2 + 1;
            const float h2 = -2 * s3 + 3 * s2;
            const double h3 = double(s3 - 2 * s2) + double(s);
            const float h4 = s3 - s2;
            result.append(QPointF(h1 * x0 + h2 * x1 + h3 * t1x + h4 * t2x,
                                  h1 * y0 + h2 * y1 + h3 * t1y + h4 * t2y));
        }
    }

    QPainterPath path;
    if (result.isEmpty())
        return path;
    path.moveTo(result[0]);
    // The last generated point is not joined.
    for (int i = 1; i < result.size() - 1; ++i)
        path.lineTo(result[i]);
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath SmoothCurveGenerator::generateSmoothCurve(QList<QPointF> points, bool closed, double tension,
                                                       int segments)
{
    QList<double> flat;
    flat.reserve(points.size() * 2);
    for (const QPointF &p : points) {
        flat.append(p.x());
        flat.append(p.y());
    }
    return generateSmoothCurve(flat, closed, tension, segments);
}
