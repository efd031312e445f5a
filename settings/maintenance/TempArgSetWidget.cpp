/*
 * Provides a PID tuning screen held as one instance built on first use. Pressing test checks both
 * targets, loads the gains from the spin boxes into the PidController and starts a timer. On each
 * tick the block, lid and heat-sink sensors are read, and the PID outputs are turned into GPIO
 * direction lines and PWM duties by the static drive laws. The latest block and lid readings are
 * published in the static tempnow and templid. Stopping, quitting and resetForTest put every
 * output to rest, and saving writes the six gains, divided by 100, into SystemConfig.
 */
#include "settings/maintenance/TempArgSetWidget.h"

#include "frame/SettingsSaveBox.h"
#include "frame/WorkEventId.h"
#include "instrument/GpioController.h"
#include "instrument/PidController.h"
#include "instrument/TemperatureController.h"
#include "platform/Clock.h"
#include "serialPortProc/LinkLog.h"
#include "services/SystemConfig.h"

#include "ui_TempArgSetWidget.h"

#include <QDebug>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace {

// These are the lines passed to ProcGpio; while the block is driven exactly one of them is set to
// 1, and that choice gives the direction.
const unsigned char kBlockHeatLine = 41;
const unsigned char kBlockCoolLine = 40;
const int kTickMs = 11;
// The block is never driven above 80 % of its period.
const double kBlockDriveShare = 0.8;
// Lid PWM period: an output of 0.25 gives a duty of 0.25 * 10000000 = 2500000.
const int kLidPeriodNs = 10000000;
const unsigned kFanPeriodNs = 40000;
const double kFanBase = 0.9;
const double kFanSlope = 0.8;
const unsigned kFanNoCooling = 36000;
const unsigned kFanFull = 40000;
const unsigned kFanOff = 0;
const double kHeatSinkTarget = 40.0;
// Spin boxes hold each gain times 100, so a box value of 29 loads as 0.29.
const double kGainScale = 100.0;
// The chart scale runs from 40 to 110 °C and is set in initWidget.
const double kChartMin = 40.0;
const double kChartMax = 110.0;

int gainBoxValue(double gain)
{
    // Rounded, so that a stored 0.29 shows 29 and saves back as 0.29.
    return int(std::lround(gain * kGainScale));
}

} // namespace

TempArgSetWidget *TempArgSetWidget::m_pInstance = nullptr;
// Shared copies of the latest readings; every construction resets them to 0.
double TempArgSetWidget::tempnow = 0.0;
double TempArgSetWidget::templid = 0.0;

TempArgSetWidget *TempArgSetWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new TempArgSetWidget;
    return m_pInstance;
}

void TempArgSetWidget::resetForTest()
{
    // Goes through quit so the timer and every output are stopped before the instance is handed to
    // deleteOnQuit.
    if (m_pInstance)
        m_pInstance->quit();
}

TempArgSetWidget::TempArgSetWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::TempArgSetWidget)
    , m_timer(new QTimer(this))
    , m_temperature(new TemperatureController(nullptr))
    , m_gpio(new GpioController)
    , m_pid(new PidController)
{
    ui->setupUi(this);
    tempnow = 0.0;
    templid = 0.0;
    connect(m_timer, &QTimer::timeout, this, &TempArgSetWidget::timerHandle);
}

TempArgSetWidget::~TempArgSetWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete m_temperature;
    delete m_gpio;
    delete m_pid;
    delete ui;
}

TempArgSetWidget::BlockDrive TempArgSetWidget::blockDrive(double pidOut, unsigned period)
{
    // Example with period 20000: an output of 0.5 gives u = 0.4, so heat with duty 8000; an output
    // of -1 gives u = -0.8, so cool with duty 16000. An output of exactly 0 counts as heat with
    // duty 0.
    const double u = pidOut * kBlockDriveShare;
    return {u >= 0.0, unsigned(double(period) * std::fabs(u))};
}

int TempArgSetWidget::lidDuty(double pidOut)
{
    // Any output of 0 or less gives duty 0, which switches the lid heater off.
    return pidOut <= 0.0 ? 0 : int(pidOut * kLidPeriodNs);
}

unsigned TempArgSetWidget::fanDuty(double pidOut, bool proportionalFan)
{
    // A heat sink that needs cooling asks for a result of 0 or less.
    if (pidOut <= 0.0)
        return proportionalFan ? unsigned((kFanBase - kFanSlope * std::fabs(pidOut)) * kFanPeriodNs) : kFanFull;
    // Proportional law: an output of -0.5 gives (0.9 - 0.4) * 40000 = 20000, and -1 gives 4000.
    // Here a positive output holds 36000; the on/off variant uses 40000 for cooling and 0
    // otherwise.
    return proportionalFan ? kFanNoCooling : kFanOff;
}

bool TempArgSetWidget::isInvalidReading(double celsius)
{
    // Both limits come from TemperatureController; a reading equal to kOutOfTable counts as
    // invalid even though it is not above kInvalidAbove.
    return celsius > TemperatureController::kInvalidAbove || celsius == TemperatureController::kOutOfTable;
}

bool TempArgSetWidget::isRunning() const
{
    // on_btnPIDset uses the same timer test to decide whether the button shows 停止.
    return m_timer->isActive();
}

void TempArgSetWidget::initWidget()
{
    setWindowTitle(tr("Form"));
    ui->PIDtitleGroupBox->setTitle(tr("PID参数设置"));
    ui->label_3->setText(tr("制冷片"));
    ui->label_4->setText(tr("热盖"));
    ui->plabel->setText(tr("P"));
    ui->ilabel->setText(tr("I"));
    ui->dlabel->setText(tr("D"));
    ui->chooselabel_1->setText(tr("Tar"));
    ui->label_2->setText(tr("℃"));
    ui->label_6->setText(tr("℃"));
    ui->btnPIDset_2->setText(tr("清除"));
    ui->btnPIDset->setText(tr("测试"));
    ui->btnPIDsave->setText(tr("保存"));
    ui->infoLabel->clear();
    ui->label->clear();
    ui->label_5->clear();

    ui->widget->setMinValue(kChartMin);
    ui->widget->setMaxValue(kChartMax);
    ui->widget->setTitle(tr("PCR温控调控系统"));
    ui->widget->setShowPoint(false);
    ui->widget->setShowPointBg(false);
    ui->widget->setSmooth(false);

    SystemConfig *config = SystemConfig::GetInstance();
    ui->nu_pSetBox->setValue(gainBoxValue(config->getHeatColdP()));
    ui->nu_iSetBox->setValue(gainBoxValue(config->getHeatColdI()));
    ui->nu_dSetBox->setValue(gainBoxValue(config->getHeatColdD()));
    ui->nu_pSetBox_2->setValue(gainBoxValue(config->getFunP()));
    ui->nu_iSetBox_2->setValue(gainBoxValue(config->getFunI()));
    ui->nu_dSetBox_2->setValue(gainBoxValue(config->getFunD()));

    // These flags are read again at each initWidget; they choose the sensor conversion functions
    // and the fan law used on later ticks.
    m_isSensorVer0 = config->getSensorVer() == 0;
    m_isLidSensorVer0 = config->getLidSensorVer() == 0;
    m_isFunVer0 = config->getFunVer() == 0;
}

void TempArgSetWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString TempArgSetWidget::getNameStr()
{
    return tr("温控");
}

void TempArgSetWidget::serialEventHandle(int id, QVariant data)
{
    Q_UNUSED(data)
    if (id == WS_REPLY_0x90 || id == WS_REPLY_0x96 || id == WS_CMD_ACK_ERR)
        return;
    if (LinkLog::eventLine())
        qDebug() << "virtual void TempArgSetWidget::serialEventHandle(int, QVariant)" << "default...";
}

void TempArgSetWidget::blockOff()
{
    // Both direction lines go low before the PWM stops, so the block is left neither heating nor
    // cooling.
    m_gpio->ProcGpio(kBlockHeatLine, 0);
    m_gpio->ProcGpio(kBlockCoolLine, 0);
    m_gpio->StopProcPWM();
}

void TempArgSetWidget::allToRest()
{
    // The timer stops first, so no later tick drives an output that has just been put to rest.
    m_timer->stop();
    blockOff();
    m_gpio->StopLidPWM();
    m_gpio->StopProcFunPWM();
}

void TempArgSetWidget::quit()
{
    allToRest();
    deleteOnQuit(m_pInstance);
}

void TempArgSetWidget::on_btnPIDset_clicked()
{
    // The button text carries the run state. If dealTempRun refuses the targets, the timer stays
    // off and the text stays 测试.
    if (ui->btnPIDset->text() == tr("测试")) {
        dealTempRun();
        if (m_timer->isActive())
            ui->btnPIDset->setText(tr("停止"));
        return;
    }
    ui->btnPIDset->setText(tr("测试"));
    allToRest();
}

void TempArgSetWidget::dealTempRun()
{
    const int heatTarget = ui->nu_tempBox->value();
    const int lidTarget = ui->nu_tempBox_2->value();
    // Example: a block target of 30 or a lid target of 110 is refused; the message is shown and
    // nothing is driven.
    if (heatTarget < kBlockTargetMin || heatTarget > kBlockTargetMax || lidTarget < kLidTargetMin
        || lidTarget > kLidTargetMax) {
        qWarning() << "PID test refused: block target" << heatTarget << "lid target" << lidTarget << "outside"
                 << kBlockTargetMin << kBlockTargetMax << "and" << kLidTargetMin << kLidTargetMax;
        ui->infoLabel->setText(tr("目标温度超出范围"));
        return;
    }
    ui->infoLabel->clear();
    m_heatTarget = heatTarget;
    // The direction lines are exported before the first tick tries to drive them.
    dealTempInit();
    m_pid->m_kp = ui->nu_pSetBox->value() / kGainScale;
    m_pid->m_ti = ui->nu_iSetBox->value() / kGainScale;
    m_pid->m_kd = ui->nu_dSetBox->value() / kGainScale;
    m_lidTarget = lidTarget;
    m_pid->m_lidKp = ui->nu_pSetBox_2->value() / kGainScale;
    m_pid->m_lidTi = ui->nu_iSetBox_2->value() / kGainScale;
    m_pid->m_lidKd = ui->nu_dSetBox_2->value() / kGainScale;
    m_timer->start(Clock::interval(kTickMs));
}

void TempArgSetWidget::dealTempInit()
{
    m_gpio->exportIfMissing(kBlockCoolLine);
    m_gpio->exportIfMissing(kBlockHeatLine);
}

void TempArgSetWidget::timerHandle()
{
    // Each tick drives the block, then the lid, then the heat sink at the fixed 40 °C target.
    MachineHeatUp(m_heatTarget);
    MachineLidControl(m_lidTarget);
    MachineHeatSinkControl(kHeatSinkTarget);
}

void TempArgSetWidget::MachineHeatUp(double mubiao)
{
    const double t = m_isSensorVer0 ? m_temperature->currentTemperatureSC30() : m_temperature->currentTemperatureSC30F();
    // tempnow takes every reading, invalid ones too, while the chart only receives valid ones.
    tempnow = t;
    ui->label->setText(QString::number(t, 'f', 2));
    qDebug() << "MachineHeat Up tempis ======        " << t;
    // A sensor that reads nothing must not steer the Peltier: full cooling or heating follows.
    if (isInvalidReading(t)) {
        qDebug() << "block reading invalid, block drive off";
        blockOff();
        return;
    }
    ui->widget->addData(t);
    const BlockDrive drive = blockDrive(m_pid->compute(mubiao, t), m_pwmPeriod);
    if (drive.heat) {
        m_gpio->ProcGpio(kBlockHeatLine, 1);
        m_gpio->ProcGpio(kBlockCoolLine, 0);
    } else {
        m_gpio->ProcGpio(kBlockHeatLine, 0);
        m_gpio->ProcGpio(kBlockCoolLine, 1);
    }
    // The duty comes from blockDrive, so it never exceeds 80 % of m_pwmPeriod.
    m_gpio->procPWM(m_pwmPeriod, drive.duty);
}

void TempArgSetWidget::MachineLidControl(double templidset)
{
    const double t = m_isLidSensorVer0 ? m_temperature->currentTemperatureNCU18XH103()
                                       : m_temperature->currentTemperatureNCU18XH103_new();
    templid = t;
    ui->label_5->setText(QString::number(t, 'f', 2));
    qDebug() << "MachineLidControl temp is--------" << t;
    // An invalid lid reading stops only the lid PWM; the block and the fan are handled on their
    // own in the same tick.
    if (isInvalidReading(t)) {
        qDebug() << "lid reading invalid, lid heater off";
        m_gpio->StopLidPWM();
        return;
    }
    ui->widget->addData2(t);
    const double v = m_pid->computelid(templidset, t);
    std::printf("f_duty_clcle_lid is %.2f\n", v);
    m_gpio->procLidPWM(kLidPeriodNs, lidDuty(v));
}

void TempArgSetWidget::MachineHeatSinkControl(double tempSinkset)
{
    const double t = m_temperature->currentTemperatureNTCALVG03();
    qDebug() << "Heat Sink tempera is ~~~~~~~~~~~~~~~~~~" << t;
    if (isInvalidReading(t)) {
        qDebug() << "heat-sink reading invalid, fan to rest";
        m_gpio->StopProcFunPWM();
        return;
    }
    const double s = m_pid->compuHeatSink(tempSinkset, t);
    std::printf("f_duty_clcle_HeatSin is %.2f\n", s);
    // A version-0 fan uses the proportional law; any other version is switched fully on or off.
    m_gpio->procFunPWM(kFanPeriodNs, fanDuty(s, m_isFunVer0));
}

void TempArgSetWidget::on_btnPIDset_2_clicked()
{
    ui->widget->clearData();
}

void TempArgSetWidget::on_btnPIDsave_clicked()
{
    SystemConfig *config = SystemConfig::GetInstance();
    // Every one is saved even when one before could not be.
    bool saved = config->setFunP(ui->nu_pSetBox_2->value() / kGainScale);
    saved = config->setFunI(ui->nu_iSetBox_2->value() / kGainScale) && saved;
    saved = config->setFunD(ui->nu_dSetBox_2->value() / kGainScale) && saved;
    saved = config->setHeatColdP(ui->nu_pSetBox->value() / kGainScale) && saved;
    saved = config->setHeatColdI(ui->nu_iSetBox->value() / kGainScale) && saved;
    saved = config->setHeatColdD(ui->nu_dSetBox->value() / kGainScale) && saved;
    SettingsSaveBox::check(saved);
    qDebug() << "getFunP is " << QString::number(config->getFunP(), 'f', 2);
}
