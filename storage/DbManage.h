#ifndef DBMANAGE_H
#define DBMANAGE_H

#include <QMetaType>
#include <QObject>
#include <QSqlDatabase>

// A change of the database file that a screen asks for with the reopen
// command; whoever holds the manager carries it out and fills in the outcome.
struct DbFileRequest
{
    enum Action { Clear, Import };

    Action action = Clear;
    QString source;       // the file to import
    bool handled = false; // a manager took the request
    bool ok = false;
};
Q_DECLARE_METATYPE(DbFileRequest *)

// Opens the system's one encrypted database on Qt's default connection,
// sets an unreadable file aside for a new one, and has every table created
// or checked.
class DbManage : public QObject
{
    Q_OBJECT

public:
    // Where the software update parks the live database while it runs; kept
    // apart from the name an unreadable file is set aside under.
    static constexpr const char *kUpdateParking = "/app/AppDatabase_update.db";

    explicit DbManage(QObject *parent = nullptr);
    ~DbManage() override;

    // 2: opened or created; 0: an unreadable file was set aside during this
    // call; -1: the last attempt failed to open the file.
    int openDb();
    bool isOpen();
    void CreateAllTable();
    bool commitExecToDb();
    void closeDb();

    // One attempt: 2 existing file opened, 1 new file, 0 the password does not
    // decrypt the file, -1 / -2 opening a new / an existing file failed.
    int openOrCreateDb(QSqlDatabase &db, const QString &path, const QString &password);
    bool isDbDecrypted(QSqlDatabase &db);
    bool changePassword(QSqlDatabase &db, const QString &password);

    // Removes the database file and starts an empty database with its tables
    // in its place; both record counters start from nothing. True when the
    // new database is open.
    bool clearDatabase();
    // Replaces the database with the records of `source` once it opens with
    // the instrument's key, holds the results table with this program's
    // columns and passes SQLite's integrity check. Only rows come over: they
    // go into a new file whose tables the program makes itself, so no trigger,
    // view, index or constraint of the file reaches the instrument. The
    // current file is kept under a backup name, and the new one takes the
    // database's name in one rename. On any failure (a folder sync around
    // the renames too) the current database stays in use and false comes
    // back. A `source` with a link on its path below the stick's mount point
    // is refused (StickPath).
    bool importDatabase(const QString &source);
    // Whether `path` is a database this instrument can use (the checks above).
    bool isUsableDatabase(const QString &path);

    // Points an import passes in order; a test stops the process at one.
    enum class ImportStep { Checked, Built, BackupKept, Placed };
    static void setImportStepHookForTest(void (*hook)(ImportStep));
    // Carries out a request handed over with the reopen command.
    void perform(DbFileRequest *request);
    // Has both accessors count their tables again on the open connection.
    static void recountRecords();

private:
    // Puts back a database that an interrupted update left parked.
    static void restoreParked(const QString &path);
    // Copies the unreadable file to the backup name, or a free name beside it,
    // and removes it only once the copy is there.
    bool setAside(const QString &path);
    // Reopens the database file in place and has its tables checked.
    bool reopen();
    // Writes the rows of the checked file `staged` into a new database at
    // `candidate` made with this program's tables.
    bool buildImport(const QString &staged, const QString &candidate);
    // Keeps the current file under a backup name and renames `candidate`
    // over the database.
    bool placeImport(const QString &candidate, const QString &source);

    QSqlDatabase m_db;
};

#endif
