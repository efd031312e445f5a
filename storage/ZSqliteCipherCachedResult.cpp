/*
 * Keeps the converted values of a statement result so Qt's positioned fetches can revisit rows.
 * Rows sit back to back in one QVariant vector, colCount values each, and rowCacheEnd marks how
 * many values are valid. cacheNext asks the derived class's gotoNext to fill the next slot and
 * advances the position, while fetch, fetchNext, fetchFirst and fetchLast seek among cached rows
 * and pull further rows only when needed. In forward-only mode the vector holds just the current
 * row. init sizes the cache from the column count and the forward-only flag, and cleanup or
 * clearValues empty it again.
 */
#include "ZSqliteCipherCachedResult.h"

#include <QVariant>

namespace {
// Scaled by the column count in init, so a 3-column result starts with 384 slots.
const int kInitialCacheRows = 128;
const int kMaxCacheGrowth = 10000; // values, not rows
} // namespace

class ZSqliteCipherCachedResultPrivate
{
public:
    // Row r, column c sits at r * colCount + c; in forward-only mode only the current row is kept,
    // from index 0.
    QVector<QVariant> cache;
    // Counts valid values, not rows; in forward-only mode it stays at colCount so the bounds
    // checks in data() pass for the single row.
    int rowCacheEnd = 0;
    int colCount = 0;
    bool forwardOnly = false;
    // Set once gotoNext reports no more rows, after which cacheNext stops asking the statement.
    bool atEnd = false;

    void cleanup()
    {
        cache.clear();
        rowCacheEnd = 0;
        colCount = 0;
        forwardOnly = false;
        atEnd = false;
    }

    // A non-forward-only result gets room for kInitialCacheRows rows but starts with none valid,
    // because rowCacheEnd stays 0.
    void init(int count, bool fo)
    {
        cleanup();
        forwardOnly = fo;
        colCount = count;
        if (forwardOnly) {
            cache.resize(count);
            rowCacheEnd = count;
        } else {
            cache.resize(kInitialCacheRows * count);
        }
    }

    // Reserves the slot of the next row and returns its first index.
    int nextIndex()
    {
        if (forwardOnly)
            return 0;
        const int index = rowCacheEnd;
        const int needed = index + colCount;
        if (needed > cache.size()) {
            // Doubling is capped at kMaxCacheGrowth extra slots, and the result is never less than
            // needed: 768 slots grow to 1536, but 20000 grow to 30000, not 40000.
            int grown = qMin(cache.size() * 2, cache.size() + kMaxCacheGrowth);
            cache.resize(qMax(grown, needed));
        }
        // The row counts as cached before gotoNext fills it; cacheNext calls revertLast if the
        // fill fails.
        rowCacheEnd = needed;
        return index;
    }

    void revertLast()
    {
        if (!forwardOnly)
            rowCacheEnd -= colCount;
    }

    bool canSeek(int row) const
    {
        if (forwardOnly || row < 0)
            return false;
        // Row 2 of a 3-column result is seekable only when rowCacheEnd is at least 9.
        return rowCacheEnd >= (row + 1) * colCount;
    }

    int cachedRows() const { return colCount > 0 ? rowCacheEnd / colCount : 0; }
};

ZSqliteCipherCachedResult::ZSqliteCipherCachedResult(const QSqlDriver *db)
    : QSqlResult(db), m_cd(new ZSqliteCipherCachedResultPrivate)
{
}

ZSqliteCipherCachedResult::~ZSqliteCipherCachedResult() = default;

void ZSqliteCipherCachedResult::init(int colCount)
{
    // The forward-only flag is read only here, so changing it takes effect at the next init.
    m_cd->init(colCount, isForwardOnly());
}

void ZSqliteCipherCachedResult::cleanup()
{
    setAt(QSql::BeforeFirstRow);
    setActive(false);
    m_cd->cleanup();
}

void ZSqliteCipherCachedResult::clearValues()
{
    // Drops the rows but keeps the column count and the allocated vector, so the statement can be
    // stepped again from the start.
    setAt(QSql::BeforeFirstRow);
    m_cd->rowCacheEnd = 0;
    m_cd->atEnd = false;
}

bool ZSqliteCipherCachedResult::cacheNext()
{
    if (m_cd->atEnd)
        return false;
    if (m_cd->forwardOnly) {
        // The row is read into a fresh one-row cache that replaces the old
        // row only when it arrives, so the last row stays readable at the end.
        QVector<QVariant> row(m_cd->colCount);
        if (!gotoNext(row, 0)) {
            m_cd->atEnd = true;
            return false;
        }
        m_cd->cache.swap(row);
        setAt(at() + 1);
        return true;
    }
    // On failure the reserved slot is given back, so rowCacheEnd covers only complete rows;
    // anything gotoNext wrote there lies beyond it and is ignored.
    if (!gotoNext(m_cd->cache, m_cd->nextIndex())) {
        m_cd->revertLast();
        m_cd->atEnd = true;
        return false;
    }
    setAt(at() + 1);
    return true;
}

int ZSqliteCipherCachedResult::colCount() const
{
    return m_cd->colCount;
}

QVector<QVariant> &ZSqliteCipherCachedResult::cache()
{
    return m_cd->cache;
}

bool ZSqliteCipherCachedResult::fetch(int i)
{
    if (!isActive() || i < 0)
        return false;
    if (at() == i)
        return true;

    if (m_cd->forwardOnly) {
        // A forward-only result cannot move back or past its end.
        if (at() > i || at() == QSql::AfterLastRow)
            return false;
        // Rows before i are stepped past without being converted.
        while (at() < i - 1) {
            if (!gotoNext(m_cd->cache, -1))
                return false;
            setAt(at() + 1);
        }
        if (!gotoNext(m_cd->cache, 0))
            return false;
        setAt(at() + 1);
        return true;
    }

    if (m_cd->canSeek(i)) {
        setAt(i);
        return true;
    }
    // Positioning at the last cached row lets cacheNext's at()+1 numbering continue from there.
    // Example: with 5 rows cached, fetch(7) sets the position to 4, then three cacheNext calls
    // cache rows 5, 6 and 7.
    setAt(m_cd->cachedRows() - 1);
    while (!m_cd->canSeek(i)) {
        if (!cacheNext())
            return false;
    }
    setAt(i);
    return true;
}

bool ZSqliteCipherCachedResult::fetchNext()
{
    // From BeforeFirstRow (-1) this asks for row 0. Forward-only results never pass canSeek, so
    // they always step the statement.
    if (m_cd->canSeek(at() + 1)) {
        setAt(at() + 1);
        return true;
    }
    return cacheNext();
}

bool ZSqliteCipherCachedResult::fetchPrevious()
{
    return fetch(at() - 1);
}

bool ZSqliteCipherCachedResult::fetchFirst()
{
    // A forward-only result can reach its first row only before any row has been read.
    if (m_cd->forwardOnly && at() != QSql::BeforeFirstRow)
        return false;
    if (m_cd->canSeek(0)) {
        setAt(0);
        return true;
    }
    return cacheNext();
}

bool ZSqliteCipherCachedResult::fetchLast()
{
    // Once the statement is exhausted, the last row is already cached unless the result is
    // forward-only, which cannot go back.
    if (m_cd->atEnd) {
        if (m_cd->forwardOnly)
            return false;
        return fetch(m_cd->cachedRows() - 1);
    }

    // i counts successful steps from the current position, so it ends as the last row's number.
    // Example: from -1 over three rows, i ends at 2.
    int i = at();
    while (fetchNext())
        ++i;
    if (m_cd->forwardOnly && at() == QSql::AfterLastRow) {
        setAt(i);
        return true;
    }
    return fetch(i);
}

QVariant ZSqliteCipherCachedResult::data(int i)
{
    // Forward-only values sit at the start of the one-row cache. An out-of-range column or
    // position reads as an invalid QVariant here and as null in isNull.
    const int index = m_cd->forwardOnly ? i : at() * m_cd->colCount + i;
    if (i < 0 || i >= m_cd->colCount || at() < 0 || index >= m_cd->rowCacheEnd)
        return QVariant();
    return m_cd->cache.at(index);
}

bool ZSqliteCipherCachedResult::isNull(int i)
{
    const int index = m_cd->forwardOnly ? i : at() * m_cd->colCount + i;
    if (i < 0 || i >= m_cd->colCount || at() < 0 || index >= m_cd->rowCacheEnd)
        return true;
    return m_cd->cache.at(index).isNull();
}

void ZSqliteCipherCachedResult::virtual_hook(int id, void *data)
{
    QSqlResult::virtual_hook(id, data);
}

void ZSqliteCipherCachedResult::detachFromResultSet()
{
    cleanup();
}

void ZSqliteCipherCachedResult::setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy policy)
{
    QSqlResult::setNumericalPrecisionPolicy(policy);
    // Drops the cached values, so no value converted under the old policy is returned after the
    // change.
    cleanup();
}
