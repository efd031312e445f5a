/*
 * Checks VerifiedCopy's copy and replace against temporary folders. Each case writes a source and
 * often an earlier target, makes one call, and then compares the target's bytes and the folder's
 * file list. The file list includes hidden files, so a part file left beside the target after
 * success or failure fails the check. Failing folder syncs are injected through
 * setFolderSyncForTest and undone by a scope guard, so later cases see the real sync again.
 * FullDisk, FifoGuard and TestRoot supply a disk without room, a named pipe, and a fake root with
 * a stick mount point.
 */
#include "FifoGuard.h"
#include "FullDisk.h"
#include "TestRoot.h"
#include "services/VerifiedCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>
#include <cerrno>

class TestVerifiedCopy : public QObject
{
    Q_OBJECT

private slots:
    void replacesEarlierCopy_data();
    void replacesEarlierCopy();
    void failureKeepsEarlierCopy_data();
    void failureKeepsEarlierCopy();
    void failedFolderSyncLeavesNoCopy_data();
    void failedFolderSyncLeavesNoCopy();
    void replaceKeepsCopyOnFailedFolderSync();
    void fullDiskKeepsEarlierCopy_data();
    void fullDiskKeepsEarlierCopy();
    void refusesWhatIsNoRegularFile();
    void replaceRefusesAFileFarTooLarge();
    void refusesLinksOnTheStick_data();
    void refusesLinksOnTheStick();

private:
    static bool write(const QString &path, const QByteArray &data);
    static QByteArray read(const QString &path);
};

bool TestVerifiedCopy::write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // Returns true only when the file opened and every byte went in, so a short write fails the
    // QVERIFY of the setup step that made it.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray TestVerifiedCopy::read(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file yields a marker that no expected value equals, so a missing
    // target cannot pass as matching the "empty" row's empty data.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void TestVerifiedCopy::replacesEarlierCopy_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    // The size 17 is given so the embedded zero byte and the bytes after it are kept, instead of
    // ending the literal at the zero.
    QTest::newRow("small") << QByteArray("AppDatabase\0bytes", 17);
    // Longer than one read, with a tail, so the loop's joins are checked too.
    QByteArray big((1 << 20) * 2 + 7, '\0');
    // Each byte depends on both its index and its 4096-byte block: i = 4096 gives char(126976 +
    // 1), which is 1, while i = 0 gives 0, so a chunk written at the wrong offset would not
    // compare equal.
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 31 + i / 4096);
    QTest::newRow("several chunks") << big;
}

void TestVerifiedCopy::replacesEarlierCopy()
{
    QFETCH(QByteArray, data);
    QTemporaryDir from, stick;
    QVERIFY(from.isValid() && stick.isValid());
    QVERIFY(write(from.filePath("a.db"), data));
    // The earlier copy is 36 bytes, longer than the empty and small rows, so a target overwritten
    // in place without truncation would keep a tail and fail the comparison.
    QVERIFY(write(stick.filePath("a.db"), "an older and longer copy of the file"));

    QVERIFY(VerifiedCopy::copy(from.filePath("a.db"), stick.filePath("a.db")));
    QCOMPARE(read(stick.filePath("a.db")), data);
    QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.db"});
}

void TestVerifiedCopy::failureKeepsEarlierCopy_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("folder");
    // Each row is joined to the temporary folders: a source that does not exist, the source folder
    // itself given as a file, or a target inside a subfolder that was never made.
    QTest::newRow("source missing") << "missing.db" << "";
    QTest::newRow("source is a folder") << "." << "";
    QTest::newRow("target folder missing") << "a.db" << "gone/";
}

void TestVerifiedCopy::failureKeepsEarlierCopy()
{
    QFETCH(QString, source);
    QFETCH(QString, folder);
    QTemporaryDir from, stick;
    QVERIFY(from.isValid() && stick.isValid());
    QVERIFY(write(from.filePath("a.db"), "new"));
    QVERIFY(write(stick.filePath("a.db"), "earlier"));

    // In every row the call must fail, the earlier copy must keep its bytes, and nothing may be
    // added beside it.
    QVERIFY(!VerifiedCopy::copy(from.filePath(source), stick.filePath(folder + "a.db")));
    QCOMPARE(read(stick.filePath("a.db")), QByteArray("earlier"));
    QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.db"});
}

void TestVerifiedCopy::failedFolderSyncLeavesNoCopy_data()
{
    QTest::addColumn<bool>("earlier");
    // The case runs both with a file already holding the target name and with none.
    QTest::newRow("over an earlier copy") << true;
    QTest::newRow("new name") << false;
}

// A stick that reports an I/O error on syncing its folder may lose the rename:
// neither the copy nor whatever held the name before can be trusted.
void TestVerifiedCopy::failedFolderSyncLeavesNoCopy()
{
    QFETCH(bool, earlier);
    QTemporaryDir from, stick;
    QVERIFY(from.isValid() && stick.isValid());
    QVERIFY(write(from.filePath("a.db"), "new"));
    if (earlier)
        QVERIFY(write(stick.filePath("a.db"), "earlier"));
    // The injected sync ignores its int argument and fails with EIO; it stays in force until it is
    // reset, so the guard below restores the real sync even when a QVERIFY returns early.
    VerifiedCopy::setFolderSyncForTest([](int) {
        errno = EIO;
        return -1;
    });
    const auto restore = qScopeGuard([] { VerifiedCopy::setFolderSyncForTest(nullptr); });

    QVERIFY(!VerifiedCopy::copy(from.filePath("a.db"), stick.filePath("a.db")));
    // In the "over an earlier copy" row, the empty list means the earlier file was removed as
    // well, not only the new copy.
    QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// On the instrument's own storage the renamed copy is whole, and so was the
// file it replaced: whichever a power cut leaves is good, so the copy stays.
void TestVerifiedCopy::replaceKeepsCopyOnFailedFolderSync()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(write(dir.filePath("main.ini"), "new"));
    QVERIFY(write(dir.filePath("backup.ini"), "earlier"));
    VerifiedCopy::setFolderSyncForTest([](int) {
        errno = EIO;
        return -1;
    });
    const auto restore = qScopeGuard([] { VerifiedCopy::setFolderSyncForTest(nullptr); });

    // With the same injected sync failure that makes copy fail, replace must still succeed; the
    // third argument is a size bound, as replaceRefusesAFileFarTooLarge shows.
    QVERIFY(VerifiedCopy::replace(dir.filePath("main.ini"), dir.filePath("backup.ini"), 1024));
    QCOMPARE(read(dir.filePath("backup.ini")), QByteArray("new"));
}

void TestVerifiedCopy::fullDiskKeepsEarlierCopy_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("copy") << false;
    QTest::newRow("replace") << true;
}

// Writes that find no room break the copy off; the earlier file keeps its
// bytes and no part file is left.
void TestVerifiedCopy::fullDiskKeepsEarlierCopy()
{
    QFETCH(bool, replace);
    QTemporaryDir from, to;
    QVERIFY(from.isValid() && to.isValid());
    QVERIFY(write(from.filePath("a.ini"), "[ISNConfig]\nISN=5150000123\n"));
    QVERIFY(write(to.filePath("a.ini"), "earlier"));
    // copied starts true, so the check below passes only if the call itself returned false.
    bool copied = true;
    {
        // The FullDisk scope covers only the call, so the reads below run after writes are allowed
        // again.
        FullDisk full(to.path());
        copied = replace ? VerifiedCopy::replace(from.filePath("a.ini"), to.filePath("a.ini"), 1024)
                         : VerifiedCopy::copy(from.filePath("a.ini"), to.filePath("a.ini"));
        // A refused-write count above zero proves the call reached a write, so the failure comes
        // from the full disk and not from an earlier check.
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    QVERIFY(!copied);
    QCOMPARE(read(to.filePath("a.ini")), QByteArray("earlier"));
    QCOMPARE(QDir(to.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.ini"});
}

// A pipe, a device or a folder as the source of a file of the instrument's
// own is refused without a read that could wait for ever or never end.
void TestVerifiedCopy::refusesWhatIsNoRegularFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(write(dir.filePath("b.ini"), "earlier"));
    // FifoGuard makes a named pipe at a.ini. readersSeen is checked after both calls, so neither
    // call may have opened the pipe for reading.
    FifoGuard pipe(dir.filePath("a.ini"));
    QVERIFY(pipe.isValid());
    QVERIFY(!VerifiedCopy::replace(dir.filePath("a.ini"), dir.filePath("b.ini"), 1024));
    // A device path outside the temporary folder must also be refused, and b.ini keeps its bytes
    // throughout.
    QVERIFY(!VerifiedCopy::replace(QStringLiteral("/dev/zero"), dir.filePath("b.ini"), 1024));
    QCOMPARE(pipe.readersSeen(), 0);
    QCOMPARE(read(dir.filePath("b.ini")), QByteArray("earlier"));
}

void TestVerifiedCopy::replaceRefusesAFileFarTooLarge()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(write(dir.filePath("a.ini"), QByteArray(2048, 'x')));
    QVERIFY(write(dir.filePath("b.ini"), "earlier"));
    // A 2048-byte source fails against a bound of 1024 but succeeds against 2048, so a size equal
    // to the bound is allowed.
    QVERIFY(!VerifiedCopy::replace(dir.filePath("a.ini"), dir.filePath("b.ini"), 1024));
    QCOMPARE(read(dir.filePath("b.ini")), QByteArray("earlier"));
    QVERIFY(VerifiedCopy::replace(dir.filePath("a.ini"), dir.filePath("b.ini"), 2048));
}

void TestVerifiedCopy::refusesLinksOnTheStick_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The mount point lives inside the TestRoot. Each row names the link made there, what it
    // points to, and both ends of the copy, all as paths inside that root.
    const QString stick = QStringLiteral("/run/media/udisk11110");
    // Two rows put the link at the target end and two at the source end; every link leads into
    // /app, where live.db must stay unchanged.
    QTest::newRow("into a linked folder") << stick + "/dir" << "/app" << "/app/source.db" << stick + "/dir/live.db";
    QTest::newRow("onto a linked file") << stick + "/copy.db" << "/app/live.db" << "/app/source.db"
                                        << stick + "/copy.db";
    QTest::newRow("from a linked file") << stick + "/source.db" << "/app/live.db" << stick + "/source.db"
                                        << "/app/copy.db";
    QTest::newRow("from a linked folder") << stick + "/dir" << "/app" << stick + "/dir/live.db" << "/app/copy.db";
}

// Neither end of a copy is reached through a link below the stick's mount point.
void TestVerifiedCopy::refusesLinksOnTheStick()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, from);
    QFETCH(QString, to);
    TestRoot root;
    QVERIFY(root.isValid());
    QVERIFY(root.writeFile(QStringLiteral("/app/live.db"), "live"));
    QVERIFY(root.writeFile(QStringLiteral("/app/source.db"), "source"));
    QVERIFY(QDir().mkpath(root.path(QStringLiteral("/run/media/udisk11110"))));
    // A symbolic link is made at the row's link path pointing to its target, both mapped into the
    // root.
    QVERIFY(QFile::link(root.path(target), root.path(link)));
    // The /app file list taken before the copy lets the later comparison show that no file was
    // added or removed there.
    const QStringList app = QDir(root.path(QStringLiteral("/app"))).entryList(QDir::Files | QDir::Hidden);

    QVERIFY(!VerifiedCopy::copy(root.path(from), root.path(to)));
    QCOMPARE(root.readFile(QStringLiteral("/app/live.db")), QByteArray("live"));
    QCOMPARE(QDir(root.path(QStringLiteral("/app"))).entryList(QDir::Files | QDir::Hidden), app);
    // The link itself must still exist, so a refusal may not delete or replace it.
    QVERIFY(QFileInfo(root.path(link)).isSymLink());

    // Without the link the same copy goes through.
    QVERIFY(QFile::remove(root.path(link)));
    // For the folder rows a real folder takes the link's place so the copy's path still resolves;
    // in the file rows, writing from below creates or overwrites the plain source.
    if (QFileInfo(root.path(target)).isDir())
        QVERIFY(QDir().mkpath(root.path(link)));
    QVERIFY(root.writeFile(from, "plain"));
    // With plain paths the same call succeeds, so the refusal above came from the link and not
    // from the paths themselves.
    QVERIFY(VerifiedCopy::copy(root.path(from), root.path(to)));
    QCOMPARE(root.readFile(to), QByteArray("plain"));
}

// No GUI application object is made, since these cases touch only files.
QTEST_GUILESS_MAIN(TestVerifiedCopy)
#include "tst_verifiedcopy.moc"
