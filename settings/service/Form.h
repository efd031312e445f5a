#ifndef FORM_H
#define FORM_H

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>

// A demonstration of the smooth curves of the result charts: one curve
// through random points across the upper half, and a closed one through the
// eight points of a star in the lower half. Nothing in the program opens it.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);

    // The points in the widget's coordinates, as the curves go through them.
    QList<QPointF> randomPoints() const;
    QList<QPointF> starPoints() const;
    QPainterPath randomCurve() const;
    QPainterPath starCurve() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Kept as fractions of the upper half, so that a resize keeps the curve.
    QList<QPointF> m_random;
};

#endif
