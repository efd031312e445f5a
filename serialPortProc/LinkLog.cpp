#include "LinkLog.h"

#include <QDebug>

LinkLog::LinkLog(const char *link)
    : m_link(link)
{
}

bool LinkLog::withinBudget()
{
    if (m_lines < kLinesPerPeriod) {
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
    if (m_droppedBytes > 0 || m_heldLines > 0)
        qDebug() << m_link << "link in" << kPeriodMs / 1000 << "s:" << m_droppedBytes
                 << "received bytes dropped as noise," << m_heldLines << "lines not logged after the first"
                 << kLinesPerPeriod;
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
