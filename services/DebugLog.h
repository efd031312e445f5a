#ifndef DEBUGLOG_H
#define DEBUGLOG_H

#include <QObject>

// Writes every diagnostic message of the process as one line into a file per
// day under /app/debugLog; at its creation it removes debug logs and raw
// photodiode files dated more than 30 days back. The folder has a size cap:
// older days' files go first, and today's file stops growing at its own cap.
// Near that cap the per-reading trace lines of the control loops and the
// links' lines on each reception are dropped first, so that a day's later
// runs, faults and actions are still written.
class DebugLog : public QObject
{
    Q_OBJECT

public:
    static DebugLog *GetInstance();

    void debugMessageHandler(QtMsgType type, const char *msg);
    void initLogFile();
    void initRawFile();

    // Whether today's file still takes trace lines: false once it is near
    // its cap. For lines a caller counts itself (the links'), so that they
    // need not be spelt out here. Any thread.
    static bool takesTraceLines();

    static constexpr qint64 kFolderCapBytes = 200 * 1024 * 1024;
    static constexpr qint64 kDayCapBytes = 50 * 1024 * 1024;

    // Test hook: forget the writer so that the next message creates it anew
    // (with the default caps).
    static void resetForTest();
    // Test hook: smaller caps, in bytes.
    static void setCapsForTest(qint64 folderBytes, qint64 dayBytes);

private:
    DebugLog() = default;

    static DebugLog *m_pInstance;
};

#endif
