#ifndef STORAGEFIXTURE_H
#define STORAGEFIXTURE_H

#include "TestRoot.h"
#include "storage/LogInfoAccess.h"
#include "storage/SampleInfoAccess.h"
#include "storage/ZSQLiteCipherDriver.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtTest>

// Diagnostic lines of the code under test, caught instead of written.
class MessageCatcher
{
public:
    MessageCatcher() : m_previous(qInstallMessageHandler(&MessageCatcher::handler)) { lines().clear(); }
    ~MessageCatcher() { qInstallMessageHandler(m_previous); }

    static QStringList &lines()
    {
        static QStringList all;
        return all;
    }
    static bool contains(const QString &text)
    {
        for (const QString &line : lines()) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    static void clear() { lines().clear(); }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg) { lines() << msg; }
    QtMessageHandler m_previous;
};

// A plain database on Qt's default connection under a fresh instrument root,
// with the accessors' record counters not yet counted.
class StorageFixture
{
public:
    StorageFixture()
    {
        SampleInfoAccess::m_count = -1;
        LogInfoAccess::m_count = -1;
        m_db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QLatin1String(QSqlDatabase::defaultConnection));
        m_db.setDatabaseName(m_root.path(QStringLiteral("/app/test.db")));
        m_db.open();
        // A scratch file: no need to wait for the disk after every statement.
        exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }
    ~StorageFixture()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        SampleInfoAccess::m_count = -1;
        LogInfoAccess::m_count = -1;
    }

    QSqlDatabase &db() { return m_db; }
    const TestRoot &root() const { return m_root; }

    bool exec(const QString &sql, const QVariantList &values = QVariantList())
    {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            qWarning() << sql << q.lastError().text();
            return false;
        }
        return true;
    }

    QVariant scalar(const QString &sql, const QVariantList &values = QVariantList())
    {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return QVariant();
        return q.value(0);
    }

    QStringList column(const QString &sql)
    {
        QStringList values;
        QSqlQuery q(m_db);
        if (q.exec(sql)) {
            while (q.next())
                values << q.value(0).toString();
        }
        return values;
    }

    // Rows straight into the sample table, inside one transaction: keys
    // "<date><nnn>" numbered from `first`, every row in channel `isDone`
    // (visible unless 0 or null), one run per 16 rows with the time counting up.
    bool bulkSamples(const QString &date, int count, int first = 1, const QString &sampleId = QString(),
                     const QVariant &isDone = 1)
    {
        if (!m_db.transaction())
            return false;
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("INSERT INTO SampleInfoTable(Key, PanelType, SampleId, SBTId, PIEId, PatientId, "
                                 "NoteInfo, isDone, Result, date, time) VALUES(?, 1, ?, ?, ?, '', '', ?, 0, ?, ?)"));
        for (int i = 0; i < count; ++i) {
            const int n = first + i;
            q.addBindValue(date + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
            q.addBindValue(sampleId.isNull() ? QStringLiteral("S%1").arg(n) : sampleId);
            q.addBindValue(QString::number(i % 16));
            q.addBindValue(QString::number(i % 16));
            q.addBindValue(isDone);
            q.addBindValue(date);
            q.addBindValue(QTime(8, 0).addSecs(n / 16).toString(QStringLiteral("hhmmss")));
            if (!q.exec()) {
                m_db.rollback();
                return false;
            }
        }
        return m_db.commit();
    }

    // `count` visible rows spread over dates from 1 Jan 2020 on, 999 keys a
    // date, stored in key order.
    bool bulkSpread(int count)
    {
        if (!m_db.transaction())
            return false;
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("INSERT INTO SampleInfoTable(Key, SampleId, isDone, date, time) "
                                 "VALUES(?, 'bulk', 1, ?, '080000')"));
        for (int i = 0; i < count; ++i) {
            const QString key = spreadKey(i);
            q.addBindValue(key);
            q.addBindValue(key.left(8));
            if (!q.exec()) {
                m_db.rollback();
                return false;
            }
        }
        return m_db.commit();
    }

    // The key of the i-th row bulkSpread stores.
    static QString spreadKey(int i)
    {
        const int perDate = 999;
        const QString date = QDate(2020, 1, 1).addDays(i / perDate).toString(QStringLiteral("yyyyMMdd"));
        return date + QStringLiteral("%1").arg(i % perDate + 1, 3, 10, QLatin1Char('0'));
    }

private:
    TestRoot m_root;
    QSqlDatabase m_db;
};

#endif
