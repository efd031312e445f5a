#ifndef DEVICEINFOWIDGET_H
#define DEVICEINFOWIDGET_H

#include "frame/IFunWidget.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

class QTimer;
class StickFileUpdate;
class Ui_DeviceInfoWidget;

// The information screen: the instrument's identity and versions, and the
// place of the software update from a package on the USB stick (or
// downloaded by the server client) and of the firmware upload to the lower
// board. Everything runs on the GUI thread; every wait keeps the event loop
// running, so stick events and the title bar stay live during an update.
class DeviceInfoWidget : public IFunWidget
{
    Q_OBJECT

public:
    static DeviceInfoWidget *GetInstance();
    // Test hook: deletes the screen so that the next GetInstance() makes a new one.
    static void resetForTest();
    ~DeviceInfoWidget() override;

    void onProgressBar(int seconds, QString text);
    void onProgressBarStop(QString text);
    void delayMsecTimeIM(int ms);
    void updateButtonSta();
    bool isExist(QString path);
    int dealCmdResult(QByteArray frame);

    // Software update
    int upgradefirmware();
    bool otaUpdateInit();
    bool studyOtafiles();
    int checkfirmware();
    bool chickVerUpgrade(QString newVer, QString oldVer);
    QString getFileSha1(QString path);
    bool barWithShow1(int step);
    int updateRecoverFiles();

    // Firmware upload to the lower board, and the older per-file path that starts it
    void getmcufileinfo(int target);
    void mcu_Upgrade();
    void mcu_Upgrade2();
    void mcu_Upgrade_check(int target);
    void oldUpgrade();
    // One step of the older path; false when it failed.
    bool barWithShow(int step);

signals:
    void mcuUploadEnded();

public slots:
    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void serialEventHandle(int id, QVariant data) override;
    void httpRequestEvent(int id, QVariant data) override;

    void on_updateBtn_clicked();
    void onTimeUpdate();
    void timerHandle();
    void timerHandle2();

private:
    explicit DeviceInfoWidget(QWidget *parent = nullptr);

    // One firmware target: its file, the byte that names it and its reply timer.
    struct McuTarget
    {
        int target;
        const char *file;
        QTimer *timer;
        char *timeouts;
        const char *doneText;
        const char *checkingText;
    };
    McuTarget mcuTarget(int target);
    void sendMcuBlock(int target);
    void mcuTimeout(int target);
    void mcuReply(int id, const QByteArray &frame);
    void endMcuUpload(QTimer *timer, const QString &text);
    void mcuUploadStopped();
    void waitForMcuUpload();
    void startOldStep();
    // A failed step: says why and gives the title bar back; nothing reboots.
    void stopOldStep();
    void onFileStep(int step);

    // Runs a long command with the event loop alive, logging its output.
    bool runChild(const QString &label, const QString &outputLabel, int initialWaitMs, const QString &program,
                  const QStringList &args);
    bool runCommand(const QString &program, const QStringList &args);
    void sync(int times = 1);
    bool message(const QString &text, int style);
    void setTitleButtons(bool enabled);
    void halfwayThenFull();
    bool copyPackageFromStick(const QString &package);
    bool unpackPackage();
    bool rootfsListingIsSafe(const QString &archive);
    bool installKernel();
    bool installDeviceTree();
    bool stageRootfs();
    bool installApp();
    void finishAndReboot();

public:
    int m_mcuFileSize = 0;
    int m_mcuOffset = 0;
    char m_mcuTimeoutCount = 0;
    char m_mcuTimeoutCount2 = 0;
    bool m_isMcuCheck = false;
    QTimer *m_pMcuTimer;
    QTimer *m_pMcuTimer2;
    Ui_DeviceInfoWidget *ui;
    QTimer *m_pProgressTimer = nullptr;

    bool m_isUpdate = false;
    bool m_isUbootUpdate = false;
    bool m_isLinuxUpdate = false;
    bool m_isRootfsUpdate = false;
    bool m_isAppUpdate = false;
    bool m_isTimingfsUpdate = false;
    QString m_ubootVer;
    QString m_linuxVer;
    QString m_rootfsVer;
    QString m_appVer;

private:
    bool m_isBusy = false;         // an update or an upload is running on this screen
    bool m_isCopying = false;      // the package is being copied from the stick
    bool m_stickPulled = false;    // the stick went away during that copy
    bool m_bootMounted = false;    // the boot partition is mounted for the kernel and device tree
    bool m_databaseAside = false;  // the database was moved aside by this update
    bool m_mcuUploading = false;   // a firmware upload runs on its events
    StickFileUpdate *m_fileUpdate;

    static DeviceInfoWidget *m_pInstance;
};

#endif
