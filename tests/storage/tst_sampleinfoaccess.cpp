/*
 * Exercises SampleInfoAccess, which stores result records keyed by the record date as yyyyMMdd
 * plus a three-digit per-date number. Each test runs against a fresh database with SampleInfoTable
 * created in init. addModel and addRun assign keys and write them back into the models, while
 * insertModel stores a model under the key it already holds. The static SampleInfoAccess::m_count
 * counts only rows whose isDone is nonzero, and setting it to -1 makes the next constructed access
 * count the table. Rows with isDone 0 hold their numbers but stay out of exist and the count. The
 * tests also pin down what gives way when a date runs out of its 999 numbers or the table reaches
 * the 50000 cap.
 */
#include "StorageFixture.h"
#include "storage/SampleInfoModel.h"

#include <QLocale>
#include <QSet>
#include <memory>

namespace {
// The record cap the class is expected to enforce; capKeepsWholeRun also uses it to name the last
// bulk record's position.
const int kCap = 50000;
}

// Storing result records: keys, numbers, the cap, the date limit, deletion.
class TestSampleInfoAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void numbersRecordsPerDate();
    void givesRunConsecutiveKeys();
    void storesNumbersAsSixDigitText_data();
    void storesNumbersAsSixDigitText();
    void refusesDuplicateKey();
    void storesOutsideTextsIntact_data();
    void storesOutsideTextsIntact();
    void deletesBySampleIdKeepingTrueCount();
    void deletesEverything();
    void fullDateReplacesEarliestStored();
    void newKeyPassesRowsOfEveryState_data();
    void newKeyPassesRowsOfEveryState();
    void fullDateTakesUnfinishedNumbersBeforeResults_data();
    void fullDateTakesUnfinishedNumbersBeforeResults();
    void capRemovesEarliestStored();
    void capKeepsWholeRun_data();
    void capKeepsWholeRun();
    void unfinishedRowsStayOutOfTheCap();
    void nullDateGetsShortKey();
    void rewritesDescriptiveColumns();

private:
    // Builds an unsaved record with an empty key. Holes 0 to 7 get isDone 1 and holes 8 to 15 get
    // isDone 2, so every record it makes is counted.
    std::unique_ptr<SampleInfoModel> record(const QDate &date, const QTime &time = QTime(9, 0),
                                            const QString &sampleId = QStringLiteral("S"), int hole = 0);
    // A run's records, sample ids "N0" to "N15", owned by `models`.
    QList<SampleInfoModel *> runOf16(const QDate &date, const QTime &time,
                                     std::vector<std::unique_ptr<SampleInfoModel>> &models)
    {
        // Pointers taken from the unique_ptrs stay valid as models grows, because reallocation
        // moves the unique_ptrs but not the records they own.
        QList<SampleInfoModel *> run;
        for (int hole = 0; hole < 16; ++hole) {
            models.push_back(record(date, time, QStringLiteral("N%1").arg(hole), hole));
            run << models.back().get();
        }
        return run;
    }
    // Counts rows matching raw SQL; the default "1" matches every row.
    int rows(const QString &where = QStringLiteral("1"))
    {
        return m_fx->scalar(QStringLiteral("SELECT COUNT(*) FROM SampleInfoTable WHERE %1").arg(where)).toInt();
    }

    QScopedPointer<StorageFixture> m_fx;
};

void TestSampleInfoAccess::init()
{
    m_fx.reset(new StorageFixture);
    SampleInfoAccess access;
    access.createTable();
}

void TestSampleInfoAccess::cleanup()
{
    m_fx.reset();
    // storesNumbersAsSixDigitText sets a German default locale, and resetting it here keeps that
    // locale from reaching later tests.
    QLocale::setDefault(QLocale::c());
}

std::unique_ptr<SampleInfoModel> TestSampleInfoAccess::record(const QDate &date, const QTime &time,
                                                             const QString &sampleId, int hole)
{
    auto model = std::make_unique<SampleInfoModel>();
    model->m_panelType = PanelType(5);
    model->m_sampleId = sampleId;
    model->m_sbtId = QString::number(hole);
    model->m_pieId = QString::number(hole);
    model->m_isDone = hole < 8 ? 1 : 2;
    model->m_date = date;
    model->m_time = time;
    return model;
}

void TestSampleInfoAccess::numbersRecordsPerDate()
{
    SampleInfoAccess access;
    QStringList keys;
    for (const QDate &date : {QDate(2024, 3, 1), QDate(2024, 3, 1), QDate(2024, 2, 28), QDate(2024, 3, 1)}) {
        auto model = record(date);
        QVERIFY(access.addModel(model.get()));
        keys << model->m_key;
    }
    // Numbers are per date: the 28 February record gets 001, while 1 March carries on with 003.
    QCOMPARE(keys, QStringList({"20240301001", "20240301002", "20240228001", "20240301003"}));
    QCOMPARE(SampleInfoAccess::m_count, 4);
    // getDateModelNum returns a date's next free number: 4 after three 20240301 records, and 1 for
    // a date with none.
    QCOMPARE(access.getDateModelNum(QStringLiteral("20240301")), 4);
    QCOMPARE(access.getDateModelNum(QStringLiteral("20240302")), 1);
    QCOMPARE(access.getMaxKey(QStringLiteral("20240301")), QStringLiteral("20240301003"));
}

void TestSampleInfoAccess::givesRunConsecutiveKeys()
{
    MessageCatcher log;
    SampleInfoAccess access;
    QStringList keys;
    for (int hole = 0; hole < 16; ++hole) {
        auto model = record(QDate(2024, 3, 1), QTime(10, 0), QStringLiteral("S"), hole);
        QVERIFY(access.addModel(model.get()));
        keys << model->m_key;
    }
    QCOMPARE(keys.first(), QStringLiteral("20240301001"));
    QCOMPARE(keys.last(), QStringLiteral("20240301016"));
    // Keys follow insertion order, so rowid order and key order agree from 001 to 016.
    QCOMPARE(m_fx->column(QStringLiteral("SELECT Key FROM SampleInfoTable ORDER BY rowid")), keys);
    QCOMPARE(m_fx->column(QStringLiteral("SELECT SBTId FROM SampleInfoTable ORDER BY Key")).last(),
             QStringLiteral("15"));
    // The debug trace shows the statement with its placeholders, never the values.
    QVERIFY(MessageCatcher::contains(QStringLiteral("sqlStr:  \"INSERT INTO SampleInfoTable VALUES(?, ?,")));
    // Each insert traces its result; "ret is 1" is the expected success line.
    QVERIFY(MessageCatcher::contains(QStringLiteral("ret is 1")));
}

void TestSampleInfoAccess::storesNumbersAsSixDigitText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("storageClass");
    // Values are written with six significant digits, so 27.654321 becomes 27.6543, 1234567
    // becomes 1234570 and 0.00001234 becomes 1.234e-05. SQLite stores this numeric-looking text as
    // integer or real, which the storage class column checks.
    QTest::newRow("ct") << 27.654321 << "27.6543" << "real";
    QTest::newRow("whole") << 35.0 << "35" << "integer";
    QTest::newRow("million") << 1234567.0 << "1234570" << "integer";
    QTest::newRow("small") << 0.00001234 << "1.234e-05" << "real";
    QTest::newRow("negative") << -2.5 << "-2.5" << "real";
}

void TestSampleInfoAccess::storesNumbersAsSixDigitText()
{
    QFETCH(double, value);
    QFETCH(QString, stored);
    QFETCH(QString, storageClass);
    // A decimal comma in the user's locale must not reach the table.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    SampleInfoAccess access;
    auto model = record(QDate(2024, 3, 1));
    model->m_ctValue = value;
    model->m_data[0] = value;
    model->m_proData[39] = value;
    QVERIFY(access.addModel(model.get()));

    QSqlQuery q(m_fx->db());
    QVERIFY(q.exec(QStringLiteral("SELECT ctvalue, typeof(ctvalue), data1, prodata40 FROM SampleInfoTable")));
    QVERIFY(q.next());
    // ctvalue, data1 and prodata40 all use the same formatting, so each reads back as the expected
    // text.
    QCOMPARE(q.value(0).toString(), stored);
    QCOMPARE(q.value(1).toString(), storageClass);
    QCOMPARE(q.value(2).toString(), stored);
    QCOMPARE(q.value(3).toString(), stored);

    QCOMPARE(access.findKeyModel(model->m_key), 1);
    // The value read back is the rounded one, so precision beyond six digits is lost for good.
    QCOMPARE(access.m_modelList.first()->m_ctValue, stored.toDouble());
}

void TestSampleInfoAccess::refusesDuplicateKey()
{
    SampleInfoAccess access;
    auto model = record(QDate(2024, 3, 1));
    // insertModel keeps this preset key instead of numbering the record.
    model->m_key = QStringLiteral("20240301001");
    QVERIFY(access.insertModel(model.get()));
    QCOMPARE(SampleInfoAccess::m_count, 1);
    QVERIFY(access.exist(model->m_key));

    model->m_sampleId = QStringLiteral("other");
    // A second insert under the same key fails, leaving the first row (SampleId S) and m_count
    // unchanged.
    QVERIFY(!access.insertModel(model.get()));
    QCOMPARE(SampleInfoAccess::m_count, 1);
    QCOMPARE(rows(), 1);
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT SampleId FROM SampleInfoTable")).toString(), QStringLiteral("S"));
}

void TestSampleInfoAccess::storesOutsideTextsIntact_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quote") << "O'Brien";
    QTest::newRow("wildcards") << "50%_A";
    QTest::newRow("place markers") << "%1%2 %92";
    QTest::newRow("statement") << "x'); DROP TABLE SampleInfoTable; --";
    QTest::newRow("double quote") << "say \"hi\"";
    QTest::newRow("chinese") << QString::fromUtf8("样本一");
    QTest::newRow("empty") << "";
}

void TestSampleInfoAccess::storesOutsideTextsIntact()
{
    QFETCH(QString, text);
    SampleInfoAccess access;
    auto model = record(QDate(2024, 3, 1), QTime(9, 0), text);
    model->m_patientId = text;
    model->m_noteInfo = text;
    QVERIFY(access.addModel(model.get()));

    QCOMPARE(access.findKeyModel(model->m_key), 1);
    const SampleInfoModel *loaded = access.m_modelList.first();
    QCOMPARE(loaded->m_sampleId, text);
    QCOMPARE(loaded->m_patientId, text);
    QCOMPARE(loaded->m_noteInfo, text);
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT typeof(SampleId) || typeof(NoteInfo) FROM SampleInfoTable"))
                 .toString(),
             QStringLiteral("texttext"));

    auto second = record(QDate(2024, 3, 1), QTime(9, 0), text);
    QVERIFY(access.addModel(second.get()));
    // delModel with a text deletes by SampleId and removes both records. An empty text would
    // delete everything, so "none" is passed instead, and both rows stay.
    QVERIFY(access.delModel(text.isEmpty() ? QStringLiteral("none") : text));
    QCOMPARE(rows(), text.isEmpty() ? 2 : 0);
}

void TestSampleInfoAccess::deletesBySampleIdKeepingTrueCount()
{
    SampleInfoAccess access;
    for (int hole = 0; hole < 3; ++hole)
        QVERIFY(access.addModel(record(QDate(2024, 3, 1), QTime(9, 0), QStringLiteral("A"), hole).get()));
    for (int hole = 0; hole < 2; ++hole)
        QVERIFY(access.addModel(record(QDate(2024, 3, 2), QTime(9, 0), QStringLiteral("B"), hole).get()));
    auto hidden = record(QDate(2024, 3, 3), QTime(9, 0), QStringLiteral("A"));
    hidden->m_key = QStringLiteral("20240303001");
    // isDone 0 with a preset key makes a row that is stored but, as the recount to 5 shows, not
    // counted.
    hidden->m_isDone = 0;
    QVERIFY(access.insertModel(hidden.get()));
    // recount exists only so that its constructor counts the table.
    SampleInfoAccess::m_count = -1;
    SampleInfoAccess recount;
    QCOMPARE(SampleInfoAccess::m_count, 5);

    // Deleting by SampleId removes the uncounted A row too, while m_count drops only by the three
    // counted rows, to 2, matching the rows with nonzero isDone.
    QVERIFY(access.delModel(QStringLiteral("A")));
    QCOMPARE(rows(QStringLiteral("SampleId = 'A'")), 0);
    QCOMPARE(SampleInfoAccess::m_count, 2);
    QCOMPARE(SampleInfoAccess::m_count, rows(QStringLiteral("isDone != 0")));

    QVERIFY(access.delModel(QStringLiteral("nobody")));
    QCOMPARE(SampleInfoAccess::m_count, 2);
}

void TestSampleInfoAccess::deletesEverything()
{
    SampleInfoAccess access;
    QVERIFY(access.addModel(record(QDate(2024, 3, 1)).get()));
    auto hidden = record(QDate(2024, 3, 1));
    hidden->m_key = QStringLiteral("hidden");
    hidden->m_isDone = 0;
    QVERIFY(access.insertModel(hidden.get()));
    // exist does not see a row whose isDone is 0, even though that row is stored.
    QVERIFY(!access.exist(QStringLiteral("hidden")));

    // An empty argument deletes every row, counted or not; on the empty table both delFirstModel
    // and delDataFirstModel return -1.
    QVERIFY(access.delModel(QString()));
    QCOMPARE(SampleInfoAccess::m_count, 0);
    QCOMPARE(rows(), 0);
    QVERIFY(access.isEmpty());
    QCOMPARE(access.delFirstModel(), -1);
    QCOMPARE(access.delDataFirstModel(QStringLiteral("20240301")), -1);
}

void TestSampleInfoAccess::fullDateReplacesEarliestStored()
{
    // Fills numbers 001 to 999 for 1 March, leaving that date no free number.
    QVERIFY(m_fx->bulkSamples(QStringLiteral("20240301"), 999));
    QVERIFY(m_fx->bulkSamples(QStringLiteral("20240302"), 5));
    SampleInfoAccess::m_count = -1; // counted at the next start
    SampleInfoAccess access;
    QCOMPARE(SampleInfoAccess::m_count, 1004);

    QStringList keys;
    for (const char *id : {"X", "Y", "Z"}) {
        auto model = record(QDate(2024, 3, 1), QTime(23, 0), QString::fromLatin1(id));
        QVERIFY(access.addModel(model.get()));
        keys << model->m_key;
    }
    // Each new record takes the place of the date's earliest stored one and
    // never of a record stored after it.
    QCOMPARE(keys, QStringList({"20240301001", "20240301002", "20240301003"}));
    QCOMPARE(rows(QStringLiteral("date = '20240301'")), 999);
    // Key 004, the first row left untouched, keeps its bulk sample id S4, so exactly three rows
    // were replaced.
    QCOMPARE(m_fx->column(QStringLiteral("SELECT SampleId FROM SampleInfoTable WHERE Key <= '20240301004' "
                                         "ORDER BY Key")),
             QStringList({"X", "Y", "Z", "S4"}));
    QCOMPARE(rows(QStringLiteral("date = '20240302'")), 5);
    // Replacement keeps the date at 999 rows and m_count at 1004.
    QCOMPARE(SampleInfoAccess::m_count, 1004);
}

void TestSampleInfoAccess::newKeyPassesRowsOfEveryState_data()
{
    QTest::addColumn<int>("results");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVariant>("isDone");
    QTest::addColumn<QString>("dateColumn");
    QTest::addColumn<QString>("key");
    // Rows keyed "20240301nnn" besides the date's results 001 onwards.
    QTest::newRow("unfinished rows from the first number") << 0 << 1 << 400 << QVariant(0) << "20240301"
                                                           << "20240301401";
    QTest::newRow("unfinished row above the results") << 9 << 10 << 1 << QVariant(0) << "20240301" << "20240301011";
    QTest::newRow("rows of no state") << 0 << 1 << 5 << QVariant(QVariant::Int) << "20240301" << "20240301006";
    QTest::newRow("unfinished rows dated another day") << 0 << 1 << 2 << QVariant(0) << "20240229"
                                                       << "20240301003";
    QTest::newRow("results dated another day") << 0 << 1 << 2 << QVariant(1) << "20240229" << "20240301003";
}

// A new record's key is free whatever state and date the rows holding the
// date's numbers have.
void TestSampleInfoAccess::newKeyPassesRowsOfEveryState()
{
    QFETCH(int, results);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QVariant, isDone);
    QFETCH(QString, dateColumn);
    QFETCH(QString, key);
    // First "results" R rows numbered from 1, then "count" U rows numbered from "first", with the
    // given isDone.
    QVERIFY(m_fx->bulkSamples(QStringLiteral("20240301"), results, 1, QStringLiteral("R")));
    QVERIFY(m_fx->bulkSamples(QStringLiteral("20240301"), count, first, QStringLiteral("U"), isDone));
    // Only the date column of the U rows changes; their keys keep the 20240301 prefix.
    QVERIFY(m_fx->exec(QStringLiteral("UPDATE SampleInfoTable SET date = ? WHERE SampleId = 'U'"), {dateColumn}));
    SampleInfoAccess::m_count = -1; // counted at the next start
    SampleInfoAccess access;
    const int before = rows();

    auto model = record(QDate(2024, 3, 1), QTime(10, 0), QStringLiteral("NEW"));
    QVERIFY(access.addModel(model.get()));
    QCOMPARE(model->m_key, key);
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT SampleId FROM SampleInfoTable WHERE Key = ?"), {key}).toString(),
             QStringLiteral("NEW"));
    // The new record is added rather than swapped in: every R and U row is still there.
    QCOMPARE(rows(), before + 1);
    QCOMPARE(rows(QStringLiteral("SampleId = 'U'")), count);
    QCOMPARE(rows(QStringLiteral("SampleId = 'R'")), results);
}

void TestSampleInfoAccess::fullDateTakesUnfinishedNumbersBeforeResults_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QTime>("runTime");
    QTest::addColumn<QStringList>("firstKeys");
    QTest::addColumn<int>("resultsKept");
    QTest::addColumn<int>("unfinishedLeft");
    const QTime late(23, 0);
    // The date's numbers in storage order: "r" results, "u" unfinished rows,
    // stored from 08:00 on, 16 to a second, or from the hour after an "@".
    QTest::newRow("unfinished rows stored first")
        << "u1-400 r401-999" << false << late << QStringList{"20240301001", "20240301002", "20240301003"} << 599
        << 384;
    QTest::newRow("unfinished rows stored last")
        << "r1-599 u600-999" << false << late << QStringList{"20240301600", "20240301601", "20240301602"} << 599
        << 384;
    QTest::newRow("unfinished rows between results")
        << "r1-300 u301-700 r701-999" << false << late
        << QStringList{"20240301301", "20240301302", "20240301303"} << 599 << 384;
    // With every number unfinished, 999 - 16 = 983 unfinished rows remain.
    QTest::newRow("every number unfinished")
        << "u1-999" << false << late << QStringList{"20240301001", "20240301002", "20240301003"} << 0 << 983;
    // The 9 unfinished numbers 991 to 999 go first, then the 7 earliest results, which leaves 990
    // - 7 = 983 results.
    QTest::newRow("fewer unfinished rows than the run")
        << "r1-990 u991-999" << false << late << QStringList{"20240301991", "20240301992", "20240301993"} << 983
        << 0;
    QTest::newRow("results only")
        << "r1-999" << false << late << QStringList{"20240301001", "20240301002", "20240301003"} << 983 << 0;
    // Numbers 501 to 520 are free, and the run takes 16 of those 20, so all 979 results stay. The
    // row total is 979, not 999, so no replacement line is checked.
    QTest::newRow("numbers freed by a deletion")
        << "r1-500 r521-999" << false << late << QStringList{"20240301501", "20240301502", "20240301503"} << 979
        << 0;
    // The clock set back between the blocks: storage order decides, not the stored time.
    QTest::newRow("results stored after the clock was set back")
        << "r1-500@14 r501-999@09" << false << QTime(10, 5)
        << QStringList{"20240301001", "20240301002", "20240301003"} << 983 << 0;
    QTest::newRow("unfinished rows stored after the clock was set back")
        << "u1-400@14 r401-599@14 u600-999@09" << false << QTime(10, 5)
        << QStringList{"20240301001", "20240301002", "20240301003"} << 199 << 784;
    // Rows stored in the reverse of their numbers with rowids up to the
    // largest, as a database imported by an earlier version may hold them:
    // rows stored after them get rowids at random, and the run's own are
    // never taken back.
    QTest::newRow("reversed results")
        << "r1-999" << true << late << QStringList{"20240301999", "20240301998", "20240301997"} << 983 << 0;
    QTest::newRow("reversed, unfinished rows stored last")
        << "u1-400 r401-999" << true << late << QStringList{"20240301400", "20240301399", "20240301398"} << 599
        << 384;
    QTest::newRow("reversed, unfinished rows between results")
        << "r1-300 u301-700 r701-999" << true << late
        << QStringList{"20240301700", "20240301699", "20240301698"} << 599 << 384;
}

// Once a date's numbers are all taken, a run's records take free numbers,
// then those of unfinished rows, and only then replace the date's earliest
// stored results, whatever their stored times: the date keeps up to 999
// results and a run never loses a record.
void TestSampleInfoAccess::fullDateTakesUnfinishedNumbersBeforeResults()
{
    QFETCH(QString, layout);
    QFETCH(bool, reversed);
    QFETCH(QTime, runTime);
    QFETCH(QStringList, firstKeys);
    QFETCH(int, resultsKept);
    QFETCH(int, unfinishedLeft);
    const QString date = QStringLiteral("20240301");
    const auto key = [&](int n) { return date + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    // Each block reads as a letter, a first-last range and an optional @hour. For example,
    // "r501-999@09" stores results 501 to 999 with isDone 1 and then sets their hour to 09.
    for (const QString &block : layout.split(QLatin1Char(' '))) {
        const bool unfinished = block.startsWith(QLatin1Char('u'));
        const QStringList hour = block.mid(1).split(QLatin1Char('@'));
        const QStringList range = hour[0].split(QLatin1Char('-'));
        const int first = range[0].toInt();
        const int last = range[1].toInt();
        QVERIFY(m_fx->bulkSamples(date, last - first + 1, first, QString::fromLatin1(unfinished ? "U" : "R"),
                                  unfinished ? 0 : 1));
        if (hour.size() > 1)
            QVERIFY(m_fx->exec(QStringLiteral("UPDATE SampleInfoTable SET time = ? || substr(time, 3) "
                                              "WHERE Key >= ? AND Key <= ?"),
                               {hour[1], key(first), key(last)}));
    }
    if (reversed)
        QVERIFY(m_fx->exec(QStringLiteral("UPDATE SampleInfoTable SET rowid = 9223372036854775807 - rowid + 1")));
    SampleInfoAccess::m_count = -1; // counted at the next start
    SampleInfoAccess access;
    const int before = rows();
    MessageCatcher log;

    std::vector<std::unique_ptr<SampleInfoModel>> models;
    const QList<SampleInfoModel *> run = runOf16(QDate(2024, 3, 1), runTime, models);
    QVERIFY(access.addRun(run));
    // firstKeys fixes the order in which numbers are taken, and the set check below shows all 16
    // keys are distinct.
    QCOMPARE((QStringList{run[0]->m_key, run[1]->m_key, run[2]->m_key}), firstKeys);
    QSet<QString> keys;
    for (const SampleInfoModel *model : run)
        keys << model->m_key;
    QCOMPARE(keys.size(), 16);
    QCOMPARE(rows(QStringLiteral("SampleId LIKE 'N%'")), 16);
    QCOMPARE(rows(QStringLiteral("SampleId = 'R'")), resultsKept);
    QCOMPARE(rows(QStringLiteral("SampleId = 'U'")), unfinishedLeft);
    // m_count stays in step with the counted rows whether the run replaced results or took
    // unfinished rows' numbers.
    QCOMPARE(SampleInfoAccess::m_count, rows(QStringLiteral("isDone != 0")));
    // A row that gave up its number is named in the debug log.
    if (before == 999)
        QVERIFY(MessageCatcher::contains(QStringLiteral("replaced: ") + firstKeys.first()));
}

void TestSampleInfoAccess::capRemovesEarliestStored()
{
    const int cap = 50000;
    // Fills the table to the cap; the first record it stores has key 20200101001.
    QVERIFY(m_fx->bulkSpread(cap));
    SampleInfoAccess::m_count = -1; // counted at the next start
    SampleInfoAccess access;
    QCOMPARE(SampleInfoAccess::m_count, cap);

    auto model = record(QDate(2024, 3, 1));
    QVERIFY(access.addModel(model.get()));
    QCOMPARE(SampleInfoAccess::m_count, cap);
    QCOMPARE(rows(QStringLiteral("isDone != 0")), cap);
    // The earliest stored record gives way, and the next one stays.
    QVERIFY(!access.exist(QStringLiteral("20200101001")));
    QVERIFY(access.exist(QStringLiteral("20200101002")));
    QVERIFY(access.exist(model->m_key));
}

void TestSampleInfoAccess::capKeepsWholeRun_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QDate>("runDate");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("firstGone");
    QTest::addColumn<int>("step");
    // Records given way, by their place in the order bulkSpread stores them.
    QTest::newRow("stored here") << false << QDate(2024, 3, 1) << 1 << 0 << 1;
    // A dead clock battery: every run dated the same day, years before the records.
    QTest::newRow("runs dated before every record") << false << QDate(2000, 1, 1) << 3 << 0 << 1;
    // Stored in reverse with rowids up to the largest, as a database imported
    // by an earlier version may hold them: the run's records get rowids at random.
    QTest::newRow("reversed") << true << QDate(2024, 3, 1) << 1 << kCap - 1 << -1;
}

// At the cap each record of a run pushes out the earliest stored result,
// whatever the dates, and never one of the run's own.
void TestSampleInfoAccess::capKeepsWholeRun()
{
    QFETCH(bool, reversed);
    QFETCH(QDate, runDate);
    QFETCH(int, runs);
    QFETCH(int, firstGone);
    QFETCH(int, step);
    QVERIFY(m_fx->bulkSpread(kCap));
    if (reversed)
        QVERIFY(m_fx->exec(QStringLiteral("UPDATE SampleInfoTable SET rowid = 9223372036854775807 - rowid + 1")));
    SampleInfoAccess::m_count = -1; // counted at the next start
    SampleInfoAccess access;

    std::vector<std::unique_ptr<SampleInfoModel>> models;
    for (int i = 0; i < runs; ++i)
        QVERIFY(access.addRun(runOf16(runDate, QTime(10, i), models)));
    QCOMPARE(rows(QStringLiteral("SampleId LIKE 'N%'")), 16 * runs);
    QCOMPARE(SampleInfoAccess::m_count, kCap);
    QCOMPARE(rows(QStringLiteral("isDone != 0")), kCap);
    QStringList gone;
    for (int i = 0; i < 16 * runs; ++i)
        gone << StorageFixture::spreadKey(firstGone + i * step);
    QCOMPARE(m_fx->column(QStringLiteral("SELECT Key FROM SampleInfoTable WHERE SampleId = 'bulk' AND Key IN ('%1')")
                              .arg(gone.join(QStringLiteral("','")))),
             QStringList());
}

// Rows that no listing shows (as the server's samples not yet run) do not
// count towards the cap, so they never push a result out.
void TestSampleInfoAccess::unfinishedRowsStayOutOfTheCap()
{
    const int cap = 50000;
    QVERIFY(m_fx->bulkSpread(cap - 1));
    SampleInfoAccess::m_count = -1; // counted at the next start
    SampleInfoAccess access;
    for (int i = 1; i <= 3; ++i) {
        auto unfinished = record(QDate(2024, 3, 1));
        // "2024030100%1" with i from 1 to 3 gives keys 20240301001 to 20240301003.
        unfinished->m_key = QStringLiteral("2024030100%1").arg(i);
        unfinished->m_isDone = 0;
        QVERIFY(access.insertModel(unfinished.get()));
    }
    // The three uncounted rows leave m_count at 49999.
    QCOMPARE(SampleInfoAccess::m_count, cap - 1);

    auto model = record(QDate(2024, 3, 1));
    QVERIFY(access.addModel(model.get()));
    // The new record skips the three numbers the unfinished rows hold and takes 004. With room
    // left under the cap nothing is removed, and the count reaches 50000.
    QCOMPARE(model->m_key, QStringLiteral("20240301004"));
    QVERIFY(access.exist(QStringLiteral("20200101001")));
    QCOMPARE(SampleInfoAccess::m_count, cap);
    QCOMPARE(rows(QStringLiteral("isDone != 0")), cap);
}

void TestSampleInfoAccess::nullDateGetsShortKey()
{
    SampleInfoAccess access;
    auto model = record(QDate());
    model->m_time = QTime();
    QVERIFY(access.addModel(model.get()));
    // A null date gives an empty key prefix, leaving only the number 001, and a null date and time
    // are stored as empty text.
    QCOMPARE(model->m_key, QStringLiteral("001"));
    QCOMPARE(m_fx->scalar(QStringLiteral("SELECT date || '|' || time FROM SampleInfoTable")).toString(),
             QStringLiteral("|"));
}

void TestSampleInfoAccess::rewritesDescriptiveColumns()
{
    SampleInfoAccess access;
    auto model = record(QDate(2024, 3, 1));
    model->m_proData[5] = 12.5;
    QVERIFY(access.addModel(model.get()));
    model->m_sampleId = QStringLiteral("renamed '1'");
    model->m_result = 1;
    model->m_proData[5] = 0.0;
    QVERIFY(access.setModel(model.get()));

    QCOMPARE(access.findKeyModel(model->m_key), 1);
    // The reload equals the model although m_proData[5] is 0.0 in the model and 12.5 in the table,
    // so setModel leaves the prodata columns as stored and == does not compare them.
    QVERIFY(*access.m_modelList.first() == *model);
    QCOMPARE(access.m_modelList.first()->m_proData[5], 12.5);
}

QTEST_GUILESS_MAIN(TestSampleInfoAccess)
#include "tst_sampleinfoaccess.moc"
