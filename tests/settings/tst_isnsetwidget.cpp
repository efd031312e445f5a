/*
 * Tests for the serial-number and maintenance settings screen, driving the ISNSetWidget singleton
 * through its child widgets against a real SQLite database and a settings file written under a
 * TestRoot. Each test starts from init(), which writes a config holding ISN 5150000123, resets the
 * logging and SystemConfig singletons and recreates all tables. enter() then reroutes the screen's
 * sendCmd signal into m_commands before initWidget(), so every test sees the commands the screen
 * emits. Message boxes are answered by a BoxResponder, whose queued button names decide each
 * confirmation, and whose recorded texts and buttons the tests compare.
 */
#include "BoxResponder.h"
#include "TestRoot.h"
#include "frame/ControlCmdId.h"
#include "frame/MessageHandler.h"
#include "frame/widgets/MyComboBox.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"
#include "settings/maintenance/ISNSetWidget.h"
#include "storage/DbManage.h"
#include "storage/LogInfoAccess.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

namespace {

// Returns -1 when the query yields no row, for example if the table does not exist, so a failed
// query never passes for an empty table's 0.
int rowCount(const char *table)
{
    QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    return query.next() ? query.value(0).toInt() : -1;
}

bool addSample(const QString &key)
{
    // A finished sample with a fixed date and time, keyed by the caller so each row is distinct.
    SampleInfoModel model;
    model.m_key = key;
    model.m_isDone = 1;
    model.m_date = QDate(2024, 3, 5);
    model.m_time = QTime(9, 0);
    return SampleInfoAccess(nullptr).insertModel(&model);
}

} // namespace

class TstISNSetWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void serialNumberField_data();
    void serialNumberField();
    void serialNumberKeepsTwentyCharacters();
    void leavingAsksOnlyForAChangedNumber();
    void savedNumberIsStoredAndShownAgain();
    void emptyNumberIsNotSaved_data();
    void emptyNumberIsNotSaved();
    void variantsShowAndStore();
    void groupBoxesChangeOnlyTheirBit();
    void clearingGivesAnEmptyUsableDatabase();
    void savedNumberEndsTheSettingsRevert();
    void serverResultIsShown();
    void screenshot();

private:
    ISNSetWidget *enter();
    template <class T>
    T *child(const char *name) { return ISNSetWidget::GetInstance()->findChild<T *>(QLatin1String(name)); }

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<DbManage> m_db;
    QList<int> m_commands;
};

void TstISNSetWidget::init()
{
    m_root.reset(new TestRoot);
    // Written before SystemConfig::resetForTest so the next GetInstance loads this file and every
    // test starts from the same stored ISN.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    DebugLog::resetForTest();
    installDebugMessageHandler();
    SystemConfig::resetForTest();
    // The cached row counts are set to -1 so clearingGivesAnEmptyUsableDatabase can see that a
    // clear resets them to 0.
    SampleInfoAccess::m_count = -1;
    LogInfoAccess::m_count = -1;
    m_db.reset(new DbManage);
    // init requires openDb to return 2 before the tables are created.
    QCOMPARE(m_db->openDb(), 2);
    m_db->CreateAllTable();
    m_commands.clear();
}

void TstISNSetWidget::cleanup()
{
    // The screen goes first, then the database; the default connection is removed only after m_db
    // is destroyed, so no test inherits an open connection.
    ISNSetWidget::resetForTest();
    m_db.reset();
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    SystemConfig::resetForTest();
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_root.reset();
}

// The main window routes the screen's commands; the database one goes to its manager.
ISNSetWidget *TstISNSetWidget::enter()
{
    ISNSetWidget *screen = ISNSetWidget::GetInstance();
    // Drops any receiver the screen already has, so each command is recorded once and CMD_CLEAR_DB
    // reaches only this test's DbManage.
    disconnect(screen, &IFunWidget::sendCmd, nullptr, nullptr);
    connect(screen, &IFunWidget::sendCmd, this, [this](int cmd, const QVariant &) {
        m_commands << cmd;
        if (cmd == CMD_CLEAR_DB)
            m_db->clearDatabase();
    });
    // Connected before initWidget so commands emitted while the screen loads are recorded too.
    screen->initWidget();
    return screen;
}

void TstISNSetWidget::serialNumberField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Letters, digits, blanks after the first character and underscores are accepted; a leading
    // blank, a hyphen or a quote is not.
    QTest::newRow("letters and digits") << "TV2024A01" << true;
    QTest::newRow("blank inside and at the end") << "TV 2024 " << true;
    QTest::newRow("underscore") << "TV_01" << true;
    QTest::newRow("leading blank") << " TV01" << false;
    QTest::newRow("punctuation") << "TV-01" << false;
    QTest::newRow("quote") << "TV'01" << false;
}

void TstISNSetWidget::serialNumberField()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    enter();
    QLineEdit *field = child<QLineEdit>("en_isnLineEdit");
    field->clear();
    field->setFocus();
    QTest::keyClicks(field, text);
    // A rejected character leaves the field different from what was typed, so equality means
    // accepted.
    QCOMPARE(field->text() == text, accepted);
}

void TstISNSetWidget::serialNumberKeepsTwentyCharacters()
{
    enter();
    QLineEdit *field = child<QLineEdit>("en_isnLineEdit");
    field->clear();
    QTest::keyClicks(field, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW"));
    // Typing 23 letters keeps only the first 20, A through T.
    QCOMPARE(field->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
}

void TstISNSetWidget::leavingAsksOnlyForAChangedNumber()
{
    ISNSetWidget *screen = enter();
    BoxResponder boxes(QStringLiteral("cancelBtn"));
    // Unchanged number: leaving is allowed and no box appears.
    QVERIFY(screen->isQuit(false));
    QLineEdit *field = child<QLineEdit>("en_isnLineEdit");
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, QStringLiteral("9"));
    // Adding a 9 and deleting it gives back the stored text, so the check compares the text with
    // the stored number rather than tracking edits.
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(screen->isQuit(false));
    QCOMPARE(boxes.count(), 0);

    QTest::keyClicks(field, QStringLiteral("9"));
    QVERIFY(screen->isQuit(true));
    // Only after a real change does isQuit ask; the responder answers cancel and the config keeps
    // 5150000123.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("仪器序列号已经更改，是否保存？")});
    QCOMPARE(SystemConfig::GetInstance()->getISN(), QStringLiteral("5150000123"));
    // Declined: the next visit shows the stored number again.
    screen->initWidget();
    QCOMPARE(field->text(), QStringLiteral("5150000123"));
}

void TstISNSetWidget::savedNumberIsStoredAndShownAgain()
{
    ISNSetWidget *screen = enter();
    QLineEdit *field = child<QLineEdit>("en_isnLineEdit");
    field->setText(QStringLiteral("TV2024 07"));
    BoxResponder boxes(QStringLiteral("saveBtn"));
    // Answering save stores the number in SystemConfig and in m_isn.
    QVERIFY(screen->isQuit(false));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(SystemConfig::GetInstance()->getISN(), QStringLiteral("TV2024 07"));
    QCOMPARE(screen->m_isn, QStringLiteral("TV2024 07"));
    screen->initWidget();
    // After reloading, the field matches m_isn again, so leaving raises no second box and the
    // count stays 1.
    QVERIFY(screen->isQuit(false));
    QCOMPARE(boxes.count(), 1);
}

void TstISNSetWidget::emptyNumberIsNotSaved_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    QTest::newRow("empty") << QString() << QStringLiteral("仪器序列号不能为空，未保存");
    // The factory number is refused with its own message, just as an empty field is.
    QTest::newRow("the factory number") << SystemConfig::factoryDefaultIsn() << QStringLiteral("该序列号表示仪器未配置，未保存");
}

// Either number would have the next start put the backup back.
void TstISNSetWidget::emptyNumberIsNotSaved()
{
    QFETCH(QString, typed);
    QFETCH(QString, told);
    ISNSetWidget *screen = enter();
    child<QLineEdit>("en_isnLineEdit")->setText(typed);
    BoxResponder boxes(QStringLiteral("yesBtn"));
    QVERIFY(screen->isQuit(false));
    QCOMPARE(boxes.texts(), QStringList{told});
    // The box offers only yesBtn, an information, not a question, and the config keeps the old
    // number.
    QCOMPARE(boxes.boxes().first().buttons, QStringList{QStringLiteral("yesBtn")});
    QCOMPARE(SystemConfig::GetInstance()->getISN(), QStringLiteral("5150000123"));
}

void TstISNSetWidget::variantsShowAndStore()
{
    SystemConfig *config = SystemConfig::GetInstance();
    config->setSensorVer(1);
    config->setFunVer(0);
    config->setLidSensorVer(5);
    enter();
    auto *sensor = child<MyComboBox>("sensorVerComboBox");
    auto *fan = child<MyComboBox>("funVerComboBox");
    auto *lid = child<MyComboBox>("LidVerComboBox");
    // Stored sensor version 1 shows the entry 版本2 and fan version 0 shows 版本1; lid version 5
    // matches no entry, so that list has no selection.
    QCOMPARE(sensor->currentText(), QStringLiteral("版本2"));
    QCOMPARE(fan->currentText(), QStringLiteral("版本1"));
    QCOMPARE(lid->currentIndex(), -1);

    // A choice alone stores nothing; "设置" stores it.
    fan->setCurrentIndex(1);
    QCOMPARE(config->getFunVer(), 0);
    child<QToolButton>("btnFunVer")->click();
    QCOMPARE(config->getFunVer(), 1);
    // Setting the lid version with no selection stores 0.
    child<QToolButton>("btnLidSensorVer")->click();
    QCOMPARE(config->getLidSensorVer(), 0);
    sensor->setCurrentIndex(0);
    child<QToolButton>("btnSensorVer")->click();
    QCOMPARE(config->getSensorVer(), 0);
}

void TstISNSetWidget::groupBoxesChangeOnlyTheirBit()
{
    SystemConfig *config = SystemConfig::GetInstance();
    config->setProjectMode(0x05);
    enter();
    // Mode 0x05 has the pet box checked and the big-animals box unchecked.
    QVERIFY(child<QCheckBox>("petCheckBox")->isChecked());
    QVERIFY(!child<QCheckBox>("bigAnimalsCheckBox")->isChecked());
    child<QCheckBox>("bigAnimalsCheckBox")->click();
    // Big animals adds bit 0x02: 0x05 becomes 0x07; unchecking pet then clears bit 0x01: 0x07
    // becomes 0x06.
    QCOMPARE(int(config->getProjectMode()), 0x07);
    child<QCheckBox>("petCheckBox")->click();
    QCOMPARE(int(config->getProjectMode()), 0x06);
    // Changed elsewhere meanwhile: a box still changes only its own bit.
    config->setProjectMode(0x46);
    child<QCheckBox>("FishCheckBox")->click();
    // The fish box sets bit 0x20 on the value read at click time: 0x46 becomes 0x66, keeping the
    // outside change.
    QCOMPARE(int(config->getProjectMode()), 0x66);
}

void TstISNSetWidget::clearingGivesAnEmptyUsableDatabase()
{
    QVERIFY(addSample(QStringLiteral("A")));
    QVERIFY(addSample(QStringLiteral("B")));
    enter();
    BoxResponder boxes(QStringLiteral("cancelBtn"));
    child<QToolButton>("updateBtn")->click();
    // Cancel at the delete prompt emits no command and keeps both rows.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("是否要删除数据库")});
    QCOMPARE(rowCount("SampleInfoTable"), 2);
    QVERIFY(m_commands.isEmpty());

    boxes.enqueue(QStringLiteral("saveBtn"));
    child<QToolButton>("updateBtn")->click();
    // Confirming emits exactly one CMD_CLEAR_DB, which enter() routes to m_db->clearDatabase().
    QCOMPARE(m_commands, QList<int>{CMD_CLEAR_DB});
    QVERIFY(m_db->isOpen());
    QCOMPARE(rowCount("SampleInfoTable"), 0);
    QCOMPARE(rowCount("LogInfoTable"), 0);
    // The cached counts read 0 afterwards, not -1 or the old total.
    QCOMPARE(SampleInfoAccess::m_count, 0);
    QCOMPARE(LogInfoAccess::m_count, 0);
    // A new insert succeeds, so the tables exist again after the clear.
    QVERIFY(addSample(QStringLiteral("C")));
    QCOMPARE(rowCount("SampleInfoTable"), 1);
}

void TstISNSetWidget::savedNumberEndsTheSettingsRevert()
{
    // A file never configured: the factory serial number, and an old backup.
    SystemConfig::resetForTest();
    const QByteArray defaultIsn = SystemConfig::factoryDefaultIsn().toLatin1();
    // The main file and its backup both hold the factory ISN; the backup also holds SoundOnOff=1.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=" + defaultIsn + "\n"));
    QVERIFY(m_root->writeFile("/app/config/SystemConfig_backup.ini",
                              "[ISNConfig]\nISN=" + defaultIsn + "\n[SystemConfig]\nSoundOnOff=1\n"));
    SystemConfig *config = SystemConfig::GetInstance();
    config->setSoundOnOff(0);
    config->checkConfigFile();
    // With the factory ISN, checkConfigFile restores the backup and SoundOnOff goes back to 1.
    QCOMPARE(config->getSoundOnOff(), 1);  // what a run start did to every change

    ISNSetWidget *screen = enter();
    child<QLineEdit>("en_isnLineEdit")->setText(QStringLiteral("TV2024A01"));
    BoxResponder boxes(QStringLiteral("saveBtn"));
    QVERIFY(screen->isQuit(false));
    config->setSoundOnOff(0);
    config->setDateFormat(3);
    // Once a real ISN is saved, checkConfigFile keeps later changes and the new number.
    config->checkConfigFile();
    QCOMPARE(config->getSoundOnOff(), 0);
    QCOMPARE(config->getDateFormat(), 3);
    QCOMPARE(config->getISN(), QStringLiteral("TV2024A01"));
}

void TstISNSetWidget::serverResultIsShown()
{
    ISNSetWidget *screen = enter();
    BoxResponder boxes(QStringLiteral("saveBtn"));
    child<QToolButton>("clearServerDataBtn")->click();
    // Confirming the prompt emits CMD_CLEAR_SERVER_SAMPLE, sent to whatever receives sendCmd.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("是否要删除服务器仪器数据")});
    QCOMPARE(m_commands, QList<int>{CMD_CLEAR_SERVER_SAMPLE});

    boxes.enqueue(QStringLiteral("yesBtn"));
    boxes.enqueue(QStringLiteral("yesBtn"));
    // A result code of 0 shows the success text; a nonzero code shows the server's message itself.
    screen->httpRequestEvent(CMD_CLEAR_SERVER_SAMPLE, QVariantList{0, QStringLiteral("ok")});
    screen->httpRequestEvent(CMD_CLEAR_SERVER_SAMPLE, QVariantList{1002, QStringLiteral("server refused")});
    // A ping result shows no box, so mid(1) expects only the two clear results after the
    // confirmation.
    screen->httpRequestEvent(CMD_PING_SERVER, QVariantList{0, QStringLiteral("pong")});
    QCOMPARE(boxes.texts().mid(1), (QStringList{QStringLiteral("清除服务器数据成功"), QStringLiteral("server refused")}));
}

void TstISNSetWidget::screenshot()
{
    Q_INIT_RESOURCE(resources);
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    // The project mode is set before enter() so initWidget shows those boxes checked in the image.
    SystemConfig::GetInstance()->setProjectMode(0x13);
    ISNSetWidget *screen = enter();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    // Images go under PCR_TEST_BINARY_DIR when set, otherwise under the system temp directory.
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(screen->grab().save(dir + QStringLiteral("/ISNSetWidget.png")));
    // The application style sheet is cleared so it does not carry into later tests.
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TstISNSetWidget)
#include "tst_isnsetwidget.moc"
