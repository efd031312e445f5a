#include "RunAnalysis.h"

#include "measure/CurveStore.h"
#include "measure/HoleFit.h"
#include "services/Common.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoModel.h"

#include <QDebug>
#include <QThread>
#include <QThreadPool>
#include <cmath>

namespace {
const int kCycles = CurveStore::kAnalysedCycles;
const int kPartnerRise = 500;
const int kFirstCorrected = 10;
const double kPositiveLow = 5.0;
const double kPositiveHigh = 38.0;
const double kCtZeroBelow = 0.1;
const double kEarlyCt = 15.0;
const double kEarlyEndSignal = 800.0;
const double kMaxCt = 40.0;

enum Column { FamColumn = 1, HexColumn = 2 };
} // namespace

// Tube by tube from tube 7 down, HEX hole before FAM hole.
const int RunAnalysis::kVisitOrder[kHoles] = {15, 7, 14, 6, 13, 5, 12, 4, 11, 3, 10, 2, 9, 1, 8, 0};

RunAnalysis::Lookups RunAnalysis::Lookups::fromSettings()
{
    Lookups l;
    l.crosstalk = [](int h) { return SystemConfig::GetInstance()->getFamHexCrosstalk(static_cast<unsigned char>(h)); };
    l.gain = [](int h) { return SystemConfig::GetInstance()->getFamHexCorrectiontalk(static_cast<unsigned char>(h)); };
    l.debugMode = [] { return SystemConfig::GetInstance()->getTestModel() != 0; };
    l.twoChannel = [](int item, int *fam, int *hex) {
        PanelType f = PanelNone, x = PanelNone;
        const bool two = Common::GetInstance()->isTwoChannelPanel(PanelType(item), f, x);
        *fam = f;
        *hex = x;
        return two;
    };
    l.famColumn = [](int item) { return Common::GetInstance()->isFamChannelPanel(PanelType(item)); };
    l.hexColumn = [](int item) { return Common::GetInstance()->isHexChannelPanel(PanelType(item)); };
    return l;
}

namespace {

// What the settings and the catalogue say of one hole, read before any work
// starts so that the tube tasks never touch them.
struct HolePlan
{
    bool analysed = false;
    int column = FamColumn;
    PanelType panel = PanelNone;
    bool hexCorrection = false;
    bool famCorrection = false;
    double crosstalk = 0;
    bool unitGain = false; // debug mode: curves are not scaled
};

// What a tube task leaves for the replay in visit order.
struct HoleOutcome
{
    bool hexCorrected = false;
    bool famCorrected = false;
    int scaleAtStep = 0;  // the hole's chart scale when its step rescales the chart
    int scaleAfter = 0;   // ... and once its step is over
    double fit[kCycles] = {};
    double ct = 0;
};

// The expensive part of one hole: crosstalk, gain, screening and fit. It
// reads and writes only the lists of its own tube.
void analyseHole(CurveStore &store, int h, const HolePlan &plan, const RunAnalysis::Lookups &lookups,
                 HoleOutcome *out)
{
    Pcrlist &lists = store.m_pcrlist;
    auto get = [&lists](List *l, int i) { return lists.list_get_pos(l, i); };
    List *P = &store.m_proDataList[h];
    List *D = &store.m_dataList[h];
    for (int i = 0; i < kCycles; ++i)
        lists.list_set_pos(D, i, get(P, i));
    if (!plan.analysed)
        return;
    const bool hexHole = h >= RunAnalysis::kTubes;

    // Crosstalk from the other channel of the tube.
    auto correct = [&](List *X) {
        if (get(X, 39) - get(X, 8) <= kPartnerRise)
            return false;
        const double k = plan.crosstalk;
        for (int l = kFirstCorrected; l < kCycles; ++l)
            lists.list_set_pos(P, l, int(std::trunc(get(P, l) - k * (get(X, l) - get(X, 9)))));
        return true;
    };
    const int kTubes = RunAnalysis::kTubes;
    if (plan.hexCorrection)
        out->hexCorrected =
            correct(hexHole ? &store.m_proDataList[h - kTubes] : &store.m_dataList[h + kTubes]);
    if (plan.famCorrection)
        out->famCorrected =
            correct(hexHole ? &store.m_rawDataList[h - kTubes] : &store.m_proDataList[h + kTubes]);

    // The gain is asked for here, once the curve is corrected (the settings
    // object may be read from any thread).
    const double g = plan.unitGain ? 1.0 : lookups.gain(h);
    for (int l = 0; l < kCycles; ++l)
        lists.list_set_pos(P, l, int(std::trunc(get(P, l) * g)));
    out->scaleAtStep = store.setyscalemax(h);

    double y[kCycles];
    for (int i = 0; i < kCycles; ++i)
        y[i] = get(P, i < kFirstCorrected ? kFirstCorrected : i);
    out->ct = HoleFit::screenAndFit(y, out->fit);
    for (int l = 0; l < kCycles; ++l)
        lists.list_set_pos(P, l, int(std::trunc(out->fit[l])));

    store.findmin(h);
    out->scaleAfter = store.setyscalemax(h);
}

void logCorrection(const char *pointLine, const char *levelLine, double k)
{
    for (int l = kFirstCorrected; l < kCycles; ++l)
        qDebug() << pointLine;
    qDebug() << levelLine << k;
}

} // namespace

void RunAnalysis::analyse(CurveStore &store, SampleInfoModel *const *records, const RecordSink &sink,
                          const QDateTime &now, const Lookups &lookups)
{
    Pcrlist &lists = store.m_pcrlist;
    auto get = [&lists](List *l, int i) { return lists.list_get_pos(l, i); };

    HolePlan plans[kHoles];
    const bool debug = lookups.debugMode();
    for (int h : kVisitOrder) {
        HolePlan &plan = plans[h];
        const int item = records[h]->m_panelType;
        if (item == PanelNone)
            continue;
        const bool hexHole = h >= kTubes;
        int fam = PanelNone, hex = PanelNone;
        if (lookups.twoChannel(item, &fam, &hex)) {
            plan.column = hexHole ? HexColumn : FamColumn;
            plan.panel = PanelType(hexHole ? hex : fam);
        } else {
            plan.column = FamColumn;
            plan.panel = PanelType(item);
            if (hexHole)
                continue; // a one-target item is read on its FAM hole only
        }
        plan.analysed = true;
        plan.hexCorrection = lookups.hexColumn(plan.panel);
        plan.famCorrection = lookups.famColumn(plan.panel);
        if (plan.hexCorrection || plan.famCorrection)
            plan.crosstalk = lookups.crosstalk(h);
        plan.unitGain = debug;
    }

    int scaleBefore[kHoles];
    for (int h = 0; h < kHoles; ++h)
        scaleBefore[h] = store.setyscalemax(h);

    // A FAM hole's correction reads its HEX partner's fit, so a tube is one
    // task (HEX, then FAM); the tubes share nothing and run side by side.
    HoleOutcome outcomes[kHoles];
    auto tube = [&](int t) {
        analyseHole(store, t + kTubes, plans[t + kTubes], lookups, &outcomes[t + kTubes]);
        analyseHole(store, t, plans[t], lookups, &outcomes[t]);
    };
    if (QThread::idealThreadCount() > 1) {
        QThreadPool pool;
        pool.setMaxThreadCount(qMin(kTubes, QThread::idealThreadCount()));
        for (int t = kTubes - 1; t >= 0; --t)
            pool.start([&tube, t] { tube(t); });
        pool.waitForDone();
    } else {
        for (int t = kTubes - 1; t >= 0; --t)
            tube(t);
    }

    // The bookkeeping in visit order, as if the holes had been done one by
    // one: log lines, chart scale, Ct threshold, records.
    SampleInfoModel work;
    work.initModel();
    work.m_date = now.date();
    work.m_time = now.time();
    bool stepDone[kHoles] = {};
    for (int h : kVisitOrder) {
        const HolePlan &plan = plans[h];
        HoleOutcome &outcome = outcomes[h];
        if (!plan.analysed)
            continue;
        List *P = &store.m_proDataList[h];
        List *D = &store.m_dataList[h];
        work.m_isDone = plan.column;
        work.m_panelType = plan.panel;
        work.m_sampleId = records[h]->m_sampleId;
        work.m_patientId = records[h]->m_patientId;
        work.m_noteInfo = records[h]->m_noteInfo;
        work.m_pieId = QString::number(h);

        if (outcome.hexCorrected)
            logCorrection("delete cross2", "level 2 is", plan.crosstalk);
        if (outcome.famCorrected)
            logCorrection("delete cross1", "level 1 is", plan.crosstalk);

        int scales[kHoles];
        for (int k = 0; k < kHoles; ++k)
            scales[k] = stepDone[k] ? outcomes[k].scaleAfter : (k == h ? outcome.scaleAtStep : scaleBefore[k]);
        store.rescaleFrom(scales, &store.m_runningMax);
        stepDone[h] = true;

        work.m_sbtId = QString::number(h);
        double ct = outcome.ct;
        if (0 < ct && ct <= kMaxCt)
            ct = HoleFit::getCtVaule(outcome.fit, ct);
        const qint8 result = (kPositiveLow < ct && ct < kPositiveHigh) ? 0 : 1;
        work.m_result = result;
        records[h]->m_result = result;
        for (int i = 0; i < kCycles; ++i)
            work.m_data[i] = get(D, i);
        const double stored = ct < kCtZeroBelow ? 0.0 : ct;
        work.m_ctValue = stored;
        records[h]->m_ctValue = stored;

        for (int i = 0; i < kCycles; ++i)
            work.m_proData[i] = get(P, i);

        // An early Ct without a real end signal is noise that crossed early.
        if (ct < kEarlyCt && work.m_data[kCycles - 1] < kEarlyEndSignal) {
            work.m_result = 1;
            records[h]->m_result = 1;
            work.m_ctValue = 0;
            records[h]->m_ctValue = 0;
            for (double &v : work.m_proData)
                v = 0;
        }
        sink(work);
    }
    store.m_thresholdLine = CurveStore::kThresholdLine;
}
