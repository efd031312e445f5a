/*
 * Main window of the instrument UI: it owns the title and info bars, swaps screens and dialogs in
 * and out beneath them, and keeps a back history of screen ids. Screens and dialogs reach it only
 * through signals. sendCtlCmdSlot routes their commands to the server client, to its own handlers
 * or, queued, to the serial link running in a worker thread. Events from the link, the print
 * thread and the server client come back through serialEventSlot, printEvent and httpEventSlot,
 * and go to the open dialog or else the current screen. While a negative-acknowledgement box is
 * modal, later events wait in a bounded queue and are replayed once it closes.
 */
#include "frame/MainWindow.h"

#include "frame/Beep.h"
#include "frame/ControlCmdId.h"
#include "frame/DialogWidgetFactory.h"
#include "frame/FrameWorkers.h"
#include "frame/FunWidgetFactory.h"
#include "frame/IDialogWidget.h"
#include "frame/IFunWidget.h"
#include "frame/MessageDialog.h"
#include "frame/TimePoint.h"
#include "frame/WifiConnect.h"
#include "frame/WorkEventId.h"
#include "frame/widgets/TouchCalibration.h"
#include "instrument/GpioController.h"
#include "instrument/TemperatureController.h"
#include "keyboard/frmInput2019.h"
#include "platform/Clock.h"
#include "platform/SysRoot.h"
#include "serialPortProc/LinkFrame.h"
#include "serialPortProc/LinkLog.h"
#include "services/Common.h"
#include "storage/DbManage.h"
#include "services/SystemConfig.h"
#include "ui_MainWindow.h"

#include "measure/MeasureWidget.h"
#include "services/LogOpt.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <iterator>

// Set at the end of the constructor and cleared by the destructor, so GetInstance returns null
// before and after.
MainWindow *MainWindow::m_pInstance = nullptr;

namespace {

const char kDevDir[] = "/dev/";
// Device and mount paths are always passed through SysRoot::path before they are used.
const char kUdiskNode[] = "/dev/udisk11110";
const char kPrinterNode[] = "/dev/lp0";
const char kUdiskMountDir[] = "/run/media/udisk11110";
const char kStyleSheet[] = ":/qss/%1.css";
const char kScreenshotSuffix[] = "_Debug.jpg";

// Millisecond values go through Clock::interval before they are used as timer intervals.
constexpr int kClockMs = 1000;
constexpr int kLongPressMs = 1000;
// Wait in fileChangedSlot before the device nodes are checked.
constexpr int kDevSettleMs = 100;
// Screens and dialogs placed under the title bar are moved down by this many pixels.
constexpr int kTitleBarHeight = 65;
// Value of m_outTimecount that means no countdown is running; systemTimerHandle never decrements
// it.
constexpr int kStopped = -1;
constexpr int kRunTimeMargin = 10;   // seconds added to the sequence's run time
// Number of print ways: index 0 (manual) and index 1 (realtime) of m_printCount.
constexpr int kPrintWays = 2;
constexpr int kLanguageSpanish = 0;
constexpr int kLanguageEnglish = 1;
// This period and kFanDutyNs are passed, in nanoseconds, to GpioController::procFunPWM.
constexpr unsigned kFanPeriodNs = 40000;
// Operation-log entries of the main window.
constexpr int kLogPowerOn = 4;
constexpr int kLogShutdown = 5;
constexpr int kLogUncleanPowerOff = 6;
constexpr unsigned kFanDutyNs = 1000;

// The data the main window's own screen switches carry.
QVariant emptyData()
{
    return QVariant(QString::fromLatin1(""));
}

// Screens that the main window's switches treat specially.
enum : int {
    ID_MAINMENU = IFunWidget::WGT_MAINMENU,
    ID_MEASURE = IFunWidget::WGT_MEASURE,
    ID_REVIEW = IFunWidget::WGT_REVIEW,
    ID_SETTING = IFunWidget::WGT_SETTING,
    ID_SYS_CAL = IFunWidget::WGT_SYS_CAL,
    ID_SHUTDOWN = IFunWidget::WGT_SHUTDOWN,
    ID_INFO = IFunWidget::WGT_INFO,
    ID_DATE_SET = IFunWidget::WGT_DATE_SET,
    ID_PRINT_SET = IFunWidget::WGT_PRINT_SET,
    ID_DATA_MANAGE = IFunWidget::WGT_DATA_MANAGE,
    ID_PASSWORD = IFunWidget::WGT_Password,
    ID_LOCATING_SET = IFunWidget::WGT_LOCATING_SET,
    ID_ISN_SET = IFunWidget::WGT_ISN_SET,
    ID_TEMP_ARG_SET = IFunWidget::WGT_TEMP_ARG_SET,
    ID_SCREEN_TEST = IFunWidget::WGT_SCREEN_TEST_SET,
    ID_BUTTON_TEST = IFunWidget::WGT_BUTUN_TEST_SET,
    ID_AGENTMANAGE = IFunWidget::WGT_AGENTMANAGE
};

// Linear search of a fixed-size array; N is deduced, so callers pass no table size.
template <size_t N>
bool contains(const int (&table)[N], int value)
{
    return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

// Screens left without being kept in the back history.
const int kNotInHistory[] = {ID_PASSWORD, ID_SCREEN_TEST, ID_BUTTON_TEST};
// Test screens after which the history stands as if they were left by back.
const int kTestScreens[] = {ID_SCREEN_TEST, ID_BUTTON_TEST};
// Screens whose leaving tells the server client so.
const int kServerScreens[] = {ID_INFO, ID_DATA_MANAGE};
// Screens that may hand a print job to the print thread.
const int kPrintScreens[] = {ID_MEASURE, ID_REVIEW, ID_SYS_CAL};

// Commands carried out by the main window and commands for the server client;
// every other id goes to the serial link.
const int kFrameCommands[] = {CMD_GET_TIMESEQ_TIMES, CMD_START_TIMESEQ, CMD_BACK_BTN_SHOW,
                              CMD_HOME_BTN_ENABLE, CMD_TOUCH_CALIBRATION, CMD_BACK, CMD_PRINT_MANUAL,
                              CMD_PRINT_REALTIME, CMD_SHUTDOWN_BTN_HIDE, CMD_KEY_CLICK,
                              CMD_READ_TEST_TEMP, CMD_REBIND_LAN, CMD_REOPEN_DB, CMD_NTP_SWITCH,
                              CMD_COMMIT_DB, CMD_CLEAR_DB};
// sendCtlCmdSlot checks this table first, so an id listed here goes to the server client even if
// kFrameCommands also lists it.
const int kServerCommands[] = {CMD_SAMPLE_UPLOAD, CMD_SINGLE_SAMPLE_UPLOAD, CMD_SAMPLE_INFO_DOWNLOAD,
                               CMD_SAMPLE_DOWNLOAD, CMD_PING_SERVER, CMD_GET_UPGRADE_PACKAGE_INFO,
                               CMD_UPGRADE_PACKAGE_DOWNLOAD, CMD_LEAVE_SERVER_SCREEN,
                               CMD_CLEAR_SERVER_SAMPLE, CMD_PART_SAMPLE_UPLOAD, CMD_DEVICE_VERSION};

// Server results and progress that reach a screen, and the screens they reach.
const int kServerResults[] = {37, 39, 40, 41, 42, 43, 44, 45, 46, 48, 52};
// httpEventSlot passes a server event on only when its id is in kServerResults and the current
// screen is in this list; every other event is dropped.
const int kServerResultScreens[] = {ID_REVIEW, ID_INFO, ID_DATA_MANAGE, ID_ISN_SET, ID_AGENTMANAGE};

// Texts of a negative acknowledgement by its error code; any other code
// gives the last one.
const char *const kAckErrors[] = {
    nullptr,
    QT_TRANSLATE_NOOP("MainWindow", "非法帧类型!"),
    QT_TRANSLATE_NOOP("MainWindow", "非本单元指令!"),
    QT_TRANSLATE_NOOP("MainWindow", "非法命令标识!"),
    QT_TRANSLATE_NOOP("MainWindow", "参数高位错误!"),
    QT_TRANSLATE_NOOP("MainWindow", "指令长度错误!"),
    QT_TRANSLATE_NOOP("MainWindow", "样本位错误!"),
};
// cmdAckErr takes kAckErrors[code] for codes 1 to 6 and this text for any other code. Code 0 lands
// here too, so the null first entry is never read.
const char kAckOtherError[] = QT_TRANSLATE_NOOP("MainWindow", "其它错误!");

// How the bars and buttons stand for a screen id.
enum class Vis { Left, Shown, Hidden };

// One row per screen id. It says whether the screen sits below the title bar, how each bar and
// button is set (Left means untouched), and whether entering the screen clears the back history,
// turns the temperature display on or hides the cursor.
struct LayoutRule
{
    int id;
    bool underTitleBar;
    Vis titleBar;
    Vis infoBar;
    Vis shutdownBtn;
    Vis homeBtn;
    Vis backBtn;
    bool clearHistory;
    bool tempDisplayOn;
    bool hideCursor;
};

// Ids not listed get kOtherLayout. Example: ID_MEASURE sits 65 px down, shows the title bar, info
// bar and shutdown button, hides home and back, and clears the history.
const LayoutRule kLayouts[] = {
    // id       under  title        info         shutdown     home         back         clear  temp   cursor
    {ID_MAINMENU, false, Vis::Hidden, Vis::Shown, Vis::Shown, Vis::Hidden, Vis::Hidden, true, true, false},
    {ID_MEASURE, true, Vis::Shown, Vis::Shown, Vis::Shown, Vis::Hidden, Vis::Hidden, true, false, false},
    {IFunWidget::WGT_SYS_INIT, false, Vis::Hidden, Vis::Hidden, Vis::Left, Vis::Left, Vis::Left, false, false, true},
    {ID_SHUTDOWN, false, Vis::Hidden, Vis::Hidden, Vis::Left, Vis::Left, Vis::Left, false, false, true},
    {ID_SCREEN_TEST, false, Vis::Hidden, Vis::Hidden, Vis::Hidden, Vis::Left, Vis::Left, false, false, false},
    {ID_BUTTON_TEST, false, Vis::Hidden, Vis::Hidden, Vis::Hidden, Vis::Left, Vis::Left, false, false, false},
};
// Default for every other id: placed below the title bar, back shown, shutdown hidden, and the
// home button's visibility left as it was.
const LayoutRule kOtherLayout =
    {-1, true, Vis::Shown, Vis::Shown, Vis::Hidden, Vis::Left, Vis::Shown, false, false, false};

// Linear scan in which the first row with the id wins.
const LayoutRule &layoutOf(int id)
{
    for (const LayoutRule &rule : kLayouts) {
        if (rule.id == id)
            return rule;
    }
    return kOtherLayout;
}

// Vis::Left does nothing, so the widget keeps whatever earlier layouts or commands gave it.
void apply(QWidget *widget, Vis vis)
{
    if (vis == Vis::Shown)
        widget->show();
    else if (vis == Vis::Hidden)
        widget->hide();
}

void addOperationLog(int id)
{
    LogOpt::GetInstance()->addLog(id, QStringList());
}

// Directory that the watcher follows, and the path that fileChangedSlot compares a reported change
// against.
QString mappedDevDir()
{
    return SysRoot::path(QString::fromLatin1(kDevDir));
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    Q_INIT_RESOURCE(resources);
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);

    // Runs before any device scan has set m_isUdiskIn, so the USB icon starts hidden; the scan in
    // bulidFrame shows it only when the node exists.
    updateUSBIcon(false);
    updateDateFormat();
    initAppFrame();
    bulidFrame();
    updateLisIcon(false);
    setPrint();
    initBunstatu();
    // Set only after the frame is built, so GetInstance returns null to code that runs during
    // construction.
    m_pInstance = this;

    const QString version = Common::GetInstance()->getSoftwareVer();
    ui->softwareVerLab->setText(version);
    qDebug() << "softwareVer:" << version;

    // Not parented; the destructor deletes both after the worker threads have stopped.
    m_gpio = new GpioController;
    m_tempReader = new TemperatureController(nullptr);
}

MainWindow::~MainWindow()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;

    // The instrument is switched off with the window up; on a PC the worker
    // threads are ended here so that the process can leave cleanly.
    if (m_wifiConnect)
        m_wifiConnect->stopTimer();
    // Every worker thread is asked to quit and is joined before any thread or worker object is
    // deleted.
    for (QThread *thread : {m_serialThread, m_lanThread, m_httpThread, m_printThread, m_wifiThread}) {
        if (thread) {
            thread->quit();
            thread->wait();
        }
    }
    delete m_wifiConnect;
    // m_httpThread is left out because it was created with this window as parent, so Qt deletes it
    // with the window.
    for (QThread *thread : {m_serialThread, m_lanThread, m_printThread, m_wifiThread})
        delete thread;

    // Screens are single instances with lives of their own: they outlive the window.
    for (IFunWidget *screen : findChildren<IFunWidget *>(QString(), Qt::FindDirectChildrenOnly))
        screen->setParent(nullptr);
    delete m_tempReader;
    delete m_gpio;
    delete ui;
}

MainWindow *MainWindow::GetInstance()
{
    return m_pInstance;
}

// Not owned. CMD_REOPEN_DB, CMD_CLEAR_DB and CMD_COMMIT_DB log and drop the command while this is
// null.
void MainWindow::setDbManage(DbManage *db)
{
    m_db = db;
}

QTime MainWindow::getTimePoint()
{
    return TimePoint::getTimePoint();
}

bool MainWindow::isTimeout(QTime start, qint64 sec)
{
    return TimePoint::isTimeout(start, sec);
}

void MainWindow::backBtmSetHidden(bool hide)
{
    ui->backBtn->setHidden(hide);
}

// ---------------------------------------------------------------- construction

void MainWindow::initAppFrame()
{
    // An application that already has a style sheet keeps it; setStyle runs only when none is set.
    if (qApp->styleSheet().isEmpty())
        setStyle();
    // Loads m_testTemp from the configuration by way of the command router.
    sendCtlCmdSlot(CMD_READ_TEST_TEMP, QVariant(0));
}

void MainWindow::setStyle()
{
    // Builds :/qss/app.css from the template. A file that cannot be opened leaves an empty sheet,
    // which clears any application style.
    QFile file(QString::fromLatin1(kStyleSheet).arg(QStringLiteral("app")));
    QString sheet;
    if (file.open(QIODevice::ReadOnly)) {
        sheet = QString::fromLatin1(file.readAll());
        file.close();
    }
    qApp->setStyleSheet(sheet);
    qApp->setPalette(QPalette(QColor(QStringLiteral("#F0F0F0"))));
}

void MainWindow::bulidFrame()
{
    m_devWatcher = new QFileSystemWatcher(this);
    m_devWatcher->addPath(mappedDevDir());
    connect(m_devWatcher, SIGNAL(directoryChanged(QString)), this, SLOT(fileChangedSlot(QString)));
    // The direct call sets the U-disk and printer state from nodes already present at start; later
    // changes arrive through the watcher.
    fileChangedSlot(mappedDevDir());

    // Each worker gets a thread of its own only when its object exists.
    m_serialLink = FrameWorkers::makeSerialLink();
    if (m_serialLink) {
        // The serial port object runs in its own thread, and commands reach it only as queued
        // invocations (see handOverToSerialLink).
        QObject *link = m_serialLink->object();
        m_serialThread = new QThread;
        connect(link, SIGNAL(sendSerialEvent(int, QVariant)), this, SLOT(serialEventSlot(int, QVariant)));
        // Signals are connected before moveToThread. Auto connections choose at emit time, so once
        // sender and receiver live in different threads they deliver queued.
        link->moveToThread(m_serialThread);
        m_serialThread->start(QThread::InheritPriority);
    }

    m_lanLink = FrameWorkers::makeLanLink();
    if (m_lanLink) {
        m_lanThread = new QThread;
        connect(m_lanLink, SIGNAL(sendnetEvent(int, QVariant)), this, SLOT(networkEventSlot(int, QVariant)));
        connect(this, SIGNAL(UpdateSocketInfo()), m_lanLink, SLOT(rebuildUdpSocket()));
        m_lanLink->moveToThread(m_lanThread);
        m_lanThread->start(QThread::InheritPriority);
    }

    m_httpClient = FrameWorkers::makeHttpClient();
    if (m_httpClient) {
        // Unlike the other worker threads, this one is parented to the window, and the client is
        // released with deleteLater when the thread finishes.
        m_httpThread = new QThread(this);
        connect(m_httpThread, SIGNAL(finished()), m_httpClient, SLOT(deleteLater()));
        m_httpClient->moveToThread(m_httpThread);
        connect(m_httpClient, SIGNAL(signal_sendHttpEvent(int, QVariant)), this, SLOT(httpEventSlot(int, QVariant)));
        connect(this, SIGNAL(sendHttpRequest(int, QVariant)), m_httpClient, SLOT(slot_sendHttpRequest(int, QVariant)));
        m_httpThread->start(QThread::InheritPriority);
    }

    m_printDispatcher = FrameWorkers::makePrintDispatcher();
    if (m_printDispatcher) {
        m_printThread = new QThread;
        connect(m_printThread, SIGNAL(finished()), m_printDispatcher, SLOT(deleteLater()));
        connect(this, SIGNAL(startPrint(int, int, QVariant)), m_printDispatcher, SLOT(startPrint(int, int, QVariant)));
        connect(this, SIGNAL(setPrinterType(int)), m_printDispatcher, SLOT(setPrinterType(int)));
        connect(m_printDispatcher, SIGNAL(sendPrinterEvent(int, QVariant)), this, SLOT(printEvent(int, QVariant)));
        m_printDispatcher->moveToThread(m_printThread);
        m_printThread->start(QThread::InheritPriority);
    }

    m_sysTimer = new QTimer(this);
    // Ticks about once a second and drives both the clock label and the time-sequence countdown.
    m_sysTimer->setInterval(Clock::interval(kClockMs));
    connect(m_sysTimer, SIGNAL(timeout()), this, SLOT(systemTimerHandle()));
    m_sysTimer->start();
}

void MainWindow::initBunstatu()
{
    // Long press: pressing the logo starts the timer and releasing stops it, so only a press held
    // for the full interval reaches slotSub, which stops the timer and so fires once per hold.
    m_longPressTimer = new QTimer(this);
    m_longPressTimer->setInterval(Clock::interval(kLongPressMs));
    connect(ui->btnUishow, SIGNAL(pressed()), m_longPressTimer, SLOT(start()));
    connect(ui->btnUishow, SIGNAL(released()), m_longPressTimer, SLOT(stop()));
    connect(m_longPressTimer, SIGNAL(timeout()), this, SLOT(slotSub()));
}

void MainWindow::run()
{
    // Startup shows the measure screen first, then checks the shutdown flag.
    switchFunctionWidgetSlot(ID_MEASURE, emptyData());
    Common::GetInstance()->moveFormToCenter(this);
    show();

    SystemConfig *config = SystemConfig::GetInstance();
    if (config->getShutdownFlag() == 1)
        addOperationLog(kLogUncleanPowerOff);   // power lost without the shutdown question
    else
        config->setShutdownFlag(1);
    addOperationLog(kLogPowerOn);

    wifiTest();
}

void MainWindow::wifiTest()
{
    // A second call keeps the existing thread and monitor.
    if (m_wifiThread)
        return;
    m_wifiThread = new QThread;
    m_wifiConnect = new WifiConnect;
    connect(m_wifiConnect, SIGNAL(sendWifiStaru(bool)), this, SLOT(dealWifiSig(bool)));
    connect(m_wifiConnect, SIGNAL(sendEthernetStaru(bool)), this, SLOT(dealEthernetSig(bool)));
    // The same WiFi status signal also drives the monitor's own NTP slot.
    connect(m_wifiConnect, SIGNAL(sendWifiStaru(bool)), m_wifiConnect, SLOT(NtpUpdateTime(bool)));
    connect(this, SIGNAL(senmNtpOnOff(bool)), m_wifiConnect, SLOT(NtpUpdateTimeOnOff(bool)));
    m_wifiConnect->moveToThread(m_wifiThread);
    m_wifiThread->start(QThread::InheritPriority);
}

// ---------------------------------------------------------------- title and info bar

void MainWindow::updateLisIcon(bool show)
{
    ui->netLabel->setVisible(show);
}

void MainWindow::dealWifiSig(bool on)
{
    ui->netLabel->setVisible(on);
}

void MainWindow::dealEthernetSig(bool on)
{
    ui->netLabel_2->setVisible(on);
}

void MainWindow::updateTempValue(QVariant value)
{
    const double temp = value.toDouble();
    // -1 stands for no reading and shows as ---. Any other value shows one decimal; for example
    // 37.04 shows as 37.0℃.
    const QString text = (temp == -1) ? QStringLiteral("---") : QString::number(temp, 'f', 1);
    ui->tempLabel->setText(QStringLiteral("%1℃").arg(text));
}

void MainWindow::updateSysTime()
{
    const QDateTime now = Clock::now();
    TimePoint::set(now.time());
    ui->timeLabel->setText(now.toString(m_timeFormat));
}

void MainWindow::updateDateFormat()
{
    const auto format = static_cast<DateFormat>(SystemConfig::GetInstance()->getDateFormat());
    // The configured date part followed by 24-hour time. It is refreshed when the date-setting
    // screen is left.
    m_timeFormat = QStringLiteral("%1 HH:mm:ss").arg(Common::GetInstance()->getDateFormatStr(format));
}

void MainWindow::setPrint()
{
    // Only a running print thread is told the printer type. This also runs when the print-setting
    // screen is left.
    if (m_printThread && m_printThread->isRunning())
        emit setPrinterType(SystemConfig::GetInstance()->getPrintDevice());
}

void MainWindow::updateUSBIcon(bool present)
{
    ui->usbLabel->setVisible(present);
    // Also passed through the event router so the current screen or dialog hears of it;
    // m_isUdiskIn must already hold the new value, because the WS_UDISK_CHECK case copies it into
    // the screen.
    serialEventSlot(WS_UDISK_CHECK, QVariant(present));
}

void MainWindow::systemTimerHandle()
{
    updateSysTime();
    // m_outTimecount is loaded by WS_GET_TIMES and counts down once per tick, but only while
    // CMD_START_TIMESEQ has armed it. Reaching 0 posts WS_TIMESEQ_TIMEOUT, which stops it.
    // Example: a 30 s sequence loads 40, and the timeout comes after 40 ticks.
    if (m_outTimecount != kStopped && m_countdownArmed) {
        --m_outTimecount;
        if (m_outTimecount == 0)
            serialEventSlot(WS_TIMESEQ_TIMEOUT, QVariant(0));
    }
}

void MainWindow::hideCursor()
{
    // A newly attached pointing device must not bring the cursor back.
    const QCursor *cursor = QGuiApplication::overrideCursor();
    // The override cursor is a stack, so the blank cursor is pushed only when it is not already on
    // top; repeated calls add nothing.
    if (!cursor || cursor->shape() != Qt::BlankCursor)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

void MainWindow::fileChangedSlot(QString path)
{
    // Device nodes appear a moment after the directory changes.
    Clock::sleepMs(kDevSettleMs);
    // Only a change to the watched directory counts, and the settle delay happens even for other
    // paths.
    if (path != mappedDevDir())
        return;
    hideCursor();

    // Only changes produce events: a node that stays present or stays absent sends nothing.
    const bool udiskIn = QFile::exists(SysRoot::path(QString::fromLatin1(kUdiskNode)));
    if (udiskIn != m_isUdiskIn) {
        m_isUdiskIn = udiskIn;
        updateUSBIcon(udiskIn);
    }
    const bool lpIn = QFile::exists(SysRoot::path(QString::fromLatin1(kPrinterNode)));
    if (lpIn != m_isLpIn) {
        m_isLpIn = lpIn;
        serialEventSlot(WS_PRINTER_CHECK, QVariant(lpIn));
    }
}

void MainWindow::funTimerEvent()
{
    // Fan PWM is left alone while a measurement runs and on the locating and temperature-argument
    // screens.
    if (MeasureWidget::GetInstance()->getTestStatus() == MeasureWidget::STATUS_RUNNING ||
        m_curWidgetId == ID_LOCATING_SET || m_curWidgetId == ID_TEMP_ARG_SET)
        return;
    m_gpio->procFunPWM(kFanPeriodNs, kFanDutyNs);
}

// ---------------------------------------------------------------- input filter

void MainWindow::takeScreenshot()
{
    // Screenshots go only to a mounted U-disk; without one the key press just does nothing.
    const QString dir = SysRoot::path(QString::fromLatin1(kUdiskMountDir));
    if (!m_isUdiskIn || !QDir(dir).exists())
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QPixmap picture = screen->grabWindow(0);
    if (picture.isNull())   // platforms without a desktop grab give the window
        picture = screen->grabWindow(winId());
    // Named by the time of day: for example, a shot at 14:03:22 is saved as 140322_Debug.jpg in
    // the U-disk root.
    const QString name = Clock::now().toString(QStringLiteral("hhmmss")) + QString::fromLatin1(kScreenshotSuffix);
    picture.save(dir + QLatin1Char('/') + name, "JPG");
}

bool MainWindow::eventFilter(QObject *obj, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Qt hands a touch to the window object before the widget: click once,
        // at the widgets.
        if (obj->isWidgetType()) {
            // Each press, release and double-click on a widget sends a key-click command, which
            // beeps when sound is enabled. Right-button events are swallowed.
            sendCtlCmdSlot(CMD_KEY_CLICK, QVariant(true));
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
                return true;
        }
        return false;
    case QEvent::MouseMove:
        // Drag moves over the viewport of a scroll area whose parent has a name are swallowed.
        return obj->objectName().contains(QLatin1String("qt_scrollarea_viewport")) && obj->parent()
            && !obj->parent()->objectName().isEmpty();
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Backslash takes a screenshot, Escape is always swallowed, and Tab is swallowed only for
        // children of a scroll-area viewport.
        if (key == Qt::Key_Backslash) {
            takeScreenshot();
            return true;
        }
        if (key == Qt::Key_Escape)
            return true;
        if (key == Qt::Key_Tab)
            return obj->parent() && obj->parent()->objectName().contains(QLatin1String("qt_scrollarea_viewport"));
        return false;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        return true;
    default:
        return false;
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    // On a language change, the on-screen keyboard is retranslated, the font switches to a Latin
    // or CJK family according to the configured language, and setStyle reloads the style sheet and
    // palette.
    if (event->type() == QEvent::LanguageChange) {
        QFont font = QApplication::font();
        const int language = SystemConfig::GetInstance()->getSystemLanguage();
        frmInput2019::Instance()->reTranslateUI();
        const bool latin = language == kLanguageEnglish || language == kLanguageSpanish;
        font.setFamily(latin ? QStringLiteral("Segoe UI") : QStringLiteral("Microsoft YaHei"));
        QApplication::setFont(font);
        setStyle();
    }
    QMainWindow::changeEvent(event);
}

// ---------------------------------------------------------------- screen and dialog switching

void MainWindow::connectScreen(IFunWidget *screen, bool on)
{
    // Connect and disconnect must match one to one. The old screen is disconnected before it
    // quits, so its later signals no longer reach the window.
    if (on) {
        connect(screen, SIGNAL(switchFunctionWidget(int, QVariant)), this, SLOT(switchFunctionWidgetSlot(int, QVariant)));
        connect(screen, SIGNAL(switchDialogWidget(int, QVariant)), this, SLOT(switchDialogWidgetSlot(int, QVariant)));
        connect(screen, SIGNAL(sendCmd(int, QVariant)), this, SLOT(sendCtlCmdSlot(int, QVariant)));
    } else {
        disconnect(screen, SIGNAL(switchFunctionWidget(int, QVariant)), this, SLOT(switchFunctionWidgetSlot(int, QVariant)));
        disconnect(screen, SIGNAL(switchDialogWidget(int, QVariant)), this, SLOT(switchDialogWidgetSlot(int, QVariant)));
        disconnect(screen, SIGNAL(sendCmd(int, QVariant)), this, SLOT(sendCtlCmdSlot(int, QVariant)));
    }
}

void MainWindow::switchFunctionWidgetSlot(int id, QVariant data)
{
    // The current screen can veto the switch; a veto leaves everything unchanged, the history
    // included.
    if (m_curWidget) {
        if (!m_curWidget->isQuit(m_isBack))
            return;
        // A back switch pops the entry it is returning to, which on_backBtn_clicked took from the
        // end of the list.
        if (m_isBack && !prevWidgetIdList.isEmpty()) {
            const int dropped = prevWidgetIdList.takeLast();
            qDebug() << ": " << dropped;
        }
    }

    FunWidgetFactory factory;
    // An id the factory does not know, or a switch to the screen already current, does nothing
    // further.
    IFunWidget *target = factory.getFunWidget(static_cast<IFunWidget::WidgetType>(id));
    if (!target || target == m_curWidget)
        return;

    // Only a visible current screen is quit, recorded in the history and followed up.
    if (m_curWidget && !m_curWidget->isHidden()) {
        IFunWidget *old = m_curWidget;
        const int oldId = m_curWidgetId;
        connectScreen(old, false);
        // A screen rebuilt at every visit deletes itself in quit(): forget it first.
        m_curWidget = nullptr;
        m_curWidgetId = -1;
        old->quit();

        // A forward switch records the screen being left, unless the target is the main menu
        // (whose layout clears the list) or the screen left is a password or test screen. Example:
        // measure, then settings, then date set gives [1, 3].
        if (!m_isBack && id != ID_MAINMENU && !contains(kNotInHistory, oldId)) {
            prevWidgetIdList.append(oldId);
            qDebug() << "prevWidgetIdList add id: " << oldId;
        }
        // Leaving a test screen also drops the last entry. Example: a history of [2, 3] becomes
        // [2] when a test screen is left by a forward switch.
        if (contains(kTestScreens, oldId) && !prevWidgetIdList.isEmpty())
            prevWidgetIdList.removeLast();

        // Follow-up work for the screen just left: reload the date format, resend the printer
        // type, or tell the server client.
        if (oldId == ID_DATE_SET)
            updateDateFormat();
        else if (oldId == ID_PRINT_SET)
            setPrint();
        else if (contains(kServerScreens, oldId))
            sendCtlCmdSlot(CMD_LEAVE_SERVER_SCREEN, QVariant(0));
    }

    // Printing counts as idle only when neither the manual nor the realtime counter has a job
    // outstanding.
    target->m_isPrintIdle = m_printCount[0] == 0 && m_printCount[1] == 0;
    target->m_isUdiskIn = m_isUdiskIn;
    connectScreen(target, true);
    m_curWidget = target;
    m_curWidgetId = id;
    // Reparented on every visit, so a screen is a child of the window while current; the
    // destructor detaches the children again.
    target->setParent(this);
    target->initWidget();

    const QString name = target->getNameStr();
    // An empty name keeps the previous title text and icon.
    if (!name.isEmpty()) {
        if (id == ID_REVIEW)
            ui->nameLabel->setStyleSheet(tr("background-image: url(:/DataIcon);"));
        else if (id == ID_MEASURE)
            ui->nameLabel->setStyleSheet(tr("background-image: url(:/measuring);"));
        else
            ui->nameLabel->setStyleSheet(tr("background-image: url(:/SettIcon);"));
        ui->nameLabel_1->setText(name);
    }

    // Data passed with the switch reaches only the password screen; every other screen gets no
    // updateWidget call here.
    if (id == ID_PASSWORD)
        target->updateWidget(data);
    // The layout is applied after initWidget and before show. m_curWidget is already the new
    // screen, so the layout moves it into place.
    applyLayout(id);

    target->show();
    qDebug() << "prevWidgetIdList size: " << prevWidgetIdList.size();
}

void MainWindow::applyLayout(int id)
{
    const LayoutRule &rule = layoutOf(id);
    if (m_curWidget)
        m_curWidget->move(0, rule.underTitleBar ? kTitleBarHeight : 0);
    apply(ui->bootWidget, rule.titleBar);
    apply(ui->infoWidget, rule.infoBar);
    apply(ui->btnShutdown, rule.shutdownBtn);
    apply(ui->homeBtn, rule.homeBtn);
    apply(ui->backBtn, rule.backBtn);
    // Clearing the history also ends any back switch in progress.
    if (rule.clearHistory) {
        prevWidgetIdList.clear();
        m_isBack = false;
    }
    // In the code shown, the display is turned on only here, by the main-menu row, and off only by
    // the shutdown button.
    if (rule.tempDisplayOn)
        m_tempDisplayOn = true;
    if (rule.hideCursor)
        hideCursor();
}

void MainWindow::closeCurrentDialog()
{
    // The pointer is cleared before close so that anything reached while closing finds no current
    // dialog. All of the dialog's connections to the window are then cut, so a late sendEvent
    // cannot reach funDialogEventSlot.
    IDialogWidget *dialog = m_curDialog;
    m_curDialog = nullptr;
    if (dialog) {
        disconnect(dialog, nullptr, this, nullptr);
        dialog->close();
    }
}

void MainWindow::switchDialogWidgetSlot(int id, QVariant data)
{
    // An id that the factory returns nothing for does nothing, and leaves any open dialog as it
    // is.
    DialogWidgetFactory factory(nullptr);
    IDialogWidget *dialog = factory.getDialogWidget(static_cast<IDialogWidget::DialogType>(id));
    if (!dialog)
        return;

    // A visible dialog is replaced, not stacked.
    if (m_curDialog && !m_curDialog->isHidden())
        closeCurrentDialog();

    connect(dialog, SIGNAL(sendEvent(int)), this, SLOT(funDialogEventSlot(int)));
    connect(dialog, SIGNAL(sendCmd(int, QVariant)), this, SLOT(sendCtlCmdSlot(int, QVariant)));
    dialog->m_isPrintIdle = m_printCount[0] == 0 && m_printCount[1] == 0;
    dialog->m_isLpIn = m_isLpIn;
    dialog->m_isUdiskIn = m_isUdiskIn;

    // Set before updateDialog, so an immediate sendEvent finds the new dialog as current.
    // closeCurrentDialog then clears it, which the check below detects.
    m_curDialog = dialog;
    dialog->setParent(this);
    dialog->updateDialog(data);
    // A dialog may answer at once, inside updateDialog; it is gone then.
    if (m_curDialog != dialog)
        return;
    m_curDialogId = id;
    // Shown under the title bar with the screen hidden behind it; funDialogEventSlot shows the
    // screen again.
    dialog->move(0, kTitleBarHeight);
    dialog->show();
    if (m_curWidget)
        m_curWidget->hide();
}

void MainWindow::funDialogEventSlot(int id)
{
    // Events from a dialog that is already closed are ignored.
    if (!m_curDialog)
        return;
    if (m_curWidget)
        m_curWidget->show();
    if (m_curWidgetId == ID_MEASURE)
        ui->btnShutdown->show();

    // Every known answer closes the dialog, and the refresh and task answers then call the screen.
    // An unknown answer logs and leaves the dialog open.
    switch (id) {
    case IDialogWidget::DLG_EVENT_CLOSE:
        closeCurrentDialog();
        break;
    case IDialogWidget::DLG_EVENT_CLOSE_REFRESH:
        closeCurrentDialog();
        if (m_curWidget)
            m_curWidget->updateWidget(emptyData());
        break;
    case IDialogWidget::DLG_EVENT_TASK_DONE:
    case IDialogWidget::DLG_EVENT_TASK_UNDONE:
        closeCurrentDialog();
        if (m_curWidget)
            m_curWidget->isDoneTask(id == IDialogWidget::DLG_EVENT_TASK_DONE);
        break;
    default:
        qDebug() << "void MainWindow::funDialogEventSlot(int)" << "default...";
        break;
    }
    // Cleared even on an unknown answer, so the back button then navigates between screens instead
    // of asking the dialog.
    m_curDialogId = -1;
}

void MainWindow::on_backBtn_clicked()
{
    // With a dialog open over a screen, back asks the dialog for its answer and ignores answers
    // outside 0 to 3. Otherwise it returns to the last history entry, or to the measure screen
    // when the history is empty.
    if (m_curDialog && m_curDialogId != -1 && m_curWidgetId != -1) {
        const int answer = m_curDialog->getBackType();
        if (answer >= IDialogWidget::DLG_EVENT_CLOSE && answer <= IDialogWidget::DLG_EVENT_TASK_UNDONE)
            funDialogEventSlot(answer);
    } else {
        const int target = prevWidgetIdList.isEmpty() ? int(ID_MEASURE) : prevWidgetIdList.last();
        // Set only for the length of the switch, which uses it to pop the history and to skip
        // recording the screen left.
        m_isBack = true;
        switchFunctionWidgetSlot(target, emptyData());
        m_isBack = false;
    }
    // Whatever happened, the current screen, unchanged if it vetoed the switch, gets an update
    // carrying the empty-string data.
    if (m_curWidget)
        m_curWidget->updateWidget(emptyData());
    qDebug() << "on_backBtn_clicked" << 1155;
}

void MainWindow::on_homeBtn_clicked()
{
    // An open dialog is closed without an answer, so the screen gets no refresh or task callback.
    if (m_curDialog) {
        closeCurrentDialog();
        m_curDialogId = -1;
    }
    if (m_curWidget && m_curWidget->isHidden())
        m_curWidget->show();
    switchFunctionWidgetSlot(ID_MAINMENU, emptyData());
}

void MainWindow::on_btnShutdown_clicked()
{
    // Modal yes/no question, where a result of 0 cancels the shutdown.
    auto *box = new MessageDialog(tr("是否退出程序并关机？"), MessageDialog::STYLE_YES_NO, true, QString(), nullptr);
    if (box->exec() == 0)
        return;
    m_tempDisplayOn = false;
    // Clearing the flag before the shutdown screen marks a clean power-off for the check in the
    // next run.
    SystemConfig::GetInstance()->setShutdownFlag(0);
    addOperationLog(kLogShutdown);
    switchFunctionWidgetSlot(ID_SHUTDOWN, emptyData());
}

void MainWindow::slotSub()
{
    m_longPressTimer->stop();
    qDebug() << "this is a uibut pressed";
    // Opens the settings screen only when the current screen allows it and no dialog is open; the
    // measure screen's reagent list is cleared first.
    if (!m_curWidget || !m_curWidget->m_isAllowUiJump || m_curDialog)
        return;
    MeasureWidget::GetInstance()->m_reagentItemList.clear();
    switchFunctionWidgetSlot(ID_SETTING, emptyData());
}

// ---------------------------------------------------------------- command router

void MainWindow::handOverToSerialLink(int cmd, const QVariant &data)
{
    if (!m_serialLink) {
        qDebug() << "no serial link, command dropped:" << cmd;
        return;
    }
    // The link object lives in its own thread: commands go there queued, in order.
    SerialLinkPort *link = m_serialLink;
    // The lambda runs in the link's thread. link, cmd and data are captured by value, so the call
    // does not depend on this stack frame.
    QMetaObject::invokeMethod(link->object(), [link, cmd, data] { link->sendCtlCmd(cmd, data); },
                              Qt::QueuedConnection);
}

void MainWindow::sendCtlCmdSlot(int cmd, QVariant data)
{
    // Routing order: server commands first, then anything this window does not handle goes to the
    // serial link, and the rest is handled in the switch below.
    if (contains(kServerCommands, cmd)) {
        if (!m_httpClient)
            qDebug() << "no server client, command dropped:" << cmd;
        // With no client, nothing is connected to this signal, so the emit reaches no one.
        emit sendHttpRequest(cmd, data);
        return;
    }
    if (!contains(kFrameCommands, cmd)) {
        handOverToSerialLink(cmd, data);
        return;
    }

    switch (cmd) {
    case CMD_GET_TIMESEQ_TIMES: {
        if (!m_serialLink) {
            qDebug() << "no serial link, command dropped:" << cmd;
            break;
        }
        // A direct call into the link object from this thread. The result plus the 10 s margin
        // comes back as WS_GET_TIMES. Example: 50 gives a countdown of 60, while -1 stays -1.
        const int times = m_serialLink->getTimeSequencTimes(data.toInt());
        serialEventSlot(WS_GET_TIMES, QVariant(times == -1 ? -1 : times + kRunTimeMargin));
        break;
    }
    case CMD_START_TIMESEQ: {
        // Arms the countdown that systemTimerHandle runs and that WS_TIMESEQ_DONE or
        // WS_TIMESEQ_TIMEOUT end.
        m_countdownArmed = true;
        if (!m_serialLink) {
            qDebug() << "no serial link, command dropped:" << cmd;
            break;
        }
        SerialLinkPort *link = m_serialLink;
        const int seq = data.toInt();
        QMetaObject::invokeMethod(link->object(), [link, seq] { link->sendTimingSequenc(seq); },
                                  Qt::QueuedConnection);
        break;
    }
    case CMD_BACK_BTN_SHOW:
        // On the measure screen the back button stays hidden, whatever is requested.
        ui->backBtn->setVisible(data.toBool() && m_curWidgetId != ID_MEASURE);
        break;
    case CMD_HOME_BTN_ENABLE:
        ui->homeBtn->setEnabled(data.toBool());
        break;
    case CMD_TOUCH_CALIBRATION: {
        // The window is hidden and the cursor kept blank while calibration runs modally.
        // Afterwards the device scan runs again and the dialog's result goes out as
        // WS_TOUCH_CALIBRATION.
        hide();
        hideCursor();
        int result = 0;
        {
            // Scoped so that the calibration widget is destroyed before the window is shown again.
            TouchCalibration calibration(nullptr);
            result = calibration.exec();
        }
        hideCursor();
        show();
        fileChangedSlot(mappedDevDir());
        serialEventSlot(WS_TOUCH_CALIBRATION, QVariant(result));
        break;
    }
    case CMD_BACK:
        on_backBtn_clicked();
        break;
    case CMD_PRINT_MANUAL:
    case CMD_PRINT_REALTIME: {
        if (!m_printThread || !m_printThread->isRunning())
            break;
        // Way 0 is manual and way 1 realtime; printEvent decrements the counter of that way.
        const int way = cmd == CMD_PRINT_MANUAL ? 0 : 1;
        // Only a job that went to the print thread will ever come back as done.
        if (printProc(way, data))
            ++m_printCount[way];
        break;
    }
    case CMD_SHUTDOWN_BTN_HIDE:
        ui->btnShutdown->setHidden(data.toBool());
        break;
    case CMD_KEY_CLICK:
        // With sound switched off in the configuration, the beeper is always set off.
        if (SystemConfig::GetInstance()->getSoundOnOff() == 1)
            Beep::GetInstance()->setSoundSW(data.toBool());
        else
            Beep::GetInstance()->setSoundSW(false);
        break;
    case CMD_READ_TEST_TEMP:
        m_testTemp = float(SystemConfig::GetInstance()->getTestTemp());
        break;
    case CMD_REBIND_LAN:
        emit UpdateSocketInfo();
        break;
    case CMD_REOPEN_DB: {
        if (!m_db) {
            qDebug() << "no database manager, command dropped:" << cmd;
            break;
        }
        // A clear or an import reopens the database itself and reports its outcome to the screen.
        if (data.userType() == qMetaTypeId<DbFileRequest *>()) {
            m_db->perform(data.value<DbFileRequest *>());
            break;
        }
        // A plain reopen runs CreateAllTable whatever openDb returned, and shows a modal box only
        // when openDb returned 0.
        const int opened = m_db->openDb();
        m_db->CreateAllTable();
        if (opened == 0) {
            auto *box = new MessageDialog(tr("数据库密码错误或者已损坏,原文件已备份"), MessageDialog::STYLE_CONFIRM, true,
                                          QString(), nullptr);
            box->exec();
        }
        break;
    }
    case CMD_CLEAR_DB:
        // The manager closes the connection before the file goes.
        if (m_db)
            m_db->clearDatabase();
        else
            qDebug() << "no database manager, command dropped:" << cmd;
        break;
    case CMD_NTP_SWITCH:
        emit senmNtpOnOff(data.toBool());
        break;
    case CMD_COMMIT_DB:
        if (m_db)
            m_db->commitExecToDb();
        else
            qDebug() << "no database manager, command dropped:" << cmd;
        break;
    default:
        break;
    }
}

bool MainWindow::printProc(int way, QVariant data)
{
    // Only the screens in kPrintScreens may print. Any other screen gets false, so no counter is
    // raised.
    if (!contains(kPrintScreens, m_curWidgetId))
        return false;
    emit startPrint(way, 0, data);
    return true;
}

void MainWindow::printEvent(int id, QVariant data)
{
    Q_UNUSED(data)
    if (id >= 0 && id < kPrintWays && m_printCount[id] > 0)
        --m_printCount[id];
    // The print-done id is the way. Counters never drop below zero, and ids outside 0 to 1 change
    // nothing. The screen hears only after the last job of both ways is done; for example, counts
    // of 1 and 1 followed by one manual done give 0 and 1, and nothing is delivered.
    if (m_printCount[0] != 0 || m_printCount[1] != 0 || !m_curWidget)
        return;
    // While an acknowledgement box is modal, the notice is queued with an invalid QVariant, which
    // tells the replay loop to call deliverPrintDone instead of serialEventSlot.
    if (m_ackBoxOpen) {
        holdEvent(WS_PRINT_DONE, QVariant());
        return;
    }
    deliverPrintDone();
}

void MainWindow::deliverPrintDone()
{
    // A dialog takes precedence, and only a screen has its idle flag set.
    if (m_curDialog) {
        m_curDialog->serialEventHandle(WS_PRINT_DONE, QVariant(0));
    } else if (m_curWidget) {
        m_curWidget->m_isPrintIdle = true;
        m_curWidget->serialEventHandle(WS_PRINT_DONE, QVariant(0));
    }
}

void MainWindow::httpEventSlot(int id, QVariant data)
{
    if (m_curWidget && contains(kServerResults, id) && contains(kServerResultScreens, m_curWidgetId))
        m_curWidget->httpRequestEvent(id, data);
}

void MainWindow::networkEventSlot(int id, QVariant data)
{
    Q_UNUSED(id)
    Q_UNUSED(data)
}

// ---------------------------------------------------------------- event routing

void MainWindow::serialEventSlot(int id, QVariant data)
{
    // cmdAckErr runs a nested event loop, so link events can arrive here while its box is showing.
    if (m_ackBoxOpen) {
        // One link-error box at a time: the errors it hides are counted, not queued.
        if (id == WS_CMD_ACK_ERR)
            ++m_hiddenAckErrors;
        else
            holdEvent(id, data);
        return;
    }

    switch (id) {
    case WS_GET_TIMES:
        m_outTimecount = data.toInt();
        qDebug() << "m_outTimecount: " << m_outTimecount;
        break;
    case WS_TIMESEQ_DONE: {
        // Only a status byte of 1 in the frame counts as the sequence being done.
        if (LinkFrame::field(data.toByteArray(), WS_FRAME_STATUS_BYTE) == 1) {
            // Only the end of a sequence that was started ends its countdown.
            if (m_countdownArmed) {
                m_countdownArmed = false;
                m_outTimecount = kStopped;
            } else if (LinkLog::eventLine()) {
                qDebug() << "sequence done with no sequence started: countdown left as it is";
            }
        }
        break;
    }
    case WS_TIMESEQ_TIMEOUT:
        m_countdownArmed = false;
        m_outTimecount = kStopped;
        break;
    case WS_TEMP_VALUE:
        // Temperature readings go only to the info bar, never to a screen or dialog, so this case
        // returns instead of breaking.
        if (m_tempDisplayOn)
            updateTempValue(data);
        return;
    case WS_UDISK_CHECK:
        if (m_curWidget)
            m_curWidget->m_isUdiskIn = m_isUdiskIn;
        break;
    case WS_CMD_ACK_ERR:
        // A box that was shown lets the event through to the screen; an acknowledgement frame with
        // no code is swallowed.
        if (!cmdAckErr(data))
            return;
        break;
    default:
        break;
    }

    deliverEvent(id, data);

    // Once the box has closed, the count of dropped events is logged once and reset.
    if (!m_ackBoxOpen && m_droppedEvents > 0) {
        qDebug() << m_droppedEvents << "events dropped while the box was open";
        m_droppedEvents = 0;
    }
    // What arrived while a box was open follows now, in order.
    while (!m_ackBoxOpen && !m_heldEvents.isEmpty()) {
        // Replay re-enters serialEventSlot, so a held negative acknowledgement can open a new box.
        // The loop condition then stops the replay, and the remaining events stay held.
        const HeldEvent held = m_heldEvents.takeFirst();
        if (held.id == WS_PRINT_DONE && !held.data.isValid())
            deliverPrintDone();
        else
            serialEventSlot(held.id, held.data);
    }
}

// A box left open must not let a chatty link grow the queue without end.
void MainWindow::holdEvent(int id, const QVariant &data)
{
    // Held events are capped at kMaxHeldEvents. Overflow is counted and logged once for each box,
    // since serialEventSlot resets the count after the box closes.
    if (m_heldEvents.size() >= kMaxHeldEvents) {
        if (m_droppedEvents++ == 0)
            qDebug() << "more than" << kMaxHeldEvents << "events held behind the box, later ones dropped";
        return;
    }
    m_heldEvents.append({id, data});
}

void MainWindow::deliverEvent(int id, const QVariant &data)
{
    // The dialog gets the event first and the screen otherwise; with neither, the event is lost.
    if (m_curDialog)
        m_curDialog->serialEventHandle(id, data);
    else if (m_curWidget)
        m_curWidget->serialEventHandle(id, data);
}

bool MainWindow::cmdAckErr(QVariant frame)
{
    // The error code is the frame's status byte, and a negative value is treated as no code at
    // all.
    const int code = LinkFrame::field(frame.toByteArray(), WS_FRAME_STATUS_BYTE);
    if (code < 0) {
        qDebug() << "negative acknowledgement without error code ignored";
        return false;
    }
    const int count = int(std::size(kAckErrors));
    const char *text = (code > 0 && code < count) ? kAckErrors[code] : kAckOtherError;

    // tr translates the chosen source text at run time in the MainWindow context that
    // QT_TRANSLATE_NOOP marked it with.
    auto *box = new MessageDialog(tr(text), MessageDialog::STYLE_CONFIRM, true, QString(), nullptr);
    // The flag spans the nested loop of exec, so events arriving meanwhile are held or counted by
    // serialEventSlot.
    m_ackBoxOpen = true;
    box->exec();
    m_ackBoxOpen = false;
    if (m_hiddenAckErrors > 0) {
        qDebug() << m_hiddenAckErrors << "more negative acknowledgements while the box showed, not shown";
        m_hiddenAckErrors = 0;
    }
    return true;
}
