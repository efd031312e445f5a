/*
 * Declares a busy-indicator widget whose look depends only on its properties: turning direction,
 * percentage display, a current and maximum value, the timer interval, which figure to draw, and
 * three colours. Each Q_PROPERTY pairs an inline getter with a setter that is also a public slot,
 * so signals can drive it and the meta-object system can set it by name. There is one private draw
 * helper per BarStyle value plus drawValue for the text, and each takes the painter it should draw
 * with.
 */
#ifndef PROGRESSWAIT_H
#define PROGRESSWAIT_H

#include <QColor>
#include <QWidget>

// Only a pointer to the timer is held, so a forward declaration is enough and includers do not
// pull in QTimer's header.
class QTimer;

// A self-animating busy indicator: a timer advances the phase and every
// repaint draws one of seven figures in that phase, optionally with a
// percentage in the middle.
class ProgressWait : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool clockWise READ getClockWise WRITE setClockWise)
    Q_PROPERTY(bool showPercent READ getShowPercent WRITE setShowPercent)
    Q_PROPERTY(int currentValue READ getCurrentValue WRITE setCurrentValue)
    Q_PROPERTY(int maxValue READ getMaxValue WRITE setMaxValue)
    Q_PROPERTY(int interval READ getInterval WRITE setInterval)
    Q_PROPERTY(BarStyle barStyle READ getBarStyle WRITE setBarStyle)
    Q_PROPERTY(QColor background READ getBackground WRITE setBackground)
    Q_PROPERTY(QColor foreground READ getForeground WRITE setForeground)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor)

public:
    // Values are numbered explicitly, so a style stored or passed as an integer keeps its meaning
    // if entries are reordered. There is exactly one value for each of the seven figure helpers
    // below.
    enum BarStyle {
        BarStyle_Arc = 0,
        BarStyle_RoundCircle = 1,
        BarStyle_Pie = 2,
        BarStyle_Line = 3,
        BarStyle_Ring = 4,
        BarStyle_SingleCircle = 5,
        BarStyle_DoubleCircle = 6
    };
    // Q_ENUM registers the value names with the meta-object system, which the barStyle property
    // needs so it can be read or written as text such as "BarStyle_Pie".
    Q_ENUM(BarStyle)

    explicit ProgressWait(QWidget *parent = nullptr);
    ~ProgressWait() override;

    bool getClockWise() const { return clockWise; }
    bool getShowPercent() const { return showPercent; }
    int getCurrentValue() const { return currentValue; }
    int getMaxValue() const { return maxValue; }
    int getInterval() const { return interval; }
    BarStyle getBarStyle() const { return barStyle; }
    QColor getBackground() const { return background; }
    QColor getForeground() const { return foreground; }
    QColor getTextColor() const { return textColor; }
    bool isRunning() const;
    int timerInterval() const;

    // The angle the arc, pie and ring figures are turned by in this phase.
    int turnAngle() const;
    // The percentage text of this phase.
    QString percentText() const;
    // The two pulsing radii of the double-circle figure, as last drawn.
    int leftDiscRadius() const { return leftRadius; }
    int rightDiscRadius() const { return rightRadius; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static double degreesToRadians(double degrees);

public slots:
    // It takes no arguments and is a public slot, so it can be connected directly to a timer's
    // timeout signal.
    void updateValue();
    void setClockWise(bool clockWise);
    void setShowPercent(bool showPercent);
    void setCurrentValue(int currentValue);
    void setMaxValue(int maxValue);
    void setInterval(int interval);
    void setBarStyle(BarStyle barStyle);
    void setBackground(QColor color);
    void setForeground(QColor color);
    void setTextColor(QColor color);
    void setStop(bool stop);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void resetDoubleCircle();
    void drawArc(QPainter *painter);
    void drawRoundCircle(QPainter *painter);
    void drawPie(QPainter *painter);
    void drawLine(QPainter *painter);
    void drawRing(QPainter *painter);
    void drawSingleCircle(QPainter *painter);
    void drawDoubleCircle(QPainter *painter);
    void drawValue(QPainter *painter);

    bool clockWise;
    bool showPercent;
    int currentValue;
    int maxValue;
    int interval;
    int minRadius;
    int maxRadius;
    int offsetRadius;
    // These two fields are what leftDiscRadius and rightDiscRadius return.
    int leftRadius;
    int rightRadius;
    bool leftIncrease;
    bool rightIncrease;
    BarStyle barStyle;
    QColor background;
    QColor foreground;
    QColor textColor;
    QTimer *timer;
};

#endif
