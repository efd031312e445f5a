/*
 * Checks how the storage access classes decide whether a stored table still fits its column
 * definition, and what they do about it. init gives each test, and each data row, a fresh
 * StorageFixture database and a MessageCatcher, so tables and captured debug lines do not carry
 * over. isCreate(table, definition) is expected to return true when the table is absent or differs
 * from the definition, and false when it matches or the definition cannot be read. createTable
 * then keeps a matching table with its rows, or drops a differing one and rebuilds it empty. The
 * debug lines each comparison writes are asserted as evidence of which case was taken.
 */
#include "StorageFixture.h"
#include "storage/IDBAccess.h"

namespace {

// LogInfoTable's definition as the access class is expected to hold it. A rebuilt table's stored
// statement must contain exactly this text, so it has to match the class's definition character
// for character.
const QString kLogDefinition =
    QStringLiteral("Key TEXT PRIMARY KEY NOT NULL,ID INT,Outline TEXT,Daily TEXT,Date TEXT,Time TEXT");

} // namespace

// Keeping stored table layouts in line with their definitions.
class TestIDBAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keepsMatchingTableAndRows();
    void dropsTableWithOtherColumns_data();
    void dropsTableWithOtherColumns();
    void createsMissingTable();
    void createsSampleTableWithIndex();
    void recreatesSampleTableOfOlderLayout();
    void keepsTableWhenDefinitionIsBroken();
    void comparesTypeNamesAsReported();

private:
    QScopedPointer<StorageFixture> m_fx;
    QScopedPointer<MessageCatcher> m_log;
};

void TestIDBAccess::init()
{
    m_fx.reset(new StorageFixture);
    QVERIFY(m_fx->db().isOpen());
    m_log.reset(new MessageCatcher);
}

void TestIDBAccess::cleanup()
{
    m_log.reset();
    m_fx.reset();
}

void TestIDBAccess::keepsMatchingTableAndRows()
{
    LogInfoAccess access;
    access.createTable();
    QVERIFY(m_fx->exec(QStringLiteral("INSERT INTO LogInfoTable VALUES('k', 1, 'o', 'd', '20240301', '080000')")));

    // The next start compares the table with its definition.
    LogInfoAccess next;
    // A matching table gives false, meaning nothing needs creating, and the createTable call that
    // follows must leave the inserted row in place.
    QVERIFY(!next.isCreate(QStringLiteral("LogInfoTable"), kLogDefinition));
    next.createTable();
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfoTable")).toInt(), 1);
    QVERIFY(MessageCatcher::contains(QStringLiteral("\"LogInfoTable\" isExist")));
    // No trace line containing "delete" means the table was not dropped.
    QVERIFY(!MessageCatcher::contains(QStringLiteral("delete")));
}

void TestIDBAccess::dropsTableWithOtherColumns_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("trace");
    // Each row pairs a stored layout with the trace line its difference produces. A different
    // column count reports SMALL or BIG. A differing name or type names the field by its
    // zero-based index, where Time is index 5 and ID is index 1.
    QTest::newRow("one column missing") << "Key TEXT PRIMARY KEY NOT NULL,ID INT,Outline TEXT,Daily TEXT,Date TEXT"
                                        << "Field Count SMALL";
    QTest::newRow("one column extra") << kLogDefinition + ",Extra TEXT" << "Field Count BIG";
    QTest::newRow("renamed column") << "Key TEXT PRIMARY KEY NOT NULL,ID INT,Outline TEXT,Daily TEXT,Date TEXT,Clock TEXT"
                                    << "not compare Field 5 \"Clock\"";
    QTest::newRow("other type") << "Key TEXT PRIMARY KEY NOT NULL,ID INTEGER,Outline TEXT,Daily TEXT,Date TEXT,Time TEXT"
                                << "not compare Field 1 \"ID\"";
    // With ID and Outline swapped, the expected trace line differs from the renamed case: it names
    // the definition's column and type, "ID" "INT", not an index.
    QTest::newRow("other order") << "Key TEXT PRIMARY KEY NOT NULL,Outline TEXT,ID INT,Daily TEXT,Date TEXT,Time TEXT"
                                 << "strFieldTemp not compare  \"ID\" \"INT\"";
}

void TestIDBAccess::dropsTableWithOtherColumns()
{
    QFETCH(QString, stored);
    QFETCH(QString, trace);
    QVERIFY(m_fx->exec(QStringLiteral("CREATE TABLE LogInfoTable(%1)").arg(stored)));
    // The row is there so that the zero count below proves the table was dropped and rebuilt, not
    // left alone.
    QVERIFY(m_fx->exec(QStringLiteral("INSERT INTO LogInfoTable(Key) VALUES('old')")));

    LogInfoAccess access;
    access.createTable();

    QVERIFY2(MessageCatcher::contains(trace), qPrintable(MessageCatcher::lines().join('\n')));
    QVERIFY(MessageCatcher::contains(QStringLiteral("\"LogInfoTable\" delete")));
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfoTable")).toInt(), 0);
    // The rebuilt table's statement is the definition text wrapped in CREATE TABLE
    // LogInfoTable(...), so the definition is used verbatim.
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='LogInfoTable'")).toString(),
             QStringLiteral("CREATE TABLE LogInfoTable(%1)").arg(kLogDefinition));
}

void TestIDBAccess::createsMissingTable()
{
    LogInfoAccess access;
    // On an absent table isCreate returns true and traces "is not Exist" without dropping
    // anything; after createTable the same call returns false.
    QVERIFY(access.isCreate(QStringLiteral("LogInfoTable"), kLogDefinition));
    QVERIFY(MessageCatcher::contains(QStringLiteral("\"LogInfoTable\" is not Exist")));
    QVERIFY(!MessageCatcher::contains(QStringLiteral("delete")));

    access.createTable();
    QVERIFY(m_fx->db().tables().contains(QStringLiteral("LogInfoTable")));
    QVERIFY(!access.isCreate(QStringLiteral("LogInfoTable"), kLogDefinition));
}

void TestIDBAccess::createsSampleTableWithIndex()
{
    SampleInfoAccess access;
    access.createTable();
    // Besides the table, createTable builds SampleInfoTable_index over date, SampleId and
    // PatientId and traces that it succeeded.
    QVERIFY(MessageCatcher::contains(QStringLiteral("CREATE SampleInfoTable_index OK!")));
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='SampleInfoTable_index'")).toString(),
             QStringLiteral("CREATE INDEX SampleInfoTable_index ON SampleInfoTable(date, SampleId, PatientId)"));

    const QSqlRecord columns = m_fx->db().record(QStringLiteral("SampleInfoTable"));
    // The 92 columns run from Key at 0 to time at 10, then data1 to data40 at 11 to 50, ctvalue at
    // 51, and prodata1 to prodata40 at 52 to 91.
    QCOMPARE(columns.count(), 92);
    QCOMPARE(columns.fieldName(0), QStringLiteral("Key"));
    QCOMPARE(columns.fieldName(10), QStringLiteral("time"));
    QCOMPARE(columns.fieldName(11), QStringLiteral("data1"));
    QCOMPARE(columns.fieldName(51), QStringLiteral("ctvalue"));
    QCOMPARE(columns.fieldName(91), QStringLiteral("prodata40"));

    // Clearing the captured lines lets the check below see only what the second createTable
    // writes.
    MessageCatcher::clear();
    QVERIFY(m_fx->exec(QStringLiteral("INSERT INTO SampleInfoTable(Key, isDone) VALUES('k', 1)")));
    SampleInfoAccess next;
    next.createTable();
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT COUNT(*) FROM SampleInfoTable")).toInt(), 1);
    QVERIFY(!MessageCatcher::contains(QStringLiteral("delete")));
}

void TestIDBAccess::recreatesSampleTableOfOlderLayout()
{
    // An older layout: the first eleven columns plus data1 to data40 and ctvalue make 52 columns,
    // with no prodata columns, 40 fewer than the current 92.
    QStringList columns{"Key TEXT PRIMARY KEY NOT NULL", "PanelType INT", "SampleId TEXT", "SBTId TEXT",
                        "PIEId TEXT",  "PatientId TEXT", "NoteInfo TEXT", "isDone INT", "Result INT",
                        "date TEXT",   "time TEXT"};
    for (int i = 1; i <= 40; ++i)
        columns << QStringLiteral("data%1 INT").arg(i);
    columns << "ctvalue INT";
    QVERIFY(m_fx->exec(QStringLiteral("CREATE TABLE SampleInfoTable(%1)").arg(columns.join(','))));
    QVERIFY(m_fx->exec(QStringLiteral("INSERT INTO SampleInfoTable(Key, isDone) VALUES('old', 1)")));

    SampleInfoAccess access;
    access.createTable();
    // Fewer stored columns than defined gives the SMALL trace; the table is rebuilt with 92
    // columns, its row is lost, and the index is created again.
    QVERIFY(MessageCatcher::contains(QStringLiteral("Field Count SMALL")));
    QCOMPARE(m_fx->db().record(QStringLiteral("SampleInfoTable")).count(), 92);
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT COUNT(*) FROM SampleInfoTable")).toInt(), 0);
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='SampleInfoTable_index'"))
                 .toInt(),
             1);
}

void TestIDBAccess::keepsTableWhenDefinitionIsBroken()
{
    QVERIFY(m_fx->exec(QStringLiteral("CREATE TABLE T(a TEXT, b INT)")));
    QVERIFY(m_fx->exec(QStringLiteral("INSERT INTO T VALUES('x', 1)")));
    IDBAccess access;
    // A definition with a trailing comma, or with a column that has no type, is not read as a
    // difference: isCreate returns false and the stored row survives.
    QVERIFY(!access.isCreate(QStringLiteral("T"), QStringLiteral("a TEXT,b INT,")));
    QVERIFY(!access.isCreate(QStringLiteral("T"), QStringLiteral("a TEXT,b")));
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

void TestIDBAccess::comparesTypeNamesAsReported()
{
    IDBAccess access;
    QVERIFY(m_fx->exec(QStringLiteral("CREATE TABLE T(a VarChar, b TEXT)")));
    // Type names are compared case-sensitively as the driver reports them, so the stored VarChar
    // does not match VARCHAR. Field 0 is reported and isCreate returns true.
    QVERIFY(access.isCreate(QStringLiteral("T"), QStringLiteral("a VARCHAR,b TEXT")));
    QVERIFY(MessageCatcher::contains(QStringLiteral("not compare Field 0 \"a\"")));

    // SQLite reports its standard type names in capitals, whatever their
    // letters in the stored statement, so these compare equal.
    QVERIFY(m_fx->exec(QStringLiteral("CREATE TABLE U(a int, b text)")));
    QVERIFY(!access.isCreate(QStringLiteral("U"), QStringLiteral("a INT,b TEXT")));
}

// Runs the test class without a GUI application object; the moc include supplies the Q_OBJECT code
// for a class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestIDBAccess)
#include "tst_idbaccess.moc"
