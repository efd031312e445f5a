/*
 * Implements a scrolling picker that shows the current list item in the centre slot between two
 * lines, with its neighbours one step before and after. A press starts a drag, and each move
 * stores the pointer's distance from the press as dragOffset, clamped to one step. paintEvent
 * turns every full step into a change of current item and slides pressPos along, so a long drag
 * keeps scrolling. On release, checkPosition settles on an item by reading currentItemPos, which
 * is written while the current item is drawn. The wheel and the setters change the index directly.
 */
#include "frame/widgets/Tumbler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
const int kItemCount = 12;
const int kItemsPerView = 3;
const int kLineWidth = 3;
const int kLineInset = 10;
// Item text shrinks with its distance from the centre: extent / 8 there.
const int kTextSizeDivisor = 8;
// One notch of a mouse wheel: 120 units, 15 degrees of 8 units each.
const int kWheelUnitsPerDegree = 8;
const int kDegreesPerStep = 15;
const QSize kSizeHint(50, 150);
const QSize kMinimumSizeHint(10, 10);
}

// This is static, so one value is shared by every Tumbler, and a drag in one picker affects which
// index another emits on its next move. resetForTest sets it back to -1.
int Tumbler::lastDragIndex = -1;

Tumbler::Tumbler(QWidget *parent)
    : QWidget(parent)
    , currentIndex(0)
    , currentValue(QStringLiteral("1"))
    , horizontal(false)
    , foreground(140, 140, 140)
    , background(247, 254, 253)
    , lineColor(46, 142, 180, 200)
    , textColor(40, 40, 40)
    , itemsPerView(kItemsPerView)
    , dragOffset(0)
    , isDragging(false)
    , pressPos(0)
    , currentItemPos(0)
{
    for (int i = 1; i <= kItemCount; ++i)
        listValue.append(QString::number(i));
    setFont(QFont(QStringLiteral("Arial"), 8));
}

void Tumbler::resetForTest()
{
    lastDragIndex = -1;
}

QSize Tumbler::sizeHint() const
{
    return kSizeHint;
}

QSize Tumbler::minimumSizeHint() const
{
    return kMinimumSizeHint;
}

int Tumbler::extent() const
{
    return horizontal ? width() : height();
}

int Tumbler::stepSize() const
{
    return extent() / itemsPerView;
}

int Tumbler::axis(const QPoint &pos) const
{
    return horizontal ? pos.x() : pos.y();
}

void Tumbler::setListValue(QStringList list)
{
    if (list.isEmpty())
        return;
    listValue = list;
    setCurrentIndex(0);
    setCurrentValue(list.at(0));
    update();
}

void Tumbler::setCurrentIndex(int index)
{
    // Out-of-range indexes are ignored. An in-range index emits both signals even when it equals
    // the current one.
    if (index < 0 || index >= listValue.size())
        return;
    currentIndex = index;
    currentValue = listValue.at(index);
    emit currentIndexChanged(currentIndex);
    emit currentValueChanged(currentValue);
    update();
}

void Tumbler::setCurrentValue(QString value)
{
    // Values not in the list are ignored. If the list has duplicates, the first match wins.
    const int index = listValue.indexOf(value);
    if (index < 0)
        return;
    currentIndex = index;
    currentValue = value;
    emit currentIndexChanged(currentIndex);
    emit currentValueChanged(currentValue);
    update();
}

#define TUMBLER_SETTER(Name, Type, member) \
    void Tumbler::Name(Type value)         \
    {                                      \
        if (member == value)               \
            return;                        \
        member = value;                    \
        update();                          \
    }

TUMBLER_SETTER(setHorizontal, bool, horizontal)
TUMBLER_SETTER(setForeground, QColor, foreground)
TUMBLER_SETTER(setBackground, QColor, background)
TUMBLER_SETTER(setLineColor, QColor, lineColor)
TUMBLER_SETTER(setTextColor, QColor, textColor)

#undef TUMBLER_SETTER

void Tumbler::mousePressEvent(QMouseEvent *event)
{
    isDragging = true;
    pressPos = axis(event->pos());
}

void Tumbler::mouseMoveEvent(QMouseEvent *event)
{
    const int count = listValue.size();
    if (count < 2 || !isDragging)
        return;

    const int pos = axis(event->pos());
    const int index = listValue.indexOf(currentValue);
    // Items never move past the ends of the list.
    if (index == 0 && pos >= pressPos)
        return;
    if (index == count - 1 && pos <= pressPos)
        return;

    const int step = stepSize();
    // With a step of 50, pressing at y 100 and moving to y 170 stores 50. The next paint moves to
    // the previous item, leaves an offset of 0 and shifts pressPos to 150, so continued dragging
    // keeps scrolling.
    dragOffset = qBound(-step, pos - pressPos, step);
    // Signals fire only when the centred item differs from the last one emitted, not on every
    // move. The index emitted is the one from before this move's repaint.
    if (index != lastDragIndex) {
        emit currentIndexChanged(index);
        emit currentValueChanged(listValue.value(index));
        lastDragIndex = index;
    }
    update();
}

void Tumbler::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    if (!isDragging)
        return;
    isDragging = false;
    checkPosition();
}

void Tumbler::checkPosition()
{
    // Compares where the current item's text starts with the middle of the widget. At height 150
    // with offset d and text height t, the start is d + 75 - t/2, so a forward drag goes back one
    // item only when d exceeds t/2.
    const int half = extent() / 2;
    if (dragOffset < 0 && currentItemPos < half) {
        dragOffset = 0;
        setCurrentIndex(currentIndex + 1);
    } else if (dragOffset >= 0 && currentItemPos > half) {
        dragOffset = 0;
        setCurrentIndex(currentIndex - 1);
    }
}

void Tumbler::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    if (qAbs(delta.x()) > qAbs(delta.y()))
        return;
    // A standard 120-unit notch gives one step. Upward (positive) turns move to earlier items,
    // clamped to the ends of the list. Deltas under 120 give zero steps.
    const int steps = delta.y() / kWheelUnitsPerDegree / kDegreesPerStep;
    int index = currentIndex - steps;
    if (steps > 0) {
        if (index < 0)
            index = 0;
    } else if (index > listValue.size() - 1) {
        index = listValue.size() - 1;
    }
    setCurrentIndex(index);
}

void Tumbler::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const int count = listValue.size();
    // With fewer than two items nothing is painted, not even the background.
    if (count < 2)
        return;

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // A drag that reached a full step moves the current item by one.
    const int step = stepSize();
    int index = listValue.indexOf(currentValue);
    if (dragOffset >= step && index > 0) {
        --index;
        dragOffset -= step;
        pressPos += step;
    }
    if (dragOffset <= -step && index < count - 1) {
        ++index;
        dragOffset += step;
        pressPos -= step;
    }
    // The index is changed here without emitting signals. Drag changes are announced by
    // mouseMoveEvent.
    currentIndex = index;
    currentValue = listValue.value(index);

    drawBg(&painter);
    drawLine(&painter);
    painter.setPen(textColor);
    drawText(&painter, index, dragOffset);
    painter.setPen(foreground);
    if (index > 0)
        drawText(&painter, index - 1, dragOffset - step);
    if (index < count - 1)
        drawText(&painter, index + 1, dragOffset + step);
}

void Tumbler::drawBg(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(background);
    painter->drawRect(rect());
    painter->restore();
}

void Tumbler::drawLine(QPainter *painter)
{
    painter->save();
    QPen pen(lineColor, kLineWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    if (horizontal) {
        // The lines always mark the middle third, whatever itemsPerView holds.
        const int third = width() / 3;
        painter->drawLine(third, kLineInset, third, height() - kLineInset);
        painter->drawLine(third * 2, kLineInset, third * 2, height() - kLineInset);
    } else {
        const int third = height() / 3;
        painter->drawLine(kLineInset, third, width() - kLineInset, third);
        painter->drawLine(kLineInset, third * 2, width() - kLineInset, third * 2);
    }
    painter->restore();
}

void Tumbler::drawText(QPainter *painter, int index, int offset)
{
    painter->save();
    QFont font = painter->font();
    // At extent 150 the centred item gets 18-pixel text and an item a full step (50) away gets
    // 12-pixel text. qMax keeps the size at 1 or more.
    font.setPixelSize(qMax(1, (extent() - qAbs(offset)) / kTextSizeDivisor));
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const QString text = listValue.value(index);
    if (horizontal) {
        const int tw = metrics.horizontalAdvance(text);
        const int x = offset + width() / 2 - tw / 2;
        painter->drawText(QRect(x, 0, tw, height()), Qt::AlignCenter, text);
        if (index == currentIndex)
            currentItemPos = x;
    } else {
        const int th = metrics.height();
        const int y = offset + height() / 2 - th / 2;
        painter->drawText(QRect(0, y, width(), th), Qt::AlignCenter, text);
        if (index == currentIndex)
            currentItemPos = y;
    }
    painter->restore();
}
