/*
 * Tests small record-screen helpers without any windows: the pager, the CT and result wording,
 * chart scaling, curve selection and the report's curve maximum and readings. The record() helper
 * builds a RunRecord whose hole goes into both pieId and sbtId and whose last cycle holds the end
 * value. CurveSelection checks load such rows and then toggle channels or tubes, comparing the y
 * maximum and which holes are shown. Data-driven rows give the pager and report cases as sequences
 * of inputs and expected values.
 */
#include "records/CurveSelection.h"
#include "records/RecordPager.h"
#include "records/RecordTexts.h"
#include "records/SampleReportDlg.h"
#include "records/SplineScale.h"

#include <QtTest>

// Groups the pure helper checks; none of them needs an application window.
class TstRecordHelpers : public QObject
{
    Q_OBJECT

private slots:
    void pagesThroughRecords_data();
    void pagesThroughRecords();
    void ctAndResultTexts();
    void chartGeometry();
    void yMaximumFollowsShownHoles();
    void tubeTogglesBothChannels();
    void debugModeCarriesTheGain();
    void oddHolesAreNeverShown();
    void reportCurveMaximum_data();
    void reportCurveMaximum();
    void readingsAreClamped();
};

namespace {

// isDone picks the channel the row belongs to, and only the last cycle's value is set, which is
// the value CurveSelection scales from.
RunRecord record(const QString &hole, int isDone, double end, const QString &sampleId = QStringLiteral("S1"))
{
    RunRecord r;
    r.pieId = hole;
    r.sbtId = hole;
    r.isDone = isDone;
    r.sampleId = sampleId;
    r.proData[RunRecord::kCycles - 1] = end;
    return r;
}

} // namespace

void TstRecordHelpers::pagesThroughRecords_data()
{
    // Each step: "n" next, "p" previous; then the offset and the page label.
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QStringList>("labels");

    // Eight records per page: with 20 records the offset moves 0, 8, then stops at 20 − 8 = 12;
    // going back gives 4 then 0, and the label shows the page that holds the offset.
    QTest::newRow("none") << 0 << QStringList{"n", "p"} << QList<int>{0, 0, 0} << QStringList{"0/0", "0/0", "0/0"};
    QTest::newRow("eight") << 8 << QStringList{"n"} << QList<int>{0, 0} << QStringList{"1/1", "1/1"};
    // Nine records allow an offset of at most 9 − 8 = 1, so the second page starts at record 1,
    // not 8.
    QTest::newRow("nine") << 9 << QStringList{"n", "n", "p"} << QList<int>{0, 1, 1, 0}
                          << QStringList{"1/2", "2/2", "2/2", "1/2"};
    QTest::newRow("twenty") << 20 << QStringList{"n", "n", "p", "p"} << QList<int>{0, 8, 12, 4, 0}
                            << QStringList{"1/3", "2/3", "3/3", "2/3", "1/3"};
}

void TstRecordHelpers::pagesThroughRecords()
{
    QFETCH(int, count);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, offsets);
    QFETCH(QStringList, labels);

    RecordPager pager;
    pager.setCount(count);
    QCOMPARE(pager.offset(), offsets.at(0));
    QCOMPARE(pager.pageText(), labels.at(0));
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i) == QLatin1String("n"))
            pager.next();
        else
            pager.previous();
        QCOMPARE(pager.offset(), offsets.at(i + 1));
        QCOMPARE(pager.pageText(), labels.at(i + 1));
    }
    // canGoOn is true exactly while the offset is below its maximum.
    QCOMPARE(pager.canGoOn(), pager.offset() < pager.maxOffset());
}

void TstRecordHelpers::ctAndResultTexts()
{
    // Both 41 and 0 print as "0"; other values keep four decimals, or one in the short text.
    QCOMPARE(RecordTexts::ctText(41.0), QStringLiteral("0"));
    QCOMPARE(RecordTexts::ctText(0.0), QStringLiteral("0"));
    QCOMPARE(RecordTexts::ctText(27.34567), QStringLiteral("27.3457"));
    QCOMPARE(RecordTexts::ctText(23.4567), QStringLiteral("23.4567"));
    QCOMPARE(RecordTexts::shortCtText(41.0), QStringLiteral("0"));
    QCOMPARE(RecordTexts::shortCtText(0.0), QStringLiteral("0"));
    QCOMPARE(RecordTexts::shortCtText(20.75), QStringLiteral("20.8"));
    QCOMPARE(RecordTexts::shortCtText(30.26), QStringLiteral("30.3"));

    const QStringList review{"阳性", "阴性", "弱阳", "强阳", "临界"};
    for (int i = 0; i < review.size(); ++i)
        QCOMPARE(RecordTexts::reviewResultWord(i), review.at(i));
    // Indices outside the word list give empty review and QC words, while the report falls back to
    // the same word as index 0.
    for (int odd : {-1, 5, 127}) {
        QCOMPARE(RecordTexts::reviewResultWord(odd), QString());
        QCOMPARE(RecordTexts::qcResultWord(odd), QString());
        QCOMPARE(RecordTexts::reportResultWord(odd), QStringLiteral("阳性"));
    }
    QCOMPARE(RecordTexts::qcResultWord(2), QString());
    QCOMPARE(RecordTexts::qcResultWord(1), QStringLiteral("阴性"));
    QCOMPARE(RecordTexts::reportResultWord(1), QStringLiteral("阴性"));
    QCOMPARE(RecordTexts::reportResultWord(0), QStringLiteral("阳性"));
}

void TstRecordHelpers::chartGeometry()
{
    // Zero line at 322 and top tick at 20, so each of the ten y ticks is about (322 − 20) / 10 =
    // 30.2 pixels apart, and the 330 range is labelled in steps of 33.
    const SplineScale scale(1000, 394, 330);
    QCOMPARE(scale.zeroLine(), 322);
    const QList<int> ticks{292, 262, 232, 202, 171, 141, 111, 81, 51, 20};
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(scale.yTick(i), ticks.at(i - 1));
        QCOMPARE(scale.yLabel(i), 33 * i);
    }
    // 40 on the value scale lies 40 × 302 / 330 ≈ 36.6 pixels above the zero line: 322 − 36.6 ≈
    // 285.
    QCOMPARE(scale.referenceLine(40.0), 285);
    // Cycles 1 to 40 run from x 60 to 706, with a tick every third cycle, so 14 ticks labelled 1,
    // 4, 7 and so on.
    const QList<int> xs{60, 109, 159, 209, 258, 308, 358, 407, 457, 507, 556, 606, 656, 706};
    for (int k = 0; k < SplineScale::kXTicks; ++k) {
        QCOMPARE(scale.xTick(k), xs.at(k));
        QCOMPARE(SplineScale::xLabel(k), 1 + 3 * k);
    }
    QCOMPARE(scale.y(330), 20.0);
    QCOMPARE(scale.x(1), 60.0);
    QCOMPARE(scale.x(40), 706.0);
    QCOMPARE(scale.axisRight(), 706);
    QCOMPARE(scale.axisBottom(), 355);
}

void TstRecordHelpers::yMaximumFollowsShownHoles()
{
    const struct
    {
        double end;
        int yMax;
    } cases[] = {{250, 330}, {1000, 1100}, {1005, 1105}};
    for (const auto &c : cases) {
        CurveSelection selection;
        selection.load({record("0", 1, c.end)}, false, {});
        QCOMPARE(selection.yMax(), c.yMax);
    }

    // FAM holes end high, HEX holes low: unchecking FAM falls back to HEX.
    CurveSelection selection;
    // The highest end, 2000, gives 2200; once channel 0 hides holes 0 and 1, hole 8 leaves 500 ×
    // 1.1 = 550.
    selection.load({record("8", 2, 500), record("0", 1, 2000), record("1", 1, 1500)}, false, {});
    QCOMPARE(selection.yMax(), 2200);
    selection.toggleChannel(0);
    QCOMPARE(selection.yMax(), 550);
    QVERIFY(!selection.shows(record("0", 1, 2000)));
    QVERIFY(selection.shows(record("8", 2, 500)));
    selection.toggleChannel(1);
    // With both channels hidden only the 330 floor remains.
    QCOMPARE(selection.yMax(), 330);
    selection.toggleChannel(0);
    QCOMPARE(selection.yMax(), 2200);
}

void TstRecordHelpers::tubeTogglesBothChannels()
{
    CurveSelection selection;
    // Holes 2 and 10 are one tube, eight holes apart, as are holes 3 and 11.
    selection.load({record("10", 2, 900, "AB"), record("2", 1, 600, "ABC"), record("3", 1, 100, "Q")}, false, {});
    QCOMPARE(selection.tubeText(2), QStringLiteral("A..."));
    QCOMPARE(selection.tubeText(3), QStringLiteral("Q"));
    // A tube without any record has empty text.
    QCOMPARE(selection.tubeText(0), QString());

    selection.toggleTube(2);
    QVERIFY(!selection.holeShown(2) && !selection.holeShown(10));
    // With tube 2 hidden only hole 3 (end 100) is shown, so the floor of 330 applies; showing it
    // again gives 900 × 1.1 = 990.
    QCOMPARE(selection.yMax(), 330);
    selection.toggleTube(2);
    QVERIFY(selection.holeShown(2) && selection.holeShown(10));
    QCOMPARE(selection.yMax(), 990);

    // Only the FAM hole has a record: the first click also sets the empty HEX hole.
    selection.toggleTube(3);
    QVERIFY(!selection.holeShown(3) && selection.holeShown(11));
    selection.toggleTube(3);
    QVERIFY(selection.holeShown(3) && !selection.holeShown(11));
}

void TstRecordHelpers::debugModeCarriesTheGain()
{
    CurveSelection selection;
    // In debug mode each end value is multiplied by its hole's gain: 1000 × 1.5 = 1500, and the
    // maximum 1500 × 1.1 = 1650.
    selection.load({record("4", 1, 1000)}, true, [](int hole) { return hole == 4 ? 1.5 : 1.0; });
    QCOMPARE(selection.endValue(4), 1500);
    QCOMPARE(selection.yMax(), 1650);
}

void TstRecordHelpers::oddHolesAreNeverShown()
{
    CurveSelection selection;
    // Holes 16, "x" and -1 fall outside the usable holes, and isDone 3 names no channel; only the
    // last row is usable.
    const QList<RunRecord> rows{record("16", 1, 5000), record("x", 1, 5000), record("-1", 2, 5000),
                                record("2", 3, 5000), record("5", 1, 700)};
    selection.load(rows, false, {});
    QCOMPARE(selection.yMax(), 5500);  // hole 2 exists, its channel does not
    for (int i = 0; i < 4; ++i)
        QVERIFY(!selection.shows(rows.at(i)));
    QVERIFY(selection.shows(rows.at(4)));
    QVERIFY(!selection.holeShown(16));
    // Holes without a usable record report an end value of 0.
    QCOMPARE(selection.endValue(16), 0);
}

void TstRecordHelpers::reportCurveMaximum_data()
{
    QTest::addColumn<int>("largest");
    QTest::addColumn<int>("max");
    // Up to 400 the maximum is 400; above it the value is cut to whole hundreds and 100 added, so
    // 401 gives 500, 500 gives 600 and 1234 gives 1300.
    QTest::newRow("low") << 120 << 400;
    QTest::newRow("400") << 400 << 400;
    QTest::newRow("401") << 401 << 500;
    QTest::newRow("500") << 500 << 600;
    QTest::newRow("1234") << 1234 << 1300;
}

void TstRecordHelpers::reportCurveMaximum()
{
    QFETCH(int, largest);
    QFETCH(int, max);
    QCOMPARE(SampleReportDlg::curveMaxFor(largest), max);
}

void TstRecordHelpers::readingsAreClamped()
{
    // Readings are held to the ushort range: below zero and NaN give 0, anything above 65535 gives
    // 65535.
    QCOMPARE(SampleReportDlg::reading(-5.0), ushort(0));
    QCOMPARE(SampleReportDlg::reading(70000.0), ushort(65535));
    QCOMPARE(SampleReportDlg::reading(1e300), ushort(65535));
    QCOMPARE(SampleReportDlg::reading(std::nan("")), ushort(0));
    QCOMPARE(SampleReportDlg::reading(1234.4), ushort(1234));
}

// Runs without a GUI application, since no widget is created here.
QTEST_GUILESS_MAIN(TstRecordHelpers)
#include "tst_recordhelpers.moc"
