/*
 * Maps cycle numbers and curve values to pixels of the curve chart, so axes, ticks, labels and
 * curves share one geometry.
 */
#include "records/SplineScale.h"

#include <QtGlobal>

SplineScale::SplineScale(int width, int height, int yMax, int tableRoom)
    : m_w(width)
    , m_h(height)
    , m_yMax(qMax(1, yMax))
    , m_tableRoom(tableRoom)
{
    m_plotWidth = m_w - m_tableRoom - kLeft;
    // The plot's top, y0 - plotHeight = (h - 39 - headroom) - (h - 59 - headroom), is 20 = kTop
    // for any h.
    const int headroom = (m_h - 59) / 10;
    m_plotHeight = m_h - 59 - headroom;
    m_y0 = m_h - 39 - headroom;
    m_scale = double(m_plotHeight) / m_yMax;
}

double SplineScale::x(int cycle) const
{
    return kLeft + (cycle - 1) * (m_plotWidth / (kCycles - 1.0));
}

double SplineScale::y(double value) const
{
    return m_y0 - value * m_scale;
}

int SplineScale::yTick(int i) const
{
    return m_y0 - (i * m_plotHeight) / kYTicks;
}

int SplineScale::yLabel(int i) const
{
    return int(i * (m_yMax / 10.0));
}

int SplineScale::xTick(int k) const
{
    // k = 13 gives 39/39, so the last tick lands on kLeft + plotWidth, the right end of the axis.
    return kLeft + (kCycleStep * k * int(m_plotWidth)) / (kCycles - 1);
}

int SplineScale::referenceLine(double level) const
{
    return int(m_y0 - level * m_scale);
}
