#ifndef DEBUGLOG_H
#define DEBUGLOG_H

#include <QObject>

// Writes every diagnostic message of the process as one line into a file per
// day under /app/debugLog; at its creation it removes debug logs and raw
// photodiode files dated more than 30 days back.
class DebugLog : public QObject
{
    Q_OBJECT

public:
    static DebugLog *GetInstance();

    void debugMessageHandler(QtMsgType type, const char *msg);
    void initLogFile();
    void initRawFile();

    // Test hook: forget the writer so that the next message creates it anew.
    static void resetForTest();

private:
    DebugLog() = default;

    static DebugLog *m_pInstance;
};

#endif
