#ifndef FAULTSCHEDULE_H
#define FAULTSCHEDULE_H

#include <QString>
#include <QStringList>
#include <QVector>

// The temperature sensors of the board, as faults name them.
enum class SimSensor { Block = 0, Lid = 1, HeatSink = 2 };
constexpr int kSimSensorCount = 3;

// One injected fault: what fails, how, and when.
struct Fault
{
    enum Kind {
        LidHeaterDead,
        LidHeaterWeak,
        HeatingWeak,
        CoolingWeak,
        SensorOpen,
        Spike,
        Runaway,
        AdcOverRange,
        AdcUnderRange,
        SpiMissing,
        LedBlankOff,
        MuxStuck,
    };
    Kind kind = LidHeaterDead;
    double factor = 0.5;      // weak heater, heating or cooling: share of the power left
    SimSensor sensor = SimSensor::Block; // SensorOpen, Spike
    double delta = 30.0;      // Spike: degrees added to the reading
    QVector<int> inputs;      // AdcOverRange, AdcUnderRange: ADC inputs 1..5
    QString device;           // SpiMissing: "/dev/spidevB.C"
    int bit = 0;              // MuxStuck: select bit 0..3 (0 = GPIO 31 ... 3 = GPIO 27)
    int level = 0;            // MuxStuck: the value the bit is stuck at

    // Start: at a simulated time (seconds since the simulator started) or when
    // the run has completed a number of thermal cycles; -1 where not used.
    double atTime = -1.0;
    int atCycle = -1;
    // End: after a duration in seconds or a number of cycles; both -1 = never.
    double duration = -1.0;
    int cycles = -1;

    static bool kindFromName(const QString &name, Kind *kind);
    static QString kindName(Kind kind);
    QString describe() const;
};

// The sum of the faults active at one moment, as the models consume it.
struct ActiveFaults
{
    static constexpr int kAdcInputs = 8;

    double lidPower = 1.0;
    double heatingPower = 1.0;
    double coolingPower = 1.0;
    bool runaway = false;
    bool sensorOpen[kSimSensorCount] = {};
    double spike[kSimSensorCount] = {};
    bool overRange[kAdcInputs] = {};
    bool underRange[kAdcInputs] = {};
    QStringList missingDevices;
    bool ledBlankOff = false;
    int muxForceMask = 0;  // bits of the select code held by a stuck line
    int muxForceValue = 0;
};

class FaultSchedule
{
public:
    void setFaults(const QVector<Fault> &faults);
    // Starts and ends faults for the moment given; returns one line per change.
    QStringList update(double timeS, int cycle);
    const ActiveFaults &active() const { return m_active; }

private:
    struct Entry
    {
        Fault fault;
        bool active = false;
        bool finished = false;
        double startedAt = 0.0;
        int startedCycle = 0;
    };

    void rebuild();

    QVector<Entry> m_entries;
    ActiveFaults m_active;
};

#endif
