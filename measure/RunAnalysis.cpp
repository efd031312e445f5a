#include "RunAnalysis.h"

#include "measure/CurveStore.h"
#include "measure/HoleFit.h"
#include "services/Common.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoModel.h"

#include <QDebug>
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

void RunAnalysis::analyse(CurveStore &store, SampleInfoModel *const *records, const RecordSink &sink,
                          const QDateTime &now, const Lookups &lookups)
{
    Pcrlist &lists = store.m_pcrlist;
    auto get = [&lists](List *l, int i) { return lists.list_get_pos(l, i); };

    SampleInfoModel work;
    work.initModel();
    work.m_date = now.date();
    work.m_time = now.time();

    for (int h : kVisitOrder) {
        List *P = &store.m_proDataList[h];
        List *D = &store.m_dataList[h];
        for (int i = 0; i < kCycles; ++i)
            lists.list_set_pos(D, i, get(P, i));

        const int item = records[h]->m_panelType;
        if (item == PanelNone)
            continue;
        const bool hexHole = h >= kTubes;
        int fam = PanelNone, hex = PanelNone;
        if (lookups.twoChannel(item, &fam, &hex)) {
            work.m_isDone = hexHole ? HexColumn : FamColumn;
            work.m_panelType = PanelType(hexHole ? hex : fam);
        } else {
            work.m_isDone = FamColumn;
            work.m_panelType = PanelType(item);
            if (hexHole)
                continue; // a one-target item is read on its FAM hole only
        }
        work.m_sampleId = records[h]->m_sampleId;
        work.m_patientId = records[h]->m_patientId;
        work.m_noteInfo = records[h]->m_noteInfo;
        work.m_pieId = QString::number(h);

        // Crosstalk from the other channel of the tube.
        auto correct = [&](List *X, const char *pointLine, const char *levelLine) {
            if (get(X, 39) - get(X, 8) <= kPartnerRise)
                return;
            const double k = lookups.crosstalk(h);
            for (int l = kFirstCorrected; l < kCycles; ++l) {
                qDebug() << pointLine;
                lists.list_set_pos(P, l, int(std::trunc(get(P, l) - k * (get(X, l) - get(X, 9)))));
            }
            qDebug() << levelLine << k;
        };
        const int a = work.m_panelType;
        if (lookups.hexColumn(a))
            correct(hexHole ? &store.m_proDataList[h - kTubes] : &store.m_dataList[h + kTubes], "delete cross2",
                    "level 2 is");
        if (lookups.famColumn(a))
            correct(hexHole ? &store.m_rawDataList[h - kTubes] : &store.m_proDataList[h + kTubes], "delete cross1",
                    "level 1 is");

        const double g = lookups.debugMode() ? 1.0 : lookups.gain(h);
        for (int l = 0; l < kCycles; ++l)
            lists.list_set_pos(P, l, int(std::trunc(get(P, l) * g)));

        store.rescale(&store.m_runningMax);

        double y[kCycles];
        for (int i = 0; i < kCycles; ++i)
            y[i] = get(P, i < kFirstCorrected ? kFirstCorrected : i);
        double fit[kCycles];
        double ct = HoleFit::screenAndFit(y, fit);
        for (int l = 0; l < kCycles; ++l)
            lists.list_set_pos(P, l, int(std::trunc(fit[l])));

        work.m_sbtId = QString::number(h);
        if (0 < ct && ct <= kMaxCt)
            ct = HoleFit::getCtVaule(fit, ct);
        const qint8 result = (kPositiveLow < ct && ct < kPositiveHigh) ? 0 : 1;
        work.m_result = result;
        records[h]->m_result = result;
        for (int i = 0; i < kCycles; ++i)
            work.m_data[i] = get(D, i);
        const double stored = ct < kCtZeroBelow ? 0.0 : ct;
        work.m_ctValue = stored;
        records[h]->m_ctValue = stored;

        store.findmin(h);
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
