/*
 * Turns a temperature error into a drive level by one PID step of one of three loops, each keeping
 * its own integral, previous input, last output and call time. The block and lid loops take their
 * gains from the public members at each call, the heat-sink loop fixed ones, and every output is
 * clamped to [-1, 1].
 */
#include "PidController.h"

#include "platform/Clock.h"

namespace {

const double kSinkKp = 0.05;
const double kSinkTi = 100.0;
const double kSinkKd = 0.0;
const double kUsPerSecond = 1000000.0;

} // namespace

// All loops start their clock here, so a loop's first step spans the time since construction.
PidController::PidController()
{
    const qint64 now = Clock::elapsedUs();
    m_block.lastCallUs = now;
    m_lid.lastCallUs = now;
    m_sink.lastCallUs = now;
}

bool PidController::latchValue(double *value, double min, double max)
{
    if (*value < min) {
        *value = min;
        return true;
    }
    if (*value > max) {
        *value = max;
        return true;
    }
    return false;
}

double PidController::step(Loop &loop, double kp, double ti, double kd, double setpoint, double measured)
{
    const double error = setpoint - measured;
    const qint64 now = Clock::elapsedUs();
    const double dt = double(now - loop.lastCallUs) / kUsPerSecond;
    // Without a time step there is no rate and no integral step: keep the last drive.
    if (dt <= 0.0)
        return loop.lastOutput;
    // The derivative acts on the measurement, not the error, so a setpoint change gives no kick.
    // Example: setpoint 95, measured 90, dt 0.1 s, integral 0 before: integral 0.5, out = 0.05 ×
    // (0.5/100 + 5) ≈ 0.25.
    const double rate = (measured - loop.previousInput) / dt;
    const double integralStep = error * dt;
    loop.integral += integralStep;
    double out = kp * (loop.integral / ti + error - kd * rate);
    // Anti-windup: a saturated output takes this call's contribution back.
    if (latchValue(&out, m_outMin, m_outMax))
        loop.integral -= integralStep;
    loop.lastCallUs = now;
    loop.previousInput = measured;
    loop.lastOutput = out;
    return out;
}

double PidController::compute(double setpoint, double measured)
{
    return step(m_block, m_kp, m_ti, m_kd, setpoint, measured);
}

double PidController::computelid(double setpoint, double measured)
{
    return step(m_lid, m_lidKp, m_lidTi, m_lidKd, setpoint, measured);
}

double PidController::compuHeatSink(double setpoint, double measured)
{
    return step(m_sink, kSinkKp, kSinkTi, kSinkKd, setpoint, measured);
}
