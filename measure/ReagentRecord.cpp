/*
 * Keeps the reagent stock in an INI file through a single QSettings object, which the lazily built
 * instance opens in its constructor. Pack IDs are keys under the ReagentID group, escaped so that
 * each ID stays one key. Test counts are keys under ReagentItem, named by item code after each
 * panel code is mapped through kItemGroups. Every write syncs QSettings and then runs the system
 * sync command twice.
 */
#include "measure/ReagentRecord.h"

#include "platform/CommandRunner.h"
#include "platform/SysRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
const char kRecordsDir[] = "/app/Records";
const char kStockFile[] = "/app/Records/ReagentRecord.ini";
const char kIdGroup[] = "ReagentID/";
const char kItemGroup[] = "ReagentItem";
const char kEnteredMark[] = "0";
const int kSyncsAfterWrite = 2;

// Panel codes that draw on another panel's reagent item.
struct ItemGroup
{
    const char *item;
    // Unused slots of the five are null pointers by aggregate initialisation, and
    // getAssociatedItem skips them.
    const char *codes[5];
};

// Lookup scans the groups in order, and a code found in none is its own item. For example, "044"
// maps to "000" and "843" maps to "184".
const ItemGroup kItemGroups[] = {
    {"000", {"015", "044", "046"}},
    {"001", {"043"}},
    {"002", {"041"}},
    {"003", {"042"}},
    {"004", {"017", "048", "052"}},
    {"005", {"039", "047", "051"}},
    {"006", {"018", "050", "054", "070", "088"}},
    {"007", {"022", "072", "102", "106"}},
    {"008", {"025", "103", "171", "174"}},
    {"009", {"069", "084", "123"}},
    {"010", {"058"}},
    {"011", {"059"}},
    {"012", {"024", "091", "181"}},
    {"014", {"031"}},
    {"019", {"180"}},
    {"020", {"110", "194"}},
    {"021", {"113", "195"}},
    {"023", {"034", "049", "053", "087"}},
    {"028", {"111"}},
    {"029", {"085", "099", "116"}},
    {"030", {"092", "162", "169"}},
    {"032", {"037"}},
    {"033", {"038", "086"}},
    {"035", {"040", "074"}},
    {"036", {"114", "158"}},
    {"055", {"115"}},
    {"056", {"073", "104", "107"}},
    {"071", {"105"}},
    {"079", {"080", "172", "175"}},
    {"081", {"082"}},
    {"094", {"098", "160", "161", "168"}},
    {"095", {"124", "154", "155"}},
    {"118", {"177"}},
    {"119", {"178"}},
    {"156", {"157"}},
    {"170", {"173"}},
    {"184", {"185", "186", "843", "855", "882"}},
    {"187", {"188", "198"}},
    {"189", {"197"}},
};

void runSync()
{
    for (int i = 0; i < kSyncsAfterWrite; ++i)
        CommandRunner::run(QStringLiteral("sync"));
}
} // namespace

ReagentRecord *ReagentRecord::m_pInstance = nullptr;

ReagentRecord *ReagentRecord::GetInstance()
{
    // The instance is created on first use and deleted only by resetForTest, so one QSettings
    // object serves every caller.
    if (!m_pInstance)
        m_pInstance = new ReagentRecord;
    return m_pInstance;
}

void ReagentRecord::resetForTest()
{
    // Deleting runs the destructor, which deletes the QSettings, so pending changes are written
    // before the next GetInstance reopens the file.
    delete m_pInstance;
    m_pInstance = nullptr;
}

QString ReagentRecord::filePath()
{
    return SysRoot::path(QString::fromLatin1(kStockFile));
}

ReagentRecord::ReagentRecord()
{
    open();
}

ReagentRecord::~ReagentRecord()
{
    delete m_settings;
}

void ReagentRecord::createFile()
{
    const QString dir = SysRoot::path(QString::fromLatin1(kRecordsDir));
    // mkdir -p accepts an existing directory, and touch leaves an empty file, which QSettings
    // reads as an empty stock.
    CommandRunner::run(QStringLiteral("mkdir"), {QStringLiteral("-p"), dir});
    CommandRunner::run(QStringLiteral("sync"));
    CommandRunner::run(QStringLiteral("touch"), {filePath()});
    CommandRunner::run(QStringLiteral("sync"));
}

void ReagentRecord::open()
{
    if (!QFileInfo::exists(filePath()))
        createFile();
    m_settings = new QSettings(filePath(), QSettings::IniFormat);
    // Every save goes through a temporary file that is renamed over the old
    // one, so a power cut leaves either the old or the new stock.
    m_settings->setAtomicSyncRequired(true);
    // When QSettings reports an error, the file is removed and recreated empty, so every entered
    // ID and count is dropped and the stock starts over.
    if (m_settings->status() != QSettings::NoError) {
        delete m_settings;
        QFile::remove(filePath());
        createFile();
        m_settings = new QSettings(filePath(), QSettings::IniFormat);
        m_settings->setAtomicSyncRequired(true);
    }
}

void ReagentRecord::flush()
{
    // QSettings::sync writes the file, and the sync command then asks the system to flush it to
    // storage.
    m_settings->sync();
    runSync();
}

// The settings store reads "/" in a key as a group separator and folds
// repeated ones: escape it (and the escape character) so that every reagent
// ID keeps a key of its own. Other characters are escaped by the store.
QString ReagentRecord::idKey(const QString &reagentId)
{
    QString escaped = reagentId;
    // '%' is escaped first, because escaping it after '/' would turn the new "%2F" into "%252F".
    // For example, "A/B%" becomes "ReagentID/A%2FB%25".
    escaped.replace(QLatin1Char('%'), QLatin1String("%25"));
    escaped.replace(QLatin1Char('/'), QLatin1String("%2F"));
    return QString::fromLatin1(kIdGroup) + escaped;
}

bool ReagentRecord::getReagentID(QString reagentId)
{
    // Any non-empty stored value counts as entered, and setReagentID writes the string "0", which
    // is non-empty.
    return !m_settings->value(idKey(reagentId)).toString().isEmpty();
}

void ReagentRecord::setReagentID(QString reagentId)
{
    m_settings->setValue(idKey(reagentId), QString::fromLatin1(kEnteredMark));
    flush();
}

QString ReagentRecord::getAssociatedItem(QString code)
{
    for (const ItemGroup &group : kItemGroups) {
        for (const char *member : group.codes) {
            if (member && code == QLatin1String(member))
                return QString::fromLatin1(group.item);
        }
    }
    return code;
}

int ReagentRecord::getReagentItemCount(QString code)
{
    // For example, code "046" reads key "ReagentItem/000". A missing or non-numeric value gives 0.
    const QString key = QString::fromLatin1(kItemGroup) + QLatin1Char('/') + getAssociatedItem(code);
    bool ok = false;
    const int count = m_settings->value(key).toString().toInt(&ok, 10);
    return ok ? count : 0;
}

void ReagentRecord::setReagentItemCount(QString code, int count)
{
    const QString key = QString::fromLatin1(kItemGroup) + QLatin1Char('/') + getAssociatedItem(code);
    m_settings->setValue(key, QString::number(count));
    flush();
}

void ReagentRecord::getReagentItemList(QStringList &list)
{
    // childKeys lists only keys directly inside the group, which are the stored item codes. The
    // list is appended to, not cleared.
    m_settings->beginGroup(QString::fromLatin1(kItemGroup));
    list << m_settings->childKeys();
    m_settings->endGroup();
}
