/*
 * Crash-tests the codec by first running a writer once to count its writes, then rerunning it in
 * forked children that CountingVfs kills right after write n, for every n. After each kill, a
 * wrong or missing key must leave the file and any hot journal byte for byte as they were. With
 * the right key the file must then pass integrity_check and hold exactly the state after the last
 * commit the child reported through a pipe. The second case does the same for sqlite3_rekey: the
 * survivor must open under exactly one of the two passwords, with its content unchanged.
 */
#include "CountingVfs.h"
#include "SqlTestDb.h"
#include "cipher.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kPassword[] = "abcdefg";
const char kNewPassword[] = "changed password";
// With three transactions the reference collects five states, expected[0] to expected[4], and a
// killed child's commit count picks the one to compare with.
const int kTransactions = 3;
const int kRowsPerTransaction = 12;

// Schema, then transactions that add rows and rewrite the previous ones; the cache
// is small so pages reach the file before the commit.
bool runWriter(const QString &path, const std::function<void(int)> &committed)
{
    SqlTestDb db;
    // The page size is set before the table exists, so it applies to the new file. A four-page
    // cache forces dirty pages out before COMMIT.
    if (!db.open(path, kPassword)
        || db.exec("PRAGMA page_size=1024; PRAGMA cache_size=4;"
                   "CREATE TABLE t(id INTEGER PRIMARY KEY, txn INTEGER, b TEXT)")
            != SQLITE_OK)
        return false;
    // The schema counts as the first commit, so the callback gets the number of commits made so
    // far: 1 here, then 2, 3 and 4.
    committed(1);
    for (int txn = 1; txn <= kTransactions; ++txn) {
        // Each transaction inserts 12 rows whose b ends in a long run of 'p', and rewrites the
        // previous transaction's rows. For txn 1, the rows with txn 0 are none.
        const QString sql = QStringLiteral(
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
            " INSERT INTO t(txn, b) SELECT %1, printf('t%1-%03d-%.150c', i, 'p') FROM n;"
            "UPDATE t SET b = 'u%1' || substr(b, 3) WHERE txn = %1 - 1;"
            "COMMIT;").arg(txn).arg(kRowsPerTransaction);
        // A failing statement makes the child exit normally instead of being killed, which the
        // caller reports as a failure.
        if (db.exec(sql) != SQLITE_OK)
            return false;
        committed(txn + 1);
    }
    return true;
}

QString dump(SqlTestDb &db)
{
    // An empty table gives "0" and then "<no table>" only if the count itself succeeded. A failure
    // such as SQLITE_NOTADB gives "<error>", so an unreadable file never matches expected[0].
    if (db.value("SELECT count(*) FROM sqlite_master WHERE name = 't'") != QLatin1String("1"))
        return db.lastCode() == SQLITE_OK ? QStringLiteral("<no table>") : QStringLiteral("<error>");
    // Ordering by id makes the dump deterministic. An empty table makes group_concat return NULL,
    // which rows() renders as "NULL".
    return db.value("SELECT group_concat(id || ':' || txn || ':' || b, '|') FROM (SELECT * FROM t ORDER BY id)");
}

struct ChildResult {
    bool killed = false;
    int exitCode = -1;
    int commits = 0;
};

// Runs work in a child process that dies right after its n-th write.
ChildResult runKilledAfter(long n, const std::function<bool(int progressFd)> &work)
{
    // If the pipe cannot be made, the result keeps killed false, so the caller's check fails.
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The counter is reset inside the child, so the parent's counts are untouched.
        CountingVfs::reset();
        CountingVfs::killAfterWrite(n);
        // _exit leaves the forked copy of the test process without running its exit handlers and
        // static destructors.
        _exit(work(fds[1]) ? 0 : 1);
    }
    // The parent must close its write end; otherwise the read loop below would never see end of
    // file.
    close(fds[1]);
    int status = 0;
    // Waiting before reading is safe because the child writes at most four bytes, which fits the
    // pipe buffer.
    waitpid(pid, &status, 0);
    char c;
    while (read(fds[0], &c, 1) == 1)
        ++result.commits;
    close(fds[0]);
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // exitCode stays -1 for a child ended by a signal.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void reportCommit(int fd)
{
    const char c = 'c';
    // A failed report exits with 3, so the run is not mistaken for a kill.
    if (write(fd, &c, 1) != 1)
        _exit(3);
}

// Syncs dominate this test; a memory file system keeps SQLite's write sequence
// as it is while making them cheap.
QString tempTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    // /dev/shm is used only if it is a writable directory; otherwise the system temp directory is.
    const QString dir = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return dir + QStringLiteral("/tst_ciphercrash-XXXXXX");
}

} // namespace

class TestCipherCrash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void survivesKillAtEveryWrite();
    void rekeySurvivesKillAtEveryWrite();

private:
    QString freshPath(const QString &name);
    QTemporaryDir m_dir { tempTemplate() };
};

void TestCipherCrash::initTestCase()
{
    // CountingVfs must be the default before the codec registers, so that the codec sits on top of
    // it and its writes are counted.
    QVERIFY(m_dir.isValid());
    QVERIFY(CountingVfs::install());
    QCOMPARE(cipher_vfs_register(1), SQLITE_OK);
}

QString TestCipherCrash::freshPath(const QString &name)
{
    const QString path = m_dir.filePath(name);
    // Clears what an earlier kill point or run left behind, including the journal and -rekey
    // files.
    for (const char *suffix : { "", "-journal", "-rekey" })
        QFile::remove(path + suffix);
    return path;
}

void TestCipherCrash::survivesKillAtEveryWrite()
{
    // The state after each commit, and the number of writes of the whole run.
    QStringList expected { QStringLiteral("<no table>") };
    const QString reference = freshPath("reference.db");
    CountingVfs::reset();
    // After each commit, a second connection records the state a reader should see from then on.
    QVERIFY(runWriter(reference, [&](int) {
        SqlTestDb db;
        db.open(reference, kPassword);
        expected << dump(db);
    }));
    const long totalWrites = CountingVfs::writes();
    QVERIFY(totalWrites > 0);

    int rollbacks = 0;
    for (long n = 1; n <= totalWrites; ++n) {
        const QString path = freshPath("crash.db");
        const ChildResult child = runKilledAfter(n, [&](int fd) {
            return runWriter(path, [fd](int) { reportCommit(fd); });
        });
        const QString where = QStringLiteral("killed after write %1 of %2").arg(n).arg(totalWrites);
        // A child that exits instead of dying did fewer than n writes, so every n up to the
        // reference count must end in SIGKILL.
        QVERIFY2(child.killed, qPrintable(where));
        QVERIFY2(child.commits < expected.size(), qPrintable(where));

        const QByteArray fileBefore = readBytes(path);
        const bool hadJournal = QFile::exists(path + "-journal");
        const QByteArray journalBefore = readBytes(path + "-journal");
        // Sixteen 'p' bytes in a row would mean row text reached the journal unencrypted.
        QVERIFY2(!journalBefore.contains(QByteArray(16, 'p')), qPrintable(where));

        // A wrong or missing key must neither use nor discard the hot journal.
        if (!fileBefore.isEmpty()) {
            // Opening succeeds with any key; the refusal only comes on the first read.
            for (const char *key : { "wrong", static_cast<const char *>(nullptr) }) {
                SqlTestDb db;
                QVERIFY(db.open(path, key));
                QVERIFY2(db.exec("SELECT count(*) FROM sqlite_master") == SQLITE_NOTADB, qPrintable(where));
            }
            // The bytes, and the journal's presence and content, must be as before: the journal is
            // neither replayed nor deleted.
            QVERIFY2(readBytes(path) == fileBefore, qPrintable(where));
            QVERIFY2(QFile::exists(path + "-journal") == hadJournal, qPrintable(where));
            QVERIFY2(readBytes(path + "-journal") == journalBefore, qPrintable(where));
        }

        SqlTestDb db;
        QVERIFY(db.open(path, kPassword));
        // The first read with the right key is where a hot journal gets rolled back.
        QVERIFY2(db.value("PRAGMA integrity_check") == QLatin1String("ok"), qPrintable(where));
        QVERIFY2(dump(db) == expected.at(child.commits), qPrintable(where));
        // Counts kill points whose reopen rewrote the file from the journal; the final check needs
        // at least one, so rollback was really exercised.
        if (hadJournal && readBytes(path) != fileBefore)
            ++rollbacks;
        // Still writable, also when the rollback emptied the file.
        QVERIFY2(db.exec("CREATE TABLE IF NOT EXISTS w(x); INSERT INTO w VALUES (1);") == SQLITE_OK,
                 qPrintable(where));
        db.close();
    }
    QVERIFY(rollbacks > 0);
    qInfo("%ld kill points, %d rolled back", totalWrites, rollbacks);
}

void TestCipherCrash::rekeySurvivesKillAtEveryWrite()
{
    const QString base = freshPath("rekey-base.db");
    QString content;
    {
        SqlTestDb db;
        QVERIFY(runWriter(base, [](int) {}));
        QVERIFY(db.open(base, kPassword));
        content = dump(db);
    }
    // Every kill point restarts from a copy of these bytes.
    const QByteArray baseBytes = readBytes(base);

    const QString reference = freshPath("rekey-reference.db");
    QVERIFY(writeBytes(reference, baseBytes));
    // The reset comes after the copy, which goes through QFile, so only the rekey's writes are
    // counted.
    CountingVfs::reset();
    {
        SqlTestDb db;
        QVERIFY(db.open(reference, kPassword));
        QCOMPARE(sqlite3_rekey(db.handle(), kNewPassword, int(strlen(kNewPassword))), SQLITE_OK);
    }
    const long totalWrites = CountingVfs::writes();
    QVERIFY(totalWrites > 0);

    // The extra run, at totalWrites + 1, is never killed; it must exit 0 and leave only the new
    // password working.
    for (long n = 1; n <= totalWrites + 1; ++n) {
        const QString path = freshPath("rekey-crash.db");
        QVERIFY(writeBytes(path, baseBytes));
        const ChildResult child = runKilledAfter(n, [&](int) {
            SqlTestDb db;
            return db.open(path, kPassword)
                && sqlite3_rekey(db.handle(), kNewPassword, int(strlen(kNewPassword))) == SQLITE_OK;
        });
        const QString where = QStringLiteral("killed after write %1 of %2").arg(n).arg(totalWrites);
        QVERIFY2(n > totalWrites ? child.exitCode == 0 : child.killed, qPrintable(where));

        int opens = 0;
        for (const char *key : { kPassword, kNewPassword }) {
            SqlTestDb db;
            QVERIFY(db.open(path, key));
            // Under a password that does not fit, the read fails and that password is skipped.
            if (db.exec("SELECT count(*) FROM t") != SQLITE_OK)
                continue;
            ++opens;
            QVERIFY2(dump(db) == content, qPrintable(where));
            QVERIFY2(db.value("PRAGMA integrity_check") == QLatin1String("ok"), qPrintable(where));
            if (n > totalWrites)
                QCOMPARE(key, kNewPassword);
        }
        // Exactly one of the two passwords may open the file, so a crash never leaves it readable
        // under both or neither.
        QVERIFY2(opens == 1, qPrintable(where));
    }
}

QTEST_GUILESS_MAIN(TestCipherCrash)
#include "tst_ciphercrash.moc"
