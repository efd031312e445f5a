#ifndef GAUGETEXT_H
#define GAUGETEXT_H

#include <QFont>
#include <QString>

// The reading a gauge prints inside its round shape: the font at the size
// the gauge asks for, made smaller when the text would run out of the shape.
class GaugeText
{
public:
    static QFont fitted(QFont font, int pixelSize, const QString &text, double width);
};

#endif
