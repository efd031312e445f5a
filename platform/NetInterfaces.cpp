/*
 * Reports a network interface's existence, flags, MAC and IPv4 addresses, either from the system
 * through QNetworkInterface or from a provider installed with setProvider. The provider is copied
 * out under the mutex and then called unlocked, so a provider may call setProvider itself without
 * deadlock, and a concurrent swap cannot destroy it mid-call.
 */
#include "NetInterfaces.h"

#include <QMutex>
#include <QNetworkInterface>

namespace {
QMutex g_mutex;
NetInterfaces::Provider g_provider;

NetInterfaceInfo systemInfo(const QString &name)
{
    NetInterfaceInfo info;
    const QNetworkInterface iface = QNetworkInterface::interfaceFromName(name);
    if (!iface.isValid())
        return info;
    info.exists = true;
    info.up = iface.flags().testFlag(QNetworkInterface::IsUp);
    info.running = iface.flags().testFlag(QNetworkInterface::IsRunning);
    info.mac = iface.hardwareAddress().toLower();
    for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            info.ipv4 << entry.ip().toString();
    }
    return info;
}
} // namespace

NetInterfaceInfo NetInterfaces::info(const QString &name)
{
    Provider provider;
    {
        QMutexLocker lock(&g_mutex);
        provider = g_provider;
    }
    return provider ? provider(name) : systemInfo(name);
}

void NetInterfaces::setProvider(Provider provider)
{
    QMutexLocker lock(&g_mutex);
    g_provider = std::move(provider);
}
