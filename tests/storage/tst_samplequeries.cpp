/*
 * Tests SampleInfoAccess against a new StorageFixture for each test function: init builds the
 * fixture and the table, and cleanup destroys the fixture. The helpers store runs of records
 * through addModel and read back keys or sample identifiers from m_modelList, which every loader
 * refills. The tests cover counting, newest-first paging and a stored filter, which is set with
 * setsqlQueryStr and applied only while m_queryFlag is true. They also cover QC paging by hole,
 * loading of whole records, all-or-nothing run storage, index upgrade of older files, and query
 * plans. The expected keys are the date followed by a three-digit running number, such as
 * 20240301020 for the twentieth record of that day.
 */
#include "StorageFixture.h"
#include "storage/SampleInfoModel.h"

#include <memory>

// Counting, paging and filtering stored results.
class TestSampleQueries : public QObject
{
    Q_OBJECT

private slots:
    // The fixture must exist before createTable runs, because the accessor works on the database
    // that the fixture provides.
    void init();
    void cleanup();

    void countsEmptyTable();
    void pagesNewestFirst();
    void countsRunsOnce();
    void filtersDateRangeInclusively_data();
    void filtersDateRangeInclusively();
    void searchesIdentifiers_data();
    void searchesIdentifiers();
    void pagesWithinStoredFilter();
    void givesFilterAsText();
    void takesFilterBackFromText_data();
    void takesFilterBackFromText();
    void refusesOtherFilterText_data();
    void refusesOtherFilterText();
    void pagesQcRecordsByHole();
    void countsQcMatchesPerRun_data();
    void countsQcMatchesPerRun();
    void findsOneVisibleRecord();
    void loadsWholeRecord();
    void loadsRunsAndRecentRecords();
    void storesRunAllOrNothing();
    void olderFileGainsPagingIndexes();
    void pagesReadOnlyTheIndex_data();
    void pagesReadOnlyTheIndex();

private:
    // Stores `count` records of one run through the accessor.
    QStringList storeRun(const QDate &date, const QTime &time, int count, const QString &sampleId = "S",
                         const QString &patientId = "P");
    QStringList keys(const SampleInfoAccess &access) const;
    // The sample identifiers of the loaded records, sorted.
    QStringList sampleIds(const SampleInfoAccess &access) const;
    // One record per identifier, all on 1 March 2024, patients "pat-0" onwards.
    void storeIdentifiers(const QStringList &ids);

    // Holds the storage for one test only. init and cleanup reset it, so no records carry over
    // between tests or data rows.
    QScopedPointer<StorageFixture> m_fx;
};

void TestSampleQueries::init()
{
    m_fx.reset(new StorageFixture);
    SampleInfoAccess access;
    access.createTable();
}

void TestSampleQueries::cleanup()
{
    m_fx.reset();
}

// Holes run from 0 to count - 1, and the hole number is used as both sbtId and pieId. m_isDone is
// 1 for holes 0–7 and 2 from hole 8 on, so a run of 16 gets eight of each. The key is read from
// the model after addModel returns true, and a failed add is left out of the returned list.
QStringList TestSampleQueries::storeRun(const QDate &date, const QTime &time, int count, const QString &sampleId,
                                        const QString &patientId)
{
    SampleInfoAccess access;
    QStringList stored;
    for (int hole = 0; hole < count; ++hole) {
        SampleInfoModel model;
        model.m_sampleId = sampleId;
        model.m_patientId = patientId;
        model.m_sbtId = QString::number(hole);
        model.m_pieId = QString::number(hole);
        model.m_isDone = hole < 8 ? 1 : 2;
        model.m_date = date;
        model.m_time = time;
        if (access.addModel(&model))
            stored << model.m_key;
    }
    return stored;
}

// Keys come back in the order the loader produced them, unsorted, so the tests can check
// newest-first ordering.
QStringList TestSampleQueries::keys(const SampleInfoAccess &access) const
{
    QStringList list;
    for (const SampleInfoModel *model : access.m_modelList)
        list << model->m_key;
    return list;
}

QStringList TestSampleQueries::sampleIds(const SampleInfoAccess &access) const
{
    QStringList ids;
    for (const SampleInfoModel *model : access.m_modelList)
        ids << model->m_sampleId;
    std::sort(ids.begin(), ids.end());
    return ids;
}

// On an empty table every count and loader returns 0, and m_modelList stays empty.
void TestSampleQueries::countsEmptyTable()
{
    SampleInfoAccess access;
    QCOMPARE(access.getModelNum(), 0);
    QCOMPARE(access.m_modelNum, 0);
    QCOMPARE(access.getModelTestNum(), 0);
    QCOMPARE(access.getModel(0, 8), 0);
    QVERIFY(access.m_modelList.isEmpty());
    QCOMPARE(access.getAllModel(), 0);
    QCOMPARE(access.getFirstModel(), 0);
}

void TestSampleQueries::pagesNewestFirst()
{
    QStringList stored;
    // These are twenty one-record runs a minute apart, so their keys are 20240301001 to
    // 20240301020.
    for (int i = 0; i < 20; ++i)
        stored << storeRun(QDate(2024, 3, 1), QTime(8, 0).addSecs(i * 60), 1);
    QCOMPARE(stored.size(), 20);

    SampleInfoAccess access;
    QCOMPARE(access.getModelNum(), 20);
    // The page at offset 0 with size 8 holds keys 020 down to 013. At offset 16 only the four
    // oldest keys are left. An offset of 24, past the end, returns 0 and empties the list.
    QCOMPARE(access.getModel(0, 8), 8);
    QCOMPARE(keys(access).first(), QStringLiteral("20240301020"));
    QCOMPARE(keys(access).last(), QStringLiteral("20240301013"));
    QCOMPARE(access.getModel(16, 8), 4);
    QCOMPARE(keys(access), QStringList({"20240301004", "20240301003", "20240301002", "20240301001"}));
    QCOMPARE(access.getModel(24, 8), 0);
    QVERIFY(access.m_modelList.isEmpty());

    // Hidden records are neither counted nor listed.
    QVERIFY(m_fx->exec(QStringLiteral("UPDATE SampleInfoTable SET isDone = 0 WHERE Key = '20240301020'")));
    QCOMPARE(access.getModelNum(), 19);
    QCOMPARE(access.getModel(0, 1), 1);
    QCOMPARE(keys(access), QStringList({"20240301019"}));
}

// getModelTestNum counts runs, not records. Sixteen records stored at one date and time make one
// run. Another time on the same day, or the same time on another day, each adds a run, giving 3
// runs and 21 records.
void TestSampleQueries::countsRunsOnce()
{
    storeRun(QDate(2024, 3, 1), QTime(10, 0), 16);
    SampleInfoAccess access;
    QCOMPARE(access.getModelNum(), 16);
    QCOMPARE(access.getModelTestNum(), 1);

    storeRun(QDate(2024, 3, 1), QTime(11, 0), 3);
    storeRun(QDate(2024, 3, 2), QTime(10, 0), 2);
    QCOMPARE(access.getModelNum(), 21);
    QCOMPARE(access.getModelTestNum(), 3);
}

// The stored records are 1 on 28 February, 2 on 1 March and 3 on 2 March. "both ends" therefore
// expects 1 + 2 + 3 = 6, and a reversed range expects 0.
void TestSampleQueries::filtersDateRangeInclusively_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("count");
    QTest::newRow("one day") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << 2;
    QTest::newRow("both ends") << QDate(2024, 2, 28) << QDate(2024, 3, 2) << 6;
    QTest::newRow("from end only") << QDate(2024, 3, 2) << QDate(2024, 3, 31) << 3;
    QTest::newRow("before all") << QDate(2024, 1, 1) << QDate(2024, 2, 27) << 0;
    QTest::newRow("reversed") << QDate(2024, 3, 2) << QDate(2024, 2, 28) << 0;
}

void TestSampleQueries::filtersDateRangeInclusively()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, count);
    storeRun(QDate(2024, 2, 28), QTime(9, 0), 1);
    storeRun(QDate(2024, 3, 1), QTime(9, 0), 2);
    storeRun(QDate(2024, 3, 2), QTime(9, 0), 3);

    SampleInfoAccess access;
    QCOMPARE(access.getFindModelNum(from, to, QString(), QString()), count);
    // getFindModelNum also leaves its result in m_modelNum.
    QCOMPARE(access.m_modelNum, count);
}

// Matching is by substring and ignores letter case, so "a12" finds "A120". %, _ and quotes match
// as literal characters. Both filters must hold together: "1" with "pat-1" finds only A120, since
// x12 belongs to pat-2.
void TestSampleQueries::searchesIdentifiers_data()
{
    QTest::addColumn<QString>("sampleId");
    QTest::addColumn<QString>("patientId");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("substring") << "12" << "" << QStringList{"A120", "x12"};
    QTest::newRow("letter case") << "a12" << "" << QStringList{"A120"};
    QTest::newRow("empty finds all") << "" << "" << QStringList{"A120", "x12", "B7", "O'Neil", "50%", "a_b"};
    QTest::newRow("quote") << "'" << "" << QStringList{"O'Neil"};
    QTest::newRow("percent is searched as text") << "%" << "" << QStringList{"50%"};
    QTest::newRow("underscore is searched as text") << "_" << "" << QStringList{"a_b"};
    QTest::newRow("backslash is searched as text") << "\\" << "" << QStringList();
    QTest::newRow("statement text") << "' OR '1'='1" << "" << QStringList();
    QTest::newRow("patient") << "" << "pat-7" << QStringList{"B7"};
    QTest::newRow("both") << "1" << "pat-1" << QStringList{"A120"};
}

void TestSampleQueries::searchesIdentifiers()
{
    QFETCH(QString, sampleId);
    QFETCH(QString, patientId);
    QFETCH(QStringList, found);
    const QStringList ids{"A120", "x12", "B7", "O'Neil", "50%", "a_b"};
    const QStringList patients{"pat-1", "pat-2", "pat-7", "pat-3", "pat-4", "pat-5"};
    for (int i = 0; i < ids.size(); ++i)
        storeRun(QDate(2024, 3, 1), QTime(9, i), 1, ids.at(i), patients.at(i));

    SampleInfoAccess access;
    QDate from(2024, 3, 1);
    QDate to(2024, 3, 1);
    QCOMPARE(access.getFindModelNum(from, to, sampleId, patientId), found.size());

    // setsqlQueryStr stores the filter, but getModel applies it only while m_queryFlag is true.
    access.setsqlQueryStr(from, to, sampleId, patientId);
    access.m_queryFlag = true;
    QCOMPARE(access.getModel(0, 8), found.size());
    std::sort(found.begin(), found.end());
    QCOMPARE(sampleIds(access), found);
    // getModelNum ignores the stored filter and still counts all six records.
    QCOMPARE(access.getModelNum(), ids.size());
}

void TestSampleQueries::pagesWithinStoredFilter()
{
    // Keys on 1 March are 001–010 for "keep" and 011–014 for "other". The 2 March and 3 March runs
    // each get keys 001–006.
    storeRun(QDate(2024, 3, 1), QTime(9, 0), 10, "keep");
    storeRun(QDate(2024, 3, 1), QTime(10, 0), 4, "other");
    storeRun(QDate(2024, 3, 2), QTime(9, 0), 6, "keep");
    storeRun(QDate(2024, 3, 3), QTime(9, 0), 6, "keep");

    SampleInfoAccess access;
    // The flag without a stored filter lists nothing.
    access.m_queryFlag = true;
    QCOMPARE(access.getModel(0, 8), 0);
    QCOMPARE(access.getFindModelTestNum(), 0);

    QDate from(2024, 3, 1);
    QDate to(2024, 3, 2);
    // The filter from 1 March to 2 March with "kee" matches 10 + 6 = 16 records in 2 runs. The 3
    // March run and the "other" records fall outside it.
    QCOMPARE(access.getFindModelNum(from, to, "kee", ""), 16);
    access.setsqlQueryStr(from, to, "kee", "");
    QCOMPARE(access.getFindModelTestNum(), 2);
    QCOMPARE(access.getModel(0, 8), 8);
    QCOMPARE(keys(access).first(), QStringLiteral("20240302006"));
    // The first page held 20240302006–001 plus 20240301010 and 009. The second page is therefore
    // 20240301008 down to 001, and offset 16 is past the 16 matches.
    QCOMPARE(access.getModel(8, 8), 8);
    QCOMPARE(keys(access).first(), QStringLiteral("20240301008"));
    QCOMPARE(keys(access).last(), QStringLiteral("20240301001"));
    QCOMPARE(access.getModel(16, 8), 0);

    // The stored filter stays while the flag is off.
    access.m_queryFlag = false;
    QCOMPARE(access.getModel(0, 30), 26);
    QCOMPARE(access.getFindModelTestNum(), 2);
}

// Each identifier becomes its own one-record run at 9:00 plus i minutes, stored in hole 0 with
// sbtId "0".
void TestSampleQueries::storeIdentifiers(const QStringList &ids)
{
    for (int i = 0; i < ids.size(); ++i)
        storeRun(QDate(2024, 3, 1), QTime(9, i), 1, ids.at(i), QStringLiteral("pat-%1").arg(i));
}

void TestSampleQueries::givesFilterAsText()
{
    SampleInfoAccess access;
    // Before any filter is set, the text is an empty QString.
    QCOMPARE(access.getSqlQueryStr(), QString());
    QDate from(2024, 3, 1);
    QDate to(2024, 3, 9);
    access.setsqlQueryStr(from, to, "12", "");
    // The expected text must match exactly, spaces included. Dates appear as unquoted yyyyMMdd
    // numbers, an empty identifier becomes '%', and other values appear as given between % signs.
    QCOMPARE(access.getSqlQueryStr(),
             QStringLiteral(" date >= 20240301 AND date <= 20240309  AND SampleId LIKE '%12%'  AND PatientId LIKE '%' "));
    access.setsqlQueryStr(from, to, "", "O'Neil");
    QCOMPARE(access.getSqlQueryStr(),
             QStringLiteral(" date >= 20240301 AND date <= 20240309  AND SampleId LIKE '%'  AND PatientId LIKE '%O'Neil%' "));
}

// The last row searches for the very text that sits between the two LIKE clauses. Reading the
// filter back must keep that text as one value, and since no sample id contains it, nothing is
// found.
void TestSampleQueries::takesFilterBackFromText_data()
{
    QTest::addColumn<QString>("sampleId");
    QTest::addColumn<QString>("patientId");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("substring") << "12" << "" << QStringList{"A120", "x12"};
    QTest::newRow("empty") << "" << "" << QStringList{"A120", "x12", "O'Neil", "50%", "a_b", "x' OR 'y"};
    QTest::newRow("quote") << "'" << "" << QStringList{"O'Neil", "x' OR 'y"};
    QTest::newRow("percent") << "%" << "" << QStringList{"50%"};
    QTest::newRow("percent at the end") << "0%" << "" << QStringList{"50%"};
    QTest::newRow("underscore") << "_" << "" << QStringList{"a_b"};
    QTest::newRow("statement text") << "x' OR 'y" << "" << QStringList{"x' OR 'y"};
    QTest::newRow("patient") << "" << "pat-2" << QStringList{"O'Neil"};
    QTest::newRow("fixed words in a search") << "%'  AND PatientId LIKE '%" << "" << QStringList();
}

// A filter handed over as text lists what the same filter lists when built
// from its values: every value stays a value.
void TestSampleQueries::takesFilterBackFromText()
{
    QFETCH(QString, sampleId);
    QFETCH(QString, patientId);
    QFETCH(QStringList, found);
    storeIdentifiers({"A120", "x12", "O'Neil", "50%", "a_b", "x' OR 'y"});
    // This second A120 lies on 2 March, outside the one-day filter, so it must never be listed.
    storeRun(QDate(2024, 3, 2), QTime(9, 0), 1, "A120");

    QDate day(2024, 3, 1);
    SampleInfoAccess built;
    built.setsqlQueryStr(day, day, sampleId, patientId);
    SampleInfoAccess fromText;
    // The second accessor gets the filter only as text. It must produce the same text and list the
    // same records as the accessor that built it from values.
    fromText.setsqlQueryStr(built.getSqlQueryStr());
    QCOMPARE(fromText.getSqlQueryStr(), built.getSqlQueryStr());

    fromText.m_queryFlag = true;
    QCOMPARE(fromText.getModel(0, 8), found.size());
    std::sort(found.begin(), found.end());
    QCOMPARE(sampleIds(fromText), found);
    // Every stored identifier is its own run, so the run count equals the number of records found.
    QCOMPARE(fromText.getFindModelTestNum(), found.size());
    // Each record sits in hole 0, so the QC listing for hole 0 finds the same records.
    QCOMPARE(fromText.getqcModel(0, 8, 0), found.size());
}

void TestSampleQueries::refusesOtherFilterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("always true") << "1=1";
    QTest::newRow("statement after") << " date >= 20240301 AND date <= 20240301  AND SampleId LIKE '%'  AND PatientId "
                                        "LIKE '%' ; DROP TABLE SampleInfoTable; --";
    QTest::newRow("condition after") << " date >= 20240301 AND date <= 20240301  AND SampleId LIKE '%'  AND PatientId "
                                        "LIKE '%' OR 1=1 ";
    QTest::newRow("quoted dates") << " date >= '20240301' AND date <= '20240301'  AND SampleId LIKE '%'  AND "
                                     "PatientId LIKE '%' ";
    QTest::newRow("no such date") << " date >= 20241301 AND date <= 20240301  AND SampleId LIKE '%'  AND "
                                     "PatientId LIKE '%' ";
}

// Any other text is kept for the getter, matches nothing and changes nothing.
void TestSampleQueries::refusesOtherFilterText()
{
    QFETCH(QString, text);
    storeIdentifiers({"A120", "x12"});

    SampleInfoAccess access;
    QDate day(2024, 3, 1);
    // A valid filter is stored first, so the test shows that refused text replaces it rather than
    // leaving the old filter in force.
    access.setsqlQueryStr(day, day, "", "");
    access.setsqlQueryStr(text);
    QCOMPARE(access.getSqlQueryStr(), text);
    access.m_queryFlag = true;
    QCOMPARE(access.getModel(0, 8), 0);
    QCOMPARE(access.getqcModel(0, 8, 0), 0);
    QCOMPARE(access.getFindModelTestNum(), 0);
    // getModelNum ignores the stored filter, so both stored records are still counted.
    QCOMPARE(access.getModelNum(), 2);
}

void TestSampleQueries::pagesQcRecordsByHole()
{
    storeRun(QDate(2024, 3, 1), QTime(9, 0), 16, "early");
    storeRun(QDate(2024, 3, 2), QTime(9, 0), 16, "late");
    // This extra row sits in hole "33" on 2 March. A hole-3 listing that matched by prefix would
    // pick it up.
    QVERIFY(m_fx->exec(QStringLiteral("INSERT INTO SampleInfoTable(Key, SBTId, isDone, date) "
                                      "VALUES('x', '33', 1, '20240302')")));

    SampleInfoAccess access;
    // The test expects getQcModelNum to report 0 for these records.
    QCOMPARE(access.getQcModelNum(), 0);
    // Hole 3 is the fourth record of each run, so its keys end in 004. It is listed newest first,
    // and the 2 March record comes before the 1 March one.
    QCOMPARE(access.getqcModel(0, 8, 3), 2);
    QCOMPARE(keys(access), QStringList({"20240302004", "20240301004"}));
    for (const SampleInfoModel *model : access.m_modelList)
        QCOMPARE(model->m_sbtId, QStringLiteral("3"));

    QDate from(2024, 3, 2);
    QDate to(2024, 3, 2);
    access.setsqlQueryStr(from, to, "", "");
    access.m_queryFlag = true;
    // With the flag on, the 2 March filter leaves one hole-3 record, and offset 1 is already past
    // it.
    QCOMPARE(access.getqcModel(0, 8, 3), 1);
    QCOMPARE(keys(access), QStringList({"20240302004"}));
    QCOMPARE(access.getqcModel(1, 8, 3), 0);
}

// The expected run counts match whole sets of 16 records: 47 = 2 × 16 + 15 gives 2, and 15 alone
// gives 0.
void TestSampleQueries::countsQcMatchesPerRun_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("runs");
    QTest::newRow("47") << 47 << 2;
    QTest::newRow("16") << 16 << 1;
    QTest::newRow("15") << 15 << 0;
}

void TestSampleQueries::countsQcMatchesPerRun()
{
    QFETCH(int, records);
    QFETCH(int, runs);
    QVERIFY(m_fx->bulkSamples(QStringLiteral("20240301"), records, 1, QStringLiteral("QC")));
    SampleInfoAccess access;
    QDate day(2024, 3, 1);
    // getFindQcqaModelNum also leaves its result in m_modelNum.
    QCOMPARE(access.getFindQcqaModelNum(day, day, "QC", ""), runs);
    QCOMPARE(access.m_modelNum, runs);
}

void TestSampleQueries::findsOneVisibleRecord()
{
    // MessageCatcher collects log output so the test can check the messages findKeyModel logs.
    MessageCatcher log;
    const QStringList stored = storeRun(QDate(2024, 3, 1), QTime(9, 0), 2);
    // The key is bound as a parameter instead of being placed in the statement text.
    QVERIFY(m_fx->exec(QStringLiteral("UPDATE SampleInfoTable SET isDone = 0 WHERE Key = ?"), {stored.at(1)}));

    SampleInfoAccess access;
    QCOMPARE(access.getModel(0, 8), 1);
    QCOMPARE(access.findKeyModel(QString()), 0);
    QVERIFY(MessageCatcher::contains(QStringLiteral("options is Empty!!")));
    QCOMPARE(access.findKeyModel(QStringLiteral("nothing")), 0);
    QVERIFY(MessageCatcher::contains(QStringLiteral("not exist!!")));
    // A hidden record is not found. m_modelList still holds the one record that getModel loaded
    // earlier, so a failed lookup leaves the previous list in place.
    QCOMPARE(access.findKeyModel(stored.at(1)), 0);
    QCOMPARE(access.m_modelList.size(), 1);

    QCOMPARE(access.findKeyModel(stored.at(0)), 1);
    QCOMPARE(keys(access), QStringList({stored.at(0)}));
}

// Every field must survive storage and loading, including a quote in the sample id, a non-ASCII
// note, a panel value of 844 and both full curves. A raw row with a dashed date, the time "noon"
// and text in data1 must still load, with a null date and time and 0.0 for the first curve point.
void TestSampleQueries::loadsWholeRecord()
{
    SampleInfoModel model;
    model.m_panelType = PanelType(844);
    model.m_sampleId = QStringLiteral("S'1");
    model.m_sbtId = QStringLiteral("12");
    model.m_pieId = QStringLiteral("AAAAAA0");
    model.m_patientId = QStringLiteral("P1");
    model.m_noteInfo = QString::fromUtf8("备注");
    model.m_isDone = 2;
    model.m_result = 1;
    model.m_date = QDate(2024, 3, 1);
    model.m_time = QTime(13, 14, 15);
    for (int i = 0; i < SampleInfoModel::CurvePoints; ++i) {
        model.m_data[i] = 1000.5 + i;
        model.m_proData[i] = i * 0.25;
    }
    model.m_ctValue = 41;
    SampleInfoAccess access;
    QVERIFY(access.addModel(&model));
    QVERIFY(m_fx->exec(QStringLiteral("INSERT INTO SampleInfoTable(Key, isDone, date, time, data1) "
                                      "VALUES('bad', 1, '2024-3-1', 'noon', 'n/a')")));

    QCOMPARE(access.findKeyModel(model.m_key), 1);
    const SampleInfoModel *loaded = access.m_modelList.first();
    QVERIFY(*loaded == model);
    QCOMPARE(loaded->m_ctValue, 41.0);
    for (int i = 0; i < SampleInfoModel::CurvePoints; ++i) {
        QCOMPARE(loaded->m_data[i], model.m_data[i]);
        QCOMPARE(loaded->m_proData[i], model.m_proData[i]);
    }

    QCOMPARE(access.findKeyModel(QStringLiteral("bad")), 1);
    loaded = access.m_modelList.first();
    QVERIFY(loaded->m_date.isNull());
    QVERIFY(loaded->m_time.isNull());
    QCOMPARE(loaded->m_data[0], 0.0);
}

void TestSampleQueries::loadsRunsAndRecentRecords()
{
    storeRun(QDate(2024, 1, 30), QTime(9, 0), 2, "old");
    storeRun(QDate(2024, 1, 31), QTime(9, 0), 2, "edge");
    storeRun(QDate(2024, 2, 20), QTime(9, 0), 3, "mid");
    storeRun(QDate(2024, 3, 1), QTime(9, 0), 4, "new");
    storeRun(QDate(2024, 3, 2), QTime(9, 0), 1, "future");

    SampleInfoAccess access;
    // There are five runs, and getAllModel lists one record per run, newest first.
    // getAllSampleModel lists all 2 + 2 + 3 + 4 + 1 = 12 records.
    QCOMPARE(access.getAllModel(), 5);
    QCOMPARE(access.m_modelList.first()->m_sampleId, QStringLiteral("future"));
    QCOMPARE(access.getAllSampleModel(), 12);

    // From 30 days before the day up to the day itself.
    QCOMPARE(access.getPast31DaysSampleModel(QDate(2024, 3, 1)), 9);

    // The three newest runs are "future", "new" and "mid", giving 1 + 4 + 3 = 8 records, and the
    // oldest of them, "mid", comes last.
    QCOMPARE(access.getPast3TestsSampleModel(), 8);
    QCOMPARE(access.m_modelList.last()->m_sampleId, QStringLiteral("mid"));

    // getFirstModel loads one record from the oldest run.
    QCOMPARE(access.getFirstModel(), 1);
    QCOMPARE(access.m_modelList.first()->m_sampleId, QStringLiteral("old"));

    // Only the four "new" records match, and text containing quotes matches no record.
    QSqlQuery ct = access.getCtvalue(QStringLiteral("new"));
    int rows = 0;
    while (ct.next())
        ++rows;
    QCOMPARE(rows, 4);
    QVERIFY(!access.getCtvalue(QStringLiteral("' OR '1'='1")).next());
    QCOMPARE(access.getModelMax(), 50000);
}


// A run whose fifth insert fails leaves nothing behind, and the cap's counter
// follows what the table really holds.
void TestSampleQueries::storesRunAllOrNothing()
{
    // The vector owns the sixteen models, while the returned list holds plain pointers into it.
    // The vector must therefore outlive the addRun call. All models share one date and carry hole
    // numbers 0–15 as sbtId.
    auto makeRun = [](std::vector<std::unique_ptr<SampleInfoModel>> *models) {
        QList<SampleInfoModel *> list;
        for (int hole = 0; hole < 16; ++hole) {
            models->push_back(std::make_unique<SampleInfoModel>());
            models->back()->m_sbtId = QString::number(hole);
            models->back()->m_isDone = 1;
            models->back()->m_date = QDate(2024, 5, 2);
            list << models->back().get();
        }
        return list;
    };
    QSqlQuery query(QSqlDatabase::database());
    // The trigger makes any insert with SBTId '4' fail. In hole order, that is the fifth insert,
    // after four rows have already gone in.
    QVERIFY(query.exec("CREATE TRIGGER full BEFORE INSERT ON SampleInfoTable WHEN NEW.SBTId = '4' "
                       "BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END"));
    SampleInfoAccess access;
    std::vector<std::unique_ptr<SampleInfoModel>> failing;
    QVERIFY(!access.addRun(makeRun(&failing)));
    QCOMPARE(access.getModelNum(), 0);
    // m_count is static, so it is shared by every accessor. It must return to 0 along with the
    // table.
    QCOMPARE(SampleInfoAccess::m_count, 0);

    // Once the trigger is dropped, the same kind of run stores all sixteen records.
    QVERIFY(query.exec("DROP TRIGGER full"));
    std::vector<std::unique_ptr<SampleInfoModel>> stored;
    QVERIFY(access.addRun(makeRun(&stored)));
    QCOMPARE(access.getModelNum(), 16);
    QCOMPARE(SampleInfoAccess::m_count, 16);
}

// A file from before the paging indexes: same table, only the date index.
void TestSampleQueries::olderFileGainsPagingIndexes()
{
    QSqlQuery query(QSqlDatabase::database());
    // Dropping these four indexes leaves the table in the older layout, which has only the date
    // index.
    QVERIFY(query.exec("DROP INDEX SampleInfoTable_page"));
    QVERIFY(query.exec("DROP INDEX SampleInfoTable_hole"));
    QVERIFY(query.exec("DROP INDEX SampleInfoTable_run"));
    QVERIFY(query.exec("DROP INDEX SampleInfoTable_find"));
    const QStringList stored = storeRun(QDate(2024, 5, 2), QTime(9, 0), 16);

    SampleInfoAccess access;
    access.createTable();
    QVERIFY(query.exec("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND tbl_name='SampleInfoTable'"
                       " AND name LIKE 'SampleInfoTable_%'"));
    QVERIFY(query.next());
    // createTable must bring back the missing indexes, giving five with the table's name prefix.
    QCOMPARE(query.value(0).toInt(), 5);
    QCOMPARE(access.getModelNum(), 16);
    QCOMPARE(access.getModel(8, 8), 8);
    // With 16 keys listed newest first, offset 8 starts at the ninth newest key, which is
    // stored.at(7).
    QCOMPARE(keys(access).first(), stored.at(7));

    // The indexes leave the table as older builds expect it: the layout
    // check at the next start keeps every record.
    SampleInfoAccess again;
    again.createTable();
    // A second createTable must keep all 16 records.
    QCOMPARE(again.getModelNum(), 16);
}

void TestSampleQueries::pagesReadOnlyTheIndex_data()
{
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("hole");
    QTest::newRow("all") << false << -1;
    QTest::newRow("filtered") << true << -1;
    QTest::newRow("hole") << false << 3;
    QTest::newRow("hole filtered") << true << 3;
}

// Deep pages stay cheap only while the key choice is answered from an index
// alone; a plan that reads the rows to skip them is what made them slow.
void TestSampleQueries::pagesReadOnlyTheIndex()
{
    QFETCH(bool, filtered);
    QFETCH(int, hole);
    storeRun(QDate(2024, 5, 2), QTime(9, 0), 16);

    // These statements pick keys the way paging does, with or without a hole and with or without
    // the date and identifier filter. In SQLite, the unary + on date stops that term from using an
    // index.
    QString select = hole < 0 ? "SELECT Key FROM SampleInfoTable WHERE ISDONE != 0"
                              : "SELECT Key FROM SampleInfoTable WHERE SBTID='3' AND ISDONE != 0";
    if (filtered)
        select += " AND +date >= '20000101' AND +date <= '21000101' AND SampleId LIKE '%S%' ESCAPE '\\' AND PatientId LIKE '%' ESCAPE '\\'";
    select += " ORDER BY key DESC LIMIT 8 OFFSET 8";
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec("EXPLAIN QUERY PLAN " + select));
    QStringList plan;
    // Column 3 of EXPLAIN QUERY PLAN holds the detail text of each plan step.
    while (query.next())
        plan << query.value(3).toString();
    const QString joined = plan.join(" | ");
    QVERIFY2(joined.contains("COVERING INDEX"), qPrintable(joined));
    // "TEMP B-TREE" in the plan would mean a separate sort for the ORDER BY instead of reading
    // keys in index order.
    QVERIFY2(!joined.contains("TEMP B-TREE"), qPrintable(joined));
}

QTEST_GUILESS_MAIN(TestSampleQueries)
#include "tst_samplequeries.moc"
