#ifndef SMOOTHCURVEGENERATOR_H
#define SMOOTHCURVEGENERATOR_H

#include <QList>
#include <QPainterPath>
#include <QPointF>

// Smooth paths through a series of points: cubic Hermite pieces with
// cardinal-spline tangents, sampled into short straight segments.
class SmoothCurveGenerator
{
public:
    // `points` holds the coordinates flat: x0, y0, x1, y1, ... At least two
    // points and one segment are expected.
    static QPainterPath generateSmoothCurve(QList<double> points, bool closed = false, double tension = 0.5,
                                            int segments = 16);
    static QPainterPath generateSmoothCurve(QList<QPointF> points, bool closed = false, double tension = 0.5,
                                            int segments = 16);
};

#endif
