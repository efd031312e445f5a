#ifndef MESSAGEHANDLER_H
#define MESSAGEHANDLER_H

#include <QtGlobal>

// Sends every qDebug/qWarning/qCritical/qFatal line of the process to the debug log.
void debugMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg);
void installDebugMessageHandler();

#endif
