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

private:
    static bool write(const QString &path, const QByteArray &data);
    static QByteArray read(const QString &path);
};

bool TestVerifiedCopy::write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray TestVerifiedCopy::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void TestVerifiedCopy::replacesEarlierCopy_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("small") << QByteArray("AppDatabase\0bytes", 17);
    // Longer than one read, with a tail, so the loop's joins are checked too.
    QByteArray big((1 << 20) * 2 + 7, '\0');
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
    QVERIFY(write(stick.filePath("a.db"), "an older and longer copy of the file"));

    QVERIFY(VerifiedCopy::copy(from.filePath("a.db"), stick.filePath("a.db")));
    QCOMPARE(read(stick.filePath("a.db")), data);
    QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.db"});
}

void TestVerifiedCopy::failureKeepsEarlierCopy_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("folder");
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

    QVERIFY(!VerifiedCopy::copy(from.filePath(source), stick.filePath(folder + "a.db")));
    QCOMPARE(read(stick.filePath("a.db")), QByteArray("earlier"));
    QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.db"});
}

void TestVerifiedCopy::failedFolderSyncLeavesNoCopy_data()
{
    QTest::addColumn<bool>("earlier");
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
    VerifiedCopy::setFolderSyncForTest([](int) {
        errno = EIO;
        return -1;
    });
    const auto restore = qScopeGuard([] { VerifiedCopy::setFolderSyncForTest(nullptr); });

    QVERIFY(!VerifiedCopy::copy(from.filePath("a.db"), stick.filePath("a.db")));
    QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestVerifiedCopy)
#include "tst_verifiedcopy.moc"
