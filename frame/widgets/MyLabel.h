#ifndef MYLABEL_H
#define MYLABEL_H

#include <QLabel>

// A label that shortens its text to its own width.
class MyLabel : public QLabel
{
    Q_OBJECT

public:
    explicit MyLabel(QWidget *parent = nullptr);

    void setLabelElidText(QString text, Qt::TextElideMode mode, int flags = 0);
    void setLabelElidText(QString text, QFont font, Qt::TextElideMode mode, int flags = 0);
};

#endif
