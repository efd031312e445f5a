#ifndef SETTINGSTESTDB_H
#define SETTINGSTESTDB_H

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

// A plain database with the operation-log table, opened as the default
// connection for the screens that write operation-log entries.
class SettingsTestDb
{
public:
    SettingsTestDb();
    ~SettingsTestDb();
    bool isOpen() const { return m_open; }
    // Log ids in the order they were stored.
    QList<int> logIds() const;
    void clearLog();

private:
    QTemporaryDir m_dir;
    bool m_open = false;
};

#endif
