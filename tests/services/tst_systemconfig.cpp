/*
 * Tests SystemConfig, the store of instrument settings kept in SystemConfig.ini with
 * SystemConfig_backup.ini beside it, and SecretStore, which keeps access codes and the database
 * password. Each test runs on a fresh TestRoot, in /dev/shm when present, with a FakeCommandRunner
 * recording the sync commands. It writes the files it needs and reaches the store through
 * GetInstance; resetForTest stands for a restart, after which the next GetInstance reads the files
 * again. Faults come from FullDisk (refused writes), FifoGuard (a named pipe in a file's place)
 * and an open wrapper that fails chosen opens with EIO. The same binary serves as child program
 * for the kill and two-program tests, chosen in main by environment variable.
 */
#include "FakeCommandRunner.h"
#include "FifoGuard.h"
#include "FullDisk.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "services/DebugLog.h"
#include "services/SecretStore.h"
#include "services/SystemConfig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// Paths under the test root, passed to TestRoot, which places them inside its folder.
const char kMain[] = "/app/config/SystemConfig.ini";
const char kBackup[] = "/app/config/SystemConfig_backup.ini";
// Set only in a child's environment; main looks at them first to decide which program the binary
// is.
const char kChildEnv[] = "TST_SYSTEMCONFIG_BURST";
const char kHolderEnv[] = "TST_SYSTEMCONFIG_HOLDER";

using Getter = std::function<QString(SystemConfig *)>;
using Action = std::function<void(SystemConfig *)>;
using IntSetter = std::function<void(SystemConfig *, int)>;
using Setter = std::function<void(SystemConfig *, double)>;

// One key of the per-key tables: its getter is called on a file where the key is present but
// empty, or absent, and the result is compared with defaultText.
struct KeyCase
{
    // Group and name joined by a slash, as in the file; also used as the data row's tag.
    const char *key;
    const char *defaultText;  // what the getter returns on an empty file
    bool written;             // whether that read stores the default
    // Turns the getter's result into text, numbers through num, so one column type covers every
    // key.
    Getter get;
    bool keepsEmpty = false;  // a text the user may clear: stored empty, it reads empty
};

QString num(double v) { return QString::number(v); }

// Built once, on first use. The _data functions store indexes into this vector, so its order must
// be the same when they run as when the tests run. Rows with written false are defaults the getter
// returns without storing them. The print title's getter maps its stored default back to
// "inspection report", so both columns compare as text.
const QVector<KeyCase> &keyCases()
{
    static const QVector<KeyCase> cases = {
        {"DateConfig/DateFormat", "0", true, [](SystemConfig *c) { return num(c->getDateFormat()); }},
        {"SystemConfig/SystemLanguage", "1", true, [](SystemConfig *c) { return num(c->getSystemLanguage()); }},
        {"SystemConfig/SoundOnOff", "1", true, [](SystemConfig *c) { return num(c->getSoundOnOff()); }},
        {"BackLight/lightValue", "6", true, [](SystemConfig *c) { return num(c->getBacklight()); }},
        {"ReportConfig/ItemLanguage", "0", true, [](SystemConfig *c) { return num(c->getItemLanguage()); }},
        {"PrintConfig/Title", "inspection report", true, [](SystemConfig *c) {
             // The stored default comes back as the report heading.
             return c->getPrintTitle() == QString::fromUtf8("检验报告单") ? QStringLiteral("inspection report")
                                                                          : c->getPrintTitle();
         }, true},
        {"PrintConfig/Device", "0", true, [](SystemConfig *c) { return num(c->getPrintDevice()); }},
        {"PrintConfig/Mode", "0", true, [](SystemConfig *c) { return num(c->getPrintMode()); }},
        {"Temp/testTemp", "35", true, [](SystemConfig *c) { return num(c->getTestTemp()); }},
        {"Temp/testTempCal", "0", true, [](SystemConfig *c) { return num(c->getTestTempCal()); }},
        {"MachinePID/HeatColdP", "0.4", true, [](SystemConfig *c) { return num(c->getHeatColdP()); }},
        {"MachinePID/HeatColdI", "70", true, [](SystemConfig *c) { return num(c->getHeatColdI()); }},
        {"MachinePID/HeatColdD", "0.16", true, [](SystemConfig *c) { return num(c->getHeatColdD()); }},
        {"MachinePID/Funp", "0.35", true, [](SystemConfig *c) { return num(c->getFunP()); }},
        {"MachinePID/FunI", "100", true, [](SystemConfig *c) { return num(c->getFunI()); }},
        {"MachinePID/FunD", "1.08", true, [](SystemConfig *c) { return num(c->getFunD()); }},
        {"FamHexConfig/Led16Modulus", "0.02", true, [](SystemConfig *c) { return num(c->getFamHexCrosstalk(16)); }},
        {"FamHexCorrection/Led3Modulus", "1", true, [](SystemConfig *c) { return num(c->getFamHexCorrectiontalk(3)); }},
        {"TestModel/ModelStatu", "0", true, [](SystemConfig *c) { return num(c->getTestModel()); }},
        {"LEDSetConfig/Led9Level", "80", true, [](SystemConfig *c) { return num(c->getSetLedLevel(9)); }},
        {"PDConfig/PD1Gain", "2", true, [](SystemConfig *c) { return num(c->getPdGain(1)); }},
        {"LEDConfig/Led0Level", "10", true, [](SystemConfig *c) { return num(c->getLedLevel(0)); }},
        {"TEMPSetConfig/Temp255Level", "9", true, [](SystemConfig *c) { return num(c->getSetTempLevel(255)); }},
        {"SensorVer/Ver", "0", true, [](SystemConfig *c) { return num(c->getSensorVer()); }},
        {"LidSensorVer/Ver", "0", true, [](SystemConfig *c) { return num(c->getLidSensorVer()); }},
        {"FunVer/Ver", "0", true, [](SystemConfig *c) { return num(c->getFunVer()); }},
        {"ProjectCOnfig/Mode", "1", true, [](SystemConfig *c) { return num(c->getProjectMode()); }},
        {"RunConfig/Mode", "40", true, [](SystemConfig *c) { return num(c->getRunMode()); }},
        {"ShutdownFlag/flagValue", "0", true, [](SystemConfig *c) { return num(c->getShutdownFlag()); }},
        {"system_status/rootfs_update_flg", "0", true, [](SystemConfig *c) { return num(c->get_system_rootfs_update()); }},
        {"system_status/maintain_mark", "0", true, [](SystemConfig *c) { return num(c->get_maintain_mark()); }},
        {"NetConfig/Method", "1", true, [](SystemConfig *c) { return num(c->getNetworkMethod()); }},
        {"StaticIp/IpAddress", "192.168.9.1", false, [](SystemConfig *c) { return c->getIpAddress(); }},
        {"COMConfig/COM", "1", true, [](SystemConfig *c) { return num(c->getCom()); }},
        {"SOFVer/RELEASE", "1.0", false, [](SystemConfig *c) { return c->getSoftAppVer(); }},
        {"SOFVer/ALLver", "1.0.0.0", false, [](SystemConfig *c) { return c->getSoftVer(); }},
    };
    return cases;
}

// The smallest file the tests write: an ISNConfig group with the given serial number, and any
// further groups appended after it.
QString iniWithIsn(const QString &isn, const QString &extra = QString())
{
    return QStringLiteral("[ISNConfig]\nISN=%1\n").arg(isn) + extra;
}

// The child side of the power-cut test: writes settings until it is killed.
int runWriteBurst()
{
    // Constructed for its effect: while it lives, the store's sync calls are recorded instead of
    // run, here in the child as in the parent.
    FakeCommandRunner runner;
    SystemConfig *config = SystemConfig::GetInstance();
    // "ready" tells the parent the store is built and the loop is about to start. It is flushed
    // because stdout to a pipe is buffered.
    fputs("ready\n", stdout);
    fflush(stdout);
    // Each round flips every written value between two sets. After a kill, each key should hold
    // one of them or its default, which is what the parent accepts. The loop never ends; the
    // parent stops it with SIGKILL.
    for (int round = 0;; ++round) {
        const bool odd = round % 2;
        config->setFunP(odd ? 1.5 : 2.5);
        config->setPrintTitle(odd ? QStringLiteral("odd title") : QStringLiteral("even title"));
        for (unsigned char hole = 0; hole < 16; ++hole)
            config->setFamHexCrosstalk(hole, odd ? 0.01 : 0.05);
        config->setRunMode(odd ? 45 : 400);
    }
}

// The child side of the two-programs test: a program running on the root,
// which sets the first photodiode gain when told ("gain N") and says whether
// it was saved, until told to quit.
int runHolder()
{
    FakeCommandRunner runner;
    SystemConfig *config = SystemConfig::GetInstance();
    // std::endl flushes each line, so the parent's readLine sees it at once.
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line) && line != "quit";) {
        // Takes the number after the first space: "gain 23" gives 23, passed on as a uchar.
        const int gain = std::stoi(line.substr(line.find(' ') + 1));
        // The bool from setPdGain prints as 1 or 0; the parent expects "saved 1" for each request.
        std::cout << "saved " << config->setPdGain(1, uchar(gain)) << std::endl;
    }
    // The store is reset before returning 0, the exit code the parent checks once "quit" is sent.
    SystemConfig::resetForTest();
    return 0;
}

// Opens of one file that fail with EIO once `skip` of them have gone
// through, as on a medium that went bad under it.
std::atomic<bool> g_failOpens{false};
// Opens still allowed before failures begin. fetch_sub counts each matching open down once, even
// when opens come from several threads.
std::atomic<int> g_opensLeft{0};
// The encoded path, compared byte for byte with what open receives, so only that exact spelling
// fails.
QByteArray g_failPath;

// With skip 1, the first matching open sees 1, passes and leaves 0; every later one sees 0 or less
// and fails. Opens of other paths, and any open while disabled, never touch the count, because &&
// stops before fetch_sub.
bool failsOpen(const char *path)
{
    return g_failOpens.load() && g_failPath == path && g_opensLeft.fetch_sub(1) <= 0;
}

// Scoped switch. Path and count are stored before the flag is raised, so an open that sees the
// flag also sees them. The destructor only lowers the flag.
struct FailingOpens
{
    FailingOpens(const QString &path, int skip)
    {
        g_failPath = QFile::encodeName(path);
        g_opensLeft.store(skip);
        g_failOpens.store(true);
    }
    ~FailingOpens() { g_failOpens.store(false); }
};

} // namespace

// Takes the place of the C library's open for the whole test binary, the store's file reads
// included. The mode argument is read only when O_CREAT or O_TMPFILE calls for one, as the real
// call does. A chosen open fails with EIO; every other open goes to the next open in link order,
// which dlsym looks up once and keeps in a static.
extern "C" int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    // The mode is read as int because mode_t is promoted when passed through the ellipsis.
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
    va_end(args);
    if (failsOpen(path)) {
        errno = EIO;
        return -1;
    }
    using Open = int (*)(const char *, int, ...);
    static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
    return real(path, flags, mode);
}

// One function for both names: the C library's are the same on 64-bit systems.
extern "C" int open64(const char *path, int flags, ...) __attribute__((alias("open")));

// Lets the function types stand in QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Getter)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(IntSetter)
Q_DECLARE_METATYPE(Setter)

class TestSystemConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void constructionRestoresOrBacksUp_data();
    void constructionRestoresOrBacksUp();
    void checkBeforeRunRestoresLostFile_data();
    void checkBeforeRunRestoresLostFile();
    void setterRefusesWhatAStartWouldReplace_data();
    void setterRefusesWhatAStartWouldReplace();
    void mainThatLostLinesIsRestored_data();
    void mainThatLostLinesIsRestored();
    void outOfRangeValueIsDamaged_data();
    void outOfRangeValueIsDamaged();
    void valueDamagedWhileRunningReadsFromBackup();
    void storedEmptyTextIsKept_data();
    void storedEmptyTextIsKept();
    void backupNotWholeKeepsItsWholeLines_data();
    void backupNotWholeKeepsItsWholeLines();
    void failedSaveIsReported();
    void failedSaveOfLostFileIsReported_data();
    void failedSaveOfLostFileIsReported();
    void emptyNumberReadsFromBackup_data();
    void emptyNumberReadsFromBackup();
    void backupNotWholeIsRenewedFromWholeMain();
    void byteOrderMarkDoesNotStopBackups();
    void byteOrderMarkOnFullDiskStaysAndReads();
    void onlyOwnLeftoversAreRemovedAtStart();
    void othersFilesBesideALinkedFileStay();
    void scratchSpaceDecidesNothing_data();
    void scratchSpaceDecidesNothing();
    void saveReachesWhatTheFileIs_data();
    void saveReachesWhatTheFileIs();
    void linksLeadWhereTheSystemGoes_data();
    void linksLeadWhereTheSystemGoes();
    void madeFilesAreNoMoreOpenThanTheirSource_data();
    void madeFilesAreNoMoreOpenThanTheirSource();
    void backupReadErrorKeepsWhatWasRead_data();
    void backupReadErrorKeepsWhatWasRead();
    void fullDiskAtStartKeepsBothFiles_data();
    void restoreOnFullDiskHoldsTheBackupUntilSaved_data();
    void restoreOnFullDiskHoldsTheBackupUntilSaved();
    void fullDiskAtStartKeepsBothFiles();
    void pipeInPlaceOfSettingsIsRefused_data();
    void pipeInPlaceOfSettingsIsRefused();
    void folderInPlaceOfSettingsIsLogged();
    void pipeInPlaceOfPasswordFileIsRefused();
    void fullDiskLeavesNoEmptyPasswordFile();

    void emptyKeyGivesAndWritesDefault_data();
    void emptyKeyGivesAndWritesDefault();
    void settersHonourRangeBounds_data();
    void settersHonourRangeBounds();
    void refusedValuesAreLogged_data();
    void refusedValuesAreLogged();
    void gettersRepairValuesOutOfRange_data();
    void gettersRepairValuesOutOfRange();
    void writesTextForms_data();
    void writesTextForms();
    void keysKeepTheirExactSpelling();
    void syncsAfterEveryWrite_data();
    void syncsAfterEveryWrite();
    void missingDefaultIsWhatItsGetterWrites_data();
    void missingDefaultIsWhatItsGetterWrites();
    void missingDefaultsTakeOneSave();
    void tracesServiceKeys();
    void printTitleShowsHeadingForDefault();

    void concurrentReadersAndWritersLoseNothing();
    void secondProgramSavesNothingUntilTheFirstLetsGo();
    void defaultNeverReplacesValueSetMeanwhile();
    void survivesKillDuringWrites();

    void accessCodesAreCheckedAgainstSaltedHashes();
    void databasePasswordStaysOwnerOnly();

private:
    // Every call goes through GetInstance, so after resetForTest the next call builds a new store
    // that reads the files afresh.
    SystemConfig *config() { return SystemConfig::GetInstance(); }
    QString fileValue(const QString &key) const;
    bool fileHas(const QString &key) const;
    void useMemoryRoot();

    // Made afresh for each test in init and reset last in cleanup, after the store, so the store
    // never outlives the folder it writes into.
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
};

// TMPDIR is pointed at /dev/shm before the root is made, and the runner exists before the
// singletons are reset, so the first store of a test has its syncs recorded.
void TestSystemConfig::init()
{
    useMemoryRoot();
    m_runner.reset(new FakeCommandRunner);
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
}

// The store goes first, then the message handler and debug log, and last the runner and the root
// the store wrote into.
void TestSystemConfig::cleanup()
{
    SystemConfig::resetForTest();
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_runner.reset();
    m_root.reset();
}

// Values as they stand in the file on disk, read without the settings
// library (which shares its parsed copy with the store).
QString TestSystemConfig::fileValue(const QString &key) const
{
    // Walks the file line by line, keeping the current group: "[PDConfig]" followed by
    // "PD1Gain=17" matches PDConfig/PD1Gain. The first match wins. A missing key or file gives an
    // empty string, the same as a key stored empty, so fileHas is needed to tell them apart.
    QString group;
    for (const QString &raw : QString::fromUtf8(m_root->readFile(kMain)).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || group + QLatin1Char('/') + line.left(eq) != key)
            continue;
        QString value = line.mid(eq + 1);
        // Quotes around the whole value, as the settings library writes for values with commas,
        // are removed first.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // Characters outside ASCII stand as \x and up to four hex digits.
        QString decoded;
        for (int i = 0; i < value.size(); ++i) {
            if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('x')) {
                // Reads at most four hex digits after "\x" and stops at the first non-hex
                // character. The loop then continues just past the digits read.
                int j = i + 2;
                while (j < value.size() && j < i + 6 && isxdigit(value.at(j).toLatin1()))
                    ++j;
                decoded += QChar(value.mid(i + 2, j - i - 2).toUShort(nullptr, 16));
                i = j - 1;
            } else {
                decoded += value.at(i);
            }
        }
        return decoded;
    }
    return QString();
}

// Unlike fileValue, this tells a key stored empty from an absent one: "Title=" counts as present.
// It finds the "[group]" line, cuts the text at the next line starting with "[", and looks for a
// line starting with "name=" in that part. A key of the same name in another group is therefore
// not taken.
bool TestSystemConfig::fileHas(const QString &key) const
{
    const QString group = key.section(QLatin1Char('/'), 0, 0);
    const QString name = key.section(QLatin1Char('/'), 1);
    const QString text = QString::fromUtf8(m_root->readFile(kMain));
    const int start = text.indexOf(QLatin1Char('[') + group + QLatin1String("]\n"));
    if (start < 0)
        return false;
    const int end = text.indexOf(QLatin1String("\n["), start);
    return text.mid(start, end < 0 ? -1 : end - start).contains(QLatin1Char('\n') + name + QLatin1Char('='));
}

// Every write rewrites and syncs the whole file: the tests keep their root,
// made in the temporary folder, in memory where the machine offers it, so
// that they stay quick.
void TestSystemConfig::useMemoryRoot()
{
    if (QDir(QStringLiteral("/dev/shm")).exists())
        qputenv("TMPDIR", "/dev/shm");
    m_root.reset(new TestRoot);
}

// Each row is one start from the given files. A main file that is missing, empty or cut off, or
// that holds the factory serial number, is replaced from the backup. A main with a real serial
// number is copied over the backup instead. With both files missing, the start writes a main
// holding only the factory serial number and makes no backup; -1 skips the FunVer check there.
void TestSystemConfig::constructionRestoresOrBacksUp_data()
{
    const QString factory = SystemConfig::factoryDefaultIsn();
    const QString real = iniWithIsn("5150000123", "[FunVer]\nVer=1\n");
    QTest::addColumn<bool>("hasMain");
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<bool>("hasBackup");
    QTest::addColumn<QByteArray>("backup");
    QTest::addColumn<QString>("expectedIsn");
    QTest::addColumn<int>("expectedFunVer");
    QTest::addColumn<bool>("expectBackup");

    QTest::newRow("main missing, backup present") << false << QByteArray() << true << real.toUtf8()
                                                  << "5150000123" << 1 << true;
    QTest::newRow("main holds factory serial") << true << iniWithIsn(factory, "[FunVer]\nVer=0\n").toUtf8()
                                               << true << real.toUtf8() << "5150000123" << 1 << true;
    QTest::newRow("real serial refreshes backup") << true << real.toUtf8() << true
                                                  << iniWithIsn("1111111111").toUtf8() << "5150000123" << 1 << true;
    QTest::newRow("main empty") << true << QByteArray() << true << real.toUtf8() << "5150000123" << 1 << true;
    QTest::newRow("main cut off in a group name") << true << (real + "[Machi").toUtf8() << true
                                                  << iniWithIsn("7777777777", "[FunVer]\nVer=2\n").toUtf8()
                                                  << "7777777777" << 2 << true;
    // Dropping the final line feed is enough to count as cut: "Ver=1" with nothing after it sends
    // the start to the backup's values, 7777777777 and Ver=2.
    QTest::newRow("main cut off in a value") << true << real.toUtf8().left(real.size() - 1) << true
                                             << iniWithIsn("7777777777", "[FunVer]\nVer=2\n").toUtf8()
                                             << "7777777777" << 2 << true;
    QTest::newRow("both missing") << false << QByteArray() << false << QByteArray() << factory << -1 << false;
}

void TestSystemConfig::constructionRestoresOrBacksUp()
{
    QFETCH(bool, hasMain);
    QFETCH(QByteArray, main);
    QFETCH(bool, hasBackup);
    QFETCH(QByteArray, backup);
    QFETCH(QString, expectedIsn);
    QFETCH(int, expectedFunVer);
    QFETCH(bool, expectBackup);

    if (hasMain)
        QVERIFY(m_root->writeFile(kMain, main));
    if (hasBackup)
        QVERIFY(m_root->writeFile(kBackup, backup));

    // Building the store is the start under test; nothing else is called before the files are
    // checked.
    config();
    QCOMPARE(fileValue("ISNConfig/ISN"), expectedIsn);
    if (expectedFunVer >= 0)
        QCOMPARE(fileValue("FunVer/Ver"), QString::number(expectedFunVer));
    QCOMPARE(m_root->exists(kBackup), expectBackup);
    if (expectBackup)
        QCOMPARE(m_root->readFile(kBackup), m_root->readFile(kMain));
    else
        QCOMPARE(m_root->readFile(kMain), iniWithIsn(SystemConfig::factoryDefaultIsn()).toUtf8());
    // A start runs only sync commands, at least one, so it never reaches any other program through
    // the runner.
    QVERIFY(m_runner->count("sync") >= 1);
    for (const FakeCommandRunner::Call &call : m_runner->calls())
        QCOMPARE(call.program, QStringLiteral("sync"));
}

// A settings file of an instrument in use: serial number, calibration and a
// few user settings, as the settings library writes it.
const QByteArray kWhole = "[FunVer]\nVer=1\n\n"
                          "[ISNConfig]\nISN=5150000123\n\n"
                          "[MachinePID]\nFunp=0.35\nFunI=100\n\n"
                          "[SystemConfig]\nSoundOnOff=1\nSystemLanguage=1\n\n"
                          "[PDConfig]\nPD1Gain=17\nPD2Gain=12\n\n"
                          "[Temp]\ntestTempCal=-3.5\n";

// The cut row keeps "testTempCal=-3" with no line feed, a value that would still read plausibly;
// only the missing line feed marks it as cut. The emptied row keeps every line but has no serial
// number.
void TestSystemConfig::checkBeforeRunRestoresLostFile_data()
{
    QTest::addColumn<QByteArray>("lostTo");  // empty: the file removed
    QTest::newRow("removed") << QByteArray();
    QTest::newRow("cut back to its serial number") << iniWithIsn("5150000123").toUtf8();
    QTest::newRow("cut in its last line") << kWhole.left(kWhole.size() - 3);
    QTest::newRow("serial number emptied") << QByteArray(kWhole).replace("ISN=5150000123", "ISN=");
}

// The file damaged on the medium while the program runs is judged before a
// run as at start: the backup comes back, and what is set after it stays.
void TestSystemConfig::checkBeforeRunRestoresLostFile()
{
    QFETCH(QByteArray, lostTo);
    // Led1Level=50 in both files gives the backup a value for the later setSetLedLevel to
    // override. The runner is cleared after the damage, so only the check's syncs are counted.
    const QByteArray whole = kWhole + "\n[LEDSetConfig]\nLed1Level=50\n";
    QVERIFY(m_root->writeFile(kMain, whole));
    QVERIFY(m_root->writeFile(kBackup, whole));
    config();
    if (lostTo.isEmpty())
        QVERIFY(QFile::remove(m_root->path(kMain)));
    else
        QVERIFY(m_root->writeFile(kMain, lostTo));
    m_runner->clear();

    // checkConfigFile judges the file on disk again, with the store already running; the serial
    // number must come back both in memory and on disk.
    config()->checkConfigFile();
    QCOMPARE(config()->getISN(), QStringLiteral("5150000123"));
    QCOMPARE(fileValue("ISNConfig/ISN"), QStringLiteral("5150000123"));
    QVERIFY(m_runner->count("sync") >= 3);
    // After a restart, the value set after the restore, 100, holds over the backup's 50. The
    // calibration -3.5 and gain 17, which the damaged file may have lost, come back from the
    // restored copy.
    QVERIFY(config()->setSetLedLevel(1, 100));
    SystemConfig::resetForTest();
    QCOMPARE(int(config()->getSetLedLevel(1)), 100);
    QCOMPARE(config()->getTestTempCal(), -3.5);
    QCOMPARE(int(config()->getPdGain(1)), 17);
}

void TestSystemConfig::setterRefusesWhatAStartWouldReplace_data()
{
    QTest::addColumn<QString>("isn");
    QTest::newRow("factory serial number") << SystemConfig::factoryDefaultIsn();
    QTest::newRow("no serial number") << QString();
}

// A serial number that would have the next start restore the backup is
// never taken: it would undo every later save.
void TestSystemConfig::setterRefusesWhatAStartWouldReplace()
{
    QFETCH(QString, isn);
    QVERIFY(m_root->writeFile(kMain, kWhole));
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    installDebugMessageHandler();

    // The refusal leaves the store working: the next save succeeds, and both the old serial number
    // and the new gain survive a restart. A "refused" line is logged.
    QVERIFY(!config()->setISN(isn));
    QCOMPARE(config()->getISN(), QStringLiteral("5150000123"));
    QVERIFY(config()->setPdGain(1, 33));
    QVERIFY(m_root->debugLogContains(QStringLiteral("refused")));
    SystemConfig::resetForTest();
    QCOMPARE(config()->getISN(), QStringLiteral("5150000123"));
    QCOMPARE(int(config()->getPdGain(1)), 33);
}

void TestSystemConfig::mainThatLostLinesIsRestored_data()
{
    // Each still holds the serial number and ends in a line feed.
    const int cut = kWhole.indexOf("[PDConfig]\n") + int(strlen("[PDConfig]\n"));
    // Same size as kWhole, with every byte after cut turned into a line feed, so only the number
    // of lines hints at what was there.
    QByteArray blanked = kWhole.left(cut) + QByteArray(kWhole.size() - cut, '\n');
    // Bytes after cut become spaces, line feeds excepted: the lines are kept, but their keys are
    // gone.
    QByteArray spaces = kWhole;
    for (int i = cut; i < spaces.size(); ++i) {
        if (spaces.at(i) != '\n')
            spaces[i] = ' ';
    }
    QTest::addColumn<QByteArray>("main");
    QTest::newRow("cut at a line boundary") << kWhole.left(cut);
    QTest::newRow("last lines blanked") << blanked;
    QTest::newRow("last lines blanked with spaces") << spaces;
    QTest::newRow("a group gone from the middle")
        << QByteArray(kWhole).replace("[MachinePID]\nFunp=0.35\nFunI=100\n\n", "");
}

// Any key the backup holds and the main lacks makes the start restore the backup, and all such
// keys are named in one "lacks" line. For the middle-group row the line names the MachinePID keys.
// For the others it names the lost PD and Temp keys, but not the serial number the main still
// holds.
void TestSystemConfig::mainThatLostLinesIsRestored()
{
    QFETCH(QByteArray, main);
    QVERIFY(m_root->writeFile(kMain, main));
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    installDebugMessageHandler();

    QCOMPARE(int(config()->getPdGain(1)), 17);
    QCOMPARE(config()->getTestTempCal(), -3.5);
    QCOMPARE(config()->getFunI(), 100.0);
    // The backup was restored over the main file, never the other way.
    QCOMPARE(m_root->readFile(kMain), kWhole);
    QCOMPARE(m_root->readFile(kBackup), kWhole);
    const QStringList lines = m_root->debugLogLines();
    const QStringList told = lines.filter(QStringLiteral("lacks"));
    QCOMPARE(told.size(), 1);
    const QString line = told.first();
    if (main.contains("PD1Gain"))
        QVERIFY2(line.contains("MachinePID/Funp") && line.contains("MachinePID/FunI"), qPrintable(line));
    else
        QVERIFY2(line.contains("PDConfig/PD1Gain") && line.contains("PDConfig/PD2Gain")
                     && line.contains("Temp/testTempCal") && !line.contains("ISNConfig/ISN"),
                 qPrintable(line));
}

// A stored value outside its key's range counts as damaged. The backup's value takes its place
// when that is in range; otherwise the key's default does (gain 2, test model 0, crosstalk 0.02).
// 41 is one past the gain's top of 40. 300 is judged as 300, not by its low byte 44.
void TestSystemConfig::outOfRangeValueIsDamaged_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("inBackup");  // empty: the backup has no such key
    QTest::addColumn<Getter>("get");
    QTest::addColumn<QString>("expected");
    const Getter gain = [](SystemConfig *c) { return num(c->getPdGain(1)); };
    const Getter date = [](SystemConfig *c) { return num(c->getDateFormat()); };
    const Getter model = [](SystemConfig *c) { return num(c->getTestModel()); };
    const Getter funP = [](SystemConfig *c) { return num(c->getFunP()); };
    const Getter crosstalk = [](SystemConfig *c) { return num(c->getFamHexCrosstalk(3)); };
    const Getter led = [](SystemConfig *c) { return num(c->getSetLedLevel(9)); };
    QTest::newRow("gain 999, backup 17") << "PDConfig/PD1Gain" << "999" << "17" << gain << "17";
    QTest::newRow("gain 41, backup 17") << "PDConfig/PD1Gain" << "41" << "17" << gain << "17";
    QTest::newRow("gain -1, backup 17") << "PDConfig/PD1Gain" << "-1" << "17" << gain << "17";
    QTest::newRow("gain 999, backup damaged too") << "PDConfig/PD1Gain" << "999" << "300" << gain << "2";
    QTest::newRow("gain 999, backup without it") << "PDConfig/PD1Gain" << "999" << "" << gain << "2";
    QTest::newRow("date 7, backup 3") << "DateConfig/DateFormat" << "7" << "3" << date << "3";
    QTest::newRow("8-bit 300, backup 1") << "TestModel/ModelStatu" << "300" << "1" << model << "1";
    QTest::newRow("8-bit 300, no backup value") << "TestModel/ModelStatu" << "300" << "" << model << "0";
    QTest::newRow("pid 250, backup 0.5") << "MachinePID/Funp" << "250" << "0.5" << funP << "0.5";
    QTest::newRow("crosstalk 0.5") << "FamHexConfig/Led3Modulus" << "0.5" << "" << crosstalk << "0.02";
    QTest::newRow("led 200, backup 95") << "LEDSetConfig/Led9Level" << "200" << "95" << led << "95";
}

void TestSystemConfig::outOfRangeValueIsDamaged()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, inBackup);
    QFETCH(Getter, get);
    QFETCH(QString, expected);
    // entry("999") for PDConfig/PD1Gain gives "[PDConfig]\nPD1Gain=999\n", placed after the serial
    // number in either file.
    const auto entry = [&key](const QString &value) {
        return QStringLiteral("[%1]\n%2=%3\n").arg(key.section('/', 0, 0), key.section('/', 1), value);
    };
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123", entry(stored)).toUtf8()));
    QVERIFY(m_root->writeFile(kBackup, iniWithIsn("5150000123", inBackup.isEmpty() ? QString() : entry(inBackup))
                                           .toUtf8()));
    installDebugMessageHandler();

    QCOMPARE(get(config()), expected);
    QCOMPARE(fileValue(key), expected);
    // What the start made the backup holds no damaged value either.
    QVERIFY2(!m_root->readFile(kBackup).contains((key.section('/', 1) + '=' + stored + '\n').toUtf8()),
             m_root->readFile(kBackup).constData());
    // Exactly one log line names the key and, each in quotes, the stored text and the value used
    // instead.
    const QStringList told = m_root->debugLogLines().filter(key).filter(QStringLiteral("outside its range"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains('"' + stored + '"') && told.first().contains('"' + expected + '"'),
             qPrintable(told.first()));
    // Read again: the repaired value, without a second line.
    QCOMPARE(get(config()), expected);
    QCOMPARE(m_root->debugLogLines().filter(QStringLiteral("outside its range")).size(), 1);
}

// A value damaged after the start (the file read again before a run) reads
// as the backup's, not as its low eight bits.
void TestSystemConfig::valueDamagedWhileRunningReadsFromBackup()
{
    QVERIFY(m_root->writeFile(kMain, kWhole));
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    QCOMPARE(int(config()->getPdGain(1)), 17);
    installDebugMessageHandler();
    // Written behind the running store's back; the check must read the file again rather than keep
    // the values it read at start.
    QVERIFY(m_root->writeFile(kMain, QByteArray(kWhole).replace("PD1Gain=17", "PD1Gain=999")));
    config()->checkConfigFile();

    QCOMPARE(int(config()->getPdGain(1)), 17);
    QCOMPARE(fileValue("PDConfig/PD1Gain"), QStringLiteral("17"));
    QVERIFY(m_root->debugLogContains(QStringLiteral("PDConfig/PD1Gain holds \"999\", outside its range")));
}

void TestSystemConfig::storedEmptyTextIsKept_data()
{
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<QString>("expected");
    // The backup holds "Lab A" in every row. Only the row whose file has no Title key should read
    // it.
    const QByteArray titled = kWhole + "\n[PrintConfig]\nTitle=Lab A\n";
    QTest::newRow("cleared by the user") << titled << QString();
    QTest::newRow("stored empty") << QByteArray(titled).replace("Title=Lab A", "Title=") << QString();
    // Only a key the file lacks takes the backup's value.
    QTest::newRow("missing from the file") << QByteArray(kWhole) << QStringLiteral("Lab A");
}

// A title the user cleared stays clear, read at once and after a restart,
// although the backup still holds the old one.
void TestSystemConfig::storedEmptyTextIsKept()
{
    QFETCH(QByteArray, main);
    QFETCH(QString, expected);
    QVERIFY(m_root->writeFile(kMain, main));
    QVERIFY(m_root->writeFile(kBackup, kWhole + "\n[PrintConfig]\nTitle=Lab A\n"));
    // The first row clears the title through the setter; the second has it empty on disk already.
    if (QTest::currentDataTag() == QByteArray("cleared by the user"))
        QVERIFY(config()->setPrintTitle(QString()));

    QCOMPARE(config()->getPrintTitle(), expected);
    SystemConfig::resetForTest();
    QCOMPARE(config()->getPrintTitle(), expected);
    QCOMPARE(fileValue("PrintConfig/Title"), expected);
    // In every row the key is present after the restart; for the empty rows it holds an empty
    // text, which fileValue alone would not tell from an absent key.
    QVERIFY(fileHas("PrintConfig/Title"));
}

void TestSystemConfig::backupNotWholeKeepsItsWholeLines_data()
{
    // The backup's last line, cut off or past the size a settings file can
    // have, would give a gain of 3 if it were read.
    const QByteArray cut = kWhole + "\n[BackLight]\nlightValue=3";
    // The line runs past one megabyte before its line feed, so the backup is not whole although it
    // ends in one.
    const QByteArray huge = kWhole + "\n[BackLight]\nlightValue=3" + QByteArray(1 << 20, '3') + "\n";
    // Cut at the end of a line after its serial number: no calibration left.
    const QByteArray lostLines = kWhole.left(kWhole.indexOf("[MachinePID]"));
    // cutMain loses the calibration and also ends in an unfinished line, so neither file is whole.
    const QByteArray cutMain = lostLines + "[MachinePID]\nFu";
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<QByteArray>("backup");
    QTest::addColumn<bool>("backupKept");  // at the first start
    QTest::newRow("both cut in their last line") << cutMain << cut << true;
    QTest::newRow("main cut, backup over 1 MB") << cutMain << huge << true;
    QTest::newRow("main that lost lines, backup cut in its last line") << lostLines << cut << false;
    QTest::newRow("whole main, backup cut in its last line") << kWhole << cut << false;
    QTest::newRow("whole main, backup over 1 MB") << kWhole << huge << false;
}

// A backup that is not whole still keeps the calibration of its whole lines:
// a main file that is not whole either is never copied over it and reads them
// from it; a whole one takes them, and then renews the backup.
void TestSystemConfig::backupNotWholeKeepsItsWholeLines()
{
    QFETCH(QByteArray, main);
    QFETCH(QByteArray, backup);
    QFETCH(bool, backupKept);
    QVERIFY(m_root->writeFile(kMain, main));
    QVERIFY(m_root->writeFile(kBackup, backup));
    installDebugMessageHandler();

    // Two starts. The first decides between the files; the second must find what the first left
    // and read the same values. Backlight stays at its default of 6, never the 3 from the
    // unfinished last line. When both files are bad, the backup stays as written through the first
    // start and a "neither" line is logged; otherwise the backup ends equal to the main file as
    // the start left it.
    for (int start = 0; start < 2; ++start) {
        config();
        // Read after the start, so it holds what the store left on disk, not what the test wrote.
        const QByteArray mainAtStart = m_root->readFile(kMain);
        QCOMPARE(int(config()->getPdGain(1)), 17);
        QCOMPARE(int(config()->getPdGain(2)), 12);
        QCOMPARE(config()->getTestTempCal(), -3.5);
        QCOMPARE(config()->getISN(), QStringLiteral("5150000123"));
        QCOMPARE(config()->getBacklight(), 6);
        if (backupKept && start == 0)
            QCOMPARE(m_root->readFile(kBackup), backup);
        else
            QCOMPARE(m_root->readFile(kBackup), mainAtStart);
        SystemConfig::resetForTest();
    }
    QCOMPARE(fileValue("PDConfig/PD1Gain"), QStringLiteral("17"));
    QCOMPARE(m_root->debugLogContains(QStringLiteral("neither")), backupKept);
}

// A save the disk refuses is logged naming the file and returns false; the
// value holds for the session, and is written with the next save that fits.
void TestSystemConfig::failedSaveIsReported()
{
    QVERIFY(m_root->writeFile(kMain, kWhole));
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    QVERIFY(config()->setPdGain(1, 30));
    installDebugMessageHandler();
    {
        // FullDisk refuses writes in the settings folder while in scope. Both setters return
        // false, and each logs one "could not be saved" line naming the file and the key.
        FullDisk full(m_root->path("/app/config"));
        QVERIFY(!config()->setPdGain(1, 31));
        QVERIFY(!config()->setTestTempCal(4.5));
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    const QStringList told = m_root->debugLogLines().filter(QStringLiteral("could not be saved"));
    QCOMPARE(told.size(), 2);
    QVERIFY2(told.first().contains(QStringLiteral("/app/config/SystemConfig.ini"))
                 && told.first().contains(QStringLiteral("PDConfig/PD1Gain")),
             qPrintable(told.first()));
    // The refused value 31 still reads back for the session, while the file keeps the 30 saved
    // before.
    QCOMPARE(int(config()->getPdGain(1)), 31);
    QCOMPARE(fileValue("PDConfig/PD1Gain"), QStringLiteral("30"));

    // With room again, saves succeed and take what was pending with them.
    QVERIFY(config()->setFunI(90));
    QCOMPARE(fileValue("PDConfig/PD1Gain"), QStringLiteral("31"));
    QCOMPARE(fileValue("Temp/testTempCal"), QStringLiteral("4.5"));
    QCOMPARE(fileValue("MachinePID/FunI"), QStringLiteral("90"));
    // backUp succeeds with room again and logs no further failure line, so each failed save is
    // told once.
    QVERIFY(config()->backUp());
    QCOMPARE(m_root->debugLogLines().filter(QStringLiteral("could not be saved")).size(), 2);
}

void TestSystemConfig::failedSaveOfLostFileIsReported_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("removed");
    QTest::newRow("emptied at start") << true << false;
    QTest::newRow("removed at start") << true << true;
    QTest::newRow("emptied while running") << false << false;
    QTest::newRow("removed while running") << false << true;
}

// Whatever the file on disk holds (nothing, or no file), a save the disk
// refuses is told, its value holds, and the next save that fits writes it.
void TestSystemConfig::failedSaveOfLostFileIsReported()
{
    QFETCH(bool, atStart);
    QFETCH(bool, removed);
    QVERIFY(m_root->writeFile(kMain, kWhole));
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    // Either empties or removes the main file: before the first start, or under a running store
    // inside the full disk.
    const auto lose = [&] {
        if (removed)
            QVERIFY(QFile::remove(m_root->path(kMain)));
        else
            QVERIFY(m_root->writeFile(kMain, QByteArray()));
    };
    if (atStart)
        lose();
    else
        config();
    installDebugMessageHandler();
    {
        FullDisk full(m_root->path("/app/config"));
        if (!atStart)
            lose();
        // The save fails whatever the file held or whether it existed; the value 20 still reads
        // back, and one failure line names PDConfig/PD1Gain.
        QVERIFY(!config()->setPdGain(1, 20));
        QCOMPARE(int(config()->getPdGain(1)), 20);
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    const QStringList told = m_root->debugLogLines().filter(QStringLiteral("could not be saved"));
    QCOMPARE(told.filter(QStringLiteral("PDConfig/PD1Gain")).size(), 1);

    // The next save with room writes the pending 20 with the new 90. When the file was lost while
    // running, values read at start, such as -3.5, are written back too, and a restart reads 20.
    QVERIFY(config()->setFunI(90));
    QCOMPARE(fileValue("PDConfig/PD1Gain"), QStringLiteral("20"));
    QCOMPARE(fileValue("MachinePID/FunI"), QStringLiteral("90"));
    if (!atStart) {
        QCOMPARE(fileValue("Temp/testTempCal"), QStringLiteral("-3.5"));
        SystemConfig::resetForTest();
        QCOMPARE(int(config()->getPdGain(1)), 20);
    }
}

void TestSystemConfig::emptyNumberReadsFromBackup_data()
{
    QTest::addColumn<QByteArray>("backup");
    QTest::newRow("whole backup") << kWhole;
    QTest::newRow("backup cut in its last line") << kWhole + "\n[BackLight]\nlightValue=3";
}

// No setter stores an empty number: one held empty is missing, takes the
// backup's value, and never reaches the backup.
void TestSystemConfig::emptyNumberReadsFromBackup()
{
    QFETCH(QByteArray, backup);
    // Both PD1Gain and testTempCal are present but empty in the main file; the backup of either
    // row holds 17 and -3.5 for them.
    QVERIFY(m_root->writeFile(kMain, QByteArray(kWhole).replace("PD1Gain=17", "PD1Gain=")
                                         .replace("testTempCal=-3.5", "testTempCal=")));
    QVERIFY(m_root->writeFile(kBackup, backup));
    installDebugMessageHandler();

    // Over two starts, the empty numbers read as the backup's and are written into the main file,
    // so the second start finds them there.
    for (int start = 0; start < 2; ++start) {
        QCOMPARE(int(config()->getPdGain(1)), 17);
        QCOMPARE(config()->getTestTempCal(), -3.5);
        QCOMPARE(fileValue("PDConfig/PD1Gain"), QStringLiteral("17"));
        SystemConfig::resetForTest();
    }
    // The backup keeps the real numbers, never the empty ones. The log line about the gain is not
    // a "neither" line, because the backup had a value to give.
    const QByteArray kept = m_root->readFile(kBackup);
    QVERIFY2(kept.contains("PD1Gain=17\n") && kept.contains("testTempCal=-3.5\n"), kept.constData());
    const QStringList told = m_root->debugLogLines().filter(QStringLiteral("PDConfig/PD1Gain"));
    QVERIFY2(!told.isEmpty() && !told.first().contains(QStringLiteral("neither")), qPrintable(told.join('\n')));
}

// A backup cut in its last line that holds a key nothing reads any more is
// renewed from a whole main file, the key with it: the calibration it keeps
// is the last one saved.
void TestSystemConfig::backupNotWholeIsRenewedFromWholeMain()
{
    // The main file holds 4.25 and the backup 1.5. The backup also has an extra group and ends in
    // an unfinished line.
    const QByteArray main = QByteArray(kWhole).replace("testTempCal=-3.5", "testTempCal=4.25");
    QVERIFY(m_root->writeFile(kMain, main));
    QVERIFY(m_root->writeFile(kBackup, QByteArray(kWhole).replace("testTempCal=-3.5", "testTempCal=1.5")
                                           + "\n[Retired]\nOldKey=7\n\n[BackLight]\nlightValue=3"));
    installDebugMessageHandler();

    // The whole main wins over the backup's 1.5, and after the restart the backup is a copy of the
    // main. The key only the backup held is now in the main as well, so it travelled into the main
    // file before the copy. No "neither" line is logged.
    QCOMPARE(config()->getTestTempCal(), 4.25);
    SystemConfig::resetForTest();
    QCOMPARE(m_root->readFile(kBackup), m_root->readFile(kMain));
    QVERIFY(fileHas("Retired/OldKey"));
    QVERIFY(!m_root->debugLogContains(QStringLiteral("neither")));

    // With the main file removed, the renewed backup gives 4.25, the calibration last saved, and
    // the gain of 17.
    QVERIFY(QFile::remove(m_root->path(kMain)));
    QCOMPARE(config()->getTestTempCal(), 4.25);
    QCOMPARE(int(config()->getPdGain(1)), 17);
}

// A main file that begins with a UTF-8 byte-order mark reads as the text it
// is, and backs up like any other.
void TestSystemConfig::byteOrderMarkDoesNotStopBackups()
{
    const QByteArray older = iniWithIsn("5150000123", "[PDConfig]\nPD1Gain=15\n").toUtf8();
    // The older backup, with gain 15, differs from the marked main, so the start has to decide
    // which one to keep.
    QVERIFY(m_root->writeFile(kMain, "\xEF\xBB\xBF" + kWhole));
    QVERIFY(m_root->writeFile(kBackup, older));
    installDebugMessageHandler();

    QCOMPARE(int(config()->getPdGain(1)), 17);
    // The start rewrites the main without the mark and copies it over the older backup. A later
    // save and backUp then work with no "could not" line.
    QCOMPARE(m_root->readFile(kMain), kWhole);
    QCOMPARE(m_root->readFile(kBackup), kWhole);
    QVERIFY(config()->setPdGain(2, 9));
    QVERIFY(config()->backUp());
    QVERIFY(m_root->readFile(kBackup).contains("PD2Gain=9"));
    QVERIFY(!m_root->debugLogContains(QStringLiteral("could not")));
}

// A main file with a byte-order mark on a full disk stays as it is and
// reads as its text; with room again it is rewritten without the mark.
void TestSystemConfig::byteOrderMarkOnFullDiskStaysAndReads()
{
    const QByteArray marked = "\xEF\xBB\xBF" + kWhole;
    const QByteArray older = iniWithIsn("5150000123", "[PDConfig]\nPD1Gain=15\n").toUtf8();
    QVERIFY(m_root->writeFile(kMain, marked));
    QVERIFY(m_root->writeFile(kBackup, older));
    installDebugMessageHandler();
    {
        FullDisk full(m_root->path("/app/config"));
        QCOMPARE(int(config()->getPdGain(1)), 17);
        QCOMPARE(config()->getTestTempCal(), -3.5);
        // The restart happens inside the full disk, so neither the rewrite nor the backup can take
        // place; the log says the file "cannot be rewritten now".
        SystemConfig::resetForTest();
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    QCOMPARE(m_root->readFile(kMain), marked);
    QCOMPARE(m_root->readFile(kBackup), older);
    QVERIFY(m_root->debugLogContains(QStringLiteral("cannot be rewritten now")));
    QVERIFY(!m_root->debugLogContains(QStringLiteral("rewritten without it")));

    // The first read with room again rewrites the main without the mark and renews the backup from
    // it.
    QCOMPARE(config()->getTestTempCal(), -3.5);
    QCOMPARE(m_root->readFile(kMain), kWhole);
    QCOMPARE(m_root->readFile(kBackup), kWhole);
}

// The part copies of the store's own writes that a kill left go at the next
// start; nothing else in the folder does, whatever its name or kind.
void TestSystemConfig::onlyOwnLeftoversAreRemovedAtStart()
{
    QVERIFY(m_root->writeFile(kMain, kWhole));
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    // Only the two ".<name>.TORVA-saving" files count as the store's own part copies. The others
    // differ in case, suffix, leading dot or stem and must stay, as must a link and a pipe with
    // look-alike names.
    const QStringList leftovers = {".SystemConfig.ini.TORVA-saving", ".SystemConfig_backup.ini.TORVA-saving"};
    const QStringList others = {".SystemConfig.ini.saving", "SystemConfig.ini.backup", "SystemConfig.ini.before",
                                "SystemConfig.ini.202406",
                                "SystemConfig.ini.old001", ".SystemConfig_backup.ini.backup",
                                ".SystemConfig.ini.qwErty", "SystemConfig.ini.Xyzzy9", "notes.txt"};
    for (const QString &name : leftovers + others)
        QVERIFY(m_root->writeFile("/app/config/" + name, "[ISNConfig]\nISN=5150000"));
    const QString dir = m_root->path("/app/config/");
    QVERIFY(QFile::link(dir + "notes.txt", dir + "SystemConfig.ini.linked"));
    QVERIFY(::mkfifo(QFile::encodeName(dir + ".SystemConfig.ini.pipe01").constData(), 0600) == 0);
    installDebugMessageHandler();

    QCOMPARE(int(config()->getPdGain(1)), 17);
    // QDir::System makes the pipe and link show in the listing, so their survival is checked too.
    const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : leftovers)
        QVERIFY2(!left.contains(name), qPrintable(name));
    for (const QString &name : others + QStringList{"SystemConfig.ini.linked", ".SystemConfig.ini.pipe01"})
        QVERIFY2(left.contains(name), qPrintable(name));
    // One "left unfinished" line for each part copy removed.
    QCOMPARE(m_root->debugLogLines().filter(QStringLiteral("left unfinished")).size(), leftovers.size());
}

// Beside a file a link leads to, another program may keep its own copies:
// only the part copy under the store's own name goes, at start and at a save.
void TestSystemConfig::othersFilesBesideALinkedFileStay()
{
    QVERIFY(m_root->writeFile("/etc/netapp/app.conf", kWhole));
    QVERIFY(m_root->writeFile("/etc/netapp/.app.conf.saving", "the other program's"));
    QVERIFY(m_root->writeFile("/etc/netapp/.app.conf.TORVA-saving", "[ISNConfig]\nISN=51"));
    // SystemConfig.ini is a link to app.conf, so the store's part copies sit in /etc/netapp,
    // beside the file the link names.
    QVERIFY(QFile::link(m_root->path("/etc/netapp/app.conf"), m_root->path(kMain)));
    QVERIFY(m_root->writeFile(kBackup, kWhole));

    QCOMPARE(int(config()->getPdGain(1)), 17);
    QVERIFY(!m_root->exists("/etc/netapp/.app.conf.TORVA-saving"));
    // Another program's file is renamed to the store's part-copy name just before a save. It is
    // gone after the save, while the file under the other program's own name stays untouched.
    QVERIFY(QFile::rename(m_root->path("/etc/netapp/.app.conf.saving"), m_root->path("/etc/netapp/.app.conf.TORVA-saving")));
    QVERIFY(m_root->writeFile("/etc/netapp/.app.conf.saving", "the other program's"));
    QVERIFY(config()->setPdGain(1, 20));
    QCOMPARE(m_root->readFile("/etc/netapp/.app.conf.saving"), QByteArray("the other program's"));
    QVERIFY(!m_root->exists("/etc/netapp/.app.conf.TORVA-saving"));
    QVERIFY(m_root->readFile("/etc/netapp/app.conf").contains("PD1Gain=20\n"));
}

void TestSystemConfig::scratchSpaceDecidesNothing_data()
{
    QTest::addColumn<QString>("scratch");
    // freePages -1 means no FullDisk there: the row points TMPDIR at a plain file instead.
    QTest::addColumn<int>("freePages");  // -1: no full disk there
    QTest::newRow("full") << "/scratch" << 0;
    QTest::newRow("one page left") << "/scratch" << 1;
    QTest::newRow("a file in its place") << "/scratch-file" << -1;
}

// Whatever the temporary folder is, the settings read are the files', a
// whole file is never taken for a damaged one, and saves write every value
// meant, in the settings folder only.
void TestSystemConfig::scratchSpaceDecidesNothing()
{
    QFETCH(QString, scratch);
    QFETCH(int, freePages);
    // Saved since the last start: the calibration, and a sensor variant
    // unlike the default one.
    const QByteArray variant = "\n[SensorVer]\nVer=1\n";
    QVERIFY(m_root->writeFile(kMain, QByteArray(kWhole).replace("testTempCal=-3.5", "testTempCal=5.5") + variant));
    QVERIFY(m_root->writeFile(kBackup, QByteArray(kWhole).replace("testTempCal=-3.5", "testTempCal=4.25") + variant));
    QVERIFY(QDir().mkpath(m_root->path("/scratch")));
    QVERIFY(m_root->writeFile("/scratch-file", "not a folder"));
    // TMPDIR points at the scratch folder, or at a plain file where a folder should be.
    qputenv("TMPDIR", QFile::encodeName(m_root->path(scratch)));
    installDebugMessageHandler();
    {
        // FullDisk on the scratch folder with 0 or 1 free pages, or none for the file row. It must
        // refuse no write, since the store writes only in the settings folder.
        QScopedPointer<FullDisk> full(freePages >= 0 ? new FullDisk(m_root->path(scratch), freePages) : nullptr);
        QCOMPARE(config()->getTestTempCal(), 5.5);
        QCOMPARE(config()->getSensorVer(), 1);
        config()->checkConfigFile();
        QCOMPARE(config()->getTestTempCal(), 5.5);
        QCOMPARE(config()->getSensorVer(), 1);
        QCOMPARE(config()->getISN(), QStringLiteral("5150000123"));
        QVERIFY(config()->setPdGain(1, 20));
        QVERIFY(config()->backUp());
        if (full)
            QCOMPARE(FullDisk::refusedWrites(), 0);
    }
    QCOMPARE(fileValue("Temp/testTempCal"), QStringLiteral("5.5"));
    QCOMPARE(fileValue("PDConfig/PD1Gain"), QStringLiteral("20"));
    QCOMPARE(fileValue("SensorVer/Ver"), QStringLiteral("1"));
    QCOMPARE(m_root->readFile(kBackup), m_root->readFile(kMain));
    // The scratch folder stays empty, hidden files included. No "restored" line shows that the
    // whole main was never judged damaged.
    QVERIFY(QDir(m_root->path("/scratch")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QVERIFY(!m_root->debugLogContains(QStringLiteral("restored")));
    SystemConfig::resetForTest();
    QCOMPARE(config()->getTestTempCal(), 5.5);
    QCOMPARE(int(config()->getPdGain(1)), 20);
}

void TestSystemConfig::saveReachesWhatTheFileIs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");  // the file's, kept by every save
    QTest::newRow("link to a file elsewhere") << "link" << 0644;
    QTest::newRow("owner only") << "mode" << 0600;
    QTest::newRow("group may read") << "mode" << 0640;
    QTest::newRow("read-only") << "mode" << 0444;
    QTest::newRow("folder removed") << "folder" << 0644;
}

// A save writes where the settings file is, as it is: through a link to the
// file it names, in its mode, and not at all into a file that may not be
// written (the superuser may write any); a folder that went is made again.
void TestSystemConfig::saveReachesWhatTheFileIs()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    const QString mainPath = m_root->path(kMain);
    const QString linked = m_root->path("/data/settings/current.ini");
    if (kind == QLatin1String("link")) {
        QVERIFY(m_root->writeFile("/data/settings/current.ini", kWhole));
        // A relative link, resolved from /app/config: two levels up, then into /data/settings.
        QVERIFY(QFile::link(QStringLiteral("../../data/settings/current.ini"), mainPath));
    } else {
        QVERIFY(m_root->writeFile(kMain, kWhole));
        QVERIFY(::chmod(QFile::encodeName(mainPath).constData(), mode_t(mode)) == 0);
    }
    // The superuser saving another user's file leaves it that user's.
    const bool otherOwner = kind == QLatin1String("mode") && ::geteuid() == 0;
    if (otherOwner)
        QCOMPARE(::chown(QFile::encodeName(mainPath).constData(), 65534, 65534), 0);
    config();
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(m_root->path("/app/config")).removeRecursively());
    // For the read-only row, only an effective uid of 0 may write; every other row writes.
    const bool mayWrite = mode != 0444 || ::geteuid() == 0;

    QCOMPARE(config()->setPdGain(1, 21), mayWrite);
    QCOMPARE(fileValue("PDConfig/PD1Gain"), mayWrite ? QStringLiteral("21") : QStringLiteral("17"));
    QCOMPARE(fileValue("ISNConfig/ISN"), QStringLiteral("5150000123"));
    // lstat looks at the path itself, to see that the link is still a link. For the link row, stat
    // then reads its target, so the mode check below applies to the file the link names.
    struct stat info;
    QCOMPARE(::lstat(QFile::encodeName(mainPath).constData(), &info), 0);
    if (kind == QLatin1String("link")) {
        QVERIFY(S_ISLNK(info.st_mode));
        QVERIFY(m_root->readFile("/data/settings/current.ini").contains("PD1Gain=21\n"));
        QCOMPARE(::stat(QFile::encodeName(linked).constData(), &info), 0);
    }
    // Each save keeps the file's mode. In the folder row, the folder is made again and the file
    // gets the 0644 the row names.
    QCOMPARE(int(info.st_mode & 0777), mode);
    if (otherOwner)
        QVERIFY(info.st_uid == 65534 && info.st_gid == 65534);
}

void TestSystemConfig::linksLeadWhereTheSystemGoes_data()
{
    QTest::addColumn<QString>("linkText");   // of SystemConfig.ini, in the linked folder
    QTest::addColumn<QString>("reached");    // the file it leads to, or empty when its folder is not there
    QTest::newRow("up from a linked folder") << "../shared/SystemConfig.ini" << "/data/deep/shared/SystemConfig.ini";
    QTest::newRow("into a folder that is not there") << "../gone/SystemConfig.ini" << QString();
}

// The settings folder is a link to /data/deep/config, and the file in it a
// relative link: ".." climbs from where the link really lies, as the system
// reads it. A save goes there, or fails where the system could not write;
// no folder is made where the link does not lead.
void TestSystemConfig::linksLeadWhereTheSystemGoes()
{
    QFETCH(QString, linkText);
    QFETCH(QString, reached);
    QVERIFY(QDir(m_root->path("/app/config")).removeRecursively());
    QVERIFY(QDir().mkpath(m_root->path("/data/deep/config")));
    // /app/config becomes a link to /data/deep/config, and SystemConfig.ini in it a relative link.
    // "../shared" therefore resolves from /data/deep/config to /data/deep/shared, not to
    // /app/shared.
    QVERIFY(QFile::link(m_root->path("/data/deep/config"), m_root->path("/app/config")));
    QVERIFY(QFile::link(linkText, m_root->path(kMain)));
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    if (!reached.isEmpty())
        QVERIFY(m_root->writeFile(reached, kWhole));
    installDebugMessageHandler();

    // setPdGain returns true only when the link's target folder exists; the value holds for the
    // session either way. After a restart, a failed save leaves the backup's 17.
    QCOMPARE(config()->setPdGain(1, 33), !reached.isEmpty());
    QCOMPARE(int(config()->getPdGain(1)), 33);
    // No folder appears at any of the places a wrong reading of the link could lead.
    QVERIFY(!m_root->exists("/app/shared"));
    QVERIFY(!m_root->exists("/data/deep/gone"));
    QVERIFY(!m_root->exists("/app/gone"));
    QVERIFY(QFileInfo(m_root->path(kMain)).isSymLink());
    SystemConfig::resetForTest();
    QCOMPARE(int(config()->getPdGain(1)), reached.isEmpty() ? 17 : 33);
    if (!reached.isEmpty())
        QVERIFY(m_root->readFile(reached).contains("PD1Gain=33\n"));
}

void TestSystemConfig::madeFilesAreNoMoreOpenThanTheirSource_data()
{
    // -1 means the file is absent.
    QTest::addColumn<int>("mainMode");    // -1: no such file
    QTest::addColumn<int>("backupMode");
    QTest::addColumn<int>("madeMode");    // of the file the start makes
    QTest::newRow("main restored from an owner-only backup") << -1 << 0600 << 0600;
    QTest::newRow("first backup of an owner-only main") << 0600 << -1 << 0600;
    QTest::newRow("first backup of a main all may read") << 0644 << -1 << 0644;
    QTest::newRow("a new main: the umask's") << -1 << -1 << 0600;
}

// Files hold the access codes' hashes: one the store makes takes the mode
// of the file it comes from, or the umask's (077 here), never more.
void TestSystemConfig::madeFilesAreNoMoreOpenThanTheirSource()
{
    QFETCH(int, mainMode);
    QFETCH(int, backupMode);
    QFETCH(int, madeMode);
    const auto make = [this](const char *path, int mode) {
        if (mode < 0)
            return true;
        return m_root->writeFile(path, kWhole) && ::chmod(QFile::encodeName(m_root->path(path)).constData(), mode_t(mode)) == 0;
    };
    QVERIFY(make(kMain, mainMode));
    QVERIFY(make(kBackup, backupMode));
    // The umask is 077 only around the start and is put back at once, so later tests and the root
    // are unaffected.
    const mode_t previous = ::umask(077);
    config();
    ::umask(previous);

    // The start makes the main file when it was missing, by restoring or as a new file; otherwise
    // it makes the backup.
    const char *made = mainMode < 0 ? kMain : kBackup;
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(m_root->path(made)).constData(), &info), 0);
    // All of 07777 is compared, so set-id or sticky bits would fail the check as well as wider
    // access.
    QCOMPARE(int(info.st_mode & 07777), madeMode);
}

void TestSystemConfig::backupReadErrorKeepsWhatWasRead_data()
{
    QTest::addColumn<int>("goodOpens");  // of the backup, before they fail
    QTest::newRow("its second open fails") << 1;
    QTest::newRow("every open fails") << 0;
}

// The backup read once keeps those values when a later read fails, and the
// restore uses them; one that could not be read at all is never renewed from
// a main file found damaged.
void TestSystemConfig::backupReadErrorKeepsWhatWasRead()
{
    QFETCH(int, goodOpens);
    // The main file ends in "testTempCal" with no "=" and no line feed, so it counts as cut and
    // the start turns to the backup.
    const QByteArray damaged = QByteArray(kWhole).replace("testTempCal=-3.5\n", "testTempCal");
    QVERIFY(m_root->writeFile(kMain, damaged));
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    installDebugMessageHandler();
    {
        FailingOpens failing(m_root->path(kBackup), goodOpens);
        // With one good open, the backup read then gives -3.5; with none, no backup value is known
        // and the calibration reads 0.0.
        QCOMPARE(config()->getTestTempCal(), goodOpens > 0 ? -3.5 : 0.0);
        config()->backUp();
        SystemConfig::resetForTest();
    }
    // The backup is unchanged either way: the damaged main file was never copied over it.
    QCOMPARE(m_root->readFile(kBackup), kWhole);
    if (goodOpens > 0)
        QCOMPARE(config()->getTestTempCal(), -3.5);
}

void TestSystemConfig::fullDiskAtStartKeepsBothFiles_data()
{
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<QByteArray>("backup");
    QTest::addColumn<QString>("told");
    const QByteArray older = iniWithIsn("5150000123", "[PDConfig]\nPD1Gain=15\n").toUtf8();
    QTest::newRow("whole main over an older backup") << kWhole << older << "could not be replaced";
    QTest::newRow("main that lost lines") << kWhole.left(kWhole.indexOf("[PDConfig]")) << kWhole
                                          << "the backup could not be restored";
}

// The disk full at start: neither file is replaced by a part copy; each
// stays as it was, and the log says so.
void TestSystemConfig::fullDiskAtStartKeepsBothFiles()
{
    QFETCH(QByteArray, main);
    QFETCH(QByteArray, backup);
    QFETCH(QString, told);
    QVERIFY(m_root->writeFile(kMain, main));
    QVERIFY(m_root->writeFile(kBackup, backup));
    installDebugMessageHandler();
    {
        FullDisk full(m_root->path("/app/config"));
        QCOMPARE(int(config()->getPdGain(1)), 17);
        QCOMPARE(config()->getTestTempCal(), -3.5);
        // The one value set in this session is refused by the full disk; the restart inside the
        // scope then has to report it.
        QVERIFY(!config()->setBacklight(8));
        SystemConfig::resetForTest();
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    // At exit, only what the user set counts as lost.
    QCOMPARE(m_root->debugLogLines().filter(QStringLiteral("are lost")).size(), 1);
    QVERIFY(m_root->debugLogContains(QStringLiteral(": 1 value(s) set in this session are lost")));
    // Both files are exactly as written, and nothing else, part copies included, is left in the
    // folder.
    QCOMPARE(m_root->readFile(kBackup), backup);
    QCOMPARE(m_root->readFile(kMain), main);
    QCOMPARE(QDir(m_root->path("/app/config")).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"SystemConfig.ini", "SystemConfig_backup.ini"}));
    QVERIFY2(m_root->debugLogContains(told), qPrintable(m_root->debugLogLines().join('\n')));
    QVERIFY2(m_root->debugLogContains(QStringLiteral("could not be written (broken off")),
             qPrintable(m_root->debugLogLines().join('\n')));

    // With room again, the next start puts things right.
    QCOMPARE(int(config()->getPdGain(1)), 17);
    // The first start with room settles the files: the main and the backup are equal and hold the
    // gain of 17.
    QCOMPARE(m_root->readFile(kMain), m_root->readFile(kBackup));
    QVERIFY(m_root->readFile(kBackup).contains("PD1Gain=17"));
}

void TestSystemConfig::restoreOnFullDiskHoldsTheBackupUntilSaved_data()
{
    // The backup's calibration of 4.25 differs from kWhole's -3.5, so a read shows which file it
    // came from.
    const QByteArray backup = QByteArray(kWhole).replace("testTempCal=-3.5", "testTempCal=4.25");
    QTest::addColumn<bool>("hasMain");
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<QByteArray>("backup");
    QTest::addColumn<double>("cal");  // what a restore with room gives
    QTest::newRow("main missing") << false << QByteArray() << backup << 4.25;
    QTest::newRow("main holds the factory serial number")
        << true << QByteArray(kWhole).replace("ISN=5150000123", "ISN=" + SystemConfig::factoryDefaultIsn().toUtf8())
        << backup << 4.25;
    QTest::newRow("main whose serial number lost its value")
        << true << QByteArray(kWhole).replace("ISN=5150000123", "ISN=") << backup << 4.25;
    QTest::newRow("main that lost lines") << true << kWhole.left(kWhole.indexOf("[PDConfig]")) << backup << 4.25;
    // The main file ends in the unfinished "testTempCal=-3.2", and the backup has no Temp group,
    // so no file offers a calibration and it reads 0.0.
    QTest::newRow("main cut in its last line, backup without that group")
        << true << QByteArray(kWhole).replace("testTempCal=-3.5\n", "testTempCal=-3.2")
        << kWhole.left(kWhole.indexOf("[Temp]")) << 0.0;
}

// A restore the full disk refuses: the session reads the backup's values,
// serial number included, never the lost file's defaults; the first save
// with room again writes them all with what was set meanwhile, and no later
// start restores anything over that.
void TestSystemConfig::restoreOnFullDiskHoldsTheBackupUntilSaved()
{
    QFETCH(bool, hasMain);
    QFETCH(QByteArray, main);
    QFETCH(QByteArray, backup);
    QFETCH(double, cal);
    if (hasMain)
        QVERIFY(m_root->writeFile(kMain, main));
    QVERIFY(m_root->writeFile(kBackup, backup));
    installDebugMessageHandler();
    {
        FullDisk full(m_root->path("/app/config"));
        // The serial number comes from the backup held in memory, never the factory one, even
        // though the restore could not be written.
        QCOMPARE(config()->getISN(), QStringLiteral("5150000123"));
        QCOMPARE(config()->getTestTempCal(), cal);
        QCOMPARE(config()->getBacklight(), 6);
        // Refused by the full disk yet kept for the session; checkConfigFile must not replace 6.75
        // with the backup's value.
        QVERIFY(!config()->setTestTempCal(6.75));
        config()->checkConfigFile();
        QCOMPARE(config()->getISN(), QStringLiteral("5150000123"));
        QCOMPARE(config()->getTestTempCal(), 6.75);
        QCOMPARE(int(config()->getPdGain(1)), 17);
        // backUp also fails on the full disk, and the backup file stays exactly as written.
        QVERIFY(!config()->backUp());
    }
    QCOMPARE(m_root->readFile(kBackup), backup);

    // The first save with room writes the serial number, the pending calibration and the held gain
    // together. After a restart the store reads them back without restoring anything.
    QVERIFY(config()->setBacklight(7));
    QCOMPARE(fileValue("ISNConfig/ISN"), QStringLiteral("5150000123"));
    QCOMPARE(fileValue("Temp/testTempCal"), QStringLiteral("6.75"));
    QCOMPARE(fileValue("PDConfig/PD1Gain"), QStringLiteral("17"));
    QVERIFY(config()->backUp());
    SystemConfig::resetForTest();
    QCOMPARE(config()->getISN(), QStringLiteral("5150000123"));
    QCOMPARE(config()->getTestTempCal(), 6.75);
    QCOMPARE(config()->getBacklight(), 7);
}

void TestSystemConfig::pipeInPlaceOfSettingsIsRefused_data()
{
    QTest::addColumn<bool>("mainPipe");
    QTest::addColumn<bool>("backupPipe");
    QTest::newRow("main file") << true << false;
    QTest::newRow("backup") << false << true;
    QTest::newRow("both") << true << true;
}

// A named pipe where a settings file should be is never opened: the start
// goes on (the guard lets a reader go, and counts it), says what it found,
// and puts a regular file in its place.
void TestSystemConfig::pipeInPlaceOfSettingsIsRefused()
{
    QFETCH(bool, mainPipe);
    QFETCH(bool, backupPipe);
    if (!mainPipe)
        QVERIFY(m_root->writeFile(kMain, kWhole));
    if (!backupPipe)
        QVERIFY(m_root->writeFile(kBackup, kWhole));
    installDebugMessageHandler();
    // A guard is made only for the files this row turns into pipes; for the other file, the
    // regular file written above stays.
    std::unique_ptr<FifoGuard> mainGuard(mainPipe ? new FifoGuard(m_root->path(kMain)) : nullptr);
    std::unique_ptr<FifoGuard> backupGuard(backupPipe ? new FifoGuard(m_root->path(kBackup)) : nullptr);
    QVERIFY(!mainGuard || mainGuard->isValid());
    QVERIFY(!backupGuard || backupGuard->isValid());

    const QString isn = config()->getISN();
    const int gain = config()->getPdGain(1);
    // readersSeen 0 shows that the start never opened a pipe, which would have waited for a
    // writer.
    QCOMPARE(mainGuard ? mainGuard->readersSeen() : 0, 0);
    QCOMPARE(backupGuard ? backupGuard->readersSeen() : 0, 0);
    // The guards are destroyed before the main path is checked to be a regular file.
    mainGuard.reset();
    backupGuard.reset();

    QVERIFY(QFileInfo(m_root->path(kMain)).isFile());
    const QStringList lines = m_root->debugLogLines();
    if (mainPipe)
        QVERIFY2(!lines.filter("SystemConfig.ini refused, a pipe").isEmpty(), qPrintable(lines.join('\n')));
    if (backupPipe)
        QVERIFY2(!lines.filter("SystemConfig_backup.ini refused, a pipe").isEmpty(), qPrintable(lines.join('\n')));
    if (mainPipe && backupPipe) {
        // Nothing to restore from: the start says so, and goes on without the file.
        QVERIFY2(!lines.filter("removed").isEmpty(), qPrintable(lines.join('\n')));
        // With no file to read, the store runs on defaults: the factory serial number and gain 2.
        QCOMPARE(isn, SystemConfig::factoryDefaultIsn());
        QCOMPARE(gain, 2);
    } else {
        QCOMPARE(isn, QStringLiteral("5150000123"));
        QCOMPARE(gain, 17);
        QVERIFY(QFileInfo(m_root->path(kBackup)).isFile());
        QCOMPARE(m_root->readFile(kMain), kWhole);
        QCOMPARE(m_root->readFile(kBackup), kWhole);
    }
}

void TestSystemConfig::folderInPlaceOfSettingsIsLogged()
{
    // A folder stands at the main file's path, so neither reading it nor restoring over it can
    // work.
    QVERIFY(QDir().mkpath(m_root->path(kMain)));
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    installDebugMessageHandler();
    // The backup cannot be put in the folder's place: the settings are the
    // backup's as read, for this start, and the log says why.
    QCOMPARE(int(config()->getPdGain(1)), 17);
    const QStringList lines = m_root->debugLogLines();
    QVERIFY2(!lines.filter("SystemConfig.ini refused, a folder").isEmpty(), qPrintable(lines.join('\n')));
    QVERIFY2(!lines.filter("the backup could not be restored").isEmpty(), qPrintable(lines.join('\n')));
    QCOMPARE(m_root->readFile(kBackup), kWhole);
}

void TestSystemConfig::pipeInPlaceOfPasswordFileIsRefused()
{
    QVERIFY(m_root->writeFile(kMain, kWhole));
    installDebugMessageHandler();
    const QString path = SecretStore::passwordFilePath();
    QByteArray password;
    {
        // A named pipe stands at the password file's path; readersSeen 0 shows that
        // databasePassword never opened it.
        FifoGuard pipe(path);
        QVERIFY(pipe.isValid());
        password = SecretStore::databasePassword();
        QCOMPARE(pipe.readersSeen(), 0);
    }
    // A password of seven characters is still given, and the log names the refused pipe.
    QCOMPARE(password.size(), 7);
    QVERIFY(m_root->debugLogContains(QStringLiteral("SecretConfig.ini refused, a pipe")));
    // As for a damaged file: one with the factory password takes its place.
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(SecretStore::databasePassword(), password);
}

// The password file is written when it is missing: a disk without room
// leaves no part of one (the next start would take it for damaged).
void TestSystemConfig::fullDiskLeavesNoEmptyPasswordFile()
{
    QVERIFY(m_root->writeFile(kMain, kWhole));
    installDebugMessageHandler();
    const QString path = SecretStore::passwordFilePath();
    QByteArray password;
    {
        FullDisk full(m_root->path("/app/config"));
        password = SecretStore::databasePassword();
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    // No file, not even an empty one, is left on the full disk. With room again, the next call
    // writes a file with content and returns the same password.
    QCOMPARE(password.size(), 7);
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(m_root->debugLogContains(QStringLiteral("database password file could not be written")));
    QCOMPARE(SecretStore::databasePassword(), password);
    QVERIFY(QFileInfo(path).size() > 0);
}

void TestSystemConfig::emptyKeyGivesAndWritesDefault_data()
{
    QTest::addColumn<int>("index");
    // One row per keyCases entry, tagged by its key; only the index is stored, and the test looks
    // the case up again.
    for (int i = 0; i < keyCases().size(); ++i)
        QTest::newRow(keyCases().at(i).key) << i;
}

void TestSystemConfig::emptyKeyGivesAndWritesDefault()
{
    QFETCH(int, index);
    const KeyCase &c = keyCases().at(index);
    // The file holds the serial number and "[Group]\nname=\n" for the key under test.
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123", QStringLiteral("[%1]\n%2=\n")
                                                                   .arg(QString(c.key).section('/', 0, 0),
                                                                        QString(c.key).section('/', 1)))
                                         .toUtf8()));
    // A key that keeps an empty text reads empty; any other reads its default.
    const QString expected = c.keepsEmpty ? QString() : QString::fromUtf8(c.defaultText);
    QCOMPARE(c.get(config()), expected);
    // Keys marked written store the expected text on disk; the rest leave the key empty.
    QCOMPARE(fileValue(c.key), c.written ? expected : QString());
    // A second read finds the stored value (or still the default).
    QCOMPARE(c.get(config()), expected);
}

void TestSystemConfig::settersHonourRangeBounds_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("canGoBelow");  // an 8-bit argument cannot
    QTest::addColumn<Setter>("set");

    // A key whose setter takes a double or int: both directions past the bounds can be tried.
    auto row = [](const char *key, double low, double high, double step, Setter set) {
        QTest::newRow(key) << QString(key) << low << high << step << true << set;
    };
    // A key whose setter takes a uchar. The low bound is 0 with a step of 1, because uchar(-1)
    // would pass 255 instead of a value below 0.
    auto byteRow = [](const char *key, double high, Setter set) {
        QTest::newRow(key) << QString(key) << 0.0 << high << 1.0 << false << set;
    };
    row("DateConfig/DateFormat", 0, 5, 1, [](SystemConfig *c, double v) { c->setDateFormat(int(v)); });
    row("SystemConfig/SystemLanguage", 0, 1, 1, [](SystemConfig *c, double v) { c->setSystemLanguage(int(v)); });
    row("SystemConfig/SoundOnOff", 0, 1, 1, [](SystemConfig *c, double v) { c->setSoundOnOff(int(v)); });
    row("ReportConfig/ItemLanguage", 0, 1, 1, [](SystemConfig *c, double v) { c->setItemLanguage(int(v)); });
    row("Temp/testTemp", 0, 100, 0.5, [](SystemConfig *c, double v) { c->setTestTemp(v); });
    row("Temp/testTempCal", -70, 70, 0.5, [](SystemConfig *c, double v) { c->setTestTempCal(v); });
    row("MachinePID/HeatColdP", 0, 100, 0.001, [](SystemConfig *c, double v) { c->setHeatColdP(v); });
    row("MachinePID/HeatColdI", 0, 100, 0.001, [](SystemConfig *c, double v) { c->setHeatColdI(v); });
    row("MachinePID/HeatColdD", 0, 100, 0.001, [](SystemConfig *c, double v) { c->setHeatColdD(v); });
    row("MachinePID/Funp", 0, 100, 0.001, [](SystemConfig *c, double v) { c->setFunP(v); });
    row("MachinePID/FunI", 0, 100, 0.001, [](SystemConfig *c, double v) { c->setFunI(v); });
    row("MachinePID/FunD", 0, 100, 0.001, [](SystemConfig *c, double v) { c->setFunD(v); });
    row("FamHexConfig/Led0Modulus", 0, 0.1, 0.00001, [](SystemConfig *c, double v) { c->setFamHexCrosstalk(0, v); });
    row("FamHexCorrection/Led15Modulus", 0, 5, 0.001, [](SystemConfig *c, double v) { c->setFamHexCorrectiontalk(15, v); });
    byteRow("LEDSetConfig/Led9Level", 120, [](SystemConfig *c, double v) { c->setSetLedLevel(9, uchar(v)); });
    byteRow("PDConfig/PD2Gain", 40, [](SystemConfig *c, double v) { c->setPdGain(2, uchar(v)); });
    byteRow("LEDConfig/Led4Level", 10, [](SystemConfig *c, double v) { c->setLedLevel(4, uchar(v)); });
    byteRow("TEMPSetConfig/Temp4Level", 10, [](SystemConfig *c, double v) { c->setSetTempLevel(4, uchar(v)); });
}

void TestSystemConfig::settersHonourRangeBounds()
{
    QFETCH(QString, key);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, step);
    QFETCH(bool, canGoBelow);
    QFETCH(Setter, set);
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    config();

    // Each bound is stored in %g form; for example a high bound of 0.1 must read "0.1".
    for (double bound : {high, low}) {
        set(config(), bound);
        QCOMPARE(fileValue(key), QString::asprintf("%g", bound));
    }
    const QByteArray before = m_root->readFile(kMain);
    m_runner->clear();
    // One step past each bound must leave the file byte for byte the same and run no sync. For a
    // byte key, high + 1, such as 121 for Led9Level, still fits in a uchar, so the setter sees it.
    if (canGoBelow)
        set(config(), low - step);
    set(config(), high + step);
    QCOMPARE(m_root->readFile(kMain), before);
    QCOMPARE(m_runner->count("sync"), 0);
}

void TestSystemConfig::refusedValuesAreLogged_data()
{
    QTest::addColumn<IntSetter>("set");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("line");
    const IntSetter date = [](SystemConfig *c, int v) { c->setDateFormat(v); };
    const IntSetter item = [](SystemConfig *c, int v) { c->setItemLanguage(v); };
    const IntSetter sound = [](SystemConfig *c, int v) { c->setSoundOnOff(v); };
    const IntSetter lang = [](SystemConfig *c, int v) { c->setSystemLanguage(v); };
    // Each log line must end with the setter's full signature followed by its error text.
    QTest::newRow("date 6") << date << 6 << "void SystemConfig::setDateFormat(int) error: DateFormat is invalid!!";
    QTest::newRow("date -1") << date << -1 << "void SystemConfig::setDateFormat(int) error: DateFormat is invalid!!";
    QTest::newRow("item 2") << item << 2 << "void SystemConfig::setItemLanguage(int) error: ItemLanguage is invalid!!";
    QTest::newRow("sound -1") << sound << -1 << "void SystemConfig::setSoundOnOff(int) error: SoundOnOff is invalid!!";
    QTest::newRow("language 2") << lang << 2
                                << "void SystemConfig::setSystemLanguage(int) error: SystemLanguage is invalid!!";
}

void TestSystemConfig::refusedValuesAreLogged()
{
    QFETCH(IntSetter, set);
    QFETCH(int, value);
    QFETCH(QString, line);
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    config();
    installDebugMessageHandler();
    set(config(), value);
    const QStringList lines = m_root->debugLogLines();
    // The whole log holds exactly that one line, ending with "Debug: " and the expected text.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().endsWith("Debug: " + line), qPrintable(lines.first()));

    // A silent refusal writes no line.
    config()->setFamHexCrosstalk(0, 0.10001);
    QCOMPARE(m_root->debugLogLines().size(), 1);
}

void TestSystemConfig::gettersRepairValuesOutOfRange_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Getter>("get");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("fileAfter");
    const Getter date = [](SystemConfig *c) { return num(c->getDateFormat()); };
    const Getter lang = [](SystemConfig *c) { return num(c->getSystemLanguage()); };
    const Getter sound = [](SystemConfig *c) { return num(c->getSoundOnOff()); };
    const Getter item = [](SystemConfig *c) { return num(c->getItemLanguage()); };
    const Getter gain = [](SystemConfig *c) { return num(c->getPdGain(1)); };
    const Getter led = [](SystemConfig *c) { return num(c->getSetLedLevel(2)); };
    const Getter funP = [](SystemConfig *c) { return num(c->getFunP()); };
    // Numbers out of range read and store the key's default. Text that is not a number, such as
    // "abc" or "x", reads as 0 and stays in the file as it was.
    QTest::newRow("date 7") << "DateConfig/DateFormat" << "7" << date << "0" << "0";
    QTest::newRow("date -1") << "DateConfig/DateFormat" << "-1" << date << "0" << "0";
    QTest::newRow("language 5") << "SystemConfig/SystemLanguage" << "5" << lang << "1" << "1";
    QTest::newRow("language abc") << "SystemConfig/SystemLanguage" << "abc" << lang << "0" << "abc";
    QTest::newRow("sound -3") << "SystemConfig/SoundOnOff" << "-3" << sound << "1" << "1";
    QTest::newRow("item 2") << "ReportConfig/ItemLanguage" << "2" << item << "0" << "0";
    // Without a backup value: the default, written (each key's own range; 8 bits hold no more than 255).
    QTest::newRow("gain 40 kept") << "PDConfig/PD1Gain" << "40" << gain << "40" << "40";
    QTest::newRow("gain 55 damaged") << "PDConfig/PD1Gain" << "55" << gain << "2" << "2";
    QTest::newRow("gain 300 damaged, not its low byte") << "PDConfig/PD1Gain" << "300" << gain << "2" << "2";
    QTest::newRow("led 200 damaged") << "LEDSetConfig/Led2Level" << "200" << led << "80" << "80";
    QTest::newRow("pid 250 damaged") << "MachinePID/Funp" << "250" << funP << "0.35" << "0.35";
    QTest::newRow("pid x") << "MachinePID/Funp" << "x" << funP << "0" << "x";
}

void TestSystemConfig::gettersRepairValuesOutOfRange()
{
    QFETCH(QString, group);
    QFETCH(QString, stored);
    QFETCH(Getter, get);
    QFETCH(QString, expected);
    QFETCH(QString, fileAfter);
    // The file holds only the serial number and the one key, with no backup to give a value.
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123", QStringLiteral("[%1]\n%2=%3\n")
                                                                   .arg(group.section('/', 0, 0),
                                                                        group.section('/', 1), stored))
                                         .toUtf8()));
    QCOMPARE(get(config()), expected);
    QCOMPARE(fileValue(group), fileAfter);
}

void TestSystemConfig::writesTextForms_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // Each action's stored text: %g form for doubles, so 0.00001 becomes "1e-05" and 1.23456789
    // keeps six digits. Integers are stored in decimal, so 0x7b is "123". setBacklight stores -12
    // as given. An empty IP address stores 192.168.9.1. Text with a comma and non-ASCII characters
    // comes back exactly.
    QTest::newRow("0.35") << Action([](SystemConfig *c) { c->setFunP(0.35); }) << "MachinePID/Funp" << "0.35";
    QTest::newRow("70") << Action([](SystemConfig *c) { c->setHeatColdI(70.0); }) << "MachinePID/HeatColdI" << "70";
    QTest::newRow("1e-05") << Action([](SystemConfig *c) { c->setFamHexCrosstalk(15, 0.00001); })
                           << "FamHexConfig/Led15Modulus" << "1e-05";
    QTest::newRow("six digits") << Action([](SystemConfig *c) { c->setFamHexCorrectiontalk(2, 1.23456789); })
                                << "FamHexCorrection/Led2Modulus" << "1.23457";
    QTest::newRow("negative") << Action([](SystemConfig *c) { c->setTestTempCal(-70); }) << "Temp/testTempCal" << "-70";
    QTest::newRow("int") << Action([](SystemConfig *c) { c->setBacklight(-12); }) << "BackLight/lightValue" << "-12";
    QTest::newRow("byte") << Action([](SystemConfig *c) { c->setProjectMode(0x7b); }) << "ProjectCOnfig/Mode" << "123";
    QTest::newRow("unsigned") << Action([](SystemConfig *c) { c->setDatetimeStart(4000000000u); })
                              << "DateTime/TimeStart" << "4000000000";
    QTest::newRow("empty ip") << Action([](SystemConfig *c) { c->setIpAddress(QString()); })
                              << "StaticIp/IpAddress" << "192.168.9.1";
    QTest::newRow("text") << Action([](SystemConfig *c) { c->setSoftVer(QString::fromUtf8("2.0, 检验")); })
                          << "SOFVer/ALLver" << QString::fromUtf8("2.0, 检验");
}

void TestSystemConfig::writesTextForms()
{
    QFETCH(Action, action);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    action(config());
    QCOMPARE(fileValue(key), text);
}

void TestSystemConfig::keysKeepTheirExactSpelling()
{
    // Look-alike keys differ only in case. The store reads and writes its own spellings,
    // ProjectCOnfig/Mode and MachinePID/Funp: it writes their defaults there and leaves the
    // look-alikes untouched.
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123", "[ProjectConfig]\nMode=3\n[MachinePID]\nFunP=9\n")
                                         .toUtf8()));
    QCOMPARE(int(config()->getProjectMode()), 1);
    QCOMPARE(config()->getFunP(), 0.35);
    QCOMPARE(fileValue("ProjectCOnfig/Mode"), QStringLiteral("1"));
    QCOMPARE(fileValue("ProjectConfig/Mode"), QStringLiteral("3"));
    QCOMPARE(fileValue("MachinePID/Funp"), QStringLiteral("0.35"));
    QCOMPARE(fileValue("MachinePID/FunP"), QStringLiteral("9"));

    // Per-index keys put the index in decimal, without leading zeros.
    config()->setFamHexCrosstalk(15, 0.05);
    config()->setSetLedLevel(9, 120);
    config()->setPdGain(0, 7);
    QCOMPARE(fileValue("FamHexConfig/Led15Modulus"), QStringLiteral("0.05"));
    QCOMPARE(fileValue("LEDSetConfig/Led9Level"), QStringLiteral("120"));
    QCOMPARE(fileValue("PDConfig/PD0Gain"), QStringLiteral("7"));
    QVERIFY(!fileHas("FamHexConfig/Led015Modulus"));
    QCOMPARE(config()->getFamHexCrosstalk(15), 0.05);
    QCOMPARE(config()->getFamHexCrosstalk(14), 0.02);
}

void TestSystemConfig::syncsAfterEveryWrite_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("syncs");
    // A plain setter, or a default written by a getter, costs two syncs. The maintain mark costs
    // three and the rootfs flag fifteen. Reads of stored values and defaults that are not written
    // cost none, and restoringBackup costs one.
    QTest::newRow("ordinary setter") << Action([](SystemConfig *c) { c->setProjectMode(3); }) << 2;
    QTest::newRow("default written by getter") << Action([](SystemConfig *c) { c->getCom(); }) << 2;
    QTest::newRow("maintain mark") << Action([](SystemConfig *c) { c->set_maintain_mark(1); }) << 3;
    QTest::newRow("rootfs flag") << Action([](SystemConfig *c) { c->set_system_rootfs_update(1); }) << 15;
    QTest::newRow("stored value read") << Action([](SystemConfig *c) { c->getISN(); }) << 0;
    QTest::newRow("default not written") << Action([](SystemConfig *c) { c->getSoftVer(); }) << 0;
    QTest::newRow("restore") << Action([](SystemConfig *c) { c->restoringBackup(); }) << 1;
}

void TestSystemConfig::syncsAfterEveryWrite()
{
    QFETCH(Action, action);
    QFETCH(int, syncs);
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    config();
    // The start's syncs are cleared first, and the runner must see nothing but sync.
    m_runner->clear();
    action(config());
    QCOMPARE(m_runner->count("sync"), syncs);
    QCOMPARE(m_runner->calls().size(), syncs);
}

void TestSystemConfig::missingDefaultIsWhatItsGetterWrites_data()
{
    emptyKeyGivesAndWritesDefault_data();
}

void TestSystemConfig::missingDefaultIsWhatItsGetterWrites()
{
    QFETCH(int, index);
    const KeyCase &c = keyCases().at(index);
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    // setDefaultsOnce stores, for a key that is missing, exactly what its getter would write;
    // read-only defaults are not stored.
    QVERIFY(config()->setDefaultsOnce({QString::fromLatin1(c.key)}));
    QCOMPARE(fileHas(c.key), c.written);
    if (c.written)
        QCOMPARE(fileValue(c.key), QString::fromUtf8(c.defaultText));
}

// The keys a file lacks, or holds as an empty number, cost one save together;
// a key it holds and a name of no setting are left alone, and nothing missing
// costs none.
void TestSystemConfig::missingDefaultsTakeOneSave()
{
    // HeatColdI has a value and stays. HeatColdD is present but empty, so it counts as missing and
    // takes its default of 0.16.
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123", "[MachinePID]\nHeatColdI=55\nHeatColdD=\n").toUtf8()));
    const QStringList keys = {"MachinePID/HeatColdP", "MachinePID/HeatColdI", "MachinePID/HeatColdD",
                              "LEDSetConfig/Led16Level", "RunConfig/Mode", "NoSuch/Key"};
    config();
    m_runner->clear();
    QVERIFY(config()->setDefaultsOnce(keys));
    // Four keys are filled in with two syncs, the cost of one setter. The unknown NoSuch/Key is
    // ignored.
    QCOMPARE(m_runner->count("sync"), 2);
    QCOMPARE(fileValue("MachinePID/HeatColdP"), QStringLiteral("0.4"));
    QCOMPARE(fileValue("LEDSetConfig/Led16Level"), QStringLiteral("80"));
    QCOMPARE(fileValue("RunConfig/Mode"), QStringLiteral("40"));
    QCOMPARE(fileValue("MachinePID/HeatColdI"), QStringLiteral("55"));
    QCOMPARE(fileValue("MachinePID/HeatColdD"), QStringLiteral("0.16"));
    QVERIFY(!fileHas("NoSuch/Key"));

    m_runner->clear();
    // A second call finds nothing missing and runs no sync, and the getters read the stored
    // defaults.
    QVERIFY(config()->setDefaultsOnce(keys));
    QCOMPARE(config()->getHeatColdP(), 0.4);
    QCOMPARE(int(config()->getSetLedLevel(16)), 80);
    QCOMPARE(config()->getRunMode(), 40);
    QCOMPARE(m_runner->count("sync"), 0);
}

void TestSystemConfig::tracesServiceKeys()
{
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    config();
    installDebugMessageHandler();
    QCOMPARE(config()->getRunMode(), 40);
    QCOMPARE(config()->getRunMode(), 40);
    config()->set_maintain_mark(0);
    config()->get_system_rootfs_update();
    // The seven lines in order. The first getRunMode logs the empty value and "tmpVal is empty";
    // the second logs "\"40\"" and "not is empty". set_maintain_mark logs a number and the value.
    // get_system_rootfs_update logs the empty value, then the "0" it writes.
    const QStringList lines = m_root->debugLogLines();
    QCOMPARE(lines.size(), 7);
    QVERIFY(lines.at(0).endsWith("Debug: tmpVal is \"\""));
    QVERIFY(lines.at(1).endsWith("Debug: tmpVal is empty"));
    QVERIFY(lines.at(2).endsWith("Debug: tmpVal is \"40\""));
    QVERIFY(lines.at(3).endsWith("Debug: tmpVal not is empty"));
    QVERIFY(QRegularExpression("Debug: set_maintain_mark \\d+ ERR: \"0\"$").match(lines.at(4)).hasMatch());
    QVERIFY(lines.at(5).endsWith("Debug: \"\""));
    QVERIFY(lines.at(6).endsWith("Debug: \"0\""));
}

void TestSystemConfig::printTitleShowsHeadingForDefault()
{
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    // A file without a title reads the heading text, while the file stores "inspection report". A
    // title set later, with a comma, reads back as set.
    QCOMPARE(config()->getPrintTitle(), QString::fromUtf8("检验报告单"));
    QCOMPARE(fileValue("PrintConfig/Title"), QStringLiteral("inspection report"));
    config()->setPrintTitle(QString::fromUtf8("化验单, 第二版"));
    QCOMPARE(config()->getPrintTitle(), QString::fromUtf8("化验单, 第二版"));
}

void TestSystemConfig::concurrentReadersAndWritersLoseNothing()
{
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    config();

    // Two threads each check their own reads right after their own writes; a mismatch means one
    // thread's save undid the other's.
    const int kRounds = 10000;
    std::atomic<int> mismatches{0};
    std::thread first([&] {
        for (int i = 0; i < kRounds; ++i) {
            config()->setBacklight(i);
            if (config()->getBacklight() != i)
                ++mismatches;
        }
    });
    std::thread second([&] {
        for (int i = 0; i < kRounds; ++i) {
            // (i % 500) / 100.0 stays within 0 to 4.99, inside the correction's range of 0 to 5;
            // index i % 16 cycles through all sixteen holes.
            config()->setFamHexCorrectiontalk(uchar(i % 16), (i % 500) / 100.0);
            if (config()->getFamHexCorrectiontalk(uchar(i % 16)) != (i % 500) / 100.0)
                ++mismatches;
            config()->getFunP();
        }
    });
    first.join();
    second.join();
    QCOMPARE(mismatches.load(), 0);

    SystemConfig::resetForTest();
    // After a restart the last backlight, 9999, is kept. Rounds 9984 to 9999 wrote indexes 0 to 15
    // once each, so those are the last values saved per index.
    QCOMPARE(config()->getBacklight(), kRounds - 1);
    for (int i = kRounds - 16; i < kRounds; ++i)
        QCOMPARE(config()->getFamHexCorrectiontalk(uchar(i % 16)), (i % 500) / 100.0);
}

// A second program on the root (a start while the first is still closing)
// saves nothing while the first holds the settings, and says so; the first's
// saves stay, and the file is whole at every moment. Once the first is gone,
// the second reads the settings again and saves what its user set.
void TestSystemConfig::secondProgramSavesNothingUntilTheFirstLetsGo()
{
    QVERIFY(m_root->writeFile(kMain, kWhole));
    QVERIFY(m_root->writeFile(kBackup, kWhole));
    // The holder child is this binary started with kHolderEnv set; its stderr is forwarded to the
    // test's own.
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kHolderEnv, "1");
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QCoreApplication::applicationFilePath(), QStringList());
    // Waits up to 30 s for each line. On a timeout it returns empty, which fails the comparison
    // that follows.
    const auto answer = [&first] {
        while (!first.canReadLine()) {
            if (!first.waitForReadyRead(30000))
                return QByteArray();
        }
        return first.readLine().trimmed();
    };
    QCOMPARE(answer(), QByteArray("ready"));
    installDebugMessageHandler();

    // This process's store reads the files but cannot save while the holder has them. Its value 30
    // holds for the session, and the log says another program holds them.
    QCOMPARE(int(config()->getPdGain(1)), 17);
    QVERIFY(!config()->setPdGain(2, 30));
    QCOMPARE(int(config()->getPdGain(2)), 30);
    QVERIFY(m_root->debugLogContains(QStringLiteral("another program holds")));

    std::atomic<bool> stop{false};
    std::atomic<int> notWhole{0};
    // The reader thread checks every read of the main file while the holder saves: the file must
    // end in a line feed and keep its serial number.
    std::thread reader([&] {
        while (!stop.load()) {
            const QByteArray text = m_root->readFile(kMain);
            if (!text.endsWith('\n') || !text.contains("ISN=5150000123\n"))
                ++notWhole;
        }
    });
    // Each round the holder saves gain N while this store's save is refused. The file shows the
    // holder's gain and still the PD2Gain of 12, not this process's 30.
    for (int gain = 20; gain < 30; ++gain) {
        first.write(QByteArray("gain ") + QByteArray::number(gain) + '\n');
        QVERIFY(!config()->setFunI(gain));
        QCOMPARE(answer(), QByteArray("saved 1"));
        QCOMPARE(fileValue("PDConfig/PD1Gain"), QString::number(gain));
        QCOMPARE(fileValue("PDConfig/PD2Gain"), QStringLiteral("12"));
    }
    stop.store(true);
    reader.join();
    QCOMPARE(notWhole.load(), 0);
    first.write("quit\n");
    QVERIFY(first.waitForFinished(30000));
    QCOMPARE(first.exitCode(), 0);

    // After the holder quits, a save succeeds and logs "let go". The store reads the holder's gain
    // of 29, and writes this session's PD2Gain 30 and FunI 29 along with the backlight.
    QVERIFY(config()->setBacklight(9));
    QVERIFY(m_root->debugLogContains(QStringLiteral("let go")));
    QCOMPARE(int(config()->getPdGain(1)), 29);
    SystemConfig::resetForTest();
    QCOMPARE(int(config()->getPdGain(1)), 29);
    QCOMPARE(int(config()->getPdGain(2)), 30);
    QCOMPARE(config()->getFunI(), 29.0);
    QCOMPARE(config()->getBacklight(), 9);
    QCOMPARE(m_root->readFile(kBackup), m_root->readFile(kMain));
}

namespace {

// Holds the thread that writes a getter's default at the line it logs just
// before, until the other setter has run or half a second has gone.
struct DefaultRace
{
    // Thread whose log line is held; only there does the handler wait.
    std::thread::id getter;
    // The exact message text that marks the point to hold at.
    QByteArray line;
    // Starts the setter thread; called from inside the handler while the getter is held.
    std::function<void()> startSetter;
    // exchange(true) lets only the first matching message hold, so later messages go through.
    std::atomic<bool> held{false};
    std::mutex mutex;
    std::condition_variable setterDone;
    // Set under mutex by the setter when its save returns; the wait's predicate reads it.
    bool done = false;
};
// Points at the test's DefaultRace only while its handler is installed.
DefaultRace *g_race = nullptr;

void holdAtDefault(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // Returns at once for other threads, other messages, or a second match. The setter's own
    // messages therefore pass without blocking, and nothing is printed.
    if (std::this_thread::get_id() != g_race->getter || message.toUtf8() != g_race->line || g_race->held.exchange(true))
        return;
    g_race->startSetter();
    std::unique_lock<std::mutex> lock(g_race->mutex);
    // The time limit keeps the test from hanging should the setter be unable to finish while the
    // getter is held.
    g_race->setterDone.wait_for(lock, std::chrono::milliseconds(500), [] { return g_race->done; });
}

} // namespace

// A getter that finds its key missing writes the default only while it is
// still missing: a value a setter saves meanwhile stays.
void TestSystemConfig::defaultNeverReplacesValueSetMeanwhile()
{
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    config();
    DefaultRace race;
    race.getter = std::this_thread::get_id();
    race.line = "\"0\"";  // the value of the rootfs flag written
    std::thread setter;
    race.startSetter = [&] {
        setter = std::thread([&] {
            config()->set_system_rootfs_update(1);
            std::lock_guard<std::mutex> lock(race.mutex);
            race.done = true;
            race.setterDone.notify_all();
        });
    };
    g_race = &race;
    // The handler is installed only around the getter call, and the previous one is put back right
    // after.
    const QtMessageHandler previous = qInstallMessageHandler(holdAtDefault);
    config()->get_system_rootfs_update();
    qInstallMessageHandler(previous);
    // held shows the getter did log the default's value and was held there; the setter's 1 must
    // still be what stays.
    QVERIFY(race.held.load());
    setter.join();
    g_race = nullptr;

    QCOMPARE(int(config()->get_system_rootfs_update()), 1);
    QCOMPARE(fileValue("system_status/rootfs_update_flg"), QStringLiteral("1"));
}

void TestSystemConfig::survivesKillDuringWrites()
{
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    QVERIFY(m_root->writeFile(kBackup, iniWithIsn("5150000123").toUtf8()));

    // Kill the writer at several different points of its burst. Nothing of
    // the settings is ever left in its temporary folder.
    const QString scratch = m_root->path("/scratch");
    QVERIFY(QDir().mkpath(scratch));
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The writer is the only program on the root: the store of the last
        // round's check would hold the settings.
        SystemConfig::resetForTest();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildEnv, "1");
        // Each child's TMPDIR is the scratch folder, which must be empty after every kill.
        env.insert(QStringLiteral("TMPDIR"), scratch);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(10000));
        // Let it write a varying number of files, watching the main file change.
        QByteArray last = m_root->readFile(kMain);
        QElapsedTimer guard;
        guard.start();
        int changes = 0;
        // Waits for 3, 10, 17, 24 or 31 changes of the main file, one count per attempt, or at
        // most 60 s. The kill therefore lands at different points of the burst.
        while (changes < 3 + attempt * 7 && !guard.hasExpired(60000)) {
            QThread::yieldCurrentThread();
            const QByteArray now = m_root->readFile(kMain);
            if (now != last) {
                ++changes;
                last = now;
            }
        }
        ::kill(pid_t(child.processId()), SIGKILL);
        QCOMPARE(changes, 3 + attempt * 7);
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(QDir(scratch).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        SystemConfig::resetForTest();
        m_runner->clear();
        // The file the kill left must parse without error and keep the serial number.
        QSettings check(m_root->path(kMain), QSettings::IniFormat);
        QCOMPARE(check.status(), QSettings::NoError);
        QCOMPARE(config()->getISN(), QStringLiteral("5150000123"));
        // Each value is one of the burst's two or the key's default: never a mix, never lost.
        const double funP = config()->getFunP();
        QVERIFY2(funP == 1.5 || funP == 2.5 || funP == 0.35, qPrintable(QString::number(funP)));
        const int runMode = config()->getRunMode();
        QVERIFY(runMode == 45 || runMode == 400 || runMode == 40);
        for (unsigned char hole = 0; hole < 16; ++hole) {
            const double k = config()->getFamHexCrosstalk(hole);
            QVERIFY(k == 0.01 || k == 0.05 || k == 0.02);
        }
    }
}

void TestSystemConfig::accessCodesAreCheckedAgainstSaltedHashes()
{
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    installDebugMessageHandler();

    // Which code a typed text is checked as, and whether it must match.
    struct Try { SecretStore::AccessCode which; const char *typed; bool ok; };
    // Each code matches only its own kind. Case and a trailing space matter, and an empty text
    // never matches.
    const Try tries[] = {
        {SecretStore::MaintenanceCode, "wexu852", true},
        {SecretStore::TestCategoryCode, "80697", true},
        {SecretStore::MaintenanceCode, "80697", false},
        {SecretStore::TestCategoryCode, "wexu852", false},
        {SecretStore::MaintenanceCode, "Wexu852", false},
        {SecretStore::MaintenanceCode, "wexu852 ", false},
        {SecretStore::MaintenanceCode, "", false},
    };
    for (const Try &t : tries)
        QVERIFY2(SecretStore::checkAccessCode(t.which, QString::fromLatin1(t.typed)) == t.ok, t.typed);

    // The settings hold salted hashes only, never the codes themselves.
    const QByteArray file = m_root->readFile(kMain);
    // The settings file holds AccessCode entries but neither code as typed.
    QVERIFY(file.contains("AccessCode"));
    QVERIFY(!file.contains("wexu852"));
    QVERIFY(!file.contains("80697"));

    // Setting a new maintenance code replaces only that one; the other code still matches, and no
    // log line ever holds a code.
    QVERIFY(SecretStore::setAccessCode(SecretStore::MaintenanceCode, QStringLiteral("abcd123")));
    QVERIFY(SecretStore::checkAccessCode(SecretStore::MaintenanceCode, QStringLiteral("abcd123")));
    QVERIFY(!SecretStore::checkAccessCode(SecretStore::MaintenanceCode, QStringLiteral("wexu852")));
    QVERIFY(SecretStore::checkAccessCode(SecretStore::TestCategoryCode, QStringLiteral("80697")));
    QVERIFY(!m_root->readFile(kMain).contains("abcd123"));
    for (const QString &line : m_root->debugLogLines())
        QVERIFY2(!line.contains("abcd123") && !line.contains("wexu852") && !line.contains("80697"), qPrintable(line));
}

void TestSystemConfig::databasePasswordStaysOwnerOnly()
{
    QVERIFY(m_root->writeFile(kMain, iniWithIsn("5150000123").toUtf8()));
    installDebugMessageHandler();
    const QByteArray password = SecretStore::databasePassword();
    QCOMPARE(password.size(), 7);
    // Seven lowercase letters, and a second call gives the same password.
    for (char ch : password)
        QVERIFY(ch >= 'a' && ch <= 'z');
    QCOMPARE(SecretStore::databasePassword(), password);

    const QString path = SecretStore::passwordFilePath();
    // The file sits in the settings folder and gives group and others neither read nor write
    // access.
    QVERIFY(path.startsWith(m_root->path("/app/config/")));
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                         | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    // A changed password in its file is what the program uses.
    QVERIFY(m_root->writeFile("/app/config/" + QFileInfo(path).fileName(), "[Database]\nPassword=zzzzzzz\n"));
    // Whatever these permissions allow, after the read the file gives group and others no read
    // access, and the new password is used.
    QFile::setPermissions(path, QFileDevice::Permissions(0x6644));
    QCOMPARE(SecretStore::databasePassword(), QByteArray("zzzzzzz"));
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // The password never reaches the settings file or the log.
    QVERIFY(!m_root->readFile(kMain).contains(password));
    for (const QString &line : m_root->debugLogLines())
        QVERIFY(!line.contains(QString::fromLatin1(password)));
}

int main(int argc, char **argv)
{
    // The binary starts itself as a child: kChildEnv runs the endless write burst, kHolderEnv runs
    // the holder, and otherwise the tests run. Each path makes its own QCoreApplication first.
    if (qEnvironmentVariableIsSet(kChildEnv)) {
        QCoreApplication app(argc, argv);
        return runWriteBurst();
    }
    if (qEnvironmentVariableIsSet(kHolderEnv)) {
        QCoreApplication app(argc, argv);
        return runHolder();
    }
    QCoreApplication app(argc, argv);
    TestSystemConfig test;
    return QTest::qExec(&test, argc, argv);
}


#include "tst_systemconfig.moc"
