#ifndef MAINTENANCEWIDGET_H
#define MAINTENANCEWIDGET_H

#include "frame/IFunWidget.h"

#include <QMap>

namespace Ui {
class MaintenanceWidget;
}
class QToolButton;

// The maintenance menu behind the access code: one tile per service screen.
// Leaving it saves the settings into their backup copy.
class MaintenanceWidget : public IFunWidget
{
    Q_OBJECT

public:
    static MaintenanceWidget *GetInstance();
    static void resetForTest();
    ~MaintenanceWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    bool isQuit(bool back) override;

private slots:
    void funButtonEvent();

private:
    explicit MaintenanceWidget(QWidget *parent = nullptr);
    void initFunButton();

    Ui::MaintenanceWidget *ui;
    QMap<int, QToolButton *> m_funButtonMap;

    static MaintenanceWidget *m_pInstance;
};

#endif
