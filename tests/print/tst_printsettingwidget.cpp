/*
 * Tests the print settings screen. It should open with the stored title, printer and mode, and on
 * leaving ask whether to save any change, with BoxResponder answering the message box. Saved
 * changes go to the main settings file and add entries to LogInfoTable. Further tests cover title
 * input filtering, the long press that toggles the maintenance mark, the report settings screen
 * and the widget factory. One SQLite database serves the whole run, while each test gets a new
 * TestRoot with the data files, a settings file holding only the ISN section, and reset
 * singletons.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "FullDisk.h"
#include "TestRoot.h"

#include "frame/FunWidgetFactory.h"
#include "frame/widgets/MyComboBox.h"
#include "frame/widgets/SwitchButton.h"
#include "platform/Clock.h"
#include "print/PrintSettingWidget.h"
#include "print/ReportSetWidget.h"
#include "services/Common.h"
#include "services/DataFiles.h"
#include "services/LogOpt.h"
#include "services/SystemConfig.h"
#include "storage/LogInfoAccess.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

struct LogEntry
{
    int id;
    QString daily;
    bool operator==(const LogEntry &o) const { return id == o.id && daily == o.daily; }
};

// Reads the ID and text of every log row, ordered by the Key column, for comparison with the
// expected list.
QList<LogEntry> logEntries()
{
    QList<LogEntry> entries;
    QSqlQuery query(QStringLiteral("SELECT ID, Daily FROM LogInfoTable ORDER BY Key"));
    while (query.next())
        entries << LogEntry{query.value(0).toInt(), query.value(1).toString()};
    return entries;
}

QString stored(const QString &key)
{
    // Reads the settings file straight from disk, without SystemConfig, so it shows only what was
    // actually written.
    QSettings ini(SystemConfig::mainFilePath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    return ini.value(key).toString();
}

const QString kDefaultTitle = QStringLiteral("检验报告单");

// Types each character as the keyboard would (any script, not only ASCII).
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace

// Needed so a QList<LogEntry> can be a test data column.
Q_DECLARE_METATYPE(QList<LogEntry>)

class TstPrintSettingWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensWithTheStoredSettings();
    void leavingSavesWhatChangedWhenConfirmed_data();
    void leavingSavesWhatChangedWhenConfirmed();
    void clearedTitleStaysClear();
    void fullDiskSaveIsTold();
    void titleEntryRefusesWhatCannotBeATitle();
    void longPressTogglesTheMaintenanceMark();
    void reportSettingsScreenStays();
    void factoryMakesBothScreens();

private:
    PrintSettingWidget *open();
    template <class T>
    T *child(PrintSettingWidget *screen, const char *name)
    {
        return screen->findChild<T *>(QLatin1String(name));
    }

    QTemporaryDir m_dbDir;
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
};

void TstPrintSettingWidget::initTestCase()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(m_dbDir.filePath(QStringLiteral("log.db")));
    QVERIFY(db.open());
    LogInfoAccess(nullptr).createTable();
}

void TstPrintSettingWidget::cleanupTestCase()
{
    QSqlDatabase::database().close();
}

void TstPrintSettingWidget::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    QVERIFY(DataFiles::installInto(m_root->root()));
    // The settings file holds only the ISN, so the print settings fall back to their defaults.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    SystemConfig::resetForTest();
    Common::resetForTest();
    LogOpt::resetForTest();
    // Emptying the log makes each test's expected log start from nothing.
    QVERIFY(LogOpt::GetInstance()->cleanLog());
}

void TstPrintSettingWidget::cleanup()
{
    // Deleting the singleton screen makes the next GetInstance build a new one.
    delete PrintSettingWidget::GetInstance();
    ReportSetWidget::resetForTest();
    LogOpt::resetForTest();
    Common::resetForTest();
    SystemConfig::resetForTest();
    // Scale 0 undoes the faster clock set by the long-press test.
    Clock::setScale(0);
    m_runner.reset();
    m_root.reset();
}

PrintSettingWidget *TstPrintSettingWidget::open()
{
    PrintSettingWidget *screen = PrintSettingWidget::GetInstance();
    screen->initWidget();
    screen->show();
    return screen;
}

void TstPrintSettingWidget::opensWithTheStoredSettings()
{
    PrintSettingWidget *screen = open();
    QCOMPARE(screen->getNameStr(), QStringLiteral("打印"));
    QCOMPARE(child<QLineEdit>(screen, "ch_titleLineEdit")->text(), kDefaultTitle);
    QCOMPARE(child<MyComboBox>(screen, "deviceComboBox")->currentIndex(), 0);
    QCOMPARE(child<MyComboBox>(screen, "deviceComboBox")->itemText(2), QStringLiteral("PCL打印机"));
    QCOMPARE(child<MyComboBox>(screen, "modeComboBox")->itemText(1), QStringLiteral("实时打印"));
    // The maintenance switch and its label stay hidden on a normal open.
    QVERIFY(!child<SwitchButton>(screen, "switchBtn")->isVisible());
    QVERIFY(!child<QLabel>(screen, "label")->isVisible());
    delete screen;

    SystemConfig::GetInstance()->setPrintTitle(QStringLiteral("Clinic report"));
    SystemConfig::GetInstance()->setPrintDevice(2);
    SystemConfig::GetInstance()->setPrintMode(1);
    screen = open();
    QLineEdit *title = child<QLineEdit>(screen, "ch_titleLineEdit");
    QCOMPARE(title->text(), QStringLiteral("Clinic report"));
    // The cursor is placed at the start, so a long title shows its beginning.
    QCOMPARE(title->cursorPosition(), 0);
    QCOMPARE(child<MyComboBox>(screen, "deviceComboBox")->currentIndex(), 2);
    QCOMPARE(child<MyComboBox>(screen, "modeComboBox")->currentIndex(), 1);
}

void TstPrintSettingWidget::leavingSavesWhatChangedWhenConfirmed_data()
{
    QTest::addColumn<QString>("title");   // null: left as it was
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("storedTitle");
    QTest::addColumn<QString>("storedDevice");
    QTest::addColumn<QString>("storedMode");
    QTest::addColumn<QList<LogEntry>>("log");

    // This is what the file holds for the title when nothing is saved, even though the screen
    // shows kDefaultTitle.
    const QString dflt = QStringLiteral("inspection report");
    QTest::newRow("no change") << QString() << 0 << 0 << "saveBtn" << false << dflt << "0" << "0"
                               << QList<LogEntry>();
    QTest::newRow("mode only, saved")
        << QString() << 0 << 1 << "saveBtn" << true << dflt << "0" << "1"
        << QList<LogEntry>{{9, "The print mode was changed from [手动打印] to [实时打印]."}};
    // Changes that are cancelled leave both the file and the log untouched.
    QTest::newRow("title and printer, not saved") << "Clinic" << 1 << 0 << "cancelBtn" << true << dflt << "0"
                                                  << "0" << QList<LogEntry>();
    // Log IDs 7, 8 and 9 stand for title, printer and mode, written in that order.
    QTest::newRow("everything, saved")
        << "Clinic 2" << 2 << 1 << "saveBtn" << true << "Clinic 2" << "2" << "1"
        << QList<LogEntry>{{7, "The report title was changed from [检验报告单] to [Clinic 2]."},
                           {8, "The printer was changed from [记录仪] to [PCL打印机]."},
                           {9, "The print mode was changed from [手动打印] to [实时打印]."}};
}

void TstPrintSettingWidget::leavingSavesWhatChangedWhenConfirmed()
{
    QFETCH(QString, title);
    QFETCH(int, device);
    QFETCH(int, mode);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(QString, storedTitle);
    QFETCH(QString, storedDevice);
    QFETCH(QString, storedMode);
    QFETCH(QList<LogEntry>, log);

    // A QPointer is used because quit deletes the screen, which the isNull check below relies on.
    QPointer<PrintSettingWidget> screen = open();
    if (!title.isNull())
        child<QLineEdit>(screen, "ch_titleLineEdit")->setText(title);
    child<MyComboBox>(screen, "deviceComboBox")->setCurrentIndex(device);
    child<MyComboBox>(screen, "modeComboBox")->setCurrentIndex(mode);

    BoxResponder responder;
    responder.enqueue(answer);
    screen->quit();

    // The box appears only when some value differs from what was loaded.
    QCOMPARE(responder.count(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(responder.boxes().at(0).text, QStringLiteral("打印设置已修改，是否保存？"));
        QCOMPARE(responder.boxes().at(0).buttons, (QStringList{"saveBtn", "cancelBtn"}));
    }
    QVERIFY(screen.isNull());
    QCOMPARE(stored("PrintConfig/Title"), storedTitle);
    QCOMPARE(stored("PrintConfig/Device"), storedDevice);
    QCOMPARE(stored("PrintConfig/Mode"), storedMode);
    QCOMPARE(logEntries(), log);
}

// A title the user clears is a title: it stays clear, also after a restart,
// whatever the settings backup still holds.
void TstPrintSettingWidget::clearedTitleStaysClear()
{
    // The backup file holds a title that the main file lacks.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig_backup.ini",
                              "[ISNConfig]\nISN=5150000123\n[PrintConfig]\nTitle=Lab A\n"));
    // A title missing from the settings file is the backup's.
    PrintSettingWidget *screen = open();
    QCOMPARE(child<QLineEdit>(screen, "ch_titleLineEdit")->text(), QStringLiteral("Lab A"));
    child<QLineEdit>(screen, "ch_titleLineEdit")->clear();
    BoxResponder responder(QStringLiteral("saveBtn"));
    screen->quit();
    QCOMPARE(responder.count(), 1);
    // Clearing the title still counts as a title change and is logged with ID 7.
    QCOMPARE(logEntries().value(0).id, 7);
    QCOMPARE(open()->findChild<QLineEdit *>("ch_titleLineEdit")->text(), QString());
    delete PrintSettingWidget::GetInstance();
    // Resetting SystemConfig makes it read the file again, as after a restart; the empty title
    // must not fall back to the backup's.
    SystemConfig::resetForTest();
    QCOMPARE(open()->findChild<QLineEdit *>("ch_titleLineEdit")->text(), QString());
}

// Settings the disk cannot take are not left as if saved: the shared box says so.
void TstPrintSettingWidget::fullDiskSaveIsTold()
{
    PrintSettingWidget *screen = open();
    child<QLineEdit>(screen, "ch_titleLineEdit")->setText(QStringLiteral("Lab B"));
    BoxResponder responder(QStringLiteral("saveBtn"));
    // Answers are queued for both the save question and the failure notice that follows.
    responder.enqueue(QStringLiteral("saveBtn"));
    responder.enqueue(QStringLiteral("yesBtn"));
    {
        // Writes under /app/config are refused only while full is in scope.
        FullDisk full(m_root->path("/app/config"));
        screen->quit();
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    QCOMPARE(responder.texts(), (QStringList{QStringLiteral("打印设置已修改，是否保存？"),
                                             QStringLiteral("设置保存失败！新值在关机前有效，下次保存成功时一并写入。")}));
    // The refused save must leave the file without the new title.
    QVERIFY(!m_root->readFile("/app/config/SystemConfig.ini").contains("Lab B"));
}

void TstPrintSettingWidget::titleEntryRefusesWhatCannotBeATitle()
{
    QLineEdit *title = child<QLineEdit>(open(), "ch_titleLineEdit");
    title->clear();
    // The leading space and both '#' characters are dropped, while the inner space, the underscore
    // and the non-ASCII characters are kept.
    type(title, QStringLiteral(" #检验 Report_1#"));
    QCOMPARE(title->text(), QStringLiteral("检验 Report_1"));

    // A 51st character is taken back, wherever the cursor is.
    const QString full(PrintSettingWidget::kTitleMaxLength, QLatin1Char('a'));
    title->setText(full);
    type(title, QStringLiteral("b"));
    QCOMPARE(title->text(), full);
    title->setCursorPosition(10);
    // Text inserted mid-line into a full title is refused too, and the cursor stays at 10.
    type(title, QStringLiteral("x检"));
    QCOMPARE(title->text(), full);
    QCOMPARE(title->cursorPosition(), 10);
}

void TstPrintSettingWidget::longPressTogglesTheMaintenanceMark()
{
    Clock::setScale(1000);  // the 2 s press lasts 2 ms
    SystemConfig *config = SystemConfig::GetInstance();
    QToolButton *corner = child<QToolButton>(open(), "showCtlBtn");
    QCOMPARE(corner->geometry(), QRect(0, 0, 120, 110));

    // pressed starts the long-press timer. QTRY_COMPARE waits for it, and the mark goes from 0 to
    // 1, then back to 0 on the next press.
    QMetaObject::invokeMethod(corner, "pressed");
    QTRY_COMPARE(int(config->get_maintain_mark()), 1);
    QMetaObject::invokeMethod(corner, "released");
    QMetaObject::invokeMethod(corner, "pressed");
    QTRY_COMPARE(int(config->get_maintain_mark()), 0);
    QMetaObject::invokeMethod(corner, "released");

    // Released before the time is up: nothing changes.
    QMetaObject::invokeMethod(corner, "pressed");
    QMetaObject::invokeMethod(corner, "released");
    // 50 ms is far beyond the scaled 2 ms, so a timer still running would have fired by now.
    QTest::qWait(50);
    QCOMPARE(int(config->get_maintain_mark()), 0);

    // Any other value goes back to 0.
    config->set_maintain_mark(7);
    // Starting from 7, a long press sets the mark to 0.
    QMetaObject::invokeMethod(corner, "pressed");
    QTRY_COMPARE(int(config->get_maintain_mark()), 0);
}

void TstPrintSettingWidget::reportSettingsScreenStays()
{
    ReportSetWidget *screen = ReportSetWidget::GetInstance();
    screen->initWidget();
    QCOMPARE(screen->getNameStr(), QStringLiteral("报告设置"));
    QCOMPARE(screen->findChild<QPushButton *>("pushButton")->text(), QStringLiteral("PushButton"));
    screen->show();
    // quit only hides this screen: it is not deleted, and GetInstance still returns the same
    // object.
    screen->quit();
    QVERIFY(!screen->isVisible());
    QCOMPARE(ReportSetWidget::GetInstance(), screen);
}

void TstPrintSettingWidget::factoryMakesBothScreens()
{
    FunWidgetFactory factory;
    // The factory hands back the two screen singletons rather than new widgets.
    QCOMPARE(factory.getFunWidget(IFunWidget::WGT_PRINT_SET),
             static_cast<IFunWidget *>(PrintSettingWidget::GetInstance()));
    QCOMPARE(factory.getFunWidget(IFunWidget::WGT_REPORT_SET),
             static_cast<IFunWidget *>(ReportSetWidget::GetInstance()));
}

QTEST_MAIN(TstPrintSettingWidget)
#include "tst_printsettingwidget.moc"
