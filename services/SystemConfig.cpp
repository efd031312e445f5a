#include "services/SystemConfig.h"

#include "platform/Clock.h"
#include "platform/CommandRunner.h"
#include "platform/SysRoot.h"
#include "services/FileOpt.h"
#include "services/IniText.h"
#include "services/SecretStore.h"
#include "services/VerifiedCopy.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QVector>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kMainFile[] = "/app/config/SystemConfig.ini";
const char kBackupFile[] = "/app/config/SystemConfig_backup.ini";
const char kFactoryIsn[] = "2019000001";

const int kSyncsPerWrite = 2;
const int kSyncsMaintainMark = 3;
const int kSyncsRootfsUpdate = 15;
const int kSyncsAfterCopy = 1;
const int kSyncsBeforeCheck = 2;

// A settings file holds a few kilobytes; one far larger is no settings file.
const qint64 kMaxSettingsBytes = 1 << 20;
const int kEightBitMax = 0xFF;

} // namespace

// How one key is read and written; the table below holds every key.
struct SystemConfig::KeyDef
{
    enum Trace { NoTrace, TraceRunMode, TraceRootfs, TraceMaintain };
    enum Kind { Integer, Real, Text };

    const char *key;
    Kind kind;
    double defaultNumber;
    const char *defaultText;
    bool ranged;
    double min;
    double max;
    const char *refusalSignature;  // non-null: a refused value is logged
    const char *refusalError;
    bool writesDefault;
    bool eightBit;
    int syncs;
    Trace trace;
    bool keepsEmpty = false;  // a text the user may clear: stored empty, it reads empty
};

namespace {

using KeyDef = SystemConfig::KeyDef;

constexpr KeyDef number(const char *key, double def)
{
    return {key, KeyDef::Integer, def, nullptr, false, 0, 0, nullptr, nullptr, true, false, kSyncsPerWrite, KeyDef::NoTrace};
}

constexpr KeyDef ranged(const char *key, double def, double min, double max)
{
    return {key, KeyDef::Real, def, nullptr, true, min, max, nullptr, nullptr, true, false, kSyncsPerWrite, KeyDef::NoTrace};
}

constexpr KeyDef byte(const char *key, double def)
{
    return {key, KeyDef::Integer, def, nullptr, false, 0, 0, nullptr, nullptr, true, true, kSyncsPerWrite, KeyDef::NoTrace};
}

constexpr KeyDef rangedByte(const char *key, double def, double min, double max)
{
    return {key, KeyDef::Integer, def, nullptr, true, min, max, nullptr, nullptr, true, true, kSyncsPerWrite, KeyDef::NoTrace};
}

// The four integer settings that log a refused value.
constexpr KeyDef guarded(const char *key, double def, double max, const char *signature, const char *error)
{
    return {key, KeyDef::Integer, def, nullptr, true, 0, max, signature, error, true, false, kSyncsPerWrite, KeyDef::NoTrace};
}

constexpr KeyDef text(const char *key, const char *def, bool writesDefault = true)
{
    return {key, KeyDef::Text, 0, def, false, 0, 0, nullptr, nullptr, writesDefault, false, kSyncsPerWrite, KeyDef::NoTrace};
}

constexpr KeyDef clearableText(const char *key, const char *def)
{
    KeyDef d = text(key, def);
    d.keepsEmpty = true;
    return d;
}

constexpr KeyDef traced(KeyDef def, KeyDef::Trace trace, int syncs)
{
    def.trace = trace;
    def.syncs = syncs;
    return def;
}

const KeyDef kDateFormat = guarded("DateConfig/DateFormat", 0, 5,
                                   "void SystemConfig::setDateFormat(int)", "error: DateFormat is invalid!!");
const KeyDef kSystemLanguage = guarded("SystemConfig/SystemLanguage", 1, 1,
                                       "void SystemConfig::setSystemLanguage(int)", "error: SystemLanguage is invalid!!");
const KeyDef kSoundOnOff = guarded("SystemConfig/SoundOnOff", 1, 1,
                                   "void SystemConfig::setSoundOnOff(int)", "error: SoundOnOff is invalid!!");
const KeyDef kBacklight = number("BackLight/lightValue", 6);
const KeyDef kItemLanguage = guarded("ReportConfig/ItemLanguage", 0, 1,
                                     "void SystemConfig::setItemLanguage(int)", "error: ItemLanguage is invalid!!");

const KeyDef kPrintTitle = clearableText("PrintConfig/Title", "inspection report");
const KeyDef kPrintDevice = number("PrintConfig/Device", 0);
const KeyDef kPrintMode = number("PrintConfig/Mode", 0);

const KeyDef kTestTemp = ranged("Temp/testTemp", 35, 0, 100);
const KeyDef kTestTempCal = ranged("Temp/testTempCal", 0, -70, 70);
const KeyDef kHeatColdP = ranged("MachinePID/HeatColdP", 0.4, 0, 100);
const KeyDef kHeatColdI = ranged("MachinePID/HeatColdI", 70, 0, 100);
const KeyDef kHeatColdD = ranged("MachinePID/HeatColdD", 0.16, 0, 100);
const KeyDef kFunP = ranged("MachinePID/Funp", 0.35, 0, 100);
const KeyDef kFunI = ranged("MachinePID/FunI", 100, 0, 100);
const KeyDef kFunD = ranged("MachinePID/FunD", 1.08, 0, 100);

const KeyDef kFamHexCrosstalk = ranged("FamHexConfig/Led%1Modulus", 0.02, 0, 0.1);
const KeyDef kFamHexCorrection = ranged("FamHexCorrection/Led%1Modulus", 1.0, 0, 5);
const KeyDef kTestModel = byte("TestModel/ModelStatu", 0);
const KeyDef kSetLedLevel = rangedByte("LEDSetConfig/Led%1Level", 80, 0, 120);
const KeyDef kPdGain = rangedByte("PDConfig/PD%1Gain", 2, 0, 40);
const KeyDef kLedLevel = rangedByte("LEDConfig/Led%1Level", 10, 0, 10);
const KeyDef kSetTempLevel = rangedByte("TEMPSetConfig/Temp%1Level", 9, 0, 10);

const KeyDef kIsn = text("ISNConfig/ISN", kFactoryIsn);
const KeyDef kSensorVer = number("SensorVer/Ver", 0);
const KeyDef kLidSensorVer = number("LidSensorVer/Ver", 0);
const KeyDef kFunVer = number("FunVer/Ver", 0);
const KeyDef kProjectMode = byte("ProjectCOnfig/Mode", 1);

const KeyDef kRunMode = traced(number("RunConfig/Mode", 40), KeyDef::TraceRunMode, kSyncsPerWrite);
const KeyDef kShutdownFlag = number("ShutdownFlag/flagValue", 0);
const KeyDef kDatetimeStart = number("DateTime/TimeStart", 0);  // default: now
const KeyDef kRootfsUpdate = traced(byte("system_status/rootfs_update_flg", 0), KeyDef::TraceRootfs, kSyncsRootfsUpdate);
const KeyDef kMaintainMark = traced(byte("system_status/maintain_mark", 0), KeyDef::TraceMaintain, kSyncsMaintainMark);

const KeyDef kNetworkMethod = byte("NetConfig/Method", 1);
const KeyDef kIpAddress = text("StaticIp/IpAddress", "192.168.9.1", false);
const KeyDef kCom = byte("COMConfig/COM", 1);

const KeyDef kSoftAppVer = text("SOFVer/RELEASE", "1.0", false);
const KeyDef kSoftVer = text("SOFVer/ALLver", "1.0.0.0", false);

const KeyDef kMaintainCode = text("AccessCode/Maintain", nullptr);
const KeyDef kCategoryCode = text("AccessCode/Category", nullptr);

QString defaultTextOf(const KeyDef &def)
{
    if (&def == &kMaintainCode)
        return SecretStore::defaultAccessCodeHash(SecretStore::MaintenanceCode);
    if (&def == &kCategoryCode)
        return SecretStore::defaultAccessCodeHash(SecretStore::TestCategoryCode);
    return QString::fromLatin1(def.defaultText);
}

QString realText(double value)
{
    // Locale-independent printf form: "." as decimal point, six significant digits.
    return QString::asprintf("%g", value);
}

bool inRange(const KeyDef &def, double value)
{
    return !def.ranged || (value >= def.min && value <= def.max);
}

// Every key the store reads, for the checks of a whole file.
const KeyDef *const kAllKeys[] = {
    &kDateFormat, &kSystemLanguage, &kSoundOnOff, &kBacklight, &kItemLanguage,
    &kPrintTitle, &kPrintDevice, &kPrintMode,
    &kTestTemp, &kTestTempCal, &kHeatColdP, &kHeatColdI, &kHeatColdD, &kFunP, &kFunI, &kFunD,
    &kFamHexCrosstalk, &kFamHexCorrection, &kTestModel, &kSetLedLevel, &kPdGain, &kLedLevel, &kSetTempLevel,
    &kIsn, &kSensorVer, &kLidSensorVer, &kFunVer, &kProjectMode,
    &kRunMode, &kShutdownFlag, &kDatetimeStart, &kRootfsUpdate, &kMaintainMark,
    &kNetworkMethod, &kIpAddress, &kCom,
    &kSoftAppVer, &kSoftVer,
    &kMaintainCode, &kCategoryCode,
};

// The key's definition, per-index keys included (an index from 0 to 255,
// written without leading zeros); null for a key the store does not know.
const KeyDef *defOfKey(const QString &key)
{
    struct Pattern
    {
        QRegularExpression re;
        const KeyDef *def;
    };
    static const QVector<Pattern> patterns = [] {
        QVector<Pattern> list;
        for (const KeyDef *def : kAllKeys) {
            const QString name = QString::fromLatin1(def->key);
            const QStringList parts = name.split(QStringLiteral("%1"));
            const QString re = parts.size() == 1
                                   ? QRegularExpression::escape(name)
                                   : QRegularExpression::escape(parts.at(0)) + QStringLiteral("(0|[1-9][0-9]{0,2})")
                                         + QRegularExpression::escape(parts.at(1));
            list.append({QRegularExpression(QRegularExpression::anchoredPattern(re)), def});
        }
        return list;
    }();
    for (const Pattern &p : patterns) {
        const QRegularExpressionMatch m = p.re.match(key);
        if (m.hasMatch() && (m.lastCapturedIndex() < 1 || m.captured(1).toInt() <= kEightBitMax))
            return p.def;
    }
    return nullptr;
}

// The values a stored number of the key may have: the setter's range, and
// for an 8-bit key without one, what 8 bits hold. False for a key with none.
bool storedRange(const KeyDef &def, double *min, double *max)
{
    if (def.ranged) {
        *min = def.min;
        *max = def.max;
        return true;
    }
    if (def.eightBit) {
        *min = 0;
        *max = kEightBitMax;
        return true;
    }
    return false;
}

// A stored number of a key that has a range, and the number outside it: a
// damaged value. Texts that are no number are not judged here.
bool isOutOfRange(const KeyDef &def, const QString &text)
{
    double min = 0;
    double max = 0;
    if (def.kind == KeyDef::Text || text.isEmpty() || !storedRange(def, &min, &max))
        return false;
    bool ok = false;
    const double value = def.kind == KeyDef::Real ? text.toDouble(&ok) : double(text.toLongLong(&ok));
    if (!ok)
        return false;
    return !std::isfinite(value) || value < min || value > max;
}

// Whether a text is a good value for the key: not empty, and for a number
// one that parses and lies in its range.
bool isGoodValue(const KeyDef &def, const QString &text)
{
    if (text.isEmpty())
        return false;
    if (def.kind == KeyDef::Text)
        return true;
    bool ok = false;
    if (def.kind == KeyDef::Real)
        text.toDouble(&ok);
    else if (&def == &kDatetimeStart)
        text.toUInt(&ok);
    else
        text.toInt(&ok);
    return ok && !isOutOfRange(def, text);
}

QString defaultValueText(const KeyDef &def)
{
    if (def.kind == KeyDef::Text)
        return defaultTextOf(def);
    if (def.kind == KeyDef::Real)
        return realText(def.defaultNumber);
    return QString::number(qint64(def.defaultNumber));
}

using Values = IniText::Values;

QHash<QString, QString> textsOf(const Values &values)
{
    QHash<QString, QString> texts;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    return texts;
}

// Whether a stored text is a value of the key. No setter stores an empty
// number: one held empty lost its value. A text may be stored empty.
bool isHeld(const QString &key, const QString &text)
{
    if (!text.isEmpty())
        return true;
    const KeyDef *def = defOfKey(key);
    return !def || def->kind == KeyDef::Text;
}

// A file whose last byte is not a line feed was cut off: the settings
// library ends everything it writes with one.
bool isCutOff(const QByteArray &text)
{
    return !text.isEmpty() && !text.endsWith('\n');
}

// Symbolic links followed before a chain is taken for a loop.
const int kMaxLinkHops = 40;

// The file a write of `path` replaces: where a chain of symbolic links ends,
// as the system resolves it. A link's text is taken from the folder the link
// really lies in, so that ".." climbs from there and not from the path that
// led to it. Empty for links in a loop; `linked` tells whether a link was
// followed. A folder that is not there ends the search.
QString writeTargetOf(const QString &path, bool *linked = nullptr)
{
    QByteArray current = QFile::encodeName(path);
    if (linked)
        *linked = false;
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        const int slash = current.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : current.left(slash);
        char real[PATH_MAX];
        if (!::realpath(folder.constData(), real))
            return QFile::decodeName(current);
        const QByteArray realFolder = qstrcmp(real, "/") == 0 ? QByteArray() : QByteArray(real);
        const QByteArray candidate = realFolder + '/' + current.mid(slash + 1);
        char text[PATH_MAX];
        const ssize_t n = ::readlink(candidate.constData(), text, sizeof text);
        if (n < 0 || n == ssize_t(sizeof text))
            return QFile::decodeName(candidate);
        if (linked)
            *linked = true;
        const QByteArray target(text, int(n));
        current = target.startsWith('/') ? target : realFolder + '/' + target;
    }
    return QString();
}

// The name of the part copy of a file the store writes, in the file's folder
// so that the rename that ends a write stays there. The program's name in it
// keeps it apart from the copies other programs make beside a file a link
// leads to: the store removes only files of this name.
QString partPathOf(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".TORVA-saving");
}

// A part copy the store made is a regular file; anything else of that name
// (a link, a pipe) is not the store's.
bool isOwnPart(const QString &part)
{
    struct stat info;
    return ::lstat(QFile::encodeName(part).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

SystemConfig *SystemConfig::m_pInstance = nullptr;

namespace {
QBasicMutex g_instanceMutex;
}

SystemConfig *SystemConfig::GetInstance()
{
    QMutexLocker locker(&g_instanceMutex);
    if (!m_pInstance)
        m_pInstance = new SystemConfig;
    return m_pInstance;
}

void SystemConfig::resetForTest()
{
    QMutexLocker locker(&g_instanceMutex);
    delete m_pInstance;
    m_pInstance = nullptr;
}

QString SystemConfig::factoryDefaultIsn()
{
    return QString::fromLatin1(kFactoryIsn);
}

QString SystemConfig::mainFilePath()
{
    return SysRoot::path(QString::fromLatin1(kMainFile));
}

QString SystemConfig::backupFilePath()
{
    return SysRoot::path(QString::fromLatin1(kBackupFile));
}

SystemConfig::SystemConfig()
{
    QMutexLocker locker(&m_mutex);
    claimLocked();
    const int syncs = startLocked();
    locker.unlock();
    runSync(syncs);
}

// What a start does: the main file judged against the backup (as the
// backup was when this started, before anything is copied over it),
// damaged values repaired, and a whole file with an instrument's own
// serial number copied over the backup.
int SystemConfig::startLocked()
{
    if (m_owner)
        removeLeftoverCopies();
    loadBackupLocked();
    int syncs = judgeMainLocked(true);
    syncs += repairRangesLocked();
    // A program that does not hold the settings renews the backup once it does.
    if (isnLocked(&syncs) != factoryDefaultIsn() && m_owner)
        backUpLocked(&syncs);
    return syncs;
}

// Reads the main file and replaces it by the backup when it is missing, no
// regular file, unreadable, cut off, lacking a key of a usable backup, or
// without an instrument's own serial number. At start a backup that is not
// whole lends a whole main file the keys of its whole lines.
int SystemConfig::judgeMainLocked(bool atStart)
{
    const QString mainPath = mainFilePath();
    int syncs = 0;
    IniText::Values fromFile;
    QString why;
    if (FileOpt::isReadableFile(mainPath, kMaxSettingsBytes, &why)) {
        openLocked(&fromFile);
    } else {
        log(why.isEmpty() ? QStringLiteral("settings: %1 missing: the backup is restored").arg(SysRoot::unmap(mainPath))
                          : QStringLiteral("settings: %1 refused, %2: the backup is restored")
                                .arg(SysRoot::unmap(mainPath), why));
        syncs += restoreLocked(&fromFile);
    }

    if (m_mainState == MainUnreadable) {
        log(QStringLiteral("settings: %1 unreadable or not valid INI text: the backup is restored")
                .arg(SysRoot::unmap(mainPath)));
        syncs += restoreLocked(&fromFile);
    } else if (m_mainState == MainCutOff) {
        log(QStringLiteral("settings: %1 cut off in its last line: the backup is restored").arg(SysRoot::unmap(mainPath)));
        syncs += restoreLocked(&fromFile);
    }

    // A file that lost lines (cut at a line's end, or its last lines blanked)
    // is still valid INI text: it is known by the keys that the backup holds
    // and it does not. Every such key would read as its default.
    const QStringList missing = missingKeysOf(fromFile);
    if (!missing.isEmpty() && m_backupUsable) {
        log(QStringLiteral("settings: %1 lacks %2 key(s) that its backup holds (%3): the backup is restored")
                .arg(SysRoot::unmap(mainPath))
                .arg(missing.size())
                .arg(missing.join(QStringLiteral(", "))));
        syncs += restoreLocked(&fromFile);
    } else if (atStart && !missing.isEmpty() && m_mainState == MainWhole) {
        // The backup is never restored and, lacking those keys, never renewed
        // either: the main file takes them, and is then copied over it.
        for (const QString &key : missing) {
            if (m_values.contains(key) && isHeld(key, m_values.value(key).toString()))
                continue;
            m_values.insert(key, m_backupValues.value(key));
            m_unsaved.insert(key, m_backupValues.value(key));
        }
        log(QStringLiteral("settings: the backup is not whole, %1 is: it takes %2 key(s) of the backup's whole lines "
                           "that it lacks (%3), and the backup is renewed from it")
                .arg(SysRoot::unmap(mainPath))
                .arg(missing.size())
                .arg(missing.join(QStringLiteral(", "))));
    } else if (atStart && !missing.isEmpty()) {
        log(QStringLiteral("settings: neither %1 nor its backup is whole: neither is copied over the other; "
                           "%2 key(s) missing from it read from the backup's whole lines (%3)")
                .arg(SysRoot::unmap(mainPath))
                .arg(missing.size())
                .arg(missing.join(QStringLiteral(", "))));
    }

    const QString isn = readTextLocked(keyOf(kIsn, -1));
    if (isn.isEmpty() || isn == factoryDefaultIsn()) {
        log(isn.isEmpty() ? QStringLiteral("settings: no serial number: the backup is restored")
                          : QStringLiteral("settings: the serial number is the factory default: the backup is restored"));
        syncs += restoreLocked(&fromFile);
    }
    return syncs;
}

// Takes the lock on the settings folder if this program does not hold it
// yet. Another program may hold it (an earlier start that is still closing):
// this one then saves nothing. Once that one lets go, the files are read
// again as a start reads them, since it may have saved meanwhile.
void SystemConfig::claimLocked()
{
    if (m_owner)
        return;
    const QString folder = QFileInfo(mainFilePath()).absolutePath();
    const bool first = m_lockFd < 0;
    if (first) {
        QDir().mkpath(folder);
        m_lockFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_lockFd < 0) {
            // No folder: nothing can be written there, by anyone.
            m_owner = true;
            return;
        }
    }
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            if (first)
                log(QStringLiteral("settings: another program holds %1: this one reads the settings but saves nothing "
                                   "until that one lets go")
                        .arg(SysRoot::unmap(folder)));
            return;
        }
        log(QStringLiteral("settings: %1 cannot be locked, %2: saves go on without the lock")
                .arg(SysRoot::unmap(folder), QString::fromLocal8Bit(std::strerror(errno))));
    }
    m_owner = true;
    if (first)
        return;
    log(QStringLiteral("settings: the other program let go of %1: the settings are read again").arg(SysRoot::unmap(folder)));
    // Rare enough to sync under the lock.
    runSync(startLocked());
}

SystemConfig::~SystemConfig()
{
    QMutexLocker locker(&m_mutex);
    claimLocked();
    if (!m_unsaved.isEmpty() && !saveLocked() && !m_userSet.isEmpty())
        log(QStringLiteral("settings: %1 could not be saved: %2 value(s) set in this session are lost")
                .arg(SysRoot::unmap(mainFilePath()))
                .arg(m_userSet.size()));
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void SystemConfig::initConfig()
{
}

void SystemConfig::log(const QString &line)
{
    qDebug().noquote() << line;
}

void SystemConfig::loadBackupLocked()
{
    const QString path = backupFilePath();
    // A read that fails (an I/O error) says nothing of what the backup
    // holds: what an earlier read found stays.
    const auto readFailed = [&](const QString &why) {
        m_backupReadFailed = true;
        log(QStringLiteral("settings: backup %1 cannot be read, %2: %3")
                .arg(SysRoot::unmap(path), why,
                     m_backupValues.isEmpty() ? QStringLiteral("not used")
                                              : QStringLiteral("what was read of it before is kept")));
    };
    QString why;
    QFile file;
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 && errno != ENOENT) {
        readFailed(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    const bool present = FileOpt::isReadableFile(path, -1, &why);
    if (present && !FileOpt::openRegularFile(path, -1, &file, &why)) {
        readFailed(why);
        return;
    }
    // Never more than a settings file can hold; one byte past it tells a larger file.
    QByteArray lines = present ? file.read(kMaxSettingsBytes + 1) : QByteArray();
    if (present && file.error() != QFileDevice::NoError) {
        readFailed(file.errorString());
        return;
    }
    file.close();
    m_backupReadFailed = false;
    m_backupValues.clear();
    m_backupText.clear();
    m_backupUsable = false;
    if (!present) {
        if (!why.isEmpty())
            log(QStringLiteral("settings: backup %1 refused, %2").arg(SysRoot::unmap(path), why));
        return;
    }
    const bool tooLarge = lines.size() > kMaxSettingsBytes;
    Values values;
    if (tooLarge || isCutOff(lines)) {
        if (tooLarge)
            log(QStringLiteral("settings: backup %1 larger than %2 bytes: not restored, only its whole lines within "
                               "them are read")
                    .arg(SysRoot::unmap(path))
                    .arg(kMaxSettingsBytes));
        else
            log(QStringLiteral("settings: backup %1 cut off in its last line: not restored, only its whole lines are "
                               "read")
                    .arg(SysRoot::unmap(path)));
        lines.truncate(int(qMin<qint64>(lines.size(), kMaxSettingsBytes)));
        lines.truncate(lines.lastIndexOf('\n') + 1);
        if (IniText::parse(lines, &values))
            m_backupValues = textsOf(values);
        else
            log(QStringLiteral("settings: the backup's whole lines are no valid INI text: not used"));
        return;
    }
    if (!IniText::parse(lines, &values)) {
        log(QStringLiteral("settings: backup %1 not valid INI text: not used").arg(SysRoot::unmap(path)));
        return;
    }
    m_backupValues = textsOf(values);
    m_backupText = lines;
    m_backupUsable = true;
}

void SystemConfig::openLocked(IniText::Values *fromFile)
{
    const QString mainPath = mainFilePath();
    m_values.clear();
    m_mainState = MainMissing;
    QString why;
    const bool regular = FileOpt::isReadableFile(mainPath, -1, &why);
    if (!regular && !why.isEmpty()) {
        // Read, a pipe would wait for ever and a device never end: whatever is
        // there is no settings file, and never opened.
        const QFileInfo info(mainPath);
        if (m_owner && !(info.isDir() && !info.isSymLink()) && QFile::remove(mainPath))
            log(QStringLiteral("settings: %1 was %2: removed, the settings start without a file")
                    .arg(SysRoot::unmap(mainPath), why));
        else
            log(QStringLiteral("settings: %1 is %2: the settings cannot be kept").arg(SysRoot::unmap(mainPath), why));
    } else if (regular) {
        QByteArray text;
        if (!FileOpt::readSmallFile(mainPath, kMaxSettingsBytes, &text, &why)) {
            log(QStringLiteral("settings: %1 cannot be read, %2").arg(SysRoot::unmap(mainPath), why));
            m_mainState = MainUnreadable;
        } else {
            dropByteOrderMark(mainPath, &text);
            if (!IniText::parse(text, &m_values))
                m_mainState = MainUnreadable;
            else
                m_mainState = isCutOff(text) ? MainCutOff : MainWhole;
        }
    }
    if (fromFile)
        *fromFile = m_values;
    // What the user set and no save has written yet still holds for this
    // session; what the store worked out itself is worked out again.
    for (auto it = m_unsaved.begin(); it != m_unsaved.end();) {
        if (m_userSet.contains(it.key())) {
            m_values.insert(it.key(), it.value());
            ++it;
        } else {
            it = m_unsaved.erase(it);
        }
    }
}

// The settings library takes a text that begins with a UTF-8 byte-order mark
// for no INI text: it is read without the mark, and the file rewritten
// without it when it can be; otherwise the file stays as it is.
void SystemConfig::dropByteOrderMark(const QString &path, QByteArray *text)
{
    static const QByteArray kMark("\xEF\xBB\xBF");
    if (!text->startsWith(kMark))
        return;
    text->remove(0, kMark.size());
    if (writeWhole(path, *text))
        log(QStringLiteral("settings: %1 began with a UTF-8 byte-order mark: rewritten without it").arg(SysRoot::unmap(path)));
    else
        log(QStringLiteral("settings: %1 begins with a UTF-8 byte-order mark and cannot be rewritten now: it stays "
                           "as it is, read without the mark")
                .arg(SysRoot::unmap(path)));
}

// Part copies of the store's own writes that a kill cut short. Nothing else
// is removed: the settings folder may hold copies the user made.
void SystemConfig::removeLeftoverCopies()
{
    for (const QString &file : {mainFilePath(), backupFilePath()}) {
        const QString target = writeTargetOf(file);
        const QString part = partPathOf(target.isEmpty() ? file : target);
        if (isOwnPart(part) && QFile::remove(part))
            log(QStringLiteral("settings: %1, a copy left unfinished, removed").arg(SysRoot::unmap(part)));
    }
}

// Puts `data` in the place of `path` once it has been written under the
// store's part name, flushed, synced and read back equal, as every file of
// the store is written; anything short of that leaves the file as it was.
// A link is followed to its file, a file keeps its mode, one made new takes
// that of `source` (the file it is a copy of) or else the umask's, one that
// may not be written is not, and the settings folder is made when it went.
// Only the program that holds the settings writes.
bool SystemConfig::writeWhole(const QString &path, const QByteArray &data, const QString &source)
{
    if (!m_owner) {
        log(QStringLiteral("settings: %1 not written: another program holds the settings").arg(SysRoot::unmap(path)));
        return false;
    }
    bool linked = false;
    const QString target = writeTargetOf(path, &linked);
    if (target.isEmpty()) {
        log(QStringLiteral("settings: %1 could not be written: its links go round in a loop").arg(SysRoot::unmap(path)));
        return false;
    }
    const QByteArray targetName = QFile::encodeName(target);
    const mode_t kModeBits = S_IRWXU | S_IRWXG | S_IRWXO | S_ISUID | S_ISGID | S_ISVTX;
    mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    bool setMode = true;
    bool existed = false;
    struct stat info;
    if (::stat(targetName.constData(), &info) == 0) {
        if (::access(targetName.constData(), W_OK) != 0) {
            log(QStringLiteral("settings: %1 could not be written, %2: it stays as it was")
                    .arg(SysRoot::unmap(target), QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
        mode = info.st_mode & kModeBits;
        existed = true;
    } else {
        const QString folder = target.left(target.lastIndexOf(QLatin1Char('/')));
        if (!QFileInfo::exists(folder)) {
            // Made again only where the settings file is, never where a link leads.
            if (linked) {
                log(QStringLiteral("settings: %1 could not be written: its link leads into %2, a folder that is not "
                                   "there")
                        .arg(SysRoot::unmap(path), SysRoot::unmap(folder)));
                return false;
            }
            QDir().mkpath(folder);
        }
        if (!source.isEmpty() && ::stat(QFile::encodeName(source).constData(), &info) == 0)
            mode = info.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
        else
            setMode = false;  // the umask decides, as for any new file
    }

    const QString part = partPathOf(target);
    const QByteArray partName = QFile::encodeName(part);
    const int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(partName.constData(), flags, mode);
    if (fd < 0 && errno == EEXIST && isOwnPart(part)) {
        ::unlink(partName.constData());
        fd = ::open(partName.constData(), flags, mode);
    }
    if (fd < 0) {
        log(QStringLiteral("settings: %1 could not be written: %2 cannot be made, %3")
                .arg(SysRoot::unmap(path), SysRoot::unmap(part), QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    QString failure;
    qint64 done = 0;
    while (failure.isEmpty() && done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failure = QStringLiteral("broken off after %1 bytes, %2").arg(done).arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            done += n;
    }
    // The copy keeps the owner of the file it replaces where it may (the
    // superuser saving a user's file); elsewhere it is the saver's, as before.
    if (existed && (info.st_uid != ::geteuid() || info.st_gid != ::getegid())
        && ::fchown(fd, info.st_uid, info.st_gid) != 0)
        log(QStringLiteral("settings: %1 now belongs to this program's user, %2")
                .arg(SysRoot::unmap(target), QString::fromLocal8Bit(std::strerror(errno))));
    if (failure.isEmpty() && ((setMode && ::fchmod(fd, mode) != 0) || ::fsync(fd) != 0))
        failure = QStringLiteral("cannot be synced, %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (failure.isEmpty()) {
        QByteArray back(data.size() + 1, '\0');
        qint64 got = 0;
        for (;;) {
            const ssize_t n = ::pread(fd, back.data() + got, size_t(back.size() - got), got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        if (got != data.size() || back.left(int(got)) != data)
            failure = QStringLiteral("differs from what was written");
    }
    ::close(fd);
    if (failure.isEmpty() && std::rename(partName.constData(), targetName.constData()) != 0)
        failure = QStringLiteral("cannot take its name, %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (!failure.isEmpty()) {
        ::unlink(partName.constData());
        log(QStringLiteral("settings: %1 could not be written (%2): it stays as it was").arg(SysRoot::unmap(path), failure));
        return false;
    }
    // The file and the copy that replaced it are both whole: whichever a
    // power cut leaves, if the folder cannot be synced (logged), will do.
    VerifiedCopy::syncFolder(QFileInfo(target).absolutePath());
    return true;
}

// The keys the backup holds a value of and `values` do not.
QStringList SystemConfig::missingKeysOf(const IniText::Values &values) const
{
    QStringList missing;
    for (auto it = m_backupValues.cbegin(); it != m_backupValues.cend(); ++it) {
        if (!isHeld(it.key(), it.value()))
            continue;
        const auto found = values.constFind(it.key());
        if (found == values.cend() || !isHeld(it.key(), found.value().toString()))
            missing << it.key();
    }
    missing.sort();
    return missing;
}

// Why a start would replace a main file holding `values` by the backup, or
// nothing when it would not.
QString SystemConfig::restoredOverLocked(const IniText::Values &values) const
{
    if (!m_backupUsable)
        return QString();
    const QStringList missing = missingKeysOf(values);
    if (!missing.isEmpty())
        return QStringLiteral("lack %1 key(s) of the backup (%2)").arg(missing.size()).arg(missing.join(QStringLiteral(", ")));
    const QString key = keyOf(kIsn, -1);
    const QString isn = values.value(key).toString();
    const QString backupIsn = m_backupValues.value(key);
    if ((isn.isEmpty() || isn == factoryDefaultIsn()) && !backupIsn.isEmpty() && backupIsn != factoryDefaultIsn())
        return isn.isEmpty() ? QStringLiteral("hold no serial number") : QStringLiteral("hold the factory serial number");
    return QString();
}

// Replaces the main file by the backup and reads it again; `fromFile` gets
// what the main file then holds, or what the session holds in its place.
int SystemConfig::restoreLocked(IniText::Values *fromFile)
{
    m_mainFoundDamaged = true;
    // The backup as it is now: the maintenance screens may have replaced it.
    loadBackupLocked();
    const QString mainPath = mainFilePath();
    if (!m_backupUsable) {
        log(QStringLiteral("settings: no usable backup: %1 stays as it is").arg(SysRoot::unmap(mainPath)));
        openLocked(fromFile);
    } else if (writeWhole(mainPath, m_backupText, backupFilePath())) {
        m_mainFoundDamaged = false;
        openLocked(fromFile);
    } else {
        holdBackupUnsavedLocked(fromFile);
    }
    return kSyncsAfterCopy;
}

// A restore that could not be written: the session goes on as the restore
// would have left it, the backup's values under those the user set and that
// are not saved yet, and the next save that succeeds writes them all. Nothing
// of the damaged file, and no default a getter wrote meanwhile, is kept:
// either would be saved for good in the backup's place.
void SystemConfig::holdBackupUnsavedLocked(IniText::Values *fromFile)
{
    log(QStringLiteral("settings: the backup could not be restored: %1 stays as it is; the backup's values hold for "
                       "this session and are written with the next save that succeeds")
            .arg(SysRoot::unmap(mainFilePath())));
    Values held;
    IniText::parse(m_backupText, &held);
    for (const QString &key : qAsConst(m_userSet))
        held.insert(key, m_unsaved.value(key));
    m_values = held;
    m_unsaved = held;
    m_mainState = MainHeld;
    if (fromFile)
        *fromFile = held;
}

bool SystemConfig::backUpLocked(int *syncsOwed)
{
    const QString mainPath = mainFilePath();
    const QString backupPath = backupFilePath();
    if (m_backupReadFailed && m_mainFoundDamaged) {
        log(QStringLiteral("settings: the backup %1 could not be read and %2 was found damaged: the backup is kept as "
                           "it is")
                .arg(SysRoot::unmap(backupPath), SysRoot::unmap(mainPath)));
        return false;
    }
    const QStringList missing = missingKeysOf(m_values);
    if (!missing.isEmpty()) {
        log(QStringLiteral("settings: %1 still lacks %2 key(s) of its backup: the backup is kept as it is")
                .arg(SysRoot::unmap(mainPath))
                .arg(missing.size()));
        return false;
    }
    if (!m_unsaved.isEmpty() && !saveLocked()) {
        log(QStringLiteral("settings: %1 could not be saved: the backup is kept as it is").arg(SysRoot::unmap(mainPath)));
        return false;
    }
    // Only a whole file becomes the backup.
    QByteArray text;
    QString why;
    if (!FileOpt::readSmallFile(mainPath, kMaxSettingsBytes, &text, &why)) {
        log(QStringLiteral("settings: %1 cannot be read%2: the backup is kept as it is")
                .arg(SysRoot::unmap(mainPath), why.isEmpty() ? QString() : QStringLiteral(", ") + why));
        return false;
    }
    if (isCutOff(text)) {
        log(QStringLiteral("settings: %1 is cut off in its last line: the backup is kept as it is")
                .arg(SysRoot::unmap(mainPath)));
        return false;
    }
    Values values;
    if (!IniText::parse(text, &values)) {
        log(QStringLiteral("settings: %1 is no valid INI text: the backup is kept as it is").arg(SysRoot::unmap(mainPath)));
        return false;
    }
    *syncsOwed += kSyncsAfterCopy;
    if (!writeWhole(backupPath, text, mainPath)) {
        log(QStringLiteral("settings: the backup %1 could not be replaced: it stays as it was")
                .arg(SysRoot::unmap(backupPath)));
        return false;
    }
    m_backupValues = textsOf(values);
    m_backupText = text;
    m_backupUsable = true;
    return true;
}

bool SystemConfig::backUp()
{
    QMutexLocker locker(&m_mutex);
    claimLocked();
    int syncs = 0;
    const bool backedUp = backUpLocked(&syncs);
    locker.unlock();
    runSync(syncs);
    return backedUp;
}

QString SystemConfig::replacementLocked(const KeyDef &def, const QString &key, const QString &stored) const
{
    const QString fromBackup = m_backupValues.value(key);
    const bool useBackup = isGoodValue(def, fromBackup);
    const QString replacement = useBackup ? fromBackup : defaultValueText(def);
    log(QStringLiteral("settings: %1 holds \"%2\", outside its range, a damaged value: %3 \"%4\" is used")
            .arg(key, stored, useBackup ? QStringLiteral("the backup's value") : QStringLiteral("the default"),
                 replacement));
    return replacement;
}

QString SystemConfig::backupValueLocked(const KeyDef &def, const QString &key) const
{
    // The serial number keeps its own rule: an empty one reads as the factory
    // default, which restores the whole backup. A key the file holds empty
    // was stored so: only a key missing from the file (or a number held
    // empty, which no setter stores) takes the backup's value.
    const auto stored = m_values.constFind(key);
    if (&def == &kIsn || (stored != m_values.cend() && isHeld(key, stored.value().toString())))
        return QString();
    const QString fromBackup = m_backupValues.value(key);
    if (!isGoodValue(def, fromBackup))
        return QString();
    log(QStringLiteral("settings: %1 is missing: the backup's value \"%2\" is used").arg(key, fromBackup));
    return fromBackup;
}

int SystemConfig::repairRangesLocked()
{
    bool repaired = false;
    for (const QString &key : m_values.keys()) {
        const KeyDef *def = defOfKey(key);
        const QString stored = m_values.value(key).toString();
        if (!def || !isOutOfRange(*def, stored))
            continue;
        const QString replacement = replacementLocked(*def, key, stored);
        m_values.insert(key, replacement);
        m_unsaved.insert(key, replacement);
        repaired = true;
    }
    if (!repaired)
        return 0;
    if (!saveLocked())
        log(QStringLiteral("settings: %1 could not be saved: the repaired values hold for this session")
                .arg(SysRoot::unmap(mainFilePath())));
    return kSyncsPerWrite;
}

bool SystemConfig::setDefaultsOnce(const QStringList &keys)
{
    QMutexLocker locker(&m_mutex);
    claimLocked();
    QStringList written;
    int syncs = 0;
    for (const QString &key : keys) {
        const KeyDef *def = defOfKey(key);
        if (!def || !def->writesDefault)
            continue;
        // As the getters: only an empty value is written, and an empty text
        // that is the user's stays.
        const QString stored = readTextLocked(key);
        if (!stored.isEmpty() || (def->keepsEmpty && m_values.contains(key)))
            continue;
        QString value = backupValueLocked(*def, key);
        if (value.isEmpty())
            value = def == &kDatetimeStart ? QString::number(Clock::now().toSecsSinceEpoch()) : defaultValueText(*def);
        m_values.insert(key, value);
        m_unsaved.insert(key, value);
        written << key;
        syncs = qMax(syncs, def->syncs);
    }
    if (written.isEmpty())
        return true;
    const bool saved = saveLocked();
    if (!saved)
        log(QStringLiteral("settings: %1 could not be saved: the values of %2 hold for this session and are written "
                           "with the next save that succeeds")
                .arg(SysRoot::unmap(mainFilePath()), written.join(QStringLiteral(", "))));
    locker.unlock();
    runSync(syncs);
    return saved;
}

void SystemConfig::restoringBackup()
{
    QMutexLocker locker(&m_mutex);
    claimLocked();
    const int syncs = restoreLocked();
    locker.unlock();
    runSync(syncs);
}

void SystemConfig::checkConfigFile()
{
    // What is not saved yet is tried once more; then the file is read again
    // as it is now on the medium and judged as at start.
    QMutexLocker locker(&m_mutex);
    claimLocked();
    if (!m_unsaved.isEmpty())
        saveLocked();
    locker.unlock();
    runSync(kSyncsBeforeCheck);

    locker.relock();
    int syncs = judgeMainLocked(false);
    isnLocked(&syncs);
    locker.unlock();
    runSync(syncs);
}

void SystemConfig::runSync(int times)
{
    for (int i = 0; i < times; ++i)
        CommandRunner::run(QStringLiteral("sync"));
}

QString SystemConfig::keyOf(const KeyDef &def, int index)
{
    const QString key = QString::fromLatin1(def.key);
    return index < 0 ? key : key.arg(index);
}

QString SystemConfig::readTextLocked(const QString &key) const
{
    return m_values.value(key).toString();
}

int SystemConfig::storeLocked(const QString &key, const QString &text, const KeyDef &def, bool *saved, bool byUser)
{
    if (byUser) {
        // A value that would make the next start replace the file by the
        // backup is never taken: it would undo every save after it.
        Values meant = m_values;
        meant.insert(key, text);
        const QString why = restoredOverLocked(meant);
        if (!why.isEmpty()) {
            log(QStringLiteral("settings: %1 \"%2\" refused: the file would %3, and the next start would restore the "
                               "backup over it")
                    .arg(key, text, why));
            *saved = false;
            return 0;
        }
        m_userSet.insert(key);
    } else {
        m_userSet.remove(key);
    }
    m_values.insert(key, text);
    m_unsaved.insert(key, text);
    *saved = saveLocked();
    if (!*saved)
        log(QStringLiteral("settings: %1 could not be saved: the new %2 holds for this session and is written with "
                           "the next save that succeeds")
                .arg(SysRoot::unmap(mainFilePath()), key));
    return def.syncs;
}

bool SystemConfig::storeUnlocking(QMutexLocker *locker, const QString &key, const QString &text, const KeyDef &def,
                                  bool byUser)
{
    bool saved = false;
    const int syncs = storeLocked(key, text, def, &saved, byUser);
    locker->unlock();
    runSync(syncs);
    return saved;
}

// Writes the settings, with every value not saved yet; false when the file
// could not be written, and those values wait for the next save.
bool SystemConfig::saveLocked()
{
    // What the file will hold is read back before it is written: a value
    // that would not read as it was set is never saved as done.
    const QByteArray text = IniText::render(m_values);
    Values back;
    if (!IniText::parse(text, &back) || !IniText::same(back, m_values)) {
        log(QStringLiteral("settings: %1 not written: its text does not read back as the values meant")
                .arg(SysRoot::unmap(mainFilePath())));
        return false;
    }
    const QString why = restoredOverLocked(m_values);
    if (!why.isEmpty()) {
        log(QStringLiteral("settings: %1 not written: it would %2, and the next start would restore the backup over it")
                .arg(SysRoot::unmap(mainFilePath()), why));
        return false;
    }
    if (!writeWhole(mainFilePath(), text))
        return false;
    m_unsaved.clear();
    m_userSet.clear();
    m_mainState = MainWhole;
    return true;
}

QString SystemConfig::isnLocked(int *syncsOwed)
{
    const QString key = keyOf(kIsn, -1);
    const QString stored = readTextLocked(key);
    if (!stored.isEmpty())
        return stored;
    const QString def = defaultTextOf(kIsn);
    bool saved = false;
    *syncsOwed += storeLocked(key, def, kIsn, &saved, false);
    return def;
}

qint64 SystemConfig::getInteger(const KeyDef &def, int index)
{
    const QString key = keyOf(def, index);
    QMutexLocker locker(&m_mutex);
    claimLocked();
    const QString stored = readTextLocked(key);

    if (def.trace == KeyDef::TraceRunMode)
        qDebug() << "tmpVal is" << stored;
    else if (def.trace == KeyDef::TraceRootfs)
        qDebug() << stored;
    else if (def.trace == KeyDef::TraceMaintain)
        qDebug() << "get_maintain_mark" << __LINE__ << "ERR:" << stored;

    // What is written and returned instead of the stored text, if anything.
    QString replacement;
    if (stored.isEmpty()) {
        replacement = backupValueLocked(def, key);
    } else {
        if (def.trace == KeyDef::TraceRunMode)
            qDebug() << "tmpVal not is empty";
        if (isOutOfRange(def, stored)) {
            // Never the low bits of a number too large: that is no value the key had.
            replacement = replacementLocked(def, key, stored);
        } else {
            bool ok = false;
            qint64 value = &def == &kDatetimeStart ? qint64(stored.toUInt(&ok)) : qint64(stored.toInt(&ok));
            return ok ? value : 0;
        }
    }

    qint64 value = 0;
    if (!replacement.isEmpty())
        value = replacement.toLongLong();
    else
        value = &def == &kDatetimeStart ? Clock::now().toSecsSinceEpoch() : qint64(def.defaultNumber);
    // Written before the lock is let go: a setter of the key in between
    // would see its value replaced by this one.
    const QString valueText = QString::number(value);
    traceIntegerWrite(def, valueText);
    storeUnlocking(&locker, key, valueText, def);
    if (stored.isEmpty() && def.trace == KeyDef::TraceRunMode)
        qDebug() << "tmpVal is empty";
    return value;
}

void SystemConfig::traceIntegerWrite(const KeyDef &def, const QString &valueText)
{
    if (def.trace == KeyDef::TraceRootfs)
        qDebug() << valueText;
    else if (def.trace == KeyDef::TraceMaintain)
        qDebug() << "set_maintain_mark" << __LINE__ << "ERR:" << valueText;
}

bool SystemConfig::setInteger(const KeyDef &def, qint64 value, int index)
{
    if (!inRange(def, double(value))) {
        if (def.refusalSignature)
            qDebug() << def.refusalSignature << def.refusalError;
        return true;  // dropped as before: no save failed
    }
    const QString valueText = QString::number(value);
    traceIntegerWrite(def, valueText);
    QMutexLocker locker(&m_mutex);
    claimLocked();
    return storeUnlocking(&locker, keyOf(def, index), valueText, def, true);
}

double SystemConfig::getReal(const KeyDef &def, int index)
{
    const QString key = keyOf(def, index);
    QMutexLocker locker(&m_mutex);
    claimLocked();
    const QString stored = readTextLocked(key);
    QString replacement;
    if (stored.isEmpty()) {
        replacement = backupValueLocked(def, key);
    } else if (isOutOfRange(def, stored)) {
        replacement = replacementLocked(def, key, stored);
    } else {
        bool ok = false;
        const double value = stored.toDouble(&ok);
        return ok ? value : 0.0;
    }
    const double value = replacement.isEmpty() ? def.defaultNumber : replacement.toDouble();
    storeUnlocking(&locker, key, realText(value), def);
    return value;
}

bool SystemConfig::setReal(const KeyDef &def, double value, int index)
{
    if (!inRange(def, value))
        return true;  // dropped as before: no save failed
    QMutexLocker locker(&m_mutex);
    claimLocked();
    return storeUnlocking(&locker, keyOf(def, index), realText(value), def, true);
}

QString SystemConfig::getText(const KeyDef &def)
{
    const QString key = keyOf(def, -1);
    QMutexLocker locker(&m_mutex);
    claimLocked();
    const QString stored = readTextLocked(key);
    if (!stored.isEmpty() || (def.keepsEmpty && m_values.contains(key)))
        return stored;
    const QString fromBackup = backupValueLocked(def, key);
    const QString value = fromBackup.isEmpty() ? defaultTextOf(def) : fromBackup;
    if (def.writesDefault)
        storeUnlocking(&locker, key, value, def);
    return value;
}

bool SystemConfig::setText(const KeyDef &def, const QString &value)
{
    QMutexLocker locker(&m_mutex);
    claimLocked();
    return storeUnlocking(&locker, keyOf(def, -1), value, def, true);
}

// --- Dates, language, sound and display

int SystemConfig::getDateFormat() { return int(getInteger(kDateFormat)); }
bool SystemConfig::setDateFormat(int format) { return setInteger(kDateFormat, format); }
int SystemConfig::getSystemLanguage() { return int(getInteger(kSystemLanguage)); }
bool SystemConfig::setSystemLanguage(int language) { return setInteger(kSystemLanguage, language); }
int SystemConfig::getSoundOnOff() { return int(getInteger(kSoundOnOff)); }
bool SystemConfig::setSoundOnOff(int onOff) { return setInteger(kSoundOnOff, onOff); }
int SystemConfig::getBacklight() { return int(getInteger(kBacklight)); }
bool SystemConfig::setBacklight(int level) { return setInteger(kBacklight, level); }
int SystemConfig::getItemLanguage() { return int(getInteger(kItemLanguage)); }
bool SystemConfig::setItemLanguage(int language) { return setInteger(kItemLanguage, language); }

// --- Printing

QString SystemConfig::getPrintTitle()
{
    const QString title = getText(kPrintTitle);
    if (title == QLatin1String(kPrintTitle.defaultText))
        return QCoreApplication::translate("QObject", "检验报告单");
    return title;
}

bool SystemConfig::setPrintTitle(QString title) { return setText(kPrintTitle, title); }
int SystemConfig::getPrintDevice() { return int(getInteger(kPrintDevice)); }
bool SystemConfig::setPrintDevice(int device) { return setInteger(kPrintDevice, device); }
int SystemConfig::getPrintMode() { return int(getInteger(kPrintMode)); }
bool SystemConfig::setPrintMode(int mode) { return setInteger(kPrintMode, mode); }

// --- Temperature control

double SystemConfig::getTestTemp() { return getReal(kTestTemp); }
bool SystemConfig::setTestTemp(double temp) { return setReal(kTestTemp, temp); }
double SystemConfig::getTestTempCal() { return getReal(kTestTempCal); }
bool SystemConfig::setTestTempCal(double cal) { return setReal(kTestTempCal, cal); }
double SystemConfig::getHeatColdP() { return getReal(kHeatColdP); }
bool SystemConfig::setHeatColdP(double value) { return setReal(kHeatColdP, value); }
double SystemConfig::getHeatColdI() { return getReal(kHeatColdI); }
bool SystemConfig::setHeatColdI(double value) { return setReal(kHeatColdI, value); }
double SystemConfig::getHeatColdD() { return getReal(kHeatColdD); }
bool SystemConfig::setHeatColdD(double value) { return setReal(kHeatColdD, value); }
double SystemConfig::getFunP() { return getReal(kFunP); }
bool SystemConfig::setFunP(double value) { return setReal(kFunP, value); }
double SystemConfig::getFunI() { return getReal(kFunI); }
bool SystemConfig::setFunI(double value) { return setReal(kFunI, value); }
double SystemConfig::getFunD() { return getReal(kFunD); }
bool SystemConfig::setFunD(double value) { return setReal(kFunD, value); }

// --- Optics and analysis

double SystemConfig::getFamHexCrosstalk(unsigned char hole) { return getReal(kFamHexCrosstalk, hole); }
bool SystemConfig::setFamHexCrosstalk(unsigned char hole, double value) { return setReal(kFamHexCrosstalk, value, hole); }
double SystemConfig::getFamHexCorrectiontalk(unsigned char hole) { return getReal(kFamHexCorrection, hole); }
bool SystemConfig::setFamHexCorrectiontalk(unsigned char hole, double value) { return setReal(kFamHexCorrection, value, hole); }
unsigned char SystemConfig::getTestModel() { return static_cast<unsigned char>(getInteger(kTestModel)); }
bool SystemConfig::setTestModel(unsigned char mode) { return setInteger(kTestModel, mode); }
unsigned char SystemConfig::getSetLedLevel(unsigned char pos) { return static_cast<unsigned char>(getInteger(kSetLedLevel, pos)); }
bool SystemConfig::setSetLedLevel(unsigned char pos, unsigned char level) { return setInteger(kSetLedLevel, level, pos); }
unsigned char SystemConfig::getPdGain(unsigned char pd) { return static_cast<unsigned char>(getInteger(kPdGain, pd)); }
bool SystemConfig::setPdGain(unsigned char pd, unsigned char gain) { return setInteger(kPdGain, gain, pd); }
unsigned char SystemConfig::getLedLevel(unsigned char index) { return static_cast<unsigned char>(getInteger(kLedLevel, index)); }
bool SystemConfig::setLedLevel(unsigned char index, unsigned char level) { return setInteger(kLedLevel, level, index); }
unsigned char SystemConfig::getSetTempLevel(unsigned char index) { return static_cast<unsigned char>(getInteger(kSetTempLevel, index)); }
bool SystemConfig::setSetTempLevel(unsigned char index, unsigned char level) { return setInteger(kSetTempLevel, level, index); }

// --- Identity and hardware variants

QString SystemConfig::getISN() { return getText(kIsn); }
bool SystemConfig::setISN(QString isn) { return setText(kIsn, isn); }
int SystemConfig::getSensorVer() { return int(getInteger(kSensorVer)); }
bool SystemConfig::setSensorVer(int ver) { return setInteger(kSensorVer, ver); }
int SystemConfig::getLidSensorVer() { return int(getInteger(kLidSensorVer)); }
bool SystemConfig::setLidSensorVer(int ver) { return setInteger(kLidSensorVer, ver); }
int SystemConfig::getFunVer() { return int(getInteger(kFunVer)); }
bool SystemConfig::setFunVer(int ver) { return setInteger(kFunVer, ver); }
unsigned char SystemConfig::getProjectMode() { return static_cast<unsigned char>(getInteger(kProjectMode)); }
bool SystemConfig::setProjectMode(unsigned char mode) { return setInteger(kProjectMode, mode); }

// --- Run, power and system state

int SystemConfig::getRunMode() { return int(getInteger(kRunMode)); }
bool SystemConfig::setRunMode(int cycles) { return setInteger(kRunMode, cycles); }
int SystemConfig::getShutdownFlag() { return int(getInteger(kShutdownFlag)); }
bool SystemConfig::setShutdownFlag(int flag) { return setInteger(kShutdownFlag, flag); }
unsigned int SystemConfig::getDatetimeStart() { return static_cast<unsigned int>(getInteger(kDatetimeStart)); }
bool SystemConfig::setDatetimeStart(unsigned int secs) { return setInteger(kDatetimeStart, secs); }
unsigned char SystemConfig::get_system_rootfs_update() { return static_cast<unsigned char>(getInteger(kRootfsUpdate)); }
bool SystemConfig::set_system_rootfs_update(unsigned char flag) { return setInteger(kRootfsUpdate, flag); }
unsigned char SystemConfig::get_maintain_mark() { return static_cast<unsigned char>(getInteger(kMaintainMark)); }
bool SystemConfig::set_maintain_mark(unsigned char mark) { return setInteger(kMaintainMark, mark); }

// --- Network and links

unsigned char SystemConfig::getNetworkMethod() { return static_cast<unsigned char>(getInteger(kNetworkMethod)); }
bool SystemConfig::setNetworkMethod(unsigned char method) { return setInteger(kNetworkMethod, method); }
QString SystemConfig::getIpAddress() { return getText(kIpAddress); }

bool SystemConfig::setIpAddress(QString ip)
{
    return setText(kIpAddress, ip.isEmpty() ? QString::fromLatin1(kIpAddress.defaultText) : ip);
}

unsigned char SystemConfig::getCom() { return static_cast<unsigned char>(getInteger(kCom)); }
bool SystemConfig::setCom(unsigned char com) { return setInteger(kCom, com); }

// --- Software versions

QString SystemConfig::getSoftAppVer() { return getText(kSoftAppVer); }
bool SystemConfig::setSoftAppVer(QString ver) { return setText(kSoftAppVer, ver); }
QString SystemConfig::getSoftVer() { return getText(kSoftVer); }
bool SystemConfig::setSoftVer(QString ver) { return setText(kSoftVer, ver); }

// --- Access codes

QString SystemConfig::getMaintainCodeHash() { return getText(kMaintainCode); }
bool SystemConfig::setMaintainCodeHash(QString hash) { return setText(kMaintainCode, hash); }
QString SystemConfig::getCategoryCodeHash() { return getText(kCategoryCode); }
bool SystemConfig::setCategoryCodeHash(QString hash) { return setText(kCategoryCode, hash); }
