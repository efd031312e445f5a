#include "DebugLog.h"

#include "platform/Clock.h"
#include "platform/SysRoot.h"

#include <QAtomicPointer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <cstdio>

DebugLog *DebugLog::m_pInstance = nullptr;

namespace {

QAtomicPointer<DebugLog> g_instance;
QBasicMutex g_createMutex;
const int kKeepDays = 30;

const char *levelText(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "Debug:";
    case QtWarningMsg: return "Warning:";
    case QtCriticalMsg: return "Critical:";
    case QtFatalMsg: return "Fatal:";
    default: return "";
    }
}

QString folder(const char *name)
{
    return SysRoot::path(QStringLiteral("%1/%2").arg(QStringLiteral("/app"), QLatin1String(name)));
}

// Files and sub-folders alike, hidden ones too.
QFileInfoList entries(const QString &dir)
{
    return QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

void removeEntry(DebugLog *log, const QFileInfo &info)
{
    const QString path = info.absoluteFilePath();
    QFile::remove(path);
    // Written straight to the log: the clean-up runs inside the first message,
    // where Qt would divert a nested qDebug() to stderr. Quoted as qDebug() quotes a string.
    const QString text = QStringLiteral("remove file %1").arg(SysRoot::unmap(path));
    log->debugMessageHandler(QtDebugMsg, ('"' + text.toUtf8() + '"').constData());
}

} // namespace

DebugLog *DebugLog::GetInstance()
{
    DebugLog *log = g_instance.loadAcquire();
    if (log)
        return log;
    bool created = false;
    {
        QMutexLocker lock(&g_createMutex);
        log = g_instance.loadAcquire();
        if (!log) {
            log = new DebugLog;
            m_pInstance = log;
            g_instance.storeRelease(log);
            created = true;
        }
    }
    // The clean-up runs after the writer is published: its own "remove file"
    // messages come back through the handler and must find it.
    if (created) {
        log->initLogFile();
        log->initRawFile();
    }
    return log;
}

void DebugLog::resetForTest()
{
    QMutexLocker lock(&g_createMutex);
    delete g_instance.fetchAndStoreOrdered(nullptr);
    m_pInstance = nullptr;
}

void DebugLog::debugMessageHandler(QtMsgType type, const char *msg)
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);

    const QDateTime now = Clock::now();
    // Pieces are appended, not substituted, so a "%1" in the message stays as typed.
    QByteArray line = "[" + now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd")).toUtf8() + "] ";
    line += levelText(type);
    line += ' ';
    line += msg;
    line += '\n';

    const QString path = SysRoot::path(QStringLiteral("%1/%2/DebugLog_%3.txt")
                                           .arg(QStringLiteral("/app"), QStringLiteral("debugLog"),
                                                Clock::now().date().toString(QStringLiteral("yyyyMMdd"))));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line);
    file.flush();
    file.close();
}

void DebugLog::initLogFile()
{
    const QDate today = Clock::now().date();
    for (const QFileInfo &info : entries(folder("debugLog"))) {
        QString base = info.baseName();
        if (base.isEmpty())
            continue;
        base.remove(QStringLiteral("DebugLog_"));
        const QDate date = QDate::fromString(base, QStringLiteral("yyyyMMdd"));
        // An unreadable name counts as ancient.
        const qint64 age = date.isValid() ? date.daysTo(today) : today.toJulianDay();
        printf("daa is %d\n", int(age));
        fflush(stdout);
        if (age > kKeepDays)
            removeEntry(this, info);
    }
}

void DebugLog::initRawFile()
{
    const QDate today = Clock::now().date();
    for (const QFileInfo &info : entries(folder("Rawdata"))) {
        QString base = info.baseName();
        if (base.isEmpty())
            continue;
        base.remove(QStringLiteral("RawData_"));
        const QDateTime stamp = QDateTime::fromString(base, QStringLiteral("yyyyMMddhhmmss"));
        const qint64 age = stamp.isValid() ? stamp.date().daysTo(today) : today.toJulianDay();
        if (age > kKeepDays)
            removeEntry(this, info);
    }
}
