/*
 * Holds the offset of the first shown record; setCount turns the listing's count into the last
 * offset and the page count, and previous and next move the offset by up to a page, staying
 * between 0 and that last offset.
 */
#include "records/RecordPager.h"

#include <QtGlobal>

void RecordPager::reset()
{
    m_curOffset = 0;
    m_maxOffset = 0;
}

void RecordPager::setCount(int count)
{
    count = qMax(0, count);
    m_maxOffset = count > kPageSize ? count - kPageSize : 0;
    m_totalPage = count / kPageSize + (count % kPageSize != 0 ? 1 : 0);
}

bool RecordPager::previous()
{
    if (m_curOffset > kPageSize) {
        m_curOffset -= kPageSize;
        return true;
    }
    if (m_curOffset > 0) {
        m_curOffset = 0;
        return true;
    }
    return false;
}

bool RecordPager::next()
{
    if (m_curOffset >= m_maxOffset)
        return false;
    m_curOffset = qMin(m_curOffset + kPageSize, m_maxOffset);
    return true;
}

int RecordPager::currentPage() const
{
    if (m_maxOffset <= 0 && m_totalPage <= 0)
        return 0;
    // With 20 records, offset 12 reads as 20 / 8 + 1 = page 3 of 3.
    return (m_curOffset + kPageSize) / kPageSize + (m_curOffset % kPageSize != 0 ? 1 : 0);
}

QString RecordPager::pageText() const
{
    return QStringLiteral("%1/%2").arg(currentPage()).arg(m_totalPage);
}
