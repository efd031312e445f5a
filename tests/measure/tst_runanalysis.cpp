/*
 * Feeds synthetic 40-point fluorescence curves for 16 holes through CurveStore and
 * RunAnalysis::analyse, then checks the records passed to the store callback. Run keeps one
 * SampleInfoModel per hole, and tube n occupies holes n and n+8. analyse() pushes one 16-value
 * reading per point into the store and calls the analysis whenever ReadFloureEvent returns true,
 * copying each stored record into Run::stored. Lookups supplies the per-hole crosstalk and gain,
 * the debug flag and the item catalogue as lambdas, so any test can replace one of them.
 */
#include "measure/CurveStore.h"
#include "measure/RunAnalysis.h"
#include "storage/SampleInfoModel.h"

#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// kTwoTarget splits into the FAM code kTwoFam and the HEX code kTwoHex; kOneTarget is a FAM-only
// item.
const int kTwoTarget = 100, kTwoFam = 101, kTwoHex = 102, kOneTarget = 5;

// A small catalogue: one two-target item and one FAM item.
RunAnalysis::Lookups lookups(double crosstalk = 0.02, double gain = 1.0, bool debug = false)
{
    RunAnalysis::Lookups l;
    l.crosstalk = [crosstalk](int) { return crosstalk; };
    l.gain = [gain](int) { return gain; };
    l.debugMode = [debug] { return debug; };
    // Both outputs are set to 883 before the check, so callers get defined codes even for items
    // that are not two-target; the lambda returns true only for kTwoTarget.
    l.twoChannel = [](int item, int *fam, int *hex) {
        *fam = *hex = 883;
        if (item != kTwoTarget)
            return false;
        *fam = kTwoFam;
        *hex = kTwoHex;
        return true;
    };
    // These predicates decide which channel's column an item code belongs to.
    l.famColumn = [](int item) { return item == kTwoFam || item == kOneTarget; };
    l.hexColumn = [](int item) { return item == kTwoHex; };
    return l;
}

// The curve is base + amplitude/(1+((i+1)/c)^-8), which reaches half the amplitude at point c.
// With the defaults it starts near 1000, is 2500 at i=24, and ends about 3930 at i=39.
QVector<int> positive(double amplitude = 3000, double c = 25, int base = 1000)
{
    QVector<int> y(40);
    for (int i = 0; i < 40; ++i)
        y[i] = int(base + amplitude / (1 + std::pow((i + 1) / c, -8)));
    return y;
}

QVector<int> flat(int level = 1000)
{
    return QVector<int>(40, level);
}

struct Run
{
    Run()
    {
        for (int h = 0; h < 16; ++h) {
            records[h] = std::make_unique<SampleInfoModel>();
            ptrs[h] = records[h].get();
            curves[h] = flat();
        }
    }
    void load(int tube, int item, const QString &sample)
    {
        // Both holes of the tube get the same item and sample ID, and the analysis decides which
        // of them are stored.
        for (int h : {tube, tube + 8}) {
            records[h]->m_panelType = PanelType(item);
            records[h]->m_sampleId = sample;
        }
    }
    void analyse(const RunAnalysis::Lookups &l = lookups())
    {
        for (int c = 0; c < 40; ++c) {
            QVector<int> reading(16);
            for (int h = 0; h < 16; ++h)
                reading[h] = curves[h][c];
            // Only when the store reports a completed reading does the analysis run, always with
            // the same fixed date and time, so tests can check the stamp.
            if (store.ReadFloureEvent(reading))
                RunAnalysis::analyse(store, ptrs, [this](SampleInfoModel &r) {
                    auto copy = std::make_unique<SampleInfoModel>();
                    *copy = r;
                    stored.push_back(std::move(copy));
                }, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), l);
        }
    }
    QList<int> storedHoles() const
    {
        QList<int> out;
        // The stored hole number is read back from m_sbtId.
        for (const auto &r : stored)
            out << r->m_sbtId.toInt();
        return out;
    }
    CurveStore store;
    std::unique_ptr<SampleInfoModel> records[16];
    SampleInfoModel *ptrs[16];
    QVector<int> curves[16];
    std::vector<std::unique_ptr<SampleInfoModel>> stored;
};

} // namespace

class TestRunAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void storesOnlyLoadedTubesInVisitOrder();
    void storesBothChannelsOfTwoTargetItem();
    void correctsCrosstalkAboveThreshold_data();
    void correctsCrosstalkAboveThreshold();
    void ignoresGainInDebugMode();
    void callsPositiveAndStoresFit();
    void turnsEarlyWeakCtNegative();
    void storesFlatCurveAsNegative();
};

void TestRunAnalysis::storesOnlyLoadedTubesInVisitOrder()
{
    Run run;
    run.load(2, kOneTarget, "two");
    run.load(5, kOneTarget, "five");
    run.analyse();
    // Tubes loaded in the order 2 then 5 must come back as 5 then 2, and unloaded holes produce
    // nothing. Each stored FAM record carries the run's date and time and m_isDone 1.
    QCOMPARE(run.storedHoles(), QList<int>({5, 2}));
    for (const auto &r : run.stored) {
        QCOMPARE(r->m_date, QDate(2024, 5, 6));
        QCOMPARE(r->m_time, QTime(7, 8, 9));
        QCOMPARE(int(r->m_isDone), 1);
    }
}

void TestRunAnalysis::storesBothChannelsOfTwoTargetItem()
{
    Run run;
    run.load(3, kTwoTarget, "pair");
    run.load(4, kOneTarget, "single");
    run.analyse();
    // Tube 4 comes first. Two-target tube 3 is stored as HEX hole 11 with kTwoHex and m_isDone 2,
    // then as FAM hole 3 with kTwoFam, m_isDone 1, its sample ID and m_pieId "3".
    QCOMPARE(run.storedHoles(), QList<int>({4, 11, 3}));
    QCOMPARE(run.stored[1]->m_panelType, kTwoHex);
    QCOMPARE(int(run.stored[1]->m_isDone), 2);
    QCOMPARE(run.stored[2]->m_panelType, kTwoFam);
    QCOMPARE(int(run.stored[2]->m_isDone), 1);
    QCOMPARE(run.stored[2]->m_sampleId, QString("pair"));
    QCOMPARE(run.stored[2]->m_pieId, QString("3"));
}

void TestRunAnalysis::correctsCrosstalkAboveThreshold_data()
{
    QTest::addColumn<int>("partnerRise");
    QTest::addColumn<int>("loweredBy");
    QTest::newRow("rise of 500: untouched") << 500 << 0;
    // A rise of exactly 500 is the largest left uncorrected; 1000 × 0.02 = 20 gives 980.
    QTest::newRow("rise of 501: corrected") << 501 << 11; // trunc(1000 - 10.02)
    QTest::newRow("rise of 1000") << 1000 << 20;
}

// The HEX hole of a two-target tube is corrected with its FAM partner's
// processed curve: a partner 1000 above its point 9 at point 30 lowers the
// HEX curve there by 0.02 x 1000 = 20, and points before 10 stay.
void TestRunAnalysis::correctsCrosstalkAboveThreshold()
{
    QFETCH(int, partnerRise);
    QFETCH(int, loweredBy);
    Run run;
    run.load(1, kTwoTarget, "x");
    // Partner hole 1 stays at 2000 and jumps by partnerRise from point 30, while HEX hole 9 is
    // flat at 1000.
    QVector<int> partner(40, 2000);
    for (int i = 30; i < 40; ++i)
        partner[i] = 2000 + partnerRise;
    run.curves[1] = partner;
    run.curves[9] = flat(1000);

    // Only the analysis sees the corrected curve; check it through a fit-free hook:
    // the curve store before fitting is what the data columns of the HEX record keep.
    RunAnalysis::Lookups l = lookups();
    QVector<int> corrected;
    // The gain lookup serves as a hook. When it is called for hole 9, hole 9's row of
    // m_proDataList holds the crosstalk-corrected curve, and the hook copies it before gain or
    // fitting can change it.
    l.gain = [&](int hole) {
        if (hole == 9) {
            for (int i = 0; i < 40; ++i)
                corrected << run.store.value(run.store.m_proDataList, 9, i);
        }
        return 1.0;
    };
    run.analyse(l);
    QCOMPARE(corrected.size(), 40);
    // Point 5 lies before point 10 and keeps its 1000.
    QCOMPARE(corrected[5], 1000);
    QCOMPARE(corrected[30], 1000 - loweredBy);
}

void TestRunAnalysis::ignoresGainInDebugMode()
{
    // Gain 2.0 takes effect only outside debug mode. The raw rise is about 2930, so the processed
    // data peak above 5000 with gain and below 3200 without it.
    for (bool debug : {false, true}) {
        Run run;
        run.load(0, kOneTarget, "g");
        run.curves[0] = positive();
        run.analyse(lookups(0.02, 2.0, debug));
        QCOMPARE(run.stored.size(), size_t(1));
        // The data columns keep the curve before gain; the fitted rise shows it.
        double top = 0;
        for (double v : run.stored[0]->m_proData)
            top = std::max(top, v);
        if (debug)
            QVERIFY2(top < 3200, qPrintable(QString::number(top)));
        else
            QVERIFY2(top > 5000, qPrintable(QString::number(top)));
    }
}

void TestRunAnalysis::callsPositiveAndStoresFit()
{
    Run run;
    run.load(6, kOneTarget, "pos");
    run.curves[6] = positive();
    run.analyse();
    QCOMPARE(run.stored.size(), size_t(1));
    const SampleInfoModel &r = *run.stored[0];
    // Result 0 is the positive call. The Ct is rounded to two decimals and also written back to
    // the loaded record of hole 6. m_data keeps the raw last reading, and the smallest m_proData
    // value is 0.
    QCOMPARE(int(r.m_result), 0);
    QVERIFY2(r.m_ctValue > 10 && r.m_ctValue < 25, qPrintable(QString::number(r.m_ctValue)));
    QCOMPARE(r.m_ctValue, std::round(r.m_ctValue * 100) / 100);
    QCOMPARE(run.records[6]->m_ctValue, r.m_ctValue);
    QCOMPARE(int(run.records[6]->m_result), 0);
    QCOMPARE(r.m_data[39], double(run.curves[6][39]));
    QCOMPARE(*std::min_element(r.m_proData, r.m_proData + 40), 0.0);
}

// The same early rise is positive with a real end signal and negative without one.
void TestRunAnalysis::turnsEarlyWeakCtNegative()
{
    // The rise of 600 centred on point 12 ends near 700 on base 100 and near 1000 on base 400.
    // Only the weaker end signal turns the call negative, with Ct 0 and all-zero processed data.
    for (int base : {100, 400}) {
        Run run;
        run.load(2, kOneTarget, "early");
        run.curves[2] = positive(600, 12, base);
        run.analyse();
        QCOMPARE(run.stored.size(), size_t(1));
        const SampleInfoModel &r = *run.stored[0];
        qDebug() << base << r.m_ctValue << r.m_result << r.m_data[39];
        if (base == 100) {
            QCOMPARE(int(r.m_result), 1);
            QCOMPARE(r.m_ctValue, 0.0);
            for (double v : r.m_proData)
                QCOMPARE(v, 0.0);
        } else {
            QCOMPARE(int(r.m_result), 0);
            QVERIFY(r.m_ctValue > 5.0 && r.m_ctValue < 15.0);
        }
    }
}

void TestRunAnalysis::storesFlatCurveAsNegative()
{
    Run run;
    run.load(7, kOneTarget, "flat");
    run.analyse();
    QCOMPARE(run.stored.size(), size_t(1));
    // A flat curve gets Ct 41, one past the 40 points, and result 1, and the store's threshold
    // line ends at 40.
    QCOMPARE(run.stored[0]->m_ctValue, 41.0);
    QCOMPARE(int(run.stored[0]->m_result), 1);
    QCOMPARE(run.store.m_thresholdLine, 40.0);
}

QTEST_GUILESS_MAIN(TestRunAnalysis)
#include "tst_runanalysis.moc"
