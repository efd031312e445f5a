#ifndef ZSQLITECIPHERCACHEDRESULT_H
#define ZSQLITECIPHERCACHEDRESULT_H

#include <QSqlResult>
#include <QVector>
#include <memory>

class ZSqliteCipherCachedResultPrivate;

// Row cache under a statement result: Qt's positioned fetches become reads of
// rows already fetched; new rows are pulled forward one at a time by gotoNext.
class ZSqliteCipherCachedResult : public QSqlResult
{
public:
    ~ZSqliteCipherCachedResult() override;

protected:
    explicit ZSqliteCipherCachedResult(const QSqlDriver *db);

    QVariant data(int i) override;
    bool isNull(int i) override;
    bool fetch(int i) override;
    bool fetchNext() override;
    bool fetchPrevious() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    void virtual_hook(int id, void *data) override;
    void detachFromResultSet() override;
    void setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy policy) override;

    // Fills one row into cache from index on; a negative index only steps past the row.
    virtual bool gotoNext(QVector<QVariant> &cache, int index) = 0;

    void init(int colCount);
    void cleanup();
    void clearValues();
    bool cacheNext();
    int colCount() const;
    QVector<QVariant> &cache();

private:
    std::unique_ptr<ZSqliteCipherCachedResultPrivate> m_cd;
};

#endif
