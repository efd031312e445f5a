/*
 * Installs countLine as the Qt message handler for the counter's lifetime: it counts messages
 * containing the text and passes each on to the handler it replaced, which the destructor puts
 * back.
 */
#include "LogLineCounter.h"

#include <QAtomicInt>
#include <QtGlobal>

namespace {

QString g_text;
QAtomicInt g_count;
QtMessageHandler g_previous = nullptr;

void countLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(g_text))
        g_count.fetchAndAddOrdered(1);
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

LogLineCounter::LogLineCounter(const QString &text)
{
    g_text = text;
    // Each counter starts from zero.
    g_count.storeRelease(0);
    g_previous = qInstallMessageHandler(countLine);
}

LogLineCounter::~LogLineCounter()
{
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}

int LogLineCounter::count() const
{
    return g_count.loadAcquire();
}
