#ifndef VERSIONNUMBER_H
#define VERSIONNUMBER_H

#include <QString>
#include <QStringList>

// Dotted version texts as one number: the parts weighted by powers of 100,
// the last part by 1 ("1.0.3" is 10003). A part that is no decimal integer
// counts 0; the running sum is cut to a whole number after each part. Only
// the first 20 parts count.
class VersionNumber
{
public:
    // The parts of `text` split at every ".", empty parts kept.
    static QStringList parts(const QString &text);
    static qint64 value(const QStringList &parts);
    static qint64 value(const QString &text) { return value(parts(text)); }
};

#endif
