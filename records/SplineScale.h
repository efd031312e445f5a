#ifndef SPLINESCALE_H
#define SPLINESCALE_H

// Geometry of the curve view's chart on a frame of W x H pixels: the plot
// starts 60 pixels from the left, leaves room for the results table on the
// right (294 pixels unless told otherwise), and puts the y maximum on y = 20.
class SplineScale
{
public:
    static constexpr int kLeft = 60;
    static constexpr int kTop = 20;
    static constexpr int kCycles = 40;
    static constexpr int kYTicks = 10;
    static constexpr int kCycleStep = 3;
    static constexpr int kXTicks = 14;  // cycles 1, 4, ..., 40
    static constexpr int kTableRoom = 294;

    SplineScale(int width, int height, int yMax, int tableRoom = kTableRoom);

    int axisRight() const { return m_w - m_tableRoom; }
    int axisBottom() const { return m_h - 39; }
    int zeroLine() const { return m_y0; }
    double plotWidth() const { return m_plotWidth; }
    int plotHeight() const { return m_plotHeight; }

    double x(int cycle) const;  // cycle 1 to 40
    double y(double value) const;
    // Tick i = 1 to 10 and its label.
    int yTick(int i) const;
    int yLabel(int i) const;
    // Tick k = 0 to 13 and its cycle number.
    int xTick(int k) const;
    static int xLabel(int k) { return 1 + kCycleStep * k; }
    int referenceLine(double level) const;

    // The y maximum of a largest end value: 10 % headroom.
    static int yMaxFor(int largestEnd) { return largestEnd + largestEnd / 10; }

private:
    int m_w;
    int m_h;
    int m_yMax;
    int m_tableRoom;
    double m_plotWidth;
    int m_plotHeight;
    int m_y0;
    double m_scale;
};

#endif
