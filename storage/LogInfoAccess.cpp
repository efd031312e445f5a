/*
 * Stores operation-log entries in LogInfoTable, one row per LogInfoModel, each keyed by its date
 * in yyyyMMdd form followed by a four-digit number for that day. A static row count, shared by
 * every accessor, caps the table at 50000 rows: adding at the cap first deletes the row with the
 * smallest key. Reads fill m_modelList with new models that the accessor owns and frees on the
 * next load, on removal or in its destructor. createTable recounts after its layout check, since
 * that check may drop the table.
 */
#include "LogInfoAccess.h"

#include "LogInfoModel.h"

#include <QDebug>
#include <QSqlQuery>

namespace {

const QString kTable = QStringLiteral("LogInfoTable");
const QString kDefinition =
    QStringLiteral("Key TEXT PRIMARY KEY NOT NULL,ID INT,Outline TEXT,Daily TEXT,Date TEXT,Time TEXT");
const int kMaxEntries = 50000;
const int kMaxDaySequence = 9999;
const int kSequenceStart = 8; // the sequence follows "yyyyMMdd"
const int kSequenceDigits = 4;
const QString kDateFormat = QStringLiteral("yyyyMMdd");
const QString kTimeFormat = QStringLiteral("hhmmss");

// Fills %1 with the table name, so each statement below is written once for this table.
QString sql(const char *text)
{
    return QString::fromLatin1(text).arg(kTable);
}

} // namespace

// Shared by every instance. -1 means not yet counted, so only the first accessor constructed
// queries the table, and each add or delete through any accessor adjusts this one number.
int LogInfoAccess::m_count = -1;

LogInfoAccess::LogInfoAccess(QObject *parent) : IDBAccess(parent)
{
    if (m_count == -1)
        recount();
}

void LogInfoAccess::recount()
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // A failed count or a missing result leaves 0 rather than -1, so the next constructor does not
    // count again.
    m_count = (query.exec(sql("SELECT COUNT(*) FROM %1")) && query.next()) ? query.value(0).toInt() : 0;
}

LogInfoAccess::~LogInfoAccess()
{
    clearModelList();
}

bool LogInfoAccess::hasOwnLayout(QSqlDatabase db, const QString &schema)
{
    return hasLayout(db, schema, kTable, kDefinition);
}

bool LogInfoAccess::copyFrom(QSqlDatabase db, const QString &schema)
{
    return copyRows(db, schema, kTable, kDefinition);
}

void LogInfoAccess::createTable()
{
    // isCreate is true for a missing table or for one it has just dropped because its columns
    // differed. An existing table that matches keeps its rows.
    if (isCreate(kTable, kDefinition)) {
        QSqlQuery query(connection());
        query.exec(QStringLiteral("CREATE TABLE %1(%2)").arg(kTable, kDefinition));
    }
    // The check may have dropped a table of another layout.
    recount();
}

QString LogInfoAccess::getMaxKey(QString date)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // Keys start with their date, so the largest key of one date holds that date's largest number.
    // With no row, MAX gives NULL, which reads back as an empty string.
    if (run(query, sql("SELECT MAX(Key) FROM %1 WHERE date=?"), {text(date)}) && query.next())
        return query.value(0).toString();
    return QString();
}

// Example: getMaxKey returns <date>0042, mid(8) gives "0042", and the new key is <date>0043. A
// date with no key yet gets <date>0001. After 9999 the number starts again at 1.
QString LogInfoAccess::getKeyValue(QString date)
{
    const QString maxKey = getMaxKey(date);
    int sequence = 1;
    if (!maxKey.isEmpty()) {
        sequence = maxKey.mid(kSequenceStart).toInt();
        sequence = sequence < kMaxDaySequence ? sequence + 1 : 1;
    }
    return date + QStringLiteral("%1").arg(sequence, kSequenceDigits, 10, QLatin1Char('0'));
}

bool LogInfoAccess::exist(QString key)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    return run(query, sql("SELECT Key FROM %1 WHERE Key=?"), {text(key)}) && query.next();
}

bool LogInfoAccess::delModel(QString key)
{
    QSqlQuery query(connection());
    // An empty key clears the whole table and sets the count to 0 outright.
    if (key.isEmpty()) {
        if (!run(query, sql("DELETE FROM %1")))
            return false;
        m_count = 0;
        return true;
    }
    if (!run(query, sql("DELETE FROM %1 WHERE Key=?"), {key}))
        return false;
    // The count drops by the rows actually deleted (0 when the key was absent) and is kept from
    // going below 0.
    m_count = qMax(0, m_count - query.numRowsAffected());
    return true;
}

// Returns -1 when the table is empty or the read fails, 1 when the smallest key was deleted, and 0
// when that delete failed. The smallest key is the lowest number of the earliest date.
int LogInfoAccess::delFirstModel()
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!run(query, sql("SELECT Key FROM %1 ORDER BY Key LIMIT 1")) || !query.next())
        return -1;
    const QString key = query.value(0).toString();
    // Ends the SELECT on this connection before delModel runs its DELETE.
    query.finish();
    return delModel(key) ? 1 : 0;
}

bool LogInfoAccess::isEmpty()
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // A failed query also reports empty.
    return !(run(query, sql("SELECT key FROM %1")) && query.next());
}

bool LogInfoAccess::addModel(LogInfoModel *model)
{
    // At 50000 counted rows, one row gives way before the insert. The count itself rises only when
    // the insert succeeds.
    if (m_count > kMaxEntries - 1)
        delFirstModel();

    const QString date = model->m_date.toString(kDateFormat);
    const QString time = model->m_time.toString(kTimeFormat);
    // The key is written into the model before the insert, so the caller sees it even when the
    // insert fails.
    model->m_key = getKeyValue(date);

    QSqlQuery query(connection());
    const bool ok = run(query, sql("INSERT INTO %1 VALUES(?, ?, ?, ?, ?, ?)"),
                        {text(model->m_key), model->m_id, text(model->m_outline), text(model->m_daily), text(date),
                         text(time)});
    if (ok)
        ++m_count;
    return ok;
}

bool LogInfoAccess::setModel(LogInfoModel *model)
{
    QSqlQuery query(connection());
    // Finds the row by the model's key, so m_key must come from addModel or from a load. Every
    // other column is rewritten.
    return run(query, sql("UPDATE %1 SET ID=?, Outline=?, Daily=?, Date=?, Time=?  WHERE Key=?"),
               {model->m_id, text(model->m_outline), text(model->m_daily),
                text(model->m_date.toString(kDateFormat)), text(model->m_time.toString(kTimeFormat)),
                text(model->m_key)});
}

int LogInfoAccess::loadModels(QSqlQuery &query)
{
    while (query.next()) {
        auto *model = new LogInfoModel;
        model->m_key = query.value(0).toString();
        model->m_id = query.value(1).toInt();
        model->m_outline = query.value(2).toString();
        model->m_daily = query.value(3).toString();
        model->m_date = QDate::fromString(query.value(4).toString(), kDateFormat);
        model->m_time = QTime::fromString(query.value(5).toString(), kTimeFormat);
        // Newest first: the list runs against the statement's order.
        m_modelList.prepend(model);
    }
    return m_modelList.size();
}

int LogInfoAccess::getModel()
{
    clearModelList();
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // The list is cleared before the query, so a failed read leaves it empty.
    if (!run(query, sql("SELECT * FROM %1")))
        return 0;
    return loadModels(query);
}

int LogInfoAccess::findKeyModel(QString key)
{
    if (key.isEmpty()) {
        qDebug() << "int LogInfoAccess::findKeyModel(QString)" << "options is Empty!!";
        return 0;
    }
    // Checked before clearing, so a missing key leaves the current list in place.
    if (!exist(key)) {
        qDebug() << "int LogInfoAccess::findKeyModel(QString)" << "not exist!!";
        return 0;
    }
    clearModelList();
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!run(query, sql("SELECT * FROM %1 WHERE Key=?"), {key}))
        return 0;
    loadModels(query);
    return 1;
}

void LogInfoAccess::removeModelList(QString key)
{
    // An empty key frees every model. Otherwise every model with that key is freed and erased,
    // duplicates included.
    if (key.isEmpty()) {
        clearModelList();
        return;
    }
    for (auto it = m_modelList.begin(); it != m_modelList.end();) {
        if ((*it)->m_key == key) {
            delete *it;
            it = m_modelList.erase(it);
        } else {
            ++it;
        }
    }
}

void LogInfoAccess::clearModelList()
{
    qDeleteAll(m_modelList);
    m_modelList.clear();
}
