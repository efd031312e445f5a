/*
 * Tests RunSupervisor's temperature checks by feeding it sequences of block ('b') and lid ('l')
 * readings and finding the first reading whose verdict says stop, along with that verdict's
 * message. Each test builds a fresh supervisor and calls startRun before the readings. Some tests
 * also read the supervisor's reference temperatures and its jump and over-temperature counters
 * directly, so those members must stay reachable from the test. engineReports checks
 * DealTestStatue without calling startRun, since that mapping does not depend on the readings.
 */
#include "measure/RunSupervisor.h"

#include <QtTest>

namespace {

// One reading in a sequence; kind picks whether DealHeatTemp or DealLidTemp receives the value.
struct Step
{
    char kind;      // 'b' block reading, 'l' lid reading
    double value;
};

// Feeds readings to a fresh run; returns the index of the first reading that
// stops it (-1: none) and its message.
int firstStop(RunSupervisor &supervisor, const QList<Step> &steps, QByteArray *message)
{
    // Stops at the first stop verdict, so later readings in the list are never fed and cannot
    // change counters.
    for (int i = 0; i < steps.size(); ++i) {
        const RunSupervisor::Verdict v =
            steps[i].kind == 'b' ? supervisor.DealHeatTemp(steps[i].value) : supervisor.DealLidTemp(steps[i].value);
        if (v.stop) {
            *message = v.message;
            return i;
        }
    }
    // -1 leaves message untouched, which is why callers start from an empty QByteArray and compare
    // it with an empty expectation.
    return -1;
}

// Builds one reading `first` followed by `times` copies of `value`, so the list holds times+1
// readings and its last index equals times; e.g. repeat('b', 50, 70, 7) stops at index 7 when the
// seventh 70 is refused.
QList<Step> repeat(char kind, double first, double value, int times)
{
    QList<Step> steps{{kind, first}};
    for (int i = 0; i < times; ++i)
        steps << Step{kind, value};
    return steps;
}

} // namespace

// Registering the list type lets QTest carry it in a data column.
Q_DECLARE_METATYPE(QList<Step>)

class TestRunSupervisor : public QObject
{
    Q_OBJECT

private slots:
    void stopsOnBadReadings_data();
    void stopsOnBadReadings();
    void rejectedReadingsAreNotTheReference();
    void confirmingResetsOnlyItsOwnCount();
    void startClearsTheCounts();
    void engineReports_data();
    void engineReports();
};

void TestRunSupervisor::stopsOnBadReadings_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<QByteArray>("message");

    // The first reading of a run is checked against a floor: 9.9 stops at once while exactly 10.0
    // passes.
    QTest::newRow("block first reading too cold") << QList<Step>{{'b', 9.9}} << 0 << QByteArray("室温过低!!!");
    QTest::newRow("block first reading at 10") << QList<Step>{{'b', 10.0}} << -1 << QByteArray();
    QTest::newRow("lid first reading too cold") << QList<Step>{{'l', 5.0}} << 0 << QByteArray("室温过低!!!");
    // 70 differs from 50 by 20, more than 15, and a refused reading does not become the reference,
    // so every 70 is another jump against 50 until the seventh stops.
    QTest::newRow("six block jumps pass, the seventh stops")
        << repeat('b', 50.0, 70.0, 7) << 7 << QByteArray("制冷片传感器异常!!!");
    // 65 differs from 50 by exactly 15, which is accepted; after that 65 is the reference and the
    // remaining readings differ by 0.
    QTest::newRow("block change of exactly 15 is no jump") << repeat('b', 50.0, 65.0, 10) << -1 << QByteArray();
    QTest::newRow("block over-temperature on the seventh")
        << repeat('b', 120.0, 126.0, 7) << 7 << QByteArray("制冷片超温!!!");
    QTest::newRow("block at exactly 125 is accepted") << repeat('b', 120.0, 125.0, 30) << -1 << QByteArray();
    QTest::newRow("five lid jumps pass, the sixth stops")
        << repeat('l', 100.0, 140.0, 6) << 6 << QByteArray("热盖传感器异常!!!");
    // 130 is 30 above 100, so it is not a jump, but it counts as lid over-temperature; the 21st
    // such reading stops at index 21.
    QTest::newRow("lid change of exactly 30 is no jump") << repeat('l', 100.0, 130.0, 25) << 21
                                                         << QByteArray("热盖超温!!!");
    QTest::newRow("lid over-temperature on the 21st")
        << repeat('l', 120.0, 126.0, 21) << 21 << QByteArray("热盖超温!!!");
    // 20001 is 19906 above the reference 95, so each counts as a jump; with a limit of five jumps,
    // the sixth stops.
    QTest::newRow("invalid lid reading counts as a jump")
        << repeat('l', 95.0, 20001.0, 6) << 6 << QByteArray("热盖传感器异常!!!");
    // As the first reading, 20001 is only compared with the cold floor, and an identical second
    // reading differs by 0.
    QTest::newRow("invalid lid reading accepted first") << QList<Step>{{'l', 20001.0}, {'l', 20001.0}} << -1
                                                        << QByteArray();
    // 50 to 35 to 20 are steps of 15, never jumps; the 9 after 20 still fails the cold check, so
    // reading 20 acts as a new first reading.
    QTest::newRow("block 20 restarts the first-reading rule")
        << QList<Step>{{'b', 50.0}, {'b', 35.0}, {'b', 20.0}, {'b', 9.0}} << 3 << QByteArray("室温过低!!!");
    QTest::newRow("lid 0 restarts the first-reading rule")
        << QList<Step>{{'l', 25.0}, {'l', 0.0}, {'l', 5.0}} << 2 << QByteArray("室温过低!!!");
    // Every high reading is at least 18 above the preceding low one and counts as a jump, while
    // the low readings are accepted; the jump count is not reset by good readings, so the seventh
    // spike at index 13 stops.
    QTest::newRow("spikes spread over the run add up")
        << QList<Step>{{'b', 50}, {'b', 70}, {'b', 52}, {'b', 70}, {'b', 54}, {'b', 75}, {'b', 56}, {'b', 80},
                       {'b', 58}, {'b', 80}, {'b', 60}, {'b', 90}, {'b', 62}, {'b', 95}}
        << 13 << QByteArray("制冷片传感器异常!!!");
}

void TestRunSupervisor::stopsOnBadReadings()
{
    QFETCH(QList<Step>, steps);
    QFETCH(int, stopAt);
    QFETCH(QByteArray, message);
    RunSupervisor supervisor;
    supervisor.startRun();
    QByteArray shown;
    QCOMPARE(firstStop(supervisor, steps, &shown), stopAt);
    QCOMPARE(shown, message);
}

void TestRunSupervisor::rejectedReadingsAreNotTheReference()
{
    RunSupervisor supervisor;
    supervisor.startRun();
    // The too-cold first reading stops the run but is still stored as the block reference.
    supervisor.DealHeatTemp(9.9);
    QCOMPARE(supervisor.m_blockTemp, 9.9);
    // 50 is 40.1 above 9.9, a jump, so the reference stays 9.9.
    supervisor.DealHeatTemp(50.0);
    QCOMPARE(supervisor.m_blockTemp, 9.9);
    QCOMPARE(supervisor.m_blockJumpCount, 1);
    // 24 is 14.1 above 9.9, within 15, so it becomes the reference.
    supervisor.DealHeatTemp(24.0);
    QCOMPARE(supervisor.m_blockTemp, 24.0);
    // A jump is not also counted as over-temperature.
    supervisor.DealHeatTemp(130.0);
    QCOMPARE(supervisor.m_blockOverCount, 0);
    QCOMPARE(supervisor.m_blockJumpCount, 2);
}

void TestRunSupervisor::confirmingResetsOnlyItsOwnCount()
{
    RunSupervisor supervisor;
    supervisor.startRun();
    supervisor.DealLidTemp(100.0);
    // 126 is 26 above 100, so it is not a jump; each of these three readings raises the lid
    // over-temperature count.
    for (int i = 0; i < 3; ++i)
        supervisor.DealLidTemp(126.0);
    RunSupervisor::Verdict verdict;
    // Each 200 is 74 above the reference 126, so each is a jump; the sixth jump stops.
    for (int i = 0; i < 6; ++i)
        verdict = supervisor.DealLidTemp(200.0);
    QVERIFY(verdict.stop);
    // Readings that find the count at its limit stop again.
    QVERIFY(supervisor.DealLidTemp(200.0).stop);
    // confirmed is static and acts on the verdict it receives, clearing only the counter behind
    // that verdict.
    RunSupervisor::confirmed(verdict);
    QCOMPARE(supervisor.m_lidJumpCount, 0);
    QCOMPARE(supervisor.m_lidOverCount, 3);
    QVERIFY(!supervisor.DealLidTemp(200.0).stop);
}

void TestRunSupervisor::startClearsTheCounts()
{
    RunSupervisor supervisor;
    supervisor.startRun();
    supervisor.DealHeatTemp(120.0);
    for (int i = 0; i < 6; ++i)
        supervisor.DealHeatTemp(126.0);
    supervisor.DealLidTemp(100.0);
    supervisor.DealLidTemp(10.0);
    // A second startRun restores the first-reading markers and zeroes the counters even after
    // readings that stopped.
    supervisor.startRun();
    QCOMPARE(supervisor.m_blockTemp, RunSupervisor::kBlockFirstMarker);
    QCOMPARE(supervisor.m_lidTemp, RunSupervisor::kLidFirstMarker);
    QCOMPARE(supervisor.m_blockOverCount, 0);
    QCOMPARE(supervisor.m_lidJumpCount, 0);
    supervisor.DealHeatTemp(120.0);
    // Only one over-temperature reading has been counted since the restart, far below the seven
    // needed to stop.
    QVERIFY(!supervisor.DealHeatTemp(126.0).stop);
}

void TestRunSupervisor::engineReports_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QByteArray>("message");
    // Code 0 and unknown codes such as 7 give no stop and an empty message; codes 1 to 5 each stop
    // with their own text.
    QTest::newRow("heat-sink sensor") << 0 << false << QByteArray();
    QTest::newRow("heating too slow") << 1 << true << QByteArray("仪器升温异常!!!");
    QTest::newRow("cooling too slow") << 2 << true << QByteArray("仪器降温异常!!!");
    QTest::newRow("block sensor silent") << 3 << true << QByteArray("制冷片传感器无读数!!!");
    QTest::newRow("lid sensor silent") << 4 << true << QByteArray("热盖传感器无读数!!!");
    QTest::newRow("heat-sink sensor silent") << 5 << true << QByteArray("散热片传感器无读数!!!");
    QTest::newRow("unknown") << 7 << false << QByteArray();
}

void TestRunSupervisor::engineReports()
{
    QFETCH(int, state);
    QFETCH(bool, stop);
    QFETCH(QByteArray, message);
    RunSupervisor supervisor;
    const RunSupervisor::Verdict verdict = supervisor.DealTestStatue(state);
    QCOMPARE(verdict.stop, stop);
    QCOMPARE(QByteArray(verdict.message), message);
}

QTEST_GUILESS_MAIN(TestRunSupervisor)
#include "tst_runsupervisor.moc"
