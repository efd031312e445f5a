#ifndef CURVESELECTION_H
#define CURVESELECTION_H

#include "records/RunRecords.h"

#include <QString>

#include <functional>

// Which holes and channels of a run the curve view shows, and the y maximum
// that follows from the shown holes' end values.
class CurveSelection
{
public:
    static constexpr int kHoles = 16;
    static constexpr int kTubes = 8;
    static constexpr int kChannels = 2;  // 0 FAM, 1 HEX
    // The y maximum never falls below what this end value gives.
    static constexpr int kFloor = 300;

    using Gain = std::function<double(int hole)>;

    // Takes a run (highest key first): every hole with a record is shown,
    // both channels are on. In debug mode end values carry the hole's gain.
    void load(const QList<RunRecord> &rows, bool debugMode, const Gain &gain);

    // Tube t switches hole t and hole t + 8, each on its own.
    void toggleTube(int tube);
    void toggleChannel(int channel);

    bool holeShown(int hole) const;
    bool channelShown(int channel) const;
    // A record with a hole or channel outside the instrument's is never shown.
    bool shows(const RunRecord &row) const;
    int endValue(int hole) const;
    int yMax() const { return m_yMax; }
    // The tube button's text from the sample id last written for it; empty
    // when the run has no record for the tube.
    QString tubeText(int tube) const { return m_tubeText[tube]; }
    // The gain of a record in debug mode (1 otherwise).
    double gainOf(const RunRecord &row) const;

private:
    void recompute();

    bool m_hole[kHoles] = {};
    bool m_channel[kChannels] = {true, true};
    int m_end[kHoles] = {};
    QString m_tubeText[kTubes];
    int m_yMax = 800;
    bool m_debugMode = false;
    Gain m_gain;
};

#endif
