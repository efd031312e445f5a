#ifndef ZSQLITECIPHERDRIVER_H
#define ZSQLITECIPHERDRIVER_H

#include <QMetaType>
#include <QSqlDriver>
#include <QVariant>
#include <memory>

struct sqlite3;
Q_DECLARE_OPAQUE_POINTER(sqlite3 *)
Q_DECLARE_METATYPE(sqlite3 *)

class ZSQLiteCipherDriverPrivate;
class ZSQLiteCipherResult;

// Qt SQL driver for the encrypted database: an SQLite driver that hands the
// connection's password to the page codec as the key once the file is open.
class ZSQLiteCipherDriver : public QSqlDriver
{
    Q_OBJECT
    friend class ZSQLiteCipherResult;

public:
    explicit ZSQLiteCipherDriver(QObject *parent = nullptr);
    // Adopts a connection that is already open.
    explicit ZSQLiteCipherDriver(sqlite3 *connection, QObject *parent = nullptr);
    // Does not close: the owner of the connection closes it first.
    ~ZSQLiteCipherDriver() override;

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlIndex primaryIndex(const QString &table) const override;
    QSqlRecord record(const QString &table) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QVariant handle() const override;
    bool hasFeature(DriverFeature feature) const override;
    void close() override;
    QSqlResult *createResult() const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &connOpts) override;

    // Value type of a column from its declared type; statement results use the same mapping.
    static QVariant::Type columnType(const QString &declaredType);

private:
    sqlite3 *connection() const;
    void addResult(ZSQLiteCipherResult *result) const;
    void removeResult(ZSQLiteCipherResult *result) const;
    bool runTransactionStatement(const QString &statement, const QString &failureText);
    QSqlRecord tableInfo(const QString &table, bool onlyPrimaryKey) const;

    std::unique_ptr<ZSQLiteCipherDriverPrivate> m_d;
};

#endif
