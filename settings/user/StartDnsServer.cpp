/*
 * Runs the blocking udhcpc call for wlan0 inside the thread's run, so the starting thread is not
 * held while the lease is sought.
 */
#include "settings/user/StartDnsServer.h"

#include "platform/CommandRunner.h"

StartDnsServer::StartDnsServer(QObject *parent)
    : QThread(parent)
{
}

void StartDnsServer::run()
{
    CommandOptions options;
    options.timeoutMs = 0; // the client keeps the lease until it is stopped
    CommandRunner::run(QStringLiteral("udhcpc"), {QStringLiteral("-i"), QStringLiteral("wlan0"), QStringLiteral("-t"),
                                                  QStringLiteral("3")},
                       options);
}
