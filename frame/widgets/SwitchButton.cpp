/*
 * Implements the painted switch. The checked flag picks the colours and the slider's rest
 * position, and startX is where the slider is actually drawn. change() flips the flag, emits
 * checkedChanged and sets the target endX. With animation on, the timer then calls updateValue
 * each tick to walk startX towards endX; otherwise startX jumps there at once. resizeEvent snaps
 * startX to the rest position for the new size, and paintEvent draws the track, then the text or
 * marker, then the slider on top.
 */
#include "frame/widgets/SwitchButton.h"

#include "platform/Clock.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
const int kTickMs = 30;
const int kDeferredToggleMs = 10;
// A tap moves the slider width/7 per tick. At the default 70-pixel width that is 10 pixels, so the
// 40-pixel travel of a circle style takes four moving ticks.
const int kTapStepDivisor = 7;
const int kResizeStepDivisor = 50;
const int kDisabledTrackAlpha = 60;
const int kTextPixelSize = 14;
const int kTextMargin = 5;
const int kCirclePenWidth = 2;
const int kNamePenWidth = 3;
const QSize kSizeHint(70, 30);
const QSize kMinimumSizeHint(10, 5);
}

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent)
    , space(2)
    , rectRadius(5)
    , checked(false)
    , showText(true)
    , showCircle(false)
    , animation(false)
    , buttonStyle(ButtonStyle_CircleIn)
    , bgColorOff(111, 122, 126)
    , bgColorOn(21, 156, 119)
    , sliderColorOff(255, 255, 255)
    , sliderColorOn(255, 255, 255)
    , textColorOff(250, 250, 250)
    , textColorOn(255, 255, 255)
    , textOff(tr("关闭"))
    , textOn(tr("开启"))
    , step(0)
    , startX(0)
    , endX(0)
    , timer(new QTimer(this))
{
    timer->setInterval(Clock::interval(kTickMs));
    connect(timer, &QTimer::timeout, this, &SwitchButton::updateValue);
}

SwitchButton::~SwitchButton()
{
    if (timer->isActive())
        timer->stop();
}

QSize SwitchButton::sizeHint() const
{
    return kSizeHint;
}

QSize SwitchButton::minimumSizeHint() const
{
    return kMinimumSizeHint;
}

// This is the rest position of the slider's left edge. It is 0 when off. When on, it is the half
// width for Rect, whose slider fills half the track, and width minus height for the other styles.
// At 70x30 that gives 35 for Rect and 40 for the circle styles.
int SwitchButton::restOffset() const
{
    if (!checked)
        return 0;
    if (buttonStyle == ButtonStyle_Rect)
        return width() - width() / 2;
    return width() - height();
}

void SwitchButton::mousePressEvent(QMouseEvent *event)
{
    // A press anywhere, with any button, toggles the switch. The toggle happens on press, not on
    // release.
    Q_UNUSED(event)
    change();
}

void SwitchButton::change()
{
    checked = !checked;
    emit checkedChanged(checked);
    step = width() / kTapStepDivisor;
    endX = restOffset();
    if (animation) {
        timer->start();
    } else {
        startX = endX;
        update();
    }
}

void SwitchButton::setChecked(bool value)
{
    // Before the first resize the widget has no size to place the slider by:
    // the toggle waits a moment, and only the last state asked for counts.
    if (step == 0) {
        // step is also 0 after a resize narrower than 50 pixels, which takes this path as well. A
        // later call while a toggle is pending only replaces the value. So on-then-off within the
        // wait cancels out, and applyPendingCheck then emits nothing.
        if (hasPendingCheck) {
            pendingCheck = value;
            return;
        }
        if (value == checked)
            return;
        // The first request arms a single 10 ms shot. hasPendingCheck prevents a second shot from
        // being armed until the first one fires.
        hasPendingCheck = true;
        pendingCheck = value;
        QTimer::singleShot(kDeferredToggleMs, this, &SwitchButton::applyPendingCheck);
        return;
    }
    if (value == checked)
        return;
    change();
}

void SwitchButton::applyPendingCheck()
{
    // The flag is cleared before change() runs. A setChecked made meanwhile, for example from a
    // checkedChanged handler, can therefore arm a fresh deferred toggle.
    hasPendingCheck = false;
    if (pendingCheck != checked)
        change();
}

void SwitchButton::updateValue()
{
    // Each tick moves startX one step towards endX. Once startX is no longer short of the target,
    // it is pinned to endX and the timer stops. Turning on at 70x30 gives 0, 10, 20, 30, 40, and
    // the next tick pins it at 40 and stops the timer.
    if (checked) {
        if (startX < endX) {
            startX += step;
        } else {
            startX = endX;
            timer->stop();
        }
    } else {
        if (startX > endX) {
            startX -= step;
        } else {
            startX = endX;
            timer->stop();
        }
    }
    update();
}

void SwitchButton::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    step = width() / kResizeStepDivisor;
    startX = restOffset();
    update();
}

void SwitchButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawBg(&painter);
    drawText(&painter);
    drawSlider(&painter);
}

void SwitchButton::drawBg(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    QColor color = checked ? bgColorOn : bgColorOff;
    if (!isEnabled())
        color.setAlpha(kDisabledTrackAlpha);
    painter->setBrush(color);

    const int w = width();
    const int h = height();
    const int side = qMin(w, h);
    if (buttonStyle == ButtonStyle_Rect) {
        painter->drawRoundedRect(QRect(0, 0, w, h), rectRadius, rectRadius);
    } else if (buttonStyle == ButtonStyle_CircleIn) {
        QPainterPath path;
        path.addEllipse(QRect(0, 0, side, side));
        QPainterPath right;
        right.addEllipse(QRect(w - side, 0, side, side));
        QPainterPath middle;
        middle.addRect(QRect(side / 2, 0, w - side, h));
        painter->drawPath(path.united(right).united(middle));
    } else if (buttonStyle == ButtonStyle_CircleOut) {
        painter->drawRoundedRect(QRect(h / 2, space, w - h, h - space * 2), rectRadius, rectRadius);
    }
    painter->restore();
}

void SwitchButton::drawText(QPainter *painter)
{
    if (buttonStyle == ButtonStyle_CircleOut)
        return;
    const int w = width();
    const int h = height();
    const int side = qMin(w, h);
    painter->save();
    if (showText) {
        // Text goes on the side the slider has left. inset is the slider's share of the width less
        // a 5-pixel margin. At 70x30 CircleIn with space 2, inset is 30 - 4 - 5 = 21, so on-text
        // fills x 0 to 49 and off-text fills x 21 to 70.
        const int inset = buttonStyle == ButtonStyle_Rect ? w / 2 - kTextMargin : side - space * 2 - kTextMargin;
        QFont font = painter->font();
        font.setPixelSize(kTextPixelSize);
        painter->setFont(font);
        if (checked) {
            painter->setPen(textColorOn);
            painter->drawText(QRect(0, 0, w - inset, h), Qt::AlignCenter, textOn);
        } else {
            painter->setPen(textColorOff);
            painter->drawText(QRect(inset, 0, w - inset, h), Qt::AlignCenter, textOff);
        }
    } else if (showCircle) {
        const int r = side / 2;
        const int y = (h - r) / 2;
        painter->setBrush(Qt::NoBrush);
        if (checked) {
            painter->setPen(QPen(textColorOn, kCirclePenWidth));
            painter->drawEllipse(QRect(r / 2, y, r, r));
        } else {
            painter->setPen(QPen(textColorOff, kCirclePenWidth));
            painter->drawEllipse(QRect(int(w - 1.5 * r), y, r, r));
        }
    }
    painter->restore();
}

void SwitchButton::drawSlider(QPainter *painter)
{
    const int w = width();
    const int h = height();
    const int side = qMin(w, h);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(checked ? sliderColorOn : sliderColorOff);

    if (buttonStyle == ButtonStyle_Rect) {
        painter->drawRoundedRect(QRect(startX + space, space, w / 2 - space * 2, h - space * 2), rectRadius,
                                 rectRadius);
    } else if (buttonStyle == ButtonStyle_CircleIn) {
        const QRect box(startX + space, space, side - space * 2, side - space * 2);
        painter->drawEllipse(box);
        painter->setPen(QPen(bgColorOn, kNamePenWidth));
        painter->setFont(font());
        painter->drawText(box, Qt::AlignCenter, btnName);
    } else if (buttonStyle == ButtonStyle_CircleOut) {
        const QRect box(startX, 0, h, h);
        // The gradient is centred on the slider box, at (2*startX + h - 1)/2 in integer division,
        // with radius h/2. The colour change between 0.5 and 0.6 of the radius produces a ring.
        QRadialGradient gradient(QPointF((2 * startX + h - 1) / 2, (h - 1) / 2), h / 2);
        if (checked) {
            gradient.setColorAt(0, Qt::white);
            gradient.setColorAt(0.5, Qt::white);
            gradient.setColorAt(0.6, sliderColorOn);
            gradient.setColorAt(1, sliderColorOn);
        } else {
            gradient.setColorAt(0, sliderColorOff);
            gradient.setColorAt(0.5, sliderColorOff);
            gradient.setColorAt(0.6, bgColorOff);
            gradient.setColorAt(1, bgColorOff);
        }
        painter->setBrush(gradient);
        painter->drawEllipse(box);
    }
    painter->restore();
}

// Each generated setter ignores a value equal to the current one; otherwise it stores the value
// and repaints. None of them emits a signal. setChecked is written separately because it also
// moves the slider and emits checkedChanged.
#define SWITCH_SETTER(Name, Type, member) \
    void SwitchButton::Name(Type value)   \
    {                                     \
        if (member == value)              \
            return;                       \
        member = value;                   \
        update();                         \
    }

SWITCH_SETTER(setSpace, int, space)
SWITCH_SETTER(setRectRadius, int, rectRadius)
SWITCH_SETTER(setShowText, bool, showText)
SWITCH_SETTER(setShowCircle, bool, showCircle)
SWITCH_SETTER(setAnimation, bool, animation)
SWITCH_SETTER(setButtonStyle, ButtonStyle, buttonStyle)
SWITCH_SETTER(setBgColorOff, QColor, bgColorOff)
SWITCH_SETTER(setBgColorOn, QColor, bgColorOn)
SWITCH_SETTER(setSliderColorOff, QColor, sliderColorOff)
SWITCH_SETTER(setSliderColorOn, QColor, sliderColorOn)
SWITCH_SETTER(setTextColorOff, QColor, textColorOff)
SWITCH_SETTER(setTextColorOn, QColor, textColorOn)
SWITCH_SETTER(setTextOff, QString, textOff)
SWITCH_SETTER(setTextOn, QString, textOn)
SWITCH_SETTER(setBtnName, QString, btnName)

#undef SWITCH_SETTER
