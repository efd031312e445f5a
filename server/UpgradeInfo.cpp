/*
 * Keeps eight texts that describe an update package in an INI file under the system root. The one
 * shared instance opens the file through a QSettings object when it is created and deletes that
 * object when it is destroyed. An item's key is its name in kKeys, with "OtaInfo/" in front only
 * for index 0, so every other index reads and writes the top level of the file. Writing stores all
 * eight items and then syncs the file. Each getter goes through read, which logs when the value is
 * empty; the size getter also turns the text into a 32-bit number.
 */
#include "server/UpgradeInfo.h"

#include "platform/SysRoot.h"

#include <QDebug>
#include <QSettings>

#include <limits>

namespace {

const char kFile[] = "/app/config/upgradeInfo.ini";
const char kGroup[] = "OtaInfo";
const int kGroupIndex = 0;

// The stored items in list order.
enum Item { ItemVersion, ItemMd5, ItemProject, ItemProperty, ItemFilePath, ItemFileSize, ItemUploadTime, ItemUserId };
// The order must match the Item enum and the order of the texts passed to setUpdatePackageInfo. If
// it changes, each text is stored under another item's key.
const char *const kKeys[] = {"version", "md5", "project", "property", "file_path", "file_size", "upload_time",
                             "create_user_id"};
// Eight, so setUpdatePackageInfo accepts only lists of exactly eight texts.
const int kItemCount = int(sizeof kKeys / sizeof kKeys[0]);

QString keyOf(int index, int item)
{
    const QString key = QString::fromLatin1(kKeys[item]);
    // For example, index 0 with ItemMd5 gives "OtaInfo/md5", and index 1 with ItemMd5 gives just
    // "md5".
    return index == kGroupIndex ? QString::fromLatin1(kGroup) + QLatin1Char('/') + key : key;
}

QString groupOf(int index)
{
    // Used only in log messages. For any index other than 0 the group shows as empty quotes.
    return index == kGroupIndex ? QString::fromLatin1(kGroup) : QString();
}

} // namespace

UpgradeInfo *UpgradeInfo::m_pInstance = nullptr;

UpgradeInfo *UpgradeInfo::GetInstance()
{
    // The instance is made on the first call and lives until resetForTest deletes it.
    if (!m_pInstance)
        m_pInstance = new UpgradeInfo;
    return m_pInstance;
}

void UpgradeInfo::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

UpgradeInfo::UpgradeInfo()
    : m_settings(new QSettings(SysRoot::path(QString::fromLatin1(kFile)), QSettings::IniFormat))
{
}

UpgradeInfo::~UpgradeInfo()
{
    delete m_settings;
}

void UpgradeInfo::initConfig()
{
}

void UpgradeInfo::setUpdatePackageInfo(int index, QStringList info)
{
    if (info.size() != kItemCount) {
        qDebug().noquote() << Q_FUNC_INFO << QStringLiteral("error: set \"%1\" is invalid!!").arg(groupOf(index));
        return;
    }
    for (int item = 0; item < kItemCount; ++item)
        m_settings->setValue(keyOf(index, item), info.at(item));
    // Writes the file now instead of leaving the changes to a later flush by QSettings.
    m_settings->sync();
}

QString UpgradeInfo::read(int index, int item, const char *function)
{
    const QString value = m_settings->value(keyOf(index, item)).toString();
    // A missing key and a stored empty text both log, and both return the empty text.
    if (value.isEmpty())
        qDebug().noquote() << function << QStringLiteral("error: get \"%1\" is invalid!!").arg(groupOf(index));
    return value;
}

QString UpgradeInfo::getUpdatePackageVerInfo(int index)
{
    return read(index, ItemVersion, Q_FUNC_INFO);
}

QString UpgradeInfo::getUpdatePackageMd5Info(int index)
{
    return read(index, ItemMd5, Q_FUNC_INFO);
}

QString UpgradeInfo::getUpdatePackageProjectInfo(int index)
{
    return read(index, ItemProject, Q_FUNC_INFO);
}

QString UpgradeInfo::getUpdatePackagePropertyInfo(int index)
{
    return read(index, ItemProperty, Q_FUNC_INFO);
}

QString UpgradeInfo::getUpdatePackageFilePathInfo(int index)
{
    return read(index, ItemFilePath, Q_FUNC_INFO);
}

quint32 UpgradeInfo::getUpdatePackageFileSizeInfo(int index)
{
    bool ok = false;
    const qulonglong size = read(index, ItemFileSize, Q_FUNC_INFO).toULongLong(&ok);
    // "4294967296" parses but is larger than the quint32 maximum, so it gives 0. "12a" does not
    // parse, so it also gives 0.
    return ok && size <= std::numeric_limits<quint32>::max() ? quint32(size) : 0;
}

QString UpgradeInfo::getUpdatePackageUploadTimeInfo(int index)
{
    return read(index, ItemUploadTime, Q_FUNC_INFO);
}

QString UpgradeInfo::getUpdatePackageCreateUserIdInfo(int index)
{
    return read(index, ItemUserId, Q_FUNC_INFO);
}
