/*
 * Qt Test suite for DebugLog, the writer behind the installed Qt message handler. It covers line
 * layout and level prefixes, literal place markers, stamps and per-day files that follow Clock,
 * whole lines under concurrent writers, and startup pruning of old debug and raw-data files. It
 * also covers silence without a folder, the folder and per-day size caps, and dropping per-reading
 * traces near the day's cap while fault lines still go through. Every test starts from a fresh
 * TestRoot and a reset DebugLog, and expectations are read back from the day files under the test
 * root.
 */
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "platform/Clock.h"
#include "services/DebugLog.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>
#include <thread>

// QTest runs the private slots in order, with init and cleanup around each; writesLevelPrefixes
// and keepsFaultLinesWhenTracesFillTheDay take rows from their _data slots.
class TestDebugLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesLevelPrefixes_data();
    void writesLevelPrefixes();
    void writesPlaceMarkersLiterally();
    void stampsFollowTheClock();
    void keepsLinesWholeAcrossThreads();
    void removesOldDebugLogs();
    void removesOldRawDataByCalendarDay();
    void losesLinesWithoutFolder();
    void capsFolderAndDay();
    void keepsFaultLinesWhenTracesFillTheDay_data();
    void keepsFaultLinesWhenTracesFillTheDay();

private:
    QScopedPointer<TestRoot> m_root;
};

void TestDebugLog::init()
{
    m_root.reset(new TestRoot);
    DebugLog::resetForTest();
}

void TestDebugLog::cleanup()
{
    // The handler goes first so no message reaches the log while it is being reset.
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_root.reset();
}

// Info writes no level word, so its line has two spaces between the stamp and the text, which the
// pattern's (.*) captures as empty.
void TestDebugLog::writesLevelPrefixes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("level");
    QTest::newRow("debug") << int(QtDebugMsg) << "Debug:";
    QTest::newRow("warning") << int(QtWarningMsg) << "Warning:";
    QTest::newRow("critical") << int(QtCriticalMsg) << "Critical:";
    QTest::newRow("fatal") << int(QtFatalMsg) << "Fatal:";
    QTest::newRow("info has no level") << int(QtInfoMsg) << "";
}

void TestDebugLog::writesLevelPrefixes()
{
    QFETCH(int, type);
    QFETCH(QString, level);
    // Fatal would abort through the message system, so the writer is called directly.
    DebugLog::GetInstance()->debugMessageHandler(QtMsgType(type), "hello");
    const QStringList lines = m_root->debugLogLines();
    QCOMPARE(lines.size(), 1);
    // The stamp is the date, the time to the second and one more token, the locale's short day
    // name as stampsFollowTheClock shows.
    const QRegularExpression form(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\S+\\] (.*) hello$"));
    const auto match = form.match(lines.first());
    QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
    QCOMPARE(match.captured(1), level);
    // The file name is taken from Clock's date, so the test reads the same day the writer used.
    QVERIFY(m_root->exists("/app/debugLog/DebugLog_" + Clock::now().toString("yyyyMMdd") + ".txt"));
}

void TestDebugLog::writesPlaceMarkersLiterally()
{
    installDebugMessageHandler();
    // qDebug's own printf formatting turns %s into x and %% into %, leaving %1 %2 in the text;
    // they must reach the file unchanged rather than be filled in as QString arguments.
    qDebug("value %s and %%1 %%2 stay", "x");
    // Streaming a QString through qWarning quotes it, hence the quotes in the expected line.
    qWarning() << QString::fromUtf8("温度 %1 %2");
    QVERIFY(m_root->debugLogContains("Debug: value x and %1 %2 stay"));
    QVERIFY(m_root->debugLogContains(QString::fromUtf8("Warning: \"温度 %1 %2\"")));
}

// Each line carries the second it was written in, and goes to the file of
// its day, whether time runs on or is set.
void TestDebugLog::stampsFollowTheClock()
{
    // Worked trace: a at 58.100 and b at 58.900 both stamp 23:59:58, so seconds are truncated; c
    // at 59.200 stamps 59; d at 00:00:00.200 goes to the next day's file; e, set back to noon of
    // the first day, is appended after c.
    ManualClock clock(QDateTime(QDate(2024, 3, 9), QTime(23, 59, 58, 100)));
    Clock::setSource(&clock);
    // Restores the real clock when the function returns, also when a QCOMPARE returns early.
    struct Restore {
        ~Restore() { Clock::setSource(nullptr); }
    } restore;
    DebugLog *log = DebugLog::GetInstance();
    log->debugMessageHandler(QtDebugMsg, "a");
    clock.advanceMs(800);
    log->debugMessageHandler(QtDebugMsg, "b");
    clock.advanceMs(300);
    log->debugMessageHandler(QtDebugMsg, "c");
    clock.advanceMs(1000);
    log->debugMessageHandler(QtDebugMsg, "d");
    Clock::setNow(QDateTime(QDate(2024, 3, 9), QTime(12, 0, 0, 500)));
    log->debugMessageHandler(QtDebugMsg, "e");

    auto linesOf = [this](const char *day) {
        QFile f(m_root->path(QStringLiteral("/app/debugLog/DebugLog_%1.txt").arg(QLatin1String(day))));
        // A missing file reads as an empty list, so a line written to the wrong day fails the
        // compare.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
    };
    // Qt numbers days from 1 for Monday, so 6 and 7 are Saturday and Sunday in the current
    // locale's short form.
    const QString saturday = QLocale().dayName(6, QLocale::ShortFormat);
    const QString sunday = QLocale().dayName(7, QLocale::ShortFormat);
    QCOMPARE(linesOf("20240309"), QStringList({
                                      QStringLiteral("[2024-03-09 23:59:58 %1] Debug: a").arg(saturday),
                                      QStringLiteral("[2024-03-09 23:59:58 %1] Debug: b").arg(saturday),
                                      QStringLiteral("[2024-03-09 23:59:59 %1] Debug: c").arg(saturday),
                                      QStringLiteral("[2024-03-09 12:00:00 %1] Debug: e").arg(saturday),
                                  }));
    QCOMPARE(linesOf("20240310"), QStringList({QStringLiteral("[2024-03-10 00:00:00 %1] Debug: d").arg(sunday)}));
}

// Two threads each write 200 lines of 300 identical characters; 400 lines in all, each ending in
// one full payload, show lines are never split or mixed.
void TestDebugLog::keepsLinesWholeAcrossThreads()
{
    installDebugMessageHandler();
    const QByteArray a(300, 'a');
    const QByteArray b(300, 'b');
    auto writer = [](QByteArray text) {
        for (int i = 0; i < 200; ++i)
            qDebug("%s", text.constData());
    };
    std::thread t1(writer, a);
    std::thread t2(writer, b);
    t1.join();
    t2.join();
    const QStringList lines = m_root->debugLogLines();
    QCOMPARE(lines.size(), 400);
    for (const QString &line : lines)
        QVERIFY(line.endsWith("Debug: " + QString(a)) || line.endsWith("Debug: " + QString(b)));
}

// Day files older than 30 days and any file not named like a day file are expected to go, each
// removal logged; a future-dated file is kept.
void TestDebugLog::removesOldDebugLogs()
{
    const QDate today = Clock::now().date();
    auto name = [](const QDate &d) { return "/app/debugLog/DebugLog_" + d.toString("yyyyMMdd") + ".txt"; };
    QVERIFY(m_root->writeFile(name(today.addDays(-31)), "old\n"));
    QVERIFY(m_root->writeFile(name(today.addDays(-30)), "kept\n"));
    QVERIFY(m_root->writeFile(name(today.addDays(5)), "future\n"));
    QVERIFY(m_root->writeFile("/app/debugLog/notes.txt", "x"));

    installDebugMessageHandler();
    qDebug("start");

    QVERIFY(!m_root->exists(name(today.addDays(-31))));
    QVERIFY(m_root->exists(name(today.addDays(-30))));
    QVERIFY(m_root->exists(name(today.addDays(5))));
    QVERIFY(!m_root->exists("/app/debugLog/notes.txt"));
    QVERIFY(m_root->debugLogContains("Debug: \"remove file /app/debugLog/notes.txt\""));
    QVERIFY(m_root->debugLogContains("Debug: start"));
}

// Age counts by the date in the name, not the time: 31 days ago at 23:59:59 goes, while 30 days
// ago at 00:00:00 stays; an unparsable name goes too.
void TestDebugLog::removesOldRawDataByCalendarDay()
{
    const QDate today = Clock::now().date();
    auto name = [](const QDate &d, const char *time) {
        return "/app/Rawdata/RawData_" + d.toString("yyyyMMdd") + time + ".txt";
    };
    QVERIFY(m_root->writeFile(name(today.addDays(-31), "235959"), "x"));
    QVERIFY(m_root->writeFile(name(today.addDays(-30), "000000"), "x"));
    QVERIFY(m_root->writeFile("/app/Rawdata/RawData_garbage.txt", "x"));

    // Getting the instance alone is expected to prune, with no message written.
    DebugLog::GetInstance();

    QVERIFY(!m_root->exists(name(today.addDays(-31), "235959")));
    QVERIFY(m_root->exists(name(today.addDays(-30), "000000")));
    QVERIFY(!m_root->exists("/app/Rawdata/RawData_garbage.txt"));
}

void TestDebugLog::losesLinesWithoutFolder()
{
    // With the folder removed, lines are expected to be dropped and the folder not recreated.
    QVERIFY(QDir(m_root->path("/app/debugLog")).removeRecursively());
    installDebugMessageHandler();
    qDebug("lost");
    qWarning("lost too");
    QVERIFY(!m_root->exists("/app/debugLog"));
}

// However long a run or a flood of messages, the folder stays under its cap:
// older days go first, and today's file stops with a line saying so.
void TestDebugLog::capsFolderAndDay()
{
    const QDate today = Clock::now().date();
    auto name = [](const QDate &d) { return "/app/debugLog/DebugLog_" + d.toString("yyyyMMdd") + ".txt"; };
    // Three earlier days of 3001 bytes each, 9003 in all.
    for (int days = 3; days >= 1; --days)
        QVERIFY(m_root->writeFile(name(today.addDays(-days)), QByteArray(3000, 'o') + '\n'));
    // Folder cap 12000, day cap 5000: 9003 plus a full 5000-byte day is 14003, too much, while
    // dropping the oldest leaves 6002 plus 5000, 11002, which fits.
    DebugLog::setCapsForTest(12000, 5000);

    installDebugMessageHandler();
    const QByteArray text(100, 'x');
    // 500 lines of over 100 bytes each far exceed 5000, so today's file reaches its cap and stops
    // with one notice.
    for (int i = 0; i < 500; ++i)
        qDebug("%d %s", i, text.constData());

    // Two old days leave room for a full day; the oldest went, with a line saying so.
    QVERIFY(!m_root->exists(name(today.addDays(-3))));
    QVERIFY(m_root->exists(name(today.addDays(-2))));
    QVERIFY(m_root->exists(name(today.addDays(-1))));
    QVERIFY(m_root->debugLogContains("remove file " + name(today.addDays(-3))));

    const QByteArray current = m_root->readFile(name(today));
    // The 200 bytes of slack allow for the cap notice line itself.
    QVERIFY2(current.size() <= 5000 + 200, QByteArray::number(current.size()));
    QCOMPARE(current.count("reached its cap of 5000 bytes"), 1);
    QVERIFY(current.contains("Debug: 0 xxx"));
    QVERIFY(!current.contains("Debug: 499 xxx"));
    qint64 total = 0;
    for (const QFileInfo &info : QDir(m_root->path("/app/debugLog")).entryInfoList(QDir::Files))
        total += info.size();
    QVERIFY2(total <= 12000 + 200, QByteArray::number(total));

    // A later process on the same day adds one line saying so, nothing more.
    DebugLog::resetForTest();
    // The caps are set again on the new log before its first message.
    DebugLog::setCapsForTest(12000, 5000);
    qDebug("after restart");
    // The new process appends a second notice but not its own line.
    QCOMPARE(m_root->readFile(name(today)).count("reached its cap"), 2);
    QVERIFY(!m_root->debugLogContains("after restart"));
}

namespace {

// The lines one pass of the control loops writes, as they write them.
void writeControlLoopPass()
{
    qDebug() << "currentTemperatureNCU18XH103";
    qDebug() << "end" << "currentTemperatureNCU18XH103_new" << 103.2;
    qDebug() << "currentTemperatureSC30" << "";
    qDebug() << "currentTemperatureSC30 end" << 94.87;
    qDebug() << "currentTemperatureNTCALVG03 end" << 31.5;
    qDebug() << "read conversion is " << 1234567;
    qDebug() << "MachineLidControl temp is--------" << QString::number(103.2);
    qDebug() << "Heat Sink tempera is ~~~~~~~~~~~~~~~~~~" << QString::number(31.5);
    qDebug() << "MachineHeat Up tempis ======        " << QString::number(94.87);
    qDebug() << "MachineHeat Down tempis     " << QString::number(60.1);
}

// The lines the links write about a reception, as they write them.
void writeLinkReceptions()
{
    const QByteArray dump("fa01000903009305fb");
    // The dump is a QByteArray, so qDebug writes it quoted, as the kept line in the data expects.
    qDebug() << "read SerialPort1" << dump;
    qDebug() << "check is" << Qt::hex << 7;
    qDebug() << "check err";
    qDebug() << "check true";
    qDebug() << "curData: " << dump;
    qDebug() << "tmpData: " << QByteArray();
    qDebug() << "m_serial1PreData: " << QByteArray();
    qDebug() << "read netPort1" << dump;
    qDebug() << "m_net1PreData: " << dump;
}

} // namespace

void TestDebugLog::keepsFaultLinesWhenTracesFillTheDay_data()
{
    QTest::addColumn<bool>("links");
    QTest::addColumn<QString>("kept");      // a trace written before the notice
    QTest::addColumn<QStringList>("gone");  // none of these after it
    QTest::newRow("control loops") << false << "Debug: currentTemperatureSC30 end 94.87"
                                   << QStringList{"currentTemperature", "tempis", "read conversion"};
    QTest::newRow("links") << true << "Debug: read SerialPort1 \"fa01000903009305fb\""
                           << QStringList{"SerialPort1", "netPort1", "PreData", "curData", "tmpData", "check "};
}

// A day of runs is mostly the control loops' reading traces, and a flooded
// link adds its own: near the day's cap they stop, and a later fault, link
// or user line is still written.
void TestDebugLog::keepsFaultLinesWhenTracesFillTheDay()
{
    QFETCH(bool, links);
    QFETCH(QString, kept);
    QFETCH(QStringList, gone);
    // The folder cap is ten days' worth, so only the day cap limits this test.
    const qint64 dayCap = 20000;
    DebugLog::setCapsForTest(10 * dayCap, dayCap);
    installDebugMessageHandler();
    // Written before the flood, so it must survive.
    qDebug() << "DealTestStatue" << 0;
    // 500 passes of about ten lines each run well past 20000 bytes, so the trace lines must be cut
    // before the day cap is reached.
    for (int pass = 0; pass < 500; ++pass) {
        if (links)
            writeLinkReceptions();
        else
            writeControlLoopPass();
    }
    // Fault and user lines after the flood must still be written.
    qDebug() << "MachineHeatUp Timeout ---" << 1234;
    qWarning() << QString::fromUtf8("热盖传感器异常!!!");
    qDebug() << "clientlocalhost is" << QStringLiteral("192.168.1.20");

    QByteArray day = m_root->readFile("/app/debugLog/DebugLog_" + Clock::now().toString("yyyyMMdd") + ".txt");
    QVERIFY(day.contains("Debug: DealTestStatue 0"));
    QVERIFY(day.contains(kept.toUtf8()));
    // Exactly one notice that trace lines are being dropped.
    QCOMPARE(day.count("per-reading trace lines dropped"), 1);
    QVERIFY(day.contains("Debug: MachineHeatUp Timeout --- 1234"));
    QVERIFY(day.contains(QString::fromUtf8("Warning: \"热盖传感器异常!!!\"").toUtf8()));
    QVERIFY(day.contains("Debug: clientlocalhost is \"192.168.1.20\""));
    // Everything from the notice onward must be free of the listed trace markers.
    const QByteArray afterNotice = day.mid(day.indexOf("per-reading trace lines dropped"));
    for (const QString &trace : gone)
        QVERIFY2(!afterNotice.contains(trace.toUtf8()), qPrintable(trace));

    // Lines of any kind still stop at the day's cap.
    for (int i = 0; i < 500; ++i)
        qDebug() << "MachineHeatUp Timeout ---" << i;
    day = m_root->readFile("/app/debugLog/DebugLog_" + Clock::now().toString("yyyyMMdd") + ".txt");
    // Once ordinary lines fill the day too, the hard cap applies with its single notice.
    QCOMPARE(day.count("reached its cap of 20000 bytes"), 1);
    QVERIFY2(day.size() <= dayCap + 200, QByteArray::number(day.size()));
}

QTEST_GUILESS_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
