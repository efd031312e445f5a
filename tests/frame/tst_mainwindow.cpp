/*
 * Qt Test suite for MainWindow that builds each window through WindowFixture, usually calls run(),
 * then drives it by calling its slots directly or by sending synthesized keys and mouse clicks.
 * Results are read back from named child widgets, from the events each RecScreen records, from
 * files under the fixture's root and from the threads of the fixture's workers. Several tests
 * change process-wide state (the Clock source and scale, the NetInterfaces provider, the
 * SystemConfig singleton), and cleanup() resets the first three after every test. Data-driven
 * tests pair each "_data" function with columns read back by QFETCH.
 */
#include "FrameStandIns.h"

#include "frame/ControlCmdId.h"
#include "frame/MainWindow.h"
#include "frame/TimePoint.h"
#include "frame/WorkEventId.h"
#include "platform/Clock.h"
#include "platform/NetInterfaces.h"
#include "services/SystemConfig.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

namespace {

// Counts what reaches it, to show what the window's filter lets through.
class Probe : public QWidget
{
public:
    using QWidget::QWidget;
    // Keys and button presses are appended in arrival order, so a swallowed event simply never
    // appears in these lists.
    QList<int> keys;
    QList<Qt::MouseButton> presses;

protected:
    void keyPressEvent(QKeyEvent *e) override { keys << e->key(); }
    void mousePressEvent(QMouseEvent *e) override { presses << e->button(); }
};

// Keeps the screen's recorded events whose first element equals id, in their original order, and
// returns an empty list when none match, so a test can check one id while ignoring the others.
QList<Event> eventsWithId(const RecScreen *screen, int id)
{
    QList<Event> list;
    for (const Event &e : screen->events) {
        if (e.first == id)
            list << e;
    }
    return list;
}

} // namespace

class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void stickAndPrinterNodes();
    void watcherSeesTheStick();
    void clockTickSetsTimePoint();
    void backslashTakesAScreenshot_data();
    void backslashTakesAScreenshot();
    void escapeAndRightClickAreSwallowed();
    void temperatureLabel_data();
    void temperatureLabel();
    void runSetsTheShutdownFlag_data();
    void runSetsTheShutdownFlag();
    void networkIcons();
    void workersLiveInTheirThreads();
    void workersGoWithTheWindow_data();
    void workersGoWithTheWindow();
    void bothBarsMatchTheirGeometry();
    void languageChangeSetsTheFont_data();
    void languageChangeSetsTheFont();
};

// Qt Test calls this after every test function and data row; resetting here keeps a
// stack-allocated ManualClock from staying installed as the Clock source once its test has
// returned.
void TstMainWindow::cleanup()
{
    Clock::setSource(nullptr);
    Clock::setScale(0);
    NetInterfaces::setProvider({});
}

void TstMainWindow::stickAndPrinterNodes()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->run();
    RecScreen *measure = f.screens.screen(IFunWidget::WGT_MEASURE);
    QVERIFY(measure);
    auto *usb = w->findChild<QLabel *>("usbLabel");
    const QString dev = f.root.path("/dev/");
    QVERIFY(usb->isHidden());

    f.root.writeFile("/dev/udisk11110", "");
    // The slot is called directly instead of waiting for the watcher, so each rescan happens
    // exactly when the test asks.
    w->fileChangedSlot(dev);
    QVERIFY(!usb->isHidden());
    QCOMPARE(eventsWithId(measure, WS_UDISK_CHECK), (QList<Event>{{WS_UDISK_CHECK, true}}));
    QVERIFY(measure->m_isUdiskIn);

    // A change that leaves both nodes as they were delivers nothing.
    f.root.writeFile("/dev/ttyUSB0", "");
    w->fileChangedSlot(dev);
    // Only "/dev/" itself counts.
    QFile::remove(f.root.path("/dev/udisk11110"));
    w->fileChangedSlot(f.root.path("/dev/input/"));
    // Still one event: the ttyUSB0 node changed neither tracked node, and the "/dev/input/" path
    // was ignored even though the stick had already been removed.
    QCOMPARE(measure->events.size(), 1);

    // This rescan of "/dev/" finally sees the removed stick, bringing the count to two events.
    w->fileChangedSlot(dev);
    QVERIFY(usb->isHidden());
    QCOMPARE(eventsWithId(measure, WS_UDISK_CHECK).last(), Event(WS_UDISK_CHECK, false));
    QVERIFY(!measure->m_isUdiskIn);

    f.root.writeFile("/dev/lp0", "");
    w->fileChangedSlot(dev);
    QVERIFY(usb->isHidden());
    QCOMPARE(measure->events.last(), Event(WS_PRINTER_CHECK, true));
    // Three events in order: stick in, stick out, printer in; the printer node never shows the USB
    // label.
    QCOMPARE(measure->events.size(), 3);
}

void TstMainWindow::watcherSeesTheStick()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->run();
    f.root.writeFile("/dev/udisk11110", "");
    // QTRY_VERIFY keeps processing events until the condition holds or it times out, so here the
    // window's own watcher must notice the new node; the count of 1 checks that it is reported
    // once.
    QTRY_VERIFY(!w->findChild<QLabel *>("usbLabel")->isHidden());
    QCOMPARE(eventsWithId(f.screens.screen(IFunWidget::WGT_MEASURE), WS_UDISK_CHECK).size(), 1);
}

void TstMainWindow::clockTickSetsTimePoint()
{
    ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58)));
    WindowFixture f;
    Clock::setSource(&clock);
    MainWindow *w = f.make();
    QVERIFY(!w->getTimePoint().isValid());
    w->systemTimerHandle();
    QCOMPARE(w->getTimePoint().toString("hh:mm:ss"), QStringLiteral("23:59:58"));
    QCOMPARE(w->findChild<QLabel *>("timeLabel")->text(), QStringLiteral("2024-03-05 23:59:58"));
    const QTime start = w->getTimePoint();
    // 23:59:58 plus 7 s gives 00:00:05, so the new time of day is numerically smaller than start
    // and isTimeout is tested across the wrap.
    clock.advanceMs(7000);   // past midnight
    w->systemTimerHandle();
    QVERIFY(w->isTimeout(start, 3));
    QVERIFY(!w->isTimeout(start, 4));
}

void TstMainWindow::backslashTakesAScreenshot_data()
{
    QTest::addColumn<bool>("stick");
    QTest::addColumn<bool>("mountDir");
    QTest::addColumn<bool>("written");
    QTest::newRow("stick and mount") << true << true << true;
    QTest::newRow("no stick") << false << true << false;
    QTest::newRow("stick, no mount dir") << true << false << false;
}

void TstMainWindow::backslashTakesAScreenshot()
{
    QFETCH(bool, stick);
    QFETCH(bool, mountDir);
    QFETCH(bool, written);

    // The clock reads 14:07:09, so the expected file name is that time as hhmmss:
    // "140709_Debug.jpg".
    ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    WindowFixture f;
    Clock::setSource(&clock);
    if (stick)
        f.root.writeFile("/dev/udisk11110", "");
    if (mountDir)
        QDir().mkpath(f.root.path("/run/media/udisk11110"));
    MainWindow *w = f.make();
    // As an application-wide event filter, the window sees keys sent to any widget; the backslash
    // never reaches the editor, so its text stays empty.
    qApp->installEventFilter(w);
    w->run();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    auto *editor = new QLineEdit(f.current());
    editor->show();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Backslash);
    QCOMPARE(editor->text(), QString());
    // Only the row with both the stick node and the mount directory expects a file, and then it
    // must load as an image.
    QCOMPARE(f.root.exists("/run/media/udisk11110/140709_Debug.jpg"), written);
    if (written)
        QVERIFY(!QImage(f.root.path("/run/media/udisk11110/140709_Debug.jpg")).isNull());
}

void TstMainWindow::escapeAndRightClickAreSwallowed()
{
    WindowFixture f;
    // Pre-filling the file with "x" means a "1" read back afterwards can only have been written by
    // the window.
    f.root.writeFile("/sys/class/leds/beep/brightness", "x");
    SystemConfig::GetInstance()->setSoundOnOff(1);
    MainWindow *w = f.make();
    qApp->installEventFilter(w);
    w->run();

    auto *probe = new Probe(f.current());
    probe->setFocusPolicy(Qt::StrongFocus);
    probe->resize(100, 100);
    probe->show();
    probe->setFocus();

    QTest::keyClick(probe, Qt::Key_Escape);
    QTest::keyClick(probe, Qt::Key_A);
    // Escape is swallowed and A passes, so only A reaches the probe.
    QCOMPARE(probe->keys, QList<int>{Qt::Key_A});

    QTest::mousePress(probe, Qt::RightButton);
    QVERIFY(probe->presses.isEmpty());
    QCOMPARE(f.root.readFile("/sys/class/leds/beep/brightness"), QByteArray("1"));   // the click still sounds
    // The right button is released first so the left press arrives as a fresh press.
    QTest::mouseRelease(probe, Qt::RightButton);
    QTest::mousePress(probe, Qt::LeftButton);
    QCOMPARE(probe->presses, QList<Qt::MouseButton>{Qt::LeftButton});
}

void TstMainWindow::temperatureLabel_data()
{
    // The value is carried as a QVariant as serialEventSlot takes it; the rows check the dashed
    // form for -1.0 and one-decimal rounding, 95.04 becoming "95.0".
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("no value") << QVariant(-1.0) << QStringLiteral("---℃");
    QTest::newRow("value") << QVariant(37.3) << QStringLiteral("37.3℃");
    QTest::newRow("rounded") << QVariant(95.04) << QStringLiteral("95.0℃");
}

void TstMainWindow::temperatureLabel()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    WindowFixture f;
    MainWindow *w = f.make();
    w->run();
    auto *label = w->findChild<QLabel *>("tempLabel");

    // Event 25 shows nothing before the main menu has switched the display on.
    w->serialEventSlot(WS_TEMP_VALUE, value);
    QCOMPARE(label->text(), QString());
    w->switchFunctionWidgetSlot(IFunWidget::WGT_MAINMENU);
    w->serialEventSlot(WS_TEMP_VALUE, value);
    QCOMPARE(label->text(), text);
    // ... and never goes further.
    QVERIFY(eventsWithId(f.screens.screen(IFunWidget::WGT_MAINMENU), WS_TEMP_VALUE).isEmpty());
}

namespace {
// Globals, since a QtMessageHandler is a plain function and cannot capture test state.
QList<int> g_logIds;
QtMessageHandler g_previousHandler = nullptr;

// Operation-log entries as the window asks for them, in order.
void collectLogIds(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    // Matches either prefix followed by whitespace and digits, so "addLog id: 6" yields 6; every
    // message is still passed on to the previous handler.
    static const QRegularExpression entry(QStringLiteral("^(addLog id:|operation log entry dropped:)\\s+(\\d+)$"));
    const QRegularExpressionMatch m = entry.match(msg);
    if (m.hasMatch())
        g_logIds << m.captured(2).toInt();
    g_previousHandler(type, context, msg);
}
} // namespace

void TstMainWindow::runSetsTheShutdownFlag_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QList<int>>("entries");
    // Each row gives the shutdown flag stored before run() and the ids expected to be logged
    // during it, in order.
    QTest::newRow("orderly last time") << 0 << QList<int>{4};
    QTest::newRow("power lost last time") << 1 << QList<int>{6, 4};
}

void TstMainWindow::runSetsTheShutdownFlag()
{
    QFETCH(int, flag);
    QFETCH(QList<int>, entries);

    WindowFixture f;
    SystemConfig::GetInstance()->setShutdownFlag(flag);
    MainWindow *w = f.make();
    g_logIds.clear();
    // The handler is installed only around run(), so only entries logged while running are
    // collected.
    g_previousHandler = qInstallMessageHandler(collectLogIds);
    w->run();
    qInstallMessageHandler(g_previousHandler);

    QCOMPARE(g_logIds, entries);
    // Whatever the stored flag was, run() leaves it at 1.
    QCOMPARE(SystemConfig::GetInstance()->getShutdownFlag(), 1);
    QVERIFY(w->isVisible());
    QVERIFY(f.screens.screen(IFunWidget::WGT_MEASURE)->isVisible());
}

void TstMainWindow::networkIcons()
{
    // Read with acquire and written with release, so the flag can be flipped while the provider is
    // being queried outside the test's own code.
    QAtomicInt wifiUp(1);
    NetInterfaces::setProvider([&wifiUp](const QString &name) {
        NetInterfaceInfo info;
        info.exists = true;
        // Every interface exists, but only wlan0 is up and running, and only while the flag is 1.
        info.up = info.running = (name == QLatin1String("wlan0")) ? wifiUp.loadAcquire() == 1 : false;
        return info;
    });
    WindowFixture f;
    Clock::setScale(20);
    MainWindow *w = f.make();
    auto *wifi = w->findChild<QLabel *>("netLabel");
    auto *eth = w->findChild<QLabel *>("netLabel_2");
    QVERIFY(wifi->isHidden());
    QVERIFY(!eth->isHidden());
    w->run();
    // After run() polling shows the Wi-Fi icon and hides the Ethernet one, reversing the state
    // right after construction.
    QTRY_VERIFY(!wifi->isHidden());
    QTRY_VERIFY(eth->isHidden());
    wifiUp.storeRelease(0);
    QTRY_VERIFY(wifi->isHidden());
}

void TstMainWindow::workersLiveInTheirThreads()
{
    WindowFixture f;
    MainWindow *w = f.make();
    QObject *objects[] = {f.workers->serial->object(), f.workers->lan, f.workers->http.data(), f.workers->print.data()};
    QSet<QThread *> threads;
    for (QObject *o : objects) {
        QVERIFY(o->thread() != w->thread());
        QVERIFY(o->thread()->isRunning());
        threads << o->thread();
    }
    // Four distinct running threads, none of them the GUI thread.
    QCOMPARE(threads.size(), 4);
    // The printer chosen in the settings reaches the dispatcher at construction.
    QTRY_COMPARE(f.workers->print->calls().value(0), Event(-2, SystemConfig::GetInstance()->getPrintDevice()));
}

void TstMainWindow::workersGoWithTheWindow_data()
{
    QTest::addColumn<bool>("http");
    QTest::newRow("server client") << true;
    QTest::newRow("print dispatcher") << false;
}

// A rebuilt window must not leave its workers behind, and each goes in its
// own thread, the only one that touches it.
void TstMainWindow::workersGoWithTheWindow()
{
    QFETCH(bool, http);
    WindowFixture f;
    f.make();
    QPointer<RecWorker> worker = http ? f.workers->http : f.workers->print;
    QThread *const home = worker->thread();
    QThread *deletedIn = nullptr;
    // With no context object the lambda runs directly in whichever thread emits destroyed,
    // recording where the worker was deleted.
    connect(worker.data(), &QObject::destroyed, [&deletedIn] { deletedIn = QThread::currentThread(); });

    qApp->removeEventFilter(f.window.get());
    f.window.reset();
    // Deletion happens asynchronously in the worker's thread, so the QPointer is polled until it
    // nulls itself.
    QTRY_VERIFY(worker.isNull());
    QCOMPARE(deletedIn, home);
}

void TstMainWindow::bothBarsMatchTheirGeometry()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->run();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_SETTING);

    struct Expected
    {
        const char *name;
        QRect geometry;
    };
    // Geometries are relative to each widget's parent; the bars are 65 high, with the lower one at
    // 535 so that 535 + 65 equals the 600-pixel window height.
    const Expected table[] = {
        {"bootWidget", {0, 0, 1024, 65}},     {"homeBtn", {320, 0, 80, 54}},
        {"backBtn", {750, 10, 90, 45}},       {"timeLabel", {842, 0, 178, 65}},
        {"netLabel", {220, 0, 50, 65}},       {"netLabel_2", {270, 0, 50, 65}},
        {"infoWidget", {0, 535, 1024, 65}},   {"usbLabel", {820, 0, 50, 65}},
        {"tempLabel", {550, 1, 100, 44}},     {"softwareVerLab", {100, 0, 100, 65}},
        {"btnShutdown", {10, 0, 81, 65}},     {"btnUishow", {875, 0, 150, 65}},
        {"nameLabel", {0, 0, 200, 65}},       {"nameLabel_1", {52, 0, 116, 61}},
    };
    QCOMPARE(w->size(), QSize(1024, 600));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    for (const Expected &e : table) {
        QWidget *widget = w->findChild<QWidget *>(QLatin1String(e.name));
        QVERIFY2(widget, e.name);
        QCOMPARE(widget->geometry(), e.geometry);
    }
    // The active screen sits at y 65, directly below the top bar.
    QCOMPARE(f.screens.screen(IFunWidget::WGT_SETTING)->pos(), QPoint(0, 65));

    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    // The grab is saved to PCR_TEST_BINARY_DIR, or the temp directory when unset; a failed save
    // fails the test.
    QVERIFY(w->grab().save(dir + QStringLiteral("/mainwindow.png")));
}

void TstMainWindow::languageChangeSetsTheFont_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("family");
    QTest::newRow("Spanish") << 0 << QStringLiteral("Segoe UI");
    QTest::newRow("English") << 1 << QStringLiteral("Segoe UI");
}

void TstMainWindow::languageChangeSetsTheFont()
{
    QFETCH(int, language);
    QFETCH(QString, family);

    WindowFixture f;
    SystemConfig::GetInstance()->setSystemLanguage(language);
    MainWindow *w = f.make();
    const QFont before = QApplication::font();
    // Size 13 is set before the event to show that the handler changes the family but keeps the
    // point size.
    QFont font = before;
    font.setPointSize(13);
    QApplication::setFont(font);

    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(w, &change);
    QCOMPARE(QApplication::font().family(), family);
    QCOMPARE(QApplication::font().pointSize(), 13);
    QVERIFY(!qApp->styleSheet().isEmpty());
    // Reached only if the checks pass, since a failing QCOMPARE returns from the test early.
    QApplication::setFont(before);
}

// QTEST_MAIN creates the application object and runs every private slot; the .moc include is
// needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
