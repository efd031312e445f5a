/*
 * A widget that keeps five series of readings, each newest first, and draws them scrolling from
 * the right edge of the plot, one sample every yStep pixels, against a value scale from minValue
 * to maxValue divided every xStep. Every add or set call changes a series and goes through
 * updateData, which trims each series to the samples that fit the width of the plot rectangle the
 * last paint laid out. paintEvent computes that rectangle in drawBox before drawText and drawPoint
 * read it, so the order of the draw calls matters.
 */
#include "measure/WaveChart.h"

#include "measure/SmoothCurveCreator.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const QSize kSizeHint(500, 300);
const QSize kMinimumSizeHint(200, 70);
// Series 5 carries the LED test's readings; it is trimmed only at this length.
const int kSeries5Window = 120;
const int kFillAlpha = 150;
const int kLinePenWidth = 2;
const double kMarkerRadius = 3.0;
const int kLabelPointSize = 4;
const double kLabelLeftOffset = 30.0;
const double kLabelBaselineOffset = 5.0;
const int kTitleWeight = 75;
const int kTitlePixelSize = 13;
} // namespace

// m_plotRect starts empty, so data added before the first paint is trimmed away at once by
// updateData.
WaveChart::WaveChart(QWidget *parent)
    : QWidget(parent)
    , m_plotRect(0, 0, 0, 0)
    , minValue(0.0)
    , maxValue(100.0)
    , xStep(10.0)
    , yStep(1.0)
    , space(40.0)
    , title(tr("曲线图"))
    , smooth(false)
    , showHLine(true)
    , showPoint(true)
    , showPointBg(true)
    , bgColorStart(247, 254, 253)
    , bgColorEnd(247, 254, 253)
    , textColor(10, 10, 10)
    , pointColor(0, 0, 166)
{
}

QSize WaveChart::sizeHint() const
{
    return kSizeHint;
}

QSize WaveChart::minimumSizeHint() const
{
    return kMinimumSizeHint;
}

void WaveChart::addTo(int index, double value)
{
    // Prepending puts the newest value at index 0, which drawPoint places at the right edge.
    m_series[index].prepend(value);
    updateData();
}

void WaveChart::addData(double value) { addTo(0, value); }
void WaveChart::addData2(double value) { addTo(1, value); }
void WaveChart::addData3(double value) { addTo(2, value); }
void WaveChart::addData4(double value) { addTo(3, value); }

void WaveChart::addData5(double value)
{
    m_series[4].prepend(value);
    // At any size other than 120 no trim or repaint is asked for, so a new value shows only when
    // something else repaints.
    if (m_series[4].size() == kSeries5Window)
        updateData();
}

void WaveChart::setSeries(int index, const QVector<double> &data)
{
    m_series[index] = data;
    updateData();
}

void WaveChart::setData(QVector<double> data) { setSeries(0, data); }
void WaveChart::setData2(QVector<double> data) { setSeries(1, data); }
void WaveChart::setData3(QVector<double> data) { setSeries(2, data); }
void WaveChart::setData4(QVector<double> data) { setSeries(3, data); }
void WaveChart::setData5(QVector<double> data) { setSeries(4, data); }

void WaveChart::clearSeries(int index)
{
    m_series[index].clear();
    update();
}

void WaveChart::clearData2() { clearSeries(1); }
void WaveChart::clearData3() { clearSeries(2); }
void WaveChart::clearData4() { clearSeries(3); }
void WaveChart::clearData5() { clearSeries(4); }

void WaveChart::clearData()
{
    for (QVector<double> &s : m_series)
        s.clear();
    update();
}

void WaveChart::updateData()
{
    // The plot rectangle of the last paint decides: before the first paint
    // nothing fits.
    const int keep = int(m_plotRect.width() / yStep);
    for (QVector<double> &s : m_series) {
        if (s.size() > keep)
            s.resize(qMax(keep, 0));
    }
    update();
}

// Setters repaint only on a real change; a new yStep or space does not trim the series until the
// next updateData.
#define WAVECHART_SETTER(name, type, field) \
    void WaveChart::name(type value)        \
    {                                       \
        if (field != value) {               \
            field = value;                  \
            update();                       \
        }                                   \
    }

WAVECHART_SETTER(setMinValue, double, minValue)
WAVECHART_SETTER(setMaxValue, double, maxValue)
WAVECHART_SETTER(setXStep, double, xStep)
WAVECHART_SETTER(setYStep, double, yStep)
WAVECHART_SETTER(setSpace, double, space)
WAVECHART_SETTER(setTitle, QString, title)
WAVECHART_SETTER(setSmooth, bool, smooth)
WAVECHART_SETTER(setShowHLine, bool, showHLine)
WAVECHART_SETTER(setShowPoint, bool, showPoint)
WAVECHART_SETTER(setShowPointBg, bool, showPointBg)
WAVECHART_SETTER(setBgColorStart, QColor, bgColorStart)
WAVECHART_SETTER(setBgColorEnd, QColor, bgColorEnd)
WAVECHART_SETTER(setTextColor, QColor, textColor)
WAVECHART_SETTER(setPointColor, QColor, pointColor)

#undef WAVECHART_SETTER

void WaveChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Each draw step sits between save and restore so its pen, brush, font and clip stay local to
    // it.
    painter.save();
    drawBg(&painter);
    painter.restore();
    painter.save();
    drawBox(&painter);
    painter.restore();
    painter.save();
    drawText(&painter);
    painter.restore();
    painter.save();
    drawTitle(&painter);
    painter.restore();
    painter.save();
    // A value outside the range (a block still at room temperature on a
    // 40..110 chart) is cut at the frame instead of running over the labels.
    painter.setClipRect(m_plotRect);
    drawPoint(&painter);
    painter.restore();
}

void WaveChart::drawBg(QPainter *painter)
{
    painter->setPen(Qt::NoPen);
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, height() - 1));
    gradient.setColorAt(0.0, bgColorStart);
    gradient.setColorAt(1.0, bgColorEnd);
    painter->setBrush(gradient);
    painter->drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
}

int WaveChart::divisions() const
{
    // A step of zero or less would give no usable scale.
    if (!(xStep > 0))
        return -1;
    // Example: 40 to 110 with xStep 10 gives 7 divisions; xStep 15 gives 4, since the quotient
    // 4.67 is truncated.
    return int((maxValue - minValue) / xStep);
}

void WaveChart::drawBox(QPainter *painter)
{
    const double right = width() - space / 2;
    const double bottom = height() - space / 2;
    // Example: a 500 by 300 widget with space 40 gives a plot at (40, 40), 440 wide and 220 high,
    // with the full space on the left and top and half of it on the right and bottom. The
    // rectangle is stored before the early returns, so it is set even without grid lines.
    m_plotRect = QRectF(space, space, right - space, bottom - space);

    painter->setPen(textColor);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_plotRect);

    if (!showHLine)
        return;
    painter->setPen(QPen(textColor, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    const int n = divisions();
    if (n <= 1)
        return;
    const double step = m_plotRect.height() / n;
    for (int i = 1; i < n; ++i) {
        const double y = m_plotRect.top() + i * step;
        painter->drawLine(QPointF(m_plotRect.left(), y), QPointF(m_plotRect.right(), y));
    }
}

void WaveChart::drawText(QPainter *painter)
{
    painter->setPen(textColor);
    painter->setBrush(Qt::NoBrush);
    painter->setFont(QFont(QStringLiteral("SimSun"), kLabelPointSize));
    const int n = divisions();
    if (n < 0)
        return;
    // n + 1 labels run from maxValue down by xStep, one per grid line; with n = 0 only the top
    // label is drawn. The running value is an int, so a fractional step is truncated at each
    // label, e.g. 110, 107, 104 for xStep 2.5.
    const double step = n > 0 ? m_plotRect.height() / n : 0.0;
    int v = int(maxValue);
    for (int i = 0; i <= n; ++i) {
        painter->drawText(QPointF(m_plotRect.left() - kLabelLeftOffset,
                                  m_plotRect.top() + i * step + kLabelBaselineOffset),
                          QString::number(v));
        v = int(v - xStep);
    }
}

void WaveChart::drawTitle(QPainter *painter)
{
    painter->setPen(textColor);
    painter->setBrush(Qt::NoBrush);
    // The title is centred and placed using the widget font's metrics, although it is drawn in the
    // title font.
    const QFontMetricsF metrics(font());
    const double tw = metrics.horizontalAdvance(title);
    const double th = metrics.height();
    QFont titleFont;
    titleFont.setWeight(kTitleWeight);
    titleFont.setPixelSize(kTitlePixelSize);
    painter->setFont(titleFont);
    painter->drawText(QPointF(width() * 0.5 - tw * 0.5, th * 0.5), title);
}

void WaveChart::drawPoint(QPainter *painter)
{
    const double right = m_plotRect.left() + m_plotRect.width();
    const double bottom = m_plotRect.top() + m_plotRect.height();
    // Example: 220 pixels over 40..110 gives about 3.14 pixels per unit, so a value of 75 sits 110
    // pixels above the bottom.
    const double perUnit = m_plotRect.height() / (maxValue - minValue);
    // Series 1 to 4 share a fill whose red, green and blue are pointColor's green, blue and red.
    const QColor seriesFill(pointColor.green(), pointColor.blue(), pointColor.red(), kFillAlpha);
    const QColor lineColors[kSeries] = {pointColor, QColor(Qt::red), QColor(Qt::green), QColor(Qt::yellow),
                                        QColor(Qt::darkYellow)};

    // Series are drawn in order 0 to 4; when series 0 is empty and filled, the return below ends
    // the whole loop, so later series are not drawn either.
    for (int s = 0; s < kSeries; ++s) {
        const QVector<double> &values = m_series[s];
        QVector<QPointF> outline;
        outline.reserve(values.size() + 2);
        // With a fill, the outline starts on the bottom edge below the newest value and ends one
        // step left of the oldest, closing the area under the line.
        if (showPointBg)
            outline.append(QPointF(right, bottom));
        for (int i = 0; i < values.size(); ++i)
            outline.append(QPointF(right - i * yStep, bottom - (values[i] - minValue) * perUnit));
        if (showPointBg)
            outline.append(QPointF(right - values.size() * yStep, bottom));

        // Without a first series there is nothing to fill against.
        if (s == 0 && showPointBg && outline.size() <= 2)
            return;

        const QPen pen(lineColors[s], kLinePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter->setPen(pen);
        if (showPointBg)
            painter->setBrush(s == 0 ? QColor(pointColor.red(), pointColor.green(), pointColor.blue(), kFillAlpha)
                                     : seriesFill);
        else
            painter->setBrush(Qt::NoBrush);

        // The smooth path is built from the same outline, bottom corners included.
        if (smooth)
            painter->drawPath(SmoothCurveCreator::createSmoothCurve(outline));
        else if (showPointBg)
            painter->drawPolygon(outline.constData(), outline.size(), Qt::OddEvenFill);
        else
            painter->drawPolyline(outline.constData(), outline.size());

        // Markers go on series 0 only, at every outline point, including the two bottom corners
        // when the area is filled.
        if (s == 0 && showPoint) {
            painter->setBrush(pointColor);
            for (const QPointF &p : outline)
                painter->drawEllipse(QRectF(p.x() - kMarkerRadius, p.y() - kMarkerRadius, 2 * kMarkerRadius,
                                            2 * kMarkerRadius));
        }
    }
}
