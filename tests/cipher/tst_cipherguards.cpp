#include "CountingVfs.h"
#include "SqlTestDb.h"
#include "cipher.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

const char kPassword[] = "abcdefg";
const QByteArray kEncryptedMagic = QByteArray::fromHex("ee42f203742755681c267ef9bbc6b1bf");
const QByteArray kPlainMagic("SQLite format 3\0", 16);

// 200 rows of "row NNN" followed by 80 random hex digits. Content differs per run, so cases
// compare only with rows read earlier in the same run.
const char kSchema[] = "CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                       " INSERT INTO t(b) SELECT printf('row %03d %s', i, hex(randomblob(40))) FROM n;";

} // namespace

class TestCipherGuards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rollsBackInEveryJournalMode_data();
    void rollsBackInEveryJournalMode();
    void refusesWal_data();
    void refusesWal();
    void refusesPageSizeChange();
    void keepsPageSizeChosenBeforeFirstWrite();
    void encryptsAttachedAndVacuumTargets_data();
    void encryptsAttachedAndVacuumTargets();
    void keepsTemporaryFilesInMemory();
    void rekeys_data();
    void rekeys();
    void refusesRekeyInsideTransaction();

private:
    QString freshPath(const QString &name);
    QTemporaryDir m_dir;
};

void TestCipherGuards::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(CountingVfs::install());
    QCOMPARE(cipher_vfs_register(1), SQLITE_OK);
}

QString TestCipherGuards::freshPath(const QString &name)
{
    const QString path = m_dir.filePath(name);
    for (const char *suffix : { "", "-journal", "-wal", "-rekey" })
        QFile::remove(path + suffix);
    return path;
}

void TestCipherGuards::rollsBackInEveryJournalMode_data()
{
    QTest::addColumn<QString>("mode");
    // Every journal mode except WAL, which the codec refuses, and off. With "memory" no journal
    // file exists, so the journal check reads empty bytes.
    for (const char *mode : { "delete", "truncate", "persist", "memory" })
        QTest::newRow(mode) << mode;
}

void TestCipherGuards::rollsBackInEveryJournalMode()
{
    QFETCH(QString, mode);
    const QString path = freshPath("journal.db");
    SqlTestDb db;
    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.value(QStringLiteral("PRAGMA journal_mode=%1").arg(mode)), mode);
    // A small cache makes the update spill pages into the file before the end.
    QCOMPARE(db.exec("PRAGMA cache_size=4"), SQLITE_OK);
    QCOMPARE(db.exec(kSchema), SQLITE_OK);
    const QList<QStringList> before = db.rows("SELECT * FROM t");
    const QByteArray fileBefore = readBytes(path);

    QCOMPARE(db.exec("BEGIN; UPDATE t SET b = lower(b) || ' changed';"), SQLITE_OK);
    // The four-page cache has already spilled changed pages into the file before the transaction
    // ends.
    QVERIFY(readBytes(path) != fileBefore);
    // Row text must not reach the journal unencrypted.
    QVERIFY(!readBytes(path + "-journal").contains("row 1"));
    QCOMPARE(db.exec("ROLLBACK"), SQLITE_OK);
    QCOMPARE(db.rows("SELECT * FROM t"), before);

    QCOMPARE(db.exec("UPDATE t SET b = 'kept' WHERE a <= 10"), SQLITE_OK);
    db.close();
    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));
    QCOMPARE(db.value("SELECT count(*) FROM t WHERE b = 'kept'"), QStringLiteral("10"));
    // Apart from the first ten rows, which the autocommit update set to 'kept', rows must match
    // what was read before the rolled-back change.
    QCOMPARE(db.rows("SELECT * FROM t WHERE a > 10"), before.mid(10));
}

void TestCipherGuards::refusesWal_data()
{
    QTest::addColumn<bool>("exclusive");
    QTest::newRow("shared locking") << false;
    QTest::newRow("exclusive locking") << true;
}

void TestCipherGuards::refusesWal()
{
    QFETCH(bool, exclusive);
    const QString path = freshPath("wal.db");
    SqlTestDb db;
    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.exec(kSchema), SQLITE_OK);
    // WAL is refused under exclusive locking as well.
    if (exclusive)
        QCOMPARE(db.exec("PRAGMA locking_mode=EXCLUSIVE"), SQLITE_OK);
    QCOMPARE(db.exec("PRAGMA journal_mode=WAL"), SQLITE_ERROR);
    QVERIFY(db.errorMessage().contains("WAL"));
    // After the refusal the mode stays delete, and writes go on working.
    QCOMPARE(db.value("PRAGMA journal_mode"), QStringLiteral("delete"));
    QCOMPARE(db.exec("INSERT INTO t(b) VALUES ('after')"), SQLITE_OK);
    db.close();
    QVERIFY(!QFile::exists(path + "-wal"));
    QVERIFY(db.open(path, kPassword));
    // 200 schema rows plus the one inserted after the refusal.
    QCOMPARE(db.value("SELECT count(*) FROM t"), QStringLiteral("201"));
}

void TestCipherGuards::refusesPageSizeChange()
{
    const QString path = freshPath("pagesize.db");
    SqlTestDb db;
    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.exec(kSchema), SQLITE_OK);
    // Changing the page size of a file that already holds data is refused, with an error that
    // names the page size.
    QCOMPARE(db.exec("PRAGMA page_size=1024"), SQLITE_ERROR);
    QVERIFY(db.errorMessage().contains("page size"));
    // Setting the size the file already has, 4096 as the reopen confirms, is accepted, and so is
    // VACUUM.
    QCOMPARE(db.exec("PRAGMA page_size=4096; VACUUM;"), SQLITE_OK);
    db.close();

    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.value("PRAGMA page_size"), QStringLiteral("4096"));
    QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));
    QCOMPARE(db.value("SELECT count(*) FROM t"), QStringLiteral("200"));
}

void TestCipherGuards::keepsPageSizeChosenBeforeFirstWrite()
{
    const QString path = freshPath("newpagesize.db");
    SqlTestDb db;
    QVERIFY(db.open(path, kPassword));
    // Before the first write, a new size such as 8192 is accepted and the file grows in 8192-byte
    // pages.
    QCOMPARE(db.exec("PRAGMA page_size=8192"), SQLITE_OK);
    QCOMPARE(db.exec(kSchema), SQLITE_OK);
    db.close();
    QCOMPARE(readBytes(path).size() % 8192, 0);
    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.value("SELECT count(*) FROM t"), QStringLiteral("200"));
    QCOMPARE(db.value("PRAGMA page_size"), QStringLiteral("8192"));
}

void TestCipherGuards::encryptsAttachedAndVacuumTargets_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("attach") << "ATTACH '%1' AS x; CREATE TABLE x.t AS SELECT * FROM main.t; DETACH x;" << true;
    QTest::newRow("vacuum into") << "VACUUM INTO '%1'" << true;
    QTest::newRow("attach with its own key")
        << "ATTACH 'file:%1?key=other' AS x; CREATE TABLE x.t AS SELECT * FROM main.t; DETACH x;" << true;
    QTest::newRow("attach explicitly plain")
        << "ATTACH 'file:%1?key=' AS x; CREATE TABLE x.t AS SELECT * FROM main.t; DETACH x;" << false;
}

void TestCipherGuards::encryptsAttachedAndVacuumTargets()
{
    QFETCH(QString, statement);
    QFETCH(bool, encrypted);
    const QString path = freshPath("main.db");
    const QString target = freshPath("target.db");
    const bool ownKey = statement.contains("key=other");
    SqlTestDb db;
    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.exec(kSchema), SQLITE_OK);
    QCOMPARE(db.exec(statement.arg(target)), SQLITE_OK);
    db.close();

    const QByteArray file = readBytes(target);
    QVERIFY(!file.isEmpty());
    // Example: for "attach with its own key", encrypted is true and ownKey is true, so the file
    // has neither the plain nor the kPassword magic and is reopened with "other".
    QCOMPARE(file.startsWith(kPlainMagic), !encrypted);
    QCOMPARE(file.startsWith(kEncryptedMagic), encrypted && !ownKey);
    QVERIFY(db.open(target, encrypted ? (ownKey ? "other" : kPassword) : nullptr));
    QCOMPARE(db.value("SELECT count(*) FROM t"), QStringLiteral("200"));
    QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));
}

void TestCipherGuards::keepsTemporaryFilesInMemory()
{
    const QString path = freshPath("temp.db");
    SqlTestDb db;
    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.exec(kSchema), SQLITE_OK);
    // Only temporary opens from here on are counted.
    CountingVfs::reset();
    // Temp tables, a spilling sort and a statement journal, all asked to use files.
    QCOMPARE(db.exec("PRAGMA temp_store=FILE; PRAGMA cache_size=10;"
                     "CREATE TEMP TABLE tt AS SELECT * FROM t;"
                     "CREATE UNIQUE INDEX tb ON t(b);"
                     "BEGIN; INSERT INTO t(b) SELECT b || 'x' FROM t; COMMIT;"),
             SQLITE_OK);
    // Setting b to 'same' on the 300 rows with a above 100 breaks the unique index. The failing
    // statement must be undone and the transaction then rolled back.
    QCOMPARE(db.exec("BEGIN; UPDATE t SET b = 'same' WHERE a > 100;"), SQLITE_CONSTRAINT);
    QCOMPARE(db.exec("ROLLBACK"), SQLITE_OK);
    // Back to 400 rows: 200 from the schema and 200 copies.
    QCOMPARE(db.rows("SELECT b FROM t ORDER BY b DESC").size(), 400);
    QCOMPARE(db.exec("VACUUM"), SQLITE_OK);
    // None of the temporary files asked for reached the VFS below the codec.
    QCOMPARE(CountingVfs::temporaryOpens(), 0L);
    QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));
}

void TestCipherGuards::rekeys_data()
{
    QTest::addColumn<QByteArray>("oldKey");
    QTest::addColumn<QByteArray>("newKey");
    QTest::addColumn<QString>("how");
    QTest::newRow("api") << QByteArray(kPassword) << QByteArray("new secret") << "api";
    // $key and $hex are placeholders, replaced before the statement runs.
    QTest::newRow("pragma") << QByteArray(kPassword) << QByteArray("new secret") << "PRAGMA rekey='$key'";
    QTest::newRow("pragma hex") << QByteArray(kPassword) << QByteArray("new secret") << "PRAGMA hexrekey='$hex'";
    // An empty old key opens the file plain, so this row encrypts a plain file.
    QTest::newRow("plain to key") << QByteArray() << QByteArray("new secret") << "api";
    QTest::newRow("key to plain") << QByteArray(kPassword) << QByteArray() << "PRAGMA rekey='$key'";
}

void TestCipherGuards::rekeys()
{
    QFETCH(QByteArray, oldKey);
    QFETCH(QByteArray, newKey);
    QFETCH(QString, how);
    const QString path = freshPath("rekey.db");
    SqlTestDb db;
    QVERIFY(db.open(path, oldKey.constData()));
    QCOMPARE(db.exec(kSchema), SQLITE_OK);
    const QList<QStringList> before = db.rows("SELECT * FROM t");
    // Owner-only permissions are set so that the check after the rekey shows they were kept.
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(path, permissions));

    if (how == "api") {
        QCOMPARE(sqlite3_rekey(db.handle(), newKey.constData(), newKey.size()), SQLITE_OK);
    } else {
        // $hex becomes the new key's bytes in hex.
        const QString sql = QString(how).replace("$key", QString::fromUtf8(newKey))
                                .replace("$hex", QString::fromLatin1(newKey.toHex()));
        QCOMPARE(db.exec(sql), SQLITE_OK);
    }
    // The connection goes on with the new key.
    QCOMPARE(db.rows("SELECT * FROM t"), before);
    QCOMPARE(db.exec("INSERT INTO t(b) VALUES ('after rekey')"), SQLITE_OK);
    db.close();
    // The rekey must leave no -rekey file behind.
    QVERIFY(!QFile::exists(path + "-rekey"));
    // Masking to the nine mode bits shows that the rekey kept them exactly.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(path) & modeBits, permissions);

    const QByteArray file = readBytes(path);
    // The file starts with the plain header only when the new key is empty.
    QCOMPARE(file.startsWith(kPlainMagic), newKey.isEmpty());
    // The old key must now be refused, unless the file started plain.
    if (!oldKey.isEmpty()) {
        QVERIFY(db.open(path, oldKey.constData()));
        QCOMPARE(db.exec("SELECT count(*) FROM t"), SQLITE_NOTADB);
    }
    QVERIFY(db.open(path, newKey.constData()));
    QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));
    const QList<QStringList> after = db.rows("SELECT * FROM t");
    // The old rows are unchanged, plus the one row inserted after the rekey.
    QCOMPARE(after.mid(0, before.size()), before);
    QCOMPARE(after.size(), before.size() + 1);
}

void TestCipherGuards::refusesRekeyInsideTransaction()
{
    const QString path = freshPath("rekeytx.db");
    SqlTestDb db;
    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.exec(kSchema), SQLITE_OK);
    // Leaves a read transaction open for the refusals below.
    QCOMPARE(db.exec("BEGIN; SELECT count(*) FROM t;"), SQLITE_OK);
    QCOMPARE(sqlite3_rekey(db.handle(), "other", 5), SQLITE_BUSY);
    QCOMPARE(db.exec("PRAGMA rekey='other'"), SQLITE_BUSY);
    // The error message must not echo the requested key.
    QVERIFY(!db.errorMessage().contains("other"));
    QCOMPARE(db.exec("PRAGMA key='other'"), SQLITE_BUSY);
    QCOMPARE(db.exec("COMMIT"), SQLITE_OK);
    db.close();
    QVERIFY(db.open(path, kPassword));
    // After the refused calls, the file still opens with the old key and holds all 200 rows.
    QCOMPARE(db.value("SELECT count(*) FROM t"), QStringLiteral("200"));
}

QTEST_GUILESS_MAIN(TestCipherGuards)
#include "tst_cipherguards.moc"
