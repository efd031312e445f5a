/*
 * Checks the MD5 class three ways. Whole messages are compared with a table of known hex digests,
 * and lengths around the 64-byte block are compared with QCryptographicHash. The same bytes are
 * also fed in 13-byte pieces through init, and digests are taken both before and after more data
 * is added. The block lengths include 55 and 56, where MD5's padding and 8-byte length field stop
 * fitting in the last block.
 */
#include "services/MD5.h"

#include <QtTest>

class TestMD5 : public QObject
{
    Q_OBJECT

private slots:
    void digestsTheReferenceSuite_data();
    void digestsTheReferenceSuite();
    void digestsAcrossBlockBoundaries_data();
    void digestsAcrossBlockBoundaries();
    void digestLeavesMessageOpen();
};

void TestMD5::digestsTheReferenceSuite_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("empty") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("a") << QByteArray("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("message digest") << QByteArray("message digest") << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
    QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                              << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
    QTest::newRow("alphanumeric") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
                                  << QByteArray("d174ab98d277d9f5a5611c2c9f419d9f");
    QTest::newRow("digits")
        << QByteArray("12345678901234567890123456789012345678901234567890123456789012345678901234567890")
        << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
}

// Both the hex text from toStr and the 16 raw bytes from getDigest must match the same expected
// digest.
void TestMD5::digestsTheReferenceSuite()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, digest);
    MD5 md5(message.toStdString());
    QCOMPARE(QByteArray::fromStdString(md5.toStr()), digest);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(md5.getDigest()), 16), QByteArray::fromHex(digest));
}

void TestMD5::digestsAcrossBlockBoundaries_data()
{
    QTest::addColumn<int>("length");
    for (int length : {55, 56, 57, 63, 64, 65, 119, 120, 128, 1000})
        QTest::addRow("%d bytes", length) << length;
}

// Each byte is i * 31 + 7, truncated to a char, so every length gets content that is not all one
// value. QCryptographicHash gives the expected hex for each length.
void TestMD5::digestsAcrossBlockBoundaries()
{
    QFETCH(int, length);
    QByteArray message(length, '\0');
    for (int i = 0; i < length; ++i)
        message[i] = char(i * 31 + 7);
    const QByteArray expected = QCryptographicHash::hash(message, QCryptographicHash::Md5).toHex();
    QCOMPARE(QByteArray::fromStdString(MD5(message.toStdString()).toStr()), expected);

    // The same bytes fed in uneven pieces.
    MD5 pieces{std::string()};
    // Pieces of 13 bytes, the last one shorter: 57 bytes go in as 13, 13, 13, 13 and 5. These
    // lengths straddle the block boundary at different offsets.
    for (int i = 0; i < length; i += 13) {
        const int n = qMin(13, length - i);
        pieces.init(reinterpret_cast<const unsigned char *>(message.constData() + i), unsigned(n));
    }
    QCOMPARE(QByteArray::fromStdString(pieces.toStr()), expected);
}

// Calling toStr twice gives the same text, and data added with init afterwards still extends the
// message. "message " and then "digest" give the digest of "message digest" in the table.
void TestMD5::digestLeavesMessageOpen()
{
    MD5 md5("message ");
    const std::string first = md5.toStr();
    QCOMPARE(md5.toStr(), first);
    QCOMPARE(first, std::string("9b10c9985311d8a19afc271140d7258e"));
    const std::string rest = "digest";
    md5.init(reinterpret_cast<const unsigned char *>(rest.data()), unsigned(rest.size()));
    QCOMPARE(md5.toStr(), std::string("f96b697d7cb7938d525a2f31aaf161d0"));
}

QTEST_GUILESS_MAIN(TestMD5)
#include "tst_md5.moc"
