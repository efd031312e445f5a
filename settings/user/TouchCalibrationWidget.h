/*
 * Declares the calibration screen as a single instance: the constructor is private, so GetInstance
 * builds it and quit gives it up.
 */
#ifndef TOUCHCALIBRATIONWIDGET_H
#define TOUCHCALIBRATIONWIDGET_H

#include "frame/IFunWidget.h"

namespace Ui {
class TouchCalibrationWidget;
}

// A screen with one button that runs the five-point touch calibration.
class TouchCalibrationWidget : public IFunWidget
{
    Q_OBJECT

public:
    static TouchCalibrationWidget *GetInstance();
    // Deletes the instance so the next GetInstance builds a new one.
    static void resetForTest();
    ~TouchCalibrationWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void quit() override;

private slots:
    void on_btn_calibrate_clicked();

private:
    explicit TouchCalibrationWidget(QWidget *parent = nullptr);

    Ui::TouchCalibrationWidget *ui;

    static TouchCalibrationWidget *m_pInstance;
};

#endif
