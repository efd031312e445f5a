#include "DbManage.h"

#include "LogInfoAccess.h"
#include "SampleInfoAccess.h"
#include "ZSQLiteCipherDriver.h"
#include "platform/Clock.h"
#include "platform/SysRoot.h"
#include "services/SecretStore.h"
#include "storage/cipher/cipher.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

const int kAttempts = 2;

QString databasePassword()
{
    return QString::fromUtf8(SecretStore::databasePassword());
}

QString databasePath()
{
    return SysRoot::path(QStringLiteral("%1/AppDatabase.db").arg(QStringLiteral("/app")));
}

QString backupPath()
{
    return SysRoot::path(QStringLiteral("%1/AppDatabase_backup.db").arg(QStringLiteral("/app")));
}

// The backup name, or when that is taken a time-stamped name beside it.
QString freeBackupPath()
{
    const QString first = backupPath();
    if (!QFileInfo::exists(first))
        return first;
    const QString stamped = SysRoot::path(QStringLiteral("%1/AppDatabase_backup_%2.db")
                                              .arg(QStringLiteral("/app"),
                                                   Clock::now().toString(QStringLiteral("yyyyMMddhhmmss"))));
    QString candidate = stamped;
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = stamped.left(stamped.size() - 3) + QStringLiteral("_%1.db").arg(n);
    return candidate;
}

} // namespace

DbManage::DbManage(QObject *parent) : QObject(parent)
{
}

DbManage::~DbManage()
{
    closeDb();
}

int DbManage::openDb()
{
    closeDb();
    const QString name = QLatin1String(QSqlDatabase::defaultConnection);
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    m_db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, name);

    const QString path = databasePath();
    restoreParked(path);
    int result = 2;
    bool setAsideNow = false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int outcome = openOrCreateDb(m_db, path, databasePassword());
        if (outcome == 2 || outcome == 1) {
            result = setAsideNow ? 0 : 2;
            qDebug() << (outcome == 2 ? "database opened" : "new database created") << SysRoot::unmap(path);
            recountRecords();
            break;
        }
        if (outcome == 0) {
            if (!setAside(path)) {
                result = -1;
                break;
            }
            setAsideNow = true;
            result = 0;
            continue;
        }
        qDebug() << "数据库打开或新建失败,请重试！";
        result = -1;
    }
    return result;
}

void DbManage::restoreParked(const QString &path)
{
    const QString parked = SysRoot::path(QLatin1String(kUpdateParking));
    if (!QFileInfo::exists(parked))
        return;
    const QFileInfo live(path);
    if (live.exists() && live.size() > 0) {
        qDebug() << "parked database left beside a live one:" << SysRoot::unmap(parked);
        return;
    }
    QFile::remove(path);
    if (QFile::rename(parked, path))
        qDebug() << "database parked by an interrupted update restored";
    else
        qDebug() << "parked database could not be restored:" << SysRoot::unmap(parked);
}

void DbManage::recountRecords()
{
    // Counters of another file (or of a file set aside) would drive the cap.
    SampleInfoAccess::recount();
    LogInfoAccess::recount();
}

bool DbManage::setAside(const QString &path)
{
    const QString target = freeBackupPath();
    if (!QFile::copy(path, target)) {
        qDebug() << "unreadable database kept, copy failed:" << SysRoot::unmap(target);
        return false;
    }
    if (!QFile::remove(path)) {
        qDebug() << "unreadable database copied but not removed:" << SysRoot::unmap(path);
        return false;
    }
    qDebug() << "unreadable database set aside as" << SysRoot::unmap(target);
    return true;
}

int DbManage::openOrCreateDb(QSqlDatabase &db, const QString &path, const QString &password)
{
    const QFileInfo info(path);
    const bool existed = info.exists() && info.size() > 0;
    db.setDatabaseName(path);
    db.setPassword(password);
    if (!db.open())
        return existed ? -2 : -1;
    if (!existed)
        return 1;
    if (isDbDecrypted(db))
        return 2;
    db.close();
    return 0;
}

bool DbManage::isDbDecrypted(QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("select name,sql from sqlite_master where type = 'table'"));
}

bool DbManage::changePassword(QSqlDatabase &db, const QString &password)
{
    if (!db.isOpen() || !db.driver())
        return false;
    sqlite3 *handle = db.driver()->handle().value<sqlite3 *>();
    if (!handle)
        return false;
    const QByteArray key = password.toUtf8();
    if (sqlite3_rekey(handle, key.constData(), key.size()) != SQLITE_OK)
        return false;
    db.setPassword(password);
    return true;
}

bool DbManage::isOpen()
{
    return m_db.isOpen();
}

void DbManage::CreateAllTable()
{
    {
        SampleInfoAccess samples;
        samples.createTable();
    }
    {
        LogInfoAccess log;
        log.createTable();
    }
}

bool DbManage::commitExecToDb()
{
    return m_db.commit();
}

void DbManage::closeDb()
{
    if (m_db.isOpen())
        m_db.close();
}
