#ifndef MACHINESTOP_HEATTHREAD_H
#define MACHINESTOP_HEATTHREAD_H

#include <QThread>

class MachineControl;
class MeasureWidget;

// Stops one run's engine off the GUI thread (the stop blocks for seconds),
// then cuts the engine's readings and end report off from the screen. One
// per run, bound to that run's engine; it may be started again to stop the
// same engine once more.
class MachineStop_HeatThread : public QThread
{
    Q_OBJECT

public:
    MachineStop_HeatThread(MeasureWidget *screen, MachineControl *engine);

protected:
    void run() override;

private:
    MeasureWidget *m_screen;
    MachineControl *m_engine;
};

#endif
