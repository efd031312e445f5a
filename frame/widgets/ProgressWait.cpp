/*
 * Draws a busy indicator in one of seven styles. A timer steps currentValue from 0 up to maxValue
 * and then back to 0, and each step repaints. paintEvent maps a 200-unit square centred on the
 * widget onto its shorter side, calls the drawing routine for barStyle and then draws the
 * percentage text if showPercent is set. Setters repaint only when the value changes; setMaxValue
 * also restarts the count at zero, and setInterval changes the timer's period.
 */
#include "frame/widgets/ProgressWait.h"

#include "platform/Clock.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>

namespace {
const int kDefaultMaxValue = 10;
const int kDefaultInterval = 100;
const int kMinRadius = 20;
const int kMaxRadius = 40;
const int kOffsetRadius = 6;
// Figures are drawn in a square of +-100 units across the shorter side.
const double kHalfSquare = 100.0;
const int kMinimumAlpha = 30;
const int kFullAlpha = 255;
const int kPercentPixelSize = 40;
const int kPercentWeight = 75;
const QSize kSizeHint(100, 100);
const QSize kMinimumSizeHint(20, 20);

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}
}

ProgressWait::ProgressWait(QWidget *parent)
    : QWidget(parent)
    , clockWise(true)
    , showPercent(false)
    , currentValue(0)
    , maxValue(kDefaultMaxValue)
    , interval(kDefaultInterval)
    , barStyle(BarStyle_Line)
    , background(255, 255, 255)
    , foreground(100, 184, 255)
    , textColor(100, 184, 255)
    , timer(new QTimer(this))
{
    resetDoubleCircle();
    setFont(QFont(QStringLiteral("Arial"), 8));
    connect(timer, &QTimer::timeout, this, &ProgressWait::updateValue);
    // timerInterval reads the period back from the timer, so it reports what Clock::interval
    // returned rather than the interval field.
    timer->start(Clock::interval(interval));
}

ProgressWait::~ProgressWait()
{
    if (timer->isActive())
        timer->stop();
}

void ProgressWait::resetDoubleCircle()
{
    minRadius = kMinRadius;
    maxRadius = kMaxRadius;
    offsetRadius = kOffsetRadius;
    // The left circle starts smallest and grows while the right one starts largest and shrinks, so
    // the two pulse in opposite phase.
    leftRadius = kMinRadius;
    rightRadius = kMaxRadius;
    leftIncrease = true;
    rightIncrease = false;
}

QSize ProgressWait::sizeHint() const
{
    return kSizeHint;
}

QSize ProgressWait::minimumSizeHint() const
{
    return kMinimumSizeHint;
}

bool ProgressWait::isRunning() const
{
    return timer->isActive();
}

int ProgressWait::timerInterval() const
{
    return timer->interval();
}

double ProgressWait::degreesToRadians(double degrees)
{
    return degrees * (M_PI / 180.0);
}

int ProgressWait::turnAngle() const
{
    // The integer division comes first: with maxValue 10 each step turns 360 / 11 = 32 degrees, so
    // value 10 reaches 320.
    return currentValue * (360 / (maxValue + 1));
}

QString ProgressWait::percentText() const
{
    // This is also integer division: with maxValue 10 the text runs 0%, 10% ... 100%, and with
    // maxValue 3 it runs 0%, 33%, 66%, 99%.
    return QStringLiteral("%1%").arg(currentValue * (100 / maxValue));
}

void ProgressWait::updateValue()
{
    // The count reaches maxValue inclusive before it wraps to 0, so one cycle has maxValue + 1
    // steps.
    if (currentValue < maxValue)
        ++currentValue;
    else
        currentValue = 0;
    update();
}

// Each generated setter returns early on an unchanged value; otherwise it stores the value and
// schedules a repaint.
#define PROGRESS_SETTER(Name, Type, member) \
    void ProgressWait::Name(Type value)     \
    {                                       \
        if (member == value)                \
            return;                         \
        member = value;                     \
        update();                           \
    }

PROGRESS_SETTER(setClockWise, bool, clockWise)
PROGRESS_SETTER(setShowPercent, bool, showPercent)
PROGRESS_SETTER(setCurrentValue, int, currentValue)
PROGRESS_SETTER(setBarStyle, BarStyle, barStyle)
PROGRESS_SETTER(setBackground, QColor, background)
PROGRESS_SETTER(setForeground, QColor, foreground)
PROGRESS_SETTER(setTextColor, QColor, textColor)

#undef PROGRESS_SETTER

void ProgressWait::setMaxValue(int value)
{
    if (maxValue == value)
        return;
    maxValue = value;
    // The count restarts so that currentValue never exceeds the new maximum.
    currentValue = 0;
    update();
}

void ProgressWait::setInterval(int value)
{
    if (interval == value)
        return;
    interval = value;
    timer->setInterval(Clock::interval(interval));
    update();
}

void ProgressWait::setStop(bool stop)
{
    // Only a change of state acts: stopping a stopped timer or starting a running one does
    // nothing, and a restart repaints first.
    if (timer->isActive() && stop) {
        timer->stop();
    } else if (!timer->isActive() && !stop) {
        update();
        timer->start(Clock::interval(interval));
    }
}

void ProgressWait::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    if (barStyle == BarStyle_DoubleCircle)
        resetDoubleCircle();
}

void ProgressWait::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const int side = qMin(width(), height());
    painter.translate(width() / 2, height() / 2);
    // Example: a 300 x 200 widget has side 200, so one unit is one pixel and the figures fill a
    // 200-pixel square at the centre.
    painter.scale(side / (2 * kHalfSquare), side / (2 * kHalfSquare));

    switch (barStyle) {
    case BarStyle_Arc: drawArc(&painter); break;
    case BarStyle_RoundCircle: drawRoundCircle(&painter); break;
    case BarStyle_Pie: drawPie(&painter); break;
    case BarStyle_Line: drawLine(&painter); break;
    case BarStyle_Ring: drawRing(&painter); break;
    case BarStyle_SingleCircle: drawSingleCircle(&painter); break;
    case BarStyle_DoubleCircle: drawDoubleCircle(&painter); break;
    }
    if (showPercent)
        drawValue(&painter);
}

void ProgressWait::drawArc(QPainter *painter)
{
    const double outer = 99;
    const double inner = 49;
    // Qt's arc angles run counter-clockwise in degrees, so clockwise motion negates the turn
    // angle.
    const double a = clockWise ? -turnAngle() : turnAngle();
    const double rad = degreesToRadians(a);
    // p lies on the outer circle at angle a, and c1 and c2 lie at opposite ends of the diameter,
    // halfway to the rim; y is negated because screen y grows downwards.
    const QPointF p(outer * qCos(rad), -outer * qSin(rad));
    const QPointF c1(inner * qCos(rad), -inner * qSin(rad));
    const QPointF c2(inner * qCos(rad + M_PI), -inner * qSin(rad + M_PI));
    const QRectF big(-outer, -outer, 2 * outer, 2 * outer);
    const QRectF box1(c1.x() - inner, c1.y() - inner, 2 * inner, 2 * inner);
    const QRectF box2(c2.x() - inner, c2.y() - inner, 2 * inner, 2 * inner);

    painter->save();
    painter->setPen(Qt::NoPen);
    // This path runs half the outer circle from p and comes back through the two small half
    // circles, giving an S-shaped edge; the back path takes the other half of the outer circle.
    QPainterPath front(p);
    front.arcTo(big, a, 180);
    front.arcTo(box2, a + 180, 180);
    front.arcTo(box1, a + 180, -180);
    painter->setBrush(foreground);
    painter->drawPath(front);

    QPainterPath back(p);
    back.arcTo(big, a, -180);
    back.arcTo(box2, a + 180, 180);
    back.arcTo(box1, a + 180, -180);
    painter->setBrush(background);
    painter->drawPath(back);

    const double dot = 16;
    painter->setBrush(foreground);
    painter->drawEllipse(c1, dot, dot);
    painter->setBrush(background);
    painter->drawEllipse(c2, dot, dot);
    painter->restore();
}

void ProgressWait::drawRoundCircle(QPainter *painter)
{
    const double radius = 66;
    const int dot = 48;
    double step = 360.0 / maxValue;
    if (!clockWise)
        step = -step;
    painter->save();
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < maxValue; ++i) {
        // Each of the maxValue dots sits (currentValue + i) steps round a 66-unit circle; the
        // currentValue offset turns the whole ring by one step per tick.
        const double t = degreesToRadians((currentValue + i) * step);
        const int x = int(radius * qCos(t) - dot / 2);
        const int y = int(radius * qSin(t) - dot / 2);
        // Alpha rises with i from the floor of 30 towards 255, so the dots fade along the ring.
        const int alpha = qMax(kMinimumAlpha, int(double(i) / maxValue * kFullAlpha));
        painter->setBrush(withAlpha(foreground, alpha));
        painter->drawEllipse(x, y, dot, dot);
    }
    painter->restore();
}

void ProgressWait::drawPie(QPainter *painter)
{
    const QRectF box(-99, -99, 198, 198);
    const int wedge = 60;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(background);
    painter->drawEllipse(box);
    painter->setBrush(foreground);
    const int start = clockWise ? -turnAngle() : turnAngle();
    // drawPie takes angles in sixteenths of a degree: this draws a 60-degree wedge starting at the
    // turn angle.
    painter->drawPie(box, start * 16, wedge * 16);
    painter->restore();
}

void ProgressWait::drawLine(QPainter *painter)
{
    double step = 360.0 / maxValue;
    if (!clockWise)
        step = -step;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // Draws maxValue + 1 strokes and rotates the painter by one step after each; with maxValue 10
    // the last stroke lands at 360 degrees, over the first.
    for (int i = 0; i <= maxValue; ++i) {
        // Example with maxValue 10 and currentValue 3: stroke 3 gets 0, raised to 30; stroke 4
        // gets -25 + 255 = 230; stroke 9 gets 102. So the stroke after the current one is
        // brightest, and brightness fades round the ring back to the current one.
        int alpha = int(double(currentValue - i) / maxValue * kFullAlpha);
        if (alpha < 0)
            alpha += kFullAlpha;
        alpha = qMax(kMinimumAlpha, alpha);
        // The stored colour keeps its alpha; each stroke gets its own copy.
        QPen pen(withAlpha(foreground, alpha), 10);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        painter->drawLine(QPointF(0, 50), QPointF(0, 95));
        painter->rotate(step);
    }
    painter->restore();
}

void ProgressWait::drawRing(QPainter *painter)
{
    const QRectF outer(-99, -99, 198, 198);
    const QRectF inner(-69, -69, 138, 138);
    // A quarter sector from the turn angle is drawn in the foreground and the other three quarters
    // in the background, each with the inner disc cut out to leave a ring.
    const int a = turnAngle();
    QPainterPath hole;
    hole.addEllipse(inner);

    QPainterPath sector1;
    sector1.moveTo(0, 0);
    sector1.arcTo(outer, clockWise ? -a : a, 90);
    sector1.closeSubpath();
    QPainterPath sector2;
    sector2.moveTo(0, 0);
    sector2.arcTo(outer, clockWise ? 90 - a : a + 90, 270);
    sector2.closeSubpath();

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(foreground);
    painter->drawPath(sector1.subtracted(hole));
    painter->setBrush(background);
    painter->drawPath(sector2.subtracted(hole));
    painter->restore();
}

void ProgressWait::drawSingleCircle(QPainter *painter)
{
    const int v = currentValue;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(foreground);
    // The radius is 10 units per step, so with maxValue 10 the disc grows to fill the 200-unit
    // square and then starts again from nothing.
    painter->drawEllipse(QRectF(-10 * v, -10 * v, 20 * v, 20 * v));
    painter->restore();
}

void ProgressWait::drawDoubleCircle(QPainter *painter)
{
    // The direction flips at the bounds before the radius moves. Steps of 6 take the left radius
    // 20, 26, 32, 38, 44 and then back down, and take the right radius from 40 down to 16, so the
    // radii range from 16 to 44.
    if (leftRadius <= minRadius)
        leftIncrease = true;
    else if (leftRadius >= maxRadius)
        leftIncrease = false;
    if (rightRadius <= minRadius)
        rightIncrease = true;
    else if (rightRadius >= maxRadius)
        rightIncrease = false;
    // The radii move on each paint, so any repaint advances the pulse, not only a timer tick.
    leftRadius += leftIncrease ? offsetRadius : -offsetRadius;
    rightRadius += rightIncrease ? offsetRadius : -offsetRadius;

    const double centre = 50;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(foreground);
    painter->drawEllipse(QPointF(-centre, 0), leftRadius, leftRadius);
    painter->setBrush(background);
    painter->drawEllipse(QPointF(centre, 0), rightRadius, rightRadius);
    painter->restore();
}

void ProgressWait::drawValue(QPainter *painter)
{
    painter->save();
    QFont font;
    font.setPixelSize(kPercentPixelSize);
    font.setWeight(kPercentWeight);
    painter->setFont(font);
    painter->setPen(textColor);
    // The text is centred in the whole 200-unit square at 40 units high, whatever style is drawn
    // beneath it.
    painter->drawText(QRectF(-kHalfSquare, -kHalfSquare, 2 * kHalfSquare, 2 * kHalfSquare), Qt::AlignCenter,
                      percentText());
    painter->restore();
}
