/*
 * Exercises the FileOpt file service against a throwaway file tree: reading and writing lines
 * through its one shared open handle, existence checks and removal, size queries, refusal of
 * pipes, devices and folders, and export of a file to the stick under a name built from the clock.
 * init gives every test a fresh TestRoot and a ManualClock set as the clock source, and clears
 * DebugLog and FileOpt state. cleanup undoes each of these in turn, so no open handle, clock or
 * message handler carries over into the next test. Data-driven tests take their rows from the
 * matching _data slot.
 */
#include "FifoGuard.h"
#include "FullDisk.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "platform/Clock.h"
#include "services/DebugLog.h"
#include "services/FileOpt.h"

#include <QDir>
#include <QtTest>

class TestFileOpt : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void splitsLines_data();
    void splitsLines();
    void readingAgainFindsNothing();
    void joinsLines_data();
    void joinsLines();
    void closedHandleReadsAndWritesNothing();
    void removesOnlyTheNamedFile();

    void countsKilobytes_data();
    void countsKilobytes();
    void queriesSizes();

    void exportsIntoNewDatedFile();
    void exportRefusesMissingSource();
    void exportNeverOverwrites();
    void exportNeedsTheStick();
    void exportToAFullStickFails();

    void refusesWhatIsNoRegularFile();
    void readsSmallFilesWhole();
    void exportRefusesLinksOnTheStick_data();
    void exportRefusesLinksOnTheStick();

private:
    // Holds the file tree each test writes into. path() turns an absolute path such as
    // /app/tmpFile.csv into its place in that tree. Most FileOpt calls get the absolute path as it
    // stands, while isReadableFile and readSmallFile are given the mapped one.
    QScopedPointer<TestRoot> m_root;
    // Set as Clock's source in init. advanceMs moves it forward, so a test chooses which second an
    // export name carries.
    QScopedPointer<ManualClock> m_clock;
};

void TestFileOpt::init()
{
    m_root.reset(new TestRoot);
    // Fixed start time. The export tests expect it, digit for digit from year to second, in the
    // names of the files they make.
    m_clock.reset(new ManualClock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
    // Export names follow this source, so it is set before any test can export.
    Clock::setSource(m_clock.data());
    DebugLog::resetForTest();
    // FileOpt hands out one shared instance, so its state is reset both before and after every
    // test.
    FileOpt::resetForTest();
}

void TestFileOpt::cleanup()
{
    FileOpt::resetForTest();
    // The source is cleared before m_clock is destroyed, so Clock never holds a pointer to a
    // deleted clock.
    Clock::setSource(nullptr);
    // Undoes installDebugMessageHandler, which some tests call, and gives Qt back its default
    // handler.
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_clock.reset();
    m_root.reset();
}

void TestFileOpt::splitsLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");
    // Lines are split only at \n. A file ending in a feed yields a final empty line, an empty file
    // yields one empty line, and a \r before the feed stays part of the line.
    QTest::newRow("ended lines") << QByteArray("a\nb\n") << QStringList{"a", "b", ""};
    QTest::newRow("empty file") << QByteArray() << QStringList{""};
    QTest::newRow("no final feed") << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
    QTest::newRow("carriage return stays") << QByteArray("a\r\nb") << QStringList{"a\r", "b"};
    // Bytes are decoded as UTF-8.
    QTest::newRow("utf-8") << QByteArray("温度\n") << QStringList{QString::fromUtf8("温度"), ""};
}

void TestFileOpt::splitsLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QVERIFY(m_root->writeFile("/etc/network/interfaces", content));
    FileOpt *file = FileOpt::GetInstance();
    QVERIFY(file->openFile("/etc/network/interfaces", QIODevice::ReadOnly));
    QCOMPARE(file->getAllLineData(), lines);
    file->closeFile();
    QVERIFY(file->openFile("/etc/network/interfaces", QIODevice::ReadOnly));
    // getLineData counts from zero after a fresh open. For "a\n\nb" the list has three entries and
    // index 2 gives "b"; for "a\nb\n" index 2 gives the empty last line.
    QCOMPARE(file->getLineData(lines.size() - 1), lines.last());
    file->closeFile();
}

void TestFileOpt::readingAgainFindsNothing()
{
    QVERIFY(m_root->writeFile("/etc/network/interfaces", "auto lo\niface lo inet loopback\n"));
    FileOpt *file = FileOpt::GetInstance();
    QVERIFY(file->openFile("/etc/network/interfaces", QIODevice::ReadOnly));
    // The first read splits "auto lo\niface lo inet loopback\n" into three lines, the last of them
    // empty.
    QCOMPARE(file->getAllLineData().size(), 3);
    // A second read on the same handle starts at the end of the file, so it finds one empty line,
    // and a line past the end comes back as a null QString.
    QCOMPARE(file->getAllLineData(), QStringList{""});
    QCOMPARE(file->getLineData(5), QString());
    file->closeFile();
    // Opening a missing file for reading fails.
    QVERIFY(!file->openFile("/etc/network/missing", QIODevice::ReadOnly));
}

void TestFileOpt::joinsLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("asOneLine");
    QTest::addColumn<QByteArray>("written");
    // addData joins the lines with \n and adds no feed after the last one, so only a trailing
    // empty string ends the file with a feed. addLineData writes one line followed by a feed.
    QTest::newRow("two lines") << QStringList{"a", "b"} << false << QByteArray("a\nb");
    QTest::newRow("final empty line") << QStringList{"a", "b", ""} << false << QByteArray("a\nb\n");
    QTest::newRow("leading empty line kept") << QStringList{"", "a"} << false << QByteArray("\na");
    // No escaping is applied: markup and entities reach the file byte for byte.
    QTest::newRow("markup written as typed") << QStringList{"<b>wpa-psk</b> a&amp;b"} << false
                                             << QByteArray("<b>wpa-psk</b> a&amp;b");
    QTest::newRow("utf-8") << QStringList{QString::fromUtf8("温度")} << false << QByteArray("温度");
    QTest::newRow("line with feed") << QStringList{"a"} << true << QByteArray("a\n");
}

void TestFileOpt::joinsLines()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, asOneLine);
    QFETCH(QByteArray, written);
    QVERIFY(m_root->writeFile("/etc/network/interfaces", "old content that must go\n"));
    FileOpt *file = FileOpt::GetInstance();
    // Truncate discards the old content first, so the file holds only what this row writes.
    QVERIFY(file->openFile("/etc/network/interfaces", QIODevice::ReadWrite | QIODevice::Truncate));
    QVERIFY(asOneLine ? file->addLineData(lines.first()) : file->addData(lines));
    file->closeFile();
    QCOMPARE(m_root->readFile("/etc/network/interfaces"), written);
}

void TestFileOpt::closedHandleReadsAndWritesNothing()
{
    FileOpt *file = FileOpt::GetInstance();
    // With no file open, the test expects a read to give one empty line and both writes to report
    // true.
    QCOMPARE(file->getAllLineData(), QStringList{""});
    QVERIFY(file->addData({"a"}));
    QVERIFY(file->addLineData("a"));
}

void TestFileOpt::removesOnlyTheNamedFile()
{
    QVERIFY(m_root->writeFile("/etc/network/interfaces", "x"));
    QVERIFY(m_root->writeFile("/app/tmpFile.csv", "y"));
    FileOpt *file = FileOpt::GetInstance();
    // The shared handle keeps /app/tmpFile.csv open while a different file is removed.
    QVERIFY(file->openFile("/app/tmpFile.csv", QIODevice::ReadOnly));
    QVERIFY(FileOpt::isExists("/etc/network/interfaces"));
    QVERIFY(FileOpt::remove("/etc/network/interfaces"));
    QVERIFY(!FileOpt::isExists("/etc/network/interfaces"));
    // Removing a file that is already gone reports false.
    QVERIFY(!FileOpt::remove("/etc/network/interfaces"));
    // The open handle still reads the other file's single line.
    QCOMPARE(file->getAllLineData(), QStringList{"y"});
}

void TestFileOpt::countsKilobytes_data()
{
    QTest::addColumn<qint64>("blockSize");
    QTest::addColumn<qint64>("blocks");
    QTest::addColumn<qint64>("kilobytes");
    // The result is blockSize times blocks, counted in units of 1024 bytes: 4096 × 1000 =
    // 4,096,000 bytes, which is 4000.
    QTest::newRow("4096-byte blocks") << qint64(4096) << qint64(1000) << qint64(4000);
    QTest::newRow("1024-byte blocks") << qint64(1024) << qint64(77) << qint64(77);
    QTest::newRow("512-byte blocks") << qint64(512) << qint64(3000) << qint64(1024);
    QTest::newRow("512-byte blocks, fewer than 1024") << qint64(512) << qint64(1023) << qint64(0);
    // 32768 × 2,000,000 = 65,536,000,000 bytes, which is beyond 32-bit range; divided by 1024 this
    // gives 64,000,000.
    QTest::newRow("large stick") << qint64(32768) << qint64(2000000) << qint64(64000000);
}

void TestFileOpt::countsKilobytes()
{
    QFETCH(qint64, blockSize);
    QFETCH(qint64, blocks);
    QFETCH(qint64, kilobytes);
    QCOMPARE(FileOpt::kilobytes(blockSize, blocks), kilobytes);
}

void TestFileOpt::queriesSizes()
{
    // Needed so that debugLogContains can check the debug lines the size queries write.
    installDebugMessageHandler();
    // The mount folder exists in the test tree, so its size is above zero and a debug line with
    // its total is written. A path that does not exist gives 0.
    QVERIFY(FileOpt::getUdiskSize("/run/media") > 0);
    QVERIFY(m_root->debugLogContains("Debug:  /run/media: total["));
    QCOMPARE(FileOpt::getUdiskSize("/run/media/udisk11110/none"), 0);

    QVERIFY(m_root->writeFile("/app/tmpFile.csv", QByteArray(1234, 'x')));
    // getTmpFileSize gives the file's length in bytes, here 1234, and logs it. A missing file
    // gives 0 and is logged as size[0].
    QCOMPARE(FileOpt::getTmpFileSize("/app/tmpFile.csv"), 1234);
    QVERIFY(m_root->debugLogContains("Debug: /app/tmpFile.csv: size[1234]"));
    QCOMPARE(FileOpt::getTmpFileSize("/app/none.csv"), 0);
    QVERIFY(m_root->debugLogContains("Debug: /app/none.csv: size[0]"));
}

void TestFileOpt::exportsIntoNewDatedFile()
{
    // The /dev/udisk11110 entry and the mount folder are what each successful export test sets up;
    // exportNeedsTheStick leaves out the first.
    QVERIFY(m_root->writeFile("/dev/udisk11110", ""));
    QVERIFY(QDir().mkpath(m_root->path("/run/media/udisk11110")));
    QVERIFY(m_root->writeFile("/app/tmpFile.csv", "head\nline\n"));
    // The folder 5150000123 does not exist yet and is made one level below the existing mount. The
    // file is named with the prefix, then the clock's year, month, day, hour, minute and second,
    // then .csv.
    QVERIFY(FileOpt::exportToUdisk("/run/media/udisk11110/5150000123", "Log", "/app/tmpFile.csv"));
    QCOMPARE(m_root->readFile("/run/media/udisk11110/5150000123/Log20240305140709.csv"), QByteArray("head\nline\n"));
    // Export copies: the source file is still there afterwards.
    QVERIFY(m_root->exists("/app/tmpFile.csv"));
}

void TestFileOpt::exportRefusesMissingSource()
{
    QVERIFY(m_root->writeFile("/dev/udisk11110", ""));
    QVERIFY(QDir().mkpath(m_root->path("/run/media/udisk11110")));
    // With no source file, the export fails before it makes the target folder.
    QVERIFY(!FileOpt::exportToUdisk("/run/media/udisk11110/5150000123", "Log", "/app/tmpFile.csv"));
    QVERIFY(!m_root->exists("/run/media/udisk11110/5150000123"));
    // The folder is made only inside an existing one.
    QVERIFY(m_root->writeFile("/app/tmpFile.csv", "x"));
    QVERIFY(!FileOpt::exportToUdisk("/run/media/udisk11110/a/b", "Log", "/app/tmpFile.csv"));
}

void TestFileOpt::exportNeverOverwrites()
{
    QVERIFY(m_root->writeFile("/dev/udisk11110", ""));
    QVERIFY(QDir().mkpath(m_root->path("/run/media/udisk11110")));
    QVERIFY(m_root->writeFile("/app/tmpFile.csv", "first"));
    QVERIFY(FileOpt::exportToUdisk("/run/media/udisk11110/5150000123", "Log", "/app/tmpFile.csv"));
    QVERIFY(m_root->writeFile("/app/tmpFile.csv", "second"));
    // 900 ms keeps the name in the same second, so the second export would land on the existing
    // file, and it is refused.
    m_clock->advanceMs(900);  // same second
    QVERIFY(!FileOpt::exportToUdisk("/run/media/udisk11110/5150000123", "Log", "/app/tmpFile.csv"));
    // The first file keeps its content, and no other file is left in the folder, hidden ones
    // included.
    QCOMPARE(m_root->readFile("/run/media/udisk11110/5150000123/Log20240305140709.csv"), QByteArray("first"));
    QCOMPARE(QDir(m_root->path("/run/media/udisk11110/5150000123")).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // Another 100 ms moves the clock into the next second. The seconds in the name go from 09 to
    // 10, and the export succeeds under a new name.
    m_clock->advanceMs(100);
    QVERIFY(FileOpt::exportToUdisk("/run/media/udisk11110/5150000123", "Log", "/app/tmpFile.csv"));
    QCOMPARE(m_root->readFile("/run/media/udisk11110/5150000123/Log20240305140710.csv"), QByteArray("second"));
}

void TestFileOpt::exportNeedsTheStick()
{
    QVERIFY(QDir().mkpath(m_root->path("/run/media/udisk11110")));
    QVERIFY(m_root->writeFile("/app/tmpFile.csv", "x"));
    // No /dev/udisk11110 entry is written in this test, and the export reports failure.
    QVERIFY(!FileOpt::exportToUdisk("/run/media/udisk11110/5150000123", "Log", "/app/tmpFile.csv"));
    QVERIFY(m_root->exists("/run/media/udisk11110/5150000123/Log20240305140709.csv"));
}

// A stick without room: no file of the export's name is left, and the
// export is not reported as done.
void TestFileOpt::exportToAFullStickFails()
{
    QVERIFY(m_root->writeFile("/app/tmpFile.csv", "a,b\n1,2"));
    QVERIFY(m_root->writeFile("/dev/udisk11110", ""));
    const QString dir = m_root->path("/run/media/udisk11110/SN1");
    QVERIFY(QDir().mkpath(dir));
    // Starts as true, so only a false result from exportToUdisk passes the check after the block.
    bool exported = true;
    {
        // Writes into dir are refused while full is in scope. The block ends it before the checks
        // run.
        FullDisk full(dir);
        exported = FileOpt::exportToUdisk("/run/media/udisk11110/SN1", "Log", "/app/tmpFile.csv");
        // Shows that the export did try to write, rather than failing before it reached the stick.
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    QVERIFY(!exported);
    // Hidden files are listed too, so a partial or temporary file left behind by the failed copy
    // would show here.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A pipe in place of a file is never opened to be read or written: opening
// it would wait for the other end. The guard lets such an open go on, and
// counts it.
void TestFileOpt::refusesWhatIsNoRegularFile()
{
    installDebugMessageHandler();
    // Puts a pipe where the file would be. readersSeen reports how many opens reached it.
    FifoGuard pipe(m_root->path("/etc/network/interfaces"));
    QVERIFY(pipe.isValid());
    QVERIFY(!FileOpt::GetInstance()->openFile("/etc/network/interfaces", QIODevice::ReadOnly));
    // After the refused open, the shared handle reads as one null line.
    QCOMPARE(FileOpt::GetInstance()->getAllLineData(), QStringList{QString()});
    FileOpt::GetInstance()->closeFile();
    QString why;
    QVERIFY(!FileOpt::isReadableFile(m_root->path("/etc/network/interfaces"), -1, &why));
    // The reason says what the path is instead of a regular file: a pipe, a device or a folder.
    QCOMPARE(why, QStringLiteral("a pipe, not a regular file"));
    QByteArray data;
    QVERIFY(!FileOpt::readSmallFile(m_root->path("/etc/network/interfaces"), 100, &data, &why));
    // /dev/zero is a real device outside the test tree. It shows that devices are refused by their
    // kind, not only the test's pipe.
    QVERIFY(!FileOpt::readSmallFile(QStringLiteral("/dev/zero"), 100, &data, &why));
    QCOMPARE(why, QStringLiteral("a device, not a regular file"));
    QVERIFY(!FileOpt::isReadableFile(m_root->path("/app"), -1, &why));
    QCOMPARE(why, QStringLiteral("a folder, not a regular file"));
    // No open ever reached the pipe, so none of the calls above could block on it.
    QCOMPARE(pipe.readersSeen(), 0);
    // The refusal is written to the debug log together with the path.
    QVERIFY(m_root->debugLogContains(QStringLiteral("/etc/network/interfaces")));

    // A missing file is no refusal.
    QVERIFY(!FileOpt::isReadableFile(m_root->path("/etc/none"), -1, &why));
    // False with an empty reason tells a missing file apart from a refused one.
    QVERIFY(why.isEmpty());
}

void TestFileOpt::readsSmallFilesWhole()
{
    QVERIFY(m_root->writeFile("/app/config/a.ini", "0123456789"));
    QByteArray data;
    QString why;
    // A limit equal to the file's length of 10 bytes is enough; one byte less makes it refuse the
    // file.
    QVERIFY(FileOpt::readSmallFile(m_root->path("/app/config/a.ini"), 10, &data, &why));
    QCOMPARE(data, QByteArray("0123456789"));
    QVERIFY(why.isEmpty());
    QVERIFY(!FileOpt::readSmallFile(m_root->path("/app/config/a.ini"), 9, &data, &why));
    // On refusal the output buffer is left empty rather than holding part of the file.
    QVERIFY(data.isEmpty());
    QCOMPARE(why, QStringLiteral("10 bytes, more than the 9 it can hold"));
}

void TestFileOpt::exportRefusesLinksOnTheStick_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    // Each row places a link pointing into /app/out at one step of the export path: either the
    // export folder itself or the dated file inside it.
    QTest::newRow("linked folder") << "/run/media/udisk11110/5150000123" << "/app/out";
    QTest::newRow("linked file") << "/run/media/udisk11110/5150000123/Log20240305140709.csv"
                                 << "/app/out/Log.csv";
}

// Neither the export folder nor the dated file is written through a link on the stick.
void TestFileOpt::exportRefusesLinksOnTheStick()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QVERIFY(m_root->writeFile("/dev/udisk11110", ""));
    // Makes the link's parent folder so the link can be created there.
    QVERIFY(QDir().mkpath(m_root->path(QFileInfo(link).path())));
    QVERIFY(QDir().mkpath(m_root->path("/app/out")));
    QVERIFY(QFile::link(m_root->path(target), m_root->path(link)));
    QVERIFY(m_root->writeFile("/app/tmpFile.csv", "head\nline\n"));
    QVERIFY(!FileOpt::exportToUdisk("/run/media/udisk11110/5150000123", "Log", "/app/tmpFile.csv"));
    // /app/out must stay empty, which shows nothing was written through the link.
    QCOMPARE(QDir(m_root->path("/app/out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    // The link itself is neither removed nor replaced.
    QVERIFY(QFileInfo(m_root->path(link)).isSymLink());
}

QTEST_GUILESS_MAIN(TestFileOpt)
#include "tst_fileopt.moc"
