/*
 * Runs one SQL statement at a time on the driver's SQLite connection and hands its rows to the
 * cached-result base class. prepare compiles the text; exec resets the statement, binds the values
 * and steps once, so column types and step errors show at once. The row from that step is held
 * aside and handed to the first fetch. Later rows come from gotoNext one step at a time, each
 * column turned into a QVariant by its storage class. The driver finalizes every live statement
 * when it closes the connection.
 */
#include "ZSQLiteCipherResult.h"

#include "ZSQLiteCipherDriver.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QVariant>
#include <sqlite3.h>

namespace {

const QString kNoNumber = QStringLiteral("-1");

const char *const kUnableToFetch = QT_TRANSLATE_NOOP("QSQLiteResult", "Unable to fetch row");
const char *const kNoQuery = QT_TRANSLATE_NOOP("QSQLiteResult", "No query");
const char *const kUnableToBind = QT_TRANSLATE_NOOP("QSQLiteResult", "Unable to bind parameters");
const char *const kUnableToExecute = QT_TRANSLATE_NOOP("QSQLiteResult", "Unable to execute statement");
const char *const kMultipleStatements =
    QT_TRANSLATE_NOOP("QSQLiteResult", "Unable to execute multiple statements at a time");
const char *const kUnableToReset = QT_TRANSLATE_NOOP("QSQLiteResult", "Unable to reset statement");
const char *const kCountMismatch = QT_TRANSLATE_NOOP("QSQLiteResult", "Parameter count mismatch");

QString tr(const char *text)
{
    return QCoreApplication::translate("QSQLiteResult", text);
}

QString connectionMessage(sqlite3 *connection)
{
    if (!connection)
        return QString();
    return QString::fromUtf16(static_cast<const ushort *>(sqlite3_errmsg16(connection)));
}

QString fromUtf16(const void *text)
{
    return text ? QString::fromUtf16(static_cast<const ushort *>(text)) : QString();
}

} // namespace

class ZSQLiteCipherResultPrivate
{
public:
    explicit ZSQLiteCipherResultPrivate(ZSQLiteCipherResult *owner) : q(owner) {}

    ZSQLiteCipherResult *q;
    sqlite3 *access = nullptr;
    sqlite3_stmt *stmt = nullptr;
    // skippedStatus is whether the step made in exec found a row; skipRow stays set while that row
    // waits in firstRow for the first fetch.
    bool skippedStatus = false;
    bool skipRow = false;
    // rInf is the column layout, built on the first step that returns SQLITE_ROW or SQLITE_DONE.
    QSqlRecord rInf;
    QVector<QVariant> firstRow;
    // Texts and blobs are bound without a copy; these keep them alive while
    // the statement may still read them.
    QVector<QString> boundTexts;
    QVector<QByteArray> boundBlobs;

    void finalize();
    void cleanup();
    void initColumns(bool emptyResultSet);
    bool fetchNext(QVector<QVariant> &values, int index, bool initialFetch);
    void setError(const QString &text, QSqlError::ErrorType type, int code);
    bool bindValues(const QVector<QVariant> &values);
};

void ZSQLiteCipherResultPrivate::setError(const QString &text, QSqlError::ErrorType type, int code)
{
    q->setLastError(QSqlError(text, connectionMessage(access), type, QString::number(code)));
}

// The statement is finalized before the kept texts and blobs are dropped, because until then it
// may still point into them.
void ZSQLiteCipherResultPrivate::finalize()
{
    if (!stmt)
        return;
    sqlite3_finalize(stmt);
    stmt = nullptr;
    boundTexts.clear();
    boundBlobs.clear();
}

// Returns to the unprepared state, with no statement and no columns, positioned before the first
// row and inactive, then runs the base class cleanup.
void ZSQLiteCipherResultPrivate::cleanup()
{
    finalize();
    rInf.clear();
    skippedStatus = false;
    skipRow = false;
    q->setAt(QSql::BeforeFirstRow);
    q->setActive(false);
    q->cleanup();
}

// Builds the record from the statement's columns; a name such as "t"."col" loses its quotes and
// table prefix and becomes col. The declared type decides the value type. An expression column has
// none, so the current row's storage class is used, and in an empty result set that class is
// unknown (-1) and the type stays Invalid.
void ZSQLiteCipherResultPrivate::initColumns(bool emptyResultSet)
{
    const int columns = sqlite3_column_count(stmt);
    if (columns <= 0)
        return;
    q->init(columns);

    for (int i = 0; i < columns; ++i) {
        QString name = fromUtf16(sqlite3_column_name16(stmt, i)).remove(QLatin1Char('"'));
        name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
        const QString declaredType = fromUtf16(sqlite3_column_decltype16(stmt, i));
        const int storageClass = emptyResultSet ? -1 : sqlite3_column_type(stmt, i);

        QVariant::Type type = QVariant::Invalid;
        if (!declaredType.isEmpty()) {
            type = ZSQLiteCipherDriver::columnType(declaredType);
        } else {
            switch (storageClass) {
            case SQLITE_INTEGER: type = QVariant::Int; break;
            case SQLITE_FLOAT: type = QVariant::Double; break;
            case SQLITE_BLOB: type = QVariant::ByteArray; break;
            case SQLITE_TEXT: type = QVariant::String; break;
            default: type = QVariant::Invalid; break;
            }
        }
        QSqlField field(name, type);
        field.setSqlType(storageClass);
        rInf.append(field);
    }
}

// Steps once and writes each column into values starting at index. On exec's initial fetch the row
// lands in firstRow and skipRow is armed; the next call returns that row and its status without
// stepping, so the first row is neither lost nor read twice.
bool ZSQLiteCipherResultPrivate::fetchNext(QVector<QVariant> &values, int index, bool initialFetch)
{
    if (skipRow) {
        // The row stepped during execution goes to the first real fetch.
        skipRow = false;
        for (int i = 0; i < firstRow.size() && i < values.size(); ++i)
            values[i] = firstRow.at(i);
        return skippedStatus;
    }
    skipRow = initialFetch;
    if (initialFetch) {
        firstRow.clear();
        firstRow.resize(stmt ? sqlite3_column_count(stmt) : 0);
    }

    if (!stmt) {
        q->setLastError(QSqlError(tr(kUnableToFetch), tr(kNoQuery), QSqlError::ConnectionError, kNoNumber));
        q->setAt(QSql::AfterLastRow);
        return false;
    }

    int res = sqlite3_step(stmt);
    switch (res) {
    case SQLITE_ROW:
        if (rInf.isEmpty())
            initColumns(false);
        // A negative index on a later fetch only moves past the row and leaves values untouched.
        if (index < 0 && !initialFetch)
            return true;
        for (int i = 0; i < rInf.count(); ++i) {
            QVariant &value = values[index + i];
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                value = qint64(sqlite3_column_int64(stmt, i));
                break;
            case SQLITE_FLOAT:
                // Under a low-precision policy, real values are truncated to integers, so 2.7 is
                // read as 2.
                switch (q->numericalPrecisionPolicy()) {
                case QSql::LowPrecisionInt32: value = sqlite3_column_int(stmt, i); break;
                case QSql::LowPrecisionInt64: value = qint64(sqlite3_column_int64(stmt, i)); break;
                default: value = sqlite3_column_double(stmt, i); break;
                }
                break;
            case SQLITE_NULL:
                // NULL becomes a null QVariant of type String, whatever the column's declared
                // type.
                value = QVariant(QVariant::String);
                break;
            case SQLITE_BLOB: {
                const char *blob = static_cast<const char *>(sqlite3_column_blob(stmt, i));
                value = QByteArray(blob, sqlite3_column_bytes(stmt, i));
                break;
            }
            default: {
                const QChar *text = static_cast<const QChar *>(sqlite3_column_text16(stmt, i));
                // The UTF-16 byte count is halved to give characters: 10 bytes make a 5-character
                // string.
                value = QString(text, sqlite3_column_bytes16(stmt, i) / int(sizeof(QChar)));
                break;
            }
            }
        }
        return true;
    case SQLITE_DONE:
        if (rInf.isEmpty())
            initColumns(true);
        q->setAt(QSql::AfterLastRow);
        // Resetting at the end releases the statement's read lock, while the statement stays
        // prepared for another exec.
        sqlite3_reset(stmt);
        return false;
    case SQLITE_CONSTRAINT:
    case SQLITE_ERROR:
        // The generic code becomes the specific one on reset.
        res = sqlite3_reset(stmt);
        setError(tr(kUnableToFetch), QSqlError::ConnectionError, res);
        q->setAt(QSql::AfterLastRow);
        return false;
    default:
        setError(tr(kUnableToFetch), QSqlError::ConnectionError, res);
        sqlite3_reset(stmt);
        q->setAt(QSql::AfterLastRow);
        return false;
    }
}

// Binds the values to positions 1 upward, in order. Strings and blobs are bound as SQLITE_STATIC,
// pointing into copies kept in boundTexts and boundBlobs until the statement is finalized or bound
// again.
bool ZSQLiteCipherResultPrivate::bindValues(const QVector<QVariant> &values)
{
    boundTexts.clear();
    boundBlobs.clear();
    boundTexts.reserve(values.size());
    boundBlobs.reserve(values.size());

    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        const int position = i + 1;
        int res = SQLITE_OK;
        if (value.isNull()) {
            res = sqlite3_bind_null(stmt, position);
        } else {
            switch (value.userType()) {
            case QMetaType::Int:
                res = sqlite3_bind_int(stmt, position, value.toInt());
                break;
            // Unsigned ints use the 64-bit binding, so values above INT_MAX stay positive:
            // 4000000000 is stored as 4000000000.
            case QMetaType::UInt:
            case QMetaType::LongLong:
                res = sqlite3_bind_int64(stmt, position, value.toLongLong());
                break;
            case QMetaType::Double:
                res = sqlite3_bind_double(stmt, position, value.toDouble());
                break;
            case QMetaType::QString: {
                boundTexts.append(value.toString());
                const QString &text = boundTexts.last();
                res = sqlite3_bind_text16(stmt, position, text.constData(), text.size() * int(sizeof(QChar)),
                                          SQLITE_STATIC);
                break;
            }
            case QMetaType::QByteArray: {
                boundBlobs.append(value.toByteArray());
                const QByteArray &blob = boundBlobs.last();
                res = sqlite3_bind_blob(stmt, position, blob.constData(), blob.size(), SQLITE_STATIC);
                break;
            }
            // Any other type is bound as its text form; SQLITE_TRANSIENT makes SQLite copy the
            // text, since the local string ends with this block.
            default: {
                const QString text = value.toString();
                res = sqlite3_bind_text16(stmt, position, text.constData(), text.size() * int(sizeof(QChar)),
                                          SQLITE_TRANSIENT);
                break;
            }
            }
        }
        // A bind failure drops the statement, so the query has to be prepared again before the
        // next exec.
        if (res != SQLITE_OK) {
            setError(tr(kUnableToBind), QSqlError::StatementError, res);
            finalize();
            return false;
        }
    }
    return true;
}

// Takes the driver's current connection and registers with the driver, so the statement is
// finalized if the connection closes first.
ZSQLiteCipherResult::ZSQLiteCipherResult(const ZSQLiteCipherDriver *db)
    : ZSqliteCipherCachedResult(db), m_rd(new ZSQLiteCipherResultPrivate(this))
{
    m_rd->access = db->connection();
    db->addResult(this);
}

// Unregisters only when driver() still gives a ZSQLiteCipherDriver; cleanup finalizes the
// statement in either case.
ZSQLiteCipherResult::~ZSQLiteCipherResult()
{
    if (const auto *db = qobject_cast<const ZSQLiteCipherDriver *>(driver()))
        db->removeResult(this);
    m_rd->cleanup();
}

QVariant ZSQLiteCipherResult::handle() const
{
    static const int typeId = qRegisterMetaType<sqlite3_stmt *>("sqlite3_stmt*");
    Q_UNUSED(typeId)
    return QVariant::fromValue(m_rd->stmt);
}

bool ZSQLiteCipherResult::prepare(const QString &query)
{
    const auto *db = qobject_cast<const ZSQLiteCipherDriver *>(driver());
    if (!db || !db->isOpen() || db->isOpenError())
        return false;
    // The driver's current connection: a query made before a reopen must not
    // reach the connection that was closed.
    m_rd->access = db->connection();

    m_rd->cleanup();
    setSelect(false);

    const void *tail = nullptr;
    // The length is in bytes and includes the terminating zero character, so a 10-character query
    // passes 22.
    const int bytes = (query.size() + 1) * int(sizeof(QChar));
    const int res = sqlite3_prepare16_v2(m_rd->access, query.constData(), bytes, &m_rd->stmt, &tail);
    if (res != SQLITE_OK) {
        m_rd->setError(tr(kUnableToExecute), QSqlError::StatementError, res);
        m_rd->finalize();
        return false;
    }
    // tail points past the first statement; anything but whitespace there is a second statement,
    // and the whole text is refused.
    if (tail && !fromUtf16(tail).trimmed().isEmpty()) {
        setLastError(QSqlError(tr(kMultipleStatements), connectionMessage(m_rd->access),
                               QSqlError::StatementError, QString::number(SQLITE_MISUSE)));
        m_rd->finalize();
        return false;
    }
    return true;
}

// Resets and rebinds the prepared statement on each call, so one prepare serves many execs with
// different values.
bool ZSQLiteCipherResult::exec()
{
    const QVector<QVariant> values = boundValues();

    m_rd->skippedStatus = false;
    m_rd->skipRow = false;
    m_rd->rInf.clear();
    clearValues();
    setLastError(QSqlError());

    int res = sqlite3_reset(m_rd->stmt);
    if (res != SQLITE_OK) {
        m_rd->setError(tr(kUnableToReset), QSqlError::StatementError, res);
        m_rd->finalize();
        setActive(false);
        return false;
    }
    // Earlier values may be gone once their keepers are replaced below.
    if (m_rd->stmt)
        sqlite3_clear_bindings(m_rd->stmt);

    const int paramCount = sqlite3_bind_parameter_count(m_rd->stmt);
    // The bound values must match the placeholders in number: for "WHERE a=? AND b=?" two values
    // pass, while one or three fail before anything runs.
    if (paramCount != values.size()) {
        setLastError(QSqlError(tr(kCountMismatch), QString(), QSqlError::StatementError, kNoNumber));
        setActive(false);
        return false;
    }
    if (paramCount > 0 && !m_rd->bindValues(values)) {
        setActive(false);
        return false;
    }

    // The first step happens here, so a constraint violation or another step error makes exec
    // fail. For a statement without result columns, this step is the whole execution.
    m_rd->skippedStatus = m_rd->fetchNext(m_rd->firstRow, 0, true);
    if (lastError().isValid()) {
        setSelect(false);
        setActive(false);
        return false;
    }
    // A statement counts as a select only if it produced columns; an INSERT does not.
    setSelect(!m_rd->rInf.isEmpty());
    setActive(true);
    return true;
}

bool ZSQLiteCipherResult::reset(const QString &query)
{
    if (!prepare(query))
        return false;
    return exec();
}

int ZSQLiteCipherResult::size()
{
    return -1;
}

int ZSQLiteCipherResult::numRowsAffected()
{
    return sqlite3_changes(m_rd->access);
}

QSqlRecord ZSQLiteCipherResult::record() const
{
    if (!isActive() || !isSelect())
        return QSqlRecord();
    return m_rd->rInf;
}

// A rowid of 0 is read as no insert and gives a null QVariant. The id is the connection's last
// insert, whichever statement made it.
QVariant ZSQLiteCipherResult::lastInsertId() const
{
    if (isActive()) {
        const qint64 id = sqlite3_last_insert_rowid(m_rd->access);
        if (id)
            return id;
    }
    return QVariant();
}

void ZSQLiteCipherResult::virtual_hook(int id, void *data)
{
    QSqlResult::virtual_hook(id, data);
}

void ZSQLiteCipherResult::detachFromResultSet()
{
    // Releases the statement's read lock; the cached rows stay.
    if (m_rd->stmt)
        sqlite3_reset(m_rd->stmt);
}

// Called by the cached base class for each further row, with index marking where in cache the
// row's columns go.
bool ZSQLiteCipherResult::gotoNext(QVector<QVariant> &cache, int index)
{
    return m_rd->fetchNext(cache, index, false);
}

void ZSQLiteCipherResult::finalizeStatement()
{
    m_rd->finalize();
}
