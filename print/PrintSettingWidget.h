#ifndef PRINTSETTINGWIDGET_H
#define PRINTSETTINGWIDGET_H

#include "frame/IFunWidget.h"

#include <QTimer>

namespace Ui {
class PrintSettingWidget;
}

// The print settings: report title, printer and print mode. Nothing is saved
// while the screen is open; leaving it asks whether to save what changed,
// logs each saved change with its old and new value and deletes the screen,
// so every visit starts from the stored values. A 2 s press on the top-left
// corner toggles the maintenance mark.
class PrintSettingWidget : public IFunWidget
{
    Q_OBJECT

public:
    static constexpr int kTitleMaxLength = 50;
    static constexpr int kLongPressMs = 2000;

    static PrintSettingWidget *GetInstance();
    ~PrintSettingWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void quit() override;

private slots:
    void on_ch_titleLineEdit_textEdited(QString text);
    void on_showCtlBtn_pressed();
    void on_showCtlBtn_released();
    void time_out_event();
    void ctl_switch_change(bool on);

private:
    explicit PrintSettingWidget(QWidget *parent = nullptr);

    Ui::PrintSettingWidget *ui;
    QString m_oldTitle;
    int m_oldDevice;
    int m_oldMode;
    QTimer m_pressTimer;

    static PrintSettingWidget *m_pInstance;
};

#endif
