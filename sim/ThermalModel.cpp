/*
 * Integrates the lumped thermal nodes with explicit Euler steps of fixed size. advance() banks
 * elapsed time and runs step() once for each whole kStepSeconds. step() turns the inputs and
 * degradation into heat flows, updates every node from the temperatures at the start of the step,
 * then counts cycles.
 */
#include "ThermalModel.h"

#include <algorithm>

ThermalModel::ThermalModel(double ambient) : ThermalModel(ambient, Params()) {}

ThermalModel::ThermalModel(double ambient, const Params &params)
    : m_params(params),
      m_ambient(ambient),
      m_plate(ambient),
      m_block(ambient),
      m_blockSensor(ambient),
      m_sink(ambient),
      m_lid(ambient)
{
}

void ThermalModel::advance(double seconds)
{
    // A remainder below one step waits for the next call: advance(0.012) from nothing runs two
    // steps and keeps 0.002.
    m_pending += seconds;
    while (m_pending >= kStepSeconds) {
        step(kStepSeconds);
        m_pending -= kStepSeconds;
    }
}

void ThermalModel::resetCycles()
{
    m_cycles = 0;
    m_armed = false;
}

void ThermalModel::step(double dt)
{
    const Params &p = m_params;
    // A runaway fault forces full heating, whatever drive was commanded.
    const double drive = m_degradation.runaway ? 1.0 : std::clamp(m_inputs.peltier, -1.0, 1.0);

    // Heat into the plate and into the sink. Heating pumps heat out of the
    // sink (less the electrical power, which stays on the hot side); cooling
    // pumps it into the sink together with the electrical power.
    double toPlate = 0.0;
    double toSink = 0.0;
    if (drive > 0.0) {
        // Heating fades linearly as the plate warms: with the default figures a plate at 145 °C
        // gets (130 + 30 − 145) / 30 = 0.5, and at 160 °C or above it gets nothing.
        const double derate = std::clamp((p.derateStart + p.derateSpan - m_plate) / p.derateSpan, 0.0, 1.0);
        const double pumped = p.heatingPower * m_degradation.heating * derate * drive;
        toPlate = pumped;
        toSink = -std::max(0.0, pumped - p.electricalPower * drive);
    } else if (drive < 0.0) {
        const double pumped = p.coolingPower * m_degradation.cooling * -drive;
        toPlate = -pumped;
        toSink = pumped + p.electricalPower * -drive;
    }
    const double back = p.peltierConductance * (m_plate - m_sink);
    const double plateToBlock = p.plateToBlock * (m_plate - m_block);
    const double fan = std::clamp(m_inputs.fan, 0.0, 1.0);
    const double sinkLoss = (p.sinkStill + p.sinkFan * fan) * (m_sink - m_ambient);
    const double lidHeat = p.lidPower * m_degradation.lid * std::clamp(m_inputs.lid, 0.0, 1.0);

    m_plate += (toPlate - plateToBlock - back) / p.plateCapacity * dt;
    m_block += (plateToBlock - p.blockToAmbient * (m_block - m_ambient)) / p.blockCapacity * dt;
    m_sink += (toSink + back - sinkLoss) / p.sinkCapacity * dt;
    m_lid += (lidHeat - p.lidToAmbient * (m_lid - m_ambient)) / p.lidCapacity * dt;
    // First-order lag: each 0.005 s step closes about 1.4% of the gap with the default 0.35 s.
    m_blockSensor += (m_block - m_blockSensor) * dt / p.sensorLag;

    // Hysteresis: going above 90 only arms the count, and a later fall below 62 counts one cycle,
    // so wobbling near a single threshold adds none.
    if (m_block > kCycleHigh) {
        m_armed = true;
    } else if (m_armed && m_block < kCycleLow) {
        m_armed = false;
        ++m_cycles;
    }
}
