#ifndef WAVECHART_H
#define WAVECHART_H

#include <QColor>
#include <QRectF>
#include <QVector>
#include <QWidget>

class QPainter;

// Up to five series drawn as lines that scroll from right to left: the newest
// value of a series sits at the right edge of the plot and every older one a
// fixed number of pixels further left. Used by the service screens for live
// photodiode and temperature readings.
class WaveChart : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double minValue READ getMinValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ getMaxValue WRITE setMaxValue)
    Q_PROPERTY(double xStep READ getXStep WRITE setXStep)
    Q_PROPERTY(double yStep READ getYStep WRITE setYStep)
    Q_PROPERTY(double space READ getSpace WRITE setSpace)
    Q_PROPERTY(QString title READ getTitle WRITE setTitle)
    Q_PROPERTY(bool smooth READ getSmooth WRITE setSmooth)
    Q_PROPERTY(bool showHLine READ getShowHLine WRITE setShowHLine)
    Q_PROPERTY(bool showPoint READ getShowPoint WRITE setShowPoint)
    Q_PROPERTY(bool showPointBg READ getShowPointBg WRITE setShowPointBg)
    Q_PROPERTY(QColor bgColorStart READ getBgColorStart WRITE setBgColorStart)
    Q_PROPERTY(QColor bgColorEnd READ getBgColorEnd WRITE setBgColorEnd)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor)
    Q_PROPERTY(QColor pointColor READ getPointColor WRITE setPointColor)

public:
    static constexpr int kSeries = 5;

    explicit WaveChart(QWidget *parent = nullptr);

    double getMinValue() const { return minValue; }
    double getMaxValue() const { return maxValue; }
    double getXStep() const { return xStep; }
    double getYStep() const { return yStep; }
    double getSpace() const { return space; }
    QString getTitle() const { return title; }
    bool getSmooth() const { return smooth; }
    bool getShowHLine() const { return showHLine; }
    bool getShowPoint() const { return showPoint; }
    bool getShowPointBg() const { return showPointBg; }
    QColor getBgColorStart() const { return bgColorStart; }
    QColor getBgColorEnd() const { return bgColorEnd; }
    QColor getTextColor() const { return textColor; }
    QColor getPointColor() const { return pointColor; }

    // The values of series `index` (0 to 4), newest first.
    const QVector<double> &series(int index) const { return m_series[index]; }
    // The plot area as the last paint laid it out.
    QRectF plotRect() const { return m_plotRect; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void addData(double value);
    void addData2(double value);
    void addData3(double value);
    void addData4(double value);
    // Trims and repaints only when the series has just reached its window.
    void addData5(double value);

    void setData(QVector<double> data);
    void setData2(QVector<double> data);
    void setData3(QVector<double> data);
    void setData4(QVector<double> data);
    void setData5(QVector<double> data);

    void clearData();
    void clearData2();
    void clearData3();
    void clearData4();
    void clearData5();

    // Drops the values that no longer fit the plot width, then repaints.
    void updateData();

    void setMinValue(double value);
    void setMaxValue(double value);
    void setXStep(double value);
    void setYStep(double value);
    void setSpace(double value);
    void setTitle(QString value);
    void setSmooth(bool value);
    void setShowHLine(bool value);
    void setShowPoint(bool value);
    void setShowPointBg(bool value);
    void setBgColorStart(QColor value);
    void setBgColorEnd(QColor value);
    void setTextColor(QColor value);
    void setPointColor(QColor value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawBg(QPainter *painter);
    void drawBox(QPainter *painter);
    void drawText(QPainter *painter);
    void drawTitle(QPainter *painter);
    void drawPoint(QPainter *painter);

    void addTo(int index, double value);
    void setSeries(int index, const QVector<double> &data);
    void clearSeries(int index);
    // Lines between grid lines and labels; below 0 when the scale is unusable.
    int divisions() const;

    QRectF m_plotRect;
    QVector<double> m_series[kSeries];
    double minValue;
    double maxValue;
    double xStep;
    double yStep;
    double space;
    QString title;
    bool smooth;
    bool showHLine;
    bool showPoint;
    bool showPointBg;
    QColor bgColorStart;
    QColor bgColorEnd;
    QColor textColor;
    QColor pointColor;
};

#endif
