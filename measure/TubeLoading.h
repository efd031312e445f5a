#ifndef TUBELOADING_H
#define TUBELOADING_H

#include <QList>
#include <QString>
#include <QVector>
#include <functional>

class SampleInfoModel;

// The set-up of a run from the eight tubes' records: spreads the panels that
// are run over two or three neighbouring tubes, decides which holes are read,
// chooses the run programme and labels the tubes. No widgets.
class TubeLoading
{
public:
    static constexpr int kTubes = 8;
    static constexpr int kHoles = 16;
    static constexpr int kLabelLength = 14;
    static constexpr int kSecondLineLength = 12;

    struct Result
    {
        QVector<bool> holeInUse = QVector<bool>(kHoles, false);
        int pcrArg = 0;
        bool tubeLoaded[kTubes] = {};
        // Sample ID, a line break and the shortened panel label; empty for an
        // empty tube.
        QString tubeText[kTubes];
        bool anyLoaded = false;
        bool startEnabled = false;
        bool reportEnabled = true;
    };

    // Short panel name of the tube buttons (the catalogue's by default).
    using ShortName = std::function<QString(int panel)>;

    // Rewrites records 0..9 for the multi-tube panels, then evaluates the
    // tubes. `records` holds the 16 records of the run, index = hole.
    static Result update(const QList<SampleInfoModel *> &records, bool running, const ShortName &shortName = {});

    static void expandPanels(const QList<SampleInfoModel *> &records);
    // The programme after a tube with `panel` has been looked at.
    static int programmeAfter(int current, int panel);
    static QString shortenLabel(const QString &label);
    // Expected run time in seconds.
    static int runDuration(int pcrArg, int holesInUse);
};

#endif
