#include "settings/service/StickCopy.h"

#include "platform/CommandRunner.h"
#include "platform/SysRoot.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

StickCopy::Outcome StickCopy::copyVerified(const QString &source, const QString &dir)
{
    QFile in(SysRoot::path(source));
    if (!in.exists())
        return SourceMissing;
    const QString target = SysRoot::path(dir) + QLatin1Char('/') + QFileInfo(source).fileName();
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug() << "cannot read" << source << in.errorString();
        return Failed;
    }
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        qDebug() << "cannot read" << source << in.errorString();
        return Failed;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        qDebug() << "cannot write" << SysRoot::unmap(target) << out.errorString();
        return Failed;
    }
    QFile back(target);
    if (!back.open(QIODevice::ReadOnly) || back.readAll() != data) {
        qDebug() << "copy differs from its source:" << SysRoot::unmap(target);
        return Failed;
    }
    return Copied;
}

void StickCopy::sync()
{
    CommandRunner::run(QStringLiteral("sync"));
}
