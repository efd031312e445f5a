/*
 * Installs update files from a USB stick onto the boot and root partitions of the memory card, one
 * file at a time. plans() ties each stick file to a question and an ordered list of step ids.
 * install runs those steps through runStep, which performs each Action of the matching kSteps
 * entry and emits stepStarted and progress. Copies and moves record Undo entries, and successful
 * mounts are listed in m_mounted, so on the first failure rollBack can put back kept files, delete
 * added ones and unmount. restart is called separately to unmount what is left, flush and reboot.
 */
#include "server/StickFileUpdate.h"

#include "platform/StickPath.h"
#include "platform/SysRoot.h"
#include "server/UpdatePackage.h"
#include "services/SystemConfig.h"
#include "services/VerifiedCopy.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <vector>

// The stick's files and the two partitions of the instrument's memory card.
#define STICK "/run/media/udisk11110/"
#define BOOT "/mnt/mmcblk1p1"
#define ROOT "/mnt/mmcblk1p2"
#define DEVICE_TREE "imx6ul-14x14-evk-emmc-c-7-1024x600.dtb"

namespace {

const char kBootDevice[] = "/dev/mmcblk1p1";
const char kRootDevice[] = "/dev/mmcblk1p2";
const char kBootFs[] = "vfat";
const char kRootFs[] = "ext3";
// Run with bash by every Script action.
const char kScript[] = "/app/config/fileproce.sh";
const char kKeptSuffix[] = ".bak";
const char kContext[] = "DeviceInfoWidget";

const int kCommandLimitMs = 30 * 60 * 1000;  // a hung command must not hold the update for ever

// rwxr-xr-x. Used only when the target did not exist before: an existing file keeps its own
// permissions.
const QFileDevice::Permissions kProgramPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                     | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                     | QFileDevice::ExeOther;
// rw-r--r--, for new files that are not programs.
const QFileDevice::Permissions kFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

enum class Act {
    MakeDir,         // a: folder
    Mount,           // a: file system, b: device, c: mount point
    Unmount,         // a: mount point; the emptied point is removed
    Stage,           // a -> b by a verified copy; nothing of b is kept
    Replace,         // a -> b by a verified copy; the previous b is kept
    ReplaceProgram,  // the same, executable
    Move,            // a -> b with mv; the previous b is kept
    Remove,          // a
    CheckPlain,      // archive a: regular files and folders inside its folder only
    CheckNames,      // archive a: names inside its folder (a root file system needs its links)
    Extract,         // archive a into folder b
    ExtractChecked,  // the same through an empty folder beside b, whose tree must hold only the
                     // regular files and folders the check listed; the files it adds to b are
                     // removed again on a failure
    Script,
    // Flushes written data to the card.
    Sync,
};

// Uses the same context as the QT_TRANSLATE_NOOP marks, so the texts stored in the tables
// translate when they are shown.
QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

// Every fixed path passes through SysRoot::path before use. Log lines turn it back with
// SysRoot::unmap.
QString mapped(const char *absPath)
{
    return SysRoot::path(QString::fromLatin1(absPath));
}

} // namespace

// One command of a step. Which of a, b and c it uses depends on act, as listed in Act, and the
// unused ones stay null.
struct StickFileUpdate::Action
{
    Act act;
    const char *a = nullptr;
    const char *b = nullptr;
    const char *c = nullptr;
};

namespace {

// A step id, its untranslated title, and the actions it runs in order.
struct StepPlan
{
    int step;
    const char *text;
    std::vector<StickFileUpdate::Action> actions;
};

using A = Act;

// Looked up by step id, so the order of the entries does not matter. Mounts carry over between
// steps: StepCopyOta mounts BOOT, and only StepOtaRootfs unmounts it. The unpack and kernel steps
// work on that mount.
const StepPlan kSteps[] = {
    {StickFileUpdate::StepCopyOta,
     QT_TRANSLATE_NOOP("DeviceInfoWidget", "拷贝文件到系统中去"),
     {{A::MakeDir, BOOT}, {A::Mount, kBootFs, kBootDevice, BOOT}, {A::Stage, STICK "JQ_UPDATE.OTA", BOOT "/JQ_UPDATE.OTA"},
      {A::Sync}}},
    {StickFileUpdate::StepUnpackOta,
     QT_TRANSLATE_NOOP("DeviceInfoWidget", "解压缩文件JQ_UPDATE.OTA"),
     {{A::CheckPlain, BOOT "/JQ_UPDATE.OTA"}, {A::ExtractChecked, BOOT "/JQ_UPDATE.OTA", BOOT}, {A::Sync}}},
    {StickFileUpdate::StepKernel,
     QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级内核"),
     {{A::Move, BOOT "/zImage-emmc", BOOT "/zImage"}, {A::Remove, BOOT "/JQ_UPDATE.OTA"}, {A::Sync}}},
    {StickFileUpdate::StepOtaRootfs,
     QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级文件系统"),
     {{A::CheckNames, BOOT "/rootfs-emmc.tar.bz2"}, {A::MakeDir, ROOT}, {A::Mount, kRootFs, kRootDevice, ROOT},
      {A::Extract, BOOT "/rootfs-emmc.tar.bz2", ROOT}, {A::Remove, BOOT "/rootfs-emmc.tar.bz2"}, {A::Unmount, BOOT},
      {A::Unmount, ROOT}, {A::Sync}}},
    {StickFileUpdate::StepApp,
     QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级APP"),
     {{A::MakeDir, ROOT}, {A::Mount, kRootFs, kRootDevice, ROOT}, {A::ReplaceProgram, STICK "TORVA", ROOT "/app/TORVA"},
      {A::Script}, {A::Unmount, ROOT}, {A::Sync}}},
    {StickFileUpdate::StepDeviceTree,
     QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级设备树"),
     {{A::MakeDir, BOOT}, {A::Mount, kBootFs, kBootDevice, BOOT}, {A::Replace, STICK DEVICE_TREE, BOOT "/" DEVICE_TREE},
      {A::Unmount, BOOT}, {A::Sync}}},
    {StickFileUpdate::StepRootfs,
     QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级文件系统"),
     {{A::CheckNames, STICK "rootfs-emmc.tar.bz2"}, {A::MakeDir, ROOT}, {A::Mount, kRootFs, kRootDevice, ROOT},
      {A::Extract, STICK "rootfs-emmc.tar.bz2", ROOT}, {A::Script}, {A::Unmount, ROOT}, {A::Sync}}},
    {StickFileUpdate::StepTimingFile,
     QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级时序文件"),
     {{A::MakeDir, ROOT}, {A::Mount, kRootFs, kRootDevice, ROOT},
      {A::Replace, STICK "time1.bin", ROOT "/app/timeSeqFile/time1.bin"}, {A::Unmount, ROOT}, {A::Sync}}},
};

const char kRestartText[] = QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级完成,准备重启");

// Linear search over kSteps. Returns null for an id without a plan.
const StepPlan *stepPlan(int step)
{
    for (const StepPlan &plan : kSteps) {
        if (plan.step == step)
            return &plan;
    }
    return nullptr;
}

} // namespace

const QVector<StickFileUpdate::FilePlan> &StickFileUpdate::plans()
{
    static const QVector<FilePlan> kPlans = {
        {STICK "JQ_UPDATE.OTA",
         QT_TRANSLATE_NOOP("DeviceInfoWidget", "是否进行系统升级？"),
         {{StepCopyOta, nullptr},
          {StepUnpackOta, nullptr},
          {StepKernel, BOOT "/zImage-emmc"},
          {StepOtaRootfs, BOOT "/rootfs-emmc.tar.bz2"}}},
        {STICK "TORVA", QT_TRANSLATE_NOOP("DeviceInfoWidget", "是否进行APP升级？"), {{StepApp, nullptr}}},
        {STICK "rootfs-emmc.tar.bz2",
         QT_TRANSLATE_NOOP("DeviceInfoWidget", "是否进行文件系统升级？"),
         {{StepRootfs, nullptr}}},
        {STICK "time1.bin", QT_TRANSLATE_NOOP("DeviceInfoWidget", "是否进行时序文件升级？"), {{StepTimingFile, nullptr}}},
        {STICK DEVICE_TREE, QT_TRANSLATE_NOOP("DeviceInfoWidget", "是否进行设备树升级？"), {{StepDeviceTree, nullptr}}},
    };
    return kPlans;
}

// Returns the untranslated title, or null for an id that is neither a planned step nor
// StepRestart.
const char *StickFileUpdate::stepText(int step)
{
    if (step == StepRestart)
        return kRestartText;
    const StepPlan *plan = stepPlan(step);
    return plan ? plan->text : nullptr;
}

StickFileUpdate::StickFileUpdate(QObject *parent)
    : QObject(parent)
{
}

// Returns true even when every step was skipped. m_mounted is not cleared here, so partitions
// still mounted from an earlier call stay listed until they are unmounted.
bool StickFileUpdate::install(const FilePlan &plan)
{
    begin();
    for (const PlanStep &step : plan.steps) {
        if (step.onlyIf && !QFileInfo::exists(mapped(step.onlyIf)))
            continue;
        if (!runStep(step.step)) {
            rollBack();
            return false;
        }
    }
    return true;
}

void StickFileUpdate::begin()
{
    m_undo.clear();
    m_failure.clear();
}

// An id without a plan counts as done. m_failure is cleared for each step, so a specific text set
// by failed() during its actions survives. Otherwise a generic text names the step.
bool StickFileUpdate::runStep(int step)
{
    const StepPlan *plan = stepPlan(step);
    if (!plan)
        return true;
    m_failure.clear();
    emit stepStarted(step);
    const int total = int(plan->actions.size());
    for (int i = 0; i < total; ++i) {
        if (!perform(plan->actions.at(size_t(i)))) {
            if (m_failure.isEmpty())
                m_failure = translated(QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级停止于：%1。仪器不会重启。"))
                                .arg(translated(plan->text));
            qDebug() << "per-file update stopped in step" << step;
            return false;
        }
        // Emitted after each action: a step of four actions reports 1/4, 2/4, 3/4 and 4/4.
        emit progress(i + 1, total);
    }
    return true;
}

// Works through the entries newest first. An entry without a backup removes its target, which was
// new. An entry with a backup renames the kept copy over the target. A failure is only logged, and
// the remaining entries are still processed.
void StickFileUpdate::rollBack()
{
    for (int i = m_undo.size() - 1; i >= 0; --i) {
        const Undo &undo = m_undo.at(i);
        const bool undone = undo.backup.isEmpty()
                                ? !QFileInfo::exists(undo.target) || QFile::remove(undo.target)
                                : std::rename(QFile::encodeName(undo.backup).constData(),
                                              QFile::encodeName(undo.target).constData())
                                      == 0;
        if (!undone)
            qDebug() << "cannot put back" << SysRoot::unmap(undo.target);
    }
    m_undo.clear();
    // Mounts are released newest first, then written data is flushed.
    for (int i = m_mounted.size() - 1; i >= 0; --i)
        unmount(m_mounted.at(i));
    command(QStringLiteral("sync"), {});
}

// The total counts one unmount per listed mount, the sync and the reboot: two mounts give 4. A
// failed unmount does not stop the reboot. Only a failed reboot command returns false, with a text
// asking for a power cycle.
bool StickFileUpdate::restart()
{
    emit stepStarted(StepRestart);
    const int total = m_mounted.size() + 2;
    int done = 0;
    // Partitions are flushed and released before the reboot takes them away.
    for (int i = m_mounted.size() - 1; i >= 0; --i) {
        unmount(m_mounted.at(i));
        emit progress(++done, total);
    }
    SystemConfig::GetInstance()->setShutdownFlag(0);
    command(QStringLiteral("sync"), {});
    emit progress(++done, total);
    if (!command(QStringLiteral("reboot"), {}))
        return failed(translated(QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级完成，但重启失败，请关机后重新开机。")));
    emit progress(++done, total);
    return true;
}

bool StickFileUpdate::perform(const Action &action)
{
    // A file of the stick is read only when no link on the stick leads to it.
    if (action.a && !StickPath::isLinkFree(mapped(action.a)))
        return false;
    switch (action.act) {
    case Act::MakeDir:
        return command(QStringLiteral("mkdir"), {QStringLiteral("-p"), mapped(action.a)});
    case Act::Mount:
        return mount(action);
    case Act::Unmount:
        return unmount(mapped(action.a));
    case Act::Stage:
        return replace(mapped(action.a), mapped(action.b), false, false);
    case Act::Replace:
        return replace(mapped(action.a), mapped(action.b), true, false);
    case Act::ReplaceProgram:
        return replace(mapped(action.a), mapped(action.b), true, true);
    case Act::Move:
        return move(mapped(action.a), mapped(action.b));
    case Act::Remove:
        return command(QStringLiteral("rm"), {mapped(action.a)});
    case Act::CheckPlain:
        return checkArchive(mapped(action.a), false);
    case Act::CheckNames:
        return checkArchive(mapped(action.a), true);
    case Act::Extract:
        return extract(mapped(action.a), mapped(action.b));
    case Act::ExtractChecked:
        return extractChecked(mapped(action.a), mapped(action.b));
    case Act::Script:
        return command(QStringLiteral("bash"), {mapped(kScript)});
    case Act::Sync:
        return command(QStringLiteral("sync"), {});
    }
    // Reached only for a value outside Act.
    return false;
}

// Each command gets a 30-minute limit and keepEventLoop set. A failure is logged with its exit
// code and stderr, and the result is returned unchanged.
CommandResult StickFileUpdate::runToEnd(const QString &program, const QStringList &args)
{
    CommandOptions options;
    options.timeoutMs = kCommandLimitMs;
    options.keepEventLoop = true;
    const CommandResult result = CommandRunner::run(program, args, options);
    if (!result.ok())
        qDebug() << "command failed:" << program << args << result.exitCode << result.stdErr;
    return result;
}

bool StickFileUpdate::command(const QString &program, const QStringList &args)
{
    return runToEnd(program, args).ok();
}

// The point is recorded only after mount succeeds, so rollBack and restart unmount only what this
// object mounted.
bool StickFileUpdate::mount(const Action &action)
{
    const QString point = mapped(action.c);
    if (!command(QStringLiteral("mount"),
                 {QStringLiteral("-t"), QString::fromLatin1(action.a), mapped(action.b), point}))
        return false;
    m_mounted << point;
    return true;
}

// When umount fails, the point stays listed and the call returns false. removeAll drops every
// entry for the point, even one mounted twice.
bool StickFileUpdate::unmount(const QString &point)
{
    if (!command(QStringLiteral("umount"), {point}))
        return false;
    m_mounted.removeAll(point);
    // Only an empty folder goes: were the partition still mounted, its files stay.
    command(QStringLiteral("rmdir"), {point});
    return true;
}

// Only a regular file is kept, as target plus ".bak" with its own permissions. For an absent
// target the backup stays empty, so a rollback removes whatever ends up there.
bool StickFileUpdate::keepPrevious(const QString &target, Undo *undo)
{
    const QFileInfo previous(target);
    if (!previous.isFile())
        return true;
    const QString kept = target + QLatin1String(kKeptSuffix);
    if (!VerifiedCopy::copy(target, kept, previous.permissions()))
        return false;
    undo->backup = kept;
    return true;
}

// The undo entry is recorded before the copy, so a copy that fails partway is still undone.
// Without keep, the entry has no backup, and a rollback deletes the target.
bool StickFileUpdate::replace(const QString &from, const QString &to, bool keep, bool executable)
{
    const QFileInfo previous(to);
    Undo undo{to, QString()};
    if (keep && !keepPrevious(to, &undo))
        return false;
    m_undo << undo;
    const QFileDevice::Permissions permissions =
        previous.isFile() ? previous.permissions() : executable ? kProgramPermissions : kFilePermissions;
    return VerifiedCopy::copy(from, to, permissions);
}

// The previous file is always kept as .bak before mv.
bool StickFileUpdate::move(const QString &from, const QString &to)
{
    Undo undo{to, QString()};
    if (!keepPrevious(to, &undo))
        return false;
    m_undo << undo;
    return command(QStringLiteral("mv"), {from, to});
}

// m_listing is refilled here and later read by extractChecked, so a CheckPlain must come right
// before an ExtractChecked of the same archive. A failed tar run returns false without a text,
// which leaves runStep's generic message. A refused listing sets a text naming the archive.
bool StickFileUpdate::checkArchive(const QString &archive, bool linksAllowed)
{
    m_listing.clear();
    const QString refused =
        translated(QT_TRANSLATE_NOOP("DeviceInfoWidget", "%1 含有链接或文件夹外的文件，未安装任何文件。"))
            .arg(QFileInfo(archive).fileName());
    QString reason;

    const CommandResult names = runToEnd(QStringLiteral("tar"), {QStringLiteral("-tjf"), archive});
    if (!names.ok())
        return false;
    if (!UpdatePackage::isSafeListing(names.stdOut, &reason)) {
        qDebug() << "archive refused:" << SysRoot::unmap(archive) << reason;
        return failed(refused);
    }
    if (!linksAllowed) {
        const CommandResult verbose = runToEnd(QStringLiteral("tar"), {QStringLiteral("-tvjf"), archive});
        if (!verbose.ok())
            return false;
        if (!UpdatePackage::isPlainListing(verbose.stdOut, &reason)) {
            qDebug() << "archive refused:" << SysRoot::unmap(archive) << reason;
            return failed(refused);
        }
    }
    // Empty lines, such as the one after the final line feed, are dropped.
    for (const QByteArray &name : names.stdOut.split('\n')) {
        if (!name.isEmpty())
            m_listing << QString::fromUtf8(name);
    }
    return true;
}

// Files go straight into the folder, and no undo entry is recorded for them.
bool StickFileUpdate::extract(const QString &archive, const QString &folder)
{
    return command(QStringLiteral("tar"), {QStringLiteral("-jxvf"), archive, QStringLiteral("-C"), folder});
}

bool StickFileUpdate::extractChecked(const QString &archive, const QString &folder)
{
    // Everything in this folder after the unpack came from the archive.
    const QString unpacked = folder + QStringLiteral("/.") + QFileInfo(archive).fileName() + QStringLiteral(".unpack");
    if (!UpdatePackage::removeTree(unpacked) || !QDir().mkdir(unpacked)) {
        qDebug() << "cannot make an empty folder for" << SysRoot::unmap(archive);
        return false;
    }
    bool taken = command(QStringLiteral("tar"), {QStringLiteral("-jxvf"), archive, QStringLiteral("-C"), unpacked});
    QString reason;
    // A listing can never be sure what tar made of the archive: what it made is looked at.
    if (taken && !UpdatePackage::isPlainTree(unpacked, m_listing, &reason)) {
        qDebug() << "archive refused after unpacking:" << SysRoot::unmap(archive) << reason;
        failed(translated(QT_TRANSLATE_NOOP("DeviceInfoWidget",
                                            "%1 解压出链接、特殊文件或未列出的文件，已删除解压内容，未安装任何文件。"))
                   .arg(QFileInfo(archive).fileName()));
        taken = false;
    }
    // Runs only when the unpack and the tree check both passed. The temporary folder is removed in
    // every case.
    taken = taken && moveInto(unpacked, folder);
    if (!UpdatePackage::removeTree(unpacked))
        qDebug() << "cannot remove" << SysRoot::unmap(unpacked);
    return taken;
}

// Recurses through the tree in name order and renames each file into place. A file that already
// exists is overwritten without a backup. Only files that are new to the target get undo entries.
// On failure, the moves already made stay, and rollBack handles the recorded ones.
bool StickFileUpdate::moveInto(const QString &from, const QString &to)
{
    // Only folders and regular files are here: the tree was walked.
    const QStringList names =
        QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString source = from + QLatin1Char('/') + name;
        const QString target = to + QLatin1Char('/') + name;
        const QFileInfo existing(target);
        if (QFileInfo(source).isDir()) {
            // A link in the target is not a folder to move into.
            if (!(existing.isDir() && !existing.isSymLink()) && !QDir().mkdir(target))
                return false;
            if (!moveInto(source, target))
                return false;
            continue;
        }
        // A file the archive adds goes again on a failure.
        if (!existing.exists() && !existing.isSymLink())
            m_undo << Undo{target, QString()};
        if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0) {
            qDebug() << "cannot move" << SysRoot::unmap(source) << "to" << SysRoot::unmap(target);
            return false;
        }
    }
    return true;
}

// Returns false so that a caller can write return failed(text).
bool StickFileUpdate::failed(const QString &text)
{
    m_failure = text;
    return false;
}
