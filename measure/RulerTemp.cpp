/*
 * Draws a thermometer widget. paintEvent paints the background, the ruler on the chosen sides, the
 * empty bar and bulb, the filled bar and bulb, and the value text, in that order so each layer
 * covers the one before. resetGeometry derives radius, bar size and bar x from the widget size,
 * and runs at construction and on every resize. drawBar stores the bulb rectangle that drawValue
 * sizes and centres its text in, so drawValue depends on drawBar running first. setValue clamps to
 * the range and either jumps or starts the timer, whose updateValue steps currentValue toward
 * value; painting uses currentValue.
 */
#include "measure/RulerTemp.h"
#include "measure/GaugeText.h"

#include "platform/Clock.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
const int kAnimationMs = 10;
const int kMaxPrecision = 3;
const int kFontPointSize = 4;
const int kRadiusDivisor = 5;
const double kRightBarDivisor = 1.3;
const int kRulerGap = 5;
const int kLongTick = 10;
const int kShortTick = 7;
const int kLabelWidth = 30;
const int kLabelHeight = 15;
const int kLeftLabelOffset = 45;
const int kRightLabelOffset = 10 + 5;
const int kMinInset = 2;
const int kMarkLength = 15;
const int kMarkHalfHeight = 7;
const double kBulbTextScale = 0.55;
// Share of the bulb's width a reading may take and stay inside its round.
const double kBulbTextWidth = 0.8;
const QSize kSizeHint(130, 350);
const QSize kMinimumSizeHint(20, 50);
} // namespace

RulerTemp::RulerTemp(QWidget *parent)
    : QWidget(parent)
    , minValue(0)
    , maxValue(100)
    , value(0)
    , precision(0)
    , longStep(10)
    , shortStep(2)
    , space(10)
    , animation(false)
    , animationStep(1.0)
    , showUserValue(false)
    , userValue(80)
    , userValueColor(255, 107, 107)
    , bgColorStart(255, 255, 255)
    , bgColorEnd(255, 255, 255)
    , lineColor(0, 0, 0)
    , barBgColor(230, 230, 230)
    , barColor(100, 184, 255)
    , barPosition(BarPosition_Center)
    , tickPosition(TickPosition_Both)
    , currentValue(0)
    , reverse(false)
    , radius(0)
    , barHeight(0)
    , barWidth(0)
    , barX(0)
    , timer(new QTimer(this))
{
    // Each timeout calls updateValue, which moves currentValue by one animationStep. For example,
    // going from 10 to 80 with step 1 takes about 70 ticks.
    timer->setInterval(Clock::interval(kAnimationMs));
    connect(timer, SIGNAL(timeout()), this, SLOT(updateValue()));
    setFont(QFont(QStringLiteral("Arial"), kFontPointSize));
    resetGeometry();
}

RulerTemp::~RulerTemp()
{
    if (timer->isActive())
        timer->stop();
}

QSize RulerTemp::sizeHint() const
{
    return kSizeHint;
}

QSize RulerTemp::minimumSizeHint() const
{
    return kMinimumSizeHint;
}

void RulerTemp::resetGeometry()
{
    const int w = width();
    const int h = height();
    // For example, a 130×350 widget gives radius 26, barHeight 298, barWidth 17 and, when centred,
    // barX 65. BarPosition_Left would put barX at 32.
    radius = qMin(w, h) / kRadiusDivisor;
    barHeight = h - 2 * radius;
    barWidth = (2 * radius) / 3;
    if (barPosition == BarPosition_Left)
        barX = w / 4;
    else if (barPosition == BarPosition_Right)
        barX = int(w / kRightBarDivisor);
    else
        barX = w / 2;
}

void RulerTemp::resizeEvent(QResizeEvent *)
{
    resetGeometry();
}

void RulerTemp::updateValue()
{
    // reverse, set by setValue, gives the direction. On the tick after currentValue reaches or
    // passes value, it is snapped to value and the timer stops.
    if (!reverse) {
        if (currentValue >= value) {
            currentValue = value;
            timer->stop();
        } else {
            currentValue += animationStep;
        }
    } else {
        if (currentValue <= value) {
            currentValue = value;
            timer->stop();
        } else {
            currentValue -= animationStep;
        }
    }
    update();
}

void RulerTemp::setRange(double minValue, double maxValue)
{
    // A range whose minimum is not below its maximum is ignored. Otherwise the value is pulled
    // inside the new range through setValue, which emits valueChanged. For example, range 0–50
    // with value 80 sets 50.
    if (minValue >= maxValue)
        return;
    this->minValue = minValue;
    this->maxValue = maxValue;
    if (minValue > value)
        setValue(minValue);
    else if (maxValue < value)
        setValue(maxValue);
    update();
}

void RulerTemp::setRange(int minValue, int maxValue)
{
    setRange(double(minValue), double(maxValue));
}

void RulerTemp::setMinValue(double minValue)
{
    // Both single-bound setters pass the pair through setRange's check. For example,
    // setMinValue(120) while the maximum is 100 changes nothing.
    setRange(minValue, maxValue);
}

void RulerTemp::setMaxValue(double maxValue)
{
    setRange(minValue, maxValue);
}

void RulerTemp::setValue(double value)
{
    // Only the raw argument is compared with the stored value. An unchanged value does nothing,
    // while setting 150 with 100 stored at maximum 100 still emits valueChanged(100).
    if (value == this->value)
        return;
    const double clamped = qBound(minValue, value, maxValue);
    // When the clamped value equals the stored one, reverse keeps its earlier direction.
    if (clamped < this->value)
        reverse = true;
    else if (clamped > this->value)
        reverse = false;
    this->value = clamped;
    emit valueChanged(clamped);
    // With animation, the timer moves currentValue. Without it, currentValue jumps at once and the
    // next paint shows it.
    if (animation) {
        timer->start();
    } else {
        currentValue = clamped;
        update();
    }
}

void RulerTemp::setValue(int value)
{
    setValue(double(value));
}

void RulerTemp::setPrecision(int precision)
{
    // Precisions above kMaxPrecision are ignored. The precision is used for ruler labels only.
    if (precision <= kMaxPrecision && precision != this->precision) {
        this->precision = precision;
        update();
    }
}

void RulerTemp::setLongStep(int longStep)
{
    // longStep may not drop below shortStep, so setting both can depend on order. To go from 10/2
    // to 50/20, set longStep first, because shortStep 20 would be refused while longStep is 10.
    if (longStep < shortStep || longStep == this->longStep)
        return;
    this->longStep = longStep;
    update();
}

void RulerTemp::setShortStep(int shortStep)
{
    if (shortStep > longStep || shortStep == this->shortStep)
        return;
    this->shortStep = shortStep;
    update();
}

void RulerTemp::setUserValue(double userValue)
{
    // Values outside the current range are ignored rather than clamped, and a later setRange
    // leaves userValue where it is.
    if (userValue < minValue || userValue > maxValue || userValue == this->userValue)
        return;
    this->userValue = userValue;
    update();
}

void RulerTemp::setUserValue(int userValue)
{
    setUserValue(double(userValue));
}

void RulerTemp::setBarPosition(BarPosition barPosition)
{
    // The bar moves at the next resize.
    if (barPosition == this->barPosition)
        return;
    this->barPosition = barPosition;
    update();
}

// Each generated setter stores the value and repaints only when the new value differs from the
// old.
#define RULERTEMP_SETTER(name, type, field) \
    void RulerTemp::name(type v)            \
    {                                       \
        if (field != v) {                   \
            field = v;                      \
            update();                       \
        }                                   \
    }

RULERTEMP_SETTER(setSpace, int, space)
RULERTEMP_SETTER(setAnimation, bool, animation)
RULERTEMP_SETTER(setAnimationStep, double, animationStep)
RULERTEMP_SETTER(setShowUserValue, bool, showUserValue)
RULERTEMP_SETTER(setUserValueColor, QColor, userValueColor)
RULERTEMP_SETTER(setBgColorStart, QColor, bgColorStart)
RULERTEMP_SETTER(setBgColorEnd, QColor, bgColorEnd)
RULERTEMP_SETTER(setLineColor, QColor, lineColor)
RULERTEMP_SETTER(setBarBgColor, QColor, barBgColor)
RULERTEMP_SETTER(setBarColor, QColor, barColor)
RULERTEMP_SETTER(setTickPosition, TickPosition, tickPosition)

#undef RULERTEMP_SETTER

QString RulerTemp::valueText() const
{
    // Uses QString::arg's default formatting and not precision, so 36.5 shows as "36.5" and 80 as
    // "80".
    return QString("%1").arg(currentValue);
}

bool RulerTemp::rulerDrawable() const
{
    // Steps below 1 would never reach the bottom of the scale.
    return shortStep >= 1 && longStep >= 1;
}

QStringList RulerTemp::rulerLabels() const
{
    QStringList labels;
    if (!rulerDrawable())
        return labels;
    // Labels come from whole-number steps of shortStep down from int(maxValue), and a step is kept
    // when longStep divides it. For example, range 0–100 with steps 10/2 gives "100", "90", … "0".
    for (int v = int(maxValue); double(v) >= minValue; v -= shortStep) {
        if (v % longStep == 0)
            labels << QString("%1").arg(double(v), 0, 'f', precision);
    }
    return labels;
}

double RulerTemp::levelOf(double t) const
{
    // minValue sits at y = height − space − 2·radius, and each unit rises by perUnit, so the range
    // fills the height less the margins and the bulb. For example, 130×350 with space 10 over
    // 0–100 gives perUnit 2.78, so 0 is at y 288 and 100 at y 10.
    const double perUnit = (height() - 2.0 * (radius + space)) / (maxValue - minValue);
    return (height() - space - 2 * radius) - (t - minValue) * perUnit;
}

void RulerTemp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawBg(&painter);
    if (tickPosition == TickPosition_Left || tickPosition == TickPosition_Both)
        drawRuler(&painter, false);
    if (tickPosition == TickPosition_Right || tickPosition == TickPosition_Both)
        drawRuler(&painter, true);
    drawBarBg(&painter);
    drawBar(&painter);
    drawValue(&painter);
}

void RulerTemp::drawBg(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, height()));
    gradient.setColorAt(0.0, bgColorStart);
    gradient.setColorAt(1.0, bgColorEnd);
    painter->setBrush(gradient);
    painter->drawRect(QRect(0, 0, width(), height()));
    painter->restore();
}

void RulerTemp::drawRuler(QPainter *painter, bool rightSide)
{
    if (!rulerDrawable())
        return;
    painter->save();
    painter->setPen(lineColor);
    // The top tick sits at space + inset, in line with the filled bar's inset. Each tick then
    // moves down by shortStep·perUnit, the same scale levelOf uses.
    const int inset = qMax(barWidth / 8, kMinInset);
    const double perUnit = (height() - 2.0 * (radius + space)) / (maxValue - minValue);
    const int sign = rightSide ? 1 : -1;
    // The ruler line stands kRulerGap beyond the bar edge on its side, and sign turns ticks and
    // labels outward on the left.
    const double lineX = barX + sign * (barWidth / 2 + kRulerGap);
    painter->drawLine(QPointF(lineX, space + inset), QPointF(lineX, height() - 2 * radius - kRulerGap));

    const double fontHeight = painter->fontMetrics().height();
    double y = space + inset;
    for (int v = int(maxValue); double(v) >= minValue; v -= shortStep) {
        if (v % longStep == 0) {
            painter->drawLine(QPointF(lineX + sign * kLongTick, y), QPointF(lineX, y));
            const int top = int(y - fontHeight / 3.0);
            const QString text = QString("%1").arg(double(v), 0, 'f', precision);
            if (rightSide)
                painter->drawText(QRect(int(lineX + kRightLabelOffset), top, kLabelWidth, kLabelHeight),
                                  Qt::AlignLeft | Qt::AlignVCenter, text);
            else
                painter->drawText(QRect(int(lineX - kLeftLabelOffset), top, kLabelWidth, kLabelHeight),
                                  Qt::AlignRight | Qt::AlignVCenter, text);
        } else {
            painter->drawLine(QPointF(lineX + sign * kShortTick, y), QPointF(lineX, y));
        }
        y += shortStep * perUnit;
    }
    painter->restore();
}

void RulerTemp::drawBarBg(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(barBgColor);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // The background bar starts at y = space and runs barHeight. The bulb circle's bottom sits 2
    // px above the widget's bottom edge.
    path.addRect(QRectF(barX - barWidth / 2, space, barWidth, barHeight));
    path.addEllipse(QRectF(barX - radius, height() - 2 * radius - 2, 2 * radius, 2 * radius));
    painter->drawPath(path);
    painter->restore();
}

void RulerTemp::drawBar(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(barColor);
    const int inset = qMax(barWidth / 8, kMinInset);
    // k shrinks the filled bulb inside the background bulb, as inset does for the bar, so a rim of
    // barBgColor stays visible around both.
    const int k = qMax(radius / 6, kMinInset);
    const int top = int(levelOf(currentValue));
    // The fill runs from the value's level down to y = height − radius + inset, past the bulb
    // centre, so the bar and the bulb join without a gap.
    barRect = QRectF(barX - barWidth / 2 + inset, top + inset, barWidth - 2 * inset, radius + barHeight - top);
    circleRect = QRectF(barX - radius + k, height() - 2 * radius - 2 + k, 2 * (radius - k), 2 * (radius - k));
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(barRect);
    path.addEllipse(circleRect);
    painter->drawPath(path);

    if (showUserValue) {
        painter->setBrush(userValueColor);
        // The marks are triangles pointing at the bar from each side that has a ruler, with their
        // tip kRulerGap from the bar edge at userValue's level.
        const double yu = levelOf(userValue);
        if (tickPosition == TickPosition_Left || tickPosition == TickPosition_Both) {
            const int tip = int(barX - barWidth / 2 - kRulerGap);
            const QPoint mark[3] = {QPoint(tip, int(yu)), QPoint(tip - kMarkLength, int(yu - kMarkHalfHeight)),
                                    QPoint(tip - kMarkLength, int(yu + kMarkHalfHeight))};
            painter->drawPolygon(mark, 3);
        }
        if (tickPosition == TickPosition_Right || tickPosition == TickPosition_Both) {
            const int tip = int(barX + barWidth / 2 + kRulerGap);
            const QPoint mark[3] = {QPoint(tip, int(yu)), QPoint(tip + kMarkLength, int(yu - kMarkHalfHeight)),
                                    QPoint(tip + kMarkLength, int(yu + kMarkHalfHeight))};
            painter->drawPolygon(mark, 3);
        }
    }
    painter->restore();
}

void RulerTemp::drawValue(QPainter *painter)
{
    painter->save();
    const QString text = valueText();
    // The font is fitted to the bulb. GaugeText::fitted receives a size from 0.55 of the bulb
    // width and a width limit of 0.8 of it, and circleRect comes from this paint's drawBar.
    painter->setFont(GaugeText::fitted(font(), int(circleRect.width() * kBulbTextScale), text,
                                       circleRect.width() * kBulbTextWidth));
    painter->setPen(Qt::white);
    painter->drawText(circleRect, Qt::AlignCenter, text);
    painter->restore();
}
