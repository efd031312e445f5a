#ifndef RECORDSDB_H
#define RECORDSDB_H

#include "TestRoot.h"
#include "frame/ControlCmdId.h"
#include "frame/IFunWidget.h"
#include "storage/DbManage.h"
#include "storage/LogInfoAccess.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <memory>

// The instrument's encrypted database under a test root, opened by a real
// manager, and the main window's part in a screen's reopen command.
class RecordsDb
{
public:
    explicit RecordsDb(const TestRoot &root) : m_root(root)
    {
        SampleInfoAccess::m_count = -1;
        LogInfoAccess::m_count = -1;
        m_manager->openDb();
        m_manager->CreateAllTable();
    }
    ~RecordsDb()
    {
        // The manager's handle must be gone before its connection is removed.
        m_manager.reset();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        SampleInfoAccess::m_count = -1;
        LogInfoAccess::m_count = -1;
    }

    DbManage &manager() { return *m_manager; }

    // Routes the screen's commands as the main window does with a database request.
    void serve(IFunWidget *screen)
    {
        QObject::connect(screen, &IFunWidget::sendCmd, screen, [this](int cmd, QVariant data) {
            commands << qMakePair(cmd, data);
            if (cmd == CMD_REOPEN_DB && data.userType() == qMetaTypeId<DbFileRequest *>())
                m_manager->perform(data.value<DbFileRequest *>());
        });
    }

    static bool addSamples(const QStringList &ids)
    {
        SampleInfoAccess access;
        for (const QString &id : ids) {
            SampleInfoModel model;
            model.m_isDone = 1;
            model.m_sampleId = id;
            model.m_date = QDate(2024, 3, 1);
            if (!access.addModel(&model))
                return false;
        }
        return true;
    }

    static QStringList sampleIds()
    {
        QStringList ids;
        QSqlQuery query(QSqlDatabase::database());
        if (query.exec(QStringLiteral("SELECT SampleId FROM SampleInfoTable ORDER BY Key"))) {
            while (query.next())
                ids << query.value(0).toString();
        }
        return ids;
    }

    // A database of the instrument holding `ids`, written to `absPath`;
    // the open database is left as it was.
    bool writeInstrumentDatabase(const QString &absPath, const QStringList &ids)
    {
        const QString live = m_root.path(QStringLiteral("/app/AppDatabase.db"));
        const QString kept = live + QStringLiteral(".kept");
        m_manager->closeDb();
        bool ok = QFile::rename(live, kept);
        ok = ok && m_manager->openDb() == 2;
        m_manager->CreateAllTable();
        DbManage::recountRecords();
        ok = ok && addSamples(ids);
        m_manager->closeDb();
        QDir().mkpath(QFileInfo(m_root.path(absPath)).absolutePath());
        QFile::remove(m_root.path(absPath));
        ok = ok && QFile::rename(live, m_root.path(absPath)) && QFile::rename(kept, live);
        m_manager->openDb();
        DbManage::recountRecords();
        return ok;
    }

    QList<QPair<int, QVariant>> commands;

private:
    const TestRoot &m_root;
    std::unique_ptr<DbManage> m_manager{new DbManage};
};

// Where a test keeps its screenshots.
inline QString screenshotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

#endif
