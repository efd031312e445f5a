/*
 * Runs heating and cooling steps on a Peltier block while keeping the lid hot and the heat-sink
 * fan in check, and after each cooling step reads every hole's photodiode under its LED.
 * MachineStart initialises the outputs and starts the lid thread. Once the lid passes 90 °C,
 * sendLidSig reaches the engine's thread, which starts the heat thread. Each heat pass stops the
 * lid thread and runs lid and heat-sink passes itself, with m_lidMutex guarding the lid gains
 * between them. tempnow and tempnow1 hold the latest plausible readings. MachineStop ends both
 * threads and switches off the outputs unless a newer engine owns them.
 */
#include "MachineControl.h"

#include "GpioController.h"
#include "LEDController.h"
#include "PidController.h"
#include "Saturate.h"
#include "TemperatureController.h"
#include "platform/Clock.h"
#include "services/SystemConfig.h"

#include <QDebug>
#include <QMetaType>
#include <QMutexLocker>
#include <QStringList>
#include <QTimer>

#include <cmath>

namespace {

// A high and B low heats the block and A low and B high cools it. Both high with zero duty idles
// it, and both low comes with stopping the PWM.
const unsigned char kBlockDirA = 41;
const unsigned char kBlockDirB = 40;

// The lid setpoint follows the lid-sensor version, 103 °C for version 0 and 106 °C otherwise.
// Above 90 °C the warm-up counts as done.
const double kLidSetpointOldSensor = 103.0;
const double kLidSetpointNewSensor = 106.0;
const double kLidWarmAbove = 90.0;
const double kLidFullPowerBand = 5.0;
const int kLidPeriodNs = 10000000;
const qint64 kLidWarmUpTimeoutS = 180;
const int kLogPassCycle = 6;

// While ramping, heating aims at 136 °C and cooling at 35 °C until the block crosses the step's
// switch-over. After that the step's own target takes over.
const double kHeatExtremeSetpoint = 136.0;
const double kCoolExtremeSetpoint = 35.0;
const double kSwitchOverMargin = 1.0;
const double kCoolHoldBelow = 58.0;
const qint64 kSwitchOverTimeoutS = 60;
// Seconds a step or a hold may run beyond its nominal length before it counts as over.
const qint64 kStepGraceS = 3;
const double kHeatSinkSetpoint = 40.0;

// Fan duties are in the units of the fan period: the proportional fan rests at 30600 and the
// on-off fan at 40000.
const unsigned int kFanRestProportional = 30600;
const unsigned int kFanRestOnOff = 40000;
const unsigned int kFanFullOnOff = 40000;
const unsigned int kFanOffOnOff = 0;
const unsigned int kFanCoolingBelowSetpoint = 36000;
const double kFanBase = 0.9;
const double kFanSlope = 0.8;
const int kHeatSinkInvalidLimit = 6;

// sendTestState reports of a sensor silent for SensorWatch::kSilenceLimitMs.
const int kBlockSensorSilentState = 3;
const int kLidSensorSilentState = 4;
const int kHeatSinkSensorSilentState = 5;

const int kLidReportMs = 500;
const int kStopSettleMs = 5000;
const int kEndPauseMs = 2000;
const int kReadSettleUs = 200;

// Programme steps: hold s, target and switch-over °C.
struct Step {
    int hold;
    double target;
    double switchOver;
};
// The pre-hold heats past 52 °C and then holds 47 °C for 600 s. The first denature must pass 105
// °C before it holds 94 °C for 195 s.
const Step kPreHold = {600, 47.0, 52.0};
const Step kFirstDenature = {195, 94.0, 105.0};
const Step kFirstAnneal = {40, 58.0, 50.0};
const int kDenatureHold = 15;
const int kDenatureHoldLong = 25;
const double kDenatureSwitchOver = 107.0;
const int kAnnealHold = 35;
const double kAnnealSwitchOver = 47.0;

// Per hole: the LED that excites it and the multiplexer channel of its photodiode.
struct HoleOptics {
    unsigned int led;
    unsigned char channel;
};
const int kHoleCount = 16;
// Index k is hole k+1 and bit k of the hole mask. LEDs and channels are visited in this order, not
// by number.
const HoleOptics kHoles[kHoleCount] = {
    {1, 16}, {0, 14}, {6, 12}, {7, 10}, {2, 1}, {3, 3}, {4, 5}, {5, 7},
    {9, 15}, {11, 13}, {15, 11}, {14, 9}, {8, 2}, {10, 4}, {12, 6}, {13, 8},
};
// LED 13 belongs to the last entry of kHoles, so reaching it means all 16 holes have a value.
const unsigned int kLastLed = 13;
const int kPlaceholderValue = 100;
const int kOutsideMaskRaw = 100;
// Read 9 sets each LED's baseline; the reads before it give placeholder values.
const unsigned int kBaselineRead = 9;
const int kBaselineOffset = 5000;
const int kValueDivisor = 50;
const int kDefaultRunLength = 40;

// Program-wide count of invalid heat-sink readings.
std::atomic<int> g_heatSinkErrors{0};

// The engine whose run owns the outputs; an older run's stop leaves a newer run's outputs alone.
QMutex g_outputsMutex;
// MachineStart sets it under g_outputsMutex, and MachineStop and the destructor compare it under
// the same lock.
MachineControl *g_outputsOwner = nullptr;

// The block's and the lid's PID gains as the settings hold them.
struct PidGains {
    double kp, ti, kd;
    double lidKp, lidTi, lidKd;
};

// Read on each heat-thread pass, so a changed setting applies from the next cycle.
PidGains readGains()
{
    SystemConfig *config = SystemConfig::GetInstance();
    return {config->getHeatColdP(), config->getHeatColdI(), config->getHeatColdD(),
            config->getFunP(),      config->getFunI(),      config->getFunD()};
}

// The settings the run's threads read, by their keys: the PID gains, each
// hole's LED level and the run length.
QStringList runSettingKeys()
{
    QStringList keys = {QStringLiteral("MachinePID/HeatColdP"), QStringLiteral("MachinePID/HeatColdI"),
                        QStringLiteral("MachinePID/HeatColdD"), QStringLiteral("MachinePID/Funp"),
                        QStringLiteral("MachinePID/FunI"),      QStringLiteral("MachinePID/FunD"),
                        QStringLiteral("RunConfig/Mode")};
    for (int k = 1; k <= kHoleCount; ++k)
        keys << QStringLiteral("LEDSetConfig/Led%1Level").arg(k);
    return keys;
}

// Whether a step (or its hold) that started at `startMs` on the program clock
// has run more than `sec` s and the grace beyond them, in whole seconds.
bool stepTimedOut(qint64 startMs, qint64 sec)
{
    // A negative start means no step is being timed.
    if (startMs < 0)
        return false;
    // Seconds are truncated. With sec 60 the step times out from 64 s on, since 63 is still within
    // 60 + 3.
    const qint64 t = (Clock::elapsedMs() - startMs) / 1000;
    if (t <= sec + kStepGraceS)
        return false;
    qDebug() << "tmp==" << t << "sec==" << sec;
    return true;
}

const char *yesNo(bool v)
{
    return v ? "true" : "false";
}

} // namespace

// Last plausible block and lid readings, shared by every instance. An implausible reading leaves
// the previous value in place, which is 19 after construction.
std::atomic<double> MachineControl::tempnow{19.0};
std::atomic<double> MachineControl::tempnow1{19.0};

void MachineControl_Thread::run()
{
    m_owner->writeMissingSettings();
    // The warm-up's time limit counts from here, on the clock, whatever kept
    // the screen's thread busy before.
    m_owner->setStepStart(Clock::elapsedMs());
    // Each pass is one lid-control step. The loop ends when MachineHeatStart or MachineStop sets
    // m_stop.
    while (!m_stop.load())
        m_owner->MachineLidStart();
}

void MachineControl_HeatThread::run()
{
    while (!m_stop.load())
        m_owner->MachineHeatStart();
}

// Every programme except PCR_ARG_PLAIN runs the pre-hold before the first cycle.
MachineControl::MachineControl(PCR_ARG_t program, QObject *parent)
    : QObject(parent),
      m_preStep(program != PCR_ARG_PLAIN),
      m_temperature(new TemperatureController(nullptr)),
      m_pid(new PidController),
      m_gpio(new GpioController),
      m_led(new LEDController),
      m_lidReportTimer(new QTimer(this)),
      m_program(program)
{
    tempnow.store(19.0);
    tempnow1.store(19.0);

    qRegisterMetaType<QVariant>("QVariant");
    qRegisterMetaType<QVector<int>>("QVector<int>");

    connect(this, &MachineControl::sendLidSig, this, &MachineControl::switchLidSlot);
    connect(m_lidReportTimer, &QTimer::timeout, this, &MachineControl::emitLidTempSlots);

    SystemConfig *config = SystemConfig::GetInstance();
    config->checkConfigFile();
    // A version of 0 selects the older sensor formulas and the proportional fan; any other value
    // selects the newer ones and the on-off fan.
    m_blockSensor = config->getSensorVer() == 0;
    m_lidSensor = config->getLidSensorVer() == 0;
    m_fanProportional = config->getFunVer() == 0;
    qDebug() << "sensorVer:" << yesNo(m_blockSensor) << "lidSensorVer:" << yesNo(m_lidSensor)
             << "funVer:" << yesNo(m_fanProportional);
}

MachineControl::~MachineControl()
{
    m_running.store(false);
    MachineControl_Thread *lid = m_lidThread.load();
    MachineControl_HeatThread *heat = m_heatThread.load();
    // Both threads are stopped and waited for before the parts they use are deleted below.
    if (lid) {
        lid->m_stop.store(true);
        lid->wait();
    }
    if (heat) {
        heat->m_stop.store(true);
        heat->wait();
    }
    delete lid;
    delete heat;
    {
        // Only this engine's own claim is cleared, never a newer run's.
        QMutexLocker lock(&g_outputsMutex);
        if (g_outputsOwner == this)
            g_outputsOwner = nullptr;
    }
    delete m_temperature;
    delete m_pid;
    delete m_gpio;
    delete m_led;
}

void MachineControl::resetForTest()
{
    g_heatSinkErrors.store(0);
    tempnow.store(19.0);
    tempnow1.store(19.0);
}

qint64 MachineControl::stepStart() const
{
    return m_stepStartMs.load();
}

void MachineControl::setStepStart(qint64 ms)
{
    m_stepStartMs.store(ms);
}

// On the lid thread before its first pass: the settings the run's threads
// read that a new root lacks get their defaults in one save, with nothing yet
// under control and off the screen's thread, so that no control pass and no
// tap waits for a write.
void MachineControl::writeMissingSettings()
{
    SystemConfig::GetInstance()->setDefaultsOnce(runSettingKeys());
}

void MachineControl::MachineStart(unsigned short holeMask)
{
    m_holeMask = holeMask;
    m_readings.clear();
    {
        // Claiming and initialising the outputs under one lock means an older engine's stop, which
        // checks the owner under the same lock, either finishes first or leaves them alone.
        QMutexLocker lock(&g_outputsMutex);
        g_outputsOwner = this;
        MachineInit();
    }
    // Only the lid thread starts now. The heat thread waits for the lid warm-up, and switchLidSlot
    // starts it.
    auto *lid = new MachineControl_Thread(this);
    auto *heat = new MachineControl_HeatThread(this);
    m_lidThread.store(lid);
    m_heatThread.store(heat);
    lid->start(QThread::InheritPriority);
    m_lidReportTimer->start(Clock::interval(kLidReportMs));
}

void MachineControl::MachineInit()
{
    m_led->ledcontrollerInit();
    m_gpio->exportIfMissing(kBlockDirB);
    m_gpio->exportIfMissing(kBlockDirA);
}

void MachineControl::MachineLidStart()
{
    QMutexLocker lock(&m_lidMutex);
    MachineLidControl(m_lidSensor ? kLidSetpointOldSensor : kLidSetpointNewSensor);
    const int pass = m_logPass.load();
    // Passes count from 1 to 6 and wrap around, and the logs print on pass 1, so once in six
    // passes.
    m_logPass.store(pass == kLogPassCycle ? 1 : pass + 1);
}

void MachineControl::MachineLidControl(double setpoint)
{
    const double reading = m_lidSensor ? m_temperature->currentTemperatureNCU18XH103()
                                       : m_temperature->currentTemperatureNCU18XH103_new();
    const bool valid = TemperatureController::isPlausible(reading);
    watchSensor(m_lidWatch, valid, "lid", kLidSensorSilentState);
    if (!valid)
        qDebug() << "=~=~=~=~" << 405 << tempnow1.load();
    else
        tempnow1.store(reading);
    const double lid = tempnow1.load();

    if (m_logPass.load() == 1)
        qDebug() << "MachineLidControl temp is--------" << QString::number(lid);

    // The hand-over is emitted once. If the lid is not above 90 °C by 184 s after stepStart, state
    // 1 is emitted on every pass until it warms.
    if (m_lidWarmUp.load()) {
        if (lid > kLidWarmAbove) {
            emit sendLidSig(true);
            m_lidWarmUp.store(false);
        } else if (stepTimedOut(stepStart(), kLidWarmUpTimeoutS)) {
            qDebug() << "MachineLidControl Timeout ---" << stepStart();
            emit sendTestState(QVariant(1));
        }
    }

    // Without a trusted reading the heater stays off for this pass.
    if (!valid) {
        m_gpio->procLidPWM(kLidPeriodNs, 0);
        return;
    }
    const double out = m_pid->computelid(setpoint, lid);
    int duty = 0;
    // Duty is in ns of the 10 ms period. More than 5 °C below setpoint drives full power: setpoint
    // 106 and lid 100.5 give 10,000,000. Nearer the setpoint, an output of 0.3 gives 3,000,000.
    if (out <= 0.0)
        duty = 0;
    else if (setpoint - kLidFullPowerBand > lid)
        duty = kLidPeriodNs;
    else
        duty = saturateToInt(out * kLidPeriodNs);
    m_gpio->procLidPWM(kLidPeriodNs, duty);
}

// Emitted from the lid thread, sendLidSig reaches this slot queued on the engine's thread, which
// then starts the heat thread.
void MachineControl::switchLidSlot(bool starhead)
{
    qDebug() << "switchLidSlot";
    if (!starhead)
        return;
    // A hand-over that arrives after a stop starts a thread that ends at once.
    if (MachineControl_HeatThread *t = m_heatThread.load())
        t->start(QThread::InheritPriority);
}

void MachineControl::MachineHeatStart()
{
    // Gains are reread on every pass. The lid gains are written under m_lidMutex because a lid
    // pass may be using them.
    const PidGains gains = readGains();
    m_pid->m_kp = gains.kp;
    m_pid->m_ti = gains.ti;
    m_pid->m_kd = gains.kd;
    {
        QMutexLocker lock(&m_lidMutex);
        m_pid->m_lidKp = gains.lidKp;
        m_pid->m_lidTi = gains.lidTi;
        m_pid->m_lidKd = gains.lidKd;
    }
    // The lid thread's passes go on after the hand-over until here: the heat
    // thread starts through the GUI thread and reads the settings first, and
    // the lid heater must not stay as the warm-up left it while either is late.
    // Its own lid passes begin with its first step, a block reading away.
    if (MachineControl_Thread *t = m_lidThread.load())
        t->m_stop.store(true);

    // The pre-hold and the first cycle run only on the first pass. That pass then also runs a
    // regular cycle, so it reads fluorescence twice.
    if (m_preStep) {
        MachineHeatUp(kPreHold.hold, kPreHold.target, kPreHold.switchOver);
        m_preStep = false;
    }
    if (m_firstCycle) {
        MachineHeatUp(kFirstDenature.hold, kFirstDenature.target, kFirstDenature.switchOver);
        MachineHeatDown(kFirstAnneal.hold, kFirstAnneal.target, kFirstAnneal.switchOver);
        m_firstCycle = false;
        if (!m_running.load())
            return;
        MachineReadFluoreStart();
    }
    if (!m_running.load())
        return;
    // Regular cycle: denature at m_denatureTemp for 15 s, or 25 s for
    // PCR_ARG_PREHOLD_LONG_DENATURE, then anneal at m_annealTemp for 35 s.
    MachineHeatUp(m_program == PCR_ARG_PREHOLD_LONG_DENATURE ? kDenatureHoldLong : kDenatureHold,
                  m_denatureTemp, kDenatureSwitchOver);
    MachineHeatDown(kAnnealHold, m_annealTemp, kAnnealSwitchOver);
    if (!m_running.load())
        return;
    MachineReadFluoreStart();
}

// marker only tags the log line of an implausible reading. In that case tempnow keeps its last
// value and false is returned.
bool MachineControl::readBlockTemperature(int marker)
{
    const double reading = m_blockSensor ? m_temperature->currentTemperatureSC30()
                                         : m_temperature->currentTemperatureSC30F();
    const bool valid = TemperatureController::isPlausible(reading);
    watchSensor(m_blockWatch, valid, "block", kBlockSensorSilentState);
    if (!valid) {
        qDebug() << "=~=~=~=~" << marker << tempnow.load();
        return false;
    }
    tempnow.store(reading);
    return true;
}

void MachineControl::watchSensor(SensorWatch &watch, bool plausible, const char *name, int state)
{
    // SensorWatch decides when a sensor counts as silent; only then is the state emitted.
    if (!watch.note(plausible, Clock::elapsedMs()))
        return;
    qDebug() << name << "sensor has given no plausible reading for" << SensorWatch::kSilenceLimitMs / 1000 << "s";
    emit sendTestState(QVariant(state));
}

void MachineControl::driveBlockIdle()
{
    m_gpio->ProcGpio(kBlockDirA, 1);
    m_gpio->ProcGpio(kBlockDirB, 1);
    m_blockDuty = 0;
    m_gpio->procPWM(m_blockPeriod, m_blockDuty);
}

void MachineControl::restFan()
{
    m_gpio->procFunPWM(m_fanPeriod, m_fanProportional ? kFanRestProportional : kFanRestOnOff);
}

void MachineControl::startHold(int ms)
{
    m_holdDeadlineMs.store(Clock::elapsedMs() + ms);
}

void MachineControl::stopHold()
{
    m_holdDeadlineMs.store(-1);
}

void MachineControl::checkHold()
{
    // A deadline of -1 means no hold is running.
    const qint64 deadline = m_holdDeadlineMs.load();
    if (deadline >= 0 && Clock::elapsedMs() >= deadline)
        headHandleTimeout();
}

void MachineControl::headHandleTimeout()
{
    qint64 deadline = m_holdDeadlineMs.load();
    // The exchange lets only one caller clear a given deadline and end the step.
    if (deadline < 0 || !m_holdDeadlineMs.compare_exchange_strong(deadline, -1))
        return;
    m_stepActive.store(false);
    qDebug() << "headHandleTimeout ";
}

void MachineControl::MachineHeatUp(int hold, double target, double switchOver)
{
    m_heatSetpoint = kHeatExtremeSetpoint;
    m_stepActive.store(true);
    bool holdNotStarted = true;
    // This reading gives the first switch-over check a fresh value. Inside the loop, that check
    // uses the previous pass's reading.
    readBlockTemperature(148);
    setStepStart(Clock::elapsedMs());

    for (;;) {
        checkHold();
        if (!m_stepActive.load() || !m_running.load())
            break;
        MachineLidStart();
        MachineHeatSinkControl(kHeatSinkSetpoint);
        // The hold starts on the first pass above switchOver, and the setpoint then leaves 136 °C
        // for the target.
        if (holdNotStarted && tempnow.load() > switchOver) {
            qDebug() << "MachineHeatUp QTime start";
            m_heatSetpoint = target;
            startHold(hold * 1000);
            m_holdStartMs = Clock::elapsedMs();
            qDebug() << "m_time" << m_holdStartMs;
            holdNotStarted = false;
        }
        const bool valid = readBlockTemperature(180);
        const double block = tempnow.load();
        if (m_logPass.load() == 1)
            qDebug() << "MachineHeat Up tempis ======        " << QString::number(block);
        emitTempSlots();
        const double out = valid ? m_pid->compute(m_heatSetpoint, block) : 0.0;
        // A negative output reverses the current at |out| × period. While the setpoint is still
        // 136 °C and the block is more than 1 °C below switch-over, heating runs at the full
        // period: switchOver 107 with block 105 gives full duty.
        if (!valid) {
            driveBlockIdle();
        } else if (out < 0.0) {
            driveBlock(true, saturateToUnsigned(std::fabs(out) * m_blockPeriod));
        } else {
            const bool rampUp = switchOver - kSwitchOverMargin > block && m_heatSetpoint == kHeatExtremeSetpoint;
            driveBlock(false, rampUp ? m_blockPeriod : saturateToUnsigned(out * m_blockPeriod));
        }
        // Before the hold, a step still short of switch-over after 64 s emits the state on every
        // further pass. During the hold, its end is checked with grace as a second bound beside
        // checkHold.
        checkStepTime(holdNotStarted, hold, "MachineHeatUp Timeout ---", 1);
    }
    // The block is left idle whether the step ended or the run stopped.
    driveBlockIdle();
}

// Direction pair and duty of the block drive: cooling reverses the Peltier current.
void MachineControl::driveBlock(bool cooling, unsigned duty)
{
    m_blockDuty = duty;
    m_gpio->ProcGpio(kBlockDirA, cooling ? 0 : 1);
    m_gpio->ProcGpio(kBlockDirB, cooling ? 1 : 0);
    m_gpio->procPWM(m_blockPeriod, m_blockDuty);
}

// Before the hold: report a step that does not reach its switch-over in time;
// during it: end the step when its hold has passed.
void MachineControl::checkStepTime(bool holdNotStarted, int hold, const char *timeoutLine, int timeoutState)
{
    if (holdNotStarted) {
        if (stepTimedOut(stepStart(), kSwitchOverTimeoutS)) {
            qDebug() << timeoutLine << stepStart();
            emit sendTestState(QVariant(timeoutState));
        }
    } else if (stepTimedOut(m_holdStartMs, hold)) {
        qDebug() << "headHandleTimeout --";
        m_stepActive.store(false);
        stopHold();
    }
}

void MachineControl::MachineHeatDown(int hold, double target, double switchOver)
{
    m_coolSetpoint = kCoolExtremeSetpoint;
    m_stepActive.store(true);
    bool holdNotStarted = true;
    bool setpointSwitched = false;
    readBlockTemperature(268);
    setStepStart(Clock::elapsedMs());

    for (;;) {
        checkHold();
        if (!m_stepActive.load() || !m_running.load())
            break;
        MachineLidStart();
        MachineHeatSinkControl(kHeatSinkSetpoint);
        // The setpoint leaves 35 °C once the block drops below switchOver, but the hold starts
        // separately below 58 °C. In the first anneal (switchOver 50) the hold therefore runs from
        // 58 °C while still aiming at 35 °C.
        if (!setpointSwitched && tempnow.load() < switchOver) {
            m_coolSetpoint = target;
            setpointSwitched = true;
        }
        if (holdNotStarted && tempnow.load() < kCoolHoldBelow) {
            qDebug() << "MachineHeatDown QTime start";
            startHold(hold * 1000);
            m_holdStartMs = Clock::elapsedMs();
            qDebug() << "m_time" << m_holdStartMs;
            holdNotStarted = false;
        }
        const bool valid = readBlockTemperature(306);
        const double block = tempnow.load();
        if (m_logPass.load() == 1)
            qDebug() << "MachineHeat Down tempis     " << QString::number(block);
        emitTempSlots();
        const double out = valid ? m_pid->compute(m_coolSetpoint, block) : 0.0;
        if (!valid) {
            driveBlockIdle();
        } else if (out < 0.0) {
            // Cooling runs at the full period while the setpoint is 35 °C and the block is more
            // than 1 °C above switch-over, for example switchOver 47 with block 49.
            const bool rampDown = switchOver + kSwitchOverMargin < block && m_coolSetpoint == kCoolExtremeSetpoint;
            driveBlock(true, rampDown ? m_blockPeriod : saturateToUnsigned(std::fabs(out) * m_blockPeriod));
        } else {
            driveBlock(false, saturateToUnsigned(out * m_blockPeriod));
        }
        checkStepTime(holdNotStarted, hold, "MachineHeatDown Timeout ---", 2);
    }
    // The optical read that follows starts with the fan at rest, the block idle and the lid heater off.
    restFan();
    driveBlockIdle();
    m_gpio->procLidPWM(kLidPeriodNs, 0);
}

void MachineControl::MachineHeatSinkControl(double setpoint)
{
    const double sink = m_temperature->currentTemperatureNTCALVG03();
    if (m_logPass.load() == 1)
        qDebug() << "Heat Sink tempera is ~~~~~~~~~~~~~~~~~~" << QString::number(sink);
    const bool valid = TemperatureController::isPlausible(sink);
    watchSensor(m_heatSinkWatch, valid, "heat sink", kHeatSinkSensorSilentState);
    if (!valid) {
        // Invalid readings are counted program-wide, and a valid reading does not reset the count.
        // The seventh since the last report emits state 0 and restarts the count.
        if (g_heatSinkErrors.fetch_add(1) + 1 > kHeatSinkInvalidLimit) {
            g_heatSinkErrors.store(0);
            emit sendTestState(QVariant(0));
        }
        return;
    }
    const double out = m_pid->compuHeatSink(setpoint, sink);
    unsigned int duty = 0;
    // For the proportional fan, a non-positive output gives period × (0.9 − 0.8 × |out|): an
    // output of −0.5 gives half the period and 0 gives 0.9 of it. A positive output gives the
    // fixed 36000. The on-off fan runs at 40000 or 0.
    if (m_fanProportional)
        duty = out <= 0.0 ? saturateToUnsigned(m_fanPeriod * (kFanBase - kFanSlope * std::fabs(out)))
                          : kFanCoolingBelowSetpoint;
    else
        duty = out <= 0.0 ? kFanFullOnOff : kFanOffOnOff;
    m_gpio->procFunPWM(m_fanPeriod, duty);
}

void MachineControl::MachineReadFluoreStart()
{
    m_gpio->procLidPWM(kLidPeriodNs, 0);
    restFan();
    // The direction lines go high without a duty change, and a short settle follows before any LED
    // lights.
    m_gpio->ProcGpio(kBlockDirA, 1);
    m_gpio->ProcGpio(kBlockDirB, 1);
    Clock::sleepUs(kReadSettleUs);

    SystemConfig *config = SystemConfig::GetInstance();
    qDebug() << "channelnum is:" << QString::number(config->getSetLedLevel(1));
    for (int k = 0; k < kHoleCount; ++k) {
        ElapsedTimer watch;
        // Hole k+1's level from the settings sets the drive current before its LED is lit.
        m_led->setIntensity(config->getSetLedLevel(static_cast<unsigned char>(k + 1)));
        if (k == 1)
            qDebug() << "PCR setIntensity time is " << watch.elapsed() / 1000.0 << "s";
        MachineReadFluore(kHoles[k].led, kHoles[k].channel, (m_holeMask >> k) & 1);
    }
    m_led->disableLEDs(true);

    ++m_readCount;
    qDebug() << "this ctsum is" << QString::number(m_readCount);
    // The run length, counted in reads, comes from the RunConfig/Mode setting.
    int length = config->getRunMode();
    if (length <= 0) {
        // A run must end: a setting of 0 or no number means the usual length.
        if (m_readCount == 1)
            qDebug() << "run length" << length << "unusable, the run ends after" << kDefaultRunLength << "reads";
        length = kDefaultRunLength;
    }
    // The run stops exactly at that read. MachineStop is called here from the heat thread, which
    // it skips when waiting.
    if (m_readCount == static_cast<unsigned int>(length)) {
        Clock::sleepMs(kEndPauseMs);
        MachineStop();
        emit stopMachine(true);
    }
}

void MachineControl::MachineReadFluore(unsigned int led, unsigned char channel, bool inMask)
{
    // After a stop nothing more is appended, so a stopped pass emits no list.
    if (!m_running.load())
        return;
    // Holes outside the mask get a raw value of 100, with no LED lit and no ADC read.
    int raw = kOutsideMaskRaw;
    if (inMask) {
        ElapsedTimer watch;
        m_led->activateLED(led);
        m_gpio->Controlchannel(channel);
        qDebug() << "PCR Controlchannel time is " << watch.elapsed() / 1000.0 << "s";
        raw = m_temperature->readADC(1, TemperatureController::kAveragingMode, 0, TemperatureController::OSR_1);
    }
    // At read 9 the baseline is raw − 100 × led, so that read's value is (5000 + 100 × led) / 50 =
    // 2 × (led + 50), the same as the placeholder of reads 1 to 8: LED 2 gives 104 either way.
    // Later reads move by raw / 50 from there.
    if (m_readCount == kBaselineRead)
        m_baseline[led] = raw - kPlaceholderValue * int(led);
    const int value = m_readCount < kBaselineRead ? 2 * (int(led) + kValueDivisor)
                                                  : (raw + kBaselineOffset - m_baseline[led]) / kValueDivisor;
    m_readings.append(value);
    // The list goes out after the last hole in kHoles, one value per hole, and then starts empty.
    if (led == kLastLed) {
        qDebug() << "send sig to read MachineReadFluore";
        emit readFluoreSig(QVariant::fromValue(m_readings));
        m_readings.clear();
    }
}

void MachineControl::MachineHeatstop()
{
    // Both direction lines go low and the block PWM is stopped, unlike the idle state with both
    // lines high.
    m_gpio->ProcGpio(kBlockDirA, 0);
    m_gpio->ProcGpio(kBlockDirB, 0);
    m_gpio->StopProcPWM();
}

void MachineControl::MachineReadFluoreStop()
{
    m_led->disableLEDs(true);
}

void MachineControl::emitTempSlots()
{
    emit sendHeatTemp(tempnow.load());
}

void MachineControl::emitLidTempSlots()
{
    // The lid is reported from the start of a run until its stop, not after.
    if (!m_running.load()) {
        m_lidReportTimer->stop();
        return;
    }
    emit sendLidTemp(tempnow1.load());
}

void MachineControl::stopLidReportTimer()
{
    // The timer belongs to the engine's thread; other threads ask that thread to stop it.
    if (QThread::currentThread() == thread())
        m_lidReportTimer->stop();
    else
        QMetaObject::invokeMethod(m_lidReportTimer, "stop", Qt::QueuedConnection);
}

void MachineControl::MachineStop()
{
    // Called from the heat thread at the end of a run or from the engine's thread; the timer stop
    // is routed to match.
    stopLidReportTimer();
    m_running.store(false);
    if (MachineControl_Thread *t = m_lidThread.load())
        t->m_stop.store(true);
    if (MachineControl_HeatThread *t = m_heatThread.load())
        t->m_stop.store(true);
    qDebug() << "MachineStop1";

    Clock::sleepMs(kStopSettleMs);
    // A pass under way when the flags changed must not drive an output after it is switched off.
    for (QThread *t : {static_cast<QThread *>(m_lidThread.load()), static_cast<QThread *>(m_heatThread.load())}) {
        // The calling thread is skipped, since waiting on itself would never return.
        if (t && t != QThread::currentThread())
            t->wait();
    }

    {
        QMutexLocker lock(&g_outputsMutex);
        // With no owner recorded, this stop still switches every output off.
        if (g_outputsOwner == this || g_outputsOwner == nullptr) {
            MachineReadFluoreStop();
            m_gpio->StopLidPWM();
            MachineHeatstop();
            m_gpio->StopProcFunPWM();
        } else {
            qDebug() << "MachineStop leaves the outputs to the run that followed";
        }
    }
    qDebug() << "MachineStop1";
    // After this, sendLidSig no longer reaches switchLidSlot, so it cannot start the heat thread.
    disconnect(this, &MachineControl::sendLidSig, this, &MachineControl::switchLidSlot);
}
