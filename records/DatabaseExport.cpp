/*
 * Resolves the database path under the system root, copies the file by name into the stick's mount
 * folder, and runs sync only after the copy succeeds.
 */
#include "records/DatabaseExport.h"

#include "platform/CommandRunner.h"
#include "platform/SysRoot.h"
#include "services/Common.h"
#include "services/VerifiedCopy.h"

#include <QFileInfo>

namespace {

const char kDatabase[] = "/app/AppDatabase.db";

} // namespace

bool DatabaseExport::toStick()
{
    const QString from = SysRoot::path(QString::fromLatin1(kDatabase));
    const QString to = Common::udiskMountPath() + QLatin1Char('/') + QFileInfo(from).fileName();
    if (!VerifiedCopy::copy(from, to))
        return false;
    CommandRunner::run(QStringLiteral("sync"), {});
    return true;
}
