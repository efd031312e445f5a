#ifndef MACHINECONTROL_H
#define MACHINECONTROL_H

#include "SensorWatch.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QVariant>
#include <QVector>

#include <atomic>

class GpioController;
class LEDController;
class PidController;
class QTimer;
class TemperatureController;

// The run programme: 0 plain, 1 with a 600 s hold at 47 °C before the first
// cycle, 2 as 1 with 25 s instead of 15 s denaturation holds.
enum PCR_ARG_t {
    PCR_ARG_PLAIN = 0,
    PCR_ARG_PREHOLD = 1,
    PCR_ARG_PREHOLD_LONG_DENATURE = 2
};

class MachineControl;

// Writes the run's missing settings, then runs the lid passes of the
// warm-up, and after it until the heat thread takes the lid over or the run
// stops.
class MachineControl_Thread : public QThread
{
    Q_OBJECT

public:
    explicit MachineControl_Thread(MachineControl *owner) : m_owner(owner) {}
    std::atomic<bool> m_stop{false};

protected:
    void run() override;

private:
    MachineControl *m_owner;
};

// Runs the thermal programme and the optical reads until the run stops.
class MachineControl_HeatThread : public QThread
{
    Q_OBJECT

public:
    explicit MachineControl_HeatThread(MachineControl *owner) : m_owner(owner) {}
    std::atomic<bool> m_stop{false};

protected:
    void run() override;

private:
    MachineControl *m_owner;
};

// One test run on the instrument's own hardware: warms the lid on its lid
// thread, then runs the thermal programme on the Peltier block with an optical
// read of the 16 holes after every cycle on its heat thread. Reports
// temperatures, fault states, the readings of each cycle and the end of the
// run by signals; it never abandons a run by itself.
//
// The object lives in the thread that made it (the GUI thread). MachineStop()
// blocks for several seconds and is called from another thread. The engine may
// be deleted once MachineStop() has returned (or stopMachine(true) has
// arrived); its destructor waits for both run threads to end.
class MachineControl : public QObject
{
    Q_OBJECT

public:
    explicit MachineControl(PCR_ARG_t program, QObject *parent = nullptr);
    ~MachineControl() override;

    void MachineStart(unsigned short holeMask);
    void MachineStop();

    // The last valid block and lid temperatures, shared by every engine.
    static std::atomic<double> tempnow;
    static std::atomic<double> tempnow1;

    // Test hook: the program-wide counter of invalid heat-sink readings and
    // the two temperatures start again.
    static void resetForTest();

signals:
    void sendLidSig(bool starhead);
    void sendLidTemp(double temp);
    void sendHeatTemp(double temp);
    void sendTestState(QVariant state);
    void readFluoreSig(QVariant readings);
    void stopMachine(bool done);

public slots:
    void switchLidSlot(bool starhead);
    void headHandleTimeout();
    void emitTempSlots();
    void emitLidTempSlots();

private:
    friend class MachineControl_Thread;
    friend class MachineControl_HeatThread;
    friend class TestMachineControl;

    void MachineInit();
    void writeMissingSettings();
    void MachineLidStart();
    void MachineLidControl(double setpoint);
    void MachineHeatStart();
    virtual void MachineHeatUp(int hold, double target, double switchOver);
    virtual void MachineHeatDown(int hold, double target, double switchOver);
    void MachineHeatSinkControl(double setpoint);
    virtual void MachineReadFluoreStart();
    void MachineReadFluore(unsigned int led, unsigned char channel, bool inMask);
    void MachineHeatstop();
    void MachineReadFluoreStop();

    // Block temperature into tempnow; an implausible reading keeps the last
    // one and gives false.
    bool readBlockTemperature(int marker);
    // Reports a sensor that has given no plausible reading for too long.
    void watchSensor(SensorWatch &watch, bool plausible, const char *name, int state);
    void driveBlockIdle();
    void driveBlock(bool cooling, unsigned duty);
    void checkStepTime(bool holdNotStarted, int hold, const char *timeoutLine, int timeoutState);
    void restFan();
    void startHold(int ms);
    void stopHold();
    void checkHold();
    void stopLidReportTimer();
    qint64 stepStart() const;
    void setStepStart(qint64 ms);

    std::atomic<MachineControl_Thread *> m_lidThread{nullptr};
    std::atomic<MachineControl_HeatThread *> m_heatThread{nullptr};
    std::atomic<bool> m_lidWarmUp{true};
    std::atomic<bool> m_running{true};
    bool m_firstCycle = true;
    bool m_preStep;
    std::atomic<bool> m_stepActive{true};
    unsigned int m_readCount = 0;
    unsigned int m_blockPeriod = 20000;
    unsigned int m_fanPeriod = 40000;
    unsigned int m_blockDuty = 0;
    double m_heatSetpoint = 0.0;
    double m_coolSetpoint = 0.0;
    double m_denatureTemp = 94.0;
    double m_annealTemp = 59.0;
    int m_baseline[16] = {};
    QVector<int> m_readings;
    unsigned short m_holeMask = 0;
    bool m_blockSensor = true;
    bool m_lidSensor = true;
    bool m_fanProportional = true;
    std::atomic<int> m_logPass{0};
    TemperatureController *m_temperature;
    PidController *m_pid;
    GpioController *m_gpio;
    LEDController *m_led;
    // End of the current hold on the program clock, -1 when no hold runs.
    std::atomic<qint64> m_holdDeadlineMs{-1};
    QTimer *m_lidReportTimer;
    // Start of the current hold on the program clock (heat thread), -1 before it.
    qint64 m_holdStartMs = -1;
    // Start of the lid warm-up or of the current heating or cooling step on
    // the program clock, read by the thread that runs it; -1 when unset.
    std::atomic<qint64> m_stepStartMs{-1};
    PCR_ARG_t m_program;
    // One lid control pass at a time: the lid thread's last pass and the heat
    // thread's first may overlap.
    QMutex m_lidMutex;
    // The lid's is noted under m_lidMutex, the others by the heat thread.
    SensorWatch m_blockWatch;
    SensorWatch m_lidWatch;
    SensorWatch m_heatSinkWatch;
};

#endif
