#ifndef LOGOPT_H
#define LOGOPT_H

#include <QObject>
#include <QStringList>

class LogInfoModel;

// The operation log: turns a numbered event into an entry of the log table,
// with the summary and detail texts of the installed texts file. GUI thread.
class LogOpt : public QObject
{
    Q_OBJECT

public:
    static LogOpt *GetInstance();

    // Whether the entry was stored.
    bool addLog(int id, QStringList args);
    bool addLog(int id);
    bool addFaultLog(int id);

    bool isEmpty();
    bool cleanLog();
    QString saveHead();
    QString saveData(int number, LogInfoModel *entry);
    bool savetoFile();
    bool exportLog();

    static void resetForTest();

private:
    LogOpt() = default;

    bool store(int id, const QString &textsFile, const QStringList *markerValues);
    static void showMessage(const QString &text);

    static LogOpt *m_pInstance;
};

#endif
