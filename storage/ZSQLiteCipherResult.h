#ifndef ZSQLITECIPHERRESULT_H
#define ZSQLITECIPHERRESULT_H

#include "ZSqliteCipherCachedResult.h"

#include <QMetaType>

struct sqlite3_stmt;
Q_DECLARE_OPAQUE_POINTER(sqlite3_stmt *)
Q_DECLARE_METATYPE(sqlite3_stmt *)

class ZSQLiteCipherDriver;
class ZSQLiteCipherResultPrivate;

// One prepared SQLite statement behind a QSqlQuery: binds by position, steps,
// and converts each column value by its storage class.
class ZSQLiteCipherResult : public ZSqliteCipherCachedResult
{
    friend class ZSQLiteCipherDriver;
    friend class ZSQLiteCipherResultPrivate;

public:
    explicit ZSQLiteCipherResult(const ZSQLiteCipherDriver *db);
    ~ZSQLiteCipherResult() override;

    QVariant handle() const override;

protected:
    bool exec() override;
    bool prepare(const QString &query) override;
    bool reset(const QString &query) override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;
    void virtual_hook(int id, void *data) override;
    void detachFromResultSet() override;
    bool gotoNext(QVector<QVariant> &cache, int index) override;

private:
    // The driver finalizes every live statement when it closes.
    void finalizeStatement();

    std::unique_ptr<ZSQLiteCipherResultPrivate> m_rd;
};

#endif
