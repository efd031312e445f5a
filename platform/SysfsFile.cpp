#include "SysfsFile.h"

#include "SysRoot.h"

#include <QFile>

bool SysfsFile::write(const QString &absPath, const QByteArray &value)
{
    QFile file(SysRoot::path(absPath));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool written = file.write(value) == value.size();
    const bool flushed = file.flush();
    file.close();
    return written && flushed;
}

bool SysfsFile::write(const QString &absPath, qint64 value)
{
    return write(absPath, QByteArray::number(value));
}

QByteArray SysfsFile::read(const QString &absPath, bool *ok)
{
    QFile file(SysRoot::path(absPath));
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return QByteArray();
    }
    QByteArray data = file.readAll();
    while (data.endsWith('\n') || data.endsWith('\r'))
        data.chop(1);
    if (ok)
        *ok = true;
    return data;
}

bool SysfsFile::exists(const QString &absPath)
{
    return QFile::exists(SysRoot::path(absPath));
}
