/*
 * Tests the main menu, the settings menu, the shutdown screen and the start-up screen, and the
 * factory that hands them out. Every screen is a singleton reached through GetInstance, so init
 * builds a fresh TestRoot and FakeCommandRunner, and cleanup resets each singleton and the system
 * configuration so one case's state cannot reach the next. Tile presses are checked with a
 * QSignalSpy on switchFunctionWidget, whose argument lists requests() turns into (id, data) pairs
 * for a single comparison. The last case renders both menus under the application style sheet and
 * saves their pictures.
 */
#include "frame/FunWidgetFactory.h"
#include "frame/MainManu.h"
#include "frame/SettingWidget.h"
#include "frame/ShutdownWidget.h"
#include "frame/SystemInitWidget.h"
#include "frame/WorkEventId.h"
#include "services/SystemConfig.h"

#include "FakeCommandRunner.h"
#include "TestRoot.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

using Request = QPair<int, QVariant>;

// Turns each recorded emission into an (id, data) pair, reading the first argument as an int and
// keeping the second as a QVariant, so a whole run of emissions compares against one list literal;
// an empty spy gives an empty list.
QList<Request> requests(const QSignalSpy &spy)
{
    QList<Request> list;
    for (const QList<QVariant> &args : spy)
        list << Request(args.at(0).toInt(), args.at(1));
    return list;
}

// Touches the widget that lies at `pos` of `page`, as a finger would.
void touch(QWidget *page, QPoint pos)
{
    // childAt gives null where no child lies; QVERIFY then fails the case, but it returns only
    // from this helper, not from the calling test.
    QWidget *target = page->childAt(pos);
    QVERIFY(target);
    // mouseClick takes a point local to the widget it is given, so the page point is mapped into
    // the target's own coordinates first.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(page, pos));
}

} // namespace

class TstMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void factoryKeepsTheMenus();
    void mainMenuTiles_data();
    void mainMenuTiles();
    void mainMenuHidesTheQcButton();
    void settingsTiles_data();
    void settingsTiles();
    void settingsBlankTiles();
    void shutdownScreenSyncsOncePerShowing();
    void startUpScreen_data();
    void startUpScreen();
    void startUpScreenIgnoresOtherEvents();
    void menusArePictured();

private:
    // Owned by the test: created in init and deleted in cleanup for every case.
    TestRoot *m_root = nullptr;
    FakeCommandRunner *m_runner = nullptr;
};

void TstMenus::init()
{
    m_root = new TestRoot;
    m_runner = new FakeCommandRunner;
    // Reset before each case as well as after, so a case does not depend on configuration left by
    // whatever ran earlier in the process.
    SystemConfig::resetForTest();
}

void TstMenus::cleanup()
{
    // Resetting the singletons makes the next case's GetInstance build new screens instead of
    // reusing ones already set up and clicked.
    MainManu::resetForTest();
    SettingWidget::resetForTest();
    ShutdownWidget::resetForTest();
    SystemInitWidget::resetForTest();
    SystemConfig::resetForTest();
    delete m_runner;
    delete m_root;
}

void TstMenus::factoryKeepsTheMenus()
{
    FunWidgetFactory factory;
    // One id for each of the four screens the factory must keep alive.
    const IFunWidget::WidgetType ids[] = {IFunWidget::WGT_MAINMENU, IFunWidget::WGT_SETTING,
                                          IFunWidget::WGT_SYS_INIT, IFunWidget::WGT_SHUTDOWN};
    for (IFunWidget::WidgetType id : ids) {
        IFunWidget *screen = factory.getFunWidget(id);
        QVERIFY(screen);
        // After quit, asking again must return the same object: the factory keeps the screen
        // rather than building a new one.
        screen->quit();
        QCOMPARE(factory.getFunWidget(id), screen);
    }
    // The factory's main menu is the MainManu singleton itself, not a separate copy.
    QCOMPARE(factory.getFunWidget(IFunWidget::WGT_MAINMENU), MainManu::GetInstance());
}

void TstMenus::mainMenuTiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("id");
    QTest::newRow("measure") << "btnMeasure" << 1;
    QTest::newRow("data") << "btnReview" << 2;
    QTest::newRow("settings") << "btnSetting" << 3;
    // Clicked in code because, as the next case shows, a touch at the QC tile's place does not
    // reach this button.
    QTest::newRow("QC, clicked by code") << "btnCal" << 4;
}

void TstMenus::mainMenuTiles()
{
    QFETCH(QString, button);
    QFETCH(int, id);

    MainManu *menu = MainManu::GetInstance();
    menu->initWidget();
    QSignalSpy spy(menu, &IFunWidget::switchFunctionWidget);
    menu->findChild<QToolButton *>(button)->click();
    // Every main menu tile sends its id with data -1.
    QCOMPARE(requests(spy), (QList<Request>{{id, QVariant(-1)}}));
    // The -1 must be carried as an int; QVariant equality alone would also accept other numeric
    // types.
    QCOMPARE(spy.at(0).at(1).userType(), int(QMetaType::Int));
    QCOMPARE(menu->getNameStr(), QStringLiteral("主菜单"));
}

void TstMenus::mainMenuHidesTheQcButton()
{
    MainManu *menu = MainManu::GetInstance();
    menu->initWidget();
    QCOMPARE(menu->findChild<QToolButton *>("btnMeasure")->text(), QStringLiteral("\n测量"));
    QSignalSpy spy(menu, &IFunWidget::switchFunctionWidget);
    // The request that arrives here is id 3, the same one btnSetting sends in mainMenuTiles, so a
    // press at this point never reaches the QC button.
    touch(menu, QPoint(750, 400));
    QCOMPARE(requests(spy), (QList<Request>{{3, QVariant(-1)}}));
}

void TstMenus::settingsTiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("data");
    QTest::newRow("device info") << "btnDeviceInfo" << 7 << -1;
    QTest::newRow("date") << "btnDateSet" << 8 << -1;
    QTest::newRow("system") << "btnSysSet" << 9 << -1;
    QTest::newRow("print") << "btnPrintSet" << 11 << -1;
    QTest::newRow("communication") << "btnComSet" << 12 << -1;
    QTest::newRow("data management") << "btnDataManage" << 14 << -1;
    // Both maintenance tiles ask for id 15 and differ only in the data, 16 or 30, which tells the
    // target which tile was pressed.
    QTest::newRow("factory maintenance") << "btnMaintenance" << 15 << 16;
    QTest::newRow("instrument maintenance") << "btnAgentManage" << 15 << 30;
}

void TstMenus::settingsTiles()
{
    QFETCH(QString, button);
    QFETCH(int, id);
    QFETCH(int, data);

    SettingWidget *menu = SettingWidget::GetInstance();
    menu->initWidget();
    QSignalSpy spy(menu, &IFunWidget::switchFunctionWidget);
    menu->findChild<QToolButton *>(button)->click();
    QCOMPARE(requests(spy), (QList<Request>{{id, QVariant(data)}}));
    QCOMPARE(menu->getNameStr(), QStringLiteral("设置"));
}

void TstMenus::settingsBlankTiles()
{
    SettingWidget *menu = SettingWidget::GetInstance();
    menu->initWidget();
    QSignalSpy spy(menu, &IFunWidget::switchFunctionWidget);
    // The right tile of row 3 is blank; the report tile lies under maintenance.
    touch(menu, QPoint(670 + 150, 320 + 70));
    QVERIFY(spy.isEmpty());
    // The button lying in the blank spot is btnTouchCal with empty text, and pressing that spot
    // emits nothing.
    QCOMPARE(menu->findChild<QToolButton *>("btnTouchCal")->text(), QString());
    touch(menu, QPoint(350 + 150, 320 + 70));
    // Only x changes, from 670 to 350, and this second touch reaches the factory maintenance tile
    // with its (15, 16) request.
    QCOMPARE(requests(spy), (QList<Request>{{15, QVariant(16)}}));
}

void TstMenus::shutdownScreenSyncsOncePerShowing()
{
    ShutdownWidget *screen = ShutdownWidget::GetInstance();
    // Counted relative to the runner's total so far, so sync commands issued before initWidget do
    // not matter.
    const int before = m_runner->count(QStringLiteral("sync"));
    screen->initWidget();
    QCOMPARE(m_runner->count(QStringLiteral("sync")), before + 1);
    // A second initWidget syncs again: one sync for every showing, not one for each screen object.
    screen->initWidget();
    QCOMPARE(m_runner->count(QStringLiteral("sync")), before + 2);
    QCOMPARE(screen->findChild<QLabel *>("ShutdownLabel")->text(), QStringLiteral("请关闭仪器电源!"));
    QCOMPARE(screen->getNameStr(), QStringLiteral("关机"));
}

void TstMenus::startUpScreen_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("label");
    // A result of 0 fills the bar to its maximum of 2 and clears the label; any other code, here 1
    // or 7, drops the bar to 0 and shows the failure text.
    QTest::newRow("done") << 0 << 2 << QString();
    QTest::newRow("failed") << 1 << 0 << QStringLiteral("下位机初始化失败!");
    QTest::newRow("failed, other code") << 7 << 0 << QStringLiteral("下位机初始化失败!");
}

void TstMenus::startUpScreen()
{
    QFETCH(int, result);
    QFETCH(int, bar);
    QFETCH(QString, label);

    SystemInitWidget *screen = SystemInitWidget::GetInstance();
    auto *progress = screen->findChild<QProgressBar *>("progressBar");
    QCOMPARE(screen->findChild<QLabel *>("initLabel")->text(), QStringLiteral("初始化..."));
    // With a maximum of 2, initWidget leaves the bar at 1 while the lower init result is awaited.
    QCOMPARE(progress->maximum(), 2);
    screen->initWidget();
    QCOMPARE(progress->value(), 1);

    QSignalSpy spy(screen, &IFunWidget::switchFunctionWidget);
    screen->serialEventHandle(WS_LOWER_INIT, result);
    // Success or failure, the screen asks for id 0 with data -1.
    QCOMPARE(requests(spy), (QList<Request>{{0, QVariant(-1)}}));
    QCOMPARE(progress->value(), bar);
    QCOMPARE(screen->findChild<QLabel *>("initLabel")->text(), label);

    // Further results wait for the next showing.
    screen->serialEventHandle(WS_LOWER_INIT, 0);
    // A second result on the same showing sends nothing; initWidget re-arms the screen, so the
    // next result gives a second request.
    QCOMPARE(spy.size(), 1);
    screen->initWidget();
    screen->serialEventHandle(WS_LOWER_INIT, 0);
    QCOMPARE(spy.size(), 2);
}

void TstMenus::startUpScreenIgnoresOtherEvents()
{
    SystemInitWidget *screen = SystemInitWidget::GetInstance();
    screen->initWidget();
    QSignalSpy spy(screen, &IFunWidget::switchFunctionWidget);
    // ignoreMessage both expects and swallows the debug line; if it is never printed, the case
    // fails.
    QTest::ignoreMessage(QtDebugMsg, "virtual void SystemInitWidget::serialEventHandle(int, QVariant) default...");
    screen->serialEventHandle(WS_REPLY_0x82, 0);
    QVERIFY(spy.isEmpty());
    QTest::ignoreMessage(QtDebugMsg, "void SystemInitWidget::errStatusHandle() curStatus err!");
    // With the status set to INIT_DONE, errStatusHandle is expected only to print its status-error
    // line.
    screen->updateCurStatus(SystemInitWidget::INIT_DONE);
    screen->errStatusHandle();
}

void TstMenus::menusArePictured()
{
    // Registers the compiled-in resources so that ":/qss/app.css" can be opened.
    Q_INIT_RESOURCE(resources);
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromLatin1(css.readAll()));

    // Pictures go to PCR_TEST_BINARY_DIR when it is set, else to the system temp directory.
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    IFunWidget *menus[] = {MainManu::GetInstance(), SettingWidget::GetInstance()};
    const char *files[] = {"mainmenu.png", "settingsmenu.png"};
    for (int i = 0; i < 2; ++i) {
        menus[i]->initWidget();
        menus[i]->show();
        QVERIFY(QTest::qWaitForWindowExposed(menus[i]));
        const QImage image = menus[i]->grab().toImage();
        // Each menu must render at exactly 1024×480 under the style sheet.
        QCOMPARE(image.size(), QSize(1024, 480));
        QVERIFY(image.save(dir + QLatin1Char('/') + QLatin1String(files[i])));
        menus[i]->hide();
    }
    // Clearing the sheet gives the rest of the run the default look.
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TstMenus)
#include "tst_menus.moc"
