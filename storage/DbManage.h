#ifndef DBMANAGE_H
#define DBMANAGE_H

#include <QObject>
#include <QSqlDatabase>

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

private:
    static void recountRecords();
    // Puts back a database that an interrupted update left parked.
    static void restoreParked(const QString &path);
    // Copies the unreadable file to the backup name, or a free name beside it,
    // and removes it only once the copy is there.
    bool setAside(const QString &path);

    QSqlDatabase m_db;
};

#endif
