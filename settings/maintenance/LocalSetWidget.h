#ifndef LOCALSETWIDGET_H
#define LOCALSETWIDGET_H

#include "frame/IFunWidget.h"

namespace Ui {
class LocalSetWidget;
}
class GpioController;
class QTimer;
class TemperatureController;

// Fan test with the heat-sink temperature, indicator lamps, the run mode
// (number of cycles of a test run), the service export of raw data and logs
// to the USB stick, and the emptying of the result database.
class LocalSetWidget : public IFunWidget
{
    Q_OBJECT

public:
    enum TestStatus : quint8 {
        STATUS_IDLE = 0,
        STATUS_RUNNING = 1,
        STATUS_ERROR = 3
    };

    static constexpr unsigned kFanPeriodNs = 40000;
    // The archiver may run long on a full stick; beyond this it is stopped.
    static constexpr int kExportTimeoutMs = 10 * 60 * 1000;

    // Fan duty for a run at setting p (0..100), at stop and on leaving.
    static unsigned fanRunDuty(int p, bool proportionalFan);
    static unsigned fanStopDuty(bool proportionalFan);
    static unsigned fanLeaveDuty(bool proportionalFan);
    // Cycles of a test run for an entry of the run-mode list, and the entry of a mode.
    static int runModeOfIndex(int index);
    static int indexOfRunMode(int mode);

    static LocalSetWidget *GetInstance();
    static void resetForTest();
    ~LocalSetWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    bool isQuit(bool back) override;
    void quit() override;
    void serialEventHandle(int id, QVariant data) override;

    void initMotor();
    void updateButtonSta();
    void updateCurStatus(TestStatus status);
    void errStatusHandle();
    TestStatus status() const { return m_status; }
    bool isExporting() const { return m_exporting; }

private slots:
    void timerHandle();
    void readTimerHandle();
    void on_btnTest_clicked();
    void on_btnstop_clicked();
    void on_turnOn_clicked();
    void on_turnOff_clicked();
    void on_btnTest_2_clicked();
    void on_exportData_clicked();
    void on_exportData_2_clicked();

private:
    explicit LocalSetWidget(QWidget *parent = nullptr);

    Ui::LocalSetWidget *ui;
    bool m_isFunVer0 = true;
    GpioController *m_gpio;
    TemperatureController *m_temperature;
    TestStatus m_status = STATUS_IDLE;
    QTimer *m_timer;
    QTimer *m_readTimer;
    int m_tick = 0;
    bool m_exporting = false;

    static LocalSetWidget *m_pInstance;
};

#endif
