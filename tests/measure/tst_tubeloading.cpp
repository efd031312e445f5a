/*
 * Exercises TubeLoading::update on a plate of sample records. The call marks the holes in use and
 * picks pcrArg. It also spreads multi-tube panels onto the following records and sets button state
 * and tube texts. shortenLabel and runDuration are checked directly on their inputs. Plate fills
 * and owns a fixed set of records from short text specs; each test hands update the raw pointers,
 * then reads back both the Result and the records it rewrote.
 */
#include "TestRoot.h"
#include "measure/TubeLoading.h"
#include "storage/SampleInfoModel.h"

#include <QtTest>
#include <memory>

namespace {

// Tubes given as "panel" or "panel:sampleId"; "-" leaves the tube empty.
struct Plate
{
    // Makes kHoles records but fills only the first tubes.size(). A bare panel gets sample ID S<n>
    // and patient P<n> with n = tube + 1, so "16" in tube 0 yields panel 16, S1 and P1.
    explicit Plate(const QStringList &tubes)
    {
        for (int h = 0; h < TubeLoading::kHoles; ++h) {
            owned.emplace_back(new SampleInfoModel);
            records << owned.back().get();
        }
        for (int t = 0; t < tubes.size(); ++t) {
            if (tubes[t] == QLatin1String("-"))
                continue;
            const QStringList parts = tubes[t].split(QLatin1Char(':'));
            records[t]->m_panelType = PanelType(parts[0].toInt());
            // The fallback applies only when there is no colon; "7:" splits into "7" and an empty
            // string, which gives an empty sample ID.
            records[t]->m_sampleId = parts.value(1, QStringLiteral("S%1").arg(t + 1));
            records[t]->m_patientId = QStringLiteral("P%1").arg(t + 1);
        }
    }
    QList<SampleInfoModel *> records;
    // owned keeps the records alive for the whole test; records lists the same pointers in tube
    // order for update.
    std::vector<std::unique_ptr<SampleInfoModel>> owned;
};

// Encodes hole use as one '0' or '1' per hole, so a whole plate compares as a single string.
QString holes(const QVector<bool> &inUse)
{
    QString text;
    for (bool b : inUse)
        text += b ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Label callback for update: panel 16 becomes "p16", so the expected tube text can be written out
// exactly.
QString byNumber(int panel)
{
    return QStringLiteral("p%1").arg(panel);
}

} // namespace

class TestTubeLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_root.reset(new TestRoot); }
    void cleanupTestCase() { m_root.reset(); }

    void choosesHolesAndProgramme_data();
    void choosesHolesAndProgramme();
    void spreadsMultiTubePanels_data();
    void spreadsMultiTubePanels();
    void buttonsFollowLoadingAndRun();
    void shortensLabels_data();
    void shortensLabels();
    void estimatesDuration_data();
    void estimatesDuration();

private:
    std::unique_ptr<TestRoot> m_root;
};

void TestTubeLoading::choosesHolesAndProgramme_data()
{
    QTest::addColumn<QStringList>("tubes");
    QTest::addColumn<QString>("holes");
    QTest::addColumn<int>("programme");

    QTest::newRow("nothing loaded") << QStringList() << "0000000000000000" << 0;
    QTest::newRow("one-target plain") << QStringList{"16"} << "1000000000000000" << 0;
    // One character per hole. Panel 0 in tube 2 is expected to use holes 2 and 10, eight apart,
    // with programme 1; the next row shows the same pattern from tube 0 with holes 0 and 8.
    QTest::newRow("two-target") << QStringList{"-", "-", "0"} << "0010000000100000" << 1;
    QTest::newRow("panel 0") << QStringList{"0"} << "1000000010000000" << 1;
    QTest::newRow("list 1") << QStringList{"2"} << "1000000000000000" << 1;
    QTest::newRow("list 2") << QStringList{"7"} << "1000000000000000" << 2;
    QTest::newRow("118 in both lists") << QStringList{"118"} << "1000000000000000" << 2;
    QTest::newRow("2 then 7") << QStringList{"2", "7"} << "1100000000000000" << 2;
    // Either order of 2 and 7 yields programme 2, as does 118 on its own.
    QTest::newRow("7 then 2") << QStringList{"7", "2"} << "1100000000000000" << 2;
    QTest::newRow("no panel counts as two-target")
        << QStringList{"-", "-", "-", "883"} << "0001000000010000" << 0;
    QTest::newRow("no panel keeps the programme") << QStringList{"2", "883"} << "1100000001000000" << 1;
    QTest::newRow("empty ID is no sample") << QStringList{"7:"} << "0000000000000000" << 0;
    // 78 in tube 4 spreads to tube 5, and both tubes use their own hole and the one eight later:
    // 4, 5, 12 and 13.
    QTest::newRow("follower 71 needs programme 2") << QStringList{"-", "-", "-", "-", "78"}
                                                  << "0000110000001100" << 2;
    QTest::newRow("follower 101 needs programme 2") << QStringList{"100"} << "1100000011000000" << 2;
}

void TestTubeLoading::choosesHolesAndProgramme()
{
    QFETCH(QStringList, tubes);
    QFETCH(QString, holes);
    QFETCH(int, programme);
    Plate plate(tubes);
    const TubeLoading::Result result = TubeLoading::update(plate.records, false);
    QCOMPARE(::holes(result.holeInUse), holes);
    QCOMPARE(result.pcrArg, programme);
}

void TestTubeLoading::spreadsMultiTubePanels_data()
{
    QTest::addColumn<QStringList>("tubes");
    // Panel and sample ID of records 0..9 after the spread.
    QTest::addColumn<QStringList>("after");

    // 61 in tube 0 becomes 13 in record 0 and 32 in record 1, both with sample A. Every record
    // Plate left untouched is expected as "883:", with an empty sample ID.
    QTest::newRow("61 in tube 0") << QStringList{"61:A"}
                                  << QStringList{"13:A", "32:A", "883:", "883:", "883:", "883:", "883:", "883:",
                                                 "883:", "883:"};
    // 62 in tube 1 writes records 1 to 3 and replaces the 5:C and 5:D that were there; record 4
    // keeps 5:E.
    QTest::newRow("62 over three tubes, overwriting") << QStringList{"-", "62:B", "5:C", "5:D", "5:E"}
                                                      << QStringList{"883:", "13:B", "32:B", "36:B", "5:E", "883:",
                                                                     "883:", "883:", "883:", "883:"};
    // The expected rows show record 1 taken over by 61's spread before its own 100 could spread.
    QTest::newRow("leader overwritten by an earlier leader")
        << QStringList{"61:A", "100:B"}
        << QStringList{"13:A", "32:A", "883:", "883:", "883:", "883:", "883:", "883:", "883:", "883:"};
    QTest::newRow("63 gives panel 0") << QStringList{"63:A"}
                                      << QStringList{"57:A", "0:A", "883:", "883:", "883:", "883:", "883:", "883:",
                                                     "883:", "883:"};
    QTest::newRow("tube 3 spills into tube 4") << QStringList{"-", "-", "-", "120:F"}
                                               << QStringList{"883:", "883:", "883:", "13:F", "57:F", "883:", "883:",
                                                              "883:", "883:", "883:"};
    // Followers of 89 land in records 8 and 9, which exist only because Plate makes kHoles
    // records.
    QTest::newRow("tube 7 spills past the plate") << QStringList{"-", "-", "-", "-", "-", "-", "-", "89:G"}
                                                  << QStringList{"883:", "883:", "883:", "883:", "883:", "883:",
                                                                 "883:", "75:G", "90:G", "93:G"};
}

void TestTubeLoading::spreadsMultiTubePanels()
{
    QFETCH(QStringList, tubes);
    QFETCH(QStringList, after);
    Plate plate(tubes);
    TubeLoading::update(plate.records, false);
    for (int r = 0; r < after.size(); ++r) {
        const QStringList expected = after[r].split(QLatin1Char(':'));
        const SampleInfoModel *record = plate.records[r];
        // Compares the panel as text, so one split spec checks both fields.
        QCOMPARE(QString::number(record->m_panelType), expected[0]);
        QCOMPARE(record->m_sampleId, expected[1]);
    }
    // Followers carry their leader's patient and the follower mark.
    for (int r = 1; r < after.size(); ++r) {
        const SampleInfoModel *record = plate.records[r];
        // Only records marked "y" are checked. A follower must share the patient ID of the record
        // just before it; otherwise it would still carry the P<n> Plate gave its own tube.
        const bool follower = record->m_noteInfo == QLatin1String("y");
        if (follower)
            QCOMPARE(record->m_patientId, plate.records[r - 1]->m_patientId);
    }
    // A second pass finds nothing more to spread.
    QList<int> before;
    for (const SampleInfoModel *record : plate.records)
        before << record->m_panelType;
    // A second run over the spread records must leave every panel type as it was, so spreading a
    // panel never repeats.
    TubeLoading::update(plate.records, false);
    for (int r = 0; r < plate.records.size(); ++r)
        QCOMPARE(int(plate.records[r]->m_panelType), before[r]);
}

void TestTubeLoading::buttonsFollowLoadingAndRun()
{
    Plate empty(QStringList{});
    // byNumber supplies the panel text shown under the sample ID in tubeText.
    TubeLoading::Result result = TubeLoading::update(empty.records, false, byNumber);
    QVERIFY(!result.startEnabled);
    QVERIFY(result.reportEnabled);
    for (int t = 0; t < TubeLoading::kTubes; ++t) {
        QVERIFY(!result.tubeLoaded[t]);
        QVERIFY(result.tubeText[t].isEmpty());
    }

    Plate loaded(QStringList{"-", "16:ID-9"});
    result = TubeLoading::update(loaded.records, false, byNumber);
    QVERIFY(result.startEnabled);
    QVERIFY(!result.reportEnabled);
    QVERIFY(result.tubeLoaded[1]);
    // Tube text is the sample ID, a newline, then the callback's label for the panel.
    QCOMPARE(result.tubeText[1], QStringLiteral("ID-9\np16"));

    // The same loaded plate with the second argument true: Start no longer turns on, and Report
    // stays off.
    result = TubeLoading::update(loaded.records, true, byNumber);
    QVERIFY(!result.startEnabled);
    QVERIFY(!result.reportEnabled);
}

void TestTubeLoading::shortensLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short") << "Canine Parvo" << "Canine Parvo";
    // The limit applies per line, and 14 characters pass untouched.
    QTest::newRow("exactly 14") << "ABCDEFGHIJKLMN" << "ABCDEFGHIJKLMN";
    // A line over 14 keeps its first 14 characters and gains "..."; in these rows a long second
    // line keeps only 12 ("Trypanosoma " plus "...").
    QTest::newRow("long, one line") << "Trypanosoma Equiperdum" << "Trypanosoma Eq...";
    QTest::newRow("long second line") << "Dourine\nTrypanosoma Equiperdum" << "Dourine\nTrypanosoma ...";
    QTest::newRow("long first line") << "Feline Calicivirus X\nFCV" << "Feline Caliciv...\nFCV";
    QTest::newRow("both lines long") << "Feline Calicivirus X\nTrypanosoma Equiperdum"
                                     << "Feline Caliciv...\nTrypanosoma ...";
    // Lines of 13 and 5 characters: the total of 19 is never measured, only each line.
    QTest::newRow("short lines, long total") << "Feline Herpes\nFHV-1" << "Feline Herpes\nFHV-1";
}

void TestTubeLoading::shortensLabels()
{
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QCOMPARE(TubeLoading::shortenLabel(label), shown);
}

void TestTubeLoading::estimatesDuration_data()
{
    QTest::addColumn<int>("programme");
    QTest::addColumn<int>("holes");
    QTest::addColumn<int>("seconds");
    // The rows pin exact seconds; with all 16 holes, programme 2 is expected to take 400 s longer
    // than programme 1.
    QTest::newRow("plain, one hole") << 0 << 1 << 2841;
    QTest::newRow("prehold, all holes") << 1 << 16 << 3651;
    QTest::newRow("long denaturation, all holes") << 2 << 16 << 4051;
}

void TestTubeLoading::estimatesDuration()
{
    QFETCH(int, programme);
    QFETCH(int, holes);
    QFETCH(int, seconds);
    QCOMPARE(TubeLoading::runDuration(programme, holes), seconds);
}

QTEST_GUILESS_MAIN(TestTubeLoading)
#include "tst_tubeloading.moc"
