/*
 * Keeps, for one run, which holes and channels the curve view shows and the y maximum that follows
 * from them. load() maps each record's pieId to a hole, stores its last-cycle value (times the
 * hole's gain in debug mode) as that hole's end value, marks the hole shown and sets its tube
 * text. toggleTube() and toggleChannel() flip flags and then recompute(), which takes the largest
 * end value among shown holes on enabled channels, never below kFloor, and passes it to
 * SplineScale for the y maximum.
 */
#include "records/CurveSelection.h"

#include "records/SplineScale.h"

#include <QtGlobal>

namespace {

// Sample ids of up to two characters appear whole on a tube button; longer ids become the first
// character plus "...", for example "A12" becomes "A...".
constexpr int kShortId = 2;

} // namespace

void CurveSelection::load(const QList<RunRecord> &rows, bool debugMode, const Gain &gain)
{
    m_debugMode = debugMode;
    m_gain = gain;
    int largest = kFloor;
    for (const RunRecord &row : rows) {
        // Imported or downloaded records may name a hole the block does not have.
        const int hole = RunRecords::holeOf(row.pieId);
        if (hole < 0)
            continue;
        // The product is truncated to int; for example a last value of 400 with gain 1.5 gives an
        // end value of 600.
        const int end = int(gainOf(row) * row.proData[RunRecord::kCycles - 1]);
        largest = qMax(largest, end);
        m_end[hole] = end;
        m_hole[hole] = true;
        const QString &id = row.sampleId;
        // Holes t and t + 8 share tube t's text, so the later record of the pair decides what the
        // button shows.
        m_tubeText[hole % kTubes] = id.size() <= kShortId ? id : id.left(1) + QStringLiteral("...");
    }
    m_channel[0] = m_channel[1] = true;
    m_yMax = SplineScale::yMaxFor(largest);
}

double CurveSelection::gainOf(const RunRecord &row) const
{
    // The gain is 1 outside debug mode or when no gain function was given, and it is looked up by
    // the record's sbtId rather than its pieId.
    if (!m_debugMode || !m_gain)
        return 1.0;
    const int hole = RunRecords::holeOf(row.sbtId);
    return hole < 0 ? 1.0 : m_gain(hole);
}

void CurveSelection::toggleTube(int tube)
{
    if (tube < 0 || tube >= kTubes)
        return;
    m_hole[tube] = !m_hole[tube];
    // Both holes flip on their own, so a tube with one hole shown and one hidden swaps them
    // instead of showing both.
    m_hole[tube + kTubes] = !m_hole[tube + kTubes];
    recompute();
}

void CurveSelection::toggleChannel(int channel)
{
    if (channel < 0 || channel >= kChannels)
        return;
    m_channel[channel] = !m_channel[channel];
    recompute();
}

void CurveSelection::recompute()
{
    int largest = kFloor;
    for (int hole = 0; hole < kHoles; ++hole) {
        // Holes below kTubes count as channel 0 and the rest as channel 1; a hidden hole or a
        // switched-off channel drops out of the maximum.
        if (m_hole[hole] && m_channel[hole < kTubes ? 0 : 1])
            largest = qMax(largest, m_end[hole]);
    }
    m_yMax = SplineScale::yMaxFor(largest);
}

bool CurveSelection::holeShown(int hole) const
{
    return hole >= 0 && hole < kHoles && m_hole[hole];
}

bool CurveSelection::channelShown(int channel) const
{
    return channel >= 0 && channel < kChannels && m_channel[channel];
}

bool CurveSelection::shows(const RunRecord &row) const
{
    // isDone 1 maps to channel 0 and 2 to channel 1; any other value, or an unknown hole, hides
    // the record.
    return channelShown(row.isDone - 1) && holeShown(RunRecords::holeOf(row.pieId));
}

int CurveSelection::endValue(int hole) const
{
    return hole >= 0 && hole < kHoles ? m_end[hole] : 0;
}
