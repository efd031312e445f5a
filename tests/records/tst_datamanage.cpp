/*
 * Drives the records data-management screen end to end against a simulated file tree. Each test
 * gets a fresh TestRoot, a records database seeded with OLD1 and OLD2, and a stick folder. It then
 * opens the singleton screen and clicks its buttons, while a BoxResponder answers each message box
 * and records its text. The tests cover exporting the database and the logs to the stick,
 * importing a database or running a script from it, and the server, date and calendar controls.
 * Checks compare the box texts, file bytes, file identities and stored sample IDs, so a refused or
 * cancelled step is proven to change nothing.
 */
#include "BoxResponder.h"
#include "RecordsDb.h"
#include "TestRoot.h"

#include "frame/DateTimeRecord.h"
#include "frame/FunWidgetFactory.h"
#include "frame/IDialogWidget.h"
#include "frame/SettingWidget.h"
#include "frame/WorkEventId.h"
#include "records/DataManageWidget.h"
#include "server/HttpRequestType.h"
#include "services/Common.h"
#include "services/SecretStore.h"
#include "services/SystemConfig.h"
#include "services/VerifiedCopy.h"
#include "storage/ZSQLiteCipherDriver.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSqlError>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Mount point of the stick. Every absolute path here is mapped under the test root through
// m_root->path, so nothing touches the host's real folders.
const QString kStick = QStringLiteral("/run/media/udisk11110");
// Export folder on the stick, named by the ISN that init() writes into SystemConfig.ini. Both
// exports write here, while the database import reads from the stick's top folder.
const QString kExportDir = QStringLiteral("/run/media/udisk11110/5150000123");
const QString kDatabase = QStringLiteral("/app/AppDatabase.db");
// Stored as the maintenance access code in init() and typed into the code box by the responders,
// so a matching code gets past the password step.
const char kMaintenanceCode[] = "qrst246";

// Every file under a folder with its bytes, to see that nothing changed.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Keyed by full path, so added, removed or renamed entries change the map as well as changed
    // contents.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // Any entry that cannot be opened for reading, folders included, is stored as the "<dir>"
        // marker, so a new or removed folder still shows up in a comparison.
        files.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<dir>"));
    }
    return files;
}

// The file itself, not what a link there leads to: (device, inode).
QPair<qint64, qint64> fileIdentity(const QString &path)
{
    // lstat, unlike stat, reports the link itself, so a link or file that was replaced under the
    // same name gets a new identity.
    struct stat st;
    // A missing path gives (-1, -1), which differs from any real identity, so a removed file fails
    // the comparison.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return qMakePair(qint64(-1), qint64(-1));
    return qMakePair(qint64(st.st_dev), qint64(st.st_ino));
}

// Installed through VerifiedCopy::setFolderSyncForTest so that every folder sync fails with EIO,
// whatever descriptor it is given.
int failingFolderSync(int)
{
    errno = EIO;
    return -1;
}

} // namespace

// Test fixture for the data-management screen; init() and cleanup() rebuild the root, the
// singletons and the database around every test function.
class TstDataManage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exportsDatabaseAndOverwritesIt();
    void exportsLogs();
    void failedExportIsReported_data();
    void failedExportIsReported();
    void answeringNoLeavesEverything_data();
    void answeringNoLeavesEverything();
    void missingStickOrFile_data();
    void missingStickOrFile();
    void importsValidDatabase();
    void importKeepsRecordsOfUnusableFile_data();
    void importKeepsRecordsOfUnusableFile();
    void stickScriptNeedsMarkAndCode();
    void stickLinksAreRefused_data();
    void stickLinksAreRefused();
    void importReportsFailedFolderSync();
    void stickEventsSetTheButtons();
    void serverGroup();
    void dateComesFromTheDateDialog();
    void reachableFromItsTileWithScreenshot();
    void calendarPopUp_data();
    void calendarPopUp();

private:
    // Gets the singleton screen, marks the stick as present and sets it up; tests may call it
    // again after changing settings to re-run setup.
    DataManageWidget *open();
    // Looks the button up by object name on the singleton; findChild returns null for a missing
    // name, and the callers click it directly.
    QToolButton *button(const char *name);
    // Raw bytes of the live database file, compared before and after a step to show nothing wrote
    // to it.
    QByteArray database() const { return m_root->readFile(kDatabase); }

    // Owns the simulated file tree; reset last in cleanup(), after everything that uses paths
    // under it.
    QScopedPointer<TestRoot> m_root;
    // Seeded records database that the screen uses; it also collects the server commands the
    // screen sends.
    QScopedPointer<RecordsDb> m_db;
};

void TstDataManage::initTestCase()
{
    // Runs once for the whole run: the app stylesheet makes the shown screen look as it does in
    // the program, which the screenshot and calendar tests depend on.
    Q_INIT_RESOURCE(resources);
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromLatin1(css.readAll()));
}

void TstDataManage::init()
{
    // A new root per test, so files written by one test never reach the next.
    m_root.reset(new TestRoot);
    // The config file is written before SystemConfig is reset, so the next use of the singleton
    // reads this ISN and exports go to kExportDir.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    SystemConfig::resetForTest();
    Common::resetForTest();
    QVERIFY(SecretStore::setAccessCode(SecretStore::MaintenanceCode, QString::fromLatin1(kMaintenanceCode)));
    // The stick exists by default; tests that need it missing remove this folder rather than
    // clearing a flag.
    QVERIFY(QDir().mkpath(m_root->path(kStick)));
    m_db.reset(new RecordsDb(*m_root));
    QVERIFY(m_db->manager().isOpen());
    // OLD1 and OLD2 are the records that the refused, cancelled and failed steps must leave in
    // place.
    QVERIFY(RecordsDb::addSamples({QStringLiteral("OLD1"), QStringLiteral("OLD2")}));
}

void TstDataManage::cleanup()
{
    // The widget singletons go first, while the database and root they were set up against still
    // exist; the root is dropped only at the end.
    DataManageWidget::resetForTest();
    SettingWidget::resetForTest();
    m_db.reset();
    SystemConfig::resetForTest();
    Common::resetForTest();
    m_root.reset();
}

DataManageWidget *TstDataManage::open()
{
    // The same instance for every test, which is why cleanup() resets it.
    DataManageWidget *screen = DataManageWidget::GetInstance();
    m_db->serve(screen);
    // Setting this flag is not enough to reach the stick: missingStickOrFile removes the folder
    // and the click still reports the stick as missing.
    screen->m_isUdiskIn = true;
    screen->initWidget();
    return screen;
}

QToolButton *TstDataManage::button(const char *name)
{
    return DataManageWidget::GetInstance()->findChild<QToolButton *>(QLatin1String(name));
}

void TstDataManage::exportsDatabaseAndOverwritesIt()
{
    open();
    BoxResponder responder;
    // Answers the confirmation question with the save button; the result box is then only
    // recorded.
    responder.enqueue(QStringLiteral("saveBtn"));
    button("btn_Export")->click();
    QCOMPARE(responder.texts(), (QStringList{"是否进行数据导出？", "数据导出成功!"}));
    QCOMPARE(m_root->readFile(kExportDir + QStringLiteral("/AppDatabase.db")), database());

    // Changes the live database so that the second export must really replace the earlier copy,
    // not keep it.
    QVERIFY(RecordsDb::addSamples({QStringLiteral("NEW")}));
    responder.enqueue(QStringLiteral("saveBtn"));
    button("btn_Export")->click();
    QCOMPARE(responder.texts().last(), QStringLiteral("数据导出成功!"));
    QCOMPARE(m_root->readFile(kExportDir + QStringLiteral("/AppDatabase.db")), database());
    // Only the database itself may remain after overwriting: no backup or temporary copy beside
    // it.
    QCOMPARE(QDir(m_root->path(kExportDir)).entryList(QDir::Files), QStringList{"AppDatabase.db"});
}

void TstDataManage::exportsLogs()
{
    // Every daily debug log and the system messages file are copied flat into the export folder
    // under their own names.
    QVERIFY(m_root->writeFile("/app/debugLog/DebugLog_20240301.txt", "first day\n"));
    QVERIFY(m_root->writeFile("/app/debugLog/DebugLog_20240302.txt", "second day\n"));
    QVERIFY(m_root->writeFile("/var/log/messages", "kernel: usb 1-1\n"));
    open();
    BoxResponder responder;
    responder.enqueue(QStringLiteral("saveBtn"));
    button("btn_Export_log")->click();
    QCOMPARE(responder.texts(), (QStringList{"是否导出日志文件?", "日志文件导出成功!"}));
    QCOMPARE(m_root->readFile(kExportDir + "/DebugLog_20240301.txt"), QByteArray("first day\n"));
    QCOMPARE(m_root->readFile(kExportDir + "/DebugLog_20240302.txt"), QByteArray("second day\n"));
    QCOMPARE(m_root->readFile(kExportDir + "/messages"), QByteArray("kernel: usb 1-1\n"));
}

void TstDataManage::failedExportIsReported_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("failure");
    QTest::newRow("database") << "btn_Export" << "AppDatabase.db" << "数据导出失败!";
    QTest::newRow("logs") << "btn_Export_log" << "messages" << "日志文件导出失败!";
}

void TstDataManage::failedExportIsReported()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, blocked);
    QFETCH(QString, failure);
    // Written for every row so that the log export has its messages file to copy in the database
    // row too.
    QVERIFY(m_root->writeFile("/var/log/messages", "kernel: usb 1-1\n"));
    // A folder where the copy must go: the copy cannot be put in place.
    QVERIFY(QDir().mkpath(m_root->path(kExportDir + QLatin1Char('/') + blocked)));
    open();
    BoxResponder responder;
    responder.enqueue(QStringLiteral("saveBtn"));
    button(qPrintable(buttonName))->click();
    // Exactly the question and the result box: a failure neither asks again nor shows a second
    // message.
    QCOMPARE(responder.texts().size(), 2);
    QCOMPARE(responder.texts().last(), failure);
    // The blocking folder is left as it was, not removed to make room.
    QVERIFY(QFileInfo(m_root->path(kExportDir + QLatin1Char('/') + blocked)).isDir());
    // No copy left half-written under a temporary name either.
    for (const QString &name : QDir(m_root->path(kExportDir)).entryList(QDir::Files))
        QVERIFY2(name.startsWith(QLatin1String("DebugLog_")), qPrintable(name));
}

void TstDataManage::answeringNoLeavesEverything_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("question");
    QTest::newRow("export") << "btn_Export" << "是否进行数据导出？";
    QTest::newRow("log export") << "btn_Export_log" << "是否导出日志文件?";
    QTest::newRow("import") << "btn_Importing" << "是否导入AppDatabase.db";
    QTest::newRow("script") << "btn_Importing_2" << "是否进行数据导入？";
}

void TstDataManage::answeringNoLeavesEverything()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, question);
    // Puts both import sources on the stick so that, were the cancel ignored, the import or script
    // would have something to act on and change the snapshot.
    QVERIFY(m_db->writeInstrumentDatabase(kStick + QStringLiteral("/AppDatabase.db"), {QStringLiteral("STICK")}));
    QVERIFY(m_root->writeFile(kStick + QStringLiteral("/importData.sh"), "touch \"$(dirname \"$0\")/marker\"\n"));
    // Without the maintain mark the script button stays disabled, as stickScriptNeedsMarkAndCode
    // shows.
    SystemConfig::GetInstance()->set_maintain_mark(1);
    const auto stickBefore = snapshot(m_root->path(kStick));
    const QByteArray databaseBefore = database();

    open();
    // The cancel button is given as the answer to every box, so the question is refused.
    BoxResponder responder(QStringLiteral("cancelBtn"));
    button(qPrintable(buttonName))->click();
    // Only the question appears; after the refusal no further box opens.
    QCOMPARE(responder.texts(), QStringList{question});
    // The script would create a marker on the stick, so an unchanged snapshot also proves it never
    // ran.
    QCOMPARE(snapshot(m_root->path(kStick)), stickBefore);
    QCOMPARE(database(), databaseBefore);
    QCOMPARE(RecordsDb::sampleIds(), (QStringList{"OLD1", "OLD2"}));
}

void TstDataManage::missingStickOrFile_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<bool>("stick");
    QTest::addColumn<QString>("message");
    QTest::newRow("import, no stick") << "btn_Importing" << false << "未检测到U盘!";
    QTest::newRow("export, no stick") << "btn_Export" << false << "未检测到U盘!";
    QTest::newRow("logs, no stick") << "btn_Export_log" << false << "未检测到U盘!";
    QTest::newRow("script, no stick") << "btn_Importing_2" << false << "未检测到U盘!";
    QTest::newRow("import, file only in the export folder") << "btn_Importing" << true << "未检测到AppDatabase.db!";
    QTest::newRow("script missing") << "btn_Importing_2" << true << "未检测到导入文件夹!";
}

void TstDataManage::missingStickOrFile()
{
    QFETCH(QString, buttonName);
    QFETCH(bool, stick);
    QFETCH(QString, message);
    // For a stick row the database exists only inside the export folder, which the import does not
    // read; the script row has no importData.sh at all.
    if (stick)
        QVERIFY(m_db->writeInstrumentDatabase(kExportDir + QStringLiteral("/AppDatabase.db"), {"X"}));
    else
        QVERIFY(QDir(m_root->path(kStick)).removeRecursively());
    SystemConfig::GetInstance()->set_maintain_mark(1);
    open();
    BoxResponder responder;
    // No answer is queued: the message must come before any question.
    button(qPrintable(buttonName))->click();
    QCOMPARE(responder.texts(), QStringList{message});
    // The records stay as seeded.
    QCOMPARE(RecordsDb::sampleIds(), (QStringList{"OLD1", "OLD2"}));
}

void TstDataManage::importsValidDatabase()
{
    QVERIFY(m_db->writeInstrumentDatabase(kStick + QStringLiteral("/AppDatabase.db"), {"S1", "S2", "S3"}));
    // The live file before the import must reappear byte for byte as the backup.
    const QByteArray previous = database();
    open();
    BoxResponder responder;
    responder.enqueue(QStringLiteral("saveBtn"));
    button("btn_Importing")->click();
    QCOMPARE(responder.texts(), (QStringList{"是否导入AppDatabase.db", "AppDatabase.db导入成功!"}));
    QCOMPARE(RecordsDb::sampleIds(), (QStringList{"S1", "S2", "S3"}));
    QCOMPARE(m_root->readFile(QStringLiteral("/app/AppDatabase_backup.db")), previous);

    // The program goes on with the imported records.
    QVERIFY(RecordsDb::addSamples({QStringLiteral("S4")}));
    // A fresh access and the static count both see four rows, the three imported ones plus S4, so
    // later work uses the imported file.
    SampleInfoAccess access;
    QCOMPARE(access.getModelNum(), 4);
    QCOMPARE(SampleInfoAccess::m_count, 4);
}

void TstDataManage::importKeepsRecordsOfUnusableFile_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("bytes");
    // Non-empty bytes are written as they are; rows with empty bytes get a real database built
    // with the row's password instead.
    QByteArray junk(8192, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 37) % 251);
    QTest::newRow("garbage") << QString() << junk;
    QTest::newRow("plain SQLite") << QString() << QByteArray();
    QTest::newRow("another password") << QStringLiteral("another") << QByteArray();
    // "key": the instrument's own key, so only the columns are wrong.
    QTest::newRow("results table of other columns") << QStringLiteral("key") << QByteArray();
}

void TstDataManage::importKeepsRecordsOfUnusableFile()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, bytes);
    const QString file = kStick + QStringLiteral("/AppDatabase.db");
    if (!bytes.isEmpty()) {
        // Written exactly as given, so the import meets a file that is not a readable database.
        QVERIFY(m_root->writeFile(file, bytes));
    } else {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QStringLiteral("stick"));
            db.setDatabaseName(m_root->path(file));
            // The key row uses the instrument's own database password, so the file opens and only
            // its table layout is wrong.
            db.setPassword(password == QLatin1String("key") ? QString::fromUtf8(SecretStore::databasePassword())
                                                            : password);
            QVERIFY(db.open());
            // A results table with just a Key column, lacking the columns the import needs.
            QCOMPARE(db.exec(QStringLiteral("CREATE TABLE SampleInfoTable(Key TEXT)")).lastError().type(),
                     QSqlError::NoError);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("stick"));
    }
    const QByteArray databaseBefore = database();

    open();
    BoxResponder responder;
    responder.enqueue(QStringLiteral("saveBtn"));
    button("btn_Importing")->click();
    // The failure message says the instrument data is unchanged, and the checks below show the
    // records and the file bytes are the same.
    QCOMPARE(responder.texts(), (QStringList{"是否导入AppDatabase.db", "AppDatabase.db导入失败,仪器数据未改变!"}));
    QCOMPARE(RecordsDb::sampleIds(), (QStringList{"OLD1", "OLD2"}));
    QCOMPARE(database(), databaseBefore);
    // The live database still takes writes after the failed import.
    QVERIFY(RecordsDb::addSamples({QStringLiteral("OLD3")}));
}

void TstDataManage::stickScriptNeedsMarkAndCode()
{
    // The script creates a marker beside itself and exits with the number in the status file, so
    // each test step can choose success or failure.
    QVERIFY(m_root->writeFile(kStick + QStringLiteral("/importData.sh"),
                              "touch \"$(dirname \"$0\")/marker\"\nexit \"$(cat \"$(dirname \"$0\")/status\")\"\n"));
    QVERIFY(m_root->writeFile(kStick + QStringLiteral("/status"), "0"));
    const QString marker = kStick + QStringLiteral("/marker");

    open();
    // Disabled while the maintain mark is off.
    QVERIFY(!button("btn_Importing_2")->isEnabled());
    SystemConfig::GetInstance()->set_maintain_mark(1);
    // Reopened so that setup reads the mark that was just set.
    open();
    QVERIFY(button("btn_Importing_2")->isEnabled());

    QString code;
    BoxResponder responder;
    // Runs before each box is answered; only the code box has codeEdit, so other boxes are
    // answered as they are.
    responder.setBeforeAnswer([&code](QWidget *box) {
        if (auto *edit = box->findChild<QLineEdit *>(QStringLiteral("codeEdit")))
            edit->setText(code);
    });

    code = QStringLiteral("wrong");
    responder.enqueue(QStringLiteral("saveBtn"));
    responder.enqueue(QStringLiteral("saveBtn"));
    button("btn_Importing_2")->click();
    // A wrong code ends at the third box, before the script is started.
    QCOMPARE(responder.texts(), (QStringList{"是否进行数据导入？", "请输入维护密码", "密码错误!"}));
    QVERIFY(!m_root->exists(marker));

    // Under a simulated root the host's shell is not run without a stand-in.
    code = QString::fromLatin1(kMaintenanceCode);
    responder.enqueue(QStringLiteral("saveBtn"));
    responder.enqueue(QStringLiteral("saveBtn"));
    button("btn_Importing_2")->click();
    QCOMPARE(responder.texts().last(), QStringLiteral("数据导入失败!"));
    QVERIFY(!m_root->exists(marker));

    // A shell under the root that hands its arguments to the host's shell, so the script can run
    // from here on.
    QVERIFY(m_root->writeFile(QStringLiteral("/bin/sh"), "#!/bin/sh\nexec /bin/sh \"$@\"\n"));
    QFile::setPermissions(m_root->path(QStringLiteral("/bin/sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    responder.enqueue(QStringLiteral("saveBtn"));
    responder.enqueue(QStringLiteral("saveBtn"));
    button("btn_Importing_2")->click();
    QCOMPARE(responder.texts().last(), QStringLiteral("数据导入成功!"));
    QVERIFY(m_root->exists(marker));

    // A failing script is reported as such, and every attempt is in the operation log.
    QVERIFY(m_root->writeFile(kStick + QStringLiteral("/status"), "3"));
    responder.enqueue(QStringLiteral("saveBtn"));
    responder.enqueue(QStringLiteral("saveBtn"));
    button("btn_Importing_2")->click();
    QCOMPARE(responder.texts().last(), QStringLiteral("数据导入失败!"));
    // Four attempts leave three log lines: the wrong code writes none, and the first run with the
    // right code is logged as not started.
    QSqlQuery log(QStringLiteral("SELECT Daily FROM LogInfoTable ORDER BY Key"));
    QStringList entries;
    while (log.next())
        entries << log.value(0).toString();
    QCOMPARE(entries, (QStringList{"/run/media/udisk11110/importData.sh exit status not started",
                                   "/run/media/udisk11110/importData.sh exit status 0",
                                   "/run/media/udisk11110/importData.sh exit status 3"}));
}

void TstDataManage::stickLinksAreRefused_data()
{
    // Each row places a link at a path the step uses, pointing at a folder or file of the
    // instrument, and gives the box texts expected.
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("texts");
    const QStringList exportTexts{"是否进行数据导出？", "数据导出失败!"};
    const QStringList logTexts{"是否导出日志文件?", "日志文件导出失败!"};
    // The whole export folder is a link to /app, so following it would write into the instrument's
    // own folder.
    QTest::newRow("database export, linked folder")
        << "btn_Export" << kExportDir << "/app" << exportTexts;
    QTest::newRow("database export, linked file")
        << "btn_Export" << kExportDir + "/AppDatabase.db" << "/app/AppDatabase.db" << exportTexts;
    QTest::newRow("log export, linked folder") << "btn_Export_log" << kExportDir << "/app" << logTexts;
    QTest::newRow("log export, linked file")
        << "btn_Export_log" << kExportDir + "/messages" << "/app/AppDatabase.db" << logTexts;
    // The stick database links to a readable database elsewhere, whose import would replace the
    // live records.
    QTest::newRow("import, linked file")
        << "btn_Importing" << kStick + "/AppDatabase.db" << "/app/elsewhere/AppDatabase.db"
        << QStringList{"是否导入AppDatabase.db", "AppDatabase.db导入失败,仪器数据未改变!"};
    // The script links to a script that would create a marker in the config folder.
    QTest::newRow("script, linked file")
        << "btn_Importing_2" << kStick + "/importData.sh" << "/app/config/script.sh"
        << QStringList{"是否进行数据导入？", "请输入维护密码", "数据导入失败!"};
}

// A link on the stick, to a folder or a file of the instrument, is neither
// followed nor replaced: each step says it failed, the live database keeps
// its file, its records and its use, and nothing lands outside the stick.
void TstDataManage::stickLinksAreRefused()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QStringList, texts);
    // Puts real files at every target, so that following a link would visibly copy, replace or run
    // something.
    QVERIFY(m_root->writeFile("/var/log/messages", "kernel: usb 1-1\n"));
    QVERIFY(m_root->writeFile("/app/debugLog/DebugLog_20240301.txt", "first day\n"));
    QVERIFY(m_db->writeInstrumentDatabase(QStringLiteral("/app/elsewhere/AppDatabase.db"), {"ELSEWHERE"}));
    const QString marker = QStringLiteral("/app/config/marker");
    QVERIFY(m_root->writeFile(QStringLiteral("/app/config/script.sh"),
                              QByteArray("touch ") + m_root->path(marker).toUtf8() + "\n"));
    // The shell is present so that the script would really run if the link were followed; the
    // missing marker is then meaningful.
    QVERIFY(m_root->writeFile(QStringLiteral("/bin/sh"), "#!/bin/sh\nexec /bin/sh \"$@\"\n"));
    QFile::setPermissions(m_root->path(QStringLiteral("/bin/sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SystemConfig::GetInstance()->set_maintain_mark(1);
    // The link's parent folder is created first, since the export folder does not exist yet.
    QVERIFY(QDir().mkpath(QFileInfo(m_root->path(link)).absolutePath()));
    QVERIFY(QFile::link(m_root->path(target), m_root->path(link)));

    const QString live = m_root->path(kDatabase);
    // Device and inode of the live file, so a rename over it shows even when the bytes stay the
    // same.
    const auto liveFile = fileIdentity(live);
    const QByteArray liveBytes = database();
    // Hidden files are listed too, so a dot-named temporary copy left in /app is caught.
    const QStringList appFiles = QDir(m_root->path(QStringLiteral("/app"))).entryList(QDir::Files | QDir::Hidden);
    const auto elsewhere = snapshot(m_root->path(QStringLiteral("/app/elsewhere")));

    open();
    BoxResponder responder;
    // Supplies the right code, so the script row is refused for the link and not for the password.
    responder.setBeforeAnswer([](QWidget *box) {
        if (auto *edit = box->findChild<QLineEdit *>(QStringLiteral("codeEdit")))
            edit->setText(QString::fromLatin1(kMaintenanceCode));
    });
    responder.enqueue(QStringLiteral("saveBtn"));
    responder.enqueue(QStringLiteral("saveBtn"));
    button(qPrintable(buttonName))->click();
    QCOMPARE(responder.texts(), texts);

    // The link is still there, as it was.
    QVERIFY(QFileInfo(m_root->path(link)).isSymLink());
    QCOMPARE(QFileInfo(m_root->path(link)).symLinkTarget(), m_root->path(target));
    // The live database is the same file as before, not a replacement.
    QCOMPARE(fileIdentity(live), liveFile);
    // The script's run is written to the operation log; nothing else writes.
    if (buttonName != QLatin1String("btn_Importing_2"))
        QCOMPARE(database(), liveBytes);
    QCOMPARE(QDir(m_root->path(QStringLiteral("/app"))).entryList(QDir::Files | QDir::Hidden), appFiles);
    QCOMPARE(snapshot(m_root->path(QStringLiteral("/app/elsewhere"))), elsewhere);
    QVERIFY(!m_root->exists(marker));

    // Runs go on being stored in the database's own file.
    QCOMPARE(RecordsDb::sampleIds(), (QStringList{"OLD1", "OLD2"}));
    QVERIFY(RecordsDb::addSamples({QStringLiteral("AFTER")}));
    // Reopening the database and reading the IDs back shows the added record was stored in the
    // live file.
    QCOMPARE(m_db->manager().openDb(), 2);
    QCOMPARE(RecordsDb::sampleIds(), (QStringList{"OLD1", "OLD2", "AFTER"}));
}

// A folder sync around the import's renames that fails is a failed import,
// as it is a failed export: the instrument keeps its records.
void TstDataManage::importReportsFailedFolderSync()
{
    QVERIFY(m_db->writeInstrumentDatabase(kStick + QStringLiteral("/AppDatabase.db"), {"S1", "S2"}));
    const QByteArray databaseBefore = database();
    open();
    BoxResponder responder;
    responder.enqueue(QStringLiteral("saveBtn"));
    // The hook is installed only around the click and removed before any check can end the test
    // early, so no other test sees failing syncs.
    VerifiedCopy::setFolderSyncForTest(failingFolderSync);
    button("btn_Importing")->click();
    VerifiedCopy::setFolderSyncForTest(nullptr);
    QCOMPARE(responder.texts(), (QStringList{"是否导入AppDatabase.db", "AppDatabase.db导入失败,仪器数据未改变!"}));
    QCOMPARE(RecordsDb::sampleIds(), (QStringList{"OLD1", "OLD2"}));
    QCOMPARE(database(), databaseBefore);
    QVERIFY(RecordsDb::addSamples({QStringLiteral("OLD3")}));
}

void TstDataManage::stickEventsSetTheButtons()
{
    DataManageWidget *screen = open();
    QVERIFY(button("btn_Export")->isEnabled());
    // A stick-removed event disables the export and import buttons but leaves log export enabled.
    screen->serialEventHandle(WS_UDISK_CHECK, QVariant(false));
    QVERIFY(!button("btn_Export")->isEnabled());
    QVERIFY(!button("btn_Importing")->isEnabled());
    QVERIFY(button("btn_Export_log")->isEnabled());
    // Entry does not look at them again.
    screen->initWidget();
    QVERIFY(!button("btn_Export")->isEnabled());
    screen->serialEventHandle(WS_UDISK_CHECK, QVariant(true));
    // A stick-present event enables them again.
    QVERIFY(button("btn_Importing")->isEnabled());
}

void TstDataManage::serverGroup()
{
    DataManageWidget *screen = open();
    // Opening the screen sends one server ping, with 0 as its argument.
    QCOMPARE(m_db->commands.size(), 1);
    QCOMPARE(m_db->commands.first().first, int(Http_pingServer));
    QCOMPARE(m_db->commands.first().second, QVariant(0));
    QVERIFY(!button("uploadDatabtn")->isEnabled());
    QVERIFY(!button("downloadDatabtn")->isEnabled());
    // A nonzero answer code leaves the server buttons disabled, whatever its text.
    screen->httpRequestEvent(Http_pingServer, QVariantList{1006, QStringLiteral("网络错误:仪器请求服务器超时")});
    QVERIFY(!button("uploadDatabtn")->isEnabled());
    // Answer code 0 enables them even though text comes with it.
    screen->httpRequestEvent(Http_pingServer, QVariantList{0, QStringLiteral("网络错误:")});
    QVERIFY(button("uploadDatabtn")->isEnabled());

    auto *bar = screen->findChild<QProgressBar *>(QStringLiteral("transferBar"));
    screen->findChild<QDateEdit *>(QStringLiteral("serverDateEdit"))->setDate(QDate(2024, 1, 31));
    // Answers every box, so any confirmation the download asks is accepted.
    BoxResponder responder(QStringLiteral("saveBtn"));
    button("downloadDatabtn")->click();
    QCOMPARE(m_db->commands.last().first, int(Cmd_sampleInfoDownload));
    // The download is sent with the day after the chosen date as yyyy-MM-dd text, and the upload
    // with the chosen QDate itself.
    QCOMPARE(m_db->commands.last().second, QVariant(QStringLiteral("2024-02-01")));
    // The progress bar is shown once a transfer starts.
    QVERIFY(!bar->isHidden());
    button("uploadDatabtn")->click();
    QCOMPARE(m_db->commands.last().first, int(Http_sampleUpload));
    QCOMPARE(m_db->commands.last().second, QVariant(QDate(2024, 1, 31)));

    // Of the three progress values only 50 is kept: 101 and -1 lie outside 0 to 100 and leave the
    // bar at 50.
    screen->httpRequestEvent(Http_sampleUploadProgress, 50);
    screen->httpRequestEvent(Http_sampleUploadProgress, 101);
    screen->httpRequestEvent(Http_sampleUploadProgress, -1);
    QCOMPARE(bar->value(), 50);
    // The final answer fills the bar to 100 and shows the server's text both on the bar and in a
    // message box, even for a nonzero code.
    screen->httpRequestEvent(Http_sampleUpload, QVariantList{1011, QStringLiteral("服务器没有匹配到数据")});
    QCOMPARE(bar->value(), 100);
    QCOMPARE(bar->format(), QStringLiteral("服务器没有匹配到数据"));
    QCOMPARE(responder.texts().last(), QStringLiteral("服务器没有匹配到数据"));
}

void TstDataManage::dateComesFromTheDateDialog()
{
    DataManageWidget *screen = open();
    screen->findChild<QDateEdit *>(QStringLiteral("serverDateEdit"))->setDate(QDate(2023, 7, 9));
    // The date button does not change the date itself; it asks for the date dialog through
    // switchDialogWidget.
    QSignalSpy dialogs(screen, &IFunWidget::switchDialogWidget);
    button("chooseDatabtn")->click();
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.first().at(0).toInt(), int(IDialogWidget::DLG_DATETIME_CHOOSE));
    // The payload yields a record carrying the edit's date with the time set to zero.
    DateTimeRecord *record = DateTimeRecord::fromPayload(dialogs.first().at(1).toByteArray());
    QVERIFY(record);
    QCOMPARE(QDate(record->year, record->month, record->day), QDate(2023, 7, 9));
    QCOMPARE(int(record->hour) + record->minute + record->second, 0);

    // The record is changed through the pointer from the payload, as the dialog would, and
    // updateWidget reads it back into the edit.
    record->year = 2025;
    record->month = 2;
    record->day = 28;
    screen->updateWidget(QString());
    QCOMPARE(screen->findChild<QDateEdit *>(QStringLiteral("serverDateEdit"))->date(), QDate(2025, 2, 28));
}

void TstDataManage::reachableFromItsTileWithScreenshot()
{
    // The settings menu is the entry point; its data-management tile asks for this screen by
    // widget ID.
    SettingWidget *menu = SettingWidget::GetInstance();
    menu->initWidget();
    QSignalSpy switches(menu, &IFunWidget::switchFunctionWidget);
    menu->findChild<QToolButton *>(QStringLiteral("btnDataManage"))->click();
    QCOMPARE(switches.size(), 1);
    const int id = switches.first().at(0).toInt();
    QCOMPARE(id, int(IFunWidget::WGT_DATA_MANAGE));

    FunWidgetFactory factory;
    // The factory maps that ID to the same singleton that the tests open.
    IFunWidget *screen = factory.getFunWidget(IFunWidget::WidgetType(id));
    QCOMPARE(screen, DataManageWidget::GetInstance());
    QCOMPARE(screen->getNameStr(), QStringLiteral("数据"));
    open();
    screen->findChild<QDateEdit *>(QStringLiteral("serverDateEdit"))->setDate(QDate(2024, 3, 1));
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    const QImage image = screen->grab().toImage();
    // The grabbed screen must keep the size of 1024 by 480.
    QCOMPARE(image.size(), QSize(1024, 480));
    QVERIFY(image.save(screenshotPath(QStringLiteral("DataManageWidget.png"))));
}

void TstDataManage::calendarPopUp_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QLocale>("locale");
    // Each row gives a language setting and the locale whose month names the calendar must show.
    QTest::newRow("English") << int(LanguageEnglish) << QLocale(QLocale::English);
    QTest::newRow("Spanish") << int(LanguageSpanish) << QLocale(QLocale::Spanish);
}

// A tap on the drop-down button opens the calendar in the screen's language,
// drawn with the program's pictures, and its year buttons page by years.
void TstDataManage::calendarPopUp()
{
    QFETCH(int, language);
    QFETCH(QLocale, locale);
    // Set before open() so that setup builds the screen in this language.
    SystemConfig::GetInstance()->setSystemLanguage(language);
    DataManageWidget *screen = open();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    auto *edit = screen->findChild<QDateEdit *>(QStringLiteral("serverDateEdit"));
    edit->setDate(QDate(2024, 3, 1));

    const QStringList pictures{"calendar", "calendar_pre_month", "calendar_next_month", "calendar_pre_year",
                               "calendar_next_year"};
    for (const QString &picture : pictures) {
        const QString path = QStringLiteral(":/image/image/%1.png").arg(picture);
        // Every picture must be named in the edit's stylesheet and must load from the resources; a
        // name in the sheet alone may still show nothing.
        QVERIFY2(edit->styleSheet().contains(QStringLiteral("url(%1)").arg(path)), qPrintable(path));
        QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
    }

    // Clicks ten pixels in from the right edge, where the drop-down button sits.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 10, edit->height() / 2));
    QCalendarWidget *calendar = edit->calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))->text(),
             locale.standaloneMonthName(3));
    QVERIFY(!calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"))->icon().isNull());

    // The year buttons are named after their pictures; the previous year keeps the month, and two
    // steps forward from there reach two years later.
    calendar->findChild<QToolButton *>(QStringLiteral("calendar_pre_year"))->click();
    QCOMPARE(calendar->yearShown(), 2023);
    QCOMPARE(calendar->monthShown(), 3);
    calendar->findChild<QToolButton *>(QStringLiteral("calendar_next_year"))->click();
    calendar->findChild<QToolButton *>(QStringLiteral("calendar_next_year"))->click();
    QCOMPARE(calendar->yearShown(), 2025);
    // Closes the popup window so it does not stay open into the next row.
    calendar->window()->close();
}

// QTEST_MAIN creates a full application, which the shown widgets and message boxes need.
QTEST_MAIN(TstDataManage)
#include "tst_datamanage.moc"
