/*
 * Runs the application's start-up against a temporary root, with a manual clock and a fake command
 * runner, and checks what each case leaves behind: the installed translation, the main window, the
 * maintenance mark, the commands handed to the runner, the debug log and the registered fonts.
 * init builds fresh fakes and resets the config and time point singletons before every case.
 * cleanup tears them down in reverse order. Each case builds its own AppStartup and calls
 * run(false). In the cases shown, 0 comes with a visible window and -1 with none.
 */
#include "frame/AppStartup.h"
#include "frame/Beep.h"
#include "frame/MainWindow.h"
#include "frame/TimePoint.h"
#include "keyboard/frmInput2019.h"
#include "platform/Clock.h"
#include "services/SystemConfig.h"
#include "storage/DbManage.h"

#include "services/DataFiles.h"

#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "FifoGuard.h"
#include "FullDisk.h"
#include "TestRoot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QtTest>

// Each case lays out a root, runs the start-up without its event loop and
// looks at what it left.
class TstStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void languageChoosesTheTranslation_data();
    void languageChoosesTheTranslation();
    void unreadableDatabaseIsToldOverTheFirstScreen();
    void noDatabaseEndsWithoutWindow();
    void rootFileSystemUpdateHandsOver();
    void updateFlagThatCannotBeClearedDoesNotHandOver();
    void registersTheIconFontWithTheNetworkGlyphs();
    void pipesInPlaceOfStartFilesAreRefused_data();
    void pipesInPlaceOfStartFilesAreRefused();

private:
    void installTranslations();

    ManualClock *m_clock = nullptr;
    TestRoot *m_root = nullptr;
    FakeCommandRunner *m_runner = nullptr;
};

void TstStartup::init()
{
    // The clock is installed as the program's clock source before the root and runner exist.
    // cleanup clears the source before deleting the clock, so the clock never points at a freed
    // object.
    m_clock = new ManualClock;
    Clock::setSource(m_clock);
    m_root = new TestRoot;
    m_runner = new FakeCommandRunner;
    // Singletons keep their state between cases, so they are reset here as well as in cleanup.
    SystemConfig::resetForTest();
    TimePoint::resetForTest();
}

void TstStartup::cleanup()
{
    // Resets the keyboard and beep singletons and pops the blank override cursor that a successful
    // start pushes.
    frmInput2019::resetForTest();
    Beep::resetForTest();
    SystemConfig::resetForTest();
    QGuiApplication::restoreOverrideCursor();
    delete m_runner;
    delete m_root;
    Clock::setSource(nullptr);
    delete m_clock;
}

void TstStartup::installTranslations()
{
    // Copies the built .qm files from the build tree named by PCR_TEST_BINARY_DIR into /app/lan/
    // of the root. The case fails if either file is missing or cannot be written.
    const QString built = qEnvironmentVariable("PCR_TEST_BINARY_DIR") + QStringLiteral("/translations/");
    for (const char *name : {"LOMBA_en.qm", "LOMBA_sp.qm"}) {
        QFile qm(built + QLatin1String(name));
        QVERIFY2(qm.open(QIODevice::ReadOnly), qPrintable(qm.fileName()));
        QVERIFY(m_root->writeFile(QStringLiteral("/app/lan/") + QLatin1String(name), qm.readAll()));
    }
}

void TstStartup::languageChoosesTheTranslation_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("menuName");
    // Language code 1 must load the English file and 0 the Spanish one. menuName is the main menu
    // title each language is expected to give.
    QTest::newRow("English") << 1 << QStringLiteral("Menu");
    QTest::newRow("Spanish") << 0 << QStringLiteral("Menú");
}

void TstStartup::languageChoosesTheTranslation()
{
    QFETCH(int, language);
    QFETCH(QString, menuName);

    installTranslations();
    SystemConfig::GetInstance()->setSystemLanguage(language);
    // Set to 1 beforehand, so that the check below shows a successful start puts it back to 0.
    SystemConfig::GetInstance()->set_maintain_mark(1);

    AppStartup startup;
    QCOMPARE(startup.run(false), 0);
    // Matches menuName only if the start installed the .qm file for the chosen language.
    QCOMPARE(QCoreApplication::translate("MainManu", "主菜单"), menuName);
    QCOMPARE(QApplication::font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(QApplication::font().pointSize(), 10);
    QCOMPARE(int(SystemConfig::GetInstance()->get_maintain_mark()), 0);
    QVERIFY(startup.window()->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    QVERIFY(m_root->debugLogContains(QStringLiteral("softwareVer:")));
}

void TstStartup::unreadableDatabaseIsToldOverTheFirstScreen()
{
    // 4096 bytes of 'y' cannot be opened as a database, so the start must take its
    // damaged-database path.
    QVERIFY(m_root->writeFile("/app/AppDatabase.db", QByteArray(4096, 'y')));
    BoxResponder responder;
    bool windowUp = false;
    // Runs before the responder answers each box. windowUp therefore records whether the main
    // window was visible while the message was up.
    responder.setBeforeAnswer([&windowUp](QWidget *) {
        windowUp = MainWindow::GetInstance() && MainWindow::GetInstance()->isVisible();
    });

    AppStartup startup;
    QCOMPARE(startup.run(false), 0);
    QCOMPARE(responder.texts(), QStringList{"数据库密码错误或者已损坏,原文件已备份"});
    QCOMPARE(responder.boxes().at(0).buttons, QStringList{"yesBtn"});
    QVERIFY(windowUp);
    // Even with the damaged file, the start ends with an open database.
    QVERIFY(startup.database()->isOpen());
    QCOMPARE(int(SystemConfig::GetInstance()->get_maintain_mark()), 0);
}

void TstStartup::noDatabaseEndsWithoutWindow()
{
    // A folder where the database file should be cannot be opened.
    QVERIFY(QDir().mkpath(m_root->path("/app/AppDatabase.db")));
    SystemConfig::GetInstance()->set_maintain_mark(1);
    AppStartup startup;
    // The failing start leaves no window, neither on the startup object nor in the MainWindow
    // singleton, yet the mark is still cleared.
    QCOMPARE(startup.run(false), -1);
    QVERIFY(!startup.window());
    QVERIFY(!MainWindow::GetInstance());
    QCOMPARE(int(SystemConfig::GetInstance()->get_maintain_mark()), 0);
}

void TstStartup::rootFileSystemUpdateHandsOver()
{
    SystemConfig::GetInstance()->set_system_rootfs_update(1);
    m_runner->clear();
    AppStartup startup;
    QCOMPARE(startup.run(false), 0);
    // The flag is cleared before the hand-over, so the updater is not started again at the next
    // start.
    QCOMPARE(int(SystemConfig::GetInstance()->get_system_rootfs_update()), 0);

    const QStringList expected{"sync", "sync", "sync", "killall monitor.sh", "killall auto_run.sh",
                               m_root->path("/app/update/sysUpdate"), "killall TORVA"};
    const QStringList lines = m_runner->lines();
    // Three sync lines come before the first killall, so first is the index of the first sync. If
    // "killall monitor.sh" is at index 7, the block runs from index 4 to 10.
    const int first = lines.indexOf(QStringLiteral("killall monitor.sh")) - 3;
    QVERIFY2(first >= 0, qPrintable(lines.join(QLatin1Char('|'))));
    QCOMPARE(lines.mid(first, expected.size()), expected);
    const auto calls = m_runner->calls();
    // first + 5 is the sysUpdate line, which must be started detached.
    QVERIFY(calls.at(first + 5).detached);
    // The program was not ended by the fake: the normal start followed.
    QVERIFY(startup.window() && startup.window()->isVisible());
    QCOMPARE(int(SystemConfig::GetInstance()->get_maintain_mark()), 0);
}

// Handed over with the flag still set, the updater would be started again at
// every start. The update waits for a start that can clear it.
void TstStartup::updateFlagThatCannotBeClearedDoesNotHandOver()
{
    SystemConfig::GetInstance()->set_system_rootfs_update(1);
    m_runner->clear();
    AppStartup startup;
    {
        // While full is in scope, writes under /app/config fail, so the cleared flag cannot be
        // stored. The scope ends before the checks.
        FullDisk full(m_root->path("/app/config"));
        QCOMPARE(startup.run(false), 0);
        QVERIFY(FullDisk::refusedWrites() > 0);
    }

    for (const QString &line : m_runner->lines())
        QVERIFY2(!line.startsWith(QLatin1String("killall")) && !line.contains(QLatin1String("sysUpdate")),
                 qPrintable(line));
    QVERIFY(m_root->debugLogContains(QStringLiteral("root file system update flag not cleared")));
    QVERIFY(startup.window() && startup.window()->isVisible());
    // After the reset, the instance reports the flag as 1 again: the clear never reached storage.
    SystemConfig::resetForTest();
    QCOMPARE(int(SystemConfig::GetInstance()->get_system_rootfs_update()), 1);
}

void TstStartup::registersTheIconFontWithTheNetworkGlyphs()
{
    AppStartup startup;
    QCOMPARE(startup.run(false), 0);

    // The system may carry the same family: look for the resource's own registration.
    bool registered = false;
    // Application font ids are small integers handed out per registration. The first 64 are
    // scanned for one whose families include the icon family.
    for (int id = 0; id < 64 && !registered; ++id)
        registered = QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("FontAwesome"));
    QVERIFY(registered);

    QFile resource(QStringLiteral(":/fontawesome"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    // Loads the resource bytes directly at pixel size 16, to check that the file itself carries
    // both code points.
    const QRawFont icons(resource.readAll(), 16);
    QVERIFY(icons.isValid());
    QCOMPARE(icons.familyName(), QStringLiteral("FontAwesome"));
    for (uint glyph : {0xF05Du, 0xF1DBu})
        QVERIFY2(icons.supportsCharacter(glyph), qPrintable(QString::number(glyph, 16)));
}

void TstStartup::pipesInPlaceOfStartFilesAreRefused_data()
{
    const QStringList files{"/app/config/SystemConfig.ini", "/app/config/SystemConfig_backup.ini",
                            "/app/config/SecretConfig.ini", "/app/config/LogInfo_En.ini", "/app/lan/LOMBA_en.qm"};
    QTest::addColumn<QStringList>("pipes");
    // One row per start file, plus a final row that replaces all five at once.
    for (const QString &file : files)
        QTest::newRow(qPrintable(QFileInfo(file).fileName())) << QStringList{file};
    QTest::newRow("all of them") << files;
}

// A named pipe in place of a file that the start reads is refused unread,
// with a log line, as a damaged file is; the start goes on. (The guards let
// a reader of their pipe go on and count it, so the test ends either way.)
void TstStartup::pipesInPlaceOfStartFilesAreRefused()
{
    QFETCH(QStringList, pipes);
    installTranslations();
    QVERIFY(DataFiles::installInto(m_root->root()));
    const QByteArray settings = "[ISNConfig]\nISN=5150000123\n\n[SystemConfig]\nSystemLanguage=1\n";
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", settings));
    QVERIFY(m_root->writeFile("/app/config/SystemConfig_backup.ini", settings));
    // Each guard puts a pipe at its path. isValid must hold before the start runs.
    std::vector<std::unique_ptr<FifoGuard>> guards;
    for (const QString &file : pipes) {
        guards.emplace_back(new FifoGuard(m_root->path(file)));
        QVERIFY(guards.back()->isValid());
    }

    AppStartup startup;
    QCOMPARE(startup.run(false), 0);
    QVERIFY(startup.window() && startup.window()->isVisible());
    for (int i = 0; i < pipes.size(); ++i) {
        // readersSeen of 0 means the start never opened the pipe, even though the guard would have
        // let a read go on.
        QVERIFY2(guards.at(size_t(i))->readersSeen() == 0, qPrintable(pipes.at(i)));
        const QString told = QFileInfo(pipes.at(i)).fileName() + QStringLiteral(" refused, a pipe");
        QVERIFY2(m_root->debugLogContains(told), qPrintable(told));
    }
    // The guards are destroyed before the check below.
    guards.clear();
    // The settings files are regular files again.
    QVERIFY(QFileInfo(m_root->path("/app/config/SystemConfig.ini")).isFile());
}

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
