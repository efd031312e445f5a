/*
 * Builds each settings screen against a prepared test root and a command runner with canned
 * results, checks its size and saves a styled picture of it. It also checks which screens the
 * factory rebuilds after quit and which it keeps. Finally it checks that every maintenance menu
 * tile opens a screen the factory can build. initTestCase prepares the style sheet, the root
 * files, the wifi scan output and an empty network provider, and resets the config singletons;
 * cleanupTestCase undoes this after all tests have run.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "frame/FunWidgetFactory.h"
#include "platform/NetInterfaces.h"
#include "services/Common.h"
#include "services/FileOpt.h"
#include "services/SystemConfig.h"
#include "settings/maintenance/MaintenanceWidget.h"
#include "settings/maintenance/OtherTest.h"
#include "settings/maintenance/PasswordWidget.h"
#include "settings/service/ButtunTest.h"
#include "settings/service/ScreenTestWidget.h"
#include "settings/user/CommunicationSetWidget.h"
#include "settings/user/DateSetWidget.h"
#include "settings/user/SystemSetWidget.h"
#include "settings/user/TouchCalibrationWidget.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalSpy>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

// Pictures of the screens as the style sheet draws them, for a look by eye.
class TstSettingsScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void screens_data();
    void screens();
    void factoryLifetimes_data();
    void factoryLifetimes();
    void maintenanceTilesOpenWorkingScreens();

private:
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
};

// The root gets a config file, a static eth0 setup, a backlight brightness of 6, and a canned
// iwlist scan listing two networks. The singletons are reset afterwards, so they read these files
// rather than any state left over. The network provider returns an empty info for any interface
// name.
void TstSettingsScreens::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromLatin1(css.readAll()));

    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    m_runner->setResult(QStringLiteral("iwlist"), 0, "ESSID:\"Lab\"\nESSID:\"Guest\"\n");
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    QVERIFY(m_root->writeFile("/etc/network/interfaces",
                              "auto eth0\niface eth0 inet static\naddress 192.168.9.100\nnetmask 255.255.255.0\n"
                              "gateway 192.168.9.1\n"));
    QVERIFY(m_root->writeFile("/sys/class/backlight/backlight.8/brightness", "6"));
    SystemConfig::resetForTest();
    Common::resetForTest();
    FileOpt::resetForTest();
    NetInterfaces::setProvider([](const QString &) { return NetInterfaceInfo(); });
}

// The network provider and style sheet are restored before the root goes, so no later code reads
// files from the deleted root.
void TstSettingsScreens::cleanupTestCase()
{
    NetInterfaces::setProvider(nullptr);
    qApp->setStyleSheet(QString());
    SystemConfig::resetForTest();
    m_runner.reset();
    m_root.reset();
}

// Most screens draw as a 1024x480 page; the colour and button tests fill the whole 1024x600
// display.
void TstSettingsScreens::screens_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    const QSize page(1024, 480);
    const QSize display(1024, 600);
    QTest::newRow("access code") << 15 << "settings_password.png" << page;
    QTest::newRow("maintenance") << 16 << "settings_maintenance.png" << page;
    QTest::newRow("display tests") << 26 << "settings_othertest.png" << page;
    QTest::newRow("communication") << 12 << "settings_communication.png" << page;
    QTest::newRow("date") << 8 << "settings_date.png" << page;
    QTest::newRow("system") << 9 << "settings_system.png" << page;
    QTest::newRow("touch calibration") << 13 << "settings_touchcalibration.png" << page;
    QTest::newRow("colour test") << 27 << "settings_screentest.png" << display;
    QTest::newRow("button test") << 28 << "settings_buttontest.png" << display;
}

// Some screens get input first, so the picture shows it: text in the access code field, a password
// on the communication screen after its button is clicked, and every seventh cell checked on the
// button test. The colour test must show green at the centre. A BoxResponder is kept while
// quitting, and its zero count shows quit raised no question box. Screens 12 and 16 are not quit
// here.
void TstSettingsScreens::screens()
{
    QFETCH(int, id);
    QFETCH(QString, file);
    QFETCH(QSize, size);

    IFunWidget *screen = nullptr;
    switch (id) {
    case 15: screen = PasswordWidget::GetInstance(); break;
    case 16: screen = MaintenanceWidget::GetInstance(); break;
    case 26: screen = OtherTest::GetInstance(); break;
    case 12: screen = CommunicationSetWidget::GetInstance(); break;
    case 8: screen = DateSetWidget::GetInstance(); break;
    case 9: screen = SystemSetWidget::GetInstance(); break;
    case 13: screen = TouchCalibrationWidget::GetInstance(); break;
    case 27: screen = ScreenTestWidget::GetInstance(); break;
    case 28: screen = ButtunTest::GetInstance(); break;
    }
    QVERIFY(screen);
    screen->initWidget();
    if (id == 15)
        screen->findChild<QLineEdit *>(QStringLiteral("nu_lineEdit"))->setText(QStringLiteral("abc"));
    if (id == 12) {
        screen->findChild<QToolButton *>(QStringLiteral("toolButton"))->click();
        screen->findChild<QLineEdit *>(QStringLiteral("en_pass"))->setText(QStringLiteral("secret123"));
    }
    if (id == 28) {
        const QList<QToolButton *> cells = static_cast<ButtunTest *>(screen)->cells();
        for (int i = 0; i < cells.size(); i += 7)
            cells.at(i)->setChecked(true);
    }
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    const QImage image = screen->grab().toImage();
    QCOMPARE(image.size(), size);
    if (id == 27)
        QCOMPARE(image.pixelColor(512, 300), QColor(Qt::green));
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    QVERIFY(image.save(dir + QLatin1Char('/') + file));
    screen->hide();
    // Nothing was changed: leaving asks nothing.
    BoxResponder responder(QStringLiteral("cancelBtn"));
    if (id != 12 && id != 16)
        screen->quit();
    QCOMPARE(responder.count(), 0);
}

// rebuilt tells whether quit deletes the screen, so the factory builds a new instance next time.
// Rows with false must hand back the very same instance.
void TstSettingsScreens::factoryLifetimes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("rebuilt");  // a new instance after leaving

    QTest::newRow("8") << 8 << "DateSetWidget" << true;
    QTest::newRow("9") << 9 << "SystemSetWidget" << true;
    QTest::newRow("12") << 12 << "CommunicationSetWidget" << false;
    QTest::newRow("13") << 13 << "TouchCalibrationWidget" << true;
    QTest::newRow("15") << 15 << "PasswordWidget" << true;
    QTest::newRow("16") << 16 << "MaintenanceWidget" << false;
    QTest::newRow("18") << 18 << "TempSetWidget" << false;
    QTest::newRow("19") << 19 << "DaSetWidget" << false;
    QTest::newRow("21") << 21 << "WindTestWidget" << false;
    QTest::newRow("23") << 23 << "LedArgSetWidget" << false;
    QTest::newRow("26") << 26 << "OtherTest" << true;
    QTest::newRow("27") << 27 << "ScreenTestWidget" << true;
    QTest::newRow("28") << 28 << "ButtunTest" << true;
    QTest::newRow("17") << 17 << "LocalSetWidget" << true;
    QTest::newRow("20") << 20 << "LedSetWidget" << true;
    QTest::newRow("22") << 22 << "ISNSetWidget" << false;
    QTest::newRow("24") << 24 << "TempArgSetWidget" << true;
    QTest::newRow("25") << 25 << "FamHexCrossSet" << false;
}

// Asking twice before quit must return the same object. isQuit(false) must allow leaving without
// any box, because the screen was only opened.
void TstSettingsScreens::factoryLifetimes()
{
    QFETCH(int, id);
    QFETCH(QString, className);
    QFETCH(bool, rebuilt);

    FunWidgetFactory factory;
    QPointer<IFunWidget> first = factory.getFunWidget(IFunWidget::WidgetType(id));
    QVERIFY(first);
    QCOMPARE(QString::fromLatin1(first->metaObject()->className()), className);
    QCOMPARE(factory.getFunWidget(IFunWidget::WidgetType(id)), first.data());
    first->initWidget();
    BoxResponder responder(QStringLiteral("cancelBtn"));
    QVERIFY(first->isQuit(false));
    first->quit();
    QCOMPARE(first.isNull(), rebuilt);
    IFunWidget *second = factory.getFunWidget(IFunWidget::WidgetType(id));
    QVERIFY(second);
    if (!rebuilt)
        QCOMPARE(second, first.data());
    QCOMPARE(responder.count(), 0);
}

// Every tile of the maintenance menu names a screen the factory builds.
void TstSettingsScreens::maintenanceTilesOpenWorkingScreens()
{
    // Each of the six tiles must emit exactly one switchFunctionWidget. takeFirst empties the spy,
    // so the count is 1 again at the next tile. Each id is built by a fresh factory, opened and
    // quit with no box, and the sorted class names must list exactly the six expected screens.
    MaintenanceWidget *menu = MaintenanceWidget::GetInstance();
    menu->initWidget();
    QSignalSpy spy(menu, &IFunWidget::switchFunctionWidget);
    const QList<QToolButton *> tiles = menu->findChildren<QToolButton *>();
    QCOMPARE(tiles.size(), 6);
    FunWidgetFactory factory;
    QStringList opened;
    for (QToolButton *tile : tiles) {
        tile->click();
        QCOMPARE(spy.count(), 1);
        const int id = spy.takeFirst().at(0).toInt();
        IFunWidget *screen = factory.getFunWidget(IFunWidget::WidgetType(id));
        QVERIFY2(screen, qPrintable(tile->objectName()));
        opened << QString::fromLatin1(screen->metaObject()->className());
        screen->initWidget();
        BoxResponder responder(QStringLiteral("cancelBtn"));
        QVERIFY(screen->isQuit(false));
        screen->quit();
    }
    opened.sort();
    QCOMPARE(opened, (QStringList{"FamHexCrossSet", "ISNSetWidget", "LedSetWidget", "LocalSetWidget", "OtherTest",
                                  "TempArgSetWidget"}));
}

QTEST_MAIN(TstSettingsScreens)
#include "tst_settingsscreens.moc"
