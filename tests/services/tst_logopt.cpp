/*
 * Tests LogOpt, which stores numbered events in LogInfoTable together with texts taken from
 * LogInfo_En.ini, and exports them to a CSV file on a plugged stick. Each test starts from a fresh
 * TestRoot holding the installed data files and a SystemConfig.ini with a serial number. A
 * ManualClock fixes the time, the singletons are reset, and cleanLog empties the table. The test
 * then calls addLog or exportLog and reads the rows back with plain SQL through the default SQLite
 * connection that initTestCase opens once. Expected texts are read from the shipped source copy of
 * LogInfo_En.ini, so the checks follow that file.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "FifoGuard.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "platform/Clock.h"
#include "services/Common.h"
#include "services/DataFiles.h"
#include "services/DebugLog.h"
#include "services/FileOpt.h"
#include "services/LogOpt.h"
#include "services/SystemConfig.h"
#include "storage/LogInfoAccess.h"

#include <QDir>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

namespace {

// One row of LogInfoTable, with fields in the column order storedEntries selects.
struct Entry
{
    QString key;
    int id;
    QString outline;
    QString daily;
    QString date;
    QString time;
};

// Reads every row ordered by Key. Keys end in a running count, so in these tests rows come out in
// the order they were added, the 0001 entry before the 0002 one. Uses the default connection
// opened in initTestCase; an empty table gives an empty list.
QList<Entry> storedEntries()
{
    QList<Entry> entries;
    QSqlQuery query(QStringLiteral("SELECT Key, ID, Outline, Daily, Date, Time FROM LogInfoTable ORDER BY Key"));
    while (query.next()) {
        entries << Entry{query.value(0).toString(), query.value(1).toInt(), query.value(2).toString(),
                         query.value(3).toString(), query.value(4).toString(), query.value(5).toString()};
    }
    return entries;
}

// Looks up "LogID<id>/<key>" in the shipped source copy of LogInfo_En.ini, read as UTF-8. For
// example, id 7 with DailyInfo reads LogID7/DailyInfo. A missing key gives an empty string, which
// is also what a stored entry without texts holds.
QString shippedText(int id, const char *key)
{
    QSettings texts(DataFiles::sourcePath(QStringLiteral("LogInfo_En.ini")), QSettings::IniFormat);
    texts.setIniCodec("UTF-8");
    return texts.value(QStringLiteral("LogID%1/%2").arg(id).arg(QLatin1String(key))).toString();
}

} // namespace

class TestLogOpt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void shipsTextsForEveryEvent();
    void storesEventWithItsTexts_data();
    void storesEventWithItsTexts();
    void fillsOldAndNewValues_data();
    void fillsOldAndNewValues();
    void refusesWrongArguments_data();
    void refusesWrongArguments();
    void readsTextsAsUtf8();
    void reportsFailedInsert();
    void refusesAPipeForTheTexts();
    void refusesTextsFarTooLarge();
    void exportsToStick();
    void exportNeedsStick();

private:
    QTemporaryDir m_dbDir;
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    QScopedPointer<ManualClock> m_clock;
};

// One database file serves the whole run: the default connection is opened here and the table is
// made once, and init empties it for each test through cleanLog.
void TestLogOpt::initTestCase()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(m_dbDir.filePath(QStringLiteral("log.db")));
    QVERIFY(db.open());
    LogInfoAccess(nullptr).createTable();
}

void TestLogOpt::cleanupTestCase()
{
    QSqlDatabase::database().close();
}

// The clock source, the data files and the serial number are in place before the singletons are
// reset, so instances built afterwards by GetInstance find them. The clock starts at 09:30:05,
// which every stored time below is checked against; cleanLog must succeed, or rows from an earlier
// test would be counted.
void TestLogOpt::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    m_clock.reset(new ManualClock(QDateTime(QDate(2024, 6, 1), QTime(9, 30, 5))));
    Clock::setSource(m_clock.data());
    QVERIFY(DataFiles::installInto(m_root->root()));
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
    Common::resetForTest();
    FileOpt::resetForTest();
    LogOpt::resetForTest();
    QVERIFY(LogOpt::GetInstance()->cleanLog());
}

// The clock source and the singletons are released before m_clock, m_runner and m_root are
// destroyed, so nothing is left pointing at them. The message handler that some tests install is
// removed as well.
void TestLogOpt::cleanup()
{
    LogOpt::resetForTest();
    Common::resetForTest();
    SystemConfig::resetForTest();
    Clock::setSource(nullptr);
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_clock.reset();
    m_runner.reset();
    m_root.reset();
}

// Ids 0 to 9 each need both texts. Only ids 7 and up carry both %1 and %2 in DailyInfo, the old
// and new values addLog fills in, and ids below 7 must carry neither pair.
void TestLogOpt::shipsTextsForEveryEvent()
{
    for (int id = 0; id <= 9; ++id) {
        QVERIFY2(!shippedText(id, "OutlineInfo").isEmpty(), qPrintable(QString::number(id)));
        QVERIFY2(!shippedText(id, "DailyInfo").isEmpty(), qPrintable(QString::number(id)));
        const bool twoValues = id >= 7;
        QCOMPARE(shippedText(id, "DailyInfo").contains("%1") && shippedText(id, "DailyInfo").contains("%2"),
                 twoValues);
    }
}

// Ids 0 to 6 under language 1, plus id 4 under language 0, show that the stored texts are the same
// whatever the interface language.
void TestLogOpt::storesEventWithItsTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("language");
    for (int id : {0, 1, 2, 3, 4, 5, 6})
        QTest::addRow("id %d", id) << id << 1;
    QTest::newRow("id 4, Spanish interface") << 4 << 0;
}

// Values passed to an id without markers are dropped, and an empty list is accepted. The 300 ms
// advance keeps the same second, so both rows share date and time, yet they get distinct keys
// ending in 0001 and 0002.
void TestLogOpt::storesEventWithItsTexts()
{
    QFETCH(int, id);
    QFETCH(int, language);
    SystemConfig::GetInstance()->setSystemLanguage(language);
    QVERIFY(LogOpt::GetInstance()->addLog(id, QStringList{"ignored", "values"}));
    m_clock->advanceMs(300);
    QVERIFY(LogOpt::GetInstance()->addLog(id, QStringList()));

    const QList<Entry> entries = storedEntries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).key, QStringLiteral("202406010001"));
    QCOMPARE(entries.at(1).key, QStringLiteral("202406010002"));
    for (const Entry &e : entries) {
        QCOMPARE(e.id, id);
        QCOMPARE(e.outline, shippedText(id, "OutlineInfo"));
        QCOMPARE(e.daily, shippedText(id, "DailyInfo"));
        QCOMPARE(e.date, QStringLiteral("20240601"));
        QCOMPARE(e.time, QStringLiteral("093005"));
    }
}

// Values go in with brackets around them, and any beyond the second are ignored. In the marker
// row, the first value's own "%2" stays as typed instead of being replaced by the second value, so
// the values are not substituted one after the other. In the quote row, an apostrophe reaches the
// database intact.
void TestLogOpt::fillsOldAndNewValues_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("daily");
    QTest::newRow("title") << 7 << QStringList{"Old", "New"} << "The report title was changed from [Old] to [New].";
    QTest::newRow("printer") << 8 << QStringList{QString::fromUtf8("记录仪"), QString::fromUtf8("打印机")}
                             << QString::fromUtf8("The printer was changed from [记录仪] to [打印机].");
    QTest::newRow("mode, extra value ignored") << 9 << QStringList{"a", "b", "c"}
                                               << "The print mode was changed from [a] to [b].";
    QTest::newRow("markers typed in a title") << 7 << QStringList{"A %2 B", "%1"}
                                              << "The report title was changed from [A %2 B] to [%1].";
    QTest::newRow("quote in a title") << 7 << QStringList{"it's", "x"}
                                      << "The report title was changed from [it's] to [x].";
}

// Exactly one row results: its daily text is the filled template, and its outline stays the
// shipped text.
void TestLogOpt::fillsOldAndNewValues()
{
    QFETCH(int, id);
    QFETCH(QStringList, values);
    QFETCH(QString, daily);
    QVERIFY(LogOpt::GetInstance()->addLog(id, values));
    const QList<Entry> entries = storedEntries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().daily, daily);
    QCOMPARE(entries.first().outline, shippedText(id, "OutlineInfo"));
}

// Ids 7 to 9 refuse fewer than two values and store nothing. Id 1004 is refused as an id. Id 1003
// is accepted and stored with empty texts. Every call first logs its id after "addLog id:" and two
// spaces.
void TestLogOpt::refusesWrongArguments_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("line");
    QTest::newRow("title, one value") << 7 << QStringList{"a"} << false
                                      << "bool LogOpt::addLog(int, QStringList) Add log data ERR!";
    QTest::newRow("printer, one value") << 8 << QStringList{"a"} << false
                                        << "bool LogOpt::addLog(int, QStringList) Add log data ERR!";
    QTest::newRow("mode, none") << 9 << QStringList() << false
                                << "bool LogOpt::addLog(int, QStringList) Add log data ERR!";
    QTest::newRow("id 1004") << 1004 << QStringList() << false
                             << "bool LogOpt::addLog(int, QStringList) Add log id ERR!";
    QTest::newRow("id 1003, no texts") << 1003 << QStringList() << true << "addLog id:  1003";
}

// Checks the return value, the logged id, and the expected error or id line; the whole log is
// printed when the line is absent. Then it checks how many rows were written, and that an accepted
// unknown id carries empty texts.
void TestLogOpt::refusesWrongArguments()
{
    QFETCH(int, id);
    QFETCH(QStringList, values);
    QFETCH(bool, stored);
    QFETCH(QString, line);
    installDebugMessageHandler();
    QCOMPARE(LogOpt::GetInstance()->addLog(id, values), stored);
    QVERIFY(m_root->debugLogContains(QStringLiteral("addLog id:  %1").arg(id)));
    QVERIFY2(m_root->debugLogContains(line), qPrintable(m_root->debugLogLines().join('\n')));
    const QList<Entry> entries = storedEntries();
    QCOMPARE(entries.size(), stored ? 1 : 0);
    if (stored) {
        QCOMPARE(entries.first().outline, QString());
        QCOMPARE(entries.first().daily, QString());
    }
}

// The installed texts file is overwritten and read as UTF-8. A non-ASCII outline comes back
// unchanged, a quoted value loses its quotes but keeps its comma, and a section without DailyInfo
// gives an empty daily text.
void TestLogOpt::readsTextsAsUtf8()
{
    QVERIFY(m_root->writeFile("/app/config/LogInfo_En.ini",
                              "[LogID4]\nOutlineInfo=开机\nDailyInfo=\"On, at last\"\n"
                              "[LogID5]\nOutlineInfo=Off, again\n"));
    QVERIFY(LogOpt::GetInstance()->addLog(4, QStringList()));
    QVERIFY(LogOpt::GetInstance()->addLog(5, QStringList()));
    const QList<Entry> entries = storedEntries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).outline, QString::fromUtf8("开机"));
    QCOMPARE(entries.at(0).daily, QStringLiteral("On, at last"));
    QCOMPARE(entries.at(1).outline, QStringLiteral("Off, again"));
    QCOMPARE(entries.at(1).daily, QString());
}

// Dropping the table makes the insert fail. The table is made again before any QVERIFY can return
// early, so later tests still find it even when this one fails.
void TestLogOpt::reportsFailedInsert()
{
    QSqlQuery drop;
    QVERIFY(drop.exec(QStringLiteral("DROP TABLE LogInfoTable")));
    const bool stored = LogOpt::GetInstance()->addLog(4, QStringList());
    LogInfoAccess(nullptr).createTable();
    QVERIFY(!stored);
    QVERIFY(storedEntries().isEmpty());
}

// A pipe in place of the texts file is not read (the power-on entry is
// written at start, which would wait on it for ever): the entry is stored
// without texts, and the log says why.
void TestLogOpt::refusesAPipeForTheTexts()
{
    // FifoGuard puts a named pipe at the texts path; readersSeen stays 0 only if addLog never
    // opened it.
    installDebugMessageHandler();
    FifoGuard pipe(m_root->path("/app/config/LogInfo_En.ini"));
    QVERIFY(pipe.isValid());
    QVERIFY(LogOpt::GetInstance()->addLog(4, QStringList()));
    QCOMPARE(pipe.readersSeen(), 0);
    const QList<Entry> entries = storedEntries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().outline, QString());
    QCOMPARE(entries.first().daily, QString());
    QVERIFY2(m_root->debugLogContains(QStringLiteral("LogInfo_En.ini refused, a pipe")),
             qPrintable(m_root->debugLogLines().join('\n')));
}

// The texts of a thousand events fit in well under a megabyte: a file of
// 100 MB is no texts file, and is not read into memory.
void TestLogOpt::refusesTextsFarTooLarge()
{
    installDebugMessageHandler();
    // The file is written with one event's texts, then grown to 100 MB by resize, so the size on
    // disk alone marks it as too large.
    QFile texts(m_root->path("/app/config/LogInfo_En.ini"));
    QVERIFY(texts.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(texts.write("[LogID4]\nOutlineInfo=Power on\nDailyInfo=On.\n;") > 0);
    QVERIFY(texts.resize(100 << 20));  // the rest reads as one comment line of zero bytes
    texts.close();

    // Peak resident size before and after the call. ru_maxrss only grows, so the difference bounds
    // what addLog added to the peak.
    struct rusage before;
    QCOMPARE(::getrusage(RUSAGE_SELF, &before), 0);
    QVERIFY(LogOpt::GetInstance()->addLog(4, QStringList()));
    struct rusage after;
    QCOMPARE(::getrusage(RUSAGE_SELF, &after), 0);

    const QList<Entry> entries = storedEntries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().outline, QString());
    // The log line must name the exact size, 100 << 20 = 104857600 bytes.
    QVERIFY2(m_root->debugLogContains(QStringLiteral("LogInfo_En.ini refused, 104857600 bytes")),
             qPrintable(m_root->debugLogLines().join('\n')));
    // Peak memory, in kilobytes: far less than the file.
    QVERIFY2(after.ru_maxrss - before.ru_maxrss < 32 * 1024,
             qPrintable(QString::number(after.ru_maxrss - before.ru_maxrss)));
}

// An empty /dev/udisk11110 file and a /run/media/udisk11110 folder under the root are what
// exportLog takes as a plugged stick. The 2 s advance gives the second entry, and the export, the
// clock's time of 09:30:07.
void TestLogOpt::exportsToStick()
{
    QVERIFY(m_root->writeFile("/dev/udisk11110", ""));
    QVERIFY(QDir().mkpath(m_root->path("/run/media/udisk11110")));
    QVERIFY(LogOpt::GetInstance()->addLog(4, QStringList()));
    m_clock->advanceMs(2000);
    QVERIFY(LogOpt::GetInstance()->addLog(7, QStringList{"a", "b"}));

    // BoxResponder presses yesBtn on each message box and records its text; exactly one box is
    // expected. The temporary CSV in /app must be gone afterwards.
    BoxResponder responder(QStringLiteral("yesBtn"));
    QVERIFY(LogOpt::GetInstance()->exportLog());
    QCOMPARE(responder.texts(), QStringList{QString::fromUtf8("导出成功!")});
    QVERIFY(!m_root->exists("/app/tmpFile.csv"));

    // The CSV lands in a folder named after the serial number from SystemConfig.ini, with the
    // clock's time in its file name. The rows follow a header, newest first, numbered by their
    // order of entry. There is no trailing newline, so split gives exactly three parts.
    const QByteArray csv = m_root->readFile("/run/media/udisk11110/5150000123/Log20240601093007.csv");
    const QStringList lines = QString::fromUtf8(csv).split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QString::fromUtf8("序号,日期时间,概要信息,详细信息"));
    QCOMPARE(lines.at(1), "2,2024-06-01 09:30:07,Report title changed,The report title was changed from [a] to [b].");
    QCOMPARE(lines.at(2), "1,2024-06-01 09:30:05,Power on,The instrument was switched on.");
}

// Without the stick's device file and folder, exportLog returns false after showing one box, and
// leaves no temporary CSV behind.
void TestLogOpt::exportNeedsStick()
{
    QVERIFY(LogOpt::GetInstance()->addLog(4, QStringList()));
    BoxResponder responder(QStringLiteral("yesBtn"));
    QVERIFY(!LogOpt::GetInstance()->exportLog());
    QCOMPARE(responder.texts(), QStringList{QString::fromUtf8("未检测到U盘!")});
    QVERIFY(!m_root->exists("/app/tmpFile.csv"));
}

QTEST_MAIN(TestLogOpt)
#include "tst_logopt.moc"
