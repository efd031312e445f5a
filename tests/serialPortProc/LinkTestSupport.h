#ifndef LINKTESTSUPPORT_H
#define LINKTESTSUPPORT_H

#include "frame/MessageHandler.h"
#include "platform/Clock.h"
#include "serialPortProc/LinkLog.h"
#include "services/DebugLog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QStringList>
#include <QtTest>

// A frame as a peer sends it (direction 0x01), with a correct check unless
// `checkDelta` spoils it.
inline QByteArray peerFrame(quint8 type, quint8 cmd, const QByteArray &payload = QByteArray(), quint8 seq = 0,
                            int checkDelta = 0, quint8 end = 0xFB)
{
    const int length = payload.size() + 9;
    QByteArray f;
    f.append(char(0xFA)).append(char(0x01)).append(char(length >> 8)).append(char(length & 0xFF));
    f.append(char(type)).append(char(seq)).append(char(cmd)).append(payload);
    unsigned sum = 0;
    for (char c : f)
        sum += quint8(c);
    f.append(char((sum + unsigned(checkDelta)) & 7));
    f.append(char(end));
    return f;
}

inline QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Bytes as a bad line or a careless peer sends them: random, about one in
// twenty a frame's start byte.
inline QByteArray noise(QRandomGenerator &random, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = random.bounded(20) == 0 ? char(0xFA) : char(random.bounded(256));
    return bytes;
}

// What a link may add to the day's debug log in a period about what it
// receives and the pushes asked of it: its budget of lines, none longer than
// this, and its summaries.
constexpr int kLongestLinkLine = 200;
constexpr int kLinkLogLinesPerPeriod = LinkLog::kLinesPerPeriod + 4;
constexpr qint64 kLinkLogBytesPerPeriod = qint64(kLinkLogLinesPerPeriod) * kLongestLinkLine;

// The day's debug log a flood test writes to, with caps far above what a
// link may add so that only the link's own bound is measured; the log is
// reset again when the test ends.
struct FloodDebugLog
{
    FloodDebugLog()
    {
        DebugLog::resetForTest();
        DebugLog::setCapsForTest(64 * 1024 * 1024, 4 * 1024 * 1024);
        installDebugMessageHandler();
    }
    ~FloodDebugLog() { DebugLog::resetForTest(); }
    FloodDebugLog(const FloodDebugLog &) = delete;
    FloodDebugLog &operator=(const FloodDebugLog &) = delete;
};

// Today's debug log from construction on, read back with added(): fresh, or,
// with `size`, as a busy day leaves it, past the point where it stops taking
// trace lines (a sparse file: no disk is used). The log is reset again when
// the fixture goes.
class DayDebugLog
{
public:
    // Past where the day's file stops taking traces, well below its cap.
    static constexpr qint64 kNearCap = qint64(41.9 * 1024 * 1024);

    explicit DayDebugLog(const QString &logFolder, qint64 size = 0)
        : m_size(size)
    {
        DebugLog::resetForTest();
        m_path = logFolder + QStringLiteral("/DebugLog_") + Clock::now().toString(QStringLiteral("yyyyMMdd"))
                 + QStringLiteral(".txt");
        QFile file(m_path);
        m_ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
        file.close();
        installDebugMessageHandler();
        // Opens the file, so that the log knows its size from now on.
        qDebug() << "day's debug log set up";
        m_ok = m_ok && DebugLog::takesTraceLines() == (size < DebugLog::kDayCapBytes * 4 / 5);
    }
    ~DayDebugLog() { DebugLog::resetForTest(); }
    DayDebugLog(const DayDebugLog &) = delete;
    DayDebugLog &operator=(const DayDebugLog &) = delete;

    bool isValid() const { return m_ok; }

    QStringList added() const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_size))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int count(const QString &text) const
    {
        int n = 0;
        for (const QString &line : added())
            n += line.contains(text) ? 1 : 0;
        return n;
    }

private:
    QString m_path;
    qint64 m_size;
    bool m_ok = false;
};

// The added lines that contain none of `allowed`.
inline QStringList linesBeyond(const QStringList &lines, const QStringList &allowed)
{
    QStringList beyond;
    for (const QString &line : lines) {
        bool known = false;
        for (const QString &text : allowed)
            known = known || line.contains(text);
        if (!known)
            beyond << line;
    }
    return beyond;
}

// The lines a link's period summaries held back, summed over `lines`.
inline int linesHeldBack(const QStringList &lines)
{
    static const QRegularExpression held(QStringLiteral("link in 60 s: .* (\\d+) lines not logged"));
    int n = 0;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = held.match(line);
        n += m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    return n;
}

// After a flood of `programMs` on a link, with the debug log in `logFolder`:
// no line is longer, and the day's log holds no more lines and bytes, than
// the link may write (its budget, its summaries and `outcomeLines`, the one
// line each push ends with), and a run's and a fault's line written after it
// are in the file.
inline void verifyFloodLeftRoom(const QString &logFolder, qint64 programMs, qint64 outcomeLines = 0)
{
    qDebug() << "DealTestStatue" << 0;
    qWarning() << QString::fromUtf8("热盖传感器异常!!!");
    QByteArray log;
    for (const QFileInfo &info : QDir(logFolder).entryInfoList(QDir::Files)) {
        QFile file(info.absoluteFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        log += file.readAll();
    }
    QVERIFY(log.contains("Debug: DealTestStatue 0\n"));
    QVERIFY(log.contains(QString::fromUtf8("Warning: \"热盖传感器异常!!!\"\n").toUtf8()));
    int longest = 0;
    for (const QByteArray &line : log.split('\n'))
        longest = qMax(longest, line.size());
    QVERIFY2(longest <= kLongestLinkLine, qPrintable(QStringLiteral("a line of %1 bytes").arg(longest)));
    // Periods cut at both ends of the flood count whole.
    const qint64 periods = programMs / LinkLog::kPeriodMs + 2;
    QVERIFY2(log.count('\n') <= periods * kLinkLogLinesPerPeriod + outcomeLines,
             qPrintable(QStringLiteral("%1 lines in %2 ms").arg(log.count('\n')).arg(programMs)));
    QVERIFY2(log.size() <= periods * kLinkLogBytesPerPeriod + outcomeLines * kLongestLinkLine,
             qPrintable(QStringLiteral("%1 bytes in %2 ms").arg(log.size()).arg(programMs)));
}

// Collects the process's diagnostic lines in memory, from any thread.
class LogCapture
{
public:
    static void install()
    {
        clear();
        qInstallMessageHandler(handler);
    }
    static void uninstall() { qInstallMessageHandler(nullptr); }
    static void clear()
    {
        QMutexLocker lock(&mutex());
        lines().clear();
    }
    static QStringList all()
    {
        QMutexLocker lock(&mutex());
        return lines();
    }
    static int count(const QString &text)
    {
        int n = 0;
        for (const QString &line : all())
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    static bool contains(const QString &text) { return count(text) > 0; }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg)
    {
        QMutexLocker lock(&mutex());
        lines().append(msg);
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
};

#endif
