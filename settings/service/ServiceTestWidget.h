#ifndef SERVICETESTWIDGET_H
#define SERVICETESTWIDGET_H

#include "frame/IFunWidget.h"

class QLabel;
class ServiceTestCycle;

// A lower-board service screen. Its commands run through one test cycle that
// locks the screen's controls while busy and shows failures in its info label.
class ServiceTestWidget : public IFunWidget
{
    Q_OBJECT

public:
    void errStatusHandle();
    quint8 curStatus() const;

protected:
    ServiceTestWidget(quint8 timeoutStatus, quint8 finishedStatus, const char *failureHandlerName,
                      QWidget *parent);
    // Once the form is set up: where the cycle's failure texts go.
    void showFailuresIn(QLabel *infoLabel);

    virtual void setLocked(bool locked) = 0;
    // The screen's text for a failed status; a null text for none.
    virtual QString failureText(quint8 status) const = 0;

    ServiceTestCycle *const m_cycle;

private slots:
    void timerHandle();
};

#endif
