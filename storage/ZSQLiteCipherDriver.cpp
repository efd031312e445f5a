/*
 * A Qt SQL driver over an SQLite connection opened through a cipher file-system layer and keyed
 * from the connection password. open parses the connect-option string, registers the codec layer,
 * opens the file, then applies the busy timeout and the key. Statements run through
 * ZSQLiteCipherResult objects, which register here so close can finalize their statements before
 * the connection goes. Transactions, table lists and table schemas are themselves plain queries
 * run through a fresh result on the same connection.
 */
#include "ZSQLiteCipherDriver.h"

#include "ZSQLiteCipherResult.h"
#include "storage/cipher/cipher.h"

#include <QList>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

namespace {

const int kDefaultBusyTimeoutMs = 5000;
const QString kErrorNumber = QStringLiteral("-1");

// Reads the connection's latest error text in UTF-16. A failed open can still leave a handle, so
// the text is fetched before that handle is closed; a null handle gives an empty string.
QString connectionMessage(sqlite3 *connection)
{
    if (!connection)
        return QString();
    return QString::fromUtf16(static_cast<const ushort *>(sqlite3_errmsg16(connection)));
}

struct OpenOptions
{
    int busyTimeoutMs = kDefaultBusyTimeoutMs;
    bool readOnly = false;
    bool sharedCache = false;
};

// Spaces are stripped before splitting on ';', so "QSQLITE_BUSY_TIMEOUT = 200 ;
// QSQLITE_OPEN_READONLY" yields a 200 ms timeout and read-only mode. A timeout that does not parse
// keeps the 5000 ms default, and unknown options are ignored.
OpenOptions parseOptions(const QString &connOpts)
{
    static const QString busyTimeout = QStringLiteral("QSQLITE_BUSY_TIMEOUT=");
    OpenOptions options;
    QString text = connOpts;
    text.remove(QLatin1Char(' '));
    for (const QString &option : text.split(QLatin1Char(';'))) {
        if (option.startsWith(busyTimeout)) {
            bool ok = false;
            const int value = option.mid(busyTimeout.size()).toInt(&ok);
            if (ok)
                options.busyTimeoutMs = value;
        } else if (option == QLatin1String("QSQLITE_OPEN_READONLY")) {
            options.readOnly = true;
        } else if (option == QLatin1String("QSQLITE_ENABLE_SHARED_CACHE")) {
            options.sharedCache = true;
        }
    }
    return options;
}

} // namespace

class ZSQLiteCipherDriverPrivate
{
public:
    sqlite3 *access = nullptr;
    QList<ZSQLiteCipherResult *> results;
};

ZSQLiteCipherDriver::ZSQLiteCipherDriver(QObject *parent)
    : QSqlDriver(parent), m_d(new ZSQLiteCipherDriverPrivate)
{
}

// No file is opened here; the driver is only marked open so that queries run on the given handle.
ZSQLiteCipherDriver::ZSQLiteCipherDriver(sqlite3 *connection, QObject *parent)
    : QSqlDriver(parent), m_d(new ZSQLiteCipherDriverPrivate)
{
    m_d->access = connection;
    setOpen(true);
    setOpenError(false);
}

ZSQLiteCipherDriver::~ZSQLiteCipherDriver() = default;

// Matching ignores case and is exact except for the numeric prefix: "INTEGER" gives Int and
// "NUMERIC(10,2)" gives Double, while "BIGINT" or "VARCHAR(20)" fall through to String.
QVariant::Type ZSQLiteCipherDriver::columnType(const QString &declaredType)
{
    const QString type = declaredType.toLower();
    if (type == QLatin1String("integer") || type == QLatin1String("int"))
        return QVariant::Int;
    if (type == QLatin1String("double") || type == QLatin1String("float") || type == QLatin1String("real")
        || type.startsWith(QLatin1String("numeric")))
        return QVariant::Double;
    if (type == QLatin1String("blob"))
        return QVariant::ByteArray;
    return QVariant::String;
}

// Only the listed features are reported. QuerySize is not among them, which fits the result's
// size() returning -1.
bool ZSQLiteCipherDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LastInsertId:
    case SimpleLocking:
    case LowPrecisionNumbers:
    case FinishQuery:
        return true;
    default:
        return false;
    }
}

bool ZSQLiteCipherDriver::open(const QString &db, const QString &user, const QString &password,
                               const QString &host, int port, const QString &connOpts)
{
    Q_UNUSED(user)
    Q_UNUSED(host)
    Q_UNUSED(port)

    if (isOpen())
        close();
    // Any open connection was closed just above, finalizing its statements, so an empty path
    // leaves the driver closed with no error set.
    if (db.isEmpty())
        return false;

    const OpenOptions options = parseOptions(connOpts);
    // Shared-cache mode is a process-wide SQLite switch, so this setting also reaches later opens
    // made by other connections.
    sqlite3_enable_shared_cache(options.sharedCache ? 1 : 0);

    // The page codec must be the default file-system layer before the file is opened.
    cipher_vfs_register(1);
    const int flags = options.readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3 *connection = nullptr;
    const int res = sqlite3_open_v2(db.toUtf8().constData(), &connection, flags, nullptr);
    if (res != SQLITE_OK) {
        const QString message = connectionMessage(connection);
        sqlite3_close(connection);
        setLastError(QSqlError(tr("Error opening database"), message, QSqlError::ConnectionError, kErrorNumber));
        setOpenError(true);
        return false;
    }

    m_d->access = connection;
    // With a busy timeout, SQLite retries for up to that many milliseconds while another
    // connection holds a lock, rather than failing at once.
    sqlite3_busy_timeout(connection, options.busyTimeoutMs);
    setOpen(true);
    setOpenError(false);

    // With an empty password the file is opened without a key.
    if (!password.isEmpty()) {
        // Applied lazily by the codec: a wrong key shows at the first statement.
        const QByteArray key = password.toUtf8();
        sqlite3_key(connection, key.constData(), key.size());
    }
    return true;
}

void ZSQLiteCipherDriver::close()
{
    if (!isOpen())
        return;
    // Statements are finalized first because SQLite will not close a connection that still has
    // unfinalized statements. The result objects stay alive and pick up the driver's next
    // connection when they are prepared again.
    for (ZSQLiteCipherResult *result : qAsConst(m_d->results))
        result->finalizeStatement();
    if (sqlite3_close(m_d->access) != SQLITE_OK)
        setLastError(QSqlError(tr("Error closing database"), connectionMessage(m_d->access),
                               QSqlError::ConnectionError, kErrorNumber));
    // The handle is dropped even when closing failed, so the driver never reuses it.
    m_d->access = nullptr;
    setOpen(false);
    setOpenError(false);
}

QSqlResult *ZSQLiteCipherDriver::createResult() const
{
    return new ZSQLiteCipherResult(this);
}

// Runs BEGIN, COMMIT or ROLLBACK as an ordinary statement on this connection. On failure the
// database's own text is kept next to the given message and recorded on the driver as a
// transaction error.
bool ZSQLiteCipherDriver::runTransactionStatement(const QString &statement, const QString &failureText)
{
    if (!isOpen() || isOpenError())
        return false;
    QSqlQuery query(createResult());
    if (!query.exec(statement)) {
        setLastError(QSqlError(failureText, query.lastError().databaseText(), QSqlError::TransactionError,
                               kErrorNumber));
        return false;
    }
    return true;
}

bool ZSQLiteCipherDriver::beginTransaction()
{
    return runTransactionStatement(QStringLiteral("BEGIN"), tr("Unable to begin transaction"));
}

bool ZSQLiteCipherDriver::commitTransaction()
{
    return runTransactionStatement(QStringLiteral("COMMIT"), tr("Unable to commit transaction"));
}

bool ZSQLiteCipherDriver::rollbackTransaction()
{
    return runTransactionStatement(QStringLiteral("ROLLBACK"), tr("Unable to rollback transaction"));
}

QStringList ZSQLiteCipherDriver::tables(QSql::TableType type) const
{
    QStringList names;
    if (!isOpen())
        return names;

    // Chooses schema rows by object type; with both flags it covers tables and views, and with
    // neither no query is run.
    QString condition;
    if ((type & QSql::Tables) && (type & QSql::Views))
        condition = QStringLiteral("type='table' OR type='view'");
    else if (type & QSql::Tables)
        condition = QStringLiteral("type='table'");
    else if (type & QSql::Views)
        condition = QStringLiteral("type='view'");

    if (!condition.isEmpty()) {
        QSqlQuery query(createResult());
        query.setForwardOnly(true);
        // Temporary objects are listed too, by reading sqlite_temp_master alongside sqlite_master.
        if (query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE %1 "
                                      "UNION ALL SELECT name FROM sqlite_temp_master WHERE %1")
                           .arg(condition))) {
            while (query.next())
                names.append(query.value(0).toString());
        }
    }
    if (type & QSql::SystemTables)
        names.append(QStringLiteral("sqlite_master"));
    return names;
}

QSqlRecord ZSQLiteCipherDriver::tableInfo(const QString &tableName, bool onlyPrimaryKey) const
{
    QSqlRecord info;
    QString table = tableName;
    if (isIdentifierEscaped(table, QSqlDriver::TableName))
        table = stripDelimiters(table, QSqlDriver::TableName);
    QString schema;
    const int dot = table.indexOf(QLatin1Char('.'));
    if (dot > -1) {
        schema = table.left(dot) + QLatin1Char('.');
        table = table.mid(dot + 1);
    }

    QSqlQuery query(createResult());
    query.setForwardOnly(true);
    query.exec(QLatin1String("PRAGMA ") + schema + QLatin1String("table_info (")
               + escapeIdentifier(table, QSqlDriver::TableName) + QLatin1Char(')'));
    while (query.next()) {
        const bool primaryKey = query.value(5).toInt() != 0;
        if (onlyPrimaryKey && !primaryKey)
            continue;
        const QString declaredType = query.value(2).toString().toLower();
        QSqlField field(query.value(1).toString(), columnType(declaredType));
        // Only an INTEGER primary key is marked auto-valued, since in SQLite that column aliases
        // the rowid and fills itself on insert; an INT key is not marked.
        if (primaryKey && declaredType == QLatin1String("integer"))
            field.setAutoValue(true);
        field.setRequired(query.value(3).toInt() != 0);
        field.setDefaultValue(query.value(4));
        info.append(field);
    }
    return info;
}

QSqlRecord ZSQLiteCipherDriver::record(const QString &table) const
{
    if (!isOpen())
        return QSqlRecord();
    return tableInfo(table, false);
}

QSqlIndex ZSQLiteCipherDriver::primaryIndex(const QString &table) const
{
    QSqlIndex index;
    if (!isOpen())
        return index;
    const QSqlRecord keys = tableInfo(table, true);
    for (int i = 0; i < keys.count(); ++i)
        index.append(keys.field(i));
    return index;
}

QString ZSQLiteCipherDriver::escapeIdentifier(const QString &identifier, IdentifierType type) const
{
    Q_UNUSED(type)
    const QChar quote = QLatin1Char('"');
    if (identifier.isEmpty() || identifier.startsWith(quote) || identifier.endsWith(quote))
        return identifier;
    QString escaped = identifier;
    escaped.replace(quote, QLatin1String("\"\""));
    escaped = quote + escaped + quote;
    escaped.replace(QLatin1Char('.'), QLatin1String("\".\""));
    return escaped;
}

QVariant ZSQLiteCipherDriver::handle() const
{
    // The registration runs once, on the first call, so the handle can be carried inside a
    // QVariant.
    static const int typeId = qRegisterMetaType<sqlite3 *>("sqlite3*");
    Q_UNUSED(typeId)
    return QVariant::fromValue(m_d->access);
}

sqlite3 *ZSQLiteCipherDriver::connection() const
{
    return m_d->access;
}

// The list holds plain pointers: each result adds itself when it is made and removes itself when
// destroyed, so close only reaches live results.
void ZSQLiteCipherDriver::addResult(ZSQLiteCipherResult *result) const
{
    m_d->results.append(result);
}

void ZSQLiteCipherDriver::removeResult(ZSQLiteCipherResult *result) const
{
    m_d->results.removeOne(result);
}
