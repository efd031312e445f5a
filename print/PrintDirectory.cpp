/*
 * Maps the fixed print folder through SysRoot and builds file paths inside it; removeLeftoverFiles
 * deletes each plain file listed there.
 */
#include "print/PrintDirectory.h"

#include "platform/SysRoot.h"

#include <QDir>
#include <QFile>

namespace {
const char kPrintDir[] = "/app/print";
}

QString PrintDirectory::path()
{
    return SysRoot::path(QString::fromLatin1(kPrintDir));
}

QString PrintDirectory::filePath(const QString &name)
{
    return path() + QLatin1Char('/') + name;
}

void PrintDirectory::removeLeftoverFiles()
{
    const QDir dir(path());
    // The result of QFile::remove is ignored, so a file that cannot be deleted is skipped and the
    // loop goes on.
    for (const QString &name : dir.entryList(QDir::Files))
        QFile::remove(dir.filePath(name));
}
