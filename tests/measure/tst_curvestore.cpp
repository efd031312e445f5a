/*
 * Tests CurveStore by feeding it synthetic 16-value readings through ReadFloureEvent and then
 * inspecting its raw, data and processed curves, its y-scale ceilings, its baseline subtraction
 * and its run counters. The two static helpers stand in for the instrument: feed turns a list of
 * values into one reading per value for a single hole, and processed reads that hole's processed
 * curve back out. Because the slots inspect members such as m_proDataList and m_yMax directly, the
 * test needs those members to be reachable from it. The last slot exercises the Pcrlist
 * linked-list operations the store is built on.
 */
#include "measure/CurveStore.h"

#include <QtTest>

using Ints = QVector<int>;

class TestCurveStore : public QObject
{
    Q_OBJECT

private slots:
    void flattensDrops_data();
    void flattensDrops();
    void scalesChartOverShownCurves_data();
    void scalesChartOverShownCurves();
    void subtractsBaselineIgnoringEarlyPoints();
    void reportsFortiethReadingOnce();
    void listRefusesBadPositions();

private:
    // Each value becomes its own 16-value reading, with every other hole left at 0, so only the
    // chosen hole's curve carries data and the call count equals the reading count.
    static void feed(CurveStore &store, int hole, const Ints &raw)
    {
        for (int v : raw) {
            QVector<int> reading(16, 0);
            reading[hole] = v;
            store.ReadFloureEvent(reading);
        }
    }
    // Walks the processed list up to its stored size, so it returns exactly as many points as were
    // fed for that hole.
    static Ints processed(CurveStore &store, int hole)
    {
        Ints out;
        for (int i = 0; i < store.m_proDataList[hole].size; ++i)
            out << store.value(store.m_proDataList, hole, i);
        return out;
    }
};

void TestCurveStore::flattensDrops_data()
{
    QTest::addColumn<Ints>("raw");
    QTest::addColumn<Ints>("expected");
    // A drop is held at the last high value, and later rises are added on top of it: 110 + (120 −
    // 105) = 125, then 125 + (130 − 120) = 135.
    QTest::newRow("fall not followed, rebuilt on two rises") << Ints{100, 110, 105, 120, 130} << Ints{100, 110, 110, 125, 135};
    // After 110, the rise from 100 to 105 is never added, so every later point stays at 110.
    QTest::newRow("single rise between falls ignored") << Ints{100, 110, 100, 105, 95} << Ints{100, 110, 110, 110, 110};
    // A fall at index 1 is kept as it is, and the points after it are not lifted.
    QTest::newRow("fall at the second reading stays") << Ints{100, 90, 95, 100} << Ints{100, 90, 95, 100};
    QTest::newRow("fall at the last reading held") << Ints{100, 110, 120, 115} << Ints{100, 110, 120, 120};
    QTest::newRow("two readings untouched") << Ints{100, 50} << Ints{100, 50};
}

void TestCurveStore::flattensDrops()
{
    QFETCH(Ints, raw);
    QFETCH(Ints, expected);
    CurveStore store;
    feed(store, 6, raw);
    QCOMPARE(processed(store, 6), expected);
    // The raw and data curves keep what was received.
    for (int i = 0; i < raw.size(); ++i) {
        QCOMPARE(store.value(store.m_rawDataList, 6, i), raw[i]);
        QCOMPARE(store.value(store.m_dataList, 6, i), raw[i]);
    }
    // Every fed reading counts as one cycle and as one point.
    QCOMPARE(int(store.m_cycleCount), raw.size());
    QCOMPARE(store.m_pointCount, raw.size());
}

void TestCurveStore::scalesChartOverShownCurves_data()
{
    QTest::addColumn<int>("largest");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("holeCeiling");
    QTest::addColumn<int>("chartCeiling");
    // A shown curve raises the chart ceiling to 100 above the hole's own ceiling (5100 gives 5200,
    // 8100 gives 8200). A hidden curve leaves the chart at 5000, however high it goes.
    QTest::newRow("low and shown") << 3000 << true << 5100 << 5200;
    QTest::newRow("nothing shown") << 3000 << false << 5100 << 5000;
    QTest::newRow("8075 shown") << 8075 << true << 8100 << 8200;
    QTest::newRow("high but hidden") << 9000 << false << 9100 << 5000;
}

void TestCurveStore::scalesChartOverShownCurves()
{
    QFETCH(int, largest);
    QFETCH(bool, shown);
    QFETCH(int, holeCeiling);
    QFETCH(int, chartCeiling);
    CurveStore store;
    store.m_curveShown[4] = shown;
    feed(store, 4, {1000, 2000, largest});
    QCOMPARE(store.setyscalemax(4), holeCeiling);
    QCOMPARE(store.m_yMax, chartCeiling);
}

void TestCurveStore::subtractsBaselineIgnoringEarlyPoints()
{
    CurveStore store;
    Ints raw;
    for (int i = 0; i < 40; ++i)
        raw << 1000 + 10 * i;
    raw[5] = 500; // drops are flattened, so point 5 holds 1040 in the processed curve
    feed(store, 0, raw);
    // Point 5 is overwritten in the processed curve after the flattening, so the baseline step
    // sees 400 there.
    store.m_pcrlist.list_set_pos(&store.m_proDataList[0], 5, 400);
    // The baseline here is 1000, the value of point 0. If point 5 had been included, 400 would
    // have been the minimum.
    store.findmin(0);
    const Ints p = processed(store, 0);
    QCOMPARE(p[0], 0);     // the minimum is point 0 (1000): point 5 took no part
    QCOMPARE(p[5], -600);
    // Subtracting one constant keeps the 10-per-reading slope intact up to the last point.
    QCOMPARE(p[39], p[38] + 10);
}

void TestCurveStore::reportsFortiethReadingOnce()
{
    CurveStore store;
    QVector<int> reading(16, 100);
    // Only the fortieth call returns true: neither the 39 before it nor the 41st does.
    for (int n = 1; n <= 41; ++n)
        QCOMPARE(store.ReadFloureEvent(reading), n == 40);
    // The 41st reading is still stored, even though it is not reported.
    QCOMPARE(store.m_proDataList[15].size, 41);
    // prepare empties the curves, zeroes the cycle count and puts the chart ceiling back to its
    // default of 5000.
    store.prepare();
    QCOMPARE(int(store.m_cycleCount), 0);
    QCOMPARE(store.m_rawDataList[3].size, 0);
    QCOMPARE(store.m_yMax, 5000);
}

void TestCurveStore::listRefusesBadPositions()
{
    Pcrlist ops;
    List list;
    ops.list_insert(&list, 5, 1);  // past the end: appended
    ops.list_insert(&list, -1, 3); // negative: appended
    ops.list_insert(&list, 1, 2);
    QCOMPARE(ops.list_get_pos(&list, 0), 1);
    QCOMPARE(ops.list_get_pos(&list, 1), 2);
    QCOMPARE(ops.list_get_pos(&list, 2), 3);
    // Reading past the end yields 0 rather than failing.
    QCOMPARE(ops.list_get_pos(&list, 3), 0);
    // list_set_pos returns 0 for an out-of-range index and 1 when it writes.
    QCOMPARE(ops.list_set_pos(&list, 3, 9), 0);
    QCOMPARE(ops.list_set_pos(&list, 2, 9), 1);
    QCOMPARE(ops.list_get_pos(&list, 2), 9);
    ops.list_clear(&list);
    QVERIFY(!list.head);
    QCOMPARE(list.size, 0);
}

// Runs without a GUI application, because CurveStore needs no widgets.
QTEST_GUILESS_MAIN(TestCurveStore)
#include "tst_curvestore.moc"
