#ifndef LOGLINECOUNTER_H
#define LOGLINECOUNTER_H

#include <QString>

// Counts, while it lives, the messages (qDebug, qWarning, ...) from any
// thread that contain a text; every message still goes on to the handler
// installed before. One at a time.
class LogLineCounter
{
public:
    explicit LogLineCounter(const QString &text);
    ~LogLineCounter();
    LogLineCounter(const LogLineCounter &) = delete;
    LogLineCounter &operator=(const LogLineCounter &) = delete;

    int count() const;
};

#endif
