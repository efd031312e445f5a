#include "DebugLog.h"

#include "platform/Clock.h"
#include "platform/SysRoot.h"

#include <QAtomicPointer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>

DebugLog *DebugLog::m_pInstance = nullptr;

namespace {

QAtomicPointer<DebugLog> g_instance;
QBasicMutex g_createMutex;
const int kKeepDays = 30;

// The open file of the day and the caps; guarded by the line lock.
struct Writer
{
    QFile file;
    qint64 size = 0;
    bool capped = false;
    bool tracesDropped = false;
    qint64 folderCap = DebugLog::kFolderCapBytes;
    qint64 dayCap = DebugLog::kDayCapBytes;
};

QMutex g_lineMutex;
Writer g_writer;

// The time stamp of a line and the day's file, made once a second: the
// control loops write lines far more often, and formatting a date costs
// more than writing the line. Guarded by the line lock.
struct Stamp
{
    qint64 second = std::numeric_limits<qint64>::min();
    QString root;
    QByteArray text;
    QString path;
};
Stamp g_stamp;

qint64 secondOf(qint64 ms)
{
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

// The lines the control loops write at every temperature or ADC reading, and
// those the links write at every reception (dumps and the reader's check
// outcomes): the bulk of a day's log, and of least use once the file fills up.
const char *const kReadingTracePrefixes[] = {
    "currentTemperature",        "end currentTemperature", "read conversion is",
    "MachineLidControl temp is", "Heat Sink tempera is",   "MachineHeat Up tempis",
    "MachineHeat Down tempis",   "read SerialPort1",       "m_serial1PreData:",
    "read netPort1",             "m_net1PreData:",         "curData:",
    "tmpData:",                  "check is",               "check err",
    "check true",
};
// The last part of a day's cap is kept for the lines that say what happened
// (runs, faults, the links' summaries, the user's actions): traces stop before it.
constexpr qint64 kDayReserveShare = 5;

// Whether today's file is still below that part; read without the line lock.
std::atomic<bool> g_takesTraces{true};

qint64 traceCap()
{
    return g_writer.dayCap - g_writer.dayCap / kDayReserveShare;
}

// Called with the line lock held whenever the file, its size or the caps change.
void noteSize()
{
    g_takesTraces.store(!g_writer.capped && g_writer.size < traceCap());
}

bool isReadingTrace(const char *msg)
{
    for (const char *prefix : kReadingTracePrefixes) {
        if (std::strncmp(msg, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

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
    QMutexLocker lineLock(&g_lineMutex);
    g_writer.file.close();
    g_writer.file.setFileName(QString());
    g_writer.size = 0;
    g_writer.capped = false;
    g_writer.tracesDropped = false;
    g_writer.folderCap = kFolderCapBytes;
    g_writer.dayCap = kDayCapBytes;
    noteSize();
    g_stamp = Stamp();
}

void DebugLog::setCapsForTest(qint64 folderBytes, qint64 dayBytes)
{
    QMutexLocker lock(&g_lineMutex);
    g_writer.folderCap = folderBytes;
    g_writer.dayCap = dayBytes;
    noteSize();
}

bool DebugLog::takesTraceLines()
{
    return g_takesTraces.load();
}

namespace {

QByteArray stampText(const QDateTime &now)
{
    return "[" + now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd")).toUtf8() + "] ";
}

QByteArray formatLine(const QByteArray &stamp, QtMsgType type, const char *msg)
{
    // Pieces are appended, not substituted, so a "%1" in the message stays as typed.
    QByteArray line = stamp;
    line += levelText(type);
    line += ' ';
    line += msg;
    line += '\n';
    return line;
}

void writeLine(const QByteArray &line)
{
    g_writer.file.write(line);
    g_writer.file.flush();
    g_writer.size += line.size();
    noteSize();
}

// Removes older days' files, oldest first, until they leave room for a full
// day under the folder cap. Called with the line lock held.
void enforceFolderCap(const QByteArray &stamp)
{
    const QString current = QFileInfo(g_writer.file).absoluteFilePath();
    QFileInfoList others;
    qint64 total = 0;
    for (const QFileInfo &info : QDir(QFileInfo(current).absolutePath()).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (info.absoluteFilePath() == current)
            continue;
        others << info;
        total += info.size();
    }
    // Date-stamped names sort by age.
    std::sort(others.begin(), others.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
    for (const QFileInfo &info : others) {
        if (total + g_writer.dayCap <= g_writer.folderCap)
            break;
        if (!QFile::remove(info.absoluteFilePath()))
            continue;
        total -= info.size();
        const QString text = QStringLiteral("remove file %1: debug log folder over %2 bytes")
                                 .arg(SysRoot::unmap(info.absoluteFilePath()))
                                 .arg(g_writer.folderCap);
        writeLine(formatLine(stamp, QtDebugMsg, ('"' + text.toUtf8() + '"').constData()));
    }
}

} // namespace

void DebugLog::debugMessageHandler(QtMsgType type, const char *msg)
{
    QMutexLocker lock(&g_lineMutex);

    const QString root = SysRoot::root();
    if (secondOf(Clock::nowMs()) != g_stamp.second || root != g_stamp.root) {
        const QDateTime now = Clock::now();
        g_stamp.second = secondOf(now.toMSecsSinceEpoch());
        g_stamp.root = root;
        g_stamp.text = stampText(now);
        g_stamp.path = SysRoot::path(QStringLiteral("%1/%2/DebugLog_%3.txt")
                                         .arg(QStringLiteral("/app"), QStringLiteral("debugLog"),
                                              now.date().toString(QStringLiteral("yyyyMMdd"))));
    }
    const QByteArray &stamp = g_stamp.text;
    const QString &path = g_stamp.path;
    // The file stays open for the day; a new day or a new root opens the next one.
    if (!g_writer.file.isOpen() || g_writer.file.fileName() != path) {
        g_writer.file.close();
        g_writer.file.setFileName(path);
        if (!g_writer.file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        g_writer.size = g_writer.file.size();
        g_writer.capped = false;
        g_writer.tracesDropped = false;
        noteSize();
        enforceFolderCap(stamp);
    }
    if (g_writer.capped)
        return;

    const QByteArray line = formatLine(stamp, type, msg);
    if (g_writer.size + line.size() > traceCap() && isReadingTrace(msg)) {
        if (!g_writer.tracesDropped) {
            g_writer.tracesDropped = true;
            const QString text = QStringLiteral("debug log of today near its cap of %1 bytes: "
                                                "per-reading trace lines dropped, and the links' lines "
                                                "on each reception and push; other lines kept")
                                     .arg(g_writer.dayCap);
            writeLine(formatLine(stamp, QtWarningMsg, ('"' + text.toUtf8() + '"').constData()));
        }
        return;
    }
    if (g_writer.size + line.size() > g_writer.dayCap) {
        g_writer.capped = true;
        const QString text = QStringLiteral("debug log of today reached its cap of %1 bytes: further lines dropped")
                                 .arg(g_writer.dayCap);
        writeLine(formatLine(stamp, QtWarningMsg, ('"' + text.toUtf8() + '"').constData()));
        return;
    }
    writeLine(line);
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
