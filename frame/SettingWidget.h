#ifndef SETTINGWIDGET_H
#define SETTINGWIDGET_H

#include "frame/IFunWidget.h"

#include <QMap>

namespace Ui {
class SettingWidget;
}
class QToolButton;

// The settings menu: a grid of tiles, each asking for one settings or service
// screen. The two service tiles open the access-code screen and hand it the
// screen to open after a correct code.
class SettingWidget : public IFunWidget
{
    Q_OBJECT

public:
    static SettingWidget *GetInstance();
    static void resetForTest();
    ~SettingWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;

private slots:
    void funButtonEvent();
    void on_btnAgentManage_clicked();

private:
    explicit SettingWidget(QWidget *parent = nullptr);
    void initFunButton();

    Ui::SettingWidget *ui;
    QMap<int, QToolButton *> m_btnMap;

    static SettingWidget *m_pInstance;
};

#endif
