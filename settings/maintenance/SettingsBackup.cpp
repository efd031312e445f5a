#include "settings/maintenance/SettingsBackup.h"

#include "platform/CommandRunner.h"
#include "services/SystemConfig.h"
#include "services/VerifiedCopy.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// Far above any settings file the program writes.
const qint64 kMaxSettingsBytes = 1 << 20;

} // namespace

bool SettingsBackup::copyOverBackup()
{
    // An empty settings file is never whole; a copy that fails (a full disk)
    // leaves the old backup, so the backup always holds a full set of keys.
    const QString main = SystemConfig::mainFilePath();
    const bool copied = QFileInfo(main).size() > 0
                        && VerifiedCopy::replace(main, SystemConfig::backupFilePath(), kMaxSettingsBytes);
    if (!copied)
        qDebug() << "settings backup not written";
    CommandRunner::run(QStringLiteral("sync"));
    return copied;
}
