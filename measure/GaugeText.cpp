/*
 * Shrinks the font a pixel at a time from the asked size until the text fits the width, stopping
 * at 1.
 */
#include "measure/GaugeText.h"

#include <QFontMetricsF>

QFont GaugeText::fitted(QFont font, int pixelSize, const QString &text, double width)
{
    for (int size = qMax(1, pixelSize); size >= 1; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).boundingRect(text).width() <= width)
            break;
    }
    return font;
}
