/*
 * Opens an SQLite file in a temporary folder as the default Qt SQL connection and creates the
 * operation-log table in it. logIds and clearLog run their queries on that default connection.
 */
#include "SettingsTestDb.h"

#include "storage/LogInfoAccess.h"

#include <QSqlDatabase>
#include <QSqlQuery>

SettingsTestDb::SettingsTestDb()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(m_dir.filePath(QStringLiteral("log.db")));
    m_open = db.open();
    if (m_open)
        LogInfoAccess(nullptr).createTable();
}

SettingsTestDb::~SettingsTestDb()
{
    {
        QSqlDatabase db = QSqlDatabase::database();
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

QList<int> SettingsTestDb::logIds() const
{
    QList<int> ids;
    QSqlQuery query(QStringLiteral("SELECT ID FROM LogInfoTable ORDER BY Key"));
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

void SettingsTestDb::clearLog()
{
    // The statement runs when the query is constructed; its result is not checked.
    QSqlQuery query(QStringLiteral("DELETE FROM LogInfoTable"));
}
