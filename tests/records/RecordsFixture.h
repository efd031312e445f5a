/*
 * Gives each test a fresh TestRoot with the instrument's database file open on Qt's default
 * connection through ZSQLiteCipherDriver and the sample table created. store writes one record
 * through SampleInfoAccess with the fields a measured run fills; insertRaw writes a row with plain
 * SQL, so rows whose fields disagree with each other can be set up. Construction and destruction
 * both reset SystemConfig, Common and the shared SampleInfoAccess count, so no state carries from
 * one test to the next.
 */
#ifndef RECORDSFIXTURE_H
#define RECORDSFIXTURE_H

#include "TestRoot.h"
#include "services/Common.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"
#include "storage/ZSQLiteCipherDriver.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// The instrument's database file on Qt's default connection under a fresh
// root, filled through the storage code.
class RecordsFixture
{
public:
    RecordsFixture()
    {
        SystemConfig::resetForTest();
        Common::resetForTest();
        // m_count is static and shared by every SampleInfoAccess, so it is set to -1 here and in
        // the destructor to keep another test's value out.
        SampleInfoAccess::m_count = -1;
        m_db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QLatin1String(QSqlDatabase::defaultConnection));
        m_db.setDatabaseName(root.path(QStringLiteral("/app/AppDatabase.db")));
        m_db.open();
        // Switching off SQLite's disk syncing speeds up the many inserts; losing durability costs
        // nothing in a throwaway root.
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA synchronous = OFF"));
        SampleInfoAccess().createTable();
    }
    // The handle is closed and released before removeDatabase, because Qt warns about removing a
    // connection that is still in use.
    ~RecordsFixture()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        SampleInfoAccess::m_count = -1;
        SystemConfig::resetForTest();
        Common::resetForTest();
    }

    struct Hole
    {
        int hole = 0;
        QString sampleId = QStringLiteral("S1");
        double ct = 25.0;
        int result = 0;
        double end = 1000.0;   // last processed reading; the curve rises to it
        int panel = 1;
        QString patientId;
    };

    // One record of a run stored as the measure screen stores it; its key.
    QString store(const QDate &date, const QTime &time, const Hole &h)
    {
        SampleInfoModel model;
        model.m_panelType = PanelType(h.panel);
        model.m_sampleId = h.sampleId;
        model.m_sbtId = QString::number(h.hole);
        model.m_pieId = QString::number(h.hole);
        model.m_patientId = h.patientId;
        // Holes 0 to 7 are stored with isDone 1, and any higher hole with isDone 2.
        model.m_isDone = qint8(h.hole < 8 ? 1 : 2);
        model.m_result = qint8(h.result);
        model.m_date = date;
        model.m_time = time;
        model.m_ctValue = h.ct;
        // Processed points rise linearly from 0 and reach `end` at point 39, and raw points lie
        // 100 above them; with end 1000, point 39 stores 1000 and 1100.
        for (int i = 0; i < SampleInfoModel::CurvePoints; ++i) {
            model.m_data[i] = 100 + h.end * i / 39.0;
            model.m_proData[i] = h.end * i / 39.0;
        }
        SampleInfoAccess access;
        if (!access.addModel(&model))
            return QString();
        return model.m_key;
    }

    // A row as an imported database may hold it, whatever its fields say.
    bool insertRaw(const QString &key, const QString &sampleId, const QString &hole, int isDone, int result,
                   const QDate &date, const QTime &time, double ct, double end)
    {
        QSqlQuery q(m_db);
        // Values are bound by position in column order: PanelType is fixed at 1, NoteInfo and
        // PatientId are empty, `hole` fills both SBTId and PIEId, date and time are stored as
        // yyyyMMdd and hhmmss text, and `end` goes only into prodata40.
        q.prepare(QStringLiteral("INSERT INTO SampleInfoTable(Key, PanelType, SampleId, SBTId, PIEId, PatientId, "
                                 "NoteInfo, isDone, Result, date, time, ctvalue, prodata40) "
                                 "VALUES(?, 1, ?, ?, ?, '', '', ?, ?, ?, ?, ?, ?)"));
        for (const QVariant &v : QVariantList{key, sampleId, hole, hole, isDone, result,
                                              date.toString(QStringLiteral("yyyyMMdd")),
                                              time.toString(QStringLiteral("hhmmss")), ct, end})
            q.addBindValue(v);
        return q.exec();
    }

    QSqlDatabase &db() { return m_db; }

    // Where a test writes the pictures of its screens.
    static QString screenshotPath(const QString &name)
    {
        // Falls back to the system temp folder when the variable is unset, creates the folder on
        // every call, and appends ".png" to the name.
        const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        return dir + QLatin1Char('/') + name + QStringLiteral(".png");
    }

    TestRoot root;

private:
    QSqlDatabase m_db;
};

#endif
