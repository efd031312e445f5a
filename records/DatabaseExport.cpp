#include "records/DatabaseExport.h"

#include "platform/CommandRunner.h"
#include "platform/SysRoot.h"
#include "services/Common.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const char kDatabase[] = "/app/AppDatabase.db";
constexpr qint64 kChunk = 64 * 1024;

} // namespace

bool DatabaseExport::toStick()
{
    const QString from = SysRoot::path(QString::fromLatin1(kDatabase));
    const QString to = Common::udiskMountPath() + QLatin1Char('/') + QFileInfo(from).fileName();
    return copyVerified(from, to);
}

bool DatabaseExport::copyVerified(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug() << "export: cannot read" << from << in.errorString();
        return false;
    }
    const qint64 size = in.size();

    // Written under a temporary name and renamed at the end, so a stick that
    // fills up or is pulled never holds a part file under the database's name.
    QSaveFile out(to);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) {
        qDebug() << "export: cannot write" << to << out.errorString();
        return false;
    }
    qint64 copied = 0;
    while (copied < size) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            qDebug() << "export: copy failed after" << copied << "bytes" << out.errorString();
            out.cancelWriting();
            out.commit();
            return false;
        }
        copied += chunk.size();
    }
    if (!out.commit()) {
        qDebug() << "export: cannot finish" << to << out.errorString();
        return false;
    }
    if (QFileInfo(to).size() != size) {
        qDebug() << "export: size differs on the stick";
        QFile::remove(to);
        return false;
    }
    CommandRunner::run(QStringLiteral("sync"), {});
    return true;
}
