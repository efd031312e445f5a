/*
 * Elides the text with the given font's metrics to the label's width at the time of the call; a
 * later resize does not elide it again.
 */
#include "frame/widgets/MyLabel.h"

#include <QFontMetrics>

MyLabel::MyLabel(QWidget *parent)
    : QLabel(parent)
{
}

void MyLabel::setLabelElidText(QString text, Qt::TextElideMode mode, int flags)
{
    setLabelElidText(text, font(), mode, flags);
}

void MyLabel::setLabelElidText(QString text, QFont font, Qt::TextElideMode mode, int flags)
{
    setText(QFontMetrics(font).elidedText(text, mode, width(), flags));
}
