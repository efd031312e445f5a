#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "frame/IDialogWidget.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTime>
#include <QVariant>

namespace Ui {
class MainWindow;
}
class DbManage;
class GpioController;
class TemperatureController;
class IFunWidget;
class QFileSystemWatcher;
class QThread;
class QTimer;
class SerialLinkPort;
class WifiConnect;

// The program's only top-level window: title bar, info bar, the current
// screen and the open dialog. It switches screens and dialogs, routes every
// control command to where it is carried out, delivers every event to the
// open dialog or the current screen, and runs the worker threads.
// main() makes the one instance; GetInstance() never makes a window.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Link events kept while an acknowledgement box is open.
    static constexpr int kMaxHeldEvents = 512;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    static MainWindow *GetInstance();

    // The database manager lent by start-up (commands 49 and 51).
    void setDbManage(DbManage *db);

    QTime getTimePoint();
    bool isTimeout(QTime start, qint64 sec);
    void backBtmSetHidden(bool hide);

    void run();

    // Read-only views of the switching state.
    int currentWidgetId() const { return m_curWidgetId; }
    int currentDialogId() const { return m_curDialogId; }
    IDialogWidget *currentDialog() const { return m_curDialog; }
    const QList<int> &backHistory() const { return prevWidgetIdList; }

    // The application style sheet and palette; set before any widget exists,
    // they are applied once instead of re-styling every screen.
    static void setStyle();
    void updateLisIcon(bool show);
    void updateTempValue(QVariant value);
    void updateSysTime();
    void updateDateFormat();
    void setPrint();
    void updateUSBIcon(bool present);
    bool printProc(int way, QVariant data);
    // Shows the box of a negative acknowledgement; false, with a log line,
    // when the frame carries no error code.
    bool cmdAckErr(QVariant frame);

signals:
    void setPrinterType(int type);
    void startPrint(int way, int type, QVariant data);
    void UpdateSocketInfo();
    void sendHttpRequest(int type, QVariant data);
    void senmNtpOnOff(bool on);

public slots:
    void switchFunctionWidgetSlot(int id, QVariant data = QVariant(QString()));
    void switchDialogWidgetSlot(int id, QVariant data);
    void funDialogEventSlot(int id);
    void on_backBtn_clicked();
    void on_homeBtn_clicked();
    void on_btnShutdown_clicked();
    void slotSub();

    void sendCtlCmdSlot(int cmd, QVariant data);
    void serialEventSlot(int id, QVariant data);
    void networkEventSlot(int id, QVariant data);
    void printEvent(int id, QVariant data);
    void httpEventSlot(int id, QVariant data);

    void fileChangedSlot(QString path);
    void systemTimerHandle();
    void dealWifiSig(bool on);
    void dealEthernetSig(bool on);
    void funTimerEvent();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct HeldEvent
    {
        int id;
        QVariant data;
    };

    void bulidFrame();
    void initBunstatu();
    void wifiTest();
    void initAppFrame();

    void applyLayout(int id);
    void closeCurrentDialog();
    void connectScreen(IFunWidget *screen, bool on);
    void deliverEvent(int id, const QVariant &data);
    void holdEvent(int id, const QVariant &data);
    void deliverPrintDone();
    void handOverToSerialLink(int cmd, const QVariant &data);
    void takeScreenshot();
    static void hideCursor();

    DbManage *m_db = nullptr;
    Ui::MainWindow *ui;
    IFunWidget *m_curWidget = nullptr;
    int m_curWidgetId = -1;
    bool m_isBack = false;
    QList<int> prevWidgetIdList;
    QPointer<IDialogWidget> m_curDialog;
    int m_curDialogId = -1;
    QFileSystemWatcher *m_devWatcher = nullptr;
    bool m_isUdiskIn = false;
    bool m_isLpIn = false;
    QTimer *m_sysTimer = nullptr;
    QTimer *m_longPressTimer = nullptr;
    QString m_timeFormat;

    SerialLinkPort *m_serialLink = nullptr;
    QObject *m_lanLink = nullptr;
    QObject *m_httpClient = nullptr;
    QObject *m_printDispatcher = nullptr;
    WifiConnect *m_wifiConnect = nullptr;
    QThread *m_serialThread = nullptr;
    QThread *m_lanThread = nullptr;
    QThread *m_httpThread = nullptr;
    QThread *m_printThread = nullptr;
    QThread *m_wifiThread = nullptr;

    bool m_countdownArmed = false;
    int m_outTimecount = -1;
    int m_printCount[2] = {0, 0};
    float m_testTemp = 0.0f;
    bool m_tempDisplayOn = false;

    // Other events that arrive while the negative-acknowledgement box is open wait here.
    bool m_ackBoxOpen = false;
    QList<HeldEvent> m_heldEvents;
    int m_droppedEvents = 0;
    // Negative acknowledgements that came while their box showed.
    int m_hiddenAckErrors = 0;

    GpioController *m_gpio = nullptr;
    TemperatureController *m_tempReader = nullptr;

    static MainWindow *m_pInstance;
};

#endif
