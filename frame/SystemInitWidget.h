#ifndef SYSTEMINITWIDGET_H
#define SYSTEMINITWIDGET_H

#include "frame/IFunWidget.h"

namespace Ui {
class SystemInitWidget;
}

// A start-up screen that waits for the lower board's initialisation result
// (event 3) and then asks for the main menu.
class SystemInitWidget : public IFunWidget
{
    Q_OBJECT

public:
    enum InitStatus : qint8 { INIT_FAILED = 0, INIT_RUNNING = 1, INIT_DONE = 2 };

    static SystemInitWidget *GetInstance();
    static void resetForTest();
    ~SystemInitWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void serialEventHandle(int id, QVariant data) override;

    void updateCurStatus(InitStatus status);
    void errStatusHandle();

private:
    explicit SystemInitWidget(QWidget *parent = nullptr);

    Ui::SystemInitWidget *ui;
    InitStatus m_curStatus;

    static SystemInitWidget *m_pInstance;
};

#endif
