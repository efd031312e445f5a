#ifndef SHUTDOWNWIDGET_H
#define SHUTDOWNWIDGET_H

#include "frame/IFunWidget.h"

namespace Ui {
class ShutdownWidget;
}

// The last screen before the power goes: flushes the file systems and asks
// for the instrument to be switched off. It is never left.
class ShutdownWidget : public IFunWidget
{
    Q_OBJECT

public:
    static ShutdownWidget *GetInstance();
    static void resetForTest();
    ~ShutdownWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;

private:
    explicit ShutdownWidget(QWidget *parent = nullptr);

    Ui::ShutdownWidget *ui;

    static ShutdownWidget *m_pInstance;
};

#endif
