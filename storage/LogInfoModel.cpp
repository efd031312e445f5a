/*
 * Holds one operation-log entry as plain fields, with reset, copy and comparison of those fields.
 */
#include "LogInfoModel.h"

namespace {
const int kNoLogId = -1;
}

LogInfoModel::LogInfoModel(QObject *parent) : QObject(parent)
{
    initModel();
}

void LogInfoModel::initModel()
{
    m_key = QStringLiteral("");
    // A fresh model has id -1, empty texts and an invalid date and time.
    m_id = kNoLogId;
    m_outline = QStringLiteral("");
    m_daily = QStringLiteral("");
    m_date = QDate();
    m_time = QTime();
}

LogInfoModel &LogInfoModel::operator=(const LogInfoModel &other)
{
    // Copies the six fields only. The QObject part, such as parent and object name, stays as it
    // was.
    m_key = other.m_key;
    m_id = other.m_id;
    m_outline = other.m_outline;
    m_daily = other.m_daily;
    m_date = other.m_date;
    m_time = other.m_time;
    return *this;
}

bool LogInfoModel::operator==(const LogInfoModel &other) const
{
    return m_key == other.m_key && m_outline == other.m_outline && m_daily == other.m_daily
           && m_date == other.m_date && m_time == other.m_time;
}
