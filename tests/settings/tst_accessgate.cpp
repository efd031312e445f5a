/*
 * Tests the access-code screen, the maintenance menu and the display-test menu. Each test gets a
 * fresh TestRoot, debug log and fake command runner, and this test's own codes are stored through
 * SecretStore. Cases find widgets by object name, press them, and read the emitted switch requests
 * from a QSignalSpy, while BoxResponder answers any message box and records its text. Leaving the
 * maintenance menu must copy the settings file to its backup and run a sync, and must leave the
 * backup as it was when the disk is full or the settings file is gone. cleanup resets every screen
 * singleton so the next test builds them anew.
 */
#include "BoxResponder.h"
#include "FullDisk.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "services/DebugLog.h"
#include "services/SecretStore.h"
#include "services/SystemConfig.h"
#include "settings/maintenance/MaintenanceWidget.h"
#include "settings/maintenance/OtherTest.h"
#include "settings/maintenance/PasswordWidget.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// Codes of this test's own; the factory codes are not the test's business.
const char kMaintenanceCode[] = "qrst246";
const char kCategoryCode[] = "13579";

using Request = QPair<int, QVariant>;

// Turns each emitted switch request into an (id, data) pair in emission order, so a test can
// compare the whole list at once.
QList<Request> requests(const QSignalSpy &spy)
{
    QList<Request> list;
    for (const QList<QVariant> &args : spy)
        list << Request(args.at(0).toInt(), args.at(1));
    return list;
}

} // namespace

class TstAccessGate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void accessCodes_data();
    void accessCodes();
    void fieldKeepsTwentyCharacters();
    void everyVisitStartsEmpty();
    void maintenanceTiles_data();
    void maintenanceTiles();
    void displayTestTiles_data();
    void displayTestTiles();
    void leavingMaintenanceBacksUpSettings();
    void fullDiskKeepsTheBackup();
    void unreadableSettingsKeepTheBackup();
    void byteOrderMarkStillBacksUp();
    void displayTestMenuIsRebuilt();

private:
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
};

void TstAccessGate::init()
{
    // The root and runner are new for each test and are reset last in cleanup, after the screens
    // and settings.
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    // The settings file is written before SystemConfig is reset, so settings read afterwards come
    // from this root.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    DebugLog::resetForTest();
    installDebugMessageHandler();
    SystemConfig::resetForTest();
    QVERIFY(SecretStore::setAccessCode(SecretStore::MaintenanceCode, QString::fromLatin1(kMaintenanceCode)));
    QVERIFY(SecretStore::setAccessCode(SecretStore::TestCategoryCode, QString::fromLatin1(kCategoryCode)));
}

void TstAccessGate::cleanup()
{
    PasswordWidget::resetForTest();
    MaintenanceWidget::resetForTest();
    OtherTest::resetForTest();
    SystemConfig::resetForTest();
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_runner.reset();
    m_root.reset();
}

void TstAccessGate::accessCodes_data()
{
    QTest::addColumn<QVariant>("destination");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("opens");  // -1: the screen stays
    QTest::addColumn<QString>("message");

    const QString maintenance = QString::fromLatin1(kMaintenanceCode);
    const QString category = QString::fromLatin1(kCategoryCode);
    const QString wrong = QStringLiteral("密码错误!");
    // Destinations 16 and 30 each accept only their own code. A swapped code, a case change or a
    // trailing blank all get the same message, and an empty field gets a different one.
    QTest::newRow("maintenance code opens the menu") << QVariant(16) << maintenance << 16 << QString();
    QTest::newRow("category code opens the categories") << QVariant(30) << category << 30 << QString();
    QTest::newRow("category code for the menu") << QVariant(16) << category << -1 << wrong;
    QTest::newRow("maintenance code for the categories") << QVariant(30) << maintenance << -1 << wrong;
    QTest::newRow("upper-case letter") << QVariant(16) << QStringLiteral("Qrst246") << -1 << wrong;
    QTest::newRow("trailing blank") << QVariant(16) << maintenance + QLatin1Char(' ') << -1 << wrong;
    QTest::newRow("empty field") << QVariant(16) << QString() << -1 << QStringLiteral("密码不能为空!");
    // A destination that is not a number converts to 0, so the correct code opens screen 0, as
    // with no switch data in everyVisitStartsEmpty.
    QTest::newRow("destination not a number") << QVariant(QStringLiteral("x")) << maintenance << 0 << QString();
}

void TstAccessGate::accessCodes()
{
    QFETCH(QVariant, destination);
    QFETCH(QString, typed);
    QFETCH(int, opens);
    QFETCH(QString, message);

    PasswordWidget *gate = PasswordWidget::GetInstance();
    gate->initWidget();
    gate->updateWidget(destination);
    QCOMPARE(gate->getNameStr(), QStringLiteral("维护"));
    auto *field = gate->findChild<QLineEdit *>(QStringLiteral("nu_lineEdit"));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    QTest::keyClicks(field, typed);

    // The responder presses yesBtn on any box that appears and keeps the box's texts.
    BoxResponder responder(QStringLiteral("yesBtn"));
    QSignalSpy spy(gate, &IFunWidget::switchFunctionWidget);
    gate->findChild<QToolButton *>(QStringLiteral("okBtn"))->click();

    // On success there must be exactly one request, carrying -1, and no box; on failure there is
    // no request, exactly the expected message, and a cleared field for the next attempt.
    if (opens >= 0) {
        QCOMPARE(requests(spy), (QList<Request>{{opens, QVariant(-1)}}));
        QCOMPARE(responder.count(), 0);
    } else {
        QCOMPARE(spy.count(), 0);
        QCOMPARE(responder.texts(), QStringList{message});
        QVERIFY(field->text().isEmpty());
    }
    // No attempt leaves the typed code in the debug log.
    if (!typed.isEmpty())
        QVERIFY(!m_root->debugLogContains(typed));
}

void TstAccessGate::fieldKeepsTwentyCharacters()
{
    PasswordWidget *gate = PasswordWidget::GetInstance();
    gate->initWidget();
    auto *field = gate->findChild<QLineEdit *>(QStringLiteral("nu_lineEdit"));
    // Twenty characters fill the field and a 21st key is dropped, so the limit is exactly 20.
    QTest::keyClicks(field, QStringLiteral("abcdefghij0123456789"));
    QCOMPARE(field->text().size(), 20);
    QTest::keyClicks(field, QStringLiteral("X"));
    QCOMPARE(field->text(), QStringLiteral("abcdefghij0123456789"));
}

void TstAccessGate::everyVisitStartsEmpty()
{
    QPointer<PasswordWidget> first = PasswordWidget::GetInstance();
    first->initWidget();
    first->updateWidget(QVariant(16));
    QTest::keyClicks(first->findChild<QLineEdit *>(QStringLiteral("nu_lineEdit")), QStringLiteral("abc"));
    // quit deletes the gate; the QPointer going null shows that the next GetInstance builds a
    // fresh screen.
    first->quit();
    QVERIFY(first.isNull());

    PasswordWidget *second = PasswordWidget::GetInstance();
    second->initWidget();
    QVERIFY(second->findChild<QLineEdit *>(QStringLiteral("nu_lineEdit"))->text().isEmpty());
    // Without switch data the maintenance code guards screen 0.
    QTest::keyClicks(second->findChild<QLineEdit *>(QStringLiteral("nu_lineEdit")),
                     QString::fromLatin1(kMaintenanceCode));
    QSignalSpy spy(second, &IFunWidget::switchFunctionWidget);
    second->findChild<QToolButton *>(QStringLiteral("okBtn"))->click();
    QCOMPARE(requests(spy), (QList<Request>{{0, QVariant(-1)}}));
}

void TstAccessGate::maintenanceTiles_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("opens");
    // Each row gives a tile's object name, its text, and the screen id its click must request.
    QTest::newRow("LED test") << "ledBtn" << "光源测试" << 20;
    QTest::newRow("serial number") << "isnBtn" << "仪器序列号" << 22;
    QTest::newRow("temperature tuning") << "tempsetBtn" << "温控系统参数配置" << 24;
    QTest::newRow("fan and lamps") << "fanAndLightBtn" << "风扇与指示灯" << 17;
    QTest::newRow("coefficients") << "famhexledBtn" << "串扰系数校正" << 25;
    QTest::newRow("display tests") << "screentestBtn" << "其它测试" << 26;
}

void TstAccessGate::maintenanceTiles()
{
    QFETCH(QString, tile);
    QFETCH(QString, text);
    QFETCH(int, opens);

    MaintenanceWidget *menu = MaintenanceWidget::GetInstance();
    menu->initWidget();
    QCOMPARE(menu->objectName(), QStringLiteral("MaintenanceWidget"));
    QCOMPARE(menu->getNameStr(), QStringLiteral("调试"));
    auto *button = menu->findChild<QToolButton *>(tile);
    QCOMPARE(button->text(), text);
    QSignalSpy spy(menu, &IFunWidget::switchFunctionWidget);
    button->click();
    QCOMPARE(requests(spy), (QList<Request>{{opens, QVariant(-1)}}));
    // The menu lives on: leaving only hides it.
    menu->quit();
    // GetInstance returns the same pointer after quit, so the menu was not rebuilt.
    QCOMPARE(MaintenanceWidget::GetInstance(), menu);
}

void TstAccessGate::displayTestTiles_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<int>("opens");
    QTest::newRow("colours") << "rgbBtn" << 27;
    QTest::newRow("touch buttons") << "btnpressBtn" << 28;
}

void TstAccessGate::displayTestTiles()
{
    QFETCH(QString, tile);
    QFETCH(int, opens);

    OtherTest *menu = OtherTest::GetInstance();
    menu->initWidget();
    QCOMPARE(menu->getNameStr(), QStringLiteral("其它测试"));
    QSignalSpy spy(menu, &IFunWidget::switchFunctionWidget);
    menu->findChild<QToolButton *>(tile)->click();
    QCOMPARE(requests(spy), (QList<Request>{{opens, QVariant(-1)}}));
}

void TstAccessGate::leavingMaintenanceBacksUpSettings()
{
    MaintenanceWidget *menu = MaintenanceWidget::GetInstance();
    menu->initWidget();
    // A setting changed on a service screen reaches the backup once the menu is left.
    SystemConfig::GetInstance()->setRunMode(45);
    // Runner lines from setup are cleared, so only the syncs made on leaving are counted.
    m_runner->clear();

    // Both ways of leaving are tried, and the backup is made stale first each time, so a match
    // with the settings shows a fresh copy.
    for (bool back : {true, false}) {
        QVERIFY(m_root->writeFile("/app/config/SystemConfig_backup.ini", "stale"));
        QVERIFY(menu->isQuit(back));
        const QByteArray backup = m_root->readFile("/app/config/SystemConfig_backup.ini");
        QCOMPARE(backup, m_root->readFile("/app/config/SystemConfig.ini"));
        // The backup equals the settings file and holds Mode=45, so the changed run mode was saved
        // to the settings file before the copy.
        QVERIFY(backup.contains("Mode=45"));
    }
    // One sync is run for each leave.
    QCOMPARE(m_runner->lines(), (QStringList{"sync", "sync"}));
}

// A backup copy the disk cannot take leaves the backup as it was, never empty.
void TstAccessGate::fullDiskKeepsTheBackup()
{
    MaintenanceWidget *menu = MaintenanceWidget::GetInstance();
    menu->initWidget();
    // A backup holding the settings' section already exists at this point and serves as the
    // earlier copy to keep.
    const QByteArray backup = m_root->readFile("/app/config/SystemConfig_backup.ini");
    QVERIFY(backup.contains("[ISNConfig]"));
    {
        FullDisk full(m_root->path("/app/config"));
        // isQuit still returns true, so a failed backup does not block leaving the menu.
        QVERIFY(menu->isQuit(false));
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    QCOMPARE(m_root->readFile("/app/config/SystemConfig_backup.ini"), backup);
}

void TstAccessGate::unreadableSettingsKeepTheBackup()
{
    MaintenanceWidget *menu = MaintenanceWidget::GetInstance();
    SystemConfig::resetForTest();
    QVERIFY(QFile::remove(m_root->path("/app/config/SystemConfig.ini")));
    QVERIFY(m_root->writeFile("/app/config/SystemConfig_backup.ini", "[ISNConfig]\nISN=5150000999\n"));
    // With the settings file gone, leaving still succeeds and the backup keeps its own contents
    // instead of being overwritten.
    QVERIFY(menu->isQuit(false));
    QCOMPARE(m_root->readFile("/app/config/SystemConfig_backup.ini"), QByteArray("[ISNConfig]\nISN=5150000999\n"));
}

// A settings file saved with a UTF-8 byte-order mark is backed up on leaving too.
void TstAccessGate::byteOrderMarkStillBacksUp()
{
    MaintenanceWidget *menu = MaintenanceWidget::GetInstance();
    SystemConfig::resetForTest();
    const QByteArray settings = m_root->readFile("/app/config/SystemConfig.ini");
    // Three bytes are put before the settings, and the serial number still reads the same, so the
    // marked file parses.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "\xEF\xBB\xBF" + settings));
    QCOMPARE(SystemConfig::GetInstance()->getISN(), QStringLiteral("5150000123"));
    QVERIFY(m_root->writeFile("/app/config/SystemConfig_backup.ini", "stale"));
    QVERIFY(menu->isQuit(false));
    // The backup is compared byte for byte with the marked settings file, mark included.
    QCOMPARE(m_root->readFile("/app/config/SystemConfig_backup.ini"), m_root->readFile("/app/config/SystemConfig.ini"));
    QVERIFY(m_root->readFile("/app/config/SystemConfig_backup.ini").contains("ISN=5150000123"));
}

void TstAccessGate::displayTestMenuIsRebuilt()
{
    QPointer<OtherTest> first = OtherTest::GetInstance();
    first->initWidget();
    first->quit();
    // Unlike the maintenance menu, quit deletes this menu, and GetInstance then builds a new one.
    QVERIFY(first.isNull());
    QVERIFY(OtherTest::GetInstance());
}

// A full application object is made, since the screens under test are widgets.
QTEST_MAIN(TstAccessGate)
#include "tst_accessgate.moc"
