/*
 * The base of the service screens. The constructor creates a ServiceTestCycle owned by this
 * widget, wires its lock signal to the subclass's setLocked and its commands to
 * IFunWidget::sendCmd. The remaining methods forward to that cycle.
 */
#include "settings/service/ServiceTestWidget.h"

#include "settings/service/ServiceTestCycle.h"

#include <QLabel>

ServiceTestWidget::ServiceTestWidget(quint8 timeoutStatus, quint8 finishedStatus, const char *failureHandlerName,
                                     QWidget *parent)
    : IFunWidget(parent)
    , m_cycle(new ServiceTestCycle(timeoutStatus, finishedStatus, failureHandlerName,
                                   [this](quint8 s) { return failureText(s); }, this))
{
    connect(m_cycle, &ServiceTestCycle::locked, this, &ServiceTestWidget::setLocked);
    connect(m_cycle, &ServiceTestCycle::sendCmd, this, &IFunWidget::sendCmd);
}

void ServiceTestWidget::showFailuresIn(QLabel *infoLabel)
{
    connect(m_cycle, &ServiceTestCycle::failureShown, infoLabel, &QLabel::setText);
}

quint8 ServiceTestWidget::curStatus() const
{
    return m_cycle->status();
}

void ServiceTestWidget::errStatusHandle()
{
    m_cycle->fail();
}

void ServiceTestWidget::timerHandle()
{
    m_cycle->timerHandle();
}
