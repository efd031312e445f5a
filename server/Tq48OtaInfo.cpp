/*
 * Keeps one shared record of firmware versions and SHA-1 sums in an INI file through QSettings.
 * GetInstance creates the object on first use, opened on the start file as mapped by SysRoot, and
 * setIniFilePath swaps the QSettings for another file. Every named getter and setter goes through
 * get and set with a Key, whose value indexes the kKeys table for the INI key and its default. A
 * getter that finds nothing writes the default back, so reading can change the file.
 */
#include "server/Tq48OtaInfo.h"

#include "platform/SysRoot.h"

#include <QSettings>

namespace {

// Mapped through SysRoot::path only here, in the constructor; a path given to setIniFilePath is
// used as it stands.
const char kStartFile[] = "/app/config/info_tq48.ini";
const char kVersionDefault[] = "1.0.0";
const char kSumDefault[] = "000";

// Indexed directly by a Key value, so a value added to Key needs its entry at the same position in
// kKeys, or get and set use another key's name and default.
struct KeyDef
{
    const char *key;
    const char *defaultValue;
};

// In the order of Tq48OtaInfo::Key.
const KeyDef kKeys[] = {
    {"INFO/FIRMWARE_NAME", "JQ8_PLUS_SOC"},
    {"VERSION/UBOOT_VERSION", kVersionDefault},
    {"VERSION/LINUX_VERSION", kVersionDefault},
    {"VERSION/ROOTFS_VERSION", kVersionDefault},
    {"VERSION/APPFS_VERSION", kVersionDefault},
    {"VERSION/OTA_VERSION", kVersionDefault},
    {"VERSION/LAST_OTA_VERSION", kVersionDefault},
    {"VERSION/LAST_OTA_ALL_VERSION", kVersionDefault},
    {"VERSION/TIMINGFS_VERSION", kVersionDefault},
    {"CHECKSUM/UBOOT_SHA1SUM", kSumDefault},
    {"CHECKSUM/LINUX_SHA1SUM", kSumDefault},
    {"CHECKSUM/ROOTFS_SHA1SUM", kSumDefault},
    {"CHECKSUM/APPFS_SHA1SUM", kSumDefault},
    {"CHECKSUM/TIMINGFS_SHA1SUM", kSumDefault},
    {"CHECKSUM/DTB_SHA1SUM", kSumDefault},
    {"BUILD/DATE", "1970-1-1 00:00:00"},
};

} // namespace

Tq48OtaInfo *Tq48OtaInfo::m_pInstance = nullptr;

Tq48OtaInfo *Tq48OtaInfo::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new Tq48OtaInfo;
    return m_pInstance;
}

// Pointers taken from earlier GetInstance calls must not be used after this; the next call builds
// a fresh object on the start file.
void Tq48OtaInfo::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

Tq48OtaInfo::Tq48OtaInfo()
    : m_settings(new QSettings(SysRoot::path(QString::fromLatin1(kStartFile)), QSettings::IniFormat))
{
}

Tq48OtaInfo::~Tq48OtaInfo()
{
    delete m_settings;
}

void Tq48OtaInfo::initConfig()
{
}

// Nothing is left pending in the old QSettings when it is deleted, since set syncs after every
// write.
void Tq48OtaInfo::setIniFilePath(QString path)
{
    delete m_settings;
    m_settings = new QSettings(path, QSettings::IniFormat);
}

QString Tq48OtaInfo::iniFilePath() const
{
    return m_settings->fileName();
}

// An absent key and a key holding an empty string are treated alike: for example, a file without
// VERSION/OTA_VERSION gives "1.0.0" and from then on holds that value.
QString Tq48OtaInfo::get(Key key)
{
    const KeyDef &def = kKeys[key];
    const QString value = m_settings->value(QLatin1String(def.key)).toString();
    if (!value.isEmpty())
        return value;
    const QString fallback = QString::fromLatin1(def.defaultValue);
    set(key, fallback);
    return fallback;
}

void Tq48OtaInfo::set(Key key, const QString &value)
{
    // Syncing at once means the file on disk holds the value as soon as set returns, at the cost
    // of a file write on each call.
    m_settings->setValue(QLatin1String(kKeys[key].key), value);
    m_settings->sync();
}

// clang-format off
QString Tq48OtaInfo::getFirmwareName() { return get(FirmwareName); }
void Tq48OtaInfo::setFirmwareName(QString value) { set(FirmwareName, value); }
QString Tq48OtaInfo::getUbootVer() { return get(UbootVer); }
void Tq48OtaInfo::setUbootVer(QString value) { set(UbootVer, value); }
QString Tq48OtaInfo::getLinuxVer() { return get(LinuxVer); }
void Tq48OtaInfo::setLinuxVer(QString value) { set(LinuxVer, value); }
QString Tq48OtaInfo::getRootfsVer() { return get(RootfsVer); }
void Tq48OtaInfo::setRootfsVer(QString value) { set(RootfsVer, value); }
QString Tq48OtaInfo::getAppVer() { return get(AppVer); }
void Tq48OtaInfo::setAppVer(QString value) { set(AppVer, value); }
QString Tq48OtaInfo::getOtaVer() { return get(OtaVer); }
void Tq48OtaInfo::setOtaVer(QString value) { set(OtaVer, value); }
QString Tq48OtaInfo::getLastOtaVer() { return get(LastOtaVer); }
void Tq48OtaInfo::setLastOtaVer(QString value) { set(LastOtaVer, value); }
QString Tq48OtaInfo::getLastOtaAllVer() { return get(LastOtaAllVer); }
void Tq48OtaInfo::setLastOtaAllVer(QString value) { set(LastOtaAllVer, value); }
QString Tq48OtaInfo::getTimingfsVer() { return get(TimingfsVer); }
void Tq48OtaInfo::setTimingfsVer(QString value) { set(TimingfsVer, value); }
QString Tq48OtaInfo::getUbootSha1Sum() { return get(UbootSha1Sum); }
void Tq48OtaInfo::setUbootSha1Sum(QString value) { set(UbootSha1Sum, value); }
QString Tq48OtaInfo::getLinuxSha1Sum() { return get(LinuxSha1Sum); }
void Tq48OtaInfo::setLinuxSha1Sum(QString value) { set(LinuxSha1Sum, value); }
QString Tq48OtaInfo::getRootfsSha1Sum() { return get(RootfsSha1Sum); }
void Tq48OtaInfo::setRootfsSha1Sum(QString value) { set(RootfsSha1Sum, value); }
QString Tq48OtaInfo::getAppSha1Sum() { return get(AppSha1Sum); }
void Tq48OtaInfo::setAppSha1Sum(QString value) { set(AppSha1Sum, value); }
QString Tq48OtaInfo::getTimingfsSha1Sum() { return get(TimingfsSha1Sum); }
void Tq48OtaInfo::setTimingfsSha1Sum(QString value) { set(TimingfsSha1Sum, value); }
QString Tq48OtaInfo::getDtbSha1Sum() { return get(DtbSha1Sum); }
void Tq48OtaInfo::setDtbSha1Sum(QString value) { set(DtbSha1Sum, value); }
QString Tq48OtaInfo::getBuildDate() { return get(BuildDate); }
void Tq48OtaInfo::setBuildDate(QString value) { set(BuildDate, value); }
// clang-format on
