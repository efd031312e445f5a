/*
 * Declares the water-level gauge. Each appearance setting is a Qt property whose getter reads a
 * plain field and whose setter is a slot, so it can be driven from designer files or signal
 * connections. Setters repaint only on change. setValue also emits valueChanged and starts or
 * freezes the wave timer, which is the only owned resource.
 */
#ifndef PROGRESSWATER_H
#define PROGRESSWATER_H

#include <QColor>
#include <QWidget>

class QPainter;
class QPainterPath;
class QTimer;

// An integer value within a range shown as water in a vessel, with two
// rolling waves while the value lies strictly inside the range and the value
// printed in the middle (a number, or "hh:mm:ss" of that many seconds).
class ProgressWater : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int minValue READ getMinValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ getMaxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ getValue WRITE setValue)
    Q_PROPERTY(double borderWidth READ getBorderWidth WRITE setBorderWidth)
    Q_PROPERTY(double waterHeight READ getWaterHeight WRITE setWaterHeight)
    Q_PROPERTY(double waterDensity READ getWaterDensity WRITE setWaterDensity)
    Q_PROPERTY(bool showValue READ getShowValue WRITE setShowValue)
    Q_PROPERTY(bool showPercent READ getShowPercent WRITE setShowPercent)
    Q_PROPERTY(bool reverse READ getReverse WRITE setReverse)
    Q_PROPERTY(QColor borderColor READ getBorderColor WRITE setBorderColor)
    Q_PROPERTY(QColor bgColor READ getBgColor WRITE setBgColor)
    Q_PROPERTY(QColor usedColor READ getUsedColor WRITE setUsedColor)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor)
    Q_PROPERTY(PercentStyle percentStyle READ getPercentStyle WRITE setPercentStyle)

public:
    // Circle uses the largest centred circle; the other shapes fill the widget's rectangle less
    // the border.
    enum PercentStyle {
        PercentStyle_Rect = 0,
        PercentStyle_Circle = 1,
        PercentStyle_Ellipse = 2,
        PercentStyle_Cylinder = 3
    };
    // Registers the enum with the meta-object system so the percentStyle property can be set by
    // enumerator name.
    Q_ENUM(PercentStyle)

    explicit ProgressWater(QWidget *parent = nullptr);
    ~ProgressWater() override;

    int getMinValue() const { return minValue; }
    int getMaxValue() const { return maxValue; }
    int getValue() const { return value; }
    double getBorderWidth() const { return borderWidth; }
    double getWaterHeight() const { return waterHeight; }
    double getWaterDensity() const { return waterDensity; }
    bool getShowValue() const { return showValue; }
    bool getShowPercent() const { return showPercent; }
    bool getReverse() const { return reverse; }
    QColor getBorderColor() const { return borderColor; }
    QColor getBgColor() const { return bgColor; }
    QColor getUsedColor() const { return usedColor; }
    QColor getTextColor() const { return textColor; }
    PercentStyle getPercentStyle() const { return percentStyle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text the gauge prints for its current value.
    QString valueText() const;

signals:
    void valueChanged(int value);

public slots:
    // Ignored unless minValue < maxValue; an out-of-range value is then clamped in.
    void setRange(int minValue, int maxValue);
    void setMinValue(int minValue);
    void setMaxValue(int maxValue);
    // Clamped to the range; waves roll strictly inside it and stop at either end.
    void setValue(int value);
    void setBorderWidth(double borderWidth);
    // Wave amplitude as a share of the vessel's bottom coordinate; values above 0.1 are ignored.
    void setWaterHeight(double waterHeight);
    // Half-periods of the wave across the width: 2 draws one full sine period.
    void setWaterDensity(double waterDensity);
    void setShowValue(bool showValue);
    // True prints the value as hh:mm:ss of that many seconds, false as a plain number.
    void setShowPercent(bool showPercent);
    // True makes the second wave roll against the first.
    void setReverse(bool reverse);
    void setBorderColor(QColor borderColor);
    void setBgColor(QColor bgColor);
    void setUsedColor(QColor usedColor);
    void setTextColor(QColor textColor);
    void setPercentStyle(PercentStyle percentStyle);
    // Waves roll (start) or freeze (stop).
    void start();
    // A later setValue to a value strictly inside the range restarts an inactive timer, so stop()
    // holds only until the value changes.
    void stop();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawBg(QPainter *painter);
    void drawProgress(QPainter *painter);
    void drawValue(QPainter *painter);
    static QPainterPath cylinder(int x0, int y0, int cw, int ch, double e, bool water);

    // Both start at 0; until setRange widens them every value clamps to 0.
    int minValue;
    int maxValue;
    int value;
    double borderWidth;
    double waterHeight;
    double waterDensity;
    bool showValue;
    bool showPercent;
    bool reverse;
    QColor borderColor;
    QColor bgColor;
    QColor usedColor;
    QColor textColor;
    PercentStyle percentStyle;

    // Wave phase in radians, advanced 0.6 per paint and reset to 0 once it passes half the
    // drawing's right edge.
    double m_offset;
    // A child of the widget; its timeout only calls update().
    QTimer *m_timer;
};

#endif
