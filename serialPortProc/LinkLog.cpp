#include "LinkLog.h"

#include "services/DebugLog.h"

#include <QDebug>

#include <atomic>

namespace {

// Lines events did not write, until the summary of the link they came from.
std::atomic<qint64> g_heldEventLines{0};

} // namespace

LinkLog::LinkLog(const char *link, bool countsEventLines)
    : m_link(link)
    , m_countsEventLines(countsEventLines)
{
}

bool LinkLog::eventLine()
{
    if (DebugLog::takesTraceLines())
        return true;
    g_heldEventLines.fetch_add(1, std::memory_order_relaxed);
    return false;
}

bool LinkLog::withinBudget()
{
    // Near the day's cap the room left is for runs and faults: what a peer
    // sends is only counted, so no peer can spend it.
    if (m_lines < kLinesPerPeriod && DebugLog::takesTraceLines()) {
        ++m_lines;
        return true;
    }
    ++m_heldLines;
    return false;
}

void LinkLog::dropped(qint64 bytes)
{
    if (bytes > 0)
        m_droppedBytes += bytes;
}

void LinkLog::endPeriod()
{
    if (m_countsEventLines)
        m_heldLines += g_heldEventLines.exchange(0, std::memory_order_relaxed);
    if (m_droppedBytes > 0 || m_heldLines > 0)
        qDebug() << m_link << "link in" << kPeriodMs / 1000 << "s:" << m_droppedBytes
                 << "received bytes dropped as noise," << m_heldLines << "lines not logged, beyond the first"
                 << kLinesPerPeriod << "or with the day's log near its cap";
    m_lines = 0;
    m_heldLines = 0;
    m_droppedBytes = 0;
}

QByteArray LinkLog::dump(const QByteArray &bytes)
{
    if (bytes.size() <= kDumpBytes)
        return bytes.toHex();
    return bytes.left(kDumpBytes).toHex() + "... (" + QByteArray::number(bytes.size()) + " bytes)";
}
