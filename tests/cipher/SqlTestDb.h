#ifndef SQLTESTDB_H
#define SQLTESTDB_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

// A connection for tests, on the plain SQLite C API the codec serves.
class SqlTestDb
{
public:
    SqlTestDb() = default;
    ~SqlTestDb();
    SqlTestDb(const SqlTestDb &) = delete;
    SqlTestDb &operator=(const SqlTestDb &) = delete;

    // Opens through the codec's VFS (or the VFS named), then applies the key if
    // it is not null (sqlite3_key; an empty one means plain).
    bool open(const QString &path, const char *key = nullptr, const char *vfs = nullptr,
              int flags = 0);
    void close();

    // SQLite result code of running every statement of sql.
    int exec(const QString &sql);
    // Rows of a query, each as its columns' text ("NULL" for null), or empty on error.
    QList<QStringList> rows(const QString &sql);
    QString value(const QString &sql);
    QString errorMessage() const { return m_error; }
    int lastCode() const { return m_code; }
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
    int m_code = 0;
};

QByteArray readBytes(const QString &path);
bool writeBytes(const QString &path, const QByteArray &data);
QString fixturePath(const QString &name);

#endif
