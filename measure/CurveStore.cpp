/*
 * Keeps three parallel lists per hole (raw, processed, data) of fluorescence readings, one point
 * per cycle. ReadFloureEvent appends each reading at index m_cycleCount, smooths the processed
 * list with dealDropData, and then recomputes the y-axis top from the shown holes through rescale,
 * setyscalemax and rescaleFrom. findmin shifts a hole's processed curve down to its lowest point.
 * prepare resets everything for a new run.
 */
#include "CurveStore.h"

#include <QDebug>
#include <cmath>

namespace {
// findmin looks for the baseline minimum at point 0 and from this index on, so points 1 to 9 are
// skipped.
const int kFirstBaselinePoint = 10;
const int kYStep = 100;
}

CurveStore::CurveStore()
{
    prepare();
}

CurveStore::~CurveStore()
{
    for (int h = 0; h < kHoles; ++h) {
        m_pcrlist.list_clear(&m_rawDataList[h]);
        m_pcrlist.list_clear(&m_proDataList[h]);
        m_pcrlist.list_clear(&m_dataList[h]);
    }
}

void CurveStore::prepare()
{
    for (int h = 0; h < kHoles; ++h) {
        m_pcrlist.list_clear(&m_rawDataList[h]);
        m_pcrlist.list_clear(&m_proDataList[h]);
        m_pcrlist.list_clear(&m_dataList[h]);
    }
    m_cycleCount = 0;
    m_yMax = kMinYMax;
    m_runningMax = 0;
    m_thresholdLine = kThresholdLine;
}

// list_get_pos is not const, so it is reached through const_cast.
int CurveStore::value(const List *lists, int hole, int pos) const
{
    return const_cast<Pcrlist &>(m_pcrlist).list_get_pos(const_cast<List *>(&lists[hole]), pos);
}

bool CurveStore::ReadFloureEvent(const QVector<int> &values)
{
    qDebug() << "this is ReadFloureEventHandle";
    if (values.size() < kHoles) {
        // The run engine always sends 16; anything else is not a reading.
        qDebug() << "ReadFloureEventHandle: reading without 16 values ignored";
        return false;
    }
    // Index this reading takes in all three lists of every hole.
    const int n = m_cycleCount;
    for (int k = 0; k < kHoles; ++k) {
        qDebug() << "ReadFloureEventHandle is" << QString::number(values[k]);
        m_pcrlist.list_insert(&m_proDataList[k], n, values[k]);
        m_pcrlist.list_insert(&m_dataList[k], n, values[k]);
        m_pcrlist.list_insert(&m_rawDataList[k], n, values[k]);
        qDebug() << QString::number(n + 1) << "led1  " << "qiangshi " << QString::number(k) << " pcrlist is is "
                 << QString::number(value(m_proDataList, k, n));
    }
    // Smoothing compares the last three points, so it starts with the third reading.
    if (n >= 2) {
        for (int k = 0; k < kHoles; ++k)
            dealDropData(k, n);
    }
    m_cycleCount = quint16(n + 1);

    m_runningMax = 0;
    rescale(&m_runningMax);
    m_pointCount = m_proDataList[0].size;
    m_chartDirty = 1;
    // True only for the reading that brings the count to exactly kAnalysedCycles.
    return m_cycleCount == kAnalysedCycles;
}

void CurveStore::rescale(int *runningMax)
{
    int scales[kHoles] = {};
    for (int h = 0; h < kHoles; ++h) {
        if (m_curveShown[h])
            scales[h] = setyscalemax(h);
    }
    rescaleFrom(scales, runningMax);
}

void CurveStore::rescaleFrom(const int *scaleOfHole, int *runningMax)
{
    for (int h = 0; h < kHoles; ++h) {
        if (!m_curveShown[h])
            continue;
        const int c = scaleOfHole[h];
        if (c >= *runningMax)
            *runningMax = c;
    }
    // Rounds the largest scale up past the next multiple of kYStep, so 250 gives 300 and 300 gives
    // 400.
    m_yMax = *runningMax > kMinYMax - 1 ? kYStep * (*runningMax / kYStep) + kYStep : kMinYMax;
}

void CurveStore::dealDropData(int hole, int i)
{
    List *raw = &m_rawDataList[hole];
    List *pro = &m_proDataList[hole];
    const int r0 = m_pcrlist.list_get_pos(raw, i - 2);
    const int r1 = m_pcrlist.list_get_pos(raw, i - 1);
    const int r2 = m_pcrlist.list_get_pos(raw, i);
    // While raw rises over i-2..i, the processed points follow the raw steps from processed i-2.
    // For example, raw 10, 15, 22 with processed i-2 at 40 give 45 and 52.
    if (r1 >= r0 && r2 >= r1) {
        const int p1 = m_pcrlist.list_get_pos(pro, i - 2) + (r1 - r0);
        m_pcrlist.list_set_pos(pro, i - 1, p1);
        m_pcrlist.list_set_pos(pro, i, p1 + (r2 - r1));
    } else {
        // When raw drops, the processed curve holds at its previous value.
        m_pcrlist.list_set_pos(pro, i, m_pcrlist.list_get_pos(pro, i - 1));
    }
}

void CurveStore::findmin(int hole)
{
    List *pro = &m_proDataList[hole];
    double lowest = m_pcrlist.list_get_pos(pro, 0);
    for (int j = kFirstBaselinePoint; j < kAnalysedCycles; ++j) {
        const double v = m_pcrlist.list_get_pos(pro, j);
        if (v < lowest)
            lowest = v;
    }
    // Takes lowest off every analysed point. With lowest 480, a value of 500 becomes 20.
    for (int j = 0; j < kAnalysedCycles; ++j)
        m_pcrlist.list_set_pos(pro, j, int(std::trunc(m_pcrlist.list_get_pos(pro, j) - lowest)));
}

int CurveStore::setyscalemax(int hole)
{
    // Each reading is inserted for all holes at once, so hole 0's length applies to every hole.
    const int m = m_proDataList[0].size;
    int largest = kMinYMax;
    for (int i = 0; i < m; ++i) {
        const int v = m_pcrlist.list_get_pos(&m_proDataList[hole], i);
        if (v >= largest)
            largest = v;
    }
    return kYStep * (largest / kYStep) + kYStep;
}
