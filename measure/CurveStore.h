#ifndef CURVESTORE_H
#define CURVESTORE_H

#include "measure/Pcrlist.h"

#include <QVector>

// The fluorescence curves of the current run, one point per cycle for each of
// the 16 holes (hole k: FAM of tube k; hole k + 8: HEX of tube k), and the
// live chart's scale. Everything here runs in the GUI thread.
class CurveStore
{
public:
    static constexpr int kHoles = 16;
    static constexpr int kAnalysedCycles = 40;
    static constexpr int kMinYMax = 5000;
    static constexpr double kThresholdLine = 40.0;

    CurveStore();
    ~CurveStore();
    CurveStore(const CurveStore &) = delete;
    CurveStore &operator=(const CurveStore &) = delete;

    // Empties every curve before a run.
    void prepare();
    // Takes one read's 16 values; true when this was the 40th reading, after
    // which the end-of-run analysis is due.
    bool ReadFloureEvent(const QVector<int> &values);

    void dealDropData(int hole, int index);
    void findmin(int hole);
    int setyscalemax(int hole);
    // Raises the chart ceiling over the shown curves; `runningMax` carries the
    // largest per-hole ceiling between calls.
    void rescale(int *runningMax);
    // rescale() with each shown hole's scale given instead of read from its list.
    void rescaleFrom(const int *scaleOfHole, int *runningMax);

    int value(const List *lists, int hole, int pos) const;

    Pcrlist m_pcrlist;
    List m_rawDataList[kHoles];
    List m_proDataList[kHoles];
    List m_dataList[kHoles];
    quint16 m_cycleCount = 0;
    int m_yMax = kMinYMax;
    int m_pointCount = 0;
    int m_chartDirty = 0;
    int m_runningMax = 0;
    double m_thresholdLine = kThresholdLine;
    bool m_curveShown[kHoles] = {};
};

#endif
