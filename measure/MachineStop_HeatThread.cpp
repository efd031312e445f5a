/*
 * Runs the blocking engine stop in this thread, then cuts the engine's readings and end report off
 * from the screen; the temperature and state reports stay connected.
 */
#include "measure/MachineStop_HeatThread.h"

#include "instrument/MachineControl.h"
#include "measure/MeasureWidget.h"

MachineStop_HeatThread::MachineStop_HeatThread(MeasureWidget *screen, MachineControl *engine)
    : QThread(nullptr)
    , m_screen(screen)
    , m_engine(engine)
{
}

void MachineStop_HeatThread::run()
{
    MeasureWidget::stopEngine(m_engine);
    // The temperature and fault reports stay connected until the engine goes.
    QObject::disconnect(m_engine, SIGNAL(readFluoreSig(QVariant)), m_screen, SLOT(ReadFloureEventHandle(QVariant)));
    QObject::disconnect(m_engine, SIGNAL(stopMachine(bool)), m_screen, SLOT(MachineStopSta(bool)));
}
