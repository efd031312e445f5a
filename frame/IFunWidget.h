#ifndef IFUNWIDGET_H
#define IFUNWIDGET_H

#include <QString>
#include <QVariant>
#include <QWidget>

// Base of every full-screen page. A screen never calls the main window or
// another screen: it asks for things through its three signals, and the main
// window drives it only through the virtual operations below.
class IFunWidget : public QWidget
{
    Q_OBJECT

public:
    // Screen ids; the enumerator text is what the screen factory logs.
    enum WidgetType {
        WGT_MAINMENU = 0,
        WGT_MEASURE = 1,
        WGT_REVIEW = 2,
        WGT_SETTING = 3,
        WGT_SYS_CAL = 4,
        WGT_SYS_INIT = 5,
        WGT_SHUTDOWN = 6,
        WGT_INFO = 7,
        WGT_DATE_SET = 8,
        WGT_SYSTEM_SET = 9,
        WGT_REPORT_SET = 10,
        WGT_PRINT_SET = 11,
        WGT_COM_SET = 12,
        WGT_TOUCH_CALIBRATION = 13,
        WGT_DATA_MANAGE = 14,
        WGT_Password = 15,
        WGT_MAINTENANCE = 16,
        WGT_LOCATING_SET = 17,
        WGT_TEMP_SET = 18,
        WGT_DA_SET = 19,
        WGT_LED_SET = 20,
        WGT_WIND_SW_TEST = 21,
        WGT_ISN_SET = 22,
        WGT_LED_ARG_SET = 23,
        WGT_TEMP_ARG_SET = 24,
        WGT_FAMHEX_CROSS_SET = 25,
        WGT_OTHER_TEST_SET = 26,
        WGT_SCREEN_TEST_SET = 27,
        WGT_BUTUN_TEST_SET = 28,
        WGT_AGENTMANAGE = 30
    };
    Q_ENUM(WidgetType)

    explicit IFunWidget(QWidget *parent = nullptr);
    ~IFunWidget() override;

    // Set by the main window each time the screen is shown.
    bool m_isUdiskIn;
    bool m_isPrintIdle;
    // The screen allows the long press on the logo to open the settings menu.
    bool m_isAllowUiJump;
    // The instrument serial number as it was when the screen was made.
    QString m_isn;
    // A newer software version is on offer (shared by every screen).
    static bool m_ishaveNewver;

public slots:
    // Each time the screen becomes current.
    virtual void initWidget() = 0;
    virtual void updateWidget(QVariant data);
    // False vetoes leaving; `back` is true when the back button asks.
    virtual bool isQuit(bool back);
    // Leaving: hides the screen. Screens rebuilt at every visit delete
    // themselves here (see deleteOnQuit).
    virtual void quit();
    // Title-bar name; an empty text keeps the title as it was.
    virtual QString getNameStr() = 0;
    // A line written here asks LinkLog::eventLine() first: a board can send
    // the frames behind these events without end.
    virtual void serialEventHandle(int id, QVariant data);
    virtual void isDoneTask(bool done);
    virtual void httpRequestEvent(int id, QVariant data);

signals:
    void switchFunctionWidget(int id, QVariant data = QVariant(-1));
    void sendCmd(int cmd, QVariant data = QVariant(-1));
    void switchDialogWidget(int type, QVariant data = QVariant(-1));

protected:
    // The quit() of a screen that is rebuilt at its next visit: closes and
    // deletes `instance` and clears the class's pointer to it.
    template <class T>
    static void deleteOnQuit(T *&instance)
    {
        T *screen = instance;
        instance = nullptr;
        if (screen) {
            screen->close();
            delete screen;
        }
    }
};

#endif
