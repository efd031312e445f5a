/*
 * Drives StickFileUpdate through its file plans, with a TestRoot standing in for the file system
 * and a runner that records every command. Each test writes a file under the stick folder and
 * finds its plan by stick path. It calls install, and restart where install succeeds, then
 * compares the recorded lines, the files under /mnt and the shutdown flag with what the row
 * expects. Archives are built in memory by TarWriter and piped through the bzip2 program, and tar
 * really runs, so both programs must be installed. Cleanup requires that no command named a path
 * outside the test root.
 */
#include "FakeCommandRunner.h"
#include "TarWriter.h"
#include "TestRoot.h"
#include "server/StickFileUpdate.h"
#include "services/SystemConfig.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <cstdio>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stick folder as the code under test sees it; the trailing slash makes kStick + name a full path,
// which is what planOf compares plans against.
const char kStick[] = "/run/media/udisk11110/";
// Written to the boot partition by init as the old file and put on the stick as the new one.
const char kDeviceTree[] = "imx6ul-14x14-evk-emmc-c-7-1024x600.dtb";

using Files = QMap<QString, QByteArray>;

// Records and scripts commands like the fake runner; a command whose line
// (paths shown without the test root) starts with `failOn` fails. The archive
// program runs for real and the folder and file commands act on the test root,
// so that what a step leaves behind can be read back. Mount and umount only
// answer: a mount point is its partition.
class StepRunner : public FakeCommandRunner
{
public:
    // The root is cut from shown lines and is the prefix every path argument must carry to count
    // as inside.
    explicit StepRunner(const QString &root) : m_root(root) {}

    // Matched with startsWith against the whole shown line: "mount" fails "mount -t ..." but not
    // "umount", and "tar -jxvf /mnt/mmcblk1p1/rootfs" picks only the second unpack of a system
    // update.
    QString failOn;
    // Each such path also fails its command, and cleanup checks that the list is empty after every
    // test.
    QStringList outside;  // paths given that lie outside the test root
    // Called with the folder JQ_UPDATE.OTA was unpacked into: a stand-in for a
    // tar program that makes more of an archive than its listing showed.
    std::function<void(const QString &folder)> afterUnpack;

    // Lets expected lines be written as device paths such as /mnt/mmcblk1p1 whatever the test root
    // is.
    QStringList shownLines() const
    {
        QStringList out;
        for (const QString &line : lines())
            out << QString(line).replace(m_root, QString());
        return out;
    }

    // The base runner records and answers first; the prefix rule and the outside-root rule may
    // then turn the answer into a failure, and only a command still ok is carried out on disk, so
    // a failed rm or mv leaves the test root as it was.
    CommandResult run(const QString &program, const QStringList &args, const CommandOptions &options) override
    {
        CommandResult result = FakeCommandRunner::run(program, args, options);
        // For "tar" with {"-tjf", root + "/mnt/x"} the shown line is "tar -tjf /mnt/x".
        const QString shown = (QStringList(program) + args).join(QLatin1Char(' ')).replace(m_root, QString());
        if (!failOn.isEmpty() && shown.startsWith(failOn))
            result.exitCode = 1;
        for (const QString &arg : args) {
            // Requiring the root plus a slash keeps a sibling folder whose name merely begins with
            // the root's name counted as outside.
            if (arg.startsWith(QLatin1Char('/')) && !arg.startsWith(m_root + QLatin1Char('/'))) {
                outside << arg;
                result.exitCode = 1;
            }
        }
        if (!result.ok())
            return result;
        if (program == QLatin1String("tar")) {
            // Tar runs with the same arguments and its exit code and output replace the recorded
            // answer; a crash gives -1.
            QProcess tar;
            tar.start(program, args);
            tar.waitForFinished(-1);
            result.exitCode = tar.exitStatus() == QProcess::NormalExit ? tar.exitCode() : -1;
            result.stdOut = tar.readAllStandardOutput();
            // Only the unpack of JQ_UPDATE.OTA, shown as "tar -jxvf <archive> -C <folder>", calls
            // the hook, and args.value(3) is that folder.
            if (afterUnpack && args.value(0) == QLatin1String("-jxvf") && args.value(1).endsWith("JQ_UPDATE.OTA"))
                afterUnpack(args.value(3));
        } else if (program == QLatin1String("mkdir")) {
            // Takes the last argument so "mkdir -p <path>" works; mkpath also succeeds when the
            // folder is already there.
            result.exitCode = QDir().mkpath(args.last()) ? 0 : 1;
        } else if (program == QLatin1String("mv")) {
            // std::rename gives 0 on success and -1 otherwise, so a failed move is a nonzero exit
            // code.
            result.exitCode = std::rename(QFile::encodeName(args.at(0)).constData(),
                                          QFile::encodeName(args.at(1)).constData());
        } else if (program == QLatin1String("rm")) {
            // Only the last argument is removed; mount, umount and any other program are recorded
            // and answered but do nothing.
            result.exitCode = QFile::remove(args.last()) ? 0 : 1;
        } else if (program == QLatin1String("rmdir")) {
            // QDir::rmdir only removes an empty folder, so an unmount step fails if anything is
            // left in the mount point.
            result.exitCode = QDir().rmdir(args.last()) ? 0 : 1;
        }
        return result;
    }

private:
    QString m_root;
};

QByteArray bzip(const QByteArray &data)
{
    // Writes all the data, closes input so bzip2 sees the end, and reads the compressed stream
    // once the program has exited.
    QProcess bzip2;
    bzip2.start(QStringLiteral("bzip2"), {QStringLiteral("-c")});
    bzip2.write(data);
    bzip2.closeWriteChannel();
    bzip2.waitForFinished(-1);
    return bzip2.readAllStandardOutput();
}

// A root file system: a file and the link every such system has.
QByteArray rootfs(const QByteArray &extraName = QByteArray())
{
    TarWriter tar;
    tar.folder("etc/");
    tar.file("etc/version", "NEW-ROOT");
    // A relative link; the root-file-system rows check after install that bin/sh is still a link.
    tar.link("bin/sh", "busybox");
    // Lets a row add a member with a name such as "../evil" that the update must refuse.
    if (!extraName.isEmpty())
        tar.file(extraName, "EVIL");
    return bzip(tar.bytes());
}

QByteArray ota(bool withRootfs, const QByteArray &rootfsExtra = QByteArray())
{
    TarWriter tar;
    // The kernel goes in as zImage-emmc; install moves it to zImage, keeping the old one as
    // zImage.bak.
    tar.file("zImage-emmc", "NEW-KERNEL");
    // False gives the kernel-alone case, in which no second archive is listed or unpacked.
    if (withRootfs)
        tar.file("rootfs-emmc.tar.bz2", rootfs(rootfsExtra));
    return bzip(tar.bytes());
}

int planOf(const QString &stickName)
{
    const QVector<StickFileUpdate::FilePlan> &plans = StickFileUpdate::plans();
    for (int i = 0; i < plans.size(); ++i) {
        // Compares the whole stick path, not the bare file name.
        if (QString::fromLatin1(plans.at(i).stickFile) == kStick + stickName)
            return i;
    }
    return -1;
}

// JQ_UPDATE.OTA whose check sees a kernel and a folder while the tar program,
// making a folder of the regular file "cover/", reads its data as a header and
// unpacks the link `update.sh -> /bin/sh` that no listing shows.
QByteArray otaHidingLink()
{
    TarWriter hidden;
    // A link to an absolute path, the kind the update must never unpack.
    hidden.link("update.sh", "/bin/sh");
    TarWriter tar;
    tar.file("zImage-emmc", "NEW-KERNEL");
    // The 1024 zero bytes add two empty 512-byte blocks, the tar end marker, after the hidden
    // member.
    tar.file("cover/", hidden.members() + QByteArray(1024, '\0'));
    return bzip(tar.bytes());
}

// Command lines as shownLines returns them: the boot partition is vfat on p1 and the root
// partition ext3 on p2; each mount creates its folder first and each unmount removes it after.
const QStringList kMountBoot{"mkdir -p /mnt/mmcblk1p1", "mount -t vfat /dev/mmcblk1p1 /mnt/mmcblk1p1"};
const QStringList kMountRoot{"mkdir -p /mnt/mmcblk1p2", "mount -t ext3 /dev/mmcblk1p2 /mnt/mmcblk1p2"};
const QStringList kUnmountBoot{"umount /mnt/mmcblk1p1", "rmdir /mnt/mmcblk1p1"};
const QStringList kUnmountRoot{"umount /mnt/mmcblk1p2", "rmdir /mnt/mmcblk1p2"};
// The last two lines of every restart, whatever the settings writes add before them.
const QStringList kRestart{"sync", "reboot"};

} // namespace

// The older update from single files on the USB stick, step by step, with
// the commands recorded and the partitions standing as folders of a test root.
class TestStickFileUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void installsFileThroughItsSteps_data();
    void installsFileThroughItsSteps();
    void failedCommandStopsAndPutsBack_data();
    void failedCommandStopsAndPutsBack();
    void unsafeArchiveInstallsNothing_data();
    void unsafeArchiveInstallsNothing();
    void unpackedTreeIsWalked_data();
    void unpackedTreeIsWalked();
    void linkedStickFileInstallsNothing_data();
    void linkedStickFileInstallsNothing();

private:
    // Every file under the partitions with its contents.
    Files partitions() const;

    // Both are created fresh in init for each test row and released in cleanup.
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<StepRunner> m_runner;
};

void TestStickFileUpdate::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new StepRunner(m_root->root()));
    // Every row starts with old files on both partitions, so a .bak holding the old content shows
    // what was replaced.
    QVERIFY(m_root->writeFile("/mnt/mmcblk1p1/zImage", "OLD-KERNEL"));
    QVERIFY(m_root->writeFile(QStringLiteral("/mnt/mmcblk1p1/") + kDeviceTree, "OLD-DTB"));
    QVERIFY(m_root->writeFile("/mnt/mmcblk1p2/app/TORVA", "OLD-APP"));
    // The application is made executable so every row can check that the bit survives.
    QVERIFY(QFile::setPermissions(m_root->path("/mnt/mmcblk1p2/app/TORVA"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(m_root->writeFile("/mnt/mmcblk1p2/app/timeSeqFile/time1.bin", "OLD-TIME"));
    QVERIFY(m_root->writeFile("/mnt/mmcblk1p2/etc/version", "OLD-ROOT"));
    // Set to 1 so a completed restart is seen clearing it to 0 and a failed install is seen
    // leaving it at 1.
    SystemConfig::GetInstance()->setShutdownFlag(1);
}

void TestStickFileUpdate::cleanup()
{
    // Checked before the runner is released, since the list lives in it.
    QCOMPARE(m_runner->outside, QStringList());
    // The SystemConfig singleton is reset so the next test's flag starts from its own init.
    SystemConfig::resetForTest();
    m_runner.reset();
    m_root.reset();
}

Files TestStickFileUpdate::partitions() const
{
    Files files;
    // Walks /mnt recursively, hidden and system entries included, listing files only.
    QDirIterator it(m_root->path("/mnt"), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Keys are paths below the test root, e.g. "/mnt/mmcblk1p1/zImage", matching the keys of
        // the installed column.
        const QString path = QString(it.next()).remove(m_root->root());
        // Links are left out, so the bin/sh link unpacked from a root file system never enters the
        // comparison.
        if (!it.fileInfo().isSymLink())
            files.insert(path, m_root->readFile(path));
    }
    return files;
}

void TestStickFileUpdate::installsFileThroughItsSteps_data()
{
    QTest::addColumn<QString>("stickName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("released");  // unmounted before the reboot
    QTest::addColumn<Files>("installed");

    // The stick file is first copied into the boot partition, and every later system command works
    // on that copy.
    const QString ota = "/mnt/mmcblk1p1/JQ_UPDATE.OTA";
    const QString bootRootfs = "/mnt/mmcblk1p1/rootfs-emmc.tar.bz2";
    const QString stickRootfs = "/run/media/udisk11110/rootfs-emmc.tar.bz2";
    // Shared middle of the system rows: the archive is listed twice, unpacked into a hidden folder
    // beside it, the kernel moved into place and the archive removed, with syncs between.
    const QStringList unpack{"sync", "tar -tjf " + ota, "tar -tvjf " + ota,
                             "tar -jxvf " + ota + " -C /mnt/mmcblk1p1/.JQ_UPDATE.OTA.unpack",
                             "sync", "mv /mnt/mmcblk1p1/zImage-emmc /mnt/mmcblk1p1/zImage", "rm " + ota, "sync"};

    // The inner root file system is listed on the boot partition, unpacked into the root partition
    // and removed, and both partitions are released before restart, so the released column is
    // empty.
    QTest::newRow("system: kernel and root file system")
        << "JQ_UPDATE.OTA" << ::ota(true)
        << kMountBoot + unpack + QStringList{"tar -tjf " + bootRootfs} + kMountRoot
               + QStringList{"tar -jxvf " + bootRootfs + " -C /mnt/mmcblk1p2", "rm " + bootRootfs} + kUnmountBoot
               + kUnmountRoot + QStringList{"sync"} << QStringList()
        << Files{{"/mnt/mmcblk1p1/zImage", "NEW-KERNEL"},
                 {"/mnt/mmcblk1p1/zImage.bak", "OLD-KERNEL"},
                 {"/mnt/mmcblk1p2/etc/version", "NEW-ROOT"}};
    // Install leaves the boot partition mounted, and restart must unmount it before anything else.
    QTest::newRow("system: kernel alone, the boot partition released before the reboot")
        << "JQ_UPDATE.OTA" << ::ota(false) << kMountBoot + unpack << kUnmountBoot
        << Files{{"/mnt/mmcblk1p1/zImage", "NEW-KERNEL"}, {"/mnt/mmcblk1p1/zImage.bak", "OLD-KERNEL"}};
    // No command copies the application; the script runs while the root partition is mounted and
    // the old file is kept as TORVA.bak.
    QTest::newRow("application")
        << "TORVA" << QByteArray("NEW-APP")
        << kMountRoot + QStringList{"bash /app/config/fileproce.sh"} + kUnmountRoot + QStringList{"sync"}
        << QStringList()
        << Files{{"/mnt/mmcblk1p2/app/TORVA", "NEW-APP"}, {"/mnt/mmcblk1p2/app/TORVA.bak", "OLD-APP"}};
    // The archive is listed on the stick before the mount and unpacked straight into partition 2,
    // with no copy and no .bak.
    QTest::newRow("root file system, its links kept")
        << "rootfs-emmc.tar.bz2" << rootfs()
        << QStringList{"tar -tjf " + stickRootfs} + kMountRoot
               + QStringList{"tar -jxvf " + stickRootfs + " -C /mnt/mmcblk1p2", "bash /app/config/fileproce.sh"}
               + kUnmountRoot + QStringList{"sync"} << QStringList()
        << Files{{"/mnt/mmcblk1p2/etc/version", "NEW-ROOT"}};
    // Only the mount and unmount are commands; the copy and the .bak come from the update itself.
    QTest::newRow("timing-sequence file")
        << "time1.bin" << QByteArray("NEW-TIME") << kMountRoot + kUnmountRoot + QStringList{"sync"} << QStringList()
        << Files{{"/mnt/mmcblk1p2/app/timeSeqFile/time1.bin", "NEW-TIME"},
                 {"/mnt/mmcblk1p2/app/timeSeqFile/time1.bin.bak", "OLD-TIME"}};
    QTest::newRow("device tree")
        << kDeviceTree << QByteArray("NEW-DTB") << kMountBoot + kUnmountBoot + QStringList{"sync"} << QStringList()
        << Files{{QStringLiteral("/mnt/mmcblk1p1/") + kDeviceTree, "NEW-DTB"},
                 {QStringLiteral("/mnt/mmcblk1p1/") + kDeviceTree + ".bak", "OLD-DTB"}};
}

void TestStickFileUpdate::installsFileThroughItsSteps()
{
    QFETCH(QString, stickName);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, released);
    QFETCH(Files, installed);
    QVERIFY(m_root->writeFile(kStick + stickName, data));
    // Starts install with an empty record, so the commands column is compared from its first line.
    m_runner->clear();
    // Files a row does not name must be left exactly as they were.
    Files expected = partitions();
    for (auto it = installed.cbegin(); it != installed.cend(); ++it)
        expected.insert(it.key(), it.value());

    StickFileUpdate update;
    QSignalSpy steps(&update, &StickFileUpdate::stepStarted);
    QSignalSpy progress(&update, &StickFileUpdate::progress);
    QVERIFY(update.install(StickFileUpdate::plans().at(planOf(stickName))));
    QCOMPARE(m_runner->shownLines(), commands);
    // Clears again so restart's lines are read on their own.
    m_runner->clear();
    QVERIFY(update.restart());
    // Settings writes add syncs of their own between the unmounts and the reboot.
    const QStringList restart = m_runner->shownLines();
    // The released lines must open the restart, and the last two must be sync and reboot.
    QCOMPARE(restart.mid(0, released.size()), released);
    QCOMPARE(restart.mid(restart.size() - 2), kRestart);

    QCOMPARE(partitions(), expected);
    // Only rows that unpacked a root file system have a bin/sh to check.
    if (installed.contains("/mnt/mmcblk1p2/etc/version"))
        QVERIFY(QFileInfo(m_root->path("/mnt/mmcblk1p2/bin/sh")).isSymLink());
    // Checked in every row, including those that never touch the application.
    QVERIFY(QFileInfo(m_root->path("/mnt/mmcblk1p2/app/TORVA")).isExecutable());
    QCOMPARE(SystemConfig::GetInstance()->getShutdownFlag(), 0);

    // The bar ends every step full.
    QCOMPARE(steps.last().at(0).toInt(), int(StickFileUpdate::StepRestart));
    // Each progress signal carries done and total; a run of values ends at the last signal or
    // where the next starts again at 1, and must end full: 1/3, 2/3, 3/3, 1/2, 2/2 passes, while
    // 1/3, 2/3, 1/2 fails at 2/3.
    for (int i = 0; i < progress.size(); ++i) {
        const int done = progress.at(i).at(0).toInt();
        const int total = progress.at(i).at(1).toInt();
        QVERIFY(done >= 1 && done <= total);
        if (i + 1 == progress.size() || progress.at(i + 1).at(0).toInt() == 1)
            QCOMPARE(done, total);
    }
}

void TestStickFileUpdate::failedCommandStopsAndPutsBack_data()
{
    QTest::addColumn<QString>("stickName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("failOn");
    // The step's text is expected inside the failure message.
    QTest::addColumn<QString>("stepText");

    // The first mount is the one that fails, so nothing reaches the partition.
    QTest::newRow("application: partition not mounted") << "TORVA" << QByteArray("NEW-APP") << "mount" << "升级APP";
    QTest::newRow("application: script after the copy") << "TORVA" << QByteArray("NEW-APP") << "bash" << "升级APP";
    QTest::newRow("timing file: partition not released")
        << "time1.bin" << QByteArray("NEW-TIME") << "umount" << "升级时序文件";
    QTest::newRow("device tree: sync") << kDeviceTree << QByteArray("NEW-DTB") << "sync" << "升级设备树";
    QTest::newRow("root file system: unpacking")
        << "rootfs-emmc.tar.bz2" << rootfs() << "tar -jxvf" << "升级文件系统";
    // The boot mount fails before the stick file is copied.
    QTest::newRow("system: copy to the boot partition") << "JQ_UPDATE.OTA" << ota(true) << "mount"
                                                        << "拷贝文件到系统中去";
    // The prefix includes the archive path so that only the OTA unpack fails, not the inner root
    // file system's.
    QTest::newRow("system: unpacking")
        << "JQ_UPDATE.OTA" << ota(true) << "tar -jxvf /mnt/mmcblk1p1/JQ_UPDATE.OTA" << "解压缩文件JQ_UPDATE.OTA";
    QTest::newRow("system: kernel move") << "JQ_UPDATE.OTA" << ota(true) << "mv" << "升级内核";
    // Fails after the kernel was already moved, so the comparison of partitions shows the old
    // kernel was put back.
    QTest::newRow("system: root file system after the kernel")
        << "JQ_UPDATE.OTA" << ota(true) << "tar -jxvf /mnt/mmcblk1p1/rootfs" << "升级文件系统";
}

void TestStickFileUpdate::failedCommandStopsAndPutsBack()
{
    QFETCH(QString, stickName);
    QFETCH(QByteArray, data);
    QFETCH(QString, failOn);
    QFETCH(QString, stepText);
    QVERIFY(m_root->writeFile(kStick + stickName, data));
    const Files before = partitions();
    m_runner->failOn = failOn;

    StickFileUpdate update;
    QVERIFY(!update.install(StickFileUpdate::plans().at(planOf(stickName))));

    QCOMPARE(update.failure(), QStringLiteral("升级停止于：%1。仪器不会重启。").arg(stepText));
    // Every step done before the failure must be undone, e.g. zImage holds OLD-KERNEL again and no
    // zImage.bak is left.
    QCOMPARE(partitions(), before);
    QCOMPARE(m_runner->count("reboot"), 0);
    QCOMPARE(SystemConfig::GetInstance()->getShutdownFlag(), 1);
    // Whatever was mounted is released again.
    QVERIFY(m_runner->count("umount") >= m_runner->count("mount") - (failOn == "mount" ? 1 : 0));
}

void TestStickFileUpdate::unsafeArchiveInstallsNothing_data()
{
    QTest::addColumn<QString>("stickName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("refused");

    TarWriter symlink;
    symlink.link("zImage-emmc", "/boot/zImage");
    TarWriter hardLink;
    hardLink.file("zImage-emmc", "NEW-KERNEL");
    // Type '1' is the tar hard-link type, a second name for zImage-emmc.
    hardLink.link("zImage", "zImage-emmc", '1');
    TarWriter above;
    above.file("zImage-emmc", "NEW-KERNEL");
    above.file("../evil", "EVIL");
    TarWriter absolute;
    absolute.file("/evil", "EVIL");

    // The message names the archive whose listing was refused, here the copy on the boot
    // partition.
    const QString stickOta = "/mnt/mmcblk1p1/JQ_UPDATE.OTA";
    QTest::newRow("system: symbolic link") << "JQ_UPDATE.OTA" << bzip(symlink.bytes()) << stickOta;
    QTest::newRow("system: hard link") << "JQ_UPDATE.OTA" << bzip(hardLink.bytes()) << stickOta;
    QTest::newRow("system: name above its folder") << "JQ_UPDATE.OTA" << bzip(above.bytes()) << stickOta;
    QTest::newRow("system: absolute name") << "JQ_UPDATE.OTA" << bzip(absolute.bytes()) << stickOta;
    // The outer archive passes its check; the inner root file system holds a name that climbs two
    // folders above etc and is refused at its boot-partition path.
    QTest::newRow("system: root file system inside with a name above its folder")
        << "JQ_UPDATE.OTA" << ota(true, "etc/../../evil") << "/mnt/mmcblk1p1/rootfs-emmc.tar.bz2";
    // Refused on the stick itself, before anything is mounted or copied.
    QTest::newRow("root file system: name above its folder")
        << "rootfs-emmc.tar.bz2" << rootfs("../evil") << "/run/media/udisk11110/rootfs-emmc.tar.bz2";
}

void TestStickFileUpdate::unsafeArchiveInstallsNothing()
{
    QFETCH(QString, stickName);
    QFETCH(QByteArray, data);
    QFETCH(QString, refused);
    QVERIFY(m_root->writeFile(kStick + stickName, data));
    const Files before = partitions();

    StickFileUpdate update;
    QVERIFY(!update.install(StickFileUpdate::plans().at(planOf(stickName))));

    // The message starts with the bare file name of the refused archive.
    QCOMPARE(update.failure(), QFileInfo(refused).fileName() + QStringLiteral(" 含有链接或文件夹外的文件，未安装任何文件。"));
    QCOMPARE(partitions(), before);
    // Nothing landed beside the partitions or at the root of the test tree.
    QVERIFY(!m_root->exists("/mnt/evil") && !m_root->exists("/evil"));
    // The refused archive is never unpacked, so the refusal rests on its listing alone.
    QVERIFY(!m_runner->shownLines().join('\n').contains("tar -jxvf " + refused));
    QCOMPARE(m_runner->count("reboot"), 0);
}

void TestStickFileUpdate::unpackedTreeIsWalked_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("plant");
    // The archive itself hides the link, so no plant is needed.
    QTest::newRow("link hidden behind a regular file named as a folder") << otaHidingLink() << "";
    QTest::newRow("tar adds a symbolic link") << ota(false) << "link";
    QTest::newRow("tar makes the kernel a hard link to a file outside") << ota(false) << "hard link";
    QTest::newRow("tar makes the kernel a pipe") << ota(false) << "pipe";
    QTest::newRow("tar adds a file its listing did not show") << ota(false) << "unlisted";
}

// JQ_UPDATE.OTA may hold only regular files and folders: what the tar program
// made of it is walked, links not followed, before anything reaches the boot
// partition; a refusal removes all that was unpacked.
void TestStickFileUpdate::unpackedTreeIsWalked()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, plant);
    QVERIFY(m_root->writeFile(QString(kStick) + "JQ_UPDATE.OTA", data));
    const QString rootVersion = m_root->path("/mnt/mmcblk1p2/etc/version");
    m_runner->afterUnpack = [plant, rootVersion](const QString &folder) {
        if (plant == "link") {
            QFile::link("/bin/sh", folder + "/update.sh");
        } else if (plant == "hard link") {
            // The kernel is removed first because link() fails when the new name already exists;
            // the new name then shares a file with the root partition's etc/version.
            QFile::remove(folder + "/zImage-emmc");
            ::link(QFile::encodeName(rootVersion).constData(), QFile::encodeName(folder + "/zImage-emmc").constData());
        } else if (plant == "pipe") {
            // A FIFO in place of the kernel: not a regular file, and reading it could block.
            QFile::remove(folder + "/zImage-emmc");
            ::mkfifo(QFile::encodeName(folder + "/zImage-emmc").constData(), 0644);
        } else if (plant == "unlisted") {
            // The listing showed only zImage-emmc, so this file is one the tar program made beyond
            // it.
            QFile extra(folder + "/zImage");
            if (extra.open(QIODevice::WriteOnly))
                extra.write("UNLISTED-KERNEL");
        }
    };
    // The hook has only been stored, so this is the state before any command.
    const Files before = partitions();

    StickFileUpdate update;
    QVERIFY(!update.install(StickFileUpdate::plans().at(planOf("JQ_UPDATE.OTA"))));

    QCOMPARE(update.failure(), QStringLiteral("JQ_UPDATE.OTA 解压出链接、特殊文件或未列出的文件，已删除解压内容，未安装任何文件。"));
    // Two listings and one unpack of JQ_UPDATE.OTA: the inner root file system is never reached.
    QCOMPARE(m_runner->count("tar"), 3);
    // No mv ran, so the kernel never left the unpack folder.
    QCOMPARE(m_runner->count("mv"), 0);
    QCOMPARE(m_runner->count("reboot"), 0);
    // Nothing unpacked is left, not even the folder it was unpacked into.
    QDirIterator it(m_root->path("/mnt"), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // Every entry left under /mnt must be a folder or a regular file, not a link, pipe or
        // other special file.
        QVERIFY2(entry.isDir() || (entry.isFile() && !entry.isSymLink()), qPrintable(entry.filePath()));
        // Neither the unpack folder nor the "cover" folder tar made may remain.
        QVERIFY2(!entry.fileName().contains("unpack") && entry.fileName() != "cover", qPrintable(entry.filePath()));
    }
    QCOMPARE(partitions(), before);
    QCOMPARE(SystemConfig::GetInstance()->getShutdownFlag(), 1);
}

void TestStickFileUpdate::linkedStickFileInstallsNothing_data()
{
    QTest::addColumn<QString>("stickName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("stepText");
    QTest::newRow("application") << "TORVA" << QByteArray("NEW-APP") << "升级APP";
    QTest::newRow("timing-sequence file") << "time1.bin" << QByteArray("NEW-TIME") << "升级时序文件";
    QTest::newRow("device tree") << kDeviceTree << QByteArray("NEW-DTB") << "升级设备树";
    QTest::newRow("root file system") << "rootfs-emmc.tar.bz2" << rootfs() << "升级文件系统";
    QTest::newRow("system") << "JQ_UPDATE.OTA" << ota(true) << "拷贝文件到系统中去";
}

// The stick's file is a link to a file elsewhere: it is not read, copied or
// unpacked, and the step fails with its text.
void TestStickFileUpdate::linkedStickFileInstallsNothing()
{
    QFETCH(QString, stickName);
    QFETCH(QByteArray, data);
    QFETCH(QString, stepText);
    // Outside /mnt, so the real file never shows up in the comparison of partitions.
    const QString elsewhere = QStringLiteral("/app/elsewhere/") + stickName;
    QVERIFY(m_root->writeFile(elsewhere, data));
    QVERIFY(QDir().mkpath(m_root->path(kStick)));
    // The stick entry is a symbolic link to that file, holding the same data a plain file would.
    QVERIFY(QFile::link(m_root->path(elsewhere), m_root->path(kStick + stickName)));
    const Files before = partitions();

    StickFileUpdate update;
    QVERIFY(!update.install(StickFileUpdate::plans().at(planOf(stickName))));
    QCOMPARE(update.failure(), QStringLiteral("升级停止于：%1。仪器不会重启。").arg(stepText));
    QCOMPARE(partitions(), before);
    // No command line may name the stick path at all, not even to list it.
    for (const QString &line : m_runner->shownLines())
        QVERIFY2(!line.contains(kStick + stickName), qPrintable(line));
    QCOMPARE(m_runner->count("reboot"), 0);
}

QTEST_GUILESS_MAIN(TestStickFileUpdate)
#include "tst_stickfileupdate.moc"
