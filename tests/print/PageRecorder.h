#ifndef PAGERECORDER_H
#define PAGERECORDER_H

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <memory>

// A 1200 x 1800 paint device that keeps what is drawn on it: texts with the
// box their glyphs occupy, lines and stroked paths with their pen colour.
// Its resolution is a pixmap's, so fonts come out the same size as on a page.
class PageRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QPointF baseline;
        QRectF box;  // left at the pen position, from ascent above to descent below the baseline
        QFont font;
    };
    struct Path
    {
        QPainterPath path;
        QColor colour;
    };

    PageRecorder();
    ~PageRecorder() override;

    QPaintEngine *paintEngine() const override;

    QList<Text> texts;
    QList<QLineF> lines;
    QList<Path> paths;

    // The first text drawn with exactly this content; null box when none.
    Text text(const QString &content) const;
    // Y of every horizontal line spanning x 100 to 1100, in drawing order.
    QList<int> rules() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
};

#endif
