/*
 * Exercises LogInfoAccess against a fresh database whose LogInfoTable is created in init before
 * every test. entry() builds models with an empty key and passes them to addModel. addModel gives
 * each a key made of the entry date as yyyyMMdd followed by a four-digit per-day number, and
 * writes that key back into the model. The static LogInfoAccess::m_count follows the stored row
 * count across instances; setting it to -1 before constructing an access makes that access count
 * the table. getModel loads all rows into m_modelList, findKeyModel loads one, and the delete and
 * update methods are checked against the table directly.
 */
#include "StorageFixture.h"
#include "storage/LogInfoModel.h"

#include <memory>

// The operation-log table: keys, the entry cap, listing and deletion.
class TestLogInfoAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void numbersEntriesPerDay();
    void keysFollowTheDayAcrossMidnight();
    void restartsSequenceAfterLastNumber();
    void storesTextsIntact_data();
    void storesTextsIntact();
    void listsNewestFirst();
    void findsOneEntry();
    void deletesAllEntries();
    void capRemovesSmallestKey();
    void rewritesEntry();

private:
    // Builds an unsaved entry whose m_key is left for addModel to fill.
    std::unique_ptr<LogInfoModel> entry(const QDateTime &at, const QString &outline = QStringLiteral("o"),
                                        const QString &daily = QStringLiteral("d"), int id = 1);
    // Every stored key in ascending order, read straight from the table rather than through the
    // access class.
    QStringList keys() { return m_fx->column(QStringLiteral("SELECT Key FROM LogInfoTable ORDER BY Key")); }

    QScopedPointer<StorageFixture> m_fx;
};

void TestLogInfoAccess::init()
{
    m_fx.reset(new StorageFixture);
    LogInfoAccess access;
    access.createTable();
}

void TestLogInfoAccess::cleanup()
{
    m_fx.reset();
}

std::unique_ptr<LogInfoModel> TestLogInfoAccess::entry(const QDateTime &at, const QString &outline,
                                                       const QString &daily, int id)
{
    auto model = std::make_unique<LogInfoModel>();
    model->m_id = id;
    model->m_outline = outline;
    model->m_daily = daily;
    model->m_date = at.date();
    model->m_time = at.time();
    return model;
}

void TestLogInfoAccess::numbersEntriesPerDay()
{
    LogInfoAccess access;
    // The 28 February entry gets its own 0001, showing the number restarts for each day rather
    // than running across the table.
    QVERIFY(access.addModel(entry(QDateTime(QDate(2024, 2, 28), QTime(9, 0))).get()));
    auto first = entry(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    auto second = entry(QDateTime(QDate(2024, 3, 1), QTime(11, 0)));
    QVERIFY(access.addModel(first.get()));
    QVERIFY(access.addModel(second.get()));
    QCOMPARE(first->m_key, QStringLiteral("202403010001"));
    QCOMPARE(second->m_key, QStringLiteral("202403010002"));
    QCOMPARE(keys(), QStringList({"202402280001", "202403010001", "202403010002"}));
    QCOMPARE(LogInfoAccess::m_count, 3);
    // getKeyValue gives the day's next free key, 0003 after 0001 and 0002. getMaxKey gives the
    // largest stored key, or an empty string for a day with no entries.
    QCOMPARE(access.getKeyValue(QStringLiteral("20240301")), QStringLiteral("202403010003"));
    QCOMPARE(access.getMaxKey(QStringLiteral("20240301")), QStringLiteral("202403010002"));
    QVERIFY(access.getMaxKey(QStringLiteral("20240302")).isEmpty());
}

void TestLogInfoAccess::keysFollowTheDayAcrossMidnight()
{
    LogInfoAccess access;
    auto before = entry(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59)));
    auto after = entry(QDateTime(QDate(2024, 3, 2), QTime(0, 0, 0)));
    QVERIFY(access.addModel(before.get()));
    QVERIFY(access.addModel(after.get()));
    QCOMPARE(before->m_key, QStringLiteral("202403010001"));
    QCOMPARE(after->m_key, QStringLiteral("202403020001"));
    // Date and Time are stored as yyyyMMdd and HHmmss text, so joining them gives a sortable
    // timestamp such as 20240301235959.
    QCOMPARE(m_fx->column(QStringLiteral("SELECT Date || Time FROM LogInfoTable ORDER BY Key")),
             QStringList({"20240301235959", "20240302000000"}));
}

void TestLogInfoAccess::restartsSequenceAfterLastNumber()
{
    QVERIFY(m_fx->exec(QStringLiteral("INSERT INTO LogInfoTable VALUES('202403019999', 1, '', '', '20240301', '')")));
    LogInfoAccess access;
    // With 9999, the last four-digit number, already stored for the day, the next key wraps to
    // 0001 instead of growing a fifth digit.
    QCOMPARE(access.getKeyValue(QStringLiteral("20240301")), QStringLiteral("202403010001"));
}

void TestLogInfoAccess::storesTextsIntact_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QString>("daily");
    // Quotes, % place markers, statement-like text, non-Latin text and empty strings must all
    // round-trip unchanged.
    QTest::newRow("quote") << "Lab's report" << "title 'A' -> 'B'";
    QTest::newRow("place markers") << "%1 %2" << "50%_done %3";
    QTest::newRow("statement text") << "'); DROP TABLE LogInfoTable; --" << "\"x\", 'y'";
    QTest::newRow("chinese") << QString::fromUtf8("打印标题") << QString::fromUtf8("由 旧 改为 新");
    QTest::newRow("empty") << "" << "";
}

void TestLogInfoAccess::storesTextsIntact()
{
    QFETCH(QString, outline);
    QFETCH(QString, daily);
    LogInfoAccess access;
    QVERIFY(access.addModel(entry(QDateTime(QDate(2024, 3, 1), QTime(8, 0)), outline, daily, 7).get()));
    QCOMPARE(access.getModel(), 1);
    QCOMPARE(access.m_modelList.first()->m_outline, outline);
    QCOMPARE(access.m_modelList.first()->m_daily, daily);
    QCOMPARE(access.m_modelList.first()->m_id, 7);
    // Outline keeps SQLite's text storage class and ID keeps integer.
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT typeof(Outline) || typeof(ID) FROM LogInfoTable")).toString(),
             QStringLiteral("textinteger"));
}

void TestLogInfoAccess::listsNewestFirst()
{
    LogInfoAccess access;
    QCOMPARE(access.getModel(), 0);
    QVERIFY(access.m_modelList.isEmpty());
    QVERIFY(access.isEmpty());

    QVERIFY(access.addModel(entry(QDateTime(QDate(2024, 3, 1), QTime(8, 0, 5)), "first").get()));
    QVERIFY(access.addModel(entry(QDateTime(QDate(2024, 3, 1), QTime(9, 30, 0)), "second").get()));
    // Inserted raw, with a later day's key and an unparseable Date and Time, so that ordering and
    // parsing are checked separately.
    QVERIFY(m_fx->exec(QStringLiteral("INSERT INTO LogInfoTable VALUES('202403020001', 3, 'bad', '', 'x', '99')")));

    QCOMPARE(access.getModel(), 3);
    // getModel lists by key descending, so the 20240302 row comes first. Its 'x' date and '99'
    // time load as a null QDate and QTime rather than failing the load.
    QCOMPARE(access.m_modelList.at(0)->m_outline, QStringLiteral("bad"));
    QVERIFY(access.m_modelList.at(0)->m_date.isNull());
    QVERIFY(access.m_modelList.at(0)->m_time.isNull());
    QCOMPARE(access.m_modelList.at(1)->m_outline, QStringLiteral("second"));
    QCOMPARE(access.m_modelList.at(2)->m_date, QDate(2024, 3, 1));
    QCOMPARE(access.m_modelList.at(2)->m_time, QTime(8, 0, 5));
    QVERIFY(!access.isEmpty());

    // removeModelList drops one entry from m_modelList by key, and an empty key clears the whole
    // list.
    access.removeModelList(QStringLiteral("202403010002"));
    QCOMPARE(access.m_modelList.size(), 2);
    access.removeModelList(QString());
    QVERIFY(access.m_modelList.isEmpty());
}

void TestLogInfoAccess::findsOneEntry()
{
    MessageCatcher log;
    LogInfoAccess access;
    QVERIFY(access.addModel(entry(QDateTime(QDate(2024, 3, 1), QTime(8, 0)), "kept").get()));
    QCOMPARE(access.getModel(), 1);

    // An empty key is refused with the "options is Empty!!" trace. A key holding quote and OR text
    // matches nothing and returns 0. Neither call changes m_modelList, which still holds the entry
    // loaded above.
    QCOMPARE(access.findKeyModel(QString()), 0);
    QVERIFY(MessageCatcher::contains(QStringLiteral("options is Empty!!")));
    QCOMPARE(access.findKeyModel(QStringLiteral("' OR '1'='1")), 0);
    QVERIFY(MessageCatcher::contains(QStringLiteral("not exist!!")));
    QCOMPARE(access.m_modelList.size(), 1);

    QVERIFY(access.exist(QStringLiteral("202403010001")));
    // A found key leaves m_modelList holding just the matching entry.
    QCOMPARE(access.findKeyModel(QStringLiteral("202403010001")), 1);
    QCOMPARE(access.m_modelList.size(), 1);
    QCOMPARE(access.m_modelList.first()->m_outline, QStringLiteral("kept"));
}

void TestLogInfoAccess::deletesAllEntries()
{
    LogInfoAccess access;
    for (int i = 0; i < 3; ++i)
        QVERIFY(access.addModel(entry(QDateTime(QDate(2024, 3, 1), QTime(8, i))).get()));
    QCOMPARE(LogInfoAccess::m_count, 3);

    // Deleting one key lowers m_count by one; a key that matches nothing still returns true and
    // leaves the count alone.
    QVERIFY(access.delModel(QStringLiteral("202403010002")));
    QCOMPARE(LogInfoAccess::m_count, 2);
    QVERIFY(access.delModel(QStringLiteral("no such key")));
    QCOMPARE(LogInfoAccess::m_count, 2);

    // An empty key deletes every entry and zeroes m_count; delFirstModel on the empty table then
    // returns -1.
    QVERIFY(access.delModel(QString()));
    QCOMPARE(LogInfoAccess::m_count, 0);
    QVERIFY(keys().isEmpty());
    QCOMPARE(access.delFirstModel(), -1);
}

void TestLogInfoAccess::capRemovesSmallestKey()
{
    // 50000 is taken as the class's entry cap, and the table is filled to it directly.
    const int cap = 50000;
    // One transaction keeps the 50000 inserts to a single commit.
    QVERIFY(m_fx->db().transaction());
    QSqlQuery insert(m_fx->db());
    insert.prepare(QStringLiteral("INSERT INTO LogInfoTable VALUES(?, 1, '', '', ?, '080000')"));
    for (int i = 0; i < cap; ++i) {
        // Keys use 9999 numbers per day. For example, i = 9998 gives 202001019999, and i = 9999
        // moves to 2020-01-02 with 202001020001; the sixth day holds the last 5 rows.
        const QString date = QDate(2020, 1, 1).addDays(i / 9999).toString(QStringLiteral("yyyyMMdd"));
        insert.addBindValue(date + QStringLiteral("%1").arg(i % 9999 + 1, 4, 10, QLatin1Char('0')));
        insert.addBindValue(date);
        QVERIFY(insert.exec());
    }
    QVERIFY(m_fx->db().commit());

    // -1 makes the constructor below count the table, which gives 50000.
    LogInfoAccess::m_count = -1;
    LogInfoAccess access;
    QCOMPARE(LogInfoAccess::m_count, cap);
    // At the cap, adding one entry removes the smallest key, 202001010001, so both the count and
    // the row total stay at 50000.
    QVERIFY(access.addModel(entry(QDateTime(QDate(2024, 3, 1), QTime(8, 0))).get()));
    QCOMPARE(LogInfoAccess::m_count, cap);
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfoTable")).toInt(), cap);
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT MIN(Key) FROM LogInfoTable")).toString(),
             QStringLiteral("202001010002"));
}

void TestLogInfoAccess::rewritesEntry()
{
    LogInfoAccess access;
    auto model = entry(QDateTime(QDate(2024, 3, 1), QTime(8, 0)), "before");
    QVERIFY(access.addModel(model.get()));
    model->m_outline = QStringLiteral("after's");
    model->m_id = 9;
    QVERIFY(access.setModel(model.get()));
    QCOMPARE(access.findKeyModel(model->m_key), 1);
    // The reloaded entry equals the changed model, so setModel rewrote the row by its key,
    // including the quoted outline and the new ID.
    QVERIFY(*access.m_modelList.first() == *model);
    QCOMPARE(access.m_modelList.first()->m_id, 9);
}

QTEST_GUILESS_MAIN(TestLogInfoAccess)
#include "tst_loginfoaccess.moc"
