#include "DbManage.h"

#include "LogInfoAccess.h"
#include "SampleInfoAccess.h"
#include "ZSQLiteCipherDriver.h"
#include "platform/Clock.h"
#include "platform/StickPath.h"
#include "platform/SysRoot.h"
#include "services/SecretStore.h"
#include "services/VerifiedCopy.h"
#include "storage/cipher/cipher.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const int kAttempts = 2;

// Enough page cache to hold the list screens' indexes decrypted at 50,000
// records; SQLite's default of 2 MiB made every count decrypt them again.
const char *const kCacheSize = "PRAGMA cache_size = -16384";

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

// Where the imported database is built: beside the database, so that
// putting it in place is a rename on the same file system.
QString importPath()
{
    return SysRoot::path(QStringLiteral("%1/AppDatabase_import.db").arg(QStringLiteral("/app")));
}

// Where the file from the stick waits while it is checked and read; the
// stick's own file is never opened by SQLite.
QString stagedPath()
{
    return SysRoot::path(QStringLiteral("%1/AppDatabase_stick.db").arg(QStringLiteral("/app")));
}

const QString kCheckConnection = QStringLiteral("import-check");
const QString kStickSchema = QStringLiteral("stick");

void (*g_importStepHook)(DbManage::ImportStep) = nullptr;

void reached(DbManage::ImportStep step)
{
    if (g_importStepHook)
        g_importStepHook(step);
}

// Removes a database file together with a journal SQLite may have left beside it.
bool removeDatabaseFile(const QString &path)
{
    for (const QString &suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    return !QFileInfo::exists(path) || QFile::remove(path);
}

// A second name for the current file, so that one rename can put another in
// its place and the database's name is never free. A copy where the file
// system has no hard links.
bool keepUnderSecondName(const QString &path, const QString &second)
{
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()) == 0)
        return true;
    if (VerifiedCopy::copy(path, second))
        return true;
    QFile::remove(second);
    return false;
}

// An import stopped after the current file got its backup name leaves that
// name on the live file itself: not a backup, and the file would change under it.
void dropBackupLinksOf(const QString &path)
{
    struct stat live;
    if (::stat(QFile::encodeName(path).constData(), &live) != 0 || live.st_nlink < 2)
        return;
    const QFileInfo info(path);
    const QStringList names =
        QDir(info.absolutePath()).entryList({info.completeBaseName() + QStringLiteral("_backup*.db")}, QDir::Files);
    for (const QString &name : names) {
        const QString other = info.absolutePath() + QLatin1Char('/') + name;
        struct stat st;
        if (::stat(QFile::encodeName(other).constData(), &st) == 0 && st.st_dev == live.st_dev
            && st.st_ino == live.st_ino && QFile::remove(other))
            qDebug() << "backup name of an unfinished import removed:" << SysRoot::unmap(other);
    }
}

bool renameOver(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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
    // Left by an import the process did not finish; the database is the old one.
    removeDatabaseFile(stagedPath());
    removeDatabaseFile(importPath());
    dropBackupLinksOf(path);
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
    QSqlQuery(db).exec(QLatin1String(kCacheSize));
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

bool DbManage::reopen()
{
    openDb();
    CreateAllTable();
    recountRecords();
    return isOpen();
}

bool DbManage::clearDatabase()
{
    const QString path = databasePath();
    closeDb();
    const bool removed = removeDatabaseFile(path);
    VerifiedCopy::syncFolder(QFileInfo(path).absolutePath());
    if (!removed)
        qDebug() << "database not removed:" << SysRoot::unmap(path);
    else
        qDebug() << "database removed:" << SysRoot::unmap(path);
    return reopen() && removed;
}

bool DbManage::isUsableDatabase(const QString &path)
{
    bool usable = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, kCheckConnection);
        if (openOrCreateDb(db, path, databasePassword()) == 2) {
            const bool hasSamples = SampleInfoAccess::hasOwnLayout(db, QStringLiteral("main"));
            QSqlQuery query(db);
            query.setForwardOnly(true);
            const bool intact = hasSamples && query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next()
                                && query.value(0).toString() == QLatin1String("ok");
            query.finish();
            usable = intact;
            if (!hasSamples)
                qDebug() << "database to import has no sample table of this program's columns";
            else if (!intact)
                qDebug() << "database to import fails the integrity check";
        } else {
            qDebug() << "database to import cannot be opened with the instrument's key";
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kCheckConnection);
    return usable;
}

void DbManage::setImportStepHookForTest(void (*hook)(ImportStep))
{
    g_importStepHook = hook;
}

bool DbManage::importDatabase(const QString &source)
{
    // A link on the stick may lead to any file of the instrument.
    if (!StickPath::isLinkFree(source)) {
        qDebug() << "database to import refused, a link on the stick:" << SysRoot::unmap(source);
        return false;
    }
    const QString staged = stagedPath();
    const QString candidate = importPath();
    removeDatabaseFile(staged);
    removeDatabaseFile(candidate);
    if (!QFile::copy(source, staged)) {
        qDebug() << "database to import not copied:" << SysRoot::unmap(source);
        removeDatabaseFile(staged);
        return false;
    }
    if (!isUsableDatabase(staged)) {
        removeDatabaseFile(staged);
        return false;
    }
    reached(ImportStep::Checked);

    closeDb();
    const bool built = buildImport(staged, candidate);
    removeDatabaseFile(staged);
    if (!built) {
        qDebug() << "database to import not rebuilt:" << SysRoot::unmap(source);
        removeDatabaseFile(candidate);
        reopen();
        return false;
    }
    reached(ImportStep::Built);
    return placeImport(candidate, source);
}

bool DbManage::buildImport(const QString &staged, const QString &candidate)
{
    if (openOrCreateDb(m_db, candidate, databasePassword()) != 1) {
        closeDb();
        return false;
    }
    CreateAllTable();
    bool ok = false;
    {
        // The attached file takes the key of the new one: both are the instrument's.
        QSqlQuery attach(m_db);
        if (attach.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(kStickSchema))) {
            attach.addBindValue(staged);
            ok = attach.exec();
        }
        ok = ok && m_db.transaction();
        ok = ok && SampleInfoAccess::copyFrom(m_db, kStickSchema);
        // The operation log comes along only when its table is one of ours.
        if (ok && LogInfoAccess::hasOwnLayout(m_db, kStickSchema))
            ok = LogInfoAccess::copyFrom(m_db, kStickSchema);
        else if (ok)
            qDebug() << "operation log of the database to import left out";
        if (ok)
            ok = m_db.commit();
        else
            m_db.rollback();
        QSqlQuery(m_db).exec(QStringLiteral("DETACH DATABASE %1").arg(kStickSchema));
    }
    closeDb();
    return ok;
}

bool DbManage::placeImport(const QString &candidate, const QString &source)
{
    const QString path = databasePath();
    const QString folder = QFileInfo(path).absolutePath();
    // Every rename counts only once the folder holding it is on the medium:
    // where that fails, the import fails and the current database stays.
    if (!VerifiedCopy::syncFolder(folder)) {
        qDebug() << "imported database not put in place, its folder cannot be synced";
        removeDatabaseFile(candidate);
        reopen();
        return false;
    }
    const bool hadDatabase = QFileInfo::exists(path);
    const QString backup = freeBackupPath();
    if (hadDatabase && !keepUnderSecondName(path, backup)) {
        qDebug() << "database not kept for the import:" << SysRoot::unmap(backup);
        removeDatabaseFile(candidate);
        reopen();
        return false;
    }
    // Before the import takes the database's name: the import goes, the
    // current database keeps its name.
    const auto dropImport = [&] {
        removeDatabaseFile(candidate);
        if (hadDatabase)
            QFile::remove(backup);
        VerifiedCopy::syncFolder(folder);
        reopen();
        return false;
    };
    if (!VerifiedCopy::syncFolder(folder)) {
        qDebug() << "database not kept for the import, its folder cannot be synced:" << SysRoot::unmap(backup);
        return dropImport();
    }
    reached(ImportStep::BackupKept);

    if (!renameOver(candidate, path)) {
        qDebug() << "imported database not put in place";
        return dropImport();
    }
    // Once it has: the previous database takes its name back.
    const auto putPreviousBack = [&] {
        if (hadDatabase)
            renameOver(backup, path);
        else
            removeDatabaseFile(path);
        VerifiedCopy::syncFolder(folder);
        reopen();
        return false;
    };
    if (!VerifiedCopy::syncFolder(folder)) {
        // After a power cut the name might hold either file: the previous one
        // takes it back, and the imported one goes.
        qDebug() << "imported database not kept, its folder cannot be synced; previous database put back";
        return putPreviousBack();
    }
    reached(ImportStep::Placed);

    if (openDb() == 2) {
        CreateAllTable();
        recountRecords();
        qDebug() << "database imported from" << SysRoot::unmap(source) << "previous database kept as"
                 << SysRoot::unmap(backup);
        return true;
    }
    closeDb();
    qDebug() << "imported database does not open, previous database put back";
    return putPreviousBack();
}

void DbManage::perform(DbFileRequest *request)
{
    if (!request)
        return;
    request->handled = true;
    request->ok = request->action == DbFileRequest::Import ? importDatabase(request->source) : clearDatabase();
}

void DbManage::closeDb()
{
    if (m_db.isOpen())
        m_db.close();
}
