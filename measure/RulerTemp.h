/*
 * Declares the thermometer widget, whose Qt properties each read through a getter and write
 * through a slot setter, so they work through the property system and signal connections. value is
 * the clamped target that callers set, and currentValue is what gets painted; the two match once
 * any animation settles. radius, barHeight, barWidth and barX are recomputed only by
 * resetGeometry, while barRect and circleRect are rewritten on every paint.
 */
#ifndef RULERTEMP_H
#define RULERTEMP_H

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;
class QTimer;

// A thermometer: a vertical bar ending in a bulb, a ruler with labelled
// ticks on one or both sides, the value printed in the bulb and optionally a
// mark at a user value. Value changes may be animated in fixed steps.
class RulerTemp : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double minValue READ getMinValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ getMaxValue WRITE setMaxValue)
    Q_PROPERTY(double value READ getValue WRITE setValue)
    Q_PROPERTY(int precision READ getPrecision WRITE setPrecision)
    Q_PROPERTY(int longStep READ getLongStep WRITE setLongStep)
    Q_PROPERTY(int shortStep READ getShortStep WRITE setShortStep)
    Q_PROPERTY(int space READ getSpace WRITE setSpace)
    Q_PROPERTY(bool animation READ getAnimation WRITE setAnimation)
    Q_PROPERTY(double animationStep READ getAnimationStep WRITE setAnimationStep)
    Q_PROPERTY(bool showUserValue READ getShowUserValue WRITE setShowUserValue)
    Q_PROPERTY(double userValue READ getUserValue WRITE setUserValue)
    Q_PROPERTY(QColor userValueColor READ getUserValueColor WRITE setUserValueColor)
    Q_PROPERTY(QColor bgColorStart READ getBgColorStart WRITE setBgColorStart)
    Q_PROPERTY(QColor bgColorEnd READ getBgColorEnd WRITE setBgColorEnd)
    Q_PROPERTY(QColor lineColor READ getLineColor WRITE setLineColor)
    Q_PROPERTY(QColor barBgColor READ getBarBgColor WRITE setBarBgColor)
    Q_PROPERTY(QColor barColor READ getBarColor WRITE setBarColor)
    Q_PROPERTY(BarPosition barPosition READ getBarPosition WRITE setBarPosition)
    Q_PROPERTY(TickPosition tickPosition READ getTickPosition WRITE setTickPosition)

public:
    // Sets where the bar centre goes: a quarter of the width, the width divided by 1.3, or half
    // the width. Only resetGeometry reads it.
    enum BarPosition {
        BarPosition_Left = 0,
        BarPosition_Right = 1,
        BarPosition_Center = 2
    };
    Q_ENUM(BarPosition)

    enum TickPosition {
        // TickPosition_Null draws no ruler and no user-value marks, and TickPosition_Both draws
        // both on each side.
        TickPosition_Null = 0,
        TickPosition_Left = 1,
        TickPosition_Right = 2,
        TickPosition_Both = 3
    };
    Q_ENUM(TickPosition)

    explicit RulerTemp(QWidget *parent = nullptr);
    ~RulerTemp() override;

    double getMinValue() const { return minValue; }
    double getMaxValue() const { return maxValue; }
    // Returns the target after clamping, not the animated position; displayedValue gives what is
    // painted.
    double getValue() const { return value; }
    int getPrecision() const { return precision; }
    int getLongStep() const { return longStep; }
    int getShortStep() const { return shortStep; }
    int getSpace() const { return space; }
    bool getAnimation() const { return animation; }
    double getAnimationStep() const { return animationStep; }
    bool getShowUserValue() const { return showUserValue; }
    double getUserValue() const { return userValue; }
    QColor getUserValueColor() const { return userValueColor; }
    QColor getBgColorStart() const { return bgColorStart; }
    QColor getBgColorEnd() const { return bgColorEnd; }
    QColor getLineColor() const { return lineColor; }
    QColor getBarBgColor() const { return barBgColor; }
    QColor getBarColor() const { return barColor; }
    BarPosition getBarPosition() const { return barPosition; }
    TickPosition getTickPosition() const { return tickPosition; }

    // What the bar and the bulb show at the moment (the value once an
    // animation has settled).
    double displayedValue() const { return currentValue; }
    // The bulb text of the displayed value.
    QString valueText() const;
    // The labels of the ruler, top to bottom.
    QStringList rulerLabels() const;
    // Centre x of the bar as the last resize placed it.
    int barCenterX() const { return barX; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(double value);

public slots:
    // The timer drives this slot, and calling it directly advances the animation one step and
    // repaints.
    void updateValue();
    void setRange(double minValue, double maxValue);
    void setRange(int minValue, int maxValue);
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);
    void setValue(double value);
    void setValue(int value);
    void setPrecision(int precision);
    void setLongStep(int longStep);
    void setShortStep(int shortStep);
    void setSpace(int space);
    void setAnimation(bool animation);
    void setAnimationStep(double animationStep);
    void setShowUserValue(bool showUserValue);
    void setUserValue(double userValue);
    void setUserValue(int userValue);
    void setUserValueColor(QColor userValueColor);
    void setBgColorStart(QColor bgColorStart);
    void setBgColorEnd(QColor bgColorEnd);
    void setLineColor(QColor lineColor);
    void setBarBgColor(QColor barBgColor);
    void setBarColor(QColor barColor);
    void setBarPosition(BarPosition barPosition);
    void setTickPosition(TickPosition tickPosition);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void resetGeometry();
    void drawBg(QPainter *painter);
    void drawRuler(QPainter *painter, bool rightSide);
    void drawBarBg(QPainter *painter);
    void drawBar(QPainter *painter);
    void drawValue(QPainter *painter);
    double levelOf(double t) const;
    bool rulerDrawable() const;

    // minValue stays below maxValue, because the constructor starts at 0–100 and setRange, which
    // every bound setter goes through, rejects other pairs.
    double minValue;
    double maxValue;
    // value stays within [minValue, maxValue], because setValue clamps it and setRange pulls it
    // back inside.
    double value;
    int precision;
    // Both step setters keep longStep at least shortStep. A step below 1 stops the ruler and its
    // labels from being drawn.
    int longStep;
    int shortStep;
    // Pixels above the top of the bar, also subtracted below the lowest ruler level in levelOf.
    int space;
    bool animation;
    // The distance, in value units, that currentValue moves on each timer tick.
    double animationStep;
    bool showUserValue;
    // Lies inside the range that applied when it was set, and setRange does not move it.
    double userValue;
    QColor userValueColor;
    QColor bgColorStart;
    QColor bgColorEnd;
    QColor lineColor;
    QColor barBgColor;
    QColor barColor;
    BarPosition barPosition;
    TickPosition tickPosition;

    double currentValue;
    // True when the last change lowered the target, so updateValue steps downward.
    bool reverse;
    // A fifth of the widget's smaller side. The bar's width is two thirds of this radius and its
    // height is the widget height less two radii.
    int radius;
    int barHeight;
    int barWidth;
    int barX;
    // Filled bar and bulb from the latest drawBar, with drawValue centring its text in circleRect.
    QRectF barRect;
    QRectF circleRect;
    // A child of the widget, so Qt deletes it with the widget.
    QTimer *timer;
};

#endif
