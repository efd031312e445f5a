/*
 * Routes every Qt log message to the debug log as UTF-8 text, dropping the source-location
 * context.
 */
#include "MessageHandler.h"

#include "services/DebugLog.h"

#include <QString>

void debugMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    DebugLog::GetInstance()->debugMessageHandler(type, msg.toUtf8().constData());
}

void installDebugMessageHandler()
{
    qInstallMessageHandler(debugMessageHandler);
}
