/*
 * Runs the device-information screen and the updates started from it. A software update copies a
 * package from the stick, or has one downloaded. It unpacks the package behind three guards,
 * renames versioned parts to fixed names, and checks each part's version and SHA-1 against the
 * package and installed records. Only when no part fails does it install the flagged parts step by
 * step and reboot. The database and version record are set aside first and restored when the
 * update ends. Lower-board firmware goes out in 512-byte blocks driven by board replies and
 * per-board reply timers, then a check frame. Because every wait serves events, m_isBusy and
 * m_mcuUploading keep the controls locked.
 */
#include "server/DeviceInfoWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/MessageDialog.h"
#include "frame/PromptDialog.h"
#include "frame/WorkEventId.h"
#include "platform/Clock.h"
#include "platform/CommandRunner.h"
#include "platform/StickPath.h"
#include "platform/SysRoot.h"
#include "serialPortProc/LinkFrame.h"
#include "serialPortProc/LinkLog.h"
#include "server/HttpRequestType.h"
#include "server/StickFileUpdate.h"
#include "server/Tq48OtaInfo.h"
#include "server/UpdatePackage.h"
#include "server/VersionNumber.h"
#include "services/Common.h"
#include "services/SystemConfig.h"
#include "storage/DbManage.h"
#include "ui_DeviceInfoWidget.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

// Places of the update
const char kUdisk[] = "/run/media/udisk11110";
// The package copied from the stick. updateRecoverFiles removes it at each ending, and a failed
// copy removes it at once.
const char kPackageFile[] = "/app/update.tar";
const char kUpdateDir[] = "/app/update";
const char kBackupDir[] = "/app/update/Backup/";
const char kBackupRecord[] = "/app/update/Backup/info_tq48.ini";
const char kNewDir[] = "/app/update/new";
const char kUnpackDir[] = "/app/update/unpack";  // empty before each unpack of a package
const char kRootfsDir[] = "/app/update/new/rootfs/";
// Filled by unpackPackage's move and emptied before each unpack. studyOtafiles, checkfirmware and
// the install steps read parts from here.
const char kPackageDir[] = "/app/update/new/jq8_plus_soc/";
const char kOldDir[] = "/app/update/old";
// Installed version record. It is copied into the backup folder before an update, and the backup
// copy is written back over it at the end.
const char kOldRecord[] = "/app/update/old/info_tq48.ini";
// Also receives the raw output of each sha1sum run.
const char kScratch[] = "/app/update/temp.txt";
const char kOtaTemp[] = "/mnt/otatemp/";
const char kBootMount[] = "/mnt/mmcblk1p1";
const char kBootDevice[] = "/dev/mmcblk1p1";
const char kRootMount[] = "/mnt/mmcblk1p2";
const char kRootDevice[] = "/dev/mmcblk1p2";
const char kDatabase[] = "/app/AppDatabase.db";
const char kSettingsFile[] = "/app/config/SystemConfig.ini";

// Fixed names of the package's parts and files
const char kRecordName[] = "info_tq48.ini";
const char kKernel[] = "zImage-emmc";
const char kDeviceTree[] = "imx6ul-14x14-evk-emmc-c-7-1024x600.dtb";
const char kRootfsArchive[] = "rootfs-emmc.tar.bz2";
const char kApp[] = "TORVA";
const char kUpdater[] = "sysUpdate";
const char kScript[] = "update.sh";
const char kVersionMark[] = "_v";

// Lower-board firmware
const char kMainFirmware[] = "/run/media/udisk11110/mcu_update.bin";
const char kSecondFirmware[] = "/run/media/udisk11110/mcu_update2.bin";
const int kMainBoard = 1;
const int kSecondBoard = 2;
const int kBlockSize = 512;
// For example, a 65536-byte file ends with the block at offset 65024 (0xFE00), which still fits
// the two offset bytes.
const int kMaxFirmwareSize = 65536;  // the block offset travels in 16 bits
// The check frame carries the four file bytes at 8192..8195.
const int kCheckWordAt = 8192;
const int kCheckWordBytes = 4;
const char kPadByte = char(0xFF);
const int kMcuReplyMs = 5000;
const int kMaxMcuTimeouts = 2;  // the third time-out is still answered by a re-send
// Reply positions: the block the board wants resent, the board it concerns, and the status.
const int kFrameSeqByte = 5;
const int kFrameTargetByte = 7;
const int kFrameStatusByte = 8;

// Times
const int kSecondMs = 1000;
const int kMaxPercent = 100;
// Expected seconds of a progress phase; the bar moves one unit per second of these.
const int kCopyBarSeconds = 15;
const int kMcuBarSeconds = 100;
// The finished firmware bar is shown as 2 of 2.
const int kMcuDoneRange = 2;

QString sysPath(const char *absPath)
{
    return SysRoot::path(QString::fromLatin1(absPath));
}

// A file of the stick that is there and reached through no link on the stick.
bool onStick(const char *absPath)
{
    const QString path = sysPath(absPath);
    return QFileInfo::exists(path) && StickPath::isLinkFree(path);
}

// Joins a part name to the package folder and resolves it under the system root.
QString packagePath(const QString &name)
{
    return SysRoot::path(QString::fromLatin1(kPackageDir) + name);
}

// The progress bar of each install step: expected seconds and text.
struct StepBar
{
    // Step numbers match the cases of barWithShow1.
    int step;
    int seconds;
    const char *text;
};

// barWithShow1 looks a step up here before running it. Step 7 has no row and keeps whatever the
// bar showed; step 3, for example, gets a 120-second bar.
const StepBar kStepBars[] = {
    {0, 77, QT_TRANSLATE_NOOP("DeviceInfoWidget", "解析校验升级包")},
    {2, 26, QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级内核")},
    {9, 15, QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级设备树")},
    {3, 120, QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级文件系统")},
    {4, 20, QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级APP")},
    {8, 8, QT_TRANSLATE_NOOP("DeviceInfoWidget", "升级完成,准备重启")},
};

// One part of a package as the checks see it.
struct PartCheck
{
    const char *file;
    // Getters of whichever record file was last set with setIniFilePath; checkfirmware reads them
    // twice, once from the package's record and once from the installed one.
    QString (Tq48OtaInfo::*version)();
    QString (Tq48OtaInfo::*sum)();
    QString DeviceInfoWidget::*nameVersion;  // null: the name carries no version
    // Set only for a part that passes every check in checkfirmware.
    bool DeviceInfoWidget::*flag;
    const char *label;
    const char *sumError;
    const char *companion;  // a file that must come with the part
};

// The row order is the index order of checkfirmware's four lists. The time1.bin row has no
// nameVersion, so its file name is never compared with its version.
const PartCheck kPartChecks[] = {
    {"u-boot-emmc.imx", &Tq48OtaInfo::getUbootVer, &Tq48OtaInfo::getUbootSha1Sum, &DeviceInfoWidget::m_ubootVer,
     &DeviceInfoWidget::m_isUbootUpdate, "uboot", "uboot sha1 错误", nullptr},
    {kKernel, &Tq48OtaInfo::getLinuxVer, &Tq48OtaInfo::getLinuxSha1Sum, &DeviceInfoWidget::m_linuxVer,
     &DeviceInfoWidget::m_isLinuxUpdate, "linux", "linux sha1 错误", kDeviceTree},
    {kRootfsArchive, &Tq48OtaInfo::getRootfsVer, &Tq48OtaInfo::getRootfsSha1Sum, &DeviceInfoWidget::m_rootfsVer,
     &DeviceInfoWidget::m_isRootfsUpdate, "rootfs", "rootfs sha1 错误", nullptr},
    {kApp, &Tq48OtaInfo::getAppVer, &Tq48OtaInfo::getAppSha1Sum, &DeviceInfoWidget::m_appVer,
     &DeviceInfoWidget::m_isAppUpdate, "app", "app sha1 错误", nullptr},
    {"time1.bin", &Tq48OtaInfo::getTimingfsVer, &Tq48OtaInfo::getTimingfsSha1Sum, nullptr,
     &DeviceInfoWidget::m_isTimingfsUpdate, "config", "config sha1 错误", nullptr},
};

// The member that takes the version of a renamed part, by its fixed name.
QString DeviceInfoWidget::*versionMemberOf(const char *fixedName)
{
    // Null for a name not in the table and for rows without nameVersion; studyOtafiles then stores
    // no version.
    for (const PartCheck &part : kPartChecks) {
        if (qstrcmp(part.file, fixedName) == 0)
            return part.nameVersion;
    }
    return nullptr;
}

} // namespace

DeviceInfoWidget *DeviceInfoWidget::m_pInstance = nullptr;

DeviceInfoWidget *DeviceInfoWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new DeviceInfoWidget(nullptr);
    return m_pInstance;
}

// The destructor clears the pointer too; the second clear only covers a null instance.
void DeviceInfoWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

// The progress timer made here is replaced at each initWidget; the reply timers and
// StickFileUpdate stay for the widget's life.
DeviceInfoWidget::DeviceInfoWidget(QWidget *parent)
    : IFunWidget(parent)
    , m_pMcuTimer(new QTimer(this))
    , m_pMcuTimer2(new QTimer(this))
    , ui(new Ui_DeviceInfoWidget)
    , m_pProgressTimer(new QTimer(this))
    , m_fileUpdate(new StickFileUpdate(this))
{
    // The screen lives until power-off; it is never closed and deleted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ui->setupUi(this);
    connect(m_pMcuTimer, &QTimer::timeout, this, &DeviceInfoWidget::timerHandle);
    connect(m_pMcuTimer2, &QTimer::timeout, this, &DeviceInfoWidget::timerHandle2);
    connect(m_pProgressTimer, &QTimer::timeout, this, &DeviceInfoWidget::onTimeUpdate);
    connect(m_fileUpdate, &StickFileUpdate::stepStarted, this, &DeviceInfoWidget::onFileStep);
    // The bar counts the step's finished commands, not seconds.
    connect(m_fileUpdate, &StickFileUpdate::progress, this, [this](int done, int total) {
        ui->upgradeBar->setRange(0, total);
        ui->upgradeBar->setValue(done);
    });
}

DeviceInfoWidget::~DeviceInfoWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

// ---------------------------------------------------------------- the screen

void DeviceInfoWidget::initWidget()
{
    // Runs each time the screen opens: it clears the upload offset and both time-out counters
    // before anything is sent.
    ui->retranslateUi(this);
    m_mcuOffset = 0;
    m_mcuTimeoutCount = 0;
    m_mcuTimeoutCount2 = 0;

    SystemConfig *config = SystemConfig::GetInstance();
    ui->isnLabel1->setText(config->getISN());
    ui->softLabel1->setText(Common::GetInstance()->getSoftwareVer());
    ui->kernelLabel1->setText(QStringLiteral("V1.0"));
    ui->sensorVerLabel1->setText(QStringLiteral("V1.") + QString::number(config->getSensorVer()));
    ui->sensorVerLabel1_2->setText(QStringLiteral("V1.") + QString::number(config->getFunVer()));
    ui->sensorVerLabel2->setText(QStringLiteral("V1.") + QString::number(config->getLidSensorVer()));

    // A fresh progress timer at every opening; the last one is not kept.
    if (m_pProgressTimer)
        m_pProgressTimer->deleteLater();
    m_pProgressTimer = new QTimer(this);
    connect(m_pProgressTimer, &QTimer::timeout, this, &DeviceInfoWidget::onTimeUpdate);

    ui->upgradeBar->hide();
    updateButtonSta();
    // The device query goes out at every opening, while the network package query goes out only as
    // long as no new version is known.
    emit sendCmd(CMD_DEVICE_QUERY, QVariant(QByteArray()));
    if (!IFunWidget::m_ishaveNewver)
        emit sendCmd(Cmd_getUpgradePackageInfo, QVariant(0));
}

void DeviceInfoWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString DeviceInfoWidget::getNameStr()
{
    return tr("信息");
}

void DeviceInfoWidget::serialEventHandle(int id, QVariant data)
{
    switch (id) {
    case WS_UDISK_CHECK:
        qDebug() << "WS_UDISK_CHECK";
        m_isUdiskIn = data.toBool();
        // Set only while a copy runs; copyPackageFromStick reads it once the copy has returned.
        if (!m_isUdiskIn && m_isCopying)
            m_stickPulled = true;
        updateButtonSta();
        break;
    case WS_MCU_UPDATE_DATA:
    case WS_MCU_UPDATE_CHECK:
        mcuReply(id, data.toByteArray());
        break;
    default:
        if (LinkLog::eventLine())
            qDebug() << "virtual void DeviceInfoWidget::serialEventHandle(int, QVariant)" << "default...";
        break;
    }
}

void DeviceInfoWidget::httpRequestEvent(int id, QVariant data)
{
    // Most replies carry a list of code then text; the download-progress reply instead carries a
    // plain number, read below with toInt.
    const QVariantList result = data.toList();
    const int code = result.value(0).toInt();
    const QString text = result.value(1).toString();
    switch (id) {
    case Cmd_getUpgradePackageInfo:
        IFunWidget::m_ishaveNewver = code == 0;
        if (code == 0)
            updateButtonSta();
        break;
    case Cmd_upgradePackageDownloadProgress: {
        const int percent = data.toInt();
        // The unsigned compare drops negative and over-100 values in one test, since -1 becomes a
        // very large unsigned number.
        if (unsigned(percent) > unsigned(kMaxPercent))
            break;
        ui->upgradeBar->setValue(percent);
        ui->upgradeBar->setFormat(tr("正在下载升级包%1%...").arg(percent));
        break;
    }
    case Cmd_upgradePackageDownload:
        // A nonzero code ends the bar with the server's text. Code 0 asks whether to install, and
        // upgradefirmware runs inside this handler.
        if (code != 0) {
            onProgressBarStop(text);
            message(text, MessageDialog::STYLE_CONFIRM);
            break;
        }
        ui->upgradeBar->setValue(kMaxPercent);
        ui->upgradeBar->setFormat(tr("升级包下载成功"));
        if (message(tr("升级包下载成功，是否进行升级？"), MessageDialog::STYLE_YES_NO))
            qDebug() << "upgradefirmware:" << upgradefirmware();
        break;
    default:
        break;
    }
}

// The range is the expected seconds and the timer adds one per second; a 15-second phase moves
// about 7 % per tick. The format is cleared first so no old text shows with the new range.
void DeviceInfoWidget::onProgressBar(int seconds, QString text)
{
    ui->upgradeBar->setFormat(QString());
    ui->upgradeBar->setRange(0, seconds);
    ui->upgradeBar->setValue(0);
    ui->upgradeBar->setFormat(text + QStringLiteral(" %p%..."));
    m_pProgressTimer->start(Clock::interval(kSecondMs));
}

void DeviceInfoWidget::onTimeUpdate()
{
    // The bar keeps its value when asked beyond its maximum.
    ui->upgradeBar->setValue(ui->upgradeBar->value() + 1);
}

// Fills the bar to 100 % with the given text and stops the one-second timer.
void DeviceInfoWidget::onProgressBarStop(QString text)
{
    ui->upgradeBar->setRange(0, kMaxPercent);
    ui->upgradeBar->setValue(kMaxPercent);
    ui->upgradeBar->setFormat(text);
    m_pProgressTimer->stop();
}

void DeviceInfoWidget::delayMsecTimeIM(int ms)
{
    Common::GetInstance()->delayMsecTimeIM(ms);
}

// An update is offered when the stick is in or a network package is known.
void DeviceInfoWidget::updateButtonSta()
{
    // While an update or upload runs the button stays off: every wait serves
    // events, and a second tap would start a second update inside the first.
    ui->updateBtn->setEnabled(!m_isBusy && !m_mcuUploading && (m_isUdiskIn || IFunWidget::m_ishaveNewver));
}

bool DeviceInfoWidget::isExist(QString path)
{
    return QFileInfo::exists(path);
}

int DeviceInfoWidget::dealCmdResult(QByteArray frame)
{
    if (LinkLog::eventLine())
        qDebug() << "data: " << frame.toHex();
    // The status byte is read as signed, so 0xFF gives -1, the same value as a missing byte.
    // mcuReply therefore checks the field's presence separately.
    const int status = LinkFrame::field(frame, kFrameStatusByte);
    return status < 0 ? -1 : int(qint8(status));
}

bool DeviceInfoWidget::message(const QString &text, int style)
{
    // exec() runs its own event loop, so link events and timers keep arriving while a question is
    // open.
    auto *box = new MessageDialog(text, style, true, QString(), nullptr);
    return box->exec() == 1;
}

void DeviceInfoWidget::setTitleButtons(bool enabled)
{
    emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(enabled));
    emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(enabled));
}

// ---------------------------------------------------------------- commands

bool DeviceInfoWidget::runCommand(const QString &program, const QStringList &args)
{
    // Only the exit outcome is kept; the command's output is dropped.
    return StickFileUpdate::runToEnd(program, args).ok();
}

// A command that ends early is padded to initialWaitMs: a cp taking 3 s with a 10 000 ms wait then
// waits 7 s more. A wait of 0 adds nothing.
bool DeviceInfoWidget::runChild(const QString &label, const QString &outputLabel, int initialWaitMs,
                                const QString &program, const QStringList &args)
{
    if (initialWaitMs > 0)
        qDebug() << label << ", pid:" << program;
    const ElapsedTimer elapsed;
    const CommandResult result = StickFileUpdate::runToEnd(program, args);
    // A child never ends its phase before its expected first wait.
    const qint64 left = initialWaitMs - elapsed.elapsed();
    if (left > 0)
        delayMsecTimeIM(int(left));
    qDebug() << label << ", wait pid:" << program;
    qDebug() << label << ", " << outputLabel << ":" << QString::fromLocal8Bit(result.stdOut);
    return result.ok();
}

void DeviceInfoWidget::sync(int times)
{
    for (int i = 0; i < times; ++i)
        runCommand(QStringLiteral("sync"), {});
}

// With the bar at 40 of 100, it jumps to 70, then to 100 one second later; the timer is stopped
// first so it does not add to this.
void DeviceInfoWidget::halfwayThenFull()
{
    m_pProgressTimer->stop();
    const int value = ui->upgradeBar->value();
    ui->upgradeBar->setValue(value + (ui->upgradeBar->maximum() - value) / 2);
    delayMsecTimeIM(kSecondMs);
    ui->upgradeBar->setValue(ui->upgradeBar->maximum());
}

// ---------------------------------------------------------------- software update

void DeviceInfoWidget::on_updateBtn_clicked()
{
    // The stick package comes first when the stick is in and offers one; otherwise a known network
    // package is downloaded, and the rest happens in httpRequestEvent.
    auto *notes = new PromptDialog(tr("升级提示：\n1.升级时请勿断电;\n2.升级时确保仪器wifi信号良好;\n3.使用U盘升级，"
                                      "升级时请勿拔出;\n4.升级完成后，仪器会自动重启;\n5.预计耗时3分钟; "),
                                   true, tr("系统更新"), nullptr);
    notes->setInfoLabelAlignment(Qt::AlignLeft);
    if (!notes->exec())
        return;
    ui->updateBtn->setEnabled(false);

    QDir stick(sysPath(kUdisk));
    // Only readable .ota files in name order are listed, then filtered through
    // StickPath::isLinkFree.
    const QStringList names = stick.entryList({QStringLiteral("*.ota")}, QDir::Files | QDir::Readable,
                                              QDir::Name);
    QStringList sorted;
    // A package reached through a link on the stick is none of the stick's.
    for (const QString &name : names) {
        if (StickPath::isLinkFree(stick.filePath(name)))
            sorted << name;
    }
    std::sort(sorted.begin(), sorted.end());
    qDebug() << "on_updateBtn_clicked" << sorted;
    // An empty choice sends the code to the network branch or to the "no package" message.
    const QString package = UpdatePackage::choosePackage(sorted);

    if (m_isUdiskIn && !package.isEmpty()) {
        if (!stick.exists()) {
            message(tr("未检测到U盘!"), MessageDialog::STYLE_CONFIRM);
            return;
        }
        if (!message(tr("检测到U盘升级包，是否进行升级？"), MessageDialog::STYLE_YES_NO))
            return;
        // m_isBusy spans the copy and the install. upgradefirmware restores it to true on return,
        // and it is cleared here afterwards.
        m_isBusy = true;
        setTitleButtons(false);
        ui->upgradeBar->show();
        onProgressBar(kCopyBarSeconds, tr("复制U盘升级包"));
        if (copyPackageFromStick(stick.filePath(package))) {
            // After a good copy, one sync and a six-second wait, then the bar is filled and the
            // install starts in this same call.
            runCommand(QStringLiteral("sync"), {});
            delayMsecTimeIM(6 * kSecondMs);
            halfwayThenFull();
            onProgressBarStop(tr("复制U盘升级包完成"));
            upgradefirmware();
        }
        m_isBusy = false;
    } else if (IFunWidget::m_ishaveNewver) {
        if (!message(tr("检测到网络升级包，是否进行升级？"), MessageDialog::STYLE_YES_NO))
            return;
        ui->upgradeBar->setRange(0, kMaxPercent);
        ui->upgradeBar->setValue(0);
        m_pProgressTimer->stop();
        ui->upgradeBar->setFormat(tr("正在下载升级包... 0%"));
        ui->upgradeBar->show();
        emit sendCmd(Cmd_upgradePackageDownload, QVariant(0));
    } else {
        message(tr("未检测到升级包!"), MessageDialog::STYLE_CONFIRM);
    }
}

// There are three endings. A good copy with the stick present throughout returns true. A failed
// copy with the stick still in removes the partial package. A stick that was out, or pulled during
// the copy, only reports it. The last two unlock the title bar.
bool DeviceInfoWidget::copyPackageFromStick(const QString &package)
{
    m_stickPulled = false;
    m_isCopying = true;
    bool copied = false;
    // With the stick already out, no copy starts and the pulled-stick ending follows.
    if (m_isUdiskIn)
        copied = runChild(tr("复制升级包"), QStringLiteral("copy ota out"), 0, QStringLiteral("cp"),
                          {package, sysPath(kPackageFile)});
    m_isCopying = false;
    if (m_isUdiskIn && !m_stickPulled) {
        if (copied)
            return true;
        // What a failed copy left, or an earlier package, must not be installed
        // in place of the one on the stick.
        qDebug() << "复制升级包失败";
        QFile::remove(sysPath(kPackageFile));
        onProgressBarStop(tr("升级失败"));
        message(tr("升级失败"), MessageDialog::STYLE_CONFIRM);
        setTitleButtons(true);
        return false;
    }
    onProgressBarStop(tr("U盘异常拔出"));
    message(tr("U盘异常拔出"), MessageDialog::STYLE_CONFIRM);
    setTitleButtons(true);
    return false;
}

int DeviceInfoWidget::upgradefirmware()
{
    // The caller's busy state is put back at the end, so a stick update stays busy until
    // on_updateBtn_clicked clears it.
    const bool wasBusy = m_isBusy;
    m_isBusy = true;
    ui->updateBtn->setEnabled(false);
    setTitleButtons(false);

    int result = 0;
    // Step 0 unpacks the package; a refusal there restores the backups without checking anything.
    if (!barWithShow1(0)) {
        // Nothing of a package that could not be taken apart safely is used.
        const QString text = tr("校验未通过，升级包错误！");
        message(text, MessageDialog::STYLE_CONFIRM);
        onProgressBarStop(text);
        updateRecoverFiles();
    } else if (studyOtafiles()) {
        updateRecoverFiles();
        result = 1;
    } else {
        const int mismatches = checkfirmware();
        halfwayThenFull();
        delayMsecTimeIM(kSecondMs);
        onProgressBarStop(tr("解析校验升级包完成"));

        // m_isUpdate is true only when at least one part was newer and passed all its checks.
        if (mismatches > 0) {
            // A package with any part failing its digest installs nothing.
            const QString text = tr("校验未通过，升级包错误！");
            message(text, MessageDialog::STYLE_CONFIRM);
            onProgressBarStop(text);
            updateRecoverFiles();
        } else if (m_isUpdate) {
            Tq48OtaInfo *record = Tq48OtaInfo::GetInstance();
            // Versions are written into the backup record, which updateRecoverFiles copies over
            // the installed record. Only the parts actually installed change their recorded
            // version.
            record->setIniFilePath(sysPath(kBackupRecord));
            bool rootfsFlagSaved = true;
            if (m_isUbootUpdate) {
                ui->upgradeBar->show();
                barWithShow1(7);
                record->setUbootVer(m_ubootVer);
            }
            if (m_isLinuxUpdate) {
                ui->upgradeBar->show();
                const bool kernel = barWithShow1(2);
                // The device tree goes in only when the kernel step mounted the boot partition;
                // installDeviceTree also unmounts it. The Linux version is recorded only when both
                // copies succeeded.
                const bool deviceTree = m_bootMounted && barWithShow1(9);
                if (kernel && deviceTree)
                    record->setLinuxVer(m_linuxVer);
            }
            if (m_isRootfsUpdate) {
                ui->upgradeBar->show();
                if (barWithShow1(3)) {
                    // The updater installs the staged tree only at a start that finds this flag.
                    rootfsFlagSaved = SystemConfig::GetInstance()->set_system_rootfs_update(1);
                    qDebug() << SystemConfig::GetInstance()->get_system_rootfs_update();
                    if (rootfsFlagSaved)
                        record->setRootfsVer(m_rootfsVer);
                }
            }
            if (!rootfsFlagSaved) {
                // Nothing asks for the tree, not even a later save of other
                // settings, and it does not stay to fill the disk.
                SystemConfig::GetInstance()->set_system_rootfs_update(0);
                runCommand(QStringLiteral("rm"), {QStringLiteral("-rf"), sysPath(kRootfsDir)});
                const QString text = tr("升级失败");
                onProgressBarStop(text);
                message(text, MessageDialog::STYLE_CONFIRM);
                updateRecoverFiles();
            } else {
                if (m_isAppUpdate) {
                    ui->upgradeBar->show();
                    if (barWithShow1(4))
                        record->setAppVer(m_appVer);
                }
                // Step 8 runs the package script, restores the records and reboots; the app step's
                // result does not prevent it.
                barWithShow1(8);
            }
        } else {
            const QString text = tr("程序是最新版本！");
            message(text, MessageDialog::STYLE_CONFIRM);
            onProgressBarStop(text);
            updateRecoverFiles();
        }
    }

    // Sent on every return path, since otaUpdateInit moved the database file away for the update.
    emit sendCmd(CMD_REOPEN_DB, QVariant(0));
    setTitleButtons(true);
    m_isBusy = wasBusy;
    return result;
}

bool DeviceInfoWidget::otaUpdateInit()
{
    qDebug() << "初始化升级环境";
    // Flags are cleared first so no part of an earlier run is installed by this one.
    m_isUpdate = m_isUbootUpdate = m_isLinuxUpdate = m_isRootfsUpdate = m_isAppUpdate = m_isTimingfsUpdate = false;

    // Remembers whether the move succeeded; updateRecoverFiles moves the database back only when
    // it did.
    m_databaseAside = runCommand(QStringLiteral("mv"), {sysPath(kDatabase), sysPath(DbManage::kUpdateParking)});
    if (!m_databaseAside)
        qDebug() << "备份数据库文件失败";

    for (const char *dir : {kUpdateDir, kBackupDir}) {
        if (!QFileInfo(sysPath(dir)).isDir())
            runCommand(QStringLiteral("mkdir"), {sysPath(dir)});
    }
    const QString newDir = sysPath(kNewDir);
    // An existing folder loses only its files, and its subfolders stay. The package folder inside
    // it is removed separately in unpackPackage.
    if (QFileInfo(newDir).isDir()) {
        QStringList files;
        for (const QString &name : QDir(newDir).entryList(QDir::Files | QDir::Hidden | QDir::System))
            files << newDir + QLatin1Char('/') + name;
        if (!files.isEmpty())
            runCommand(QStringLiteral("rm"), QStringList{QStringLiteral("-f")} + files);
    } else {
        runCommand(QStringLiteral("mkdir"), {QStringLiteral("-p"), newDir});
        runCommand(QStringLiteral("mkdir"), {QStringLiteral("-p"), newDir + QStringLiteral("/rootfs")});
    }
    if (!QFileInfo(sysPath(kOldDir)).isDir())
        runCommand(QStringLiteral("mkdir"), {QStringLiteral("-p"), sysPath(kOldDir)});
    delayMsecTimeIM(kSecondMs);

    // Created empty when missing, so the backup copy below has a source even on a first update.
    for (const char *file : {kScratch, kOldRecord}) {
        if (!QFileInfo(sysPath(file)).isFile())
            runCommand(QStringLiteral("touch"), {sysPath(file)});
    }
    // Returns true on failure and false on success, the reverse of the other steps.
    if (!runCommand(QStringLiteral("cp"), {sysPath(kOldRecord), sysPath(kBackupDir)})) {
        qDebug() << "备份版本记录文件失败";
        return true;
    }
    if (!runCommand(QStringLiteral("cp"), {sysPath(kSettingsFile), sysPath(kBackupDir)})) {
        qDebug() << "备份SystemConfig.ini文件失败";
        return true;
    }
    sync();
    delayMsecTimeIM(kSecondMs);
    return false;
}

bool DeviceInfoWidget::unpackPackage()
{
    // Each early return leaves the database set aside; upgradefirmware's failure branch restores
    // it through updateRecoverFiles.
    if (otaUpdateInit()) {
        qDebug() << "环境初始化失败";
        return false;
    }
    const QString archive = sysPath(kPackageFile);
    if (!QFileInfo(archive).isFile()) {
        qDebug() << "升级压缩包不存在";
        return false;
    }
    QString reason;
    QStringList members;
    // First guard: the archive's listing is checked, and the members it names are the only ones
    // extracted.
    if (!UpdatePackage::isSafeArchive(archive, &reason, &members)) {
        qDebug() << "升级包被拒绝:" << reason;
        return false;
    }
    // Only this package's files may be found by the scan.
    runCommand(QStringLiteral("rm"), {QStringLiteral("-rf"), sysPath(kPackageDir)});
    // The package is unpacked into a folder of its own, empty before, so that
    // everything in it afterwards came from the archive.
    const QString unpackDir = sysPath(kUnpackDir);
    if (!UpdatePackage::removeTree(unpackDir)
        || !runCommand(QStringLiteral("mkdir"), {QStringLiteral("-p"), unpackDir})) {
        qDebug() << "解压升级包，创建文件夹失败";
        return false;
    }

    if (!runCommand(QStringLiteral("mkdir"), {QStringLiteral("-p"), sysPath(kOtaTemp)})) {
        qDebug() << "解压升级包，创建文件夹失败";
        return false;
    }
    delayMsecTimeIM(2 * kSecondMs);
    // unpackDir is mounted on kOtaTemp, so what tar writes under kOtaTemp lands in unpackDir. That
    // is where isPlainTree looks afterwards.
    if (!runCommand(QStringLiteral("mount"), {unpackDir, sysPath(kOtaTemp)})) {
        qDebug() << "解压升级包，挂载文件夹失败";
        UpdatePackage::removeTree(unpackDir);
        return false;
    }
    delayMsecTimeIM(2 * kSecondMs);
    // A second guard behind the check: only the checked members are named,
    // each on its own (no recursion into folders, no patterns), and tar keeps
    // its refusal of absolute and ".." names.
    const QStringList extract = QStringList{QStringLiteral("-xf"), archive, QStringLiteral("-C"), sysPath(kOtaTemp),
                                            QStringLiteral("--no-recursion"), QStringLiteral("--no-wildcards"),
                                            QStringLiteral("--no-same-owner"), QStringLiteral("--")}
                                + members;
    // The extraction phase lasts at least 30 seconds, whatever tar's speed.
    const bool unpacked = runChild(tr("解压升级包"), QStringLiteral("tar ota out"), 30 * kSecondMs,
                                   QStringLiteral("tar"), extract);
    sync();
    delayMsecTimeIM(6 * kSecondMs);
    if (!runCommand(QStringLiteral("umount"), {sysPath(kOtaTemp)}))
        qDebug() << "解压升级包，取消挂载失败";
    sync();

    // The third guard: what tar made is looked at, links never followed. A
    // link, a hard-linked file, a device, pipe or socket, or a name the check
    // did not list refuses the whole package, and nothing of it is kept.
    const QString folder = unpackDir + QLatin1Char('/') + QString::fromLatin1(UpdatePackage::kFolder);
    // Only a tree that tar produced whole and that passes the plain-tree check has its package
    // folder moved into the staging folder.
    bool taken = unpacked && UpdatePackage::isPlainTree(unpackDir, members, &reason);
    if (unpacked && !taken)
        qDebug() << "升级包被拒绝:" << reason;
    if (taken && QFileInfo(folder).isDir())
        taken = runCommand(QStringLiteral("mv"), {folder, sysPath(kNewDir) + QLatin1Char('/')});
    // The unpack folder is removed whatever the outcome, so nothing refused stays behind.
    if (!UpdatePackage::removeTree(unpackDir))
        qDebug() << "清除解压文件夹失败";
    sync();
    return taken;
}

bool DeviceInfoWidget::studyOtafiles()
{
    // Only readable regular files count, never links, sorted by name so the scan order does not
    // depend on the file system.
    QStringList names = QDir(SysRoot::path(QString::fromLatin1(kPackageDir)))
                            .entryList({QStringLiteral("*")}, QDir::Files | QDir::Readable | QDir::NoSymLinks);
    std::sort(names.begin(), names.end());
    qDebug() << "(" << names << ")";

    for (const QString &name : qAsConst(names)) {
        const UpdatePackage::PartRule *rule = UpdatePackage::ruleFor(name);
        if (!rule)
            continue;
        if (rule->versioned) {
            // A name such as A_v1.2 splits into A and 1.2, and 1.2 becomes the part's name
            // version. A name with "_v" twice gives three pieces and is skipped.
            const QStringList nameParts = name.split(QLatin1String(kVersionMark), Qt::KeepEmptyParts);
            if (nameParts.size() != 2)
                continue;
            if (QString DeviceInfoWidget::*member = versionMemberOf(rule->fixedName))
                this->*member = nameParts.at(1);
        }
        const QString fixedName = QString::fromLatin1(rule->fixedName);
        if (name == fixedName)
            continue;
        // Returns true, meaning failure, at the first rename that fails; later parts are left as
        // they are.
        if (!runCommand(QStringLiteral("mv"), {packagePath(name), packagePath(fixedName)}))
            return true;
    }
    return false;
}

int DeviceInfoWidget::checkfirmware()
{
    Tq48OtaInfo *record = Tq48OtaInfo::GetInstance();
    // Five rows, so each list below holds five entries in row order.
    const int parts = int(sizeof kPartChecks / sizeof kPartChecks[0]);
    QStringList newSums, newVersions, oldVersions, oldSums;

    // The new sums and versions come from the record inside the package; the old ones come from
    // the installed record.
    record->setIniFilePath(packagePath(QString::fromLatin1(kRecordName)));
    for (const PartCheck &part : kPartChecks) {
        newSums << (record->*part.sum)();
        newVersions << (record->*part.version)();
    }
    qDebug() << "new   " << newSums << record->getDtbSha1Sum();
    qDebug() << newVersions;

    record->setIniFilePath(sysPath(kOldRecord));
    for (const PartCheck &part : kPartChecks) {
        oldSums << (record->*part.sum)();
        oldVersions << (record->*part.version)();
    }
    qDebug() << "old   " << oldSums;
    qDebug() << oldVersions;

    int mismatches = 0;
    for (int i = 0; i < parts; ++i) {
        const PartCheck &part = kPartChecks[i];
        const QFileInfo file(packagePath(QString::fromLatin1(part.file)));
        // A part that is missing or a link is skipped without counting; it is neither installed
        // nor a mismatch.
        if (!file.isFile() || file.isSymLink())
            continue;
        if (part.companion && !QFileInfo(packagePath(QString::fromLatin1(part.companion))).isFile())
            continue;
        // Only a strictly newer version goes on: new 1.0 over old 1.0 is skipped.
        if (!chickVerUpgrade(newVersions.at(i), oldVersions.at(i)))
            continue;
        // A version in the file name that differs from the record's also skips the part without
        // counting.
        if (part.nameVersion && this->*part.nameVersion != newVersions.at(i))
            continue;

        const QString digest = getFileSha1(QString::fromLatin1(kPackageDir) + QString::fromLatin1(part.file));
        qDebug() << part.label << digest;
        // Only a failed digest, or an unsafe root archive below, counts as a mismatch; a single
        // one stops the whole install.
        if (digest.isEmpty() || digest != newSums.at(i)) {
            qDebug() << part.sumError;
            ++mismatches;
            continue;
        }
        if (part.flag == &DeviceInfoWidget::m_isRootfsUpdate && !rootfsListingIsSafe(file.filePath())) {
            ++mismatches;
            continue;
        }
        this->*part.flag = true;
        m_isUpdate = true;
    }
    return mismatches;
}

bool DeviceInfoWidget::rootfsListingIsSafe(const QString &archive)
{
    // The archive is listed, not unpacked, and the listing is checked against the same rules as
    // the package.
    const CommandResult listing = StickFileUpdate::runToEnd(QStringLiteral("tar"), {QStringLiteral("-tjf"), archive});
    QString reason;
    if (!listing.ok() || !UpdatePackage::isSafeListing(listing.stdOut, &reason)) {
        qDebug() << "rootfs 被拒绝:" << (listing.ok() ? reason : QStringLiteral("unreadable archive"));
        return false;
    }
    return true;
}

bool DeviceInfoWidget::chickVerUpgrade(QString newVer, QString oldVer)
{
    // An empty version on either side is never an upgrade, so a part missing from the installed
    // record is never flagged.
    if (newVer.isEmpty() || oldVer.isEmpty())
        return false;
    const qint64 newValue = VersionNumber::value(newVer);
    const qint64 oldValue = VersionNumber::value(oldVer);
    qDebug() << "chickVerUpgrade" << newValue << oldValue;
    return oldValue < newValue;
}

QString DeviceInfoWidget::getFileSha1(QString path)
{
    const CommandResult result = CommandRunner::run(QStringLiteral("sha1sum"), {SysRoot::path(path)});
    if (!result.ok())
        return QString();
    QFile scratch(sysPath(kScratch));
    if (scratch.open(QIODevice::WriteOnly | QIODevice::Truncate))
        scratch.write(result.stdOut);
    // The output is cut at the first NUL and then at the first space: "digest  path" gives the
    // digest. Any failure gives an empty string, which checkfirmware counts as a mismatch.
    const int nul = result.stdOut.indexOf('\0');
    const QString text = QString::fromLatin1(nul < 0 ? result.stdOut : result.stdOut.left(nul));
    if (text.isEmpty())
        return QString();
    return text.split(QLatin1Char(' '), Qt::KeepEmptyParts).first();
}

bool DeviceInfoWidget::barWithShow1(int step)
{
    // A step without a row leaves the bar as it was.
    for (const StepBar &bar : kStepBars) {
        if (bar.step == step)
            onProgressBar(bar.seconds, tr(bar.text));
    }
    switch (step) {
    case 0:
        return unpackPackage();
    case 2:
        return installKernel();
    case 9:
        return installDeviceTree();
    case 3:
        return stageRootfs();
    case 4:
        return installApp();
    case 7:
        // The boot loader is verified, not written.
        return true;
    case 8:
        finishAndReboot();
        return true;
    // Any step number without a case does nothing and reports failure.
    default:
        return false;
    }
}

bool DeviceInfoWidget::installKernel()
{
    // Cleared first, so a failed mount keeps upgradefirmware from running the device-tree step on
    // an unmounted partition.
    m_bootMounted = false;
    if (!runCommand(QStringLiteral("mkdir"), {QStringLiteral("-p"), sysPath(kBootMount)})) {
        qDebug() << "升级内核，创建文件夹失败";
        return false;
    }
    delayMsecTimeIM(kSecondMs);
    if (!runCommand(QStringLiteral("mount"), {sysPath(kBootDevice), sysPath(kBootMount) + QLatin1Char('/')})) {
        qDebug() << "升级内核，挂载文件夹失败";
        return false;
    }
    m_bootMounted = true;
    delayMsecTimeIM(2 * kSecondMs);
    const QString kernel = packagePath(QString::fromLatin1(kKernel));
    bool copied = runChild(tr("升级内核"), QStringLiteral("cp zImage out"), 10 * kSecondMs, QStringLiteral("cp"),
                           {kernel, sysPath(kBootMount) + QStringLiteral("/zImage")});
    sync();
    // The copy is written before "&& copied", so the backup kernel is copied even when the first
    // copy failed. The result is true only when both copies succeeded.
    copied = runChild(tr("升级内核"), QStringLiteral("cp zImagebak out"), 10 * kSecondMs, QStringLiteral("cp"),
                      {kernel, sysPath(kBootMount) + QStringLiteral("/zImagebak")})
             && copied;
    sync();
    delayMsecTimeIM(3 * kSecondMs);
    onProgressBarStop(tr("升级内核完成"));
    return copied;
}

bool DeviceInfoWidget::installDeviceTree()
{
    const bool copied = runChild(tr("升级设备树"), QStringLiteral("cp dtb out"), 10 * kSecondMs, QStringLiteral("cp"),
                                 {packagePath(QString::fromLatin1(kDeviceTree)),
                                  sysPath(kBootMount) + QLatin1Char('/') + QString::fromLatin1(kDeviceTree)});
    sync();
    delayMsecTimeIM(3 * kSecondMs);
    if (!runCommand(QStringLiteral("umount"), {sysPath(kBootMount) + QLatin1Char('/')}))
        qDebug() << "升级内核设备树，取消挂载失败";
    // The partition is unmounted and the flag cleared whatever the copy gave.
    m_bootMounted = false;
    onProgressBarStop(tr("升级设备树完成"));
    delayMsecTimeIM(2 * kSecondMs);
    sync();
    return copied;
}

bool DeviceInfoWidget::stageRootfs()
{
    delayMsecTimeIM(kSecondMs);
    // The updater installs this whole tree: nothing of an earlier one may stay in it.
    const QString target = sysPath(kRootfsDir);
    // The staging folder is emptied and recreated before tar, so the result reflects only this
    // archive.
    runCommand(QStringLiteral("rm"), {QStringLiteral("-rf"), target});
    runCommand(QStringLiteral("mkdir"), {QStringLiteral("-p"), target});
    const bool unpacked = runCommand(QStringLiteral("tar"), {QStringLiteral("-xjvf"),
                                                             packagePath(QString::fromLatin1(kRootfsArchive)),
                                                             QStringLiteral("-C"), target});
    qDebug() << "rootfs should update!";
    delayMsecTimeIM(3 * kSecondMs);
    return unpacked;
}

bool DeviceInfoWidget::installApp()
{
    if (!runCommand(QStringLiteral("mkdir"), {QStringLiteral("-p"), sysPath(kRootMount)})) {
        qDebug() << "升级app，创建文件夹失败";
        return false;
    }
    delayMsecTimeIM(kSecondMs);
    if (!runCommand(QStringLiteral("mount"), {sysPath(kRootDevice), sysPath(kRootMount) + QLatin1Char('/')})) {
        qDebug() << "升级app，挂载文件夹失败";
        return false;
    }
    delayMsecTimeIM(2 * kSecondMs);
    bool copied = runChild(tr("升级app"), QStringLiteral("cp app out"), 5 * kSecondMs, QStringLiteral("cp"),
                           {packagePath(QString::fromLatin1(kApp)), sysPath(kRootMount) + QStringLiteral("/app/")});
    QStringList translations;
    for (const QString &name : QDir(sysPath(kPackageDir)).entryList({QStringLiteral("*.qm")}, QDir::Files))
        translations << packagePath(name);
    if (!translations.isEmpty()) {
        // The new copy comes first in the && for the same reason as in installKernel. The target
        // folder is appended as cp's last argument after the .qm files.
        copied = runChild(tr("升级lan"), QStringLiteral("cp app out"), 5 * kSecondMs, QStringLiteral("cp"),
                          translations << sysPath(kRootMount) + QStringLiteral("/app/lan"))
                 && copied;
    }
    sync();
    delayMsecTimeIM(3 * kSecondMs);
    if (!runCommand(QStringLiteral("umount"), {sysPath(kRootMount) + QLatin1Char('/')}))
        qDebug() << "升级app，取消挂载失败";
    onProgressBarStop(tr("升级APP统完成"));
    // The updater is copied after the app's partition is unmounted, and its result does not count
    // toward the step's.
    runChild(tr("升级sysUpdate"), QStringLiteral("cp app out"), 0, QStringLiteral("cp"),
             {packagePath(QString::fromLatin1(kUpdater)), sysPath(kUpdateDir) + QLatin1Char('/')});
    sync(2);
    return copied;
}

void DeviceInfoWidget::finishAndReboot()
{
    // The script runs only when the package carries one; the records are restored and the reboot
    // issued either way.
    const QString script = packagePath(QString::fromLatin1(kScript));
    if (QFileInfo::exists(script)) {
        QFile file(script);
        if (file.open(QIODevice::ReadOnly))
            qDebug() << QString::fromLocal8Bit(file.readAll());
        // Reached only once every part of this package passed its checks.
        runCommand(script, {});
        sync(3);
    }
    runChild(tr("重启前同步"), QStringLiteral("wait out"), 0, QStringLiteral("sync"), {});
    // Cleared before the reboot this method issues.
    SystemConfig::GetInstance()->setShutdownFlag(0);
    updateRecoverFiles();
    qDebug() << "升级完成，准备重启系统";
    delayMsecTimeIM(3 * kSecondMs);
    runCommand(QStringLiteral("reboot"), {});
}

int DeviceInfoWidget::updateRecoverFiles()
{
    // Each step logs its own failure and goes on, so one failure never skips the rest; the return
    // is 0 whatever happens.
    if (!runCommand(QStringLiteral("rm"), {sysPath(kPackageFile)}))
        qDebug() << "清除升级包失败";
    if (!runCommand(QStringLiteral("cp"), {sysPath(kBackupRecord), sysPath(kOldRecord)}))
        qDebug() << "恢复版本记录文件失败";
    // Only a database this update set aside is put back.
    if (m_databaseAside && !runCommand(QStringLiteral("mv"), {sysPath(DbManage::kUpdateParking), sysPath(kDatabase)}))
        qDebug() << "恢复数据库文件失败";
    // Cleared so a second call cannot move a parked file back again.
    m_databaseAside = false;
    sync();
    delayMsecTimeIM(2 * kSecondMs);
    // The backup folder goes only after its record has been copied back.
    if (!runCommand(QStringLiteral("rm"), {QStringLiteral("-rf"), sysPath(kBackupDir)}))
        qDebug() << "清除升级文件失败";
    sync(3);
    return 0;
}

// ---------------------------------------------------------------- lower-board firmware

DeviceInfoWidget::McuTarget DeviceInfoWidget::mcuTarget(int target)
{
    // Any target other than the main board maps to the second board.
    if (target == kMainBoard)
        return {kMainBoard, kMainFirmware, m_pMcuTimer, &m_mcuTimeoutCount,
                QT_TRANSLATE_NOOP("DeviceInfoWidget", "MCU升级成功！"),
                QT_TRANSLATE_NOOP("DeviceInfoWidget", "主MCU升级完成！校验数据中......")};
    return {kSecondBoard, kSecondFirmware, m_pMcuTimer2, &m_mcuTimeoutCount2,
            QT_TRANSLATE_NOOP("DeviceInfoWidget", "次MCU升级成功！"),
            QT_TRANSLATE_NOOP("DeviceInfoWidget", "次MCU升级完成！校验数据中......")};
}

void DeviceInfoWidget::getmcufileinfo(int target)
{
    // A missing file gives size 0.
    m_mcuFileSize = int(QFileInfo(sysPath(mcuTarget(target).file)).size());
}

void DeviceInfoWidget::mcu_Upgrade()
{
    sendMcuBlock(kMainBoard);
}

void DeviceInfoWidget::mcu_Upgrade2()
{
    sendMcuBlock(kSecondBoard);
}

void DeviceInfoWidget::sendMcuBlock(int target)
{
    // Payload: the board, the offset's high and low bytes, then 512 data bytes. A 1300-byte file
    // goes as blocks at 0 and 512, then at 1024 the last 276 bytes with 236 bytes of padding. For
    // a size that is a multiple of 512, such as 1024, the frame at 1024 carries only the three
    // header bytes.
    const McuTarget t = mcuTarget(target);
    m_isMcuCheck = false;
    if (m_mcuFileSize > kMaxFirmwareSize) {
        qDebug() << "firmware larger than the board can address:" << m_mcuFileSize;
        t.timer->stop();
        // The bar stops where it is, empty, and says why: nothing was sent.
        m_pProgressTimer->stop();
        ui->upgradeBar->setRange(0, kMaxPercent);
        ui->upgradeBar->setValue(0);
        ui->upgradeBar->setFormat(tr("固件文件超过64 KB，MCU未升级。"));
        mcuUploadStopped();
        return;
    }
    QFile file(sysPath(t.file));
    file.open(QIODevice::ReadOnly);
    const QByteArray bin = file.read(m_mcuFileSize);
    // The file is sent a block at a time; a line per block must not carry all of it.
    if (LinkLog::eventLine())
        qDebug() << "binByte: " << LinkLog::dump(bin);

    QByteArray payload;
    payload.append(char(target)).append(char((m_mcuOffset >> 8) & 0xFF)).append(char(m_mcuOffset & 0xFF));
    // The header carries m_mcuOffset as it is; the read position never goes below 0.
    const int offset = qMax(0, m_mcuOffset);
    const int remainder = m_mcuFileSize % kBlockSize;
    if (m_mcuFileSize < offset + kBlockSize) {
        // The last block: what is left of the file, padded like erased flash;
        // nothing is read beyond the end of the file.
        if (remainder != 0) {
            QByteArray data = bin.mid(offset, remainder);
            data.append(QByteArray(kBlockSize - data.size(), kPadByte));
            payload.append(data);
        }
    } else {
        payload.append(bin.mid(offset, kBlockSize));
    }
    // Advanced before the reply arrives; a time-out steps it back so the same block is resent.
    m_mcuOffset += kBlockSize;
    // Each board has its own reply timer; a reply that comes in time does not stop it, and
    // sendMcuBlock restarts it for the next block.
    t.timer->start(Clock::interval(kMcuReplyMs));
    emit sendCmd(CMD_MCU_UPGRADE, QVariant(payload));
}

// Payload: the board, the check word, the size's two bytes, then the 32-bit byte sum high byte
// first. Two bytes FF FF sum to 0x1FE and go out as 00 00 01 FE.
void DeviceInfoWidget::mcu_Upgrade_check(int target)
{
    m_isMcuCheck = true;
    const McuTarget t = mcuTarget(target == kMainBoard ? kMainBoard : kSecondBoard);
    QFile file(sysPath(t.file));
    file.open(QIODevice::ReadOnly);
    const QByteArray bin = file.read(m_mcuFileSize);
    // The file is sent a block at a time; a line per block must not carry all of it.
    if (LinkLog::eventLine())
        qDebug() << "binByte: " << LinkLog::dump(bin);
    t.timer->start(Clock::interval(kMcuReplyMs));

    QByteArray payload;
    payload.append(char(t.target));
    // The word at 8192, most significant byte first; a shorter file gives erased bytes.
    for (int i = kCheckWordBytes - 1; i >= 0; --i)
        payload.append(kCheckWordAt + i < bin.size() ? bin.at(kCheckWordAt + i) : kPadByte);
    payload.append(char((m_mcuFileSize >> 8) & 0xFF)).append(char(m_mcuFileSize & 0xFF));
    quint32 sum = 0;
    for (char byte : bin)
        sum += quint8(byte);
    payload.append(char(sum >> 24)).append(char(sum >> 16)).append(char(sum >> 8)).append(char(sum));
    emit sendCmd(CMD_MCU_UPGRADE_CHECK, QVariant(payload));
}

void DeviceInfoWidget::mcuReply(int id, const QByteArray &frame)
{
    // A reply no upload asked for sends nothing: the board could keep the
    // screen sending blocks, and logging them, for ever.
    if (!m_mcuUploading) {
        if (LinkLog::eventLine())
            qDebug() << "firmware reply with no upload running ignored";
        return;
    }
    // A reply without a target byte gives -1 and is taken for the second board in the data branch.
    const int targetByte = LinkFrame::field(frame, kFrameTargetByte);
    const int status = dealCmdResult(frame);
    if (LinkFrame::field(frame, kFrameStatusByte) < 0) {
        if (LinkLog::eventLine())
            qDebug() << "firmware reply without status ignored";
        return;
    }
    if (id == WS_MCU_UPDATE_DATA) {
        if (LinkLog::eventLine())
            qDebug() << "WS_MCU_UPDATE_DATA";
        const int target = targetByte == kMainBoard ? kMainBoard : kSecondBoard;
        // A nonzero status resends the block the board names: sequence 3 restarts at offset 1536.
        if (status != 0) {
            const int block = frame.size() > kFrameSeqByte ? quint8(frame.at(kFrameSeqByte)) : 0;
            m_mcuOffset = block * kBlockSize;
            sendMcuBlock(target);
        } else if (m_mcuFileSize < m_mcuOffset) {
            ui->upgradeBar->setFormat(tr(mcuTarget(target).checkingText));
            mcu_Upgrade_check(target);
        } else {
            sendMcuBlock(target);
        }
        return;
    }
    // A check reply naming neither board is dropped without stopping the timer.
    if (targetByte != kMainBoard && targetByte != kSecondBoard)
        return;
    // A failed check is resent until a good reply arrives or the time-outs end the upload.
    if (status != 0) {
        mcu_Upgrade_check(targetByte);
        return;
    }
    const McuTarget t = mcuTarget(targetByte);
    endMcuUpload(t.timer, tr(t.doneText));
}

void DeviceInfoWidget::endMcuUpload(QTimer *timer, const QString &text)
{
    timer->stop();
    ui->upgradeBar->setRange(0, kMcuDoneRange);
    ui->upgradeBar->setValue(kMcuDoneRange);
    ui->upgradeBar->setFormat(text);
    mcuUploadStopped();
}

// Clears the upload flag before signalling, so waitForMcuUpload's loop and later button states see
// the upload as over.
void DeviceInfoWidget::mcuUploadStopped()
{
    m_mcuUploading = false;
    // A per-file step still running keeps the title bar locked.
    if (!m_isBusy)
        setTitleButtons(true);
    emit mcuUploadEnded();
}

void DeviceInfoWidget::waitForMcuUpload()
{
    // Returns at once when no upload runs; otherwise a local event loop serves events until
    // mcuUploadEnded.
    if (!m_mcuUploading)
        return;
    QEventLoop loop;
    connect(this, &DeviceInfoWidget::mcuUploadEnded, &loop, &QEventLoop::quit);
    loop.exec();
}

void DeviceInfoWidget::timerHandle()
{
    mcuTimeout(kMainBoard);
}

void DeviceInfoWidget::timerHandle2()
{
    mcuTimeout(kSecondBoard);
}

void DeviceInfoWidget::mcuTimeout(int target)
{
    const McuTarget t = mcuTarget(target);
    // The count starts at 0 and no reply clears it. Time-outs 1 to 3 each resend, and the fourth
    // ends the upload with a communication error.
    if (*t.timeouts > kMaxMcuTimeouts) {
        *t.timeouts = 0;
        endMcuUpload(t.timer, tr("通信错误！"));
        return;
    }
    ++*t.timeouts;
    // Undoes sendMcuBlock's advance, so the resend repeats the block that got no answer.
    m_mcuOffset -= kBlockSize;
    if (m_isMcuCheck)
        mcu_Upgrade_check(target);
    else
        sendMcuBlock(target);
}

void DeviceInfoWidget::oldUpgrade()
{
    const QString stickPath = sysPath(kUdisk);
    const QVector<StickFileUpdate::FilePlan> &plans = StickFileUpdate::plans();
    // Any firmware file or any per-file plan's file on the stick enables the questions below.
    bool anyFile = onStick(kMainFirmware) || onStick(kSecondFirmware);
    for (const StickFileUpdate::FilePlan &plan : plans)
        anyFile = anyFile || QFileInfo::exists(sysPath(plan.stickFile));
    if (!m_isUdiskIn || !anyFile) {
        if (!QFileInfo::exists(stickPath))
            message(tr("未检测到U盘!"), MessageDialog::STYLE_CONFIRM);
        return;
    }

    // Only one board is offered: the main one when its file is there, else the second one.
    if (onStick(kMainFirmware)) {
        if (message(tr("是否进行主MCU升级？"), MessageDialog::STYLE_YES_NO)) {
            startOldStep();
            barWithShow(5);
        }
    } else if (onStick(kSecondFirmware)) {
        if (message(tr("是否进行次MCU升级？"), MessageDialog::STYLE_YES_NO)) {
            // Only the second-board upload clears the offset and size here; the main one relies on
            // initWidget having cleared the offset.
            m_mcuOffset = 0;
            m_mcuFileSize = 0;
            startOldStep();
            barWithShow(6);
        }
    }
    // The upload runs on its events while the questions go on.
    for (const StickFileUpdate::FilePlan &plan : plans) {
        // Only the first plan whose file is present and whose question is accepted runs; the
        // method returns after it.
        if (!QFileInfo::exists(sysPath(plan.stickFile)) || !message(tr(plan.question), MessageDialog::STYLE_YES_NO))
            continue;
        startOldStep();
        m_isBusy = true;
        // A failed install unlocks the screen through stopOldStep and shows the updater's failure
        // text.
        if (!m_fileUpdate->install(plan)) {
            stopOldStep();
            return;
        }
        // A reboot in the middle of an upload would leave the lower board half written.
        waitForMcuUpload();
        barWithShow(8);
        return;
    }
}

void DeviceInfoWidget::startOldStep()
{
    setTitleButtons(false);
    ui->updateBtn->setEnabled(false);
    ui->upgradeBar->show();
}

void DeviceInfoWidget::stopOldStep()
{
    onProgressBarStop(tr("升级失败"));
    m_isBusy = false;
    // The title bar stays locked while a firmware upload still runs.
    if (!m_mcuUploading)
        setTitleButtons(true);
    message(m_fileUpdate->failure(), MessageDialog::STYLE_CONFIRM);
    updateButtonSta();
}

void DeviceInfoWidget::onFileStep(int step)
{
    m_pProgressTimer->stop();
    // A range of 0..1 holds until the updater's first progress report sets the real command count.
    ui->upgradeBar->setRange(0, 1);
    ui->upgradeBar->setValue(0);
    ui->upgradeBar->setFormat(tr(StickFileUpdate::stepText(step)) + QStringLiteral(" %p%..."));
}

bool DeviceInfoWidget::barWithShow(int step)
{
    // Steps 5 and 6 only start an upload and return true at once; the upload continues on board
    // replies and time-outs.
    switch (step) {
    case 5:
        onProgressBar(kMcuBarSeconds, tr("升级MCU"));
        m_mcuUploading = true;
        getmcufileinfo(kMainBoard);
        mcu_Upgrade();
        return true;
    case 6:
        onProgressBar(kMcuBarSeconds, tr("升级次MCU"));
        m_mcuUploading = true;
        getmcufileinfo(kSecondBoard);
        mcu_Upgrade2();
        return true;
    case StickFileUpdate::StepRestart:
        onFileStep(step);
        // Time to read that the instrument restarts.
        delayMsecTimeIM(3 * kSecondMs);
        // A restart that fails unlocks the screen with the updater's failure text.
        if (m_fileUpdate->restart())
            return true;
        stopOldStep();
        return false;
    default:
        return m_fileUpdate->runStep(step);
    }
}
