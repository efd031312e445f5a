#ifndef ROOTLAYOUT_H
#define ROOTLAYOUT_H

#include <QString>
#include <QStringList>

// The instrument's file system under a root folder, outside /sys: the /app
// folders the program uses, the operation-log texts, the settings the factory
// provisions, the network files of /etc, /dev, stand-ins in bin/ for the
// programs that would change the host, and the simulator's own folder sim/
// (the USB stick's control file, the printed jobs). Laying out an existing
// root keeps everything the program wrote.
class RootLayout
{
public:
    static bool layOut(const QString &root, QString *error);
    // Where the stand-ins record their calls, relative to the root.
    static QString commandLogPath() { return QStringLiteral("/var/log/host-commands.log"); }
    static const QStringList &standIns();
    // The serial number a fresh root's settings are provisioned with.
    static QString factorySerialNumber() { return QStringLiteral("2024000101"); }
};

#endif
