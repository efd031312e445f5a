/*
 * Table helpers on Qt's default connection, shared by the record accessors: running prepared
 * statements with positional values, checking a stored table against a column definition, dropping
 * a mismatching table and copying rows from an attached schema. A definition is a comma-separated
 * list of "name TYPE" columns, and the first may carry " PRIMARY KEY NOT NULL". columnsDiffer,
 * hasLayout and copyRows all read it the same way. createTable does nothing here.
 */
#include "IDBAccess.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {
// Replaced by a comma before splitting, so each column reads "name TYPE"; the phrase matches only
// where a comma follows it.
const QString kPrimaryKeyPhrase = QStringLiteral(" PRIMARY KEY NOT NULL,");
}

IDBAccess::IDBAccess(QObject *parent) : QObject(parent)
{
}

void IDBAccess::createTable()
{
}

QSqlDatabase IDBAccess::connection()
{
    // The false argument returns the existing connection without opening it.
    return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
}

// Values bind to the ? placeholders in order; false if prepare or exec fails.
bool IDBAccess::run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

QVariant IDBAccess::text(const QString &value)
{
    // A null string becomes an empty one, so the column gets '' instead of NULL.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// True means the caller should create the table: it was absent, or it had other columns and has
// just been dropped. False means the stored table matches.
bool IDBAccess::isCreate(const QString &table, const QString &definition)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM SQLITE_MASTER WHERE TYPE='table' AND NAME='%1'").arg(table))
        || !query.next()) {
        qDebug() << table << "is not Exist";
        return true;
    }
    qDebug() << table << "isExist";
    query.finish();
    if (!compareField(table, definition))
        return false;

    QSqlQuery drop(connection());
    // The drop's result is not checked; true is returned either way.
    drop.exec(QStringLiteral("DROP TABLE %1").arg(table));
    qDebug() << table << "delete";
    return true;
}

bool IDBAccess::compareField(const QString &table, const QString &definition)
{
    return columnsDiffer(connection(), QStringLiteral("main"), table, definition);
}

// True means the columns differ. "id INTEGER PRIMARY KEY NOT NULL,name TEXT" becomes the expected
// list ["id INTEGER", "name TEXT"].
bool IDBAccess::columnsDiffer(QSqlDatabase db, const QString &schema, const QString &table, const QString &definition)
{
    QString columns = definition;
    columns.replace(kPrimaryKeyPhrase, QStringLiteral(","));
    const QStringList expected = columns.split(QLatin1Char(','));
    // Every column needs a name and a type; a broken definition must not cost
    // the stored records, so it never counts as a difference.
    for (const QString &column : expected) {
        if (column.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < 2) {
            qDebug() << "bad table definition" << table << column;
            return false;
        }
    }

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table)) || !query.exec())
        return true;

    int rows = 0;
    while (query.next()) {
        // table_info gives cid, name and type. cid is the column's position from 0 and is matched
        // against the same position in the definition; the type must match as exact text.
        const int cid = query.value(0).toInt();
        if (cid >= expected.size()) {
            qDebug() << "Field Count BIG";
            return true;
        }
        const QStringList words = expected.at(cid).split(QLatin1Char(' '));
        const QString name = words.value(0);
        const QString type = words.value(1);
        const QString storedName = query.value(1).toString();
        if (storedName != name || query.value(2).toString() != type) {
            qDebug() << "strFieldTemp not compare " << name << type;
            qDebug() << "not compare Field" << cid << storedName;
            return true;
        }
        ++rows;
    }
    // Every expected column must be stored: two stored columns against three expected ones differ.
    if (rows < expected.size()) {
        qDebug() << "Field Count SMALL";
        return true;
    }
    return false;
}

QStringList IDBAccess::columnNames(const QString &definition)
{
    QStringList names;
    // Keeps only the first word of each column, so "id INTEGER PRIMARY KEY NOT NULL" gives "id".
    for (const QString &column : definition.split(QLatin1Char(',')))
        names << column.section(QLatin1Char(' '), 0, 0);
    return names;
}

bool IDBAccess::hasLayout(QSqlDatabase db, const QString &schema, const QString &table, const QString &definition)
{
    // The stored statement starts with these words normalised; a virtual table's does not.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString statement = QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type='table' AND name=? "
                                             "AND sql LIKE 'CREATE TABLE %'")
                                  .arg(schema);
    // The table name is bound; the schema is pasted into the statement text.
    if (!run(query, statement, {table}) || !query.next())
        return false;
    query.finish();
    return !columnsDiffer(db, schema, table, definition);
}

bool IDBAccess::copyRows(QSqlDatabase db, const QString &schema, const QString &table, const QString &definition)
{
    // The file's rowids may reach the largest, after which SQLite picks new
    // ones at random: its rows are numbered 1, 2, ... in their order instead,
    // so rows stored later follow them. Numbered explicitly, as SQLite does
    // not say in which order an INSERT takes the rows of its SELECT.
    const QStringList names = columnNames(definition);
    // Source rowids 5, 9 and 1000 are numbered 1, 2 and 3.
    const QString rows = QStringLiteral("SELECT rowid AS id, row_number() OVER (ORDER BY rowid) AS n FROM %1.%2")
                             .arg(schema, table);
    QSqlQuery query(db);
    // Each source row is joined to its number by rowid and inserted into main under that number,
    // with only the definition's columns. A number already used in main fails the insert.
    if (query.exec(QStringLiteral("INSERT INTO main.%1(rowid,%2) SELECT r.n,s.%3 FROM (%4) AS r "
                                  "JOIN %5.%1 AS s ON s.rowid = r.id")
                       .arg(table, names.join(QLatin1Char(',')), names.join(QStringLiteral(",s.")), rows, schema)))
        return true;
    qDebug() << "rows of" << table << "not copied:" << query.lastError().text();
    return false;
}
