/*
 * Copies the instrument's database and logs into a folder on a USB stick, and runs a shell script
 * from the stick. Source paths go through SysRoot::path, and every copy goes through VerifiedCopy.
 * makeExportDir checks and creates the target folder. runScript records each run and its outcome
 * in the operation log.
 */
#include "records/StickTransfer.h"

#include "platform/Clock.h"
#include "platform/StickPath.h"
#include "platform/SysRoot.h"
#include "services/VerifiedCopy.h"
#include "storage/LogInfoAccess.h"
#include "storage/LogInfoModel.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

const char kDatabase[] = "/app/AppDatabase.db";
const char kDebugLogDir[] = "/app/debugLog";
const char kSystemLog[] = "/var/log/messages";
// A stick's script may copy much; it must still not hold the instrument for ever.
const int kScriptTimeoutMs = 30 * 60 * 1000;
// Operation-log id of a script run; its texts are written here, not taken from the texts file.
const int kScriptLogId = 10;

} // namespace

bool StickTransfer::makeExportDir(const QString &dir)
{
    // A path failing StickPath::isLinkFree is refused outright.
    if (!StickPath::isLinkFree(dir))
        return false;
    const QFileInfo info(dir);
    if (info.isDir())
        return true;
    // Creates only the last path element inside an existing parent; the isDir check confirms the
    // result.
    return QDir(info.absolutePath()).mkdir(info.fileName()) && QFileInfo(dir).isDir();
}

bool StickTransfer::copyInto(const QString &source, const QString &folder, const QString &name)
{
    return VerifiedCopy::copy(source, folder + QLatin1Char('/') + name);
}

bool StickTransfer::exportDatabase(const QString &folder)
{
    return copyInto(SysRoot::path(QString::fromLatin1(kDatabase)), folder, QStringLiteral("AppDatabase.db"));
}

bool StickTransfer::exportLogs(const QString &folder)
{
    QStringList sources;
    const QDir logs(SysRoot::path(QString::fromLatin1(kDebugLogDir)));
    // Files only, taken from the debug log folder in name order.
    for (const QString &name : logs.entryList(QDir::Files, QDir::Name))
        sources << logs.filePath(name);
    const QString systemLog = SysRoot::path(QString::fromLatin1(kSystemLog));
    if (QFileInfo(systemLog).isFile())
        sources << systemLog;
    // Having no logs at all counts as failure.
    if (sources.isEmpty())
        return false;
    for (const QString &source : qAsConst(sources)) {
        // Stops at the first failed copy, and files already copied stay in the folder.
        if (!copyInto(source, folder, QFileInfo(source).fileName()))
            return false;
    }
    return true;
}

CommandResult StickTransfer::runScript(const QString &scriptPath)
{
    CommandOptions options;
    options.timeoutMs = kScriptTimeoutMs;
    // A script reached through a link is the instrument's or anybody's, not the stick's.
    const bool linkFree = StickPath::isLinkFree(scriptPath);
    const CommandResult result =
        linkFree ? CommandRunner::run(QStringLiteral("sh"), {scriptPath}, options) : CommandResult();
    // The status is the refusal, not started, timed out, or the exit code.
    const QString status = !linkFree        ? QStringLiteral("refused, a link on the stick")
                           : !result.started ? QStringLiteral("not started")
                           : result.timedOut ? QStringLiteral("timed out")
                                             : QString::number(result.exitCode);
    qDebug() << "stick script" << SysRoot::unmap(scriptPath) << "exit status" << status;

    LogInfoModel entry(nullptr);
    entry.m_id = kScriptLogId;
    entry.m_outline = QStringLiteral("USB stick script run");
    entry.m_daily = QStringLiteral("%1 exit status %2").arg(SysRoot::unmap(scriptPath), status);
    const QDateTime now = Clock::now();
    entry.m_date = now.date();
    entry.m_time = now.time();
    LogInfoAccess log(nullptr);
    // Logged whether or not the script ran, stamped with Clock::now().
    log.addModel(&entry);
    return result;
}
