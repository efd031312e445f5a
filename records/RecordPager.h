#ifndef RECORDPAGER_H
#define RECORDPAGER_H

#include <QString>

// Paging of the record lists, eight records a page, newest first. The last
// page always shows the last eight records, so it overlaps the page before
// it when the count is not a multiple of eight.
class RecordPager
{
public:
    static constexpr int kPageSize = 8;

    void reset();
    // After each load: the record count of the listing.
    void setCount(int count);
    // True when the offset moved.
    bool previous();
    bool next();

    int offset() const { return m_curOffset; }
    int maxOffset() const { return m_maxOffset; }
    int totalPages() const { return m_totalPage; }
    int currentPage() const;
    bool canGoBack() const { return m_curOffset > 0; }
    bool canGoOn() const { return m_curOffset < m_maxOffset; }
    // "page/pages"
    QString pageText() const;

private:
    int m_curOffset = 0;
    int m_maxOffset = 0;
    int m_totalPage = 0;
};

#endif
