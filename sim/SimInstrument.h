#ifndef SIMINSTRUMENT_H
#define SIMINSTRUMENT_H

#include "AdcConverter.h"
#include "CurrentPotentiometer.h"
#include "FaultSchedule.h"
#include "LedDriver.h"
#include "Optics.h"
#include "PwmState.h"
#include "Scenario.h"
#include "ThermalModel.h"

#include <QHash>
#include <QStringList>

// The board behind the program's files and devices, free of any I/O: its
// outputs are set from the GPIO and PWM state, its devices answer SPI
// transfers, and its thermal and optical parts run in simulated time.
class SimInstrument
{
public:
    // Board lines and PWM chips.
    static constexpr int kLatchLine = 20;
    static constexpr int kProgramSelectLine = 25;
    static constexpr int kBlockHeatLine = 41; // 41 high, 40 low: heating
    static constexpr int kBlockCoolLine = 40; // 41 low, 40 high: cooling
    static constexpr int kLedBlankChip = 1;
    static constexpr int kBlockChip = 5;
    static constexpr int kLidChip = 6;
    static constexpr int kFanChip = 7;

    SimInstrument(const Scenario &scenario, quint64 seed);

    void setGpio(int line, int value);
    int gpio(int line) const { return m_gpio.value(line, 0); }
    void setPwm(int chip, const PwmState &state);
    PwmState pwm(int chip) const { return m_pwm.value(chip); }

    // Settings of the instrument that change what the hardware does.
    void setBlockSensorVariant(int variant) { m_blockSensorVariant = variant; }
    int blockSensorVariant() const { return m_blockSensorVariant; }
    void setFanVariant(int variant);
    int fanVariant() const { return m_fanVariant; }

    // Runs the physics up to `us` microseconds of simulated time.
    void advanceTo(qint64 us);
    double timeSeconds() const { return double(m_nowUs) / 1e6; }
    qint64 timeUs() const { return m_nowUs; }
    // Lines for the console: cycles completed, faults started and ended.
    QStringList takeEvents();

    // One conversion of an ADC input, taken now.
    AdcSample sample(int input);
    // Temperature at a sensor, spikes included; what the sensor reports.
    double sensorTemperature(SimSensor sensor) const;

    int muxChannel() const;                 // 1..16 as the select lines stand
    QVector<double> ledIntensities() const; // index = LED, 1.0 = full at the reference current
    double photodiodeCounts() const;        // the multiplexed photodiode

    SpiDevice *adcDevice() { return &m_adc; }
    LedDriver *ledDriver() { return &m_ledDriver; }
    CurrentPotentiometer *potentiometer() { return &m_potentiometer; }
    ThermalModel &thermal() { return m_thermal; }
    const ThermalModel &thermal() const { return m_thermal; }
    const Optics &optics() const { return m_optics; }
    const ActiveFaults &faults() const { return m_faults.active(); }

private:
    void updateThermalInputs();
    void applyFaultChanges(const QStringList &changes);
    void checkRunEnd();

    ThermalModel m_thermal;
    Optics m_optics;
    FaultSchedule m_faults;
    LedDriver m_ledDriver;
    CurrentPotentiometer m_potentiometer;
    AdcConverter m_adc;
    QHash<int, int> m_gpio;
    QHash<int, PwmState> m_pwm;
    int m_blockSensorVariant = 0;
    int m_fanVariant = 0;
    qint64 m_nowUs = 0;
    int m_reportedCycles = 0;
    QStringList m_events;
};

#endif
