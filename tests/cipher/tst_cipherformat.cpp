#include "SqlTestDb.h"
#include "cipher.h"
#include "cipher_codec.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

const char kPassword[] = "abcdefg";
// The password's encrypted magic: the first 16 bytes of every file under it.
const QByteArray kEncryptedMagic = QByteArray::fromHex("ee42f203742755681c267ef9bbc6b1bf");
// The explicit length keeps the terminating zero, so all 16 bytes of SQLite's header string are
// compared.
const QByteArray kPlainMagic("SQLite format 3\0", 16);

QByteArray derive(const QByteArray &password)
{
    // The buffer is sized CIPHER_KEY_BYTES for cipher_derive_key to fill.
    QByteArray key(CIPHER_KEY_BYTES, 0);
    cipher_derive_key(password.constData(), password.size(), reinterpret_cast<unsigned char *>(key.data()));
    return key;
}

// Takes a non-const array, so data() hands back its own writable bytes.
unsigned char *bytes(QByteArray &a)
{
    return reinterpret_cast<unsigned char *>(a.data());
}

int headerPageSize(const QByteArray &plain)
{
    // Needs plaintext: the page size is read from the unencrypted header.
    return cipher_header_page_size(reinterpret_cast<const unsigned char *>(plain.constData()));
}

// Applies the format's page rules to a whole file.
QByteArray cryptFile(QByteArray data, const QByteArray &password, int pageSize, bool encrypt)
{
    QByteArray key = derive(password);
    // Pages are numbered from 1 at offset 0; with 4096-byte pages, offset 8192 is page 3. The work
    // is done in place on the by-value copy, so the caller's bytes stay unchanged.
    for (int off = 0; off < data.size(); off += pageSize) {
        unsigned char *page = bytes(data) + off;
        const unsigned pgno = unsigned(off / pageSize) + 1;
        const int rc = encrypt ? cipher_encrypt_page(bytes(key), pgno, page, page, pageSize)
                               : cipher_decrypt_page(bytes(key), pgno, page, pageSize);
        // Any page error gives an empty array, which never equals a fixture.
        if (rc != 0)
            return QByteArray();
    }
    return data;
}

QList<QStringList> fixtureRows()
{
    return { { "1", "one" }, { "2", "two" }, { "3", "three" } };
}

} // namespace

class TestCipherFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void derivesKeys_data();
    void derivesKeys();
    void derivesPageKeysAndIvs_data();
    void derivesPageKeysAndIvs();
    void reproducesFixturesByteForByte_data();
    void reproducesFixturesByteForByte();
    void readsFixtures_data();
    void readsFixtures();
    void refusesOtherKeys_data();
    void refusesOtherKeys();
    void writesNewerLayoutBackAsLegacy();
    void writtenFileFollowsFormat_data();
    void writtenFileFollowsFormat();
    void takesKeyFromPragmaAndUri_data();
    void takesKeyFromPragmaAndUri();
    void emptyKeyKeepsFilePlain();
    void servesPlainCProgram();

private:
    QString copyFixture(const QString &name);
    QTemporaryDir m_dir;
};

void TestCipherFormat::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Calling twice checks that registering again still succeeds. Afterwards the default VFS must
    // be the one named "cipher".
    QCOMPARE(cipher_vfs_register(1), SQLITE_OK);
    QCOMPARE(cipher_vfs_register(1), SQLITE_OK);
    QCOMPARE(QString::fromUtf8(sqlite3_vfs_find(nullptr)->zName), QStringLiteral("cipher"));
}

QString TestCipherFormat::copyFixture(const QString &name)
{
    const QString target = m_dir.filePath(name);
    // Stale copies and journals from earlier rows are removed so that no writes carry over.
    QFile::remove(target);
    QFile::remove(target + "-journal");
    if (!writeBytes(target, readBytes(fixturePath(name))))
        return QString();
    return target;
}

void TestCipherFormat::derivesKeys_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("abcdefg") << QByteArray(kPassword)
                             << QByteArray::fromHex("84bc2735cbbb5cc7ca31c06c0b03bb1486e4c56808729015133b40e63313653e");
    QTest::newRow("empty") << QByteArray()
                           << QByteArray::fromHex("e36e1031fbe92304fa62a6e8b5abf35753631818b5eb3c25a035427ec4d52f68");
    QTest::newRow("32 bytes") << QByteArray(32, 'x')
                              << QByteArray::fromHex("badb372040cfd11439d01f5d8bfe9becac3e6415b0b1e23cd322f7d0230d2a98");
    // Thirty-three 'x' bytes must derive the same key as thirty-two, so input past 32 bytes is
    // dropped.
    QTest::newRow("33 bytes, truncated") << QByteArray(33, 'x')
                                         << QByteArray::fromHex("badb372040cfd11439d01f5d8bfe9becac3e6415b0b1e23cd322f7d0230d2a98");
    QTest::newRow("utf-8") << QStringLiteral("p\u00e4ssw\u00f6rd").toUtf8()
                           << QByteArray::fromHex("dbdd0f36ff9d81a2a1a265686df026ca395f0a4e12865488f6ceb27519f9bd0e");
}

void TestCipherFormat::derivesKeys()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, key);
    // Comparing hex makes a mismatch print readably.
    QCOMPARE(derive(password).toHex(), key.toHex());
}

void TestCipherFormat::derivesPageKeysAndIvs_data()
{
    QTest::addColumn<uint>("pgno");
    QTest::addColumn<QByteArray>("iv");
    QTest::addColumn<QByteArray>("pageKey");
    // Here the expectations are hex text compared directly with toHex(), not bytes decoded with
    // fromHex().
    QTest::newRow("1") << 1u << QByteArray("20d7420f9c37a35dca6fe92a1c6999a9")
                       << QByteArray("c37f5a811cef1720c2a3029e830b05caab2e7607bc267364758925184563f0dd");
    QTest::newRow("2") << 2u << QByteArray("b2547aac5270eef583e1d267a725d988")
                       << QByteArray("eb43e9737b916b61e565b7f39859472dfda290045fcd77ddf113e7051955d372");
    QTest::newRow("3") << 3u << QByteArray("a58ce66f7d76cb8ce976ddb2557499de")
                       << QByteArray("92c3523a18c36295cb2862f274e1feea11a2602238acf94c9d515b01ac0d5736");
    QTest::newRow("1000") << 1000u << QByteArray("fca0bda904208d25dabb12dc671b89ab")
                          << QByteArray("90b23570cfc8ca2e82eecc5e5f725f4720414b68c9a1d76a71d67c84b51cc4eb");
    QTest::newRow("last page") << 1073741823u << QByteArray("0c8640ff5368186fbcd0e4fc7b5bc062")
                               << QByteArray("80769b07a8eaf812a32bd056308c998c2250903b6d123ae02ef5fa6870dd7069");
}

void TestCipherFormat::derivesPageKeysAndIvs()
{
    QFETCH(uint, pgno);
    QFETCH(QByteArray, iv);
    QFETCH(QByteArray, pageKey);
    // The IV is derived from the page number alone, while the page key also depends on the derived
    // master key.
    QByteArray key = derive(kPassword);
    QByteArray gotIv(CIPHER_IV_BYTES, 0);
    QByteArray gotKey(CIPHER_KEY_BYTES, 0);
    cipher_page_iv(pgno, bytes(gotIv));
    cipher_page_key(bytes(key), pgno, bytes(gotKey));
    QCOMPARE(gotIv.toHex(), iv);
    QCOMPARE(gotKey.toHex(), pageKey);
}

void TestCipherFormat::reproducesFixturesByteForByte_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("encrypted");
    QTest::newRow("4096") << "plain-abcdefg.plaintext.sqlite" << "plain-abcdefg.db";
    QTest::newRow("1024") << "ps1024-abcdefg.plaintext.sqlite" << "ps1024-abcdefg.db";
}

void TestCipherFormat::reproducesFixturesByteForByte()
{
    QFETCH(QString, plain);
    QFETCH(QString, encrypted);
    const QByteArray plainBytes = readBytes(fixturePath(plain));
    const QByteArray encryptedBytes = readBytes(fixturePath(encrypted));
    // The page size is taken from the plaintext fixture's header, so both directions cut the files
    // at the right page boundaries.
    const int pageSize = headerPageSize(plainBytes);
    QVERIFY(pageSize > 0 && !encryptedBytes.isEmpty());
    // Both directions must match byte for byte, which pins the cipher itself and not only
    // round-tripping.
    QVERIFY(cryptFile(plainBytes, kPassword, pageSize, true) == encryptedBytes);
    QVERIFY(cryptFile(encryptedBytes, kPassword, pageSize, false) == plainBytes);
}

void TestCipherFormat::readsFixtures_data()
{
    QList<QStringList> multipage;
    // Row text is zero-padded to three digits, e.g. "row 007", matching the multipage fixture.
    for (int i = 1; i <= 400; ++i)
        multipage << QStringList { QString::number(i), QStringLiteral("row %1").arg(i, 3, 10, QLatin1Char('0')) };
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QList<QStringList>>("expected");
    QTest::newRow("legacy 4096") << "plain-abcdefg.db" << 4096 << fixtureRows();
    QTest::newRow("legacy 1024, smaller than 4096") << "ps1024-abcdefg.db" << 1024 << fixtureRows();
    QTest::newRow("legacy 1024, 9 pages") << "ps1024-multipage-abcdefg.db" << 1024 << multipage;
    QTest::newRow("newer page-1 layout") << "newlayout-abcdefg.db" << 4096 << fixtureRows();
}

void TestCipherFormat::readsFixtures()
{
    QFETCH(QString, fixture);
    QFETCH(int, pageSize);
    QFETCH(QList<QStringList>, expected);
    const QString path = copyFixture(fixture);
    SqlTestDb db;
    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.rows("SELECT a, b FROM t ORDER BY a"), expected);
    // The reported page size must be the file's own, e.g. 1024, not a default.
    QCOMPARE(db.value("PRAGMA page_size").toInt(), pageSize);
    QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));
}

void TestCipherFormat::refusesOtherKeys_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("asPragma");
    const QStringList fixtures { "plain-abcdefg.db", "ps1024-abcdefg.db", "newlayout-abcdefg.db" };
    for (const QString &f : fixtures) {
        QTest::newRow(qPrintable(f + " wrong key")) << f << QByteArray("abcdefh") << false;
        QTest::newRow(qPrintable(f + " no key")) << f << QByteArray() << false;
        // Differing from the password only in case, this row shows the key is case-sensitive.
        QTest::newRow(qPrintable(f + " wrong pragma key")) << f << QByteArray("ABCDEFG") << true;
    }
    QTest::newRow("plaintext file with a key") << "plain-abcdefg.plaintext.sqlite" << QByteArray(kPassword) << false;
}

void TestCipherFormat::refusesOtherKeys()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, key);
    QFETCH(bool, asPragma);
    const QString path = copyFixture(fixture);
    const QByteArray before = readBytes(path);
    SqlTestDb db;
    QVERIFY(db.open(path, asPragma || key.isEmpty() ? nullptr : key.constData()));
    if (asPragma)
        QCOMPARE(db.value(QStringLiteral("PRAGMA key='%1'").arg(QString::fromUtf8(key))), QStringLiteral("ok"));
    // Both reads and writes must fail with SQLITE_NOTADB and SQLite's standard message.
    QCOMPARE(db.exec("SELECT count(*) FROM t"), SQLITE_NOTADB);
    QCOMPARE(db.errorMessage(), QStringLiteral("file is not a database"));
    QCOMPARE(db.exec("CREATE TABLE u(x)"), SQLITE_NOTADB);
    db.close();
    // A refused key must leave the file unchanged.
    QVERIFY(readBytes(path) == before);
}

void TestCipherFormat::writesNewerLayoutBackAsLegacy()
{
    const QString path = copyFixture("newlayout-abcdefg.db");
    // The newer layout does not start with the encrypted magic, so the check after the write shows
    // that page 1 was rewritten.
    QVERIFY(readBytes(path).left(16) != kEncryptedMagic);
    SqlTestDb db;
    QVERIFY(db.open(path, kPassword));
    QCOMPARE(db.exec("INSERT INTO t VALUES (4, 'four')"), SQLITE_OK);
    db.close();

    const QByteArray file = readBytes(path);
    QCOMPARE(file.left(16).toHex(), kEncryptedMagic.toHex());
    // After the write, decrypting with the legacy page rules alone must give a plain SQLite
    // header.
    const QByteArray plain = cryptFile(file, kPassword, 4096, false);
    QVERIFY(plain.startsWith(kPlainMagic));
    QVERIFY(db.open(path, kPassword));
    const QList<QStringList> expected = fixtureRows() << QStringList { "4", "four" };
    QCOMPARE(db.rows("SELECT a, b FROM t ORDER BY a"), expected);
}

void TestCipherFormat::writtenFileFollowsFormat_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::newRow("1024") << 1024;
    QTest::newRow("4096") << 4096;
}

void TestCipherFormat::writtenFileFollowsFormat()
{
    QFETCH(int, pageSize);
    const QString path = m_dir.filePath(QStringLiteral("written-%1.db").arg(pageSize));
    // The %1 placeholder takes the row number, e.g. "visible-text-7-" followed by 100 'x'.
    const QString marker = QStringLiteral("visible-text-%1-") + QString(100, QLatin1Char('x'));
    QFile::remove(path);
    {
        SqlTestDb db;
        QVERIFY(db.open(path, kPassword));
        // The page size is set before the first write, so the new file uses it.
        QCOMPARE(db.exec(QStringLiteral("PRAGMA page_size=%1").arg(pageSize)), SQLITE_OK);
        // The index puts copies of b into index pages too, so a leak in either kind of page would
        // show.
        QCOMPARE(db.exec("CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT); CREATE INDEX tb ON t(b);"), SQLITE_OK);
        QCOMPARE(db.exec("BEGIN"), SQLITE_OK);
        for (int i = 0; i < 300; ++i)
            QCOMPARE(db.exec(QStringLiteral("INSERT INTO t(b) VALUES ('%1')").arg(marker.arg(i))), SQLITE_OK);
        QCOMPARE(db.exec("COMMIT"), SQLITE_OK);
        QCOMPARE(db.value("PRAGMA page_size").toInt(), pageSize);
    }
    const QByteArray file = readBytes(path);
    // Eight pages or more, and only whole pages.
    QVERIFY(file.size() >= 8 * pageSize);
    QCOMPARE(file.size() % pageSize, 0);
    QCOMPARE(file.left(16).toHex(), kEncryptedMagic.toHex());
    // Neither the marker prefix, a run of 32 'x', nor the plain header may appear anywhere in the
    // file.
    QVERIFY(!file.contains("visible-text"));
    QVERIFY(!file.contains(QByteArray(32, 'x')));
    QVERIFY(!file.contains(kPlainMagic));

    // Decrypted with the format's rules alone, it is a sound plain database.
    const QString plainPath = path + ".plain";
    QVERIFY(writeBytes(plainPath, cryptFile(file, kPassword, pageSize, false)));
    SqlTestDb plain;
    // The "unix" VFS bypasses the codec, so only the format's rules were used to decrypt.
    QVERIFY(plain.open(plainPath, nullptr, "unix"));
    QCOMPARE(plain.value("PRAGMA integrity_check"), QStringLiteral("ok"));
    QCOMPARE(plain.value("SELECT count(*) FROM t WHERE b LIKE 'visible-text-%'"), QStringLiteral("300"));
    // Rows were inserted with i from 0, so a = 300 holds marker.arg(299).
    QCOMPARE(plain.value("SELECT b FROM t WHERE a = 300"), marker.arg(299));
}

void TestCipherFormat::takesKeyFromPragmaAndUri_data()
{
    QTest::addColumn<QString>("uriSuffix");
    QTest::addColumn<QString>("firstStatement");
    QTest::newRow("PRAGMA key") << QString() << "PRAGMA key='abcdefg'";
    // The hexkey rows give the key as hex digits and must open the same fixture as the password.
    QTest::newRow("PRAGMA hexkey") << QString() << "PRAGMA hexkey='61626364656667'";
    QTest::newRow("URI key") << "?key=abcdefg" << QString();
    QTest::newRow("URI hexkey") << "?hexkey=61626364656667" << QString();
}

void TestCipherFormat::takesKeyFromPragmaAndUri()
{
    QFETCH(QString, uriSuffix);
    QFETCH(QString, firstStatement);
    const QString path = copyFixture("ps1024-abcdefg.db");
    SqlTestDb db;
    // The "file:" prefix, with URI flags on, makes SQLite parse the key parameters.
    QVERIFY(db.open(QStringLiteral("file:") + path + uriSuffix));
    if (!firstStatement.isEmpty())
        QCOMPARE(db.value(firstStatement), QStringLiteral("ok"));
    QCOMPARE(db.rows("SELECT a, b FROM t ORDER BY a"), fixtureRows());
}

void TestCipherFormat::emptyKeyKeepsFilePlain()
{
    const QString path = m_dir.filePath("plain.db");
    QFile::remove(path);
    SqlTestDb db;
    // An empty string, unlike a null key, still calls sqlite3_key, with length 0.
    QVERIFY(db.open(path, ""));
    QCOMPARE(db.exec("CREATE TABLE t(a); INSERT INTO t VALUES ('plain text')"), SQLITE_OK);
    db.close();
    const QByteArray file = readBytes(path);
    QVERIFY(file.startsWith(kPlainMagic));
    // The plain header and the row text must both be readable in the file.
    QVERIFY(file.contains("plain text"));
}

void TestCipherFormat::servesPlainCProgram()
{
    const QString path = copyFixture("plain-abcdefg.db");
    QProcess client;
    // The client gets the database path and the password and prints t's rows.
    client.start(QStringLiteral(CIPHER_C_CLIENT), { path, kPassword });
    QVERIFY(client.waitForFinished(10000));
    QCOMPARE(client.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(client.readAllStandardOutput()), QStringLiteral("1|one\n2|two\n3|three\n"));

    client.start(QStringLiteral(CIPHER_C_CLIENT), { path, "wrong" });
    QVERIFY(client.waitForFinished(10000));
    // The client exits with the code of its first failure, here SQLITE_NOTADB from the query.
    QCOMPARE(client.exitCode(), SQLITE_NOTADB);
}

QTEST_GUILESS_MAIN(TestCipherFormat)
#include "tst_cipherformat.moc"
