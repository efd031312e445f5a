#ifndef RUNANALYSIS_H
#define RUNANALYSIS_H

#include <QDateTime>
#include <functional>

class CurveStore;
class SampleInfoModel;

// The end-of-run analysis of the curves in a CurveStore: for every hole whose
// channel the tube's test item uses (HEX before FAM, tube 7 down to tube 0) it
// corrects crosstalk and gain, screens and fits the curve, derives Ct and
// result, writes them into the screen's record of the hole and hands one
// result record per hole to `store`.
class RunAnalysis
{
public:
    static constexpr int kHoles = 16;
    static constexpr int kTubes = 8;

    // Stores a finished record (the caller inserts it, commits and sends the copy).
    using RecordSink = std::function<void(SampleInfoModel &record)>;

    // What the analysis asks of the settings and the test-item catalogue;
    // the defaults read SystemConfig and Common.
    struct Lookups
    {
        std::function<double(int hole)> crosstalk;
        std::function<double(int hole)> gain;
        std::function<bool()> debugMode;
        std::function<bool(int item, int *fam, int *hex)> twoChannel;
        std::function<bool(int item)> famColumn;
        std::function<bool(int item)> hexColumn;
        static Lookups fromSettings();
    };

    // `records` are the 16 records of the screen, index = hole.
    static void analyse(CurveStore &store, SampleInfoModel *const *records, const RecordSink &sink,
                        const QDateTime &now, const Lookups &lookups = Lookups::fromSettings());

    static const int kVisitOrder[kHoles];
};

#endif
