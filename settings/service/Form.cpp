/*
 * Paints a demonstration of SmoothCurveGenerator: an open curve through twelve random points drawn
 * once at construction and mapped into the upper half, and a closed curve through the alternating
 * tips and inner corners of a four-pointed star in the lower half. Only fractions are stored, so
 * each paint recomputes both point lists from the current size, and a resize keeps the same
 * shapes.
 */
#include "settings/service/Form.h"

#include "measure/SmoothCurveGenerator.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtMath>

namespace {
const int kRandomPoints = 12;
const int kStarTips = 4;
const double kTension = 0.5;
const int kSegments = 16;
const double kMargin = 0.05;          // of the width and of each half's height
const double kStarInnerRadius = 0.4;  // of the outer radius
const QColor kGround(0xF7, 0xFE, 0xFD);
const QColor kRandomColour(0x00, 0x9B, 0x4D);
const QColor kStarColour(0x1E, 0x5A, 0xA8);
const qreal kPenWidth = 2;
} // namespace

Form::Form(QWidget *parent)
    : QWidget(parent)
{
    QRandomGenerator *random = QRandomGenerator::global();
    for (int i = 0; i < kRandomPoints; ++i)
        m_random << QPointF(double(i) / (kRandomPoints - 1), random->generateDouble());
}

QList<QPointF> Form::randomPoints() const
{
    // The upper half is inset by 5% of the width on each side and by 2.5% of the full height at
    // top and bottom. For a 200 by 400 widget the band starts at (10, 10) and is 180 by 180.
    const QRectF band = QRectF(0, 0, width(), height() / 2.0)
                            .adjusted(width() * kMargin, height() * kMargin / 2, -width() * kMargin,
                                      -height() * kMargin / 2);
    QList<QPointF> points;
    for (const QPointF &f : m_random)
        points << QPointF(band.left() + f.x() * band.width(), band.top() + f.y() * band.height());
    return points;
}

// Tips and inner corners alternate round the centre, the first tip straight up.
QList<QPointF> Form::starPoints() const
{
    const QPointF centre(width() / 2.0, height() * 0.75);
    // The radius fits the lower half, shrunk by 10%. For 200 by 400 it is min(100, 100) * 0.9 =
    // 90, and the inner corners lie at 36.
    const double outer = qMin(width() / 2.0, height() / 4.0) * (1 - 2 * kMargin);
    QList<QPointF> points;
    for (int i = 0; i < 2 * kStarTips; ++i) {
        // The eight points are a quarter turn (pi / 4) apart; -pi / 2 points up because screen y
        // grows downwards.
        const double angle = -M_PI / 2 + i * M_PI / kStarTips;
        const double radius = i % 2 == 0 ? outer : outer * kStarInnerRadius;
        points << centre + QPointF(qCos(angle) * radius, qSin(angle) * radius);
    }
    return points;
}

QPainterPath Form::randomCurve() const
{
    return SmoothCurveGenerator::generateSmoothCurve(randomPoints(), false, kTension, kSegments);
}

QPainterPath Form::starCurve() const
{
    return SmoothCurveGenerator::generateSmoothCurve(starPoints(), true, kTension, kSegments);
}

void Form::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // The background is filled before antialiasing is switched on; only the two curves are
    // antialiased.
    painter.fillRect(rect(), kGround);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kRandomColour, kPenWidth));
    painter.drawPath(randomCurve());
    painter.setPen(QPen(kStarColour, kPenWidth));
    painter.drawPath(starCurve());
}
