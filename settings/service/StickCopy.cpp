/*
 * Copies a file under SysRoot into a folder, keeping its name, through VerifiedCopy. A missing
 * source is reported apart from a failed copy, and sync runs the shell's sync to flush the file
 * systems.
 */
#include "settings/service/StickCopy.h"

#include "platform/CommandRunner.h"
#include "platform/SysRoot.h"
#include "services/VerifiedCopy.h"

#include <QFile>
#include <QFileInfo>

StickCopy::Outcome StickCopy::copyVerified(const QString &source, const QString &dir)
{
    QFile in(SysRoot::path(source));
    if (!in.exists())
        return SourceMissing;
    const QString target = SysRoot::path(dir) + QLatin1Char('/') + QFileInfo(source).fileName();
    return VerifiedCopy::copy(in.fileName(), target) ? Copied : Failed;
}

void StickCopy::sync()
{
    CommandRunner::run(QStringLiteral("sync"));
}
