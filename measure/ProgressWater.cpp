/*
 * Draws an integer value as water in a vessel of one of four shapes. paintEvent paints the
 * vessel's background and outline, then two translucent wave fills clipped to the vessel, then the
 * value text. The timer only requests repaints, and each repaint advances the wave phase m_offset,
 * so the waves move at the timer's rate and also step on any other repaint. setValue clamps into
 * the range and keeps the timer running only while the value lies strictly between minimum and
 * maximum. setRange refuses an empty or inverted range and pulls the value back inside.
 */
#include "measure/ProgressWater.h"
#include "measure/GaugeText.h"

#include "platform/Clock.h"

#include <QPainter>
#include <QPainterPath>
#include <QTime>
#include <QTimer>
#include <QtMath>
#include <cmath>

namespace {
const int kWaveMs = 70;
const double kPhaseStep = 0.6;
// setWaterHeight ignores anything above this; waterHeight scales the wave amplitude against the
// vessel's bottom coordinate.
const double kMaxWaterHeight = 0.1;
// Extra phase for the second wave when it runs against the first.
const double kReversePhase = 10.0;
// The lower wave is fainter and is painted first; the upper, denser wave goes over it.
const int kLowerAlpha = 100;
const int kUpperAlpha = 200;
// Text height as a share of the vessel's side; the longer clock text gets the smaller share.
const double kClockTextScale = 0.25;
const double kNumberTextScale = 0.5;
// Share of the circle's width a reading may take and stay inside its round.
const double kTextWidth = 0.85;
const int kFontPointSize = 8;
const QSize kSizeHint(200, 200);
const QSize kMinimumSizeHint(10, 10);
} // namespace

// Minimum and maximum both start at 0, so every setValue clamps to 0 until setRange gives a
// non-empty range.
ProgressWater::ProgressWater(QWidget *parent)
    : QWidget(parent)
    , minValue(0)
    , maxValue(0)
    , value(0)
    , borderWidth(0.0)
    , waterHeight(0.02)
    , waterDensity(2.0)
    , showValue(true)
    , showPercent(true)
    , reverse(false)
    , borderColor(0, 155, 77)
    , bgColor(255, 255, 255)
    , usedColor(100, 184, 255)
    , textColor(0, 0, 0)
    , percentStyle(PercentStyle_Circle)
    , m_offset(0)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(Clock::interval(kWaveMs));
    connect(m_timer, SIGNAL(timeout()), this, SLOT(update()));
    setFont(QFont(QStringLiteral("Arial"), kFontPointSize));
}

ProgressWater::~ProgressWater()
{
    if (m_timer->isActive())
        m_timer->stop();
}

QSize ProgressWater::sizeHint() const
{
    return kSizeHint;
}

QSize ProgressWater::minimumSizeHint() const
{
    return kMinimumSizeHint;
}

void ProgressWater::setRange(int minValue, int maxValue)
{
    // An empty or inverted range changes nothing; setRange(5, 5) leaves range and value as they
    // were.
    if (minValue >= maxValue)
        return;
    this->minValue = minValue;
    this->maxValue = maxValue;
    // Clamping goes through setValue, so it also emits valueChanged and starts or stops the waves.
    if (minValue > value)
        setValue(minValue);
    else if (maxValue < value)
        setValue(maxValue);
    update();
}

void ProgressWater::setMinValue(int minValue)
{
    // A minimum at or above the current maximum is refused by setRange.
    setRange(minValue, maxValue);
}

void ProgressWater::setMaxValue(int maxValue)
{
    setRange(minValue, maxValue);
}

void ProgressWater::setValue(int value)
{
    // The comparison is with the unclamped argument: with range 0..100 and value 100,
    // setValue(150) gets past it, clamps to 100 and still emits valueChanged(100).
    if (value == this->value)
        return;
    this->value = qBound(minValue, value, maxValue);
    update();
    emit valueChanged(this->value);
    // Waves roll only while the vessel is neither empty nor full.
    if (this->value == minValue || this->value == maxValue) {
        if (m_timer->isActive())
            m_timer->stop();
    } else if (!m_timer->isActive()) {
        m_timer->start();
    }
}

// Each generated setter repaints only when the stored field really changes.
#define PROGRESSWATER_SETTER(name, type, field) \
    void ProgressWater::name(type v)            \
    {                                           \
        if (field != v) {                       \
            field = v;                          \
            update();                           \
        }                                       \
    }

PROGRESSWATER_SETTER(setBorderWidth, double, borderWidth)
PROGRESSWATER_SETTER(setWaterDensity, double, waterDensity)
PROGRESSWATER_SETTER(setShowValue, bool, showValue)
PROGRESSWATER_SETTER(setShowPercent, bool, showPercent)
PROGRESSWATER_SETTER(setReverse, bool, reverse)
PROGRESSWATER_SETTER(setBorderColor, QColor, borderColor)
PROGRESSWATER_SETTER(setBgColor, QColor, bgColor)
PROGRESSWATER_SETTER(setUsedColor, QColor, usedColor)
PROGRESSWATER_SETTER(setTextColor, QColor, textColor)
PROGRESSWATER_SETTER(setPercentStyle, PercentStyle, percentStyle)

#undef PROGRESSWATER_SETTER

void ProgressWater::setWaterHeight(double waterHeight)
{
    // No lower bound is checked; only heights above the maximum are dropped.
    if (waterHeight > kMaxWaterHeight || waterHeight == this->waterHeight)
        return;
    this->waterHeight = waterHeight;
    update();
}

void ProgressWater::start()
{
    if (!m_timer->isActive())
        m_timer->start();
}

void ProgressWater::stop()
{
    if (m_timer->isActive())
        m_timer->stop();
}

QString ProgressWater::valueText() const
{
    // Value 3725 prints as "01:02:05"; QTime wraps at 24 hours, so 90000 prints as "01:00:00".
    if (showPercent)
        return QTime(0, 0).addSecs(value).toString(QStringLiteral("hh:mm:ss"));
    return QString::number(value);
}

void ProgressWater::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawBg(&painter);
    drawProgress(&painter);
    if (showValue)
        drawValue(&painter);
}

QPainterPath ProgressWater::cylinder(int x0, int y0, int cw, int ch, double e, bool water)
{
    // d is the shorter side, used for both round end caps; the body rectangle joins the caps along
    // the longer side.
    const int d = qMin(cw, ch);
    // The water's far end sits e further out than the outline's.
    const double shift = water ? e : 0.0;
    QPainterPath first;
    first.addEllipse(QRectF(x0, y0, d, d));
    QPainterPath second;
    QPainterPath body;
    if (ch < cw) {
        second.addEllipse(QRectF((cw - d) + shift, y0, d, d));
        body.addRect(QRectF(x0 + d / 2, y0, (cw - d) - e, ch));
    } else {
        second.addEllipse(QRectF(x0, (ch - d) + shift, d, d));
        body.addRect(QRectF(x0, y0 + d / 2, cw, (ch - d) - e));
    }
    return first.united(second).united(body);
}

void ProgressWater::drawBg(QPainter *painter)
{
    const int w = width();
    const int h = height();
    const double b = borderWidth;
    painter->save();
    painter->setBrush(bgColor);
    if (b != 0.0) {
        QPen pen(borderColor, b);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
    } else {
        painter->setPen(Qt::NoPen);
    }
    // The circle takes the shorter side less the border and is centred: 200x150 with border 4
    // gives d = 146 at (27, 2).
    if (percentStyle == PercentStyle_Circle) {
        const int d = int(qMin(w, h) - b);
        painter->drawEllipse(QRect((w - d) / 2, (h - d) / 2, d, d));
    } else {
        // The pen's stroke is centred on the outline, so insetting by half the border and
        // shrinking by the full border keeps the whole stroke inside the widget.
        const int x = int(b / 2);
        const int rw = int(w - b);
        const int rh = int(h - b);
        if (percentStyle == PercentStyle_Rect)
            painter->drawRect(QRect(x, x, rw, rh));
        else if (percentStyle == PercentStyle_Ellipse)
            painter->drawEllipse(QRect(x, x, rw, rh));
        else
            painter->drawPath(cylinder(x, x, rw, rh, b, false));
    }
    painter->restore();
}

void ProgressWater::drawProgress(QPainter *painter)
{
    const int w = width();
    const int h = height();
    const double b = borderWidth;
    int left;
    int top;
    int right;
    int bottom;
    int d = 0;
    if (percentStyle == PercentStyle_Circle) {
        // The water circle sits a full border inside, so it never covers the outline stroke.
        d = int(qMin(w, h) - 2 * b);
        left = (w - d) / 2;
        top = (h - d) / 2;
        right = (w + d) / 2;
        bottom = (h + d) / 2;
    } else {
        left = int(b);
        top = int(b);
        right = int(w - b);
        bottom = int(h - b);
    }

    const double p = double(value - minValue) / double(maxValue - minValue);
    // k is the waterline's y. For the circle it is measured from the circle's top: d = 100, top =
    // 50, p = 0.25 gives k = 125. For the other shapes it is measured from y = 0 as bottom * (1 -
    // p).
    const double k = percentStyle == PercentStyle_Circle ? top + d * (1 - p) : bottom * (1 - p);
    // With bottom 200 and the default waterHeight 0.02 the waves rise and fall 4 pixels.
    const double amplitude = bottom * waterHeight;
    // The waves span waterDensity half-periods from x = 0 to right, so the default of 2 draws one
    // full sine period.
    const double omega = waterDensity * M_PI / right;

    // The waves move one step per repaint, whatever caused it.
    m_offset += kPhaseStep;
    // The phase returns to 0 once it passes half the right edge.
    if (m_offset > right / 2)
        m_offset = 0;

    QPainterPath wave1;
    QPainterPath wave2;
    wave1.moveTo(left, bottom);
    wave2.moveTo(left, bottom);
    for (int x = left; x <= right; ++x) {
        double y1 = amplitude * std::sin(float(omega * x + m_offset)) + k;
        // Reversed, the second wave's phase falls with x, so it rolls the other way. Otherwise it
        // trails the first by omega * (right / 2), which is waterDensity * pi / 2 and half a
        // period at density 2.
        double y2 = reverse ? amplitude * std::sin(float(m_offset - omega * x + kReversePhase)) + k
                            : amplitude * std::sin(float(omega * x + m_offset + omega * (right / 2))) + k;
        // At either end of the range the surface is flat, matching the timer stopped by setValue:
        // empty leaves no water, full fills to the top.
        if (value == minValue) {
            y1 = bottom;
            y2 = bottom;
        }
        if (value == maxValue) {
            y1 = top;
            y2 = top;
        }
        wave1.lineTo(x, y1);
        wave2.lineTo(x, y2);
    }
    // Closing down to the bottom corners makes each wave path cover everything below its surface.
    wave1.lineTo(right, bottom);
    wave2.lineTo(right, bottom);
    wave1.closeSubpath();
    wave2.closeSubpath();

    QPainterPath shape;
    switch (percentStyle) {
    case PercentStyle_Rect:
        shape.addRect(QRectF(left, top, right, bottom));
        break;
    case PercentStyle_Circle:
        shape.addEllipse(QRectF(left, top, d, d));
        break;
    case PercentStyle_Ellipse:
        shape.addEllipse(QRectF(left, top, w - 2 * b, h - 2 * b));
        break;
    case PercentStyle_Cylinder:
        // The water cylinder is shrunk by the border and passed half the border as its end shift.
        shape = cylinder(left, top, int(right - b), int(bottom - b), b / 2, true);
        break;
    }

    painter->save();
    painter->setPen(Qt::NoPen);
    // Both fills use usedColor with different alpha, so the area where the waves overlap shows
    // darker.
    QColor lower = usedColor;
    lower.setAlpha(kLowerAlpha);
    painter->setBrush(lower);
    painter->drawPath(shape.intersected(wave1));
    QColor upper = usedColor;
    upper.setAlpha(kUpperAlpha);
    painter->setBrush(upper);
    painter->drawPath(shape.intersected(wave2));
    painter->restore();
}

void ProgressWater::drawValue(QPainter *painter)
{
    const double side = qMin(width(), height()) - borderWidth;
    painter->save();
    painter->setPen(textColor);
    const QString text = valueText();
    // The font height is a quarter of the side for clock text and half for a plain number;
    // GaugeText::fitted is also given 85% of the side as the width limit.
    painter->setFont(GaugeText::fitted(font(), int(side * (showPercent ? kClockTextScale : kNumberTextScale)), text,
                                       side * kTextWidth));
    painter->drawText(rect(), Qt::AlignCenter, text);
    painter->restore();
}
