#include "RootLayout.h"

#include "TimingSequence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const kFolders[] = {
    "app/config", "app/debugLog", "app/Rawdata", "app/Records", "app/lan", "app/print",
    "app/timeSeqFile", "app/update", "bin", "dev", "etc/network", "etc/rc.d/init.d",
    "run/media", "mnt", "var/log",
    // The simulator's own files: the USB stick's control file a user writes,
    // the printed jobs, the lower board's rules.
    "sim",
};

// The system files the settings screens read on the instrument, as the
// instrument is delivered: a static Ethernet address and one Wi-Fi network.
const char kInterfaces[] = "auto lo\n"
                           "iface lo inet loopback\n"
                           "\n"
                           "auto eth0\n"
                           "iface eth0 inet static\n"
                           "address 192.168.1.100\n"
                           "netmask 255.255.255.0\n"
                           "gateway 192.168.1.1\n";
const char kSupplicant[] = "ctrl_interface=/var/run/wpa_supplicant\n"
                           "ap_scan=1\n"
                           "update_config=1\n"
                           "network={\n"
                           "ssid=\"instrument\"\n"
                           "psk=\"instrument\"\n"
                           "key_mgmt=WPA-PSK\n"
                           "}\n";

// What the factory writes before an instrument ships: a serial number of its
// own (the program restores its settings backup while the serial number is
// the factory default, undoing every change a user makes) and the sensor and
// fan variants the simulator models, with the backup the same bytes.
QByteArray factorySettings()
{
    return QByteArray("[ISNConfig]\n"
                      "ISN=")
           + RootLayout::factorySerialNumber().toLatin1()
           + "\n"
             "\n"
             "[SensorVer]\n"
             "Ver=0\n"
             "\n"
             "[LidSensorVer]\n"
             "Ver=0\n"
             "\n"
             "[FunVer]\n"
             "Ver=0\n";
}

// Writes `content` unless the file is there: the program's own changes stay.
bool writeIfMissing(const QString &path, const QByteArray &content, QFile::Permissions permissions)
{
    if (QFileInfo::exists(path))
        return true;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return false;
    f.close();
    return f.setPermissions(permissions);
}

// Each stand-in appends its name and arguments, one call per line, to the
// log under the root and succeeds. `up` leads from its folder to the root.
QByteArray standInScript(const char *up)
{
    return QByteArray("#!/bin/sh\n"
                      "# Installed by instrument-sim: records the call instead of changing the host.\n"
                      "log=\"$(dirname \"$0\")/")
           + up
           + "var/log/host-commands.log\"\n"
             "{ printf '%s' \"$(basename \"$0\")\"; for a in \"$@\"; do printf ' %s' \"$a\"; done; printf '\\n'; } >> \"$log\"\n"
             "exit 0\n";
}

bool writeExecutable(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return false;
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

} // namespace

const QStringList &RootLayout::standIns()
{
    static const QStringList names = {
        QStringLiteral("date"),     QStringLiteral("hwclock"),        QStringLiteral("reboot"),
        QStringLiteral("poweroff"), QStringLiteral("halt"),           QStringLiteral("shutdown"),
        QStringLiteral("killall"),  QStringLiteral("insmod"),         QStringLiteral("rmmod"),
        QStringLiteral("mount"),    QStringLiteral("umount"),         QStringLiteral("ifconfig"),
        QStringLiteral("ip"),       QStringLiteral("iwlist"),         QStringLiteral("iwconfig"),
        QStringLiteral("wpa_supplicant"), QStringLiteral("wpa_cli"),  QStringLiteral("udhcpc"),
        QStringLiteral("networking"), QStringLiteral("sync"),
    };
    return names;
}

bool RootLayout::layOut(const QString &root, QString *error)
{
    QDir dir(root);
    for (const char *folder : kFolders) {
        if (!dir.mkpath(QLatin1String(folder))) {
            *error = QStringLiteral("cannot make %1/%2").arg(root, QLatin1String(folder));
            return false;
        }
    }
    for (const QString &name : standIns()) {
        if (!writeExecutable(root + QStringLiteral("/bin/") + name, standInScript("../"))) {
            *error = QStringLiteral("cannot write the stand-in %1/bin/%2").arg(root, name);
            return false;
        }
    }
    // The networking init script is also started by its full path.
    if (!writeExecutable(root + QStringLiteral("/etc/rc.d/init.d/networking"), standInScript("../../../"))) {
        *error = QStringLiteral("cannot write the networking stand-in");
        return false;
    }
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!writeIfMissing(root + QStringLiteral("/etc/network/interfaces"), kInterfaces,
                        ownerOnly | QFile::ReadGroup | QFile::ReadOther)
        || !writeIfMissing(root + QStringLiteral("/etc/wpa_supplicant.conf"), kSupplicant, ownerOnly)) {
        *error = QStringLiteral("cannot write the network files under %1/etc").arg(root);
        return false;
    }
    // Only a root that never had settings is provisioned: one the program has
    // run on keeps what it holds, and a lost main file is the program's own
    // case to handle from its backup.
    const QString settings = root + QStringLiteral("/app/config/SystemConfig.ini");
    const QString backup = root + QStringLiteral("/app/config/SystemConfig_backup.ini");
    if (!QFileInfo::exists(settings) && !QFileInfo::exists(backup)) {
        const QFile::Permissions readable = ownerOnly | QFile::ReadGroup | QFile::ReadOther;
        if (!writeIfMissing(backup, factorySettings(), readable)
            || !writeIfMissing(settings, factorySettings(), readable)) {
            *error = QStringLiteral("cannot write the factory settings under %1/app/config").arg(root);
            return false;
        }
    }
    // The lower board's run programme is installed on the device; a root keeps its own.
    const QString sequence = root + QStringLiteral("/app/timeSeqFile/time1.bin");
    if (!QFileInfo::exists(sequence)) {
        QFile file(sequence);
        const QByteArray bytes = TimingSequence::build(TimingSequence::defaultProgramme());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            *error = QStringLiteral("cannot write %1").arg(sequence);
            return false;
        }
    }
    // The operation-log texts are installed on the device; a root keeps its own copy.
    const QString logInfo = QStringLiteral(PCR_SIM_LOGINFO_SOURCE);
    const QString target = root + QStringLiteral("/app/config/LogInfo_En.ini");
    if (QFileInfo::exists(logInfo) && !QFileInfo::exists(target) && !QFile::copy(logInfo, target)) {
        *error = QStringLiteral("cannot copy %1 to %2").arg(logInfo, target);
        return false;
    }
    return true;
}
