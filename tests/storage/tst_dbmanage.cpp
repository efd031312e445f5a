/*
 * Qt Test cases for DbManage: opening the system database at its mapped path, setting unreadable
 * files aside, clearing it, changing a password and importing a database from a stick, with the
 * record counters of SampleInfoAccess and LogInfoAccess checked alongside. Each test gets a fresh
 * TestRoot and MessageCatcher from init, which also resets both counters to -1, and cleanup drops
 * the default and "other" connections before releasing the fixtures. Helpers in the anonymous
 * namespace and private members build stick files, runs and foreign databases through the
 * program's own accessors. The same executable is also the child of the kill test: main runs
 * runKilledImport instead of the tests when TST_DBMANAGE_KILL_AT is set. Hooks for import steps
 * and folder syncs are installed and removed inside single tests.
 */
#include "StorageFixture.h"
#include "services/SecretStore.h"
#include "services/VerifiedCopy.h"
#include "storage/DbManage.h"
#include "storage/LogInfoModel.h"
#include "storage/SampleInfoModel.h"
#include "platform/SysRoot.h"
#include "storage/cipher/cipher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// These are device-style absolute paths. The file calls below pass them through m_root->path,
// m_root's own readers or SysRoot::path rather than using them as they stand.
const QString kDatabase = QStringLiteral("/app/AppDatabase.db");
// The tests expect an unreadable live file to be moved to this name. An import also keeps the
// database it replaced here.
const QString kBackup = QStringLiteral("/app/AppDatabase_backup.db");
// This is the 16-byte header that every unencrypted SQLite file begins with. The explicit length
// keeps the closing NUL inside the array.
const QByteArray kPlainHeader("SQLite format 3\0", 16);
// writeStickFile leaves its database here, and the import and link tests read it from this path.
const QString kStickFile = QStringLiteral("/run/media/udisk11110/AppDatabase.db");
// writeStickFile puts one sample per id here. Tests compare the imported SampleId column against
// this list in Key order.
const QStringList kStickIds{QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")};
// writeStickFile adds this many log rows, one logOperation call each.
const int kStickLogRows = 2;
// This environment variable turns the process into the kill child. Its value is an ImportStep
// number.
const char kKillEnv[] = "TST_DBMANAGE_KILL_AT";

// The schema the program itself makes: what an imported file must end up with.
QStringList schemaObjects()
{
    QStringList objects;
    QSqlQuery query(QSqlDatabase::database());
    // Each schema object becomes one 'type|name|sql' string. Ordering by type and then name lets
    // two schemas be compared as plain lists, whatever order their objects were created in.
    if (query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"))) {
        while (query.next())
            objects << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()}
                           .join(QLatin1Char('|'));
    }
    return objects;
}

// Stores a whole run of 16 records the way the measure screen does.
bool storeRun(const QTime &time = QTime(10, 0))
{
    // The vector owns the 16 models and outlives addRun, while run only holds raw pointers to
    // them.
    std::vector<std::unique_ptr<SampleInfoModel>> models;
    QList<SampleInfoModel *> run;
    // Holes 0 to 15 become SBTId '0'..'15' and SampleId 'R0'..'R15', all done on 2024-05-02 at the
    // given time. Two calls with different times therefore give 32 records told apart only by
    // time.
    for (int hole = 0; hole < 16; ++hole) {
        models.push_back(std::make_unique<SampleInfoModel>());
        models.back()->m_sbtId = QString::number(hole);
        models.back()->m_sampleId = QStringLiteral("R%1").arg(hole);
        models.back()->m_isDone = 1;
        models.back()->m_date = QDate(2024, 5, 2);
        models.back()->m_time = time;
        run << models.back().get();
    }
    SampleInfoAccess access;
    // The whole list goes to addRun in one call, unlike addSamples, which adds models one at a
    // time.
    return access.addRun(run);
}

// Adds one log entry with outline 'start', dated 2024-05-02 09:59. It stands for the operation the
// next start logs.
bool logOperation()
{
    LogInfoAccess log;
    LogInfoModel entry;
    entry.m_outline = QStringLiteral("start");
    entry.m_date = QDate(2024, 5, 2);
    entry.m_time = QTime(9, 59);
    return log.addModel(&entry);
}

// Counts the rows of LogInfoTable on the default connection, or returns -1 when the query fails,
// so a missing table is told apart from an empty one.
int logRows()
{
    QSqlQuery query(QSqlDatabase::database());
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM LogInfoTable")) && query.next() ? query.value(0).toInt()
                                                                                             : -1;
}

// Folder syncs from the s_failSyncFrom-th on fail, as on a medium going bad.
int s_syncCalls = 0;
int s_failSyncFrom = 0;

// This folder sync is installed through VerifiedCopy::setFolderSyncForTest. It counts every call
// and, from call number s_failSyncFrom on, fails instead of calling fsync.
int countedFolderSync(int fd)
{
    // Worked examples: with 1 the very first sync fails. With 3 the first two reach the real fsync
    // and the third and all later ones fail.
    if (++s_syncCalls >= s_failSyncFrom) {
        // errno is set as a failing fsync would set it, so the caller sees an I/O error rather
        // than whatever code was left from before.
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

// The kill child dies at this step. The value is overwritten from the environment before the hook
// is installed.
DbManage::ImportStep s_killAt = DbManage::ImportStep::Checked;

// The child of the kill test: an import that the kernel stops at one step.
int runKilledImport()
{
    // The environment value is cast straight to ImportStep, so the parent must pass
    // int(ImportStep) values, as the data rows do.
    s_killAt = DbManage::ImportStep(qEnvironmentVariableIntValue(kKillEnv));
    // The hook runs at each import step. At the chosen step the process sends itself SIGKILL,
    // which cannot be caught, so nothing of the import after that point runs, not even
    // destructors.
    DbManage::setImportStepHookForTest([](DbManage::ImportStep step) {
        if (step == s_killAt)
            ::kill(::getpid(), SIGKILL);
    });
    DbManage manager;
    // Exit codes 2 and 3 are normal exits. The parent expects a crash exit, so reaching either
    // return fails the test.
    if (manager.openDb() != 2)
        return 2;
    // Tables are made first, as at a normal start. The import reads kStickFile through
    // SysRoot::path, since this process has no m_root.
    manager.CreateAllTable();
    manager.importDatabase(SysRoot::path(kStickFile));
    return 3;
}

// Whether the codec accepts a key; until it does, the encrypted cases cannot run.
bool codecAcceptsKeys(const QString &scratchPath)
{
    cipher_vfs_register(1);
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(scratchPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr)
              == SQLITE_OK;
    // The key call runs only after a successful open, and the result is true only when both calls
    // return SQLITE_OK. The scratch file is removed either way, so it never shows up in listings
    // of /app.
    ok = ok && sqlite3_key(db, "probe", 5) == SQLITE_OK;
    sqlite3_close(db);
    QFile::remove(scratchPath);
    return ok;
}

} // namespace

// Opening the system's database, and setting an unreadable one aside.
class TestDbManage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createsMissingDatabaseWithTables();
    void reopensExistingDatabase();
    void treatsEmptyFileAsNew();
    void setsUnreadableFileAside_data();
    void setsUnreadableFileAside();
    void keepsUnreadableFileWhenBackupNameTaken();
    void failsWhenPathCannotBeOpened();
    void commitHasNoEffect();
    void restoresDatabaseParkedByUpdate();
    void keepsEveryRecordOfFirstRun_data();
    void keepsEveryRecordOfFirstRun();
    void changesPassword();
    void clearsDatabaseAndCounters();
    void importsCheckedDatabase();
    void refusesUnusableImport_data();
    void refusesUnusableImport();
    void importLeavesFileSchemaBehind_data();
    void importLeavesFileSchemaBehind();
    void runOnFullImportedDateKeepsEveryRecord();
    void importSurvivesKillAtEachStep_data();
    void importSurvivesKillAtEachStep();
    void importRefusesLinksOnTheStick_data();
    void importRefusesLinksOnTheStick();
    void importFailsWhenItsFolderCannotBeSynced_data();
    void importFailsWhenItsFolderCannotBeSynced();

private:
    // A database written at the mapped path under another password.
    bool writeForeignDatabase(const QString &password);

    // Stores one visible sample per id through the accessor.
    static bool addSamples(const QStringList &ids);
    // Returns the sample ids of SampleInfoTable in Key order, read on the default connection. The
    // list is empty if the query fails.
    static QStringList sampleIds();
    // A database file at `absPath` under `password` holding `table`.
    bool writeDatabase(const QString &absPath, const QString &password, const QString &table);
    // A database of this program on the stick holding kStickIds and two log
    // rows, changed by `statements` ("%1" stands for the columns of the
    // program's results table); the live database is left closed and absent.
    bool writeStickFile(const QStringList &statements = QStringList());

    // A new one is made per test in init and released in cleanup. Tests reach the file system
    // through it.
    QScopedPointer<TestRoot> m_root;
    // Collects debug messages. Tests search them through the static lines and contains of
    // MessageCatcher.
    QScopedPointer<MessageCatcher> m_log;
};

void TestDbManage::init()
{
    m_root.reset(new TestRoot);
    m_log.reset(new MessageCatcher);
    // -1 makes each accessor count its table again when it is constructed, as
    // keepsEveryRecordOfFirstRun shows. This way no count is carried over from the previous test's
    // database.
    SampleInfoAccess::m_count = -1;
    LogInfoAccess::m_count = -1;
}

void TestDbManage::cleanup()
{
    // Both connection names are removed before the fixtures are reset, so no connection from one
    // test stays bound to a file of the previous root.
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    m_log.reset();
    m_root.reset();
}

bool TestDbManage::writeForeignDatabase(const QString &password)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QStringLiteral("other"));
        db.setDatabaseName(m_root->path(kDatabase));
        db.setPassword(password);
        // Creating a table writes pages under the given password. The foreign_t name lets
        // setsUnreadableFileAside check that the replacement database did not inherit it.
        ok = db.open() && db.exec(QStringLiteral("CREATE TABLE foreign_t(x TEXT)")).lastError().type()
                              == QSqlError::NoError;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    return ok;
}

void TestDbManage::createsMissingDatabaseWithTables()
{
    DbManage manager;
    QVERIFY(!manager.isOpen());
    // With no file at kDatabase, openDb creates one, reports 2 and sets nothing aside.
    QCOMPARE(manager.openDb(), 2);
    QVERIFY(manager.isOpen());
    QVERIFY(m_root->exists(kDatabase));
    QVERIFY(!m_root->exists(kBackup));

    manager.CreateAllTable();
    const QStringList tables = QSqlDatabase::database().tables();
    QVERIFY(tables.contains(QStringLiteral("SampleInfoTable")));
    QVERIFY(tables.contains(QStringLiteral("LogInfoTable")));

    // The password is a setting of its own and never reaches the debug log.
    const QString password = QString::fromUtf8(SecretStore::databasePassword());
    QCOMPARE(password.size(), 7);
    // Every captured debug line is checked, and QVERIFY2 prints the offending line if the password
    // shows up in it.
    for (const QString &line : MessageCatcher::lines())
        QVERIFY2(!line.contains(password), qPrintable(line));
}

void TestDbManage::reopensExistingDatabase()
{
    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    {
        SampleInfoAccess access;
        SampleInfoModel model;
        model.m_isDone = 1;
        model.m_date = QDate(2024, 3, 1);
        QVERIFY(access.addModel(&model));
    }
    // The file is expected to be encrypted, that is not to begin with SQLite's plain header, only
    // when the codec takes keys. Otherwise the check is skipped.
    if (codecAcceptsKeys(m_root->path(QStringLiteral("/app/probe.db"))))
        QVERIFY(m_root->readFile(kDatabase).left(16) != kPlainHeader);

    // Opening again through the same manager still returns 2, and the one record added before is
    // counted.
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    SampleInfoAccess access;
    QCOMPARE(access.getModelNum(), 1);
    manager.closeDb();
    QVERIFY(!manager.isOpen());
}

void TestDbManage::treatsEmptyFileAsNew()
{
    // A zero-byte file sits at kDatabase.
    QVERIFY(m_root->writeFile(kDatabase, QByteArray()));
    DbManage manager;
    QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QStringLiteral("other"));
    // openOrCreateDb reports 1 for the empty file. That is the value changesPassword gets for a
    // file it creates, not the 0 it gets for a file it cannot read.
    QCOMPARE(manager.openOrCreateDb(db, m_root->path(kDatabase), QStringLiteral("pw")), 1);
    // Closing db and replacing it drops this handle on the file before openDb opens it on the
    // default connection.
    db.close();
    db = QSqlDatabase();

    QCOMPARE(manager.openDb(), 2);
    QVERIFY(manager.isOpen());
    // The empty file is opened as a new database and is not set aside as unreadable.
    QVERIFY(!m_root->exists(kBackup));
}

void TestDbManage::setsUnreadableFileAside_data()
{
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("not a database") << false;
    QTest::newRow("other password") << true;
}

void TestDbManage::setsUnreadableFileAside()
{
    QFETCH(bool, encrypted);
    if (encrypted) {
        if (!codecAcceptsKeys(m_root->path(QStringLiteral("/app/probe.db"))))
            QSKIP("the page codec does not accept keys yet");
        QVERIFY(writeForeignDatabase(QStringLiteral("another")));
    } else {
        // These are deterministic junk bytes: byte i is (i*37) mod 251, so bytes 0 to 7 are 0, 37,
        // 74, 111, 148, 185, 222, 8. The first byte is 0, so the file cannot begin with SQLite's
        // header.
        QByteArray junk(8192, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 37) % 251);
        QVERIFY(m_root->writeFile(kDatabase, junk));
    }
    const QByteArray original = m_root->readFile(kDatabase);
    QVERIFY(!original.isEmpty());

    DbManage manager;
    // 0 means the file was unreadable. openDb still leaves a database open, and the test expects
    // the old bytes unchanged under kBackup and different bytes at kDatabase.
    QCOMPARE(manager.openDb(), 0);
    QVERIFY(manager.isOpen());
    QCOMPARE(m_root->readFile(kBackup), original);
    QVERIFY(m_root->readFile(kDatabase) != original);

    manager.CreateAllTable();
    QVERIFY(QSqlDatabase::database().tables().contains(QStringLiteral("SampleInfoTable")));
    // The replacement holds only the program's own tables, so the foreign table is not found.
    QVERIFY(!QSqlDatabase::database().tables().contains(QStringLiteral("foreign_t")));

    // The next start finds the new database readable.
    QCOMPARE(manager.openDb(), 2);
}

void TestDbManage::keepsUnreadableFileWhenBackupNameTaken()
{
    // Occupies the backup name, so the unreadable file has to go elsewhere.
    QVERIFY(m_root->writeFile(kBackup, "first unreadable file"));
    const QByteArray unreadable(4096, 'x');
    QVERIFY(m_root->writeFile(kDatabase, unreadable));

    DbManage manager;
    QCOMPARE(manager.openDb(), 0);
    QVERIFY(manager.isOpen());
    // The file already under the backup name is not overwritten.
    QCOMPARE(m_root->readFile(kBackup), QByteArray("first unreadable file"));

    // Exactly one set-aside copy is expected, under a name matching AppDatabase_backup_*.db and
    // holding the unreadable bytes.
    const QStringList copies = QDir(m_root->path(QStringLiteral("/app")))
                                   .entryList({QStringLiteral("AppDatabase_backup_*.db")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(m_root->readFile(QStringLiteral("/app/") + copies.first()), unreadable);

    // A second unreadable file finds yet another free name.
    manager.closeDb();
    // The database made on the first unreadable open is replaced by new junk with different bytes,
    // so a second set-aside copy is needed.
    QVERIFY(QFile::remove(m_root->path(kDatabase)));
    QVERIFY(m_root->writeFile(kDatabase, QByteArray(4096, 'y')));
    QCOMPARE(manager.openDb(), 0);
    QCOMPARE(QDir(m_root->path(QStringLiteral("/app")))
                 .entryList({QStringLiteral("AppDatabase_backup_*.db")}, QDir::Files)
                 .size(),
             2);
}

void TestDbManage::failsWhenPathCannotBeOpened()
{
    // With the whole /app folder gone the file cannot be created, so openDb returns -1 and leaves
    // nothing open.
    QVERIFY(QDir(m_root->path(QStringLiteral("/app"))).removeRecursively());
    DbManage manager;
    QCOMPARE(manager.openDb(), -1);
    QVERIFY(!manager.isOpen());
    // The failure is reported in the debug log with the program's own message text.
    QVERIFY(MessageCatcher::contains(QString::fromUtf8("数据库打开或新建失败,请重试！")));
    // Committing with no open database reports failure.
    QVERIFY(!manager.commitExecToDb());
}

void TestDbManage::commitHasNoEffect()
{
    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    SampleInfoAccess access;
    SampleInfoModel model;
    model.m_isDone = 1;
    model.m_date = QDate(2024, 3, 1);
    QVERIFY(access.addModel(&model));

    // addModel has already stored the record, so commitExecToDb finds no transaction to commit. It
    // returns false with the driver's commit error, and the record stays counted.
    QVERIFY(!manager.commitExecToDb());
    QCOMPARE(QSqlDatabase::database().lastError().driverText(), QStringLiteral("Unable to commit transaction"));
    QCOMPARE(access.getModelNum(), 1);
}

// A power cut during an update leaves the database parked: the next start
// takes it back instead of beginning an empty one.
void TestDbManage::restoresDatabaseParkedByUpdate()
{
    // The test expects an update to leave the database under this name. The rename below plays the
    // update that was cut off.
    const QString parked = QStringLiteral("/app/AppDatabase_update.db");
    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    {
        SampleInfoAccess access;
        SampleInfoModel model;
        model.m_isDone = 1;
        model.m_date = QDate(2024, 3, 1);
        QVERIFY(access.addModel(&model));
    }
    manager.closeDb();
    QVERIFY(QFile::rename(m_root->path(kDatabase), m_root->path(parked)));

    // kDatabase is missing and the parked file is present. openDb renames the parked file back
    // instead of creating an empty one, so the record is there and no backup appears.
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    QVERIFY(!m_root->exists(parked));
    QVERIFY(!m_root->exists(kBackup));
    SampleInfoAccess access;
    QCOMPARE(access.getModelNum(), 1);

    // Beside a live database a parked file is left for a person to look at.
    manager.closeDb();
    // writeFile puts plain text under the parked name while the real database exists.
    QVERIFY(m_root->writeFile(parked, "older copy"));
    QCOMPARE(manager.openDb(), 2);
    QCOMPARE(m_root->readFile(parked), QByteArray("older copy"));
    // SampleInfoAccess(nullptr) still counts the one record, so the live database was opened and
    // the parked text was left alone.
    QCOMPARE(SampleInfoAccess(nullptr).getModelNum(), 1);
}

void TestDbManage::keepsEveryRecordOfFirstRun_data()
{
    QTest::addColumn<bool>("oldLayout");
    QTest::newRow("full table of an older layout dropped") << true;
    QTest::newRow("full database replaced before reopening") << false;
}

// The record counters must follow the tables actually in use: a stale count
// of a full table would make every new record delete the one before it.
void TestDbManage::keepsEveryRecordOfFirstRun()
{
    QFETCH(bool, oldLayout);
    // Each table is filled with 50000 rows, numbered 1 to 50000 by the recursive CTE.
    const int full = 50000;
    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    QSqlDatabase db = QSqlDatabase::database();
    // This is the prefix for the inserts. For example, printf('2019%07d', 1) gives the sample key
    // 20190000001, and the log's '2019%08d' gives 201900000001.
    const QString rows = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                             .arg(full);
    QVERIFY(db.transaction());
    // The old layout puts tables of fewer columns under the program's names before CreateAllTable.
    // The test then expects only the 16 new records to be counted.
    if (oldLayout) {
        QVERIFY(!db.exec("CREATE TABLE SampleInfoTable(Key TEXT PRIMARY KEY, isDone INT, date TEXT)").lastError().isValid());
        QVERIFY(!db.exec("CREATE TABLE LogInfoTable(Key TEXT PRIMARY KEY, date TEXT)").lastError().isValid());
        QVERIFY(!db.exec(rows + "INSERT INTO SampleInfoTable SELECT printf('2019%07d', i), 1, '20190101' FROM n")
                     .lastError().isValid());
        QVERIFY(!db.exec(rows + "INSERT INTO LogInfoTable SELECT printf('2019%08d', i), '20190101' FROM n")
                     .lastError().isValid());
        QVERIFY(db.commit());
    } else {
        QVERIFY(db.commit());
        manager.CreateAllTable();
        QVERIFY(db.transaction());
        QVERIFY(!db.exec(rows + "INSERT INTO SampleInfoTable(Key, isDone, date) "
                                "SELECT printf('2019%07d', i), 1, '20190101' FROM n").lastError().isValid());
        QVERIFY(!db.exec(rows + "INSERT INTO LogInfoTable(Key, date) SELECT printf('2019%08d', i), '20190101' FROM n")
                     .lastError().isValid());
        QVERIFY(db.commit());
    }
    {
        // As a process that counted the full tables before.
        SampleInfoAccess::m_count = -1;
        LogInfoAccess::m_count = -1;
        SampleInfoAccess counted;
        LogInfoAccess countedLog;
        QCOMPARE(SampleInfoAccess::m_count, full);
        QCOMPARE(LogInfoAccess::m_count, full);
    }
    // Removing the file while the counters read 50000 checks that reopening brings the counts back
    // to the new, empty tables.
    if (!oldLayout) {
        manager.closeDb();
        db = QSqlDatabase();
        QVERIFY(QFile::remove(m_root->path(kDatabase)));
        QCOMPARE(manager.openDb(), 2);
    }
    manager.CreateAllTable();

    SampleInfoAccess samples;
    for (int hole = 0; hole < 16; ++hole) {
        SampleInfoModel model;
        // Holes 0 to 7 are stored with isDone 1 and holes 8 to 15 with isDone 2. All 16 are
        // expected back, with none replacing another.
        model.m_isDone = hole < 8 ? 1 : 2;
        model.m_sbtId = QString::number(hole);
        model.m_date = QDate(2024, 3, 1);
        model.m_time = QTime(9, 0);
        QVERIFY(samples.addModel(&model));
    }
    LogInfoAccess log;
    for (int i = 0; i < 3; ++i) {
        LogInfoModel entry;
        entry.m_id = i;
        entry.m_date = QDate(2024, 3, 1);
        entry.m_time = QTime(9, 0, i);
        QVERIFY(log.addModel(&entry));
    }
    QCOMPARE(samples.getModelNum(), 16);
    QSqlQuery logRows = QSqlDatabase::database().exec("SELECT COUNT(*) FROM LogInfoTable");
    QVERIFY(logRows.next());
    QCOMPARE(logRows.value(0).toInt(), 3);
}

void TestDbManage::changesPassword()
{
    if (!codecAcceptsKeys(m_root->path(QStringLiteral("/app/probe.db"))))
        QSKIP("the page codec does not accept keys yet");
    const QString path = m_root->path(QStringLiteral("/app/own.db"));
    DbManage manager;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QStringLiteral("other"));
        // 1 is reported for a newly created file.
        QCOMPARE(manager.openOrCreateDb(db, path, QStringLiteral("firstpw")), 1);
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE t(x TEXT)")).lastError().type() == QSqlError::NoError);
        // The new password contains a single quote, so the change has to cope with a quote inside
        // it.
        QVERIFY(manager.changePassword(db, QStringLiteral("it's new")));
        db.close();

        // The old password now fails: openOrCreateDb reports 0 and leaves the handle closed.
        QCOMPARE(manager.openOrCreateDb(db, path, QStringLiteral("firstpw")), 0);
        QVERIFY(!db.isOpen());
        // The new password opens the existing file (2), and the table made before the change is
        // still there.
        QCOMPARE(manager.openOrCreateDb(db, path, QStringLiteral("it's new")), 2);
        QVERIFY(db.tables().contains(QStringLiteral("t")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

bool TestDbManage::addSamples(const QStringList &ids)
{
    SampleInfoAccess access;
    for (const QString &id : ids) {
        SampleInfoModel model;
        model.m_isDone = 1;
        model.m_sampleId = id;
        model.m_date = QDate(2024, 3, 1);
        // Stops at the first failed add, leaving the earlier ids stored.
        if (!access.addModel(&model))
            return false;
    }
    return true;
}

QStringList TestDbManage::sampleIds()
{
    QStringList ids;
    QSqlQuery query(QSqlDatabase::database());
    if (query.exec(QStringLiteral("SELECT SampleId FROM SampleInfoTable ORDER BY Key"))) {
        while (query.next())
            ids << query.value(0).toString();
    }
    return ids;
}

bool TestDbManage::writeDatabase(const QString &absPath, const QString &password, const QString &table)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QStringLiteral("other"));
        // absPath is a device path mapped through m_root, like kDatabase.
        db.setDatabaseName(m_root->path(absPath));
        db.setPassword(password);
        ok = db.open()
             && db.exec(QStringLiteral("CREATE TABLE %1(Key TEXT)").arg(table)).lastError().type() == QSqlError::NoError;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    return ok;
}

bool TestDbManage::writeStickFile(const QStringList &statements)
{
    // The stick folder is created under the root first, since the final rename needs it.
    if (!QDir().mkpath(m_root->path(QFileInfo(kStickFile).path())))
        return false;
    // The stick file is built as a live database of this program: it is created at kDatabase with
    // the program's tables and then renamed away.
    DbManage manager;
    if (manager.openDb() != 2)
        return false;
    manager.CreateAllTable();
    if (!addSamples(kStickIds))
        return false;
    for (int i = 0; i < kStickLogRows; ++i) {
        if (!logOperation())
            return false;
    }
    // Reads the CREATE statement of the results table, so its column list can be put in place of
    // %1.
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='SampleInfoTable'")) || !query.next())
        return false;
    const QString tableSql = query.value(0).toString();
    // Takes the text between the first '(' and the last character. For 'CREATE TABLE T(Key TEXT, x
    // INT)' this gives 'Key TEXT, x INT'.
    const QString columns = tableSql.mid(tableSql.indexOf('(') + 1).chopped(1);
    // Releases the SELECT before the same query object runs the changes, some of which rename or
    // drop this table.
    query.finish();
    for (const QString &statement : statements) {
        // Only statements containing %1 get the columns. A failing statement is logged with its
        // SQL error and ends the build.
        if (!query.exec(statement.contains(QLatin1String("%1")) ? statement.arg(columns) : statement)) {
            qWarning() << statement << query.lastError().text();
            return false;
        }
    }
    manager.closeDb();
    // Renaming the file away leaves no live database, which is the state the callers expect before
    // they open their own.
    return QFile::rename(m_root->path(kDatabase), m_root->path(kStickFile));
}

void TestDbManage::clearsDatabaseAndCounters()
{
    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    QVERIFY(addSamples({QStringLiteral("A"), QStringLiteral("B")}));
    {
        LogInfoAccess log;
        LogInfoModel entry;
        entry.m_date = QDate(2024, 3, 1);
        entry.m_time = QTime(8, 0);
        QVERIFY(log.addModel(&entry));
    }
    // Two samples and one log entry bring the counters to 2 and 1.
    QCOMPARE(SampleInfoAccess::m_count, 2);
    QCOMPARE(LogInfoAccess::m_count, 1);

    // After clearing, the database stays open with its tables but no rows, both counters read 0,
    // and no backup is made.
    QVERIFY(manager.clearDatabase());
    QVERIFY(manager.isOpen());
    QCOMPARE(SampleInfoAccess::m_count, 0);
    QCOMPARE(LogInfoAccess::m_count, 0);
    QVERIFY(sampleIds().isEmpty());
    QVERIFY(QSqlDatabase::database().tables().contains(QStringLiteral("LogInfoTable")));
    QVERIFY(!m_root->exists(kBackup));

    // Usable straight away, and still there at the next start.
    QVERIFY(addSamples({QStringLiteral("C")}));
    // The cleared state and the new record survive a reopen.
    QCOMPARE(manager.openDb(), 2);
    QCOMPARE(sampleIds(), QStringList{QStringLiteral("C")});
}

void TestDbManage::importsCheckedDatabase()
{
    const QString stickFile = QStringLiteral("/run/media/udisk11110/AppDatabase.db");
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("/run/media/udisk11110"))));
    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    QVERIFY(addSamples({QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")}));
    manager.closeDb();
    // The first database becomes the stick file. Its exact bytes are kept to show that the import
    // only reads it.
    QVERIFY(QFile::rename(m_root->path(kDatabase), m_root->path(stickFile)));
    const QByteArray imported = m_root->readFile(stickFile);

    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    QVERIFY(addSamples({QStringLiteral("OLD")}));
    manager.closeDb();
    // These bytes are read while the database is closed. The import is expected to keep exactly
    // these bytes under kBackup.
    const QByteArray previous = m_root->readFile(kDatabase);
    QCOMPARE(manager.openDb(), 2);

    QVERIFY(manager.importDatabase(m_root->path(stickFile)));
    QVERIFY(manager.isOpen());
    QCOMPARE(sampleIds(), (QStringList{QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")}));
    // The sample counter follows the imported table, which has 3 rows.
    QCOMPARE(SampleInfoAccess::m_count, 3);
    QCOMPARE(m_root->readFile(kBackup), previous);
    QCOMPARE(m_root->readFile(stickFile), imported);
    // No working file under the import name remains once the import has finished.
    QVERIFY(!m_root->exists(QStringLiteral("/app/AppDatabase_import.db")));

    // The imported database takes new records straight away.
    QVERIFY(addSamples({QStringLiteral("N4")}));
    QCOMPARE(sampleIds().size(), 4);
}

void TestDbManage::refusesUnusableImport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("plain SQLite") << "plain";
    QTest::newRow("other password") << "foreign";
    QTest::newRow("no sample table") << "notable";
    QTest::newRow("results table of other columns") << "fewer";
    QTest::newRow("results table with one more column") << "extra";
    QTest::newRow("results table as a view") << "view";
    QTest::newRow("same key twice in a table without primary key") << "twice";
}

void TestDbManage::refusesUnusableImport()
{
    QFETCH(QString, kind);
    const QString source = QStringLiteral("/run/media/udisk11110/AppDatabase.db");
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("/run/media/udisk11110"))));
    // Rows that need keys are skipped when the codec refuses them, and the other rows run either
    // way.
    const bool keyed = codecAcceptsKeys(m_root->path(QStringLiteral("/app/probe.db")));
    // This is the program's own password, so files written with it fail only because of their
    // content.
    const QString key = QString::fromUtf8(SecretStore::databasePassword());
    if (kind == QLatin1String("garbage")) {
        QByteArray junk(8192, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 37) % 251);
        QVERIFY(m_root->writeFile(source, junk));
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(m_root->writeFile(source, QByteArray()));
    } else if (kind == QLatin1String("plain")) {
        if (!keyed)
            QSKIP("the page codec does not accept keys yet");
        QVERIFY(writeDatabase(source, QString(), QStringLiteral("SampleInfoTable")));
    } else if (kind == QLatin1String("foreign")) {
        if (!keyed)
            QSKIP("the page codec does not accept keys yet");
        QVERIFY(writeDatabase(source, QStringLiteral("another"), QStringLiteral("SampleInfoTable")));
    } else if (kind == QLatin1String("notable")) {
        QVERIFY(writeDatabase(source, key, QStringLiteral("other_t")));
    } else if (kind == QLatin1String("fewer")) {
        QVERIFY(writeDatabase(source, key, QStringLiteral("SampleInfoTable")));
    } else if (kind == QLatin1String("extra")) {
        // All of the program's columns, plus one more.
        QVERIFY(writeStickFile({QStringLiteral("ALTER TABLE SampleInfoTable ADD COLUMN Extra TEXT")}));
    } else if (kind == QLatin1String("view")) {
        // SampleInfoTable becomes a view over the real table, which is renamed to Results.
        QVERIFY(writeStickFile({QStringLiteral("ALTER TABLE SampleInfoTable RENAME TO Results"),
                                QStringLiteral("CREATE VIEW SampleInfoTable AS SELECT * FROM Results")}));
    } else if (kind == QLatin1String("twice")) {
        // Copied as a query, the table keeps its column types and loses its key.
        QVERIFY(writeStickFile({QStringLiteral("ALTER TABLE SampleInfoTable RENAME TO Old"),
                                QStringLiteral("CREATE TABLE SampleInfoTable AS SELECT * FROM Old"),
                                QStringLiteral("INSERT INTO SampleInfoTable SELECT * FROM Old"),
                                QStringLiteral("DROP TABLE Old")}));
    }

    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    QVERIFY(addSamples({QStringLiteral("OLD1"), QStringLiteral("OLD2")}));
    const QByteArray sourceBytes = m_root->readFile(source);

    // Every kind is refused. The live database stays open with its two samples and its counter,
    // the source is untouched, and no backup, import or stick working file is left.
    QVERIFY(!manager.importDatabase(m_root->path(source)));
    QVERIFY(manager.isOpen());
    QCOMPARE(sampleIds(), (QStringList{QStringLiteral("OLD1"), QStringLiteral("OLD2")}));
    QCOMPARE(SampleInfoAccess::m_count, 2);
    QCOMPARE(m_root->readFile(source), sourceBytes);
    QVERIFY(!m_root->exists(kBackup));
    QVERIFY(!m_root->exists(QStringLiteral("/app/AppDatabase_import.db")));
    QVERIFY(!m_root->exists(QStringLiteral("/app/AppDatabase_stick.db")));
}

void TestDbManage::importLeavesFileSchemaBehind_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("logRowsKept");
    // Deletes every other record on each insert, which would leave just one record of a run.
    QTest::newRow("trigger deleting the other records")
        << QStringList{"CREATE TRIGGER purge AFTER INSERT ON SampleInfoTable "
                       "BEGIN DELETE FROM SampleInfoTable WHERE Key <> NEW.Key; END"}
        << kStickLogRows;
    // The file's log table is dropped, so its two log rows are gone and none are expected after
    // the import. The view and its trigger would empty the results at the next log entry.
    QTest::newRow("log table as a view emptying the results")
        << QStringList{"DROP TABLE LogInfoTable",
                       "CREATE VIEW LogInfoTable AS SELECT Key, 0 AS ID, '' AS Outline, '' AS Daily, date AS Date, "
                       "time AS Time FROM SampleInfoTable",
                       "CREATE TRIGGER wipe INSTEAD OF INSERT ON LogInfoTable "
                       "BEGIN DELETE FROM SampleInfoTable; END"}
        << 0;
    // Aborts every insert into the results table.
    QTest::newRow("trigger that raises")
        << QStringList{"CREATE TRIGGER refuse BEFORE INSERT ON SampleInfoTable "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"}
        << kStickLogRows;
    // Rebuilds the table with the same columns plus a CHECK. storeRun's hole 5 has SBTId '5', so
    // it would be refused.
    QTest::newRow("hidden CHECK constraint")
        << QStringList{"ALTER TABLE SampleInfoTable RENAME TO Old", "CREATE TABLE SampleInfoTable(%1, CHECK (SBTId <> '5'))",
                       "INSERT INTO SampleInfoTable SELECT * FROM Old", "DROP TABLE Old"}
        << kStickLogRows;
    // Unique on dates after 2024-03-01. storeRun's 16 records all share 2024-05-02, so the second
    // one would be refused.
    QTest::newRow("unique index over one date")
        << QStringList{"CREATE UNIQUE INDEX one_a_day ON SampleInfoTable(date) WHERE date > '20240301'"}
        << kStickLogRows;
}

// Only the file's rows come over: whatever else it holds, the next start logs
// its operation and the next run keeps all its records beside the imported ones.
void TestDbManage::importLeavesFileSchemaBehind()
{
    QFETCH(QStringList, statements);
    QFETCH(int, logRowsKept);
    QVERIFY(writeStickFile(statements));

    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    // This is the schema of a fresh database. It must match exactly after the import, so none of
    // the file's triggers, views, checks or indexes come over.
    const QStringList ownSchema = schemaObjects();
    QVERIFY(addSamples({QStringLiteral("OLD")}));

    QVERIFY(manager.importDatabase(m_root->path(kStickFile)));
    QCOMPARE(sampleIds(), kStickIds);
    QCOMPARE(schemaObjects(), ownSchema);
    QCOMPARE(logRows(), logRowsKept);

    // The next start.
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    QVERIFY(logOperation());
    // One run of 16 records at once, plus one log entry. Each schema change above would have cut
    // or refused some of them.
    QVERIFY(storeRun());
    // 3 imported samples plus 16 new ones.
    QCOMPARE(SampleInfoAccess(nullptr).getModelNum(), kStickIds.size() + 16);
    QCOMPARE(sampleIds().mid(0, kStickIds.size()), kStickIds);
    QCOMPARE(logRows(), logRowsKept + 1);
}

// A file whose run date is full of results with rowids up to the largest,
// stored in the reverse of their numbers (the date had wrapped), at times
// that do not follow that order. Each run after the import replaces the
// results stored first on the file and keeps every record of its own and of
// the runs before it.
void TestDbManage::runOnFullImportedDateKeepsEveryRecord()
{
    // Numbers 999 to 301 from 06:34 back to 06:00, then 300 to 001 from 09:14 back to 09:00.
    const int full = 999;
    // Row i gets rowid INT64_MAX - i + 1, so i=1 holds the largest possible rowid and i=999 the
    // smallest. Its key is 20240502 followed by i in three digits. The CASE sets the time: i=1
    // gives 090000, i=300 gives 091400, i=301 gives 060000 and i=999 gives 063400.
    QVERIFY(writeStickFile({QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
        "INSERT INTO SampleInfoTable(rowid, Key, SampleId, isDone, date, time) "
        "SELECT 9223372036854775807 - i + 1, printf('20240502%03d', i), 'OLD', 1, '20240502', "
        "CASE WHEN i <= 300 THEN printf('09%02d00', (i - 1) / 20) ELSE printf('06%02d00', (i - 301) / 20) END "
        "FROM n")}));
    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    QVERIFY(manager.importDatabase(m_root->path(kStickFile)));

    // Stored on that date, as the measure screen stores a run.
    QVERIFY(storeRun(QTime(10, 0)));
    QVERIFY(storeRun(QTime(11, 0)));
    // Returns the keys matching a WHERE clause, in Key order.
    const auto keys = [](const QString &where) {
        QStringList found;
        QSqlQuery query(QSqlDatabase::database());
        if (query.exec(QStringLiteral("SELECT Key FROM SampleInfoTable WHERE %1 ORDER BY Key").arg(where))) {
            while (query.next())
                found << query.value(0).toString();
        }
        return found;
    };
    // Builds the expected keys. For example, numbers(968, 983) gives 20240502968 to 20240502983.
    const auto numbers = [](int first, int last) {
        QStringList found;
        for (int number = first; number <= last; ++number)
            found << QStringLiteral("20240502%1").arg(number, 3, 10, QLatin1Char('0'));
        return found;
    };
    // The 32 results stored first on the file gave way, one run's 16 after the other's.
    QCOMPARE(keys(QStringLiteral("SampleId LIKE 'R%' AND time = '100000'")), numbers(984, 999));
    QCOMPARE(keys(QStringLiteral("SampleId LIKE 'R%' AND time = '110000'")), numbers(968, 983));
    QCOMPARE(keys(QStringLiteral("SampleId = 'OLD'")), numbers(1, 967));
    QCOMPARE(sampleIds().mid(0, kStickIds.size()), kStickIds);
    // 3 stick ids + 967 OLD + 32 new = 1002 = 3 + 999. The file's total is unchanged, and the
    // counter agrees with the table.
    QCOMPARE(SampleInfoAccess(nullptr).getModelNum(), kStickIds.size() + full);
    QCOMPARE(SampleInfoAccess::m_count, kStickIds.size() + full);
}

void TestDbManage::importSurvivesKillAtEachStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("imported");
    QTest::newRow("file checked") << int(DbManage::ImportStep::Checked) << false;
    QTest::newRow("new database built") << int(DbManage::ImportStep::Built) << false;
    QTest::newRow("current database kept as backup") << int(DbManage::ImportStep::BackupKept) << false;
    QTest::newRow("new database in place") << int(DbManage::ImportStep::Placed) << true;
}

// Killed at any step, the import leaves the database's name to the old file
// or to the new one, each with all its records.
void TestDbManage::importSurvivesKillAtEachStep()
{
    QFETCH(int, step);
    QFETCH(bool, imported);
    QVERIFY(writeStickFile());
    const QStringList old{QStringLiteral("OLD1"), QStringLiteral("OLD2")};
    {
        DbManage manager;
        QCOMPARE(manager.openDb(), 2);
        manager.CreateAllTable();
        QVERIFY(addSamples(old));
    }
    // Dropping the default connection before the child starts means this process holds no handle
    // on the database during the import.
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kKillEnv), QString::number(step));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The child is this very executable, started with no arguments. main sees the variable and
    // runs runKilledImport.
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // The child gets up to 60 seconds.
    QVERIFY(child.waitForFinished(60000));
    // CrashExit confirms the kill. A normal exit would mean the step was never reached.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    // A kill before Placed leaves the old records under the database name; a kill at Placed leaves
    // the new ones.
    QCOMPARE(sampleIds(), imported ? kStickIds : old);
    QVERIFY(!m_root->exists(QStringLiteral("/app/AppDatabase_import.db")));
    QVERIFY(!m_root->exists(QStringLiteral("/app/AppDatabase_stick.db")));
    // A backup only of a finished import, and then with the old records.
    QCOMPARE(m_root->exists(kBackup), imported);
    if (imported) {
        manager.closeDb();
        // Putting the backup back under the database name shows that it holds the old records.
        QVERIFY(QFile::remove(m_root->path(kDatabase)));
        QVERIFY(QFile::rename(m_root->path(kBackup), m_root->path(kDatabase)));
        QCOMPARE(manager.openDb(), 2);
        QCOMPARE(sampleIds(), old);
    }

    // What the kill left behind does not stand in the way of the next import.
    QVERIFY(manager.importDatabase(m_root->path(kStickFile)));
    QCOMPARE(sampleIds(), kStickIds);
}

void TestDbManage::importRefusesLinksOnTheStick_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("source");
    // A link at the stick file itself, pointing to a database moved under /app.
    QTest::newRow("linked file") << kStickFile << "/app/elsewhere/AppDatabase.db" << kStickFile;
    // A linked folder on the stick, so the file path has no link in its last part.
    QTest::newRow("linked folder") << "/run/media/udisk11110/sub" << "/app/elsewhere"
                                   << "/run/media/udisk11110/sub/AppDatabase.db";
}

// A usable database reached through a link on the stick is not imported:
// the link may lead to any file of the instrument.
void TestDbManage::importRefusesLinksOnTheStick()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, source);
    QVERIFY(writeStickFile());
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("/app/elsewhere"))));
    // The real file moves to /app/elsewhere, so the stick path reaches it only through the link.
    QVERIFY(QFile::rename(m_root->path(kStickFile), m_root->path(QStringLiteral("/app/elsewhere/AppDatabase.db"))));
    // QFile::link makes a symbolic link at link that points to target.
    QVERIFY(QFile::link(m_root->path(target), m_root->path(link)));
    const QByteArray elsewhere = m_root->readFile(QStringLiteral("/app/elsewhere/AppDatabase.db"));

    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    QVERIFY(addSamples({QStringLiteral("OLD1"), QStringLiteral("OLD2")}));
    // The source does resolve through the link, so the refusal has to come from the link and not
    // from a missing file.
    QVERIFY(m_root->exists(source));

    QVERIFY(!manager.importDatabase(m_root->path(source)));
    QVERIFY(manager.isOpen());
    QCOMPARE(sampleIds(), (QStringList{QStringLiteral("OLD1"), QStringLiteral("OLD2")}));
    QVERIFY(!m_root->exists(kBackup));
    QVERIFY(!m_root->exists(QStringLiteral("/app/AppDatabase_stick.db")));
    QVERIFY(!m_root->exists(QStringLiteral("/app/AppDatabase_import.db")));
    // The link's target keeps its bytes, and the link itself stays in place.
    QCOMPARE(m_root->readFile(QStringLiteral("/app/elsewhere/AppDatabase.db")), elsewhere);
    QVERIFY(QFileInfo(m_root->path(link)).isSymLink());
}

void TestDbManage::importFailsWhenItsFolderCannotBeSynced_data()
{
    QTest::addColumn<int>("failFrom");
    // With failFrom 1, the first folder sync of the import fails.
    QTest::newRow("before the current file gets its backup name") << 1;
    QTest::newRow("after the backup name") << 2;
    QTest::newRow("after the new file took the name") << 3;
}

// Each rename of the import counts only once the folder is synced; where
// that fails the import reports a failure and the current database stays
// in use with its records, its name and no backup left beside it.
void TestDbManage::importFailsWhenItsFolderCannotBeSynced()
{
    QFETCH(int, failFrom);
    QVERIFY(writeStickFile());
    const QByteArray stickBytes = m_root->readFile(kStickFile);
    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    const QStringList old{QStringLiteral("OLD1"), QStringLiteral("OLD2")};
    QVERIFY(addSamples(old));

    // The counters are reset, and the failing sync is installed only around this one import call
    // and removed right after, so later imports sync for real.
    s_syncCalls = 0;
    s_failSyncFrom = failFrom;
    VerifiedCopy::setFolderSyncForTest(countedFolderSync);
    const bool imported = manager.importDatabase(m_root->path(kStickFile));
    VerifiedCopy::setFolderSyncForTest(nullptr);
    QVERIFY(!imported);
    // At least failFrom syncs ran, so the failing sync was actually reached.
    QVERIFY(s_syncCalls >= failFrom);

    QVERIFY(manager.isOpen());
    QCOMPARE(sampleIds(), old);
    QCOMPARE(SampleInfoAccess::m_count, 2);
    QVERIFY(!m_root->exists(kBackup));
    QVERIFY(!m_root->exists(QStringLiteral("/app/AppDatabase_import.db")));
    QVERIFY(!m_root->exists(QStringLiteral("/app/AppDatabase_stick.db")));
    QCOMPARE(m_root->readFile(kStickFile), stickBytes);
    // The live database keeps taking records and comes back with all three after a reopen.
    QVERIFY(addSamples({QStringLiteral("OLD3")}));
    QCOMPARE(manager.openDb(), 2);
    QCOMPARE(sampleIds(), (QStringList{QStringLiteral("OLD1"), QStringLiteral("OLD2"), QStringLiteral("OLD3")}));

    // With the medium well again, the same file imports.
    QVERIFY(manager.importDatabase(m_root->path(kStickFile)));
    QCOMPARE(sampleIds(), kStickIds);
}

// With the kill variable set, the process runs only the killed import. Otherwise it runs the test
// class.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kKillEnv))
        return runKilledImport();
    TestDbManage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dbmanage.moc"
