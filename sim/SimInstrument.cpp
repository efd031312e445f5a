/*
 * Models the instrument board in simulated time. GPIO and PWM writes set the thermal model's
 * inputs and drive the LED driver, and ADC conversions are answered from the thermal and optical
 * state. Active faults from the schedule override what inputs and sensors report. advanceTo steps
 * the thermal model in slices of at most 50 ms, and after each slice it queues a line when the
 * cycle count changes and applies any fault changes. takeEvents hands the queued lines to the
 * caller. Each GPIO, PWM or fan-variant write recomputes the thermal inputs, and GPIO and PWM
 * writes also check whether a run has ended.
 */
#include "SimInstrument.h"

#include "Thermistor.h"

#include <algorithm>
#include <cmath>

namespace {

// Select lines of the photodiode multiplexer, bit 0 first.
const int kMuxLines[] = {31, 30, 26, 27};
// ADC input numbers 1 to 5, the same range that scenario faults are allowed to name.
constexpr int kPhotodiodeInput = 1;
constexpr int kBlockInput = 2;
constexpr int kHeatSinkInput = 3;
constexpr int kLidNewInput = 4;
constexpr int kLidOldInput = 5;
// Physics runs in slices so that faults start close to their moment.
constexpr double kSliceSeconds = 0.05;

AdcSample valueSample(qint64 v)
{
    AdcSample s;
    s.value = qint32(v);
    return s;
}

// Above range reports only the OverRange flag. Below range still returns the code that codeFor
// wrote.
AdcSample temperatureSample(Thermistor::Sensor sensor, double celsius)
{
    qint64 code = 0;
    switch (Thermistor::codeFor(sensor, celsius, &code)) {
    case Thermistor::Encoding::AboveRange:
        return AdcSample{AdcSample::OverRange, 0};
    case Thermistor::Encoding::BelowRange:
    case Thermistor::Encoding::Code:
        break;
    }
    return valueSample(code);
}

} // namespace

// The converter's callback ignores its second argument and answers each conversion with sample().
SimInstrument::SimInstrument(const Scenario &scenario, quint64 seed)
    : m_thermal(scenario.ambient),
      m_adc([this](int input, int) { return sample(input); })
{
    m_optics.setCurves(scenario.curves, scenario.crosstalk, seed);
    m_faults.setFaults(scenario.faults);
    // Faults due at time zero, including any power degradation, take effect before the first step.
    applyFaultChanges(m_faults.update(0.0, 0)); // faults due from the start
    updateThermalInputs();
}

void SimInstrument::setGpio(int line, int value)
{
    // The old level is read before the write so the latch fires only on a rising edge, 0 to 1. Any
    // nonzero value is stored as 1.
    const int old = gpio(line);
    m_gpio[line] = value ? 1 : 0;
    if (line == kProgramSelectLine)
        m_ledDriver.setProgramSelect(value != 0);
    else if (line == kLatchLine && !old && value)
        m_ledDriver.latch();
    updateThermalInputs();
    checkRunEnd();
}

void SimInstrument::setPwm(int chip, const PwmState &state)
{
    m_pwm[chip] = state;
    updateThermalInputs();
    checkRunEnd();
}

void SimInstrument::setFanVariant(int variant)
{
    m_fanVariant = variant;
    updateThermalInputs();
}

void SimInstrument::updateThermalInputs()
{
    ThermalInputs in;
    const int heat = gpio(kBlockHeatLine);
    const int cool = gpio(kBlockCoolLine);
    const double blockDuty = pwm(kBlockChip).fraction();
    // With heat = 1, cool = 0 and a block duty of 0.6 the peltier gets 0.6; with the lines
    // reversed it gets -0.6. With both lines equal it stays at its default.
    if (heat && !cool)
        in.peltier = blockDuty;
    else if (!heat && cool)
        in.peltier = -blockDuty;
    in.lid = pwm(kLidChip).fraction();
    // Fan variant 0 drives its fan through an inverting stage (more duty,
    // slower fan); the on-off variant runs while its PWM is high. A fan
    // whose PWM is not running at all gets no control signal and runs flat out.
    const PwmState fan = pwm(kFanChip);
    if (!fan.running())
        in.fan = 1.0;
    else
        in.fan = m_fanVariant == 0 ? 1.0 - fan.fraction() : fan.fraction();
    m_thermal.setInputs(in);
}

void SimInstrument::checkRunEnd()
{
    // The engine switches the block drive fully off only when a run ends:
    // the next run starts with fresh tubes.
    if (m_thermal.cycles() > 0 && !gpio(kBlockHeatLine) && !gpio(kBlockCoolLine) && !pwm(kBlockChip).enabled) {
        m_events << QStringLiteral("block drive off after %1 cycles: the next run starts with fresh tubes")
                        .arg(m_thermal.cycles());
        m_thermal.resetCycles();
        m_reportedCycles = 0;
    }
}

void SimInstrument::advanceTo(qint64 us)
{
    while (m_nowUs < us) {
        // Advancing 120 ms from zero takes slices of 50, 50 and 20 ms.
        const qint64 slice = std::min<qint64>(us - m_nowUs, qint64(kSliceSeconds * 1e6));
        m_nowUs += slice;
        m_thermal.advance(double(slice) / 1e6);
        // Gives one line per change in the count. If several cycles end within one slice, only the
        // latest number is reported.
        if (m_thermal.cycles() != m_reportedCycles) {
            m_reportedCycles = m_thermal.cycles();
            m_events << QStringLiteral("cycle %1 completed").arg(m_reportedCycles);
        }
        applyFaultChanges(m_faults.update(timeSeconds(), m_thermal.cycles()));
    }
}

void SimInstrument::applyFaultChanges(const QStringList &changes)
{
    // The degradation is pushed to the thermal model only when some fault started or ended.
    if (changes.isEmpty())
        return;
    m_events += changes;
    const ActiveFaults &f = m_faults.active();
    ThermalModel::Degradation d;
    d.heating = f.heatingPower;
    d.cooling = f.coolingPower;
    d.lid = f.lidPower;
    d.runaway = f.runaway;
    m_thermal.setDegradation(d);
}

QStringList SimInstrument::takeEvents()
{
    QStringList events;
    // Swapping returns the queued lines and leaves the queue empty in one step.
    events.swap(m_events);
    return events;
}

double SimInstrument::sensorTemperature(SimSensor sensor) const
{
    const double spike = m_faults.active().spike[int(sensor)];
    switch (sensor) {
    case SimSensor::Block:
        return m_thermal.blockSensor() + spike;
    case SimSensor::Lid:
        return m_thermal.lid() + spike;
    case SimSensor::HeatSink:
        break;
    }
    return m_thermal.heatSink() + spike;
}

AdcSample SimInstrument::sample(int input)
{
    const ActiveFaults &f = m_faults.active();
    // Forced over- and under-range flags win over every input's normal reading, and over-range is
    // checked first. The guard keeps out-of-range input numbers from indexing the flag arrays.
    if (input >= 0 && input < ActiveFaults::kAdcInputs) {
        if (f.overRange[input])
            return AdcSample{AdcSample::OverRange, 0};
        if (f.underRange[input])
            return AdcSample{AdcSample::UnderRange, 0};
    }
    switch (input) {
    case kPhotodiodeInput:
        return valueSample(std::llround(photodiodeCounts()));
    case kBlockInput:
        // An open sensor reads code 0.
        if (f.sensorOpen[int(SimSensor::Block)])
            return valueSample(0);
        // Variant 0 selects the SC30 table; any other variant selects SC30F.
        return temperatureSample(m_blockSensorVariant == 0 ? Thermistor::BlockSc30 : Thermistor::BlockSc30F,
                                 sensorTemperature(SimSensor::Block));
    case kHeatSinkInput:
        if (f.sensorOpen[int(SimSensor::HeatSink)])
            return valueSample(0);
        return temperatureSample(Thermistor::HeatSink, sensorTemperature(SimSensor::HeatSink));
    case kLidNewInput:
    case kLidOldInput:
        // One lid sensor is fitted; each input reads it through its own front end.
        if (f.sensorOpen[int(SimSensor::Lid)])
            return valueSample(0);
        return temperatureSample(input == kLidNewInput ? Thermistor::LidNew : Thermistor::LidOld,
                                 sensorTemperature(SimSensor::Lid));
    default:
        break;
    }
    return valueSample(0); // an input with nothing connected
}

int SimInstrument::muxChannel() const
{
    // Builds a 4-bit code from the select lines, then replaces the bits in the force mask. Lines
    // giving 0101 with a mask of 0011 and a value of 0010 produce (5 & ~3) | 2 = 6, which is
    // channel 7.
    int code = 0;
    for (int bit = 0; bit < 4; ++bit)
        code |= gpio(kMuxLines[bit]) << bit;
    const ActiveFaults &f = m_faults.active();
    code = (code & ~f.muxForceMask) | (f.muxForceValue & f.muxForceMask);
    return code + 1;
}

QVector<double> SimInstrument::ledIntensities() const
{
    QVector<double> intensity(LedDriver::kChannels, 0.0);
    // The blank signal must run and leave the outputs some on-time.
    const PwmState blank = pwm(kLedBlankChip);
    // Every LED is dark when blank is not running, when its duty fills the whole period, or under
    // the ledBlankOff fault.
    if (!blank.running() || blank.duty >= blank.period || m_faults.active().ledBlankOff)
        return intensity;
    // Scales by the potentiometer current, so the reference current gives 1.0 times the driver
    // brightness.
    const double current = m_potentiometer.currentMa() / Optics::kReferenceCurrentMa;
    for (int led = 0; led < LedDriver::kChannels; ++led)
        intensity[led] = m_ledDriver.brightness(led) * current;
    return intensity;
}

double SimInstrument::photodiodeCounts() const
{
    return m_optics.photodiodeCounts(muxChannel(), ledIntensities(), m_thermal.cycles());
}
