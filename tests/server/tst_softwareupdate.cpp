/*
 * Runs DeviceInfoWidget's update from a package on the USB stick end to end under a TestRoot, with
 * the real tar, cp and sha1sum. The shell scripts in /bin for reboot, sync, update.sh, mount and
 * umount log their name and arguments to commands.log. BoxResponder answers the message boxes in
 * queue order. init writes an installed version record at 1.0.0 and a database with known
 * contents, creates the stick folder and sets shutdown flag 1, so each test can see exactly what
 * changed. Packages are built either by the tar program in buildPackage, with a record of SHA-1
 * digests and versions, or block by block with TarWriter, to make archives whose headers a tar
 * program may read differently from UpdatePackage's member check. Smaller slots test
 * choosePackage, isSafeArchive, studyOtafiles and chickVerUpgrade on their own.
 */
#include "BoxResponder.h"
#include "FullDisk.h"
#include "FakeCommandRunner.h"
#include "HostCommands.h"
#include "TarWriter.h"
#include "TestRoot.h"
#include "platform/Clock.h"
#include "platform/CommandRunner.h"
#include "server/DeviceInfoWidget.h"
#include "server/Tq48OtaInfo.h"
#include "server/UpdatePackage.h"
#include "services/Common.h"
#include "services/SystemConfig.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Program time runs this many times faster: the update's fixed waits of
// about two minutes pass in a fraction of a second.
const double kFastTime = 1000;

// The stick's mount point under the test root; init creates it, and putOnStick copies packages
// into it.
const char kStick[] = "/run/media/udisk11110";
// The folder the package is unpacked into; tests of refused archives check that it is gone
// afterwards.
const char kPackageDir[] = "/app/update/new/jq8_plus_soc";
// Written by the scripts through kLogLine, and read by commandLog when no HostCommands is set.
const char kCommandLog[] = "/commands.log";

// Stand-ins for the programs that change the host. The mount stand-in binds
// a folder with a link, and gives a mounted partition its /app/lan folder.
const char kLogLine[] = "echo \"$(basename \"$0\") $*\" >> \"$PCR_ROOT/commands.log\"\n";
// A source containing /dev/ counts as a partition, and the script only creates app/lan under the
// mount point. Any other source replaces the empty target folder with a link to that source; rmdir
// fails on a folder with content, and then no link is made.
const char kMount[] = "case \"$1\" in\n"
                      "  */dev/*) mkdir -p \"$2/app/lan\"; exit 0 ;;\n"
                      "esac\n"
                      "target=\"${2%/}\"\n"
                      "rmdir \"$target\" && ln -s \"$1\" \"$target\"\n";
// Strips one trailing slash so that -L tests the link itself, because with the slash the test
// would follow the link. The script puts an empty folder back in place of the link and exits 0
// even when nothing was mounted.
const char kUmount[] = "target=\"${1%/}\"\n"
                       "if [ -L \"$target\" ]; then rm \"$target\" && mkdir \"$target\"; fi\n"
                       "exit 0\n";

QString sha1(const QByteArray &data)
{
    // Lower-case hex SHA-1 of the data, the form used for the record's digests.
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

// One file of a package: its name inside the package folder and its contents.
struct PackageFile
{
    QString name;
    QByteArray data;
};

// The kernel and application contents, checked byte for byte on the partitions after an install.
const QByteArray kKernel = "KERNEL-1.0.3";
const QByteArray kApp = "APP-1.0.3";
// Longer than a header's name field with the folder: stored with a prefix.
const QByteArray kLongQm = "LOMBA_" + QByteArray(90, 'x') + ".qm";

// Copies of the package's parts made by a stick whose copy is cut off.
class PullingRunner : public FakeCommandRunner
{
public:
    // Must be set before the update runs, because run() calls into it.
    DeviceInfoWidget *screen = nullptr;
    CommandResult run(const QString &program, const QStringList &args, const CommandOptions &options) override
    {
        // Just before the copy of the .ota file itself, the screen gets serialEventHandle(27,
        // false); every command, this one included, then goes on to FakeCommandRunner.
        if (program == QLatin1String("cp") && args.value(0).endsWith(QLatin1String(".ota")))
            screen->serialEventHandle(27, QVariant(false));
        return FakeCommandRunner::run(program, args, options);
    }
};

// A package whose checked members look harmless while the tar program, taking
// the pax "size=0", reads a link and a file outside the folder from the data
// of the member behind it.
QByteArray hiddenByPaxSize()
{
    // The hidden stream: a link from the package folder to /app/config, and a file outside the
    // folder.
    TarWriter hidden;
    hidden.link("jq8_plus_soc/config", "/app/config");
    hidden.file("outside/evil", "EVIL");
    TarWriter tar;
    tar.folder("jq8_plus_soc/");
    // A pax record starts with its own length in bytes: "10 size=0\n" is ten bytes long.
    tar.raw("jq8_plus_soc/PaxHeader", 'x', "10 size=0\n");
    // The cover's data is the hidden stream, which a reader that honours the pax size of 0 takes
    // for headers.
    tar.file("jq8_plus_soc/cover", hidden.members());
    return tar.bytes();
}

// A package whose checked members look harmless while the tar program, reading
// the cover's size field otherwise than as plain octal, unpacks the link
// `update.sh -> /bin/sh` hidden in the data.
QByteArray linkHiddenBySizeField(const QByteArray &sizeField)
{
    TarWriter hidden;
    hidden.link("jq8_plus_soc/update.sh", "/bin/sh");
    TarWriter tar;
    tar.folder("jq8_plus_soc/");
    // sizeField is either "+0" or a 12-byte base-256 field from base256Size.
    if (sizeField.startsWith('+')) {
        // Read as base 64, "+0" is one block of data: the tar program takes the
        // padding member's header for the cover's data and the link for a header.
        tar.sized("jq8_plus_soc/cover", sizeField, QByteArray());
        tar.file("jq8_plus_soc/padding", hidden.members() + QByteArray(1024, '\0'));
    } else {
        // The tar program refuses a base-256 size, skips the header alone and
        // reads the cover's data as the next header.
        tar.sized("jq8_plus_soc/cover", sizeField, hidden.members());
    }
    return tar.bytes();
}

// A package whose checked members look harmless while the tar program, making
// a folder of the regular file "cover/", reads its data as a header and
// unpacks `update.sh -> /bin/sh` over the listed script.
QByteArray linkHiddenBehindFolderName()
{
    TarWriter hidden;
    hidden.link("jq8_plus_soc/update.sh", "/bin/sh");
    TarWriter tar;
    tar.folder("jq8_plus_soc/");
    // A real script that the check lists, and that the hidden link would replace.
    tar.file("jq8_plus_soc/update.sh", "#!/bin/sh\nexit 0\n", 0755);
    // The trailing slash makes the name look like a folder, although the member is a regular file
    // that carries the hidden stream and 1024 zero bytes.
    tar.file("jq8_plus_soc/cover/", hidden.members() + QByteArray(1024, '\0'));
    return tar.bytes();
}

// The host's commands, with a tar that, once it has unpacked a package, adds
// what no listing showed: a stand-in for a tar program that reads an archive
// otherwise than the check.
class PlantingHost : public HostCommands
{
public:
    // Called with the -C folder after every tar -xf, whatever its result; while unset, the host
    // behaves like HostCommands.
    std::function<void(const QString &folder)> plant;
    CommandResult run(const QString &program, const QStringList &args, const CommandOptions &options) override
    {
        const CommandResult result = HostCommands::run(program, args, options);
        // Matches the program by file name, so a full path to tar counts too; tar calls other than
        // -xf are left alone.
        if (plant && QFileInfo(program).fileName() == QLatin1String("tar") && args.value(0) == QLatin1String("-xf"))
            plant(args.value(args.indexOf(QStringLiteral("-C")) + 1));
        return result;
    }
};

// A 12-byte base-256 size field of 512 after the given first byte.
QByteArray base256Size(char first)
{
    return QByteArray(1, first) + QByteArray(9, '\0') + QByteArray("\x02\x00", 2);
}

} // namespace

// The software update from a package on the USB stick, run end to end with
// the real tar, cp and sha1sum under a test root, the host-changing programs
// replaced by stand-ins.
class TestSoftwareUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void installsVerifiedPackageAndReboots();
    void stagesRootFileSystem();
    void unsavedRootFileSystemFlagFailsTheUpdate();
    void installsNothingOfRejectedPackage_data();
    void installsNothingOfRejectedPackage();
    void refusesWhatTarMadeBeyondTheCheck_data();
    void refusesWhatTarMadeBeyondTheCheck();
    void keepsDatabaseSetAsideBefore();
    void leavesOutPartsThatAreNotNewer_data();
    void leavesOutPartsThatAreNotNewer();
    void pulledStickEndsCopy();
    void failedCopyInstallsNothing();
    void withoutPackageOffersDownloadOrSaysNone_data();
    void withoutPackageOffersDownloadOrSaysNone();
    void packageReachedThroughALinkIsNone();
    void choosesPackageOnStick_data();
    void choosesPackageOnStick();
    void checksArchiveMembers_data();
    void checksArchiveMembers();
    void scanRenamesParts();
    void comparesPartVersions_data();
    void comparesPartVersions();

private:
    void writeStandIn(const QString &name, const QByteArray &body = QByteArray());
    QList<PackageFile> standardFiles() const;
    // A bzip2 root file system with a link, as the updater needs it.
    QByteArray rootfsArchive() const;
    // Builds a package with the tar program from `files` and the version record.
    QString buildPackage(const QList<PackageFile> &files, const QMap<QString, QString> &record,
                         const QString &recordName = QStringLiteral("package_info.ini"));
    QByteArray recordText(const QMap<QString, QString> &record);
    QMap<QString, QString> record(const QList<PackageFile> &files, const QMap<QString, QString> &versions);
    void putOnStick(const QString &package, const QString &name = QStringLiteral("TQ48_KT_SOC_1.0.3.ota"));
    QStringList commandLog() const;
    QString installedVersion(const QString &key) const;
    QList<int> commandIds() const;
    void verifyNothingInstalled(const QString &message);
    // The update notes accepted, the question about the stick's package answered yes.
    void acceptNotesAndQuestion();

    QScopedPointer<TestRoot> m_root;
    // Records each call in `calls` while set. Tests that run the real programs with the logging
    // scripts reset it, and commandLog then reads the log file.
    QScopedPointer<HostCommands> m_host;
    // Answers the message boxes with the buttons queued, in order, and keeps the texts it saw.
    QScopedPointer<BoxResponder> m_boxes;
    // Holds the built packages, apart from the test root.
    QTemporaryDir m_work;
    // The singleton screen under test; DeviceInfoWidget::resetForTest in cleanup drops it.
    DeviceInfoWidget *m_screen = nullptr;
    // Every sendCmd of the screen, as id and payload, in order.
    QList<QPair<int, QVariant>> m_commands;
    // Numbers the packages built within one test so that each gets its own folder.
    int m_packages = 0;
};

void TestSoftwareUpdate::init()
{
    m_root.reset(new TestRoot);
    m_host.reset(new HostCommands);
    // cleanup sets the scale back to 0.
    Clock::setScale(kFastTime);
    // These three scripts only log their calls.
    for (const char *name : {"reboot", "sync", "update.sh"})
        writeStandIn(QString::fromLatin1(name));
    writeStandIn(QStringLiteral("mount"), kMount);
    writeStandIn(QStringLiteral("umount"), kUmount);

    // Known contents, checked afterwards to be back in place after each update, whether it
    // succeeded or not.
    QVERIFY(m_root->writeFile("/app/AppDatabase.db", "DB"));
    // All parts start at version 1.0.0; installedVersion reads this file.
    QVERIFY(m_root->writeFile("/app/update/old/info_tq48.ini",
                              "[VERSION]\nLINUX_VERSION=1.0.0\nAPPFS_VERSION=1.0.0\nROOTFS_VERSION=1.0.0\n"));
    QVERIFY(QDir().mkpath(m_root->path(kStick)));
    // A finished install sets the shutdown flag to 0 and a refused one leaves it at 1, so it
    // starts at 1 in every test.
    SystemConfig::GetInstance()->setShutdownFlag(1);
    // A static flag shared by all screens, reset so that no earlier test leaves a newer server
    // package on offer.
    IFunWidget::m_ishaveNewver = false;

    m_boxes.reset(new BoxResponder);
    m_commands.clear();
    m_screen = DeviceInfoWidget::GetInstance();
    // Recorded from here on; tests that call initWidget clear the list afterwards.
    connect(m_screen, &IFunWidget::sendCmd, this, [this](int id, QVariant data) { m_commands.append({id, data}); });
    // The screen treats the stick as plugged in unless a test says otherwise.
    m_screen->m_isUdiskIn = true;
}

void TestSoftwareUpdate::cleanup()
{
    // The screen singleton goes first; the other singletons and the time scale are reset before
    // the test root is removed.
    DeviceInfoWidget::resetForTest();
    m_screen = nullptr;
    m_boxes.reset();
    m_host.reset();
    Tq48OtaInfo::resetForTest();
    SystemConfig::resetForTest();
    Common::resetForTest();
    Clock::setScale(0);
    m_root.reset();
}

void TestSoftwareUpdate::writeStandIn(const QString &name, const QByteArray &body)
{
    // Each script first logs its own name and arguments, then runs `body`.
    const QString path = m_root->path("/bin/" + name);
    QVERIFY(m_root->writeFile("/bin/" + name, QByteArray("#!/bin/sh\n") + kLogLine + body));
    // Read, write and execute for the owner only.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QList<PackageFile> TestSoftwareUpdate::standardFiles() const
{
    // Kernel and application carry the version mark _v in their names, which record() uses to find
    // their digests.
    return {{"system_v1.0.3", kKernel},
            {"imx6ul-14x14-evk-emmc-c-7-1024x600.dtb", "DTB"},
            {"app_v1.0.3", kApp},
            {"LOMBA_en.qm", "QM-EN"},
            {QString::fromLatin1(kLongQm), "QM-LONG"},
            {"sysUpdate", "UPDATER"},
            {"update.sh", "#!/bin/sh\nexit 0\n"}};
}

QMap<QString, QString> TestSoftwareUpdate::record(const QList<PackageFile> &files,
                                                  const QMap<QString, QString> &versions)
{
    // Digests of the parts by their record key, then the versions given.
    const QList<QPair<QString, QString>> parts{{"system", "LINUX"}, {"app", "APPFS"}, {"opt", "ROOTFS"}};
    QMap<QString, QString> values;
    for (const PackageFile &file : files) {
        for (const auto &part : parts) {
            // Only names starting with system_v, app_v or opt_v get a digest, stored as LINUX,
            // APPFS or ROOTFS.
            if (file.name.startsWith(part.first + "_v"))
                values.insert("CHECKSUM/" + part.second + "_SHA1SUM", sha1(file.data));
        }
    }
    // Versions go in after the digests, so a key in `versions` overrides a computed digest.
    for (auto it = versions.begin(); it != versions.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

QByteArray TestSoftwareUpdate::recordText(const QMap<QString, QString> &record)
{
    // Every key must contain a '/': the part before it names the section, the part after it the
    // key within that section.
    QMap<QString, QStringList> groups;
    for (auto it = record.begin(); it != record.end(); ++it) {
        const QStringList key = it.key().split('/');
        groups[key.at(0)] << key.at(1) + "=" + it.value();
    }
    QByteArray text;
    // QMap order sorts both sections and keys; for example {CHECKSUM/APPFS_SHA1SUM: d,
    // VERSION/APPFS_VERSION: 1.0.3} becomes
    // "[CHECKSUM]\nAPPFS_SHA1SUM=d\n[VERSION]\nAPPFS_VERSION=1.0.3\n".
    for (auto it = groups.begin(); it != groups.end(); ++it)
        text += "[" + it.key().toLatin1() + "]\n" + it.value().join('\n').toLatin1() + "\n";
    return text;
}

QString TestSoftwareUpdate::buildPackage(const QList<PackageFile> &files, const QMap<QString, QString> &record,
                                         const QString &recordName)
{
    // A fresh folder for each package: package1, package2 and so on under m_work.
    const QString top = m_work.path() + QStringLiteral("/package%1").arg(++m_packages);
    const QString dir = top + "/" + UpdatePackage::kFolder;
    if (!QDir().mkpath(dir))
        return QString();
    QList<PackageFile> all = files;
    // The version record goes in alongside the files, under the name the test gives.
    all << PackageFile{recordName, recordText(record)};
    for (const PackageFile &file : all) {
        QFile out(dir + "/" + file.name);
        // Any failure returns an empty path, which the first check of putOnStick reports.
        if (!out.open(QIODevice::WriteOnly) || out.write(file.data) != file.data.size())
            return QString();
        // Adds the owner's execute bit to every file, so an unpacked script or program can run.
        out.setPermissions(out.permissions() | QFile::ExeOwner);
    }
    const QString archive = top + ".tar";
    const CommandResult tar =
        CommandRunner::run("tar", {"--format=ustar", "-cf", archive, "-C", top, UpdatePackage::kFolder});
    return tar.ok() ? archive : QString();
}

QByteArray TestSoftwareUpdate::rootfsArchive() const
{
    // busybox plus a link to it, so the test can see that the link survives staging.
    TarWriter rootfs;
    rootfs.folder("bin/");
    rootfs.file("bin/busybox", "BUSYBOX", 0755);
    rootfs.link("bin/sh", "/bin/busybox");
    const QString inner = m_work.path() + "/rootfs.tar";
    QFile compressed(inner + ".bz2");
    // bzip2 -f replaces rootfs.tar with rootfs.tar.bz2, which is then read back; any failure gives
    // an empty archive.
    if (!rootfs.save(inner) || !CommandRunner::run("bzip2", {"-f", inner}).ok()
        || !compressed.open(QIODevice::ReadOnly))
        return QByteArray();
    return compressed.readAll();
}

void TestSoftwareUpdate::putOnStick(const QString &package, const QString &name)
{
    // An empty path means that buildPackage failed.
    QVERIFY(!package.isEmpty());
    QVERIFY(QFile::copy(package, m_root->path(QString::fromLatin1(kStick) + "/" + name)));
}

QStringList TestSoftwareUpdate::commandLog() const
{
    // With HostCommands set, the calls come from it; otherwise they come from the log the scripts
    // wrote, one call per line.
    if (m_host)
        return m_host->calls;
    return QString::fromLocal8Bit(m_root->readFile(kCommandLog)).split('\n', Qt::SkipEmptyParts);
}

QString TestSoftwareUpdate::installedVersion(const QString &key) const
{
    QSettings installed(m_root->path("/app/update/old/info_tq48.ini"), QSettings::IniFormat);
    return installed.value("VERSION/" + key).toString();
}

QList<int> TestSoftwareUpdate::commandIds() const
{
    QList<int> ids;
    for (const auto &command : m_commands)
        ids << command.first;
    return ids;
}

void TestSoftwareUpdate::acceptNotesAndQuestion()
{
    m_boxes->enqueue("yesBtn");
    m_boxes->enqueue("saveBtn");
}

void TestSoftwareUpdate::verifyNothingInstalled(const QString &message)
{
    // The last box shows the expected message.
    QCOMPARE(m_boxes->texts().last(), message);
    QVERIFY(!m_root->exists("/mnt/mmcblk1p1/zImage"));
    QVERIFY(!m_root->exists("/mnt/mmcblk1p2/app/TORVA"));
    QVERIFY(!m_root->exists("/app/update/sysUpdate"));
    // The whole log holds no reboot, no run of update.sh and no command on an eMMC partition.
    for (const QString &line : commandLog()) {
        QVERIFY2(!line.startsWith("reboot") && !line.startsWith("update.sh"), qPrintable(line));
        QVERIFY2(!line.contains("mmcblk"), qPrintable(line));
    }
    QCOMPARE(installedVersion("LINUX_VERSION"), QString("1.0.0"));
    QCOMPARE(installedVersion("APPFS_VERSION"), QString("1.0.0"));
    QCOMPARE(SystemConfig::GetInstance()->getShutdownFlag(), 1);
    // The root file system flag was never set.
    QCOMPARE(SystemConfig::GetInstance()->get_system_rootfs_update(), quint8(0));
    // Cleaned up as after every update: the database back, the work files gone.
    QCOMPARE(m_root->readFile("/app/AppDatabase.db"), QByteArray("DB"));
    QVERIFY(!m_root->exists("/app/AppDatabase_backup.db"));
    QVERIFY(!m_root->exists("/app/update.tar"));
    QVERIFY(!m_root->exists("/app/update/Backup"));
    // The run ends with the same three commands as a successful install.
    QCOMPARE(commandIds().mid(commandIds().size() - 3), (QList<int>{49, 27, 28}));
}

void TestSoftwareUpdate::installsVerifiedPackageAndReboots()
{
    // Once with the real programs and the stand-ins of the host-changing ones.
    m_host.reset();
    const QList<PackageFile> files = standardFiles();
    putOnStick(buildPackage(files, record(files, {{"VERSION/LINUX_VERSION", "1.0.3"},
                                                  {"VERSION/APPFS_VERSION", "1.0.3"}})));
    m_screen->initWidget();
    // Only the commands of the update itself are compared below.
    m_commands.clear();

    acceptNotesAndQuestion();
    m_screen->on_updateBtn_clicked();

    // Two boxes: the PromptDialog of the update notes, then the question about the stick's
    // package.
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->boxes().at(0).className, QString("PromptDialog"));
    QCOMPARE(m_boxes->texts().at(1), QString("检测到U盘升级包，是否进行升级？"));

    QCOMPARE(m_root->readFile("/mnt/mmcblk1p1/zImage"), kKernel);
    // The kernel is also written as zImagebak.
    QCOMPARE(m_root->readFile("/mnt/mmcblk1p1/zImagebak"), kKernel);
    QCOMPARE(m_root->readFile("/mnt/mmcblk1p1/imx6ul-14x14-evk-emmc-c-7-1024x600.dtb"), QByteArray("DTB"));
    QCOMPARE(m_root->readFile("/mnt/mmcblk1p2/app/TORVA"), kApp);
    QCOMPARE(m_root->readFile("/mnt/mmcblk1p2/app/lan/LOMBA_en.qm"), QByteArray("QM-EN"));
    QCOMPARE(m_root->readFile("/mnt/mmcblk1p2/app/lan/" + kLongQm), QByteArray("QM-LONG"));
    QCOMPARE(m_root->readFile("/app/update/sysUpdate"), QByteArray("UPDATER"));

    QCOMPARE(installedVersion("LINUX_VERSION"), QString("1.0.3"));
    QCOMPARE(installedVersion("APPFS_VERSION"), QString("1.0.3"));
    // The package has no opt part, so the root file system stays at 1.0.0.
    QCOMPARE(installedVersion("ROOTFS_VERSION"), QString("1.0.0"));
    QCOMPARE(SystemConfig::GetInstance()->getShutdownFlag(), 0);

    // The package's script runs once it has passed its checks, before the reboot.
    const QStringList log = commandLog();
    const int script = log.indexOf(QRegularExpression("update\\.sh.*"));
    const int reboot = log.indexOf(QRegularExpression("reboot.*"));
    QVERIFY(script >= 0);
    QVERIFY(reboot > script);

    QCOMPARE(m_root->readFile("/app/AppDatabase.db"), QByteArray("DB"));
    QVERIFY(!m_root->exists("/app/update.tar"));
    QVERIFY(!m_root->exists("/app/update/Backup"));
    // otatemp is not left as a link, which the mount script makes for any source outside /dev.
    QVERIFY(!QFileInfo(m_root->path("/mnt/otatemp")).isSymLink());
    const QList<int> ids = commandIds();
    // The commands 27 and 28 come first, the first of them with false; the last three are 49, 27
    // and 28, the last with true.
    QCOMPARE(ids.mid(0, 2), (QList<int>{27, 28}));
    QCOMPARE(m_commands.at(0).second.toBool(), false);
    QCOMPARE(ids.mid(ids.size() - 3), (QList<int>{49, 27, 28}));
    QCOMPARE(m_commands.last().second.toBool(), true);
}

void TestSoftwareUpdate::stagesRootFileSystem()
{
    // A root file system part alone, with its digest and version 2.0.0, in a record named
    // info_tq48.ini.
    const QList<PackageFile> files{{"opt_v2.0.0", rootfsArchive()}};
    // A leftover tree that staging must replace.
    QVERIFY(m_root->writeFile("/app/update/new/rootfs/stale", "old tree"));
    // Put where the update expects its package, so upgradefirmware runs without the stick and
    // without the boxes.
    QVERIFY(QFile::copy(buildPackage(files, record(files, {{"VERSION/ROOTFS_VERSION", "2.0.0"}}), "info_tq48.ini"),
                        m_root->path("/app/update.tar")));

    QCOMPARE(m_screen->upgradefirmware(), 0);

    QCOMPARE(m_root->readFile("/app/update/new/rootfs/bin/busybox"), QByteArray("BUSYBOX"));
    // The link inside the bzip2 archive stays a link.
    QVERIFY(QFileInfo(m_root->path("/app/update/new/rootfs/bin/sh")).isSymLink());
    QVERIFY(!m_root->exists("/app/update/new/rootfs/stale"));
    // The flag is set to 1 and the new version is recorded; one reboot follows.
    QCOMPARE(SystemConfig::GetInstance()->get_system_rootfs_update(), quint8(1));
    QCOMPARE(installedVersion("ROOTFS_VERSION"), QString("2.0.0"));
    QCOMPARE(m_host->callsOf("reboot").size(), 1);
}

// The updater installs a staged tree only at a start that finds the flag: an
// update whose flag the full disk refused fails, records no new version and
// does not restart.
void TestSoftwareUpdate::unsavedRootFileSystemFlagFailsTheUpdate()
{
    const QList<PackageFile> files{{"opt_v2.0.0", rootfsArchive()}, {"app_v1.0.3", kApp}};
    QVERIFY(QFile::copy(buildPackage(files, record(files, {{"VERSION/ROOTFS_VERSION", "2.0.0"},
                                                           {"VERSION/APPFS_VERSION", "1.0.3"}}),
                                     "info_tq48.ini"),
                        m_root->path("/app/update.tar")));
    {
        // While `full` lives, writes under /app/config are refused; the block ends it before the
        // checks.
        FullDisk full(m_root->path("/app/config"));
        QCOMPARE(m_screen->upgradefirmware(), 0);
        // Shows that the disk really refused a write during the update.
        QVERIFY(FullDisk::refusedWrites() > 0);
    }

    QCOMPARE(m_screen->findChild<QProgressBar *>("upgradeBar")->format(), QString("升级失败"));
    verifyNothingInstalled("升级失败");
    QCOMPARE(installedVersion("ROOTFS_VERSION"), QString("1.0.0"));
    // Nothing of the staged tree stays.
    QVERIFY(!m_root->exists("/app/update/new/rootfs/bin/busybox"));
    // A fresh SystemConfig reads the flag from storage, which the flag never reached.
    SystemConfig::resetForTest();
    QCOMPARE(SystemConfig::GetInstance()->get_system_rootfs_update(), quint8(0));
}

void TestSoftwareUpdate::installsNothingOfRejectedPackage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("application digest wrong, kernel right") << "wrong digest";
    QTest::newRow("newer part without digest") << "no digest";
    QTest::newRow("member climbing out of the package") << "dot-dot";
    QTest::newRow("link in the package") << "link";
    QTest::newRow("not a tar archive") << "garbage";
    QTest::newRow("root file system escaping its folder") << "rootfs escape";
    QTest::newRow("members hidden by a pax size") << "pax size";
    QTest::newRow("link hidden by a signed size") << "plus size";
    QTest::newRow("link hidden by a base-256 size") << "base-256 size";
    QTest::newRow("link hidden by a size with top bits 11") << "0xC0 size";
    QTest::newRow("link hidden behind a regular file named as a folder") << "folder name";
}

void TestSoftwareUpdate::installsNothingOfRejectedPackage()
{
    QFETCH(QString, kind);
    QList<PackageFile> files = standardFiles();
    // Kernel and application at 1.0.3, newer than the installed 1.0.0, so only the checks can stop
    // the install.
    QMap<QString, QString> versions{{"VERSION/LINUX_VERSION", "1.0.3"}, {"VERSION/APPFS_VERSION", "1.0.3"}};
    QMap<QString, QString> values = record(files, versions);
    QString package;

    if (kind == "wrong digest") {
        // The application's digest is wrong while the kernel's is right, and the whole package is
        // refused, kernel included.
        values.insert("CHECKSUM/APPFS_SHA1SUM", sha1("another program"));
    } else if (kind == "no digest") {
        // The application is newer but has no digest.
        values.remove("CHECKSUM/APPFS_SHA1SUM");
    } else if (kind == "rootfs escape") {
        TarWriter rootfs;
        rootfs.file("bin/busybox", "BUSYBOX");
        rootfs.file("../../escaped", "OUT");
        const QString inner = m_work.path() + "/escape.tar";
        QVERIFY(rootfs.save(inner));
        QVERIFY(CommandRunner::run("bzip2", {"-f", inner}).ok());
        QFile compressed(inner + ".bz2");
        QVERIFY(compressed.open(QIODevice::ReadOnly));
        files << PackageFile{"opt_v2.0.0", compressed.readAll()};
        versions.insert("VERSION/ROOTFS_VERSION", "2.0.0");
        // The record is rebuilt so that the root file system's digest is right and only its
        // escaping member is wrong.
        values = record(files, versions);
    }

    // All five archives are built for every row; only the row whose kind matches uses its archive.
    const QMap<QString, QByteArray> crafted{{"pax size", hiddenByPaxSize()},
                                            {"plus size", linkHiddenBySizeField("+0")},
                                            {"base-256 size", linkHiddenBySizeField(base256Size('\xFF'))},
                                            {"0xC0 size", linkHiddenBySizeField(base256Size('\xC0'))},
                                            {"folder name", linkHiddenBehindFolderName()}};
    if (crafted.contains(kind)) {
        package = m_work.path() + "/crafted.tar";
        QFile out(package);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(crafted.value(kind));
    } else if (kind == "dot-dot" || kind == "link" || kind == "garbage") {
        TarWriter tar;
        tar.folder("jq8_plus_soc/");
        for (const PackageFile &file : files)
            tar.file("jq8_plus_soc/" + file.name.toLatin1(), file.data, 0755);
        tar.file("jq8_plus_soc/package_info.ini", recordText(values));
        if (kind == "dot-dot")
            tar.file("jq8_plus_soc/../../evil", "EVIL");
        if (kind == "link")
            tar.link("jq8_plus_soc/config", "/app/config");
        package = m_work.path() + "/" + kind + ".tar";
        QByteArray bytes = tar.bytes();
        // Not a tar archive at all: 4096 bytes of 'g'.
        if (kind == "garbage")
            bytes = QByteArray(4096, 'g');
        QFile out(package);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    } else {
        package = buildPackage(files, values);
    }
    putOnStick(package);
    // Only calls made by the update are checked.
    m_host->calls.clear();

    acceptNotesAndQuestion();
    m_screen->on_updateBtn_clicked();

    verifyNothingInstalled("校验未通过，升级包错误！");
    QVERIFY(!m_root->exists("/app/evil"));
    QVERIFY(!m_root->exists("/app/update/evil"));
    QVERIFY(!m_root->exists("/app/update/escaped"));
    QVERIFY(!m_root->exists("/app/update/new/escaped"));
    QVERIFY(!m_root->exists("/app/update/new/outside"));
    QVERIFY(!QFileInfo(m_root->path(QString::fromLatin1(kPackageDir) + "/config")).isSymLink());
    QVERIFY(!QFileInfo(m_root->path(QString::fromLatin1(kPackageDir) + "/update.sh")).isSymLink());
    // The member check refuses these archives before anything is unpacked: no mount, no tar and no
    // package folder.
    if (kind == "dot-dot" || kind == "link" || kind == "garbage" || crafted.contains(kind)) {
        QVERIFY(!m_root->exists(kPackageDir));
        QVERIFY(m_host->callsOf("mount").isEmpty());
        QVERIFY(m_host->callsOf("tar").isEmpty());
    }
}

void TestSoftwareUpdate::refusesWhatTarMadeBeyondTheCheck_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link") << "link";
    QTest::newRow("hard link to a file outside") << "hard link";
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("file the check did not list") << "unlisted";
    QTest::newRow("folder outside the package folder") << "outside";
}

// The check passes a sound package; the tar program stands in for one that
// makes more of it than the check saw. The walk after the unpack refuses the
// whole package and nothing of it is kept.
void TestSoftwareUpdate::refusesWhatTarMadeBeyondTheCheck()
{
    QFETCH(QString, kind);
    QVERIFY(m_root->writeFile("/app/secret", "SECRET"));
    const QString secret = m_root->path("/app/secret");
    m_host.reset();
    // Replaces the host with one that plants the row's item after the real tar has unpacked the
    // package.
    auto *host = new PlantingHost;
    m_host.reset(host);
    host->plant = [kind, secret](const QString &folder) {
        const QString package = folder + "/" + UpdatePackage::kFolder;
        if (kind == "link") {
            // Replaces the unpacked script with a link to /bin/sh.
            QFile::remove(package + "/update.sh");
            QFile::link("/bin/sh", package + "/update.sh");
        } else if (kind == "hard link") {
            // Replaces the updater with a hard link to /app/secret.
            QFile::remove(package + "/sysUpdate");
            ::link(QFile::encodeName(secret).constData(), QFile::encodeName(package + "/sysUpdate").constData());
        } else if (kind == "pipe") {
            // Replaces a translation file with a named pipe.
            QFile::remove(package + "/LOMBA_en.qm");
            ::mkfifo(QFile::encodeName(package + "/LOMBA_en.qm").constData(), 0644);
        } else if (kind == "unlisted") {
            // Adds a file that no listing showed.
            QFile extra(package + "/LOMBA_extra.qm");
            if (extra.open(QIODevice::WriteOnly))
                extra.write("EXTRA");
        } else if (kind == "outside") {
            // Creates a folder beside the package folder, outside it.
            QDir().mkpath(folder + "/outside");
            QFile evil(folder + "/outside/evil");
            if (evil.open(QIODevice::WriteOnly))
                evil.write("EVIL");
        }
    };
    const QList<PackageFile> files = standardFiles();
    putOnStick(buildPackage(files, record(files, {{"VERSION/LINUX_VERSION", "1.0.3"},
                                                  {"VERSION/APPFS_VERSION", "1.0.3"}})));
    m_host->calls.clear();

    acceptNotesAndQuestion();
    m_screen->on_updateBtn_clicked();

    verifyNothingInstalled("校验未通过，升级包错误！");
    // The tar program ran exactly once: the package passed the member check and was unpacked
    // before being refused.
    QCOMPARE(m_host->callsOf("tar").size(), 1);
    // Nothing that was unpacked stays, and nothing outside it was touched.
    QVERIFY(!m_root->exists(kPackageDir));
    QVERIFY(!m_root->exists("/app/update/unpack"));
    QVERIFY(!m_root->exists("/app/update/new/outside"));
    QVERIFY(!m_root->exists("/mnt/mmcblk1p2/app/lan/LOMBA_extra.qm"));
    // The hard link's target kept its contents.
    QCOMPARE(m_root->readFile("/app/secret"), QByteArray("SECRET"));
    QVERIFY(!QFileInfo(m_root->path("/mnt/otatemp")).isSymLink());
}

// An unreadable database set aside earlier is not the update's to move.
void TestSoftwareUpdate::keepsDatabaseSetAsideBefore()
{
    // A backup of the database that this update did not make.
    QVERIFY(m_root->writeFile("/app/AppDatabase_backup.db", "SET ASIDE"));
    const QString package = m_work.path() + "/garbage.tar";
    {
        QFile out(package);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(4096, 'g'));
    }
    putOnStick(package);
    acceptNotesAndQuestion();
    m_screen->on_updateBtn_clicked();

    QCOMPARE(m_boxes->texts().last(), QString("校验未通过，升级包错误！"));
    // The update neither restored nor removed that backup; the live database is unchanged and no
    // update copy was left.
    QCOMPARE(m_root->readFile("/app/AppDatabase_backup.db"), QByteArray("SET ASIDE"));
    QCOMPARE(m_root->readFile("/app/AppDatabase.db"), QByteArray("DB"));
    QVERIFY(!m_root->exists("/app/AppDatabase_update.db"));
}

void TestSoftwareUpdate::leavesOutPartsThatAreNotNewer_data()
{
    QTest::addColumn<QString>("kernelName");
    QTest::addColumn<QString>("recordVersion");
    QTest::addColumn<bool>("withDeviceTree");
    // In every row, verifyNothingInstalled finds the same message: equal versions; a name at 1.0.3
    // against a record at 1.0.4; a kernel without its device tree; a name with the mark _v twice.
    QTest::newRow("same versions") << "system_v1.0.0" << "1.0.0" << true;
    QTest::newRow("name and record disagree") << "system_v1.0.3" << "1.0.4" << true;
    QTest::newRow("kernel without device tree") << "system_v1.0.3" << "1.0.3" << false;
    QTest::newRow("version mark twice") << "system_v1.0_v3" << "1.0.3" << true;
}

void TestSoftwareUpdate::leavesOutPartsThatAreNotNewer()
{
    QFETCH(QString, kernelName);
    QFETCH(QString, recordVersion);
    QFETCH(bool, withDeviceTree);
    QList<PackageFile> files{{kernelName, kKernel}};
    if (withDeviceTree)
        files << PackageFile{"imx6ul-14x14-evk-emmc-c-7-1024x600.dtb", "DTB"};
    // The kernel's digest is right in every row, so only the version rules decide.
    QMap<QString, QString> values{{"VERSION/LINUX_VERSION", recordVersion}, {"CHECKSUM/LINUX_SHA1SUM", sha1(kKernel)}};
    putOnStick(buildPackage(files, values));

    acceptNotesAndQuestion();
    m_screen->on_updateBtn_clicked();

    verifyNothingInstalled("程序是最新版本！");
}

void TestSoftwareUpdate::pulledStickEndsCopy()
{
    // No HostCommands here; runner's call counts are checked below.
    m_host.reset();
    PullingRunner runner;
    runner.screen = m_screen;
    QVERIFY(m_root->writeFile(QString::fromLatin1(kStick) + "/TQ48_KT_SOC.ota", "package"));

    acceptNotesAndQuestion();
    m_screen->on_updateBtn_clicked();

    QCOMPARE(m_boxes->texts().last(), QString("U盘异常拔出"));
    QCOMPARE(m_screen->findChild<QProgressBar *>("upgradeBar")->format(), QString("U盘异常拔出"));
    // The pair 27, 28 comes twice, the last with true, and nothing was moved or unpacked after the
    // copy was cut off.
    QCOMPARE(commandIds(), (QList<int>{27, 28, 27, 28}));
    QCOMPARE(m_commands.last().second.toBool(), true);
    QCOMPARE(runner.count("mv"), 0);
    QCOMPARE(runner.count("tar"), 0);
}

// A copy that fails (a stick that cannot be read, a full disk) ends the update:
// neither its part nor a package left from before is installed.
void TestSoftwareUpdate::failedCopyInstallsNothing()
{
    m_host.reset();
    FakeCommandRunner runner;
    // Every cp fails with exit status 1.
    runner.setResult("cp", 1);
    QVERIFY(m_root->writeFile(QString::fromLatin1(kStick) + "/TQ48_KT_SOC.ota", "package"));
    // An earlier package, which must be removed rather than installed.
    QVERIFY(m_root->writeFile("/app/update.tar", "an earlier package"));

    acceptNotesAndQuestion();
    m_screen->on_updateBtn_clicked();

    QCOMPARE(m_boxes->texts().last(), QString("升级失败"));
    QCOMPARE(m_screen->findChild<QProgressBar *>("upgradeBar")->format(), QString("升级失败"));
    QCOMPARE(m_commands.last().second.toBool(), true);
    QVERIFY(!m_root->exists("/app/update.tar"));
    QCOMPARE(runner.count("tar"), 0);
    QCOMPARE(runner.count("mv"), 0);
}

void TestSoftwareUpdate::withoutPackageOffersDownloadOrSaysNone_data()
{
    QTest::addColumn<QString>("stickFile");
    QTest::addColumn<bool>("stickIn");
    QTest::addColumn<bool>("newerOnServer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("commands");
    // With no stick file, or with the stick marked absent although a file exists, the no-package
    // message comes. A mark in lower case is no package, and a newer package on the server is
    // offered instead, through command 45.
    QTest::newRow("nothing anywhere") << "" << true << false << "未检测到升级包!" << QList<int>();
    QTest::newRow("no stick") << "TQ48_KT_SOC.ota" << false << false << "未检测到升级包!" << QList<int>();
    QTest::newRow("lower case mark is no package, server has one")
        << "x_kt_soc.ota" << true << true << "检测到网络升级包，是否进行升级？" << QList<int>{45};
}

void TestSoftwareUpdate::withoutPackageOffersDownloadOrSaysNone()
{
    QFETCH(QString, stickFile);
    QFETCH(bool, stickIn);
    QFETCH(bool, newerOnServer);
    QFETCH(QString, message);
    QFETCH(QList<int>, commands);
    if (!stickFile.isEmpty())
        QVERIFY(m_root->writeFile(QString::fromLatin1(kStick) + "/" + stickFile, "x"));
    // False marks the stick as absent, whatever its folder holds.
    m_screen->m_isUdiskIn = stickIn;
    IFunWidget::m_ishaveNewver = newerOnServer;

    acceptNotesAndQuestion();
    m_screen->on_updateBtn_clicked();

    QCOMPARE(m_boxes->texts().last(), message);
    QCOMPARE(commandIds(), commands);
    if (!commands.isEmpty()) {
        // The download command starts at 0, and the bar shows the download at 0%.
        QCOMPARE(m_commands.first().second, QVariant(0));
        QCOMPARE(m_screen->findChild<QProgressBar *>("upgradeBar")->format(), QString("正在下载升级包... 0%"));
    }
    // No package was copied into place.
    QVERIFY(!m_root->exists("/app/update.tar"));
}

// A package name on the stick that is a link to a file elsewhere names no
// package of the stick: nothing is copied from it.
void TestSoftwareUpdate::packageReachedThroughALinkIsNone()
{
    QVERIFY(m_root->writeFile("/app/elsewhere/TQ48_KT_SOC.ota", "package"));
    // The stick's package name is a link to a real file elsewhere under the root.
    QVERIFY(QFile::link(m_root->path("/app/elsewhere/TQ48_KT_SOC.ota"),
                        m_root->path(QString::fromLatin1(kStick) + "/TQ48_KT_SOC.ota")));

    acceptNotesAndQuestion();
    m_screen->on_updateBtn_clicked();

    QCOMPARE(m_boxes->texts().last(), QString("未检测到升级包!"));
    QVERIFY(!m_root->exists("/app/update.tar"));
    // The linked file's name appears in no command.
    for (const QString &line : commandLog())
        QVERIFY2(!line.contains("TQ48_KT_SOC.ota"), qPrintable(line));
}

void TestSoftwareUpdate::choosesPackageOnStick_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("package");
    // Names sort by byte value, so upper case comes before lower case ('B' before 'a'). The mark
    // _KT_SOC must be in upper case while the suffix .ota may be in either; a name without the
    // mark, or with another suffix, gives an empty result.
    QTest::newRow("first by name") << QStringList{"B_KT_SOC.ota", "A_KT_SOC.ota"} << "A_KT_SOC.ota";
    QTest::newRow("upper case sorts first") << QStringList{"a_KT_SOC.ota", "B_KT_SOC.ota"} << "B_KT_SOC.ota";
    QTest::newRow("mark in lower case") << QStringList{"x_kt_soc.ota"} << "";
    QTest::newRow("suffix in upper case") << QStringList{"X_KT_SOC.OTA"} << "X_KT_SOC.OTA";
    QTest::newRow("other suffix") << QStringList{"X_KT_SOC.tar", "notes.ota"} << "";
}

void TestSoftwareUpdate::choosesPackageOnStick()
{
    QFETCH(QStringList, names);
    QFETCH(QString, package);
    QCOMPARE(UpdatePackage::choosePackage(names), package);
}

void TestSoftwareUpdate::checksArchiveMembers_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<bool>("safe");

    // Each archive starts with the package folder and one application file, then gets the row's
    // own members.
    auto with = [](const std::function<void(TarWriter &)> &extra) {
        TarWriter tar;
        tar.folder("jq8_plus_soc/");
        tar.file("jq8_plus_soc/app_v1.0.3", "APP");
        extra(tar);
        return tar.bytes();
    };
    QTest::newRow("package folder only") << with([](TarWriter &) {}) << true;
    // A leading ./ is accepted both on a member inside the folder and as a folder entry of its
    // own.
    QTest::newRow("dot slash names") << with([](TarWriter &t) { t.file("./jq8_plus_soc/x", "x"); }) << true;
    QTest::newRow("dot slash folder") << with([](TarWriter &t) { t.folder("./"); }) << true;
    QTest::newRow("climbs out") << with([](TarWriter &t) { t.file("jq8_plus_soc/../x", "x"); }) << false;
    QTest::newRow("absolute") << with([](TarWriter &t) { t.file("/jq8_plus_soc/x", "x"); }) << false;
    QTest::newRow("outside the folder") << with([](TarWriter &t) { t.file("rootfs/etc/shadow", "x"); }) << false;
    // The folder must match as a whole path component; jq8_plus_soc2 only shares its first
    // letters.
    QTest::newRow("folder with similar name") << with([](TarWriter &t) { t.file("jq8_plus_soc2/x", "x"); }) << false;
    QTest::newRow("symbolic link") << with([](TarWriter &t) { t.link("jq8_plus_soc/l", "/etc"); }) << false;
    // The third argument of link is the tar type flag: '1' hard link, '3' character device, '6'
    // FIFO.
    QTest::newRow("hard link") << with([](TarWriter &t) { t.link("jq8_plus_soc/h", "/etc/passwd", '1'); }) << false;
    QTest::newRow("device") << with([](TarWriter &t) { t.link("jq8_plus_soc/d", "", '3'); }) << false;
    QTest::newRow("fifo") << with([](TarWriter &t) { t.link("jq8_plus_soc/f", "", '6'); }) << false;
    // Extension headers of every kind shown are refused: pax 'x' and 'g', and GNU long names 'L'
    // and 'K'.
    QTest::newRow("pax header") << with([](TarWriter &t) { t.raw("x", 'x', "26 path=jq8_plus_soc/name\n"); }) << false;
    QTest::newRow("pax global header") << with([](TarWriter &t) { t.raw("g", 'g', "10 size=0\n"); }) << false;
    QTest::newRow("long name") << with([](TarWriter &t) { t.raw("././@LongLink", 'L', "jq8_plus_soc/n"); }) << false;
    QTest::newRow("long link") << with([](TarWriter &t) { t.raw("././@LongLink", 'K', "/etc/passwd"); }) << false;
    // A regular file named with a trailing slash is refused whether it is typed '0', the older
    // '\0', or contiguous '7'.
    QTest::newRow("regular file named as a folder") << with([](TarWriter &t) { t.file("jq8_plus_soc/d/", "x"); })
                                                    << false;
    QTest::newRow("old-style regular file named as a folder")
        << with([](TarWriter &t) { t.raw("jq8_plus_soc/d/", '\0', "x"); }) << false;
    QTest::newRow("contiguous file named as a folder") << with([](TarWriter &t) { t.raw("jq8_plus_soc/d/", '7', "x"); })
                                                       << false;
    QTest::newRow("link hidden behind a regular file named as a folder") << linkHiddenBehindFolderName() << false;
    QTest::newRow("pax size hiding members") << hiddenByPaxSize() << false;
    QTest::newRow("signed size hiding a link") << linkHiddenBySizeField("+0") << false;
    QTest::newRow("base-256 size hiding a link") << linkHiddenBySizeField(base256Size('\xFF')) << false;
    QTest::newRow("0xC0 size hiding a link") << linkHiddenBySizeField(base256Size('\xC0')) << false;
    // A size field with leading spaces and a terminator is accepted; twelve digits without a
    // terminator, a digit 8, or no digits at all are refused.
    QTest::newRow("size with leading spaces") << with([](TarWriter &t) { t.sized("jq8_plus_soc/s", "     1 ", "x"); })
                                               << true;
    QTest::newRow("size without terminator") << with([](TarWriter &t) { t.sized("jq8_plus_soc/s", "000000000001", "x"); })
                                              << false;
    QTest::newRow("size with a digit 8") << with([](TarWriter &t) { t.sized("jq8_plus_soc/s", "00000000008", "x"); })
                                          << false;
    QTest::newRow("empty size") << with([](TarWriter &t) { t.sized("jq8_plus_soc/s", QByteArray(12, '\0'), ""); })
                                << false;
    // In 512-byte blocks: the folder header, the application's header and its padded data, then
    // the big member's header and its 2000 bytes of data.
    const QByteArray whole = with([](TarWriter &t) { t.file("jq8_plus_soc/big", QByteArray(2000, 'b')); });
    // 1536 bytes are the first three blocks, which ends the archive right before the big member's
    // header, with no end blocks; 2000 in the next row ends inside the big member.
    QTest::newRow("cut at a member's end") << whole.left(1536) << false;
    QTest::newRow("cut in a member") << whole.left(2000) << false;
    QByteArray spoiled = whole;
    // Byte 600 falls in the second block, the application file's header.
    spoiled[600] = 'X';
    QTest::newRow("damaged header") << spoiled << false;
}

void TestSoftwareUpdate::checksArchiveMembers()
{
    QFETCH(QByteArray, archive);
    QFETCH(bool, safe);
    const QString path = m_work.path() + "/check.tar";
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(archive);
    out.close();
    QString reason;
    // The reason is filled exactly when the archive is refused.
    QCOMPARE(UpdatePackage::isSafeArchive(path, &reason), safe);
    QCOMPARE(reason.isEmpty(), safe);
}

void TestSoftwareUpdate::scanRenamesParts()
{
    // Names with the version mark, without it and with it twice, plus other files that the scan
    // keeps or drops.
    for (const char *name : {"system_v1.0.3", "system_v1.0_v2", "system1.0.3", "app_v2.1", "info_tq48.ini",
                             "jq_info.ini", "time1.bin", "update.sh"})
        QVERIFY(m_root->writeFile(QString::fromLatin1(kPackageDir) + "/" + name, name));

    QVERIFY(!m_screen->studyOtafiles());

    QStringList names = QDir(m_root->path(kPackageDir)).entryList(QDir::Files);
    names.sort();
    // system_v1.0.3 became zImage-emmc and app_v2.1 became TORVA; names without the mark, or with
    // it twice, stay as they are, and jq_info.ini is gone.
    QCOMPARE(names, (QStringList{"TORVA", "info_tq48.ini", "system1.0.3", "system_v1.0_v2", "time1.bin", "update.sh",
                                 "zImage-emmc"}));
    // The versions are the text after _v in the renamed names.
    QCOMPARE(m_screen->m_linuxVer, QString("1.0.3"));
    QCOMPARE(m_screen->m_appVer, QString("2.1"));
    QCOMPARE(m_root->readFile(QString::fromLatin1(kPackageDir) + "/zImage-emmc"), QByteArray("system_v1.0.3"));
}

void TestSoftwareUpdate::comparesPartVersions_data()
{
    QTest::addColumn<QString>("newVer");
    QTest::addColumn<QString>("oldVer");
    QTest::addColumn<bool>("newer");
    // Each row gives the expected result of comparing the new version with the old one; an empty
    // version on either side gives false.
    QTest::newRow("1.0.1 over 1.0.0") << "1.0.1" << "1.0.0" << true;
    QTest::newRow("equal") << "1.0.0" << "1.0.0" << false;
    QTest::newRow("more parts weigh more") << "1.0.0" << "1.0" << true;
    QTest::newRow("1.2 against 1.0.0") << "1.2" << "1.0.0" << false;
    QTest::newRow("1.100 equals 2.0") << "1.100" << "2.0" << false;
    QTest::newRow("letters count 0") << "1.a.0" << "1.0.0" << false;
    QTest::newRow("empty new") << "" << "1.0" << false;
    QTest::newRow("empty old") << "1.0" << "" << false;
}

void TestSoftwareUpdate::comparesPartVersions()
{
    QFETCH(QString, newVer);
    QFETCH(QString, oldVer);
    QFETCH(bool, newer);
    QCOMPARE(m_screen->chickVerUpgrade(newVer, oldVer), newer);
}

QTEST_MAIN(TestSoftwareUpdate)
#include "tst_softwareupdate.moc"
