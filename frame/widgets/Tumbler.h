#ifndef TUMBLER_H
#define TUMBLER_H

#include <QColor>
#include <QStringList>
#include <QWidget>

// A painted selection wheel: the current item in the middle between its two
// smaller, greyer neighbours. Dragging along the axis or a mouse wheel moves
// to the previous or next item.
class Tumbler : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ getCurrentIndex WRITE setCurrentIndex)
    Q_PROPERTY(QString currentValue READ getCurrentValue WRITE setCurrentValue)
    Q_PROPERTY(bool horizontal READ getHorizontal WRITE setHorizontal)
    Q_PROPERTY(QColor foreground READ getForeground WRITE setForeground)
    Q_PROPERTY(QColor background READ getBackground WRITE setBackground)
    Q_PROPERTY(QColor lineColor READ getLineColor WRITE setLineColor)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor)

public:
    explicit Tumbler(QWidget *parent = nullptr);

    QStringList getListValue() const { return listValue; }
    int getCurrentIndex() const { return currentIndex; }
    QString getCurrentValue() const { return currentValue; }
    bool getHorizontal() const { return horizontal; }
    QColor getForeground() const { return foreground; }
    QColor getBackground() const { return background; }
    QColor getLineColor() const { return lineColor; }
    QColor getTextColor() const { return textColor; }
    // How far the items are drawn shifted along the axis.
    int getDragOffset() const { return dragOffset; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The index last reported during a drag is shared by every wheel.
    static void resetForTest();

signals:
    void currentIndexChanged(int index);
    void currentValueChanged(QString value);

public slots:
    void setListValue(QStringList list);
    void setCurrentIndex(int index);
    void setCurrentValue(QString value);
    void setHorizontal(bool horizontal);
    void setForeground(QColor color);
    void setBackground(QColor color);
    void setLineColor(QColor color);
    void setTextColor(QColor color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int extent() const;
    int stepSize() const;
    int axis(const QPoint &pos) const;
    void checkPosition();
    void drawBg(QPainter *painter);
    void drawLine(QPainter *painter);
    void drawText(QPainter *painter, int index, int offset);

    QStringList listValue;
    int currentIndex;
    QString currentValue;
    bool horizontal;
    QColor foreground;
    QColor background;
    QColor lineColor;
    QColor textColor;
    int itemsPerView;
    int dragOffset;
    bool isDragging;
    int pressPos;
    int currentItemPos;

    static int lastDragIndex;
};

#endif
