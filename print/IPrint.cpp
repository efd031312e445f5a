/*
 * Holds the printer interface's shared helper, which shortens a text in the middle to fit a pixel
 * width.
 */
#include "print/IPrint.h"

#include <QFontMetrics>

IPrint::IPrint(QObject *parent)
    : QObject(parent)
{
}

IPrint::~IPrint() = default;

QString IPrint::swStrPrintPixel(QString &text, QFont font, int width)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) > width)
        text = metrics.elidedText(text, Qt::ElideMiddle, width);
    return text;
}
