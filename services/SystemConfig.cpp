#include "services/SystemConfig.h"

#include "platform/Clock.h"
#include "platform/CommandRunner.h"
#include "platform/SysRoot.h"
#include "services/SecretStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSettings>

namespace {

const char kMainFile[] = "/app/config/SystemConfig.ini";
const char kBackupFile[] = "/app/config/SystemConfig_backup.ini";
const char kFactoryIsn[] = "2019000001";

const int kSyncsPerWrite = 2;
const int kSyncsMaintainMark = 3;
const int kSyncsRootfsUpdate = 15;
const int kSyncsAfterCopy = 1;
const int kSyncsBeforeCheck = 2;
const int kByteMask = 0xFF;

// Copies a whole file through a temporary file and a rename, so that the
// target is either the old file or the new one after a power cut.
bool copyFileAtomically(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    if (target.write(data) != data.size()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

} // namespace

// How one key is read and written; the table below holds every key.
struct SystemConfig::KeyDef
{
    enum Trace { NoTrace, TraceRunMode, TraceRootfs, TraceMaintain };

    const char *key;
    double defaultNumber;
    const char *defaultText;
    bool ranged;
    double min;
    double max;
    const char *refusalSignature;  // non-null: a refused value is logged
    const char *refusalError;
    bool repairOnRead;              // a stored value outside the range reads as the default
    bool writesDefault;
    bool eightBit;
    int syncs;
    Trace trace;
};

namespace {

using KeyDef = SystemConfig::KeyDef;

constexpr KeyDef number(const char *key, double def)
{
    return {key, def, nullptr, false, 0, 0, nullptr, nullptr, false, true, false, kSyncsPerWrite, KeyDef::NoTrace};
}

constexpr KeyDef ranged(const char *key, double def, double min, double max)
{
    return {key, def, nullptr, true, min, max, nullptr, nullptr, false, true, false, kSyncsPerWrite, KeyDef::NoTrace};
}

constexpr KeyDef byte(const char *key, double def)
{
    return {key, def, nullptr, false, 0, 0, nullptr, nullptr, false, true, true, kSyncsPerWrite, KeyDef::NoTrace};
}

constexpr KeyDef rangedByte(const char *key, double def, double min, double max)
{
    return {key, def, nullptr, true, min, max, nullptr, nullptr, false, true, true, kSyncsPerWrite, KeyDef::NoTrace};
}

// The four integer settings that log a refused value and repair a stored one.
constexpr KeyDef guarded(const char *key, double def, double max, const char *signature, const char *error)
{
    return {key, def, nullptr, true, 0, max, signature, error, true, true, false, kSyncsPerWrite, KeyDef::NoTrace};
}

constexpr KeyDef text(const char *key, const char *def, bool writesDefault = true)
{
    return {key, 0, def, false, 0, 0, nullptr, nullptr, false, writesDefault, false, kSyncsPerWrite, KeyDef::NoTrace};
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

const KeyDef kPrintTitle = text("PrintConfig/Title", "inspection report");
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
    const QString mainPath = mainFilePath();
    const QString backupPath = backupFilePath();

    // Only this process saves the file through the settings library; a lock
    // left by a save that a power cut interrupted would stall the first write
    // until it counts as stale.
    QFile::remove(mainPath + QStringLiteral(".lock"));

    if (!QFileInfo::exists(mainPath)) {
        copyFileAtomically(backupPath, mainPath);
        runSync(kSyncsAfterCopy);
    }

    m_settings = new QSettings(mainPath, QSettings::IniFormat);

    QMutexLocker locker(&m_mutex);
    int syncs = 0;
    if (m_settings->status() != QSettings::NoError || mainFileLooksCutOff())
        syncs += restoreLocked();

    if (isnLocked(&syncs) == factoryDefaultIsn())
        syncs += restoreLocked();

    if (isnLocked(&syncs) != factoryDefaultIsn()) {
        m_settings->sync();
        copyFileAtomically(mainPath, backupPath);
        syncs += kSyncsAfterCopy;
    }
    locker.unlock();
    runSync(syncs);
}

SystemConfig::~SystemConfig()
{
    QMutexLocker locker(&m_mutex);
    delete m_settings;
    m_settings = nullptr;
}

void SystemConfig::initConfig()
{
}

// QSettings always ends what it writes with a line feed, and it saves through
// a temporary file; a main file without one was cut off by something else.
bool SystemConfig::mainFileLooksCutOff() const
{
    QFile file(mainFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size == 0)
        return false;
    file.seek(size - 1);
    char last = 0;
    return !file.getChar(&last) || last != '\n';
}

int SystemConfig::restoreLocked()
{
    delete m_settings;  // writes pending changes first
    const QString mainPath = mainFilePath();
    const QFileInfo before(mainPath);
    const bool existed = before.exists();
    const qint64 oldSize = before.size();
    const QDateTime oldTime = before.lastModified();

    if (copyFileAtomically(backupFilePath(), mainPath) && existed) {
        // The settings library keeps parsed files by path and takes a file of
        // the same size and modification time for unchanged: make sure the
        // restored file never looks like the one it replaced.
        const QFileInfo after(mainPath);
        if (after.size() == oldSize && after.lastModified() == oldTime) {
            QFile file(mainPath);
            if (file.open(QIODevice::ReadWrite))
                file.setFileTime(oldTime.addSecs(1), QFileDevice::FileModificationTime);
        }
    }
    m_settings = new QSettings(mainPath, QSettings::IniFormat);
    return kSyncsAfterCopy;
}

void SystemConfig::restoringBackup()
{
    QMutexLocker locker(&m_mutex);
    const int syncs = restoreLocked();
    locker.unlock();
    runSync(syncs);
}

void SystemConfig::checkConfigFile()
{
    QMutexLocker locker(&m_mutex);
    m_settings->sync();
    locker.unlock();
    runSync(kSyncsBeforeCheck);

    locker.relock();
    int syncs = 0;
    if (isnLocked(&syncs) == factoryDefaultIsn())
        syncs += restoreLocked();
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
    return m_settings->value(key).toString();
}

int SystemConfig::storeLocked(const QString &key, const QString &text, const KeyDef &def)
{
    m_settings->setValue(key, text);
    m_settings->sync();
    return def.syncs;
}

QString SystemConfig::isnLocked(int *syncsOwed)
{
    const QString key = keyOf(kIsn, -1);
    const QString stored = readTextLocked(key);
    if (!stored.isEmpty())
        return stored;
    const QString def = defaultTextOf(kIsn);
    *syncsOwed += storeLocked(key, def, kIsn);
    return def;
}

qint64 SystemConfig::getInteger(const KeyDef &def, int index)
{
    const QString key = keyOf(def, index);
    QMutexLocker locker(&m_mutex);
    const QString stored = readTextLocked(key);

    if (def.trace == KeyDef::TraceRunMode)
        qDebug() << "tmpVal is" << stored;
    else if (def.trace == KeyDef::TraceRootfs)
        qDebug() << stored;
    else if (def.trace == KeyDef::TraceMaintain)
        qDebug() << "get_maintain_mark" << __LINE__ << "ERR:" << stored;

    qint64 value = 0;
    bool useDefault = stored.isEmpty();
    if (!useDefault) {
        if (def.trace == KeyDef::TraceRunMode)
            qDebug() << "tmpVal not is empty";
        bool ok = false;
        value = &def == &kDatetimeStart ? qint64(stored.toUInt(&ok)) : qint64(stored.toInt(&ok));
        if (!ok)
            return 0;
        if (def.eightBit)
            value &= kByteMask;
        if (def.repairOnRead && !inRange(def, double(value)))
            useDefault = true;
    }
    if (!useDefault)
        return value;

    value = &def == &kDatetimeStart ? Clock::now().toSecsSinceEpoch() : qint64(def.defaultNumber);
    locker.unlock();
    setInteger(def, value, index);
    if (def.trace == KeyDef::TraceRunMode)
        qDebug() << "tmpVal is empty";
    return value;
}

void SystemConfig::setInteger(const KeyDef &def, qint64 value, int index)
{
    if (!inRange(def, double(value))) {
        if (def.refusalSignature)
            qDebug() << def.refusalSignature << def.refusalError;
        return;
    }
    const QString valueText = QString::number(value);
    if (def.trace == KeyDef::TraceRootfs)
        qDebug() << valueText;
    else if (def.trace == KeyDef::TraceMaintain)
        qDebug() << "set_maintain_mark" << __LINE__ << "ERR:" << valueText;

    QMutexLocker locker(&m_mutex);
    const int syncs = storeLocked(keyOf(def, index), valueText, def);
    locker.unlock();
    runSync(syncs);
}

double SystemConfig::getReal(const KeyDef &def, int index)
{
    const QString key = keyOf(def, index);
    QMutexLocker locker(&m_mutex);
    const QString stored = readTextLocked(key);
    if (!stored.isEmpty()) {
        bool ok = false;
        const double value = stored.toDouble(&ok);
        return ok ? value : 0.0;
    }
    locker.unlock();
    setReal(def, def.defaultNumber, index);
    return def.defaultNumber;
}

void SystemConfig::setReal(const KeyDef &def, double value, int index)
{
    if (!inRange(def, value))
        return;
    QMutexLocker locker(&m_mutex);
    const int syncs = storeLocked(keyOf(def, index), realText(value), def);
    locker.unlock();
    runSync(syncs);
}

QString SystemConfig::getText(const KeyDef &def)
{
    const QString key = keyOf(def, -1);
    QMutexLocker locker(&m_mutex);
    const QString stored = readTextLocked(key);
    if (!stored.isEmpty())
        return stored;
    locker.unlock();
    const QString value = defaultTextOf(def);
    if (def.writesDefault)
        setText(def, value);
    return value;
}

void SystemConfig::setText(const KeyDef &def, const QString &value)
{
    QMutexLocker locker(&m_mutex);
    const int syncs = storeLocked(keyOf(def, -1), value, def);
    locker.unlock();
    runSync(syncs);
}

// --- Dates, language, sound and display

int SystemConfig::getDateFormat() { return int(getInteger(kDateFormat)); }
void SystemConfig::setDateFormat(int format) { setInteger(kDateFormat, format); }
int SystemConfig::getSystemLanguage() { return int(getInteger(kSystemLanguage)); }
void SystemConfig::setSystemLanguage(int language) { setInteger(kSystemLanguage, language); }
int SystemConfig::getSoundOnOff() { return int(getInteger(kSoundOnOff)); }
void SystemConfig::setSoundOnOff(int onOff) { setInteger(kSoundOnOff, onOff); }
int SystemConfig::getBacklight() { return int(getInteger(kBacklight)); }
void SystemConfig::setBacklight(int level) { setInteger(kBacklight, level); }
int SystemConfig::getItemLanguage() { return int(getInteger(kItemLanguage)); }
void SystemConfig::setItemLanguage(int language) { setInteger(kItemLanguage, language); }

// --- Printing

QString SystemConfig::getPrintTitle()
{
    const QString title = getText(kPrintTitle);
    if (title == QLatin1String(kPrintTitle.defaultText))
        return QCoreApplication::translate("QObject", "检验报告单");
    return title;
}

void SystemConfig::setPrintTitle(QString title) { setText(kPrintTitle, title); }
int SystemConfig::getPrintDevice() { return int(getInteger(kPrintDevice)); }
void SystemConfig::setPrintDevice(int device) { setInteger(kPrintDevice, device); }
int SystemConfig::getPrintMode() { return int(getInteger(kPrintMode)); }
void SystemConfig::setPrintMode(int mode) { setInteger(kPrintMode, mode); }

// --- Temperature control

double SystemConfig::getTestTemp() { return getReal(kTestTemp); }
void SystemConfig::setTestTemp(double temp) { setReal(kTestTemp, temp); }
double SystemConfig::getTestTempCal() { return getReal(kTestTempCal); }
void SystemConfig::setTestTempCal(double cal) { setReal(kTestTempCal, cal); }
double SystemConfig::getHeatColdP() { return getReal(kHeatColdP); }
void SystemConfig::setHeatColdP(double value) { setReal(kHeatColdP, value); }
double SystemConfig::getHeatColdI() { return getReal(kHeatColdI); }
void SystemConfig::setHeatColdI(double value) { setReal(kHeatColdI, value); }
double SystemConfig::getHeatColdD() { return getReal(kHeatColdD); }
void SystemConfig::setHeatColdD(double value) { setReal(kHeatColdD, value); }
double SystemConfig::getFunP() { return getReal(kFunP); }
void SystemConfig::setFunP(double value) { setReal(kFunP, value); }
double SystemConfig::getFunI() { return getReal(kFunI); }
void SystemConfig::setFunI(double value) { setReal(kFunI, value); }
double SystemConfig::getFunD() { return getReal(kFunD); }
void SystemConfig::setFunD(double value) { setReal(kFunD, value); }

// --- Optics and analysis

double SystemConfig::getFamHexCrosstalk(unsigned char hole) { return getReal(kFamHexCrosstalk, hole); }
void SystemConfig::setFamHexCrosstalk(unsigned char hole, double value) { setReal(kFamHexCrosstalk, value, hole); }
double SystemConfig::getFamHexCorrectiontalk(unsigned char hole) { return getReal(kFamHexCorrection, hole); }
void SystemConfig::setFamHexCorrectiontalk(unsigned char hole, double value) { setReal(kFamHexCorrection, value, hole); }
unsigned char SystemConfig::getTestModel() { return static_cast<unsigned char>(getInteger(kTestModel)); }
void SystemConfig::setTestModel(unsigned char mode) { setInteger(kTestModel, mode); }
unsigned char SystemConfig::getSetLedLevel(unsigned char pos) { return static_cast<unsigned char>(getInteger(kSetLedLevel, pos)); }
void SystemConfig::setSetLedLevel(unsigned char pos, unsigned char level) { setInteger(kSetLedLevel, level, pos); }
unsigned char SystemConfig::getPdGain(unsigned char pd) { return static_cast<unsigned char>(getInteger(kPdGain, pd)); }
void SystemConfig::setPdGain(unsigned char pd, unsigned char gain) { setInteger(kPdGain, gain, pd); }
unsigned char SystemConfig::getLedLevel(unsigned char index) { return static_cast<unsigned char>(getInteger(kLedLevel, index)); }
void SystemConfig::setLedLevel(unsigned char index, unsigned char level) { setInteger(kLedLevel, level, index); }
unsigned char SystemConfig::getSetTempLevel(unsigned char index) { return static_cast<unsigned char>(getInteger(kSetTempLevel, index)); }
void SystemConfig::setSetTempLevel(unsigned char index, unsigned char level) { setInteger(kSetTempLevel, level, index); }

// --- Identity and hardware variants

QString SystemConfig::getISN() { return getText(kIsn); }
void SystemConfig::setISN(QString isn) { setText(kIsn, isn); }
int SystemConfig::getSensorVer() { return int(getInteger(kSensorVer)); }
void SystemConfig::setSensorVer(int ver) { setInteger(kSensorVer, ver); }
int SystemConfig::getLidSensorVer() { return int(getInteger(kLidSensorVer)); }
void SystemConfig::setLidSensorVer(int ver) { setInteger(kLidSensorVer, ver); }
int SystemConfig::getFunVer() { return int(getInteger(kFunVer)); }
void SystemConfig::setFunVer(int ver) { setInteger(kFunVer, ver); }
unsigned char SystemConfig::getProjectMode() { return static_cast<unsigned char>(getInteger(kProjectMode)); }
void SystemConfig::setProjectMode(unsigned char mode) { setInteger(kProjectMode, mode); }

// --- Run, power and system state

int SystemConfig::getRunMode() { return int(getInteger(kRunMode)); }
void SystemConfig::setRunMode(int cycles) { setInteger(kRunMode, cycles); }
int SystemConfig::getShutdownFlag() { return int(getInteger(kShutdownFlag)); }
void SystemConfig::setShutdownFlag(int flag) { setInteger(kShutdownFlag, flag); }
unsigned int SystemConfig::getDatetimeStart() { return static_cast<unsigned int>(getInteger(kDatetimeStart)); }
void SystemConfig::setDatetimeStart(unsigned int secs) { setInteger(kDatetimeStart, secs); }
unsigned char SystemConfig::get_system_rootfs_update() { return static_cast<unsigned char>(getInteger(kRootfsUpdate)); }
void SystemConfig::set_system_rootfs_update(unsigned char flag) { setInteger(kRootfsUpdate, flag); }
unsigned char SystemConfig::get_maintain_mark() { return static_cast<unsigned char>(getInteger(kMaintainMark)); }
void SystemConfig::set_maintain_mark(unsigned char mark) { setInteger(kMaintainMark, mark); }

// --- Network and links

unsigned char SystemConfig::getNetworkMethod() { return static_cast<unsigned char>(getInteger(kNetworkMethod)); }
void SystemConfig::setNetworkMethod(unsigned char method) { setInteger(kNetworkMethod, method); }
QString SystemConfig::getIpAddress() { return getText(kIpAddress); }

void SystemConfig::setIpAddress(QString ip)
{
    setText(kIpAddress, ip.isEmpty() ? QString::fromLatin1(kIpAddress.defaultText) : ip);
}

unsigned char SystemConfig::getCom() { return static_cast<unsigned char>(getInteger(kCom)); }
void SystemConfig::setCom(unsigned char com) { setInteger(kCom, com); }

// --- Software versions

QString SystemConfig::getSoftAppVer() { return getText(kSoftAppVer); }
void SystemConfig::setSoftAppVer(QString ver) { setText(kSoftAppVer, ver); }
QString SystemConfig::getSoftVer() { return getText(kSoftVer); }
void SystemConfig::setSoftVer(QString ver) { setText(kSoftVer, ver); }

// --- Access codes

QString SystemConfig::getMaintainCodeHash() { return getText(kMaintainCode); }
void SystemConfig::setMaintainCodeHash(QString hash) { setText(kMaintainCode, hash); }
QString SystemConfig::getCategoryCodeHash() { return getText(kCategoryCode); }
void SystemConfig::setCategoryCodeHash(QString hash) { setText(kCategoryCode, hash); }
