/*
 * Checks ReagentRecord, the singleton stock kept in an INI file under the test root. It maps panel
 * codes to an item, keeps one count per item under ReagentItem, and lists used reagent IDs under
 * ReagentID. Every test resets the singleton; reopen() does the same mid-test so the next
 * GetInstance reads the file afresh, which proves that values persist. FakeCommandRunner records
 * the mkdir, touch and sync commands the store issues.
 */
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "measure/ReagentRecord.h"

#include <QSettings>
#include <memory>
#include <QtTest>

class TestReagentRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mapsPanelCodesToTheirItem_data();
    void mapsPanelCodesToTheirItem();
    void panelsOfOneItemShareTheirCount();
    void countsAreStoredAsPlainIntegers_data();
    void countsAreStoredAsPlainIntegers();
    void registersReagentIdsOnce();
    void keepsEveryReagentIdApart();
    void listsStoredItemsInOrderWithoutClearing();
    void createsAMissingFileAndSyncsEveryWrite();
    void replacesAMalformedFile();

private:
    // stockFile is the path as seen inside TestRoot and is used with writeFile and readFile, while
    // ReagentRecord::filePath() gives the real path used with QSettings and QFile.
    QString stockFile() const { return QStringLiteral("/app/Records/ReagentRecord.ini"); }
    void reopen() { ReagentRecord::resetForTest(); }

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
};

void TestReagentRecord::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    // The reset comes after the root is installed, so the first GetInstance opens the file inside
    // that root.
    ReagentRecord::resetForTest();
}

void TestReagentRecord::cleanup()
{
    ReagentRecord::resetForTest();
    m_runner.reset();
    m_root.reset();
}

void TestReagentRecord::mapsPanelCodesToTheirItem_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("item");
    // A code in the mapping table returns its item, and an item maps to itself. Anything not in
    // the table, including short or empty codes, comes back unchanged.
    QTest::newRow("member") << "015" << "000";
    QTest::newRow("item itself") << "000" << "000";
    QTest::newRow("not in the table") << "013" << "013";
    QTest::newRow("not three digits") << "15" << "15";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("last of a row") << "088" << "006";
    QTest::newRow("shrimp control") << "843" << "184";
    QTest::newRow("horse control") << "882" << "184";
    QTest::newRow("last row") << "197" << "189";
}

void TestReagentRecord::mapsPanelCodesToTheirItem()
{
    QFETCH(QString, code);
    QFETCH(QString, item);
    ReagentRecord *stock = ReagentRecord::GetInstance();
    QCOMPARE(stock->getAssociatedItem(code), item);
    // Mapping twice changes nothing more.
    QCOMPARE(stock->getAssociatedItem(stock->getAssociatedItem(code)), item);
}

void TestReagentRecord::panelsOfOneItemShareTheirCount()
{
    ReagentRecord *stock = ReagentRecord::GetInstance();
    // 015, 046 and 000 all map to 000, so setting 015 changes what the other two read.
    QCOMPARE(stock->getReagentItemCount(QStringLiteral("046")), 0);
    stock->setReagentItemCount(QStringLiteral("015"), 5);
    QCOMPARE(stock->getReagentItemCount(QStringLiteral("046")), 5);
    QCOMPARE(stock->getReagentItemCount(QStringLiteral("000")), 5);

    reopen();
    // After reopening, 044 also reads 5. The file holds only the item key 000 with the plain
    // string "5", and the scanned code 015 never becomes a key.
    QCOMPARE(ReagentRecord::GetInstance()->getReagentItemCount(QStringLiteral("044")), 5);
    QSettings file(ReagentRecord::filePath(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("ReagentItem/000")).toString(), QStringLiteral("5"));
    QVERIFY(!file.contains(QStringLiteral("ReagentItem/015")));
}

void TestReagentRecord::countsAreStoredAsPlainIntegers_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("count");
    QTest::newRow("number") << QByteArray("12") << 12;
    QTest::newRow("negative") << QByteArray("-1") << -1;
    QTest::newRow("no number") << QByteArray("abc") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
}

void TestReagentRecord::countsAreStoredAsPlainIntegers()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, count);
    // The file is written before GetInstance, so the store parses it on first open. Non-numeric or
    // empty values read as 0, and negative values are kept.
    QVERIFY(m_root->writeFile(stockFile(), "[ReagentItem]\n005=" + stored + "\n"));
    ReagentRecord *stock = ReagentRecord::GetInstance();
    QCOMPARE(stock->getReagentItemCount(QStringLiteral("039")), count);

    // A run's end that finds no test left books below zero.
    stock->setReagentItemCount(QStringLiteral("005"), stock->getReagentItemCount(QStringLiteral("005")) - 1);
    QVERIFY(m_root->readFile(stockFile()).contains("005=" + QByteArray::number(count - 1) + "\n"));
}

void TestReagentRecord::registersReagentIdsOnce()
{
    ReagentRecord *stock = ReagentRecord::GetInstance();
    const QString id = QStringLiteral("R240611-0042");
    QVERIFY(!stock->getReagentID(id));
    stock->setReagentID(id);
    QVERIFY(stock->getReagentID(id));
    // setReagentID writes the ID as a key with value 0 under [ReagentID]. It is still found after
    // reopening, while the neighbouring ID R240611-0043 is not.
    QVERIFY(m_root->readFile(stockFile()).contains("[ReagentID]\nR240611-0042=0\n"));
    reopen();
    QVERIFY(ReagentRecord::GetInstance()->getReagentID(id));
    QVERIFY(!ReagentRecord::GetInstance()->getReagentID(QStringLiteral("R240611-0043")));
}

void TestReagentRecord::keepsEveryReagentIdApart()
{
    // Separators, INI syntax and non-ASCII text must neither collide nor
    // spill into other keys.
    const QStringList ids{QStringLiteral("a/b"), QStringLiteral("a//b"), QStringLiteral("/a/b/"),
                          QStringLiteral("a%2Fb"), QStringLiteral("x=y"), QStringLiteral("[ReagentItem]"),
                          QStringLiteral("lot 7; batch #2"), QStringLiteral("试剂-甲"), QStringLiteral("a\\b")};
    // Every pass reopens the store, so each check reads from disk: IDs before i must be present
    // and the rest absent. Registering "[ReagentItem]" as an ID must not create an item, hence the
    // empty item list at the end.
    for (int i = 0; i < ids.size(); ++i) {
        ReagentRecord *stock = ReagentRecord::GetInstance();
        for (int j = 0; j < ids.size(); ++j)
            QCOMPARE(stock->getReagentID(ids[j]), j < i);
        stock->setReagentID(ids[i]);
        reopen();
    }
    QStringList items;
    ReagentRecord::GetInstance()->getReagentItemList(items);
    QVERIFY(items.isEmpty());
}

void TestReagentRecord::listsStoredItemsInOrderWithoutClearing()
{
    ReagentRecord *stock = ReagentRecord::GetInstance();
    QStringList list{QStringLiteral("kept")};
    // getReagentItemList appends and never clears, so with no items stored the list keeps its one
    // entry.
    stock->getReagentItemList(list);
    QCOMPARE(list, QStringList{QStringLiteral("kept")});

    stock->setReagentItemCount(QStringLiteral("843"), 24);
    stock->setReagentItemCount(QStringLiteral("007"), 8);
    stock->setReagentItemCount(QStringLiteral("046"), 8);
    stock->getReagentItemList(list);
    // The items were written as 184, 000 and 007 (843 maps to 184, 046 to 000) and come back in
    // ascending key order after the kept entry.
    QCOMPARE(list, QStringList({"kept", "000", "007", "184"}));
}

void TestReagentRecord::createsAMissingFileAndSyncsEveryWrite()
{
    // With the file removed, opening issues mkdir -p for the directory, sync, touch for the file
    // and sync, in that order.
    QFile::remove(ReagentRecord::filePath());
    ReagentRecord *stock = ReagentRecord::GetInstance();
    const QString dir = m_root->path(QStringLiteral("/app/Records"));
    QCOMPARE(m_runner->lines(), QStringList({"mkdir -p " + dir, "sync", "touch " + ReagentRecord::filePath(),
                                             "sync"}));
    m_runner->clear();
    // The two writes together produce four sync commands and nothing else, and both values can be
    // read back at once.
    stock->setReagentID(QStringLiteral("R1"));
    stock->setReagentItemCount(QStringLiteral("001"), 8);
    QCOMPARE(m_runner->lines(), QStringList({"sync", "sync", "sync", "sync"}));
    QVERIFY(stock->getReagentID(QStringLiteral("R1")));
    QCOMPARE(stock->getReagentItemCount(QStringLiteral("043")), 8);
}

void TestReagentRecord::replacesAMalformedFile()
{
    // The section header lacks its closing bracket. The store must touch a new file exactly once,
    // drop the 5 for 000, and still accept and return new writes.
    QVERIFY(m_root->writeFile(stockFile(), "[ReagentItem\n000=5\n"));
    ReagentRecord *stock = ReagentRecord::GetInstance();
    QCOMPARE(m_runner->count(QStringLiteral("touch")), 1);
    QVERIFY(!QFile::exists(ReagentRecord::filePath()) || m_root->readFile(stockFile()).isEmpty());
    QCOMPARE(stock->getReagentItemCount(QStringLiteral("000")), 0);
    stock->setReagentItemCount(QStringLiteral("000"), 8);
    QCOMPARE(stock->getReagentItemCount(QStringLiteral("000")), 8);
}

QTEST_GUILESS_MAIN(TestReagentRecord)
#include "tst_reagentrecord.moc"
