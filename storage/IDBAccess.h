#ifndef IDBACCESS_H
#define IDBACCESS_H

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

class QSqlQuery;

// Base of the table accessors: keeps a table's columns in line with the
// definition string its accessor holds.
class IDBAccess : public QObject
{
    Q_OBJECT

public:
    explicit IDBAccess(QObject *parent = nullptr);

    // The accessor's own check and creation of its table.
    virtual void createTable();
    // True when the caller must create the table: it was missing, or its
    // columns differed and it has just been dropped.
    virtual bool isCreate(const QString &table, const QString &definition);
    // True when the stored columns differ from the definition or cannot be read.
    virtual bool compareField(const QString &table, const QString &definition);

    // Whether `table` in `schema` ("main" or an attached name) on `db` is an
    // ordinary table whose columns are exactly those of `definition`: no view
    // or virtual table stands in for it.
    static bool hasLayout(QSqlDatabase db, const QString &schema, const QString &table, const QString &definition);
    // Copies the rows of `table` in `schema` into the same table of the main
    // database on `db`, column by column of `definition`, numbering their
    // rowids afresh in the order of theirs, so that rowid order stays the
    // order of storing.
    static bool copyRows(QSqlDatabase db, const QString &schema, const QString &table, const QString &definition);

protected:
    // The default connection, never opened behind the database manager's back.
    static QSqlDatabase connection();
    // Prepares sql on the default connection, binds values by position and runs it.
    static bool run(QSqlQuery &query, const QString &sql, const QVariantList &values = QVariantList());
    // A text value as stored: an empty text, never NULL.
    static QVariant text(const QString &value);

private:
    static bool columnsDiffer(QSqlDatabase db, const QString &schema, const QString &table,
                              const QString &definition);
    static QStringList columnNames(const QString &definition);
};

#endif
