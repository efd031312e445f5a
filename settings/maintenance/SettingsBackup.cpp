#include "settings/maintenance/SettingsBackup.h"

#include "platform/CommandRunner.h"
#include "services/SystemConfig.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

bool SettingsBackup::copyOverBackup()
{
    QFile source(SystemConfig::mainFilePath());
    bool copied = false;
    if (source.open(QIODevice::ReadOnly)) {
        const QByteArray content = source.readAll();
        // Written beside the backup and renamed over it: a power cut leaves
        // either the old backup or the new one, never half of one.
        QSaveFile backup(SystemConfig::backupFilePath());
        copied = !content.isEmpty() && backup.open(QIODevice::WriteOnly)
                 && backup.write(content) == content.size() && backup.commit();
    }
    if (!copied)
        qDebug() << "settings backup not written";
    CommandRunner::run(QStringLiteral("sync"));
    return copied;
}
