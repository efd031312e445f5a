#ifndef NETINTERFACES_H
#define NETINTERFACES_H

#include <QString>
#include <QStringList>
#include <functional>

struct NetInterfaceInfo
{
    bool exists = false;
    bool up = false;       // administratively up
    bool running = false;  // carrier / associated
    QString mac;           // "aa:bb:cc:dd:ee:ff" as the kernel writes it, empty if none
    QStringList ipv4;      // addresses in the order the system lists them
};

// The state of the instrument's network interfaces ("eth0", "wlan0"). A PC has
// neither, so tests and the simulator install a provider of their own.
class NetInterfaces
{
public:
    static NetInterfaceInfo info(const QString &name);

    using Provider = std::function<NetInterfaceInfo(const QString &name)>;
    // An empty provider restores the system's interfaces.
    static void setProvider(Provider provider);
};

#endif
