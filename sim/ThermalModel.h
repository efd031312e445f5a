#ifndef THERMALMODEL_H
#define THERMALMODEL_H

// Drive levels that reach the thermal parts from the board's outputs.
struct ThermalInputs
{
    double peltier = 0.0; // -1 full cooling .. +1 full heating of the block
    double lid = 0.0;     // 0 .. 1 of the lid heater's power
    double fan = 1.0;     // 0 .. 1 of the heat-sink fan's speed
};

// The thermal parts of the instrument in simulated time: the Peltier plate
// and the block it drives (whose sensor lags the block), the heat sink behind
// the Peltier with its fan, and the heated lid. Lumped nodes with constant
// heat capacities and conductances, tuned so that the run engine's fixed
// control laws succeed with their default gains (figures in sim/README.md).
class ThermalModel
{
public:
    struct Params
    {
        double plateCapacity = 8.0;       // J/K
        double blockCapacity = 24.0;      // J/K, block with tubes
        double plateToBlock = 30.0;       // W/K
        double blockToAmbient = 0.08;     // W/K
        double heatingPower = 260.0;      // W pumped into the plate at full heating
        double coolingPower = 170.0;      // W pumped out of the plate at full cooling
        double electricalPower = 100.0;   // W dissipated by the Peltier at full drive
        double peltierConductance = 0.35; // W/K back through the Peltier
        double derateStart = 130.0;       // °C of the plate where heating starts to fail
        double derateSpan = 30.0;         // °C over which it fails completely
        double sinkCapacity = 450.0;      // J/K
        double sinkStill = 1.0;           // W/K to the room with the fan stopped
        double sinkFan = 12.0;            // W/K added at full fan speed
        double sensorLag = 0.35;          // s, time constant of the block sensor
        double lidCapacity = 51.0;        // J/K
        double lidPower = 39.0;           // W at full duty
        double lidToAmbient = 0.25;       // W/K
    };

    // Powers scaled by injected faults (1 = sound).
    struct Degradation
    {
        double heating = 1.0;
        double cooling = 1.0;
        double lid = 1.0;
        bool runaway = false; // the Peltier heats at full power whatever it is told
    };

    static constexpr double kStepSeconds = 0.005;
    // A thermal cycle counts once the block has been above the first
    // temperature and then falls below the second.
    static constexpr double kCycleHigh = 90.0;
    static constexpr double kCycleLow = 62.0;

    explicit ThermalModel(double ambient = 25.0);
    ThermalModel(double ambient, const Params &params);

    void setInputs(const ThermalInputs &inputs) { m_inputs = inputs; }
    const ThermalInputs &inputs() const { return m_inputs; }
    void setDegradation(const Degradation &d) { m_degradation = d; }
    const Params &params() const { return m_params; }

    // Advances by `seconds` in fixed steps; the remainder carries over.
    void advance(double seconds);

    double ambient() const { return m_ambient; }
    double plate() const { return m_plate; }
    double block() const { return m_block; }
    double blockSensor() const { return m_blockSensor; }
    double heatSink() const { return m_sink; }
    double lid() const { return m_lid; }

    int cycles() const { return m_cycles; }
    void resetCycles();

private:
    void step(double dt);

    Params m_params;
    Degradation m_degradation;
    ThermalInputs m_inputs;
    double m_ambient;
    double m_plate;
    double m_block;
    double m_blockSensor;
    double m_sink;
    double m_lid;
    double m_pending = 0.0;
    int m_cycles = 0;
    bool m_armed = false;
};

#endif
