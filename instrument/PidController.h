#ifndef PIDCONTROLLER_H
#define PIDCONTROLLER_H

#include <QtGlobal>

// Three independent PID loops (Peltier block, heated lid, heat-sink fan)
// turning a temperature error into a drive level in [-1, 1]: positive asks
// for heating, negative for cooling. Each loop measures its own time step on
// the program clock between two of its calls.
class PidController
{
public:
    PidController();

    double compute(double setpoint, double measured);
    double computelid(double setpoint, double measured);
    double compuHeatSink(double setpoint, double measured);

    static bool latchValue(double *value, double min, double max);

    // Gains written directly by the run engine and the tuning screen; they
    // take effect at the loop's next step.
    double m_kp = 0.05;
    double m_ti = 100.0;
    double m_kd = 0.0;
    double m_lidKp = 0.05;
    double m_lidTi = 100.0;
    double m_lidKd = 0.0;

private:
    struct Loop {
        double previousInput = 0.0;
        double integral = 0.0;
        qint64 lastCallUs = 0;
        double lastOutput = 0.0;
    };

    double step(Loop &loop, double kp, double ti, double kd, double setpoint, double measured);

    double m_outMin = -1.0;
    double m_outMax = 1.0;
    Loop m_block;
    Loop m_lid;
    Loop m_sink;
};

#endif
