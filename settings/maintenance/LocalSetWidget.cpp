/*
 * Local maintenance screen for the fan, the status lamps, the stored run mode, and exporting raw
 * data and logs to a USB stick. The fan is driven by PWM with duties from fanRunDuty, fanStopDuty
 * and fanLeaveDuty. Which formula applies depends on whether the fan is variant 0, which is
 * proportional, or on/off. While the fan test runs, a read timer shows a temperature every half
 * second. updateCurStatus gates the controls and the frame's back and home buttons, and the
 * stick's presence arrives through serialEventHandle. quit stops both timers, leaves the fan at
 * its leave duty and deletes the screen.
 */
#include "settings/maintenance/LocalSetWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/MessageDialog.h"
#include "frame/SettingsSaveBox.h"
#include "frame/WorkEventId.h"
#include "instrument/GpioController.h"
#include "instrument/TemperatureController.h"
#include "platform/Clock.h"
#include "platform/CommandRunner.h"
#include "platform/StickPath.h"
#include "platform/SysRoot.h"
#include "serialPortProc/LinkLog.h"
#include "services/SystemConfig.h"

#include "ui_LocalSetWidget.h"

#include <QDebug>
#include <QTimer>

namespace {

// PWM duties: for the proportional fan a lower duty drives it faster, and kFanNoCooling equals
// fanRunDuty at 0 percent.
const unsigned kFanNoCooling = 36000;
const unsigned kFanRest = 30600;
const unsigned kFanFull = 40000;
const unsigned kFanOff = 0;
const double kFanSpan = 36000.0;

const unsigned char kRedLamp = 114;
const unsigned char kGreenLamp = 116;
const unsigned char kBlueLamp = 113;
const unsigned char kLamps[] = {kRedLamp, kGreenLamp, kBlueLamp};

// Stored run-mode values at combo indices 0..2.
const int kRunModes[] = {40, 400, 45};
const int kOtherRunModeIndex = 2;

const int kCountdownMs = 1000;
const int kReadMs = 500;
const int kCountdownTicks = 30;

} // namespace

LocalSetWidget *LocalSetWidget::m_pInstance = nullptr;

LocalSetWidget *LocalSetWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new LocalSetWidget;
    return m_pInstance;
}

void LocalSetWidget::resetForTest()
{
    // Reset goes through quit, so the timers and fan are left as on a normal exit before
    // deleteOnQuit runs.
    if (m_pInstance)
        m_pInstance->quit();
}

LocalSetWidget::LocalSetWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::LocalSetWidget)
    , m_gpio(new GpioController)
    , m_temperature(new TemperatureController(nullptr))
    , m_timer(new QTimer(this))
    , m_readTimer(new QTimer(this))
{
    ui->setupUi(this);
    connect(m_timer, &QTimer::timeout, this, &LocalSetWidget::timerHandle);
    connect(m_readTimer, &QTimer::timeout, this, &LocalSetWidget::readTimerHandle);
}

LocalSetWidget::~LocalSetWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete m_gpio;
    delete m_temperature;
    delete ui;
}

unsigned LocalSetWidget::fanRunDuty(int p, bool proportionalFan)
{
    if (!proportionalFan)
        return p != 0 ? kFanFull : kFanOff;
    // A lower duty drives the proportional fan faster.
    return unsigned((1 - p / 100.0) * kFanSpan);
}

unsigned LocalSetWidget::fanStopDuty(bool proportionalFan)
{
    return proportionalFan ? kFanNoCooling : kFanOff;
}

unsigned LocalSetWidget::fanLeaveDuty(bool proportionalFan)
{
    return proportionalFan ? kFanRest : kFanFull;
}

int LocalSetWidget::runModeOfIndex(int index)
{
    // Any index other than 1 or 2, including -1 for no selection, stores the first mode.
    return index == 1 || index == 2 ? kRunModes[index] : kRunModes[0];
}

int LocalSetWidget::indexOfRunMode(int mode)
{
    // Only the first two modes are matched, so 45 and any unknown stored value both select index
    // 2: 400 gives 1 and 123 gives 2.
    for (int i = 0; i < kOtherRunModeIndex; ++i) {
        if (kRunModes[i] == mode)
            return i;
    }
    return kOtherRunModeIndex;
}

void LocalSetWidget::initWidget()
{
    ui->retranslateUi(this);
    m_timer->stop();
    // Fan variant 0 selects the proportional duty formulas for the rest of the visit.
    m_isFunVer0 = SystemConfig::GetInstance()->getFunVer() == 0;
    ui->infoLabel->clear();
    initMotor();
    updateButtonSta();
    updateCurStatus(STATUS_IDLE);
}

void LocalSetWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString LocalSetWidget::getNameStr()
{
    return tr("设置", "screen title");
}

bool LocalSetWidget::isQuit(bool back)
{
    Q_UNUSED(back)
    // The export waits inside its button's slot: the screen must outlive it.
    if (m_exporting) {
        qDebug() << "export running, leaving refused";
        return false;
    }
    return true;
}

void LocalSetWidget::quit()
{
    m_timer->stop();
    m_readTimer->stop();
    // The fan is left at fanLeaveDuty before the screen is deleted, whatever state the test left
    // it in.
    m_gpio->procFunPWM(kFanPeriodNs, fanLeaveDuty(m_isFunVer0));
    deleteOnQuit(m_pInstance);
}

void LocalSetWidget::serialEventHandle(int id, QVariant data)
{
    if (id == WS_UDISK_CHECK) {
        qDebug() << "WS_UDISK_CHECK";
        // The event data says whether a stick is present, and the export button follows it.
        m_isUdiskIn = data.toBool();
        updateButtonSta();
        return;
    }
    if (LinkLog::eventLine())
        qDebug() << "virtual void LocalSetWidget::serialEventHandle(int, QVariant)" << "default...";
}

void LocalSetWidget::initMotor()
{
    ui->progressWater->setUsedColor(QColor(220, 255, 237));
    ui->progressWater->setBorderColor(QColor(167, 243, 204));
    ui->progressWater->setBorderWidth(2);
    ui->progressWater->setWaterDensity(10);

    ui->LightChooseComboBox->clear();
    ui->LightChooseComboBox->addItems({tr("红"), tr("绿"), tr("蓝")});
    ui->agingTestComboBox->clear();
    ui->agingTestComboBox->addItems({tr("正常程序"), tr("老化程序"), tr("45个循环")});
    ui->LightChooseComboBox->setCurrentIndex(0);
    const int mode = SystemConfig::GetInstance()->getRunMode();
    qDebug() << "SystemConfig::GetInstance()->getRunMode() is" << mode;
    ui->agingTestComboBox->setCurrentIndex(indexOfRunMode(mode));
}

void LocalSetWidget::updateButtonSta()
{
    // Export needs a stick and no export already running.
    ui->exportData->setEnabled(m_isUdiskIn && !m_exporting);
}

void LocalSetWidget::updateCurStatus(TestStatus status)
{
    m_status = status;
    // Only idle and error free the controls, and entering either state also stops the export
    // countdown timer.
    const bool enabled = status == STATUS_IDLE || status == STATUS_ERROR;
    if (enabled)
        m_timer->stop();
    ui->nu_speedSpinBox->setEnabled(enabled);
    ui->btnTest->setEnabled(enabled);
    ui->LightChooseComboBox->setEnabled(enabled);
    ui->agingTestComboBox->setEnabled(enabled);
    ui->turnOn->setEnabled(enabled);
    // The frame's back and home buttons follow the same state, so they are held off while the
    // state is running.
    emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(enabled));
    emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(enabled));
}

void LocalSetWidget::errStatusHandle()
{
    updateCurStatus(STATUS_ERROR);
}

void LocalSetWidget::on_btnTest_clicked()
{
    // The read timer starts first, so the temperature label refreshes while the fan runs.
    m_readTimer->start(Clock::interval(kReadMs));
    const int p = ui->nu_speedSpinBox->value();
    qDebug() << "zhankongbi is" << fanRunDuty(p, true);
    m_gpio->procFunPWM(kFanPeriodNs, fanRunDuty(p, m_isFunVer0));
    updateCurStatus(STATUS_RUNNING);
}

void LocalSetWidget::on_btnstop_clicked()
{
    m_readTimer->stop();
    m_gpio->procFunPWM(kFanPeriodNs, fanStopDuty(m_isFunVer0));
    // m_tick is shared with the export countdown and is reset here as well.
    m_tick = 0;
    updateCurStatus(STATUS_IDLE);
}

void LocalSetWidget::readTimerHandle()
{
    ui->RadTempLabel->setText(QString::number(m_temperature->currentTemperatureNTCALVG03(), 'f', 2));
}

void LocalSetWidget::on_turnOn_clicked()
{
    updateCurStatus(STATUS_RUNNING);
    // All three lamps are switched off first, so only the chosen one ends up lit.
    for (unsigned char pin : kLamps)
        m_gpio->ProcGpio(pin, 0);
    const int index = ui->LightChooseComboBox->currentIndex();
    // The index check skips lighting when no lamp is selected.
    if (index >= 0 && index < int(sizeof(kLamps)))
        m_gpio->ProcGpio(kLamps[index], 1);
}

void LocalSetWidget::on_turnOff_clicked()
{
    updateCurStatus(STATUS_IDLE);
    // The green lamp alone is the instrument's idle signal.
    m_gpio->ProcGpio(kRedLamp, 0);
    m_gpio->ProcGpio(kGreenLamp, 1);
    m_gpio->ProcGpio(kBlueLamp, 0);
}

void LocalSetWidget::on_btnTest_2_clicked()
{
    const int index = ui->agingTestComboBox->currentIndex();
    qDebug() << "on_agingTestComboBox_currentIndexChanged " << index;
    SettingsSaveBox::check(SystemConfig::GetInstance()->setRunMode(runModeOfIndex(index)));
}

void LocalSetWidget::on_exportData_clicked()
{
    // A second click during an export, or a click without a stick, does nothing; the button is
    // disabled for the same cases.
    if (m_exporting || !m_isUdiskIn)
        return;
    m_exporting = true;
    updateButtonSta();
    m_tick = 0;
    m_timer->start(Clock::interval(kCountdownMs));

    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMddhhmmss"));
    // The archive sits at the stick's mount point, named Data plus a 14-digit local timestamp and
    // .tar.gz.
    const QString archive = StickPath::mount() + QStringLiteral("/Data") + stamp + QStringLiteral(".tar.gz");
    // Members named "app/Rawdata/..." and "app/debugLog/...", as on the instrument.
    const QStringList args{QStringLiteral("-zcvf"), archive, QStringLiteral("-C"), SysRoot::path(QStringLiteral("/")),
                           QStringLiteral("app/Rawdata"), QStringLiteral("app/debugLog")};
    qDebug() << "save file path is " << archive;

    CommandOptions options;
    // The run keeps the event loop going, so countdown ticks and other events are handled while
    // tar works; isQuit refuses to leave meanwhile, and timeoutMs bounds the wait.
    options.keepEventLoop = true;
    options.timeoutMs = kExportTimeoutMs;
    // tar would write the archive through a link standing under its name.
    const CommandResult result =
        StickPath::isLinkFree(archive) ? CommandRunner::run(QStringLiteral("tar"), args, options) : CommandResult();
    // sync runs in every case, after tar or without it, before the result is shown.
    CommandRunner::run(QStringLiteral("sync"));
    if (!result.ok())
        qDebug() << "export failed, exit" << result.exitCode << result.stdErr;

    m_timer->stop();
    // The progress display is reset and the button re-enabled before the result dialog blocks.
    ui->progressWater->setValue(ui->progressWater->getMinValue());
    m_exporting = false;
    updateButtonSta();
    auto *box = new MessageDialog(result.ok() ? tr("导出成功") : tr("导出失败"), MessageDialog::STYLE_CONFIRM, true,
                                  QString(), nullptr);
    box->exec();
}

void LocalSetWidget::timerHandle()
{
    const int previous = m_tick++;
    // Counts down: the first tick shows 29 and the thirtieth shows 0, after which the timer stops.
    ui->progressWater->setValue(kCountdownTicks - 1 - previous);
    ui->progressWater->setMaxValue(kCountdownTicks);
    if (m_tick >= kCountdownTicks)
        m_timer->stop();
}

void LocalSetWidget::on_exportData_2_clicked()
{
    auto *box = new MessageDialog(tr("确定删除数据?"), MessageDialog::STYLE_YES_NO, true, QString(), nullptr);
    // Clearing the database is requested only after a yes.
    if (box->exec() == 1)
        emit sendCmd(CMD_CLEAR_DB, QVariant(0));
}
