/*
 * Checks the maintenance screen AgentManageWidget against a temporary root and records database:
 * the category check boxes read and write single bits of the project mode in SystemConfig and its
 * ini file, clearing the local database defers a reboot until the screen is left, clearing server
 * data sends one command and reports only that command's results, and the screen is reached from
 * the settings menu through the password gate. A fake command runner records commands such as
 * reboot, and BoxResponder answers and records message boxes. init builds the root, config and
 * database before any singleton is used, and cleanup resets the singletons before freeing the
 * database, runner and root.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "RecordsDb.h"
#include "TestRoot.h"

#include "frame/FunWidgetFactory.h"
#include "frame/SettingWidget.h"
#include "records/AgentManageWidget.h"
#include "server/HttpRequestType.h"
#include "services/Common.h"
#include "services/SecretStore.h"
#include "services/SystemConfig.h"
#include "settings/maintenance/PasswordWidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

const char kCategoryCode[] = "13579";
// Order matches the letters of the checked column in showsStoredCategories_data.
const char *const kBoxes[] = {"petCheckBox", "bigAnimalsCheckBox", "otherCheckBox",
                              "ShrimpCheckBox", "FishCheckBox", "EquineCheckBox"};

QString storedMode()
{
    // Reads the ini on disk, so it shows what was written rather than the cached setting.
    QSettings ini(SystemConfig::mainFilePath(), QSettings::IniFormat);
    return ini.value(QStringLiteral("ProjectCOnfig/Mode")).toString();
}

} // namespace

class TstTestCategory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsStoredCategories_data();
    void showsStoredCategories();
    void tickingStoresOnlyItsBit_data();
    void tickingStoresOnlyItsBit();
    void clearDatabaseThenLeaveRestarts();
    void answeringNoNeedsNoRestart();
    void clearsServerData();
    void reachableBehindTheCodeWithScreenshot();

private:
    AgentManageWidget *open();
    QCheckBox *box(const char *name)
    {
        return AgentManageWidget::GetInstance()->findChild<QCheckBox *>(QLatin1String(name));
    }

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    QScopedPointer<RecordsDb> m_db;
};

void TstTestCategory::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    // The application style sheet is loaded so the screenshot shows the real styling.
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromLatin1(css.readAll()));
}

void TstTestCategory::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    // The config file is written before resetForTest so the fresh SystemConfig reads this ISN.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    SystemConfig::resetForTest();
    Common::resetForTest();
    m_db.reset(new RecordsDb(*m_root));
    // Two samples, A1 and A2, give the clearing tests data to remove.
    QVERIFY(RecordsDb::addSamples({QStringLiteral("A1"), QStringLiteral("A2")}));
}

void TstTestCategory::cleanup()
{
    // Widget singletons go first, while the database and config they use still exist; runner and
    // root go last, in reverse order of init.
    AgentManageWidget::resetForTest();
    PasswordWidget::resetForTest();
    SettingWidget::resetForTest();
    m_db.reset();
    SystemConfig::resetForTest();
    Common::resetForTest();
    m_runner.reset();
    m_root.reset();
}

AgentManageWidget *TstTestCategory::open()
{
    AgentManageWidget *screen = AgentManageWidget::GetInstance();
    // The database answers the screen's requests before initWidget reads the current state.
    m_db->serve(screen);
    screen->initWidget();
    return screen;
}

void TstTestCategory::showsStoredCategories_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("checked");   // one letter per box of kBoxes
    QTest::addColumn<QString>("readBack");
    // With no stored mode the screen ticks only the first box and writes 1 back to the ini.
    QTest::newRow("no key") << QString() << "100000" << "1";
    // 0x3B is 0b00111011: bits 0, 1, 3, 4 and 5 are set, ticking the first five boxes, while the
    // horse box (bit 6) stays clear.
    QTest::newRow("0x3B") << "59" << "111110" << "59";
    // 196 is 0xC4, bits 2, 6 and 7; only bit 6 has a box, and the unshown bits 2 and 7 are written
    // back unchanged.
    QTest::newRow("horses only, unshown bits set") << "196" << "000001" << "196";
}

void TstTestCategory::showsStoredCategories()
{
    QFETCH(QString, stored);
    QFETCH(QString, checked);
    QFETCH(QString, readBack);
    if (!stored.isNull())
        SystemConfig::GetInstance()->setProjectMode(static_cast<unsigned char>(stored.toInt()));
    open();
    for (int i = 0; i < 6; ++i)
        QVERIFY2(box(kBoxes[i])->isChecked() == (checked.at(i) == QLatin1Char('1')), kBoxes[i]);
    // The big-animals box is ticked or cleared from the stored bit but is never shown.
    QVERIFY(box("bigAnimalsCheckBox")->isHidden());
    QCOMPARE(storedMode(), readBack);
}

void TstTestCategory::tickingStoresOnlyItsBit_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("expected");
    // Shrimp is bit 4: 0x3B minus 0x10 gives 0x2B.
    QTest::newRow("untick shrimp") << 0x3B << QStringList{"ShrimpCheckBox"} << 0x2B;
    // Horses are bit 6: 0x01 plus 0x40 gives 0x41.
    QTest::newRow("tick horses") << 0x01 << QStringList{"EquineCheckBox"} << 0x41;
    // From 0xFF, clearing bits 0, 3, 4, 5 and 6 leaves bit 1 of the hidden big-animals box and the
    // unshown bits 2 and 7, which is 0x86.
    QTest::newRow("untick every shown box")
        << 0xFF << QStringList{"petCheckBox", "otherCheckBox", "ShrimpCheckBox", "FishCheckBox", "EquineCheckBox"}
        << 0x86;
}

void TstTestCategory::tickingStoresOnlyItsBit()
{
    QFETCH(int, stored);
    QFETCH(QStringList, clicks);
    QFETCH(int, expected);
    SystemConfig::GetInstance()->setProjectMode(static_cast<unsigned char>(stored));
    open();
    for (const QString &name : clicks)
        box(qPrintable(name))->click();
    QCOMPARE(int(SystemConfig::GetInstance()->getProjectMode()), expected);
    QCOMPARE(storedMode(), QString::number(expected));
}

void TstTestCategory::clearDatabaseThenLeaveRestarts()
{
    AgentManageWidget *screen = open();
    BoxResponder responder;
    // saveBtn is queued as the answer, so the deletion prompt is accepted.
    responder.enqueue(QStringLiteral("saveBtn"));
    screen->findChild<QToolButton *>(QStringLiteral("btnClearData"))->click();
    QCOMPARE(responder.texts(), QStringList{"是否要删除数据库!"});
    QVERIFY(RecordsDb::sampleIds().isEmpty());
    QCOMPARE(SampleInfoAccess::m_count, 0);
    // Deleting the database does not reboot by itself; the reboot waits until the screen is left.
    QCOMPARE(m_runner->count(QStringLiteral("reboot")), 0);

    // isQuit(false) still lets the screen go, but first shows the restart notice and runs reboot
    // as the last command.
    QVERIFY(screen->isQuit(false));
    QCOMPARE(responder.texts().last(), QStringLiteral("删除了数据库文件，仪器即将重启！"));
    QCOMPARE(m_runner->count(QStringLiteral("reboot")), 1);
    QCOMPARE(m_runner->lines().last(), QStringLiteral("reboot"));
    // The new database takes records straight away.
    QVERIFY(RecordsDb::addSamples({QStringLiteral("B1")}));
    QCOMPARE(RecordsDb::sampleIds(), QStringList{"B1"});
}

void TstTestCategory::answeringNoNeedsNoRestart()
{
    AgentManageWidget *screen = open();
    // Every message box is answered with cancelBtn, so the database stays as it was.
    BoxResponder responder(QStringLiteral("cancelBtn"));
    screen->findChild<QToolButton *>(QStringLiteral("btnClearData"))->click();
    QCOMPARE(RecordsDb::sampleIds(), (QStringList{"A1", "A2"}));
    QVERIFY(screen->isQuit(true));
    // Only the deletion prompt appeared; leaving shows no restart notice.
    QCOMPARE(responder.count(), 1);
    QCOMPARE(m_runner->count(QStringLiteral("reboot")), 0);
}

void TstTestCategory::clearsServerData()
{
    AgentManageWidget *screen = open();
    BoxResponder responder;
    responder.enqueue(QStringLiteral("saveBtn"));
    screen->findChild<QToolButton *>(QStringLiteral("btnClearServerData"))->click();
    // Accepting the prompt sends exactly one Cmd_clearServerSample request, with 0 as its
    // argument.
    QCOMPARE(m_db->commands.size(), 1);
    QCOMPARE(m_db->commands.first().first, int(Cmd_clearServerSample));
    QCOMPARE(m_db->commands.first().second, QVariant(0));

    // Code 0 is reported with the screen's own success text, not with the text that came with the
    // result.
    screen->httpRequestEvent(Cmd_clearServerSample, QVariantList{0, QStringLiteral("网络错误:")});
    // Results of other requests are not this screen's.
    screen->httpRequestEvent(Http_sampleUpload, QVariantList{0, QStringLiteral("网络错误:")});
    // A non-zero code shows the text that came with the result.
    screen->httpRequestEvent(Cmd_clearServerSample, QVariantList{1002, QStringLiteral("网络错误:清除服务器数据失败")});
    QCOMPARE(responder.texts(), (QStringList{"是否要删除服务器仪器数据!", "清除服务器数据成功!",
                                             "网络错误:清除服务器数据失败"}));
}

void TstTestCategory::reachableBehindTheCodeWithScreenshot()
{
    // The access code set here is the one that later opens the maintenance screen at the gate.
    QVERIFY(SecretStore::setAccessCode(SecretStore::TestCategoryCode, QString::fromLatin1(kCategoryCode)));
    SettingWidget *menu = SettingWidget::GetInstance();
    menu->initWidget();
    QSignalSpy menuSwitch(menu, &IFunWidget::switchFunctionWidget);
    menu->findChild<QToolButton *>(QStringLiteral("btnAgentManage"))->click();
    QCOMPARE(menuSwitch.size(), 1);
    // The menu does not open the screen directly; it switches to the password widget first.
    QCOMPARE(menuSwitch.first().at(0).toInt(), int(IFunWidget::WGT_Password));

    FunWidgetFactory factory;
    IFunWidget *gate = factory.getFunWidget(IFunWidget::WGT_Password);
    gate->initWidget();
    // The gate gets the argument the menu sent with its switch, so it knows where to go once the
    // code matches.
    gate->updateWidget(menuSwitch.first().at(1));
    QSignalSpy gateSwitch(gate, &IFunWidget::switchFunctionWidget);
    gate->findChild<QLineEdit *>(QStringLiteral("nu_lineEdit"))->setText(QString::fromLatin1(kCategoryCode));
    gate->findChild<QToolButton *>(QStringLiteral("okBtn"))->click();
    QCOMPARE(gateSwitch.size(), 1);
    const int id = gateSwitch.first().at(0).toInt();
    QCOMPARE(id, int(IFunWidget::WGT_AGENTMANAGE));

    IFunWidget *screen = factory.getFunWidget(IFunWidget::WidgetType(id));
    // The factory hands out the singleton that open() then initialises.
    QCOMPARE(screen, AgentManageWidget::GetInstance());
    QCOMPARE(screen->getNameStr(), QStringLiteral("维护"));
    SystemConfig::GetInstance()->setProjectMode(0x3B);
    open();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    const QImage image = screen->grab().toImage();
    // The screen must render at 1024 x 480.
    QCOMPARE(image.size(), QSize(1024, 480));
    QVERIFY(image.save(screenshotPath(QStringLiteral("AgentManageWidget.png"))));
}

QTEST_MAIN(TstTestCategory)
#include "tst_testcategory.moc"
