/*
 * Implements the test connection and file helpers declared in SqlTestDb.h. Each call stores
 * SQLite's result code in m_code and a message in m_error, which lastCode() and errorMessage()
 * return. open() must come first, since exec(), rows() and value() all use the handle it stores.
 * value() is built on rows(), and the free helpers let tests compare raw file bytes with fixtures.
 */
#include "SqlTestDb.h"

#include "cipher.h"
#include "cipher_vfs.h"

#include <QFile>
#include <QtGlobal>

#include <cstring>

SqlTestDb::~SqlTestDb()
{
    // Closing here lets a test scope a connection in a block and have the file released before it
    // reads the raw bytes.
    close();
}

bool SqlTestDb::open(const QString &path, const char *key, const char *vfs, int flags)
{
    // Reusing one object for a second open drops the earlier handle first, as the tests do when
    // they reopen a file to check it.
    close();
    cipher_vfs_register(0);
    const QByteArray name = path.toUtf8();
    // Zero flags means read-write, create and URI parsing. URI parsing is what lets
    // "file:...?key=" names carry a key.
    if (!flags)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
    m_code = sqlite3_open_v2(name.constData(), &m_db, flags, vfs ? vfs : CIPHER_VFS_NAME);
    // sqlite3_key runs only after a successful open with a non-null key. An empty string still
    // reaches it, with length 0.
    if (m_code == SQLITE_OK && key)
        m_code = sqlite3_key(m_db, key, int(std::strlen(key)));
    // The message is read whenever a handle exists, which also covers an open that failed but
    // still returned one.
    m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    return m_code == SQLITE_OK;
}

void SqlTestDb::close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

int SqlTestDb::exec(const QString &sql)
{
    char *err = nullptr;
    m_code = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    m_error = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    return m_code;
}

QList<QStringList> SqlTestDb::rows(const QString &sql)
{
    QList<QStringList> result;
    sqlite3_stmt *stmt = nullptr;
    m_code = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    // A failed prepare skips the loop and leaves stmt null, which sqlite3_finalize accepts.
    while (m_code == SQLITE_OK || m_code == SQLITE_ROW) {
        m_code = sqlite3_step(stmt);
        if (m_code != SQLITE_ROW)
            break;
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const unsigned char *text = sqlite3_column_text(stmt, i);
            // SQL NULL is written as the text NULL, so it cannot be told apart from a stored
            // 'NULL' string.
            row << (text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QStringLiteral("NULL"));
        }
        result << row;
    }
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(stmt);
    // Only SQLITE_DONE counts as success and is reported as SQLITE_OK. Any other end drops the
    // rows already collected.
    if (m_code == SQLITE_DONE)
        m_code = SQLITE_OK;
    else
        result.clear();
    return result;
}

QString SqlTestDb::value(const QString &sql)
{
    const QList<QStringList> r = rows(sql);
    // A failed query and an empty result both give a null QString; callers use lastCode() to tell
    // them apart.
    return r.isEmpty() || r.first().isEmpty() ? QString() : r.first().first();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(CIPHER_FIXTURE_DIR "/") + name;
}
