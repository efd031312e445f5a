/*
 * Maps absolute paths under the folder named by PCR_ROOT and back, leaving them unchanged when it
 * is unset.
 */
#include "SysRoot.h"

#include <QDir>

QString SysRoot::root()
{
    QString r = QString::fromLocal8Bit(qgetenv("PCR_ROOT"));
    while (r.size() > 1 && r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return r;
}

bool SysRoot::isSet()
{
    return !root().isEmpty();
}

QString SysRoot::path(const QString &absPath)
{
    const QString r = root();
    if (r.isEmpty() || !absPath.startsWith(QLatin1Char('/')))
        return absPath;
    // Example with root /pc: /pc/dev/x stays as it is instead of becoming /pc/pc/dev/x.
    if (absPath == r || absPath.startsWith(r + QLatin1Char('/')))
        return absPath; // already mapped
    return r + absPath;
}

QString SysRoot::unmap(const QString &mappedPath)
{
    const QString r = root();
    if (r.isEmpty() || !mappedPath.startsWith(r + QLatin1Char('/')))
        return mappedPath;
    return mappedPath.mid(r.size());
}
