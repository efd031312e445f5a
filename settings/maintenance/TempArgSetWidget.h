#ifndef TEMPARGSETWIDGET_H
#define TEMPARGSETWIDGET_H

#include "frame/IFunWidget.h"

namespace Ui {
class TempArgSetWidget;
}
class GpioController;
class PidController;
class QTimer;
class TemperatureController;

// Tuning of the block and lid PID gains: a local loop holds block and lid at
// their targets (the fan keeps the heat sink at 40 °C) while a chart shows
// both temperatures; "保存" stores the gains for the run engine.
class TempArgSetWidget : public IFunWidget
{
    Q_OBJECT

public:
    // Targets the block and the lid are allowed to hold: the span of the
    // run engine's own block set-points and lid set-points.
    static constexpr int kBlockTargetMin = 35;
    static constexpr int kBlockTargetMax = 107;
    static constexpr int kLidTargetMin = 0;
    static constexpr int kLidTargetMax = 106;

    struct BlockDrive
    {
        bool heat;
        unsigned duty;
    };
    // The drive laws of one tick, from the PID outputs.
    static BlockDrive blockDrive(double pidOut, unsigned period);
    static int lidDuty(double pidOut);
    static unsigned fanDuty(double pidOut, bool proportionalFan);
    // A reading the converter marks as none or as outside its table.
    static bool isInvalidReading(double celsius);

    static TempArgSetWidget *GetInstance();
    static void resetForTest();
    ~TempArgSetWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void quit() override;
    void serialEventHandle(int id, QVariant data) override;

    bool isRunning() const;

    static double tempnow;
    static double templid;

public slots:
    void dealTempRun();
    void dealTempInit();
    void timerHandle();
    void MachineHeatUp(double mubiao);
    void MachineLidControl(double templidset);
    void MachineHeatSinkControl(double tempSinkset);

private slots:
    void on_btnPIDset_clicked();
    void on_btnPIDset_2_clicked();
    void on_btnPIDsave_clicked();

private:
    explicit TempArgSetWidget(QWidget *parent = nullptr);
    void allToRest();
    void blockOff();

    bool m_isFunVer0 = true;
    Ui::TempArgSetWidget *ui;
    QTimer *m_timer;
    TemperatureController *m_temperature;
    GpioController *m_gpio;
    PidController *m_pid;
    unsigned m_pwmPeriod = 20000;
    bool m_isSensorVer0 = true;
    bool m_isLidSensorVer0 = true;
    double m_heatTarget = 0.0;
    double m_lidTarget = 0.0;

    static TempArgSetWidget *m_pInstance;
};

#endif
