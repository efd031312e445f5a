/*
 * Turns the run's sample records into what the loading screen shows. update first rewrites the
 * records of multi-tube panels in place through expandPanels, so the caller's records keep the
 * expanded panels after the call. It then goes over the eight tubes that have a sample ID, setting
 * each one's loaded flag, label and read holes, and folding its panel into the run programme
 * through programmeAfter. runDuration stands apart and takes the programme that update chose.
 */
#include "measure/TubeLoading.h"

#include "services/Common.h"
#include "storage/SampleInfoModel.h"

#include <algorithm>
#include <iterator>

namespace {

const QString kFollowerNote = QStringLiteral("y");
const QString kEllipsis = QStringLiteral("...");
const QChar kLineBreak = QLatin1Char('\n');

// Marks a panel with no third tube.
const int kNoPart = -1;

// A panel run over neighbouring tubes: the codes its first, second and third
// tube receive.
struct MultiTubePanel
{
    int panel;
    int parts[3];
};

// No part code in this table is itself a panel key, so a follower rewritten here is left alone
// when the loop reaches its own tube, and a second expandPanels call changes nothing further.
const MultiTubePanel kMultiTubePanels[] = {
    {61, {13, 32, -1}},   {62, {13, 32, 36}},   {63, {57, 0, -1}},    {78, {14, 71, -1}},
    {81, {86, 75, 83}},  {82, {86, 75, 83}},   {89, {75, 90, 93}},   {96, {90, 97, -1}},
    {100, {31, 101, -1}}, {108, {109, 112, -1}}, {120, {13, 57, -1}}, {121, {122, 57, -1}},
    {159, {167, 19, -1}}, {163, {167, 29, -1}}, {182, {167, 179, -1}}, {199, {109, 112, 196}},
};
// Panels run with the extra step before cycling (panel 0 counts as one too).
const int kProgramme1[] = {
    2,   4,   5,   8,   10,  11,  12,  13,  14,  15,  17,  19,  20,  21,  23,  24,  25,  26,  30,  31,  32,
    33,  34,  37,  38,  39,  55,  56,  57,  65,  67,  68,  75,  90,  104, 109, 112, 115, 117, 118, 119, 125,
    127, 128, 129, 131, 132, 134, 137, 138, 140, 141, 142, 144, 145, 147, 149, 151, 154, 155, 160, 161, 162,
    164, 165, 166, 167, 170, 173, 176, 179, 187, 188, 189, 191, 192, 193, 196, 200, 202, 834, 835, 836, 837,
    844, 845, 847, 851, 852, 854, 856, 860, 861, 866, 870, 871, 872, 873, 874, 875, 876, 877, 878,
};
// Panels that also need the longer denaturation holds; they win over the list above.
const int kProgramme2[] = {7, 22, 71, 101, 105, 118, 130};

const int kPlainExtra = 165;
const int kPreholdExtra = 765;
const int kPerHole = 14;
const int kCycling = 2662;
const int kLongCycling = 3062;

template <size_t N>
bool listed(const int (&list)[N], int value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

} // namespace

// A follower index reaches i + 2, so records needs at least ten entries; a follower copies the
// leader's sample ID even when it is empty.
void TubeLoading::expandPanels(const QList<SampleInfoModel *> &records)
{
    for (int i = 0; i < kTubes; ++i) {
        SampleInfoModel *leader = records[i];
        const auto found = std::find_if(std::begin(kMultiTubePanels), std::end(kMultiTubePanels),
                                        [leader](const MultiTubePanel &p) { return p.panel == leader->m_panelType; });
        if (found == std::end(kMultiTubePanels))
            continue;
        leader->m_panelType = PanelType(found->parts[0]);
        for (int part = 1; part < 3; ++part) {
            if (found->parts[part] == kNoPart)
                break;
            // A follower past tube 7 lands in the HEX record of tube 0 or 1,
            // which the start fills again from its own tube.
            SampleInfoModel *follower = records[i + part];
            follower->m_panelType = PanelType(found->parts[part]);
            follower->m_sampleId = leader->m_sampleId;
            follower->m_patientId = leader->m_patientId;
            follower->m_noteInfo = kFollowerNote;
        }
    }
}

// Programme 2 is sticky: once reached, the first test cannot lower it to 1, and the second list is
// checked last, so 118, present in both, yields 2. Example: from 0, panel 5 gives 1, panel 7 then
// gives 2, and panel 2 keeps 2; a panel in neither list keeps the current value.
int TubeLoading::programmeAfter(int current, int panel)
{
    int programme = current;
    if ((panel == 0 || listed(kProgramme1, panel)) && programme != 2)
        programme = 1;
    if (listed(kProgramme2, panel))
        programme = 2;
    return programme;
}

// Labels of at most 14 characters come back whole, even with a long second line. Example: 20
// characters, a break and 15 more become 14 characters plus "...", the break, then 12 characters
// plus "...".
QString TubeLoading::shortenLabel(const QString &label)
{
    if (label.size() <= kLabelLength)
        return label;
    int lineBreak = label.indexOf(kLineBreak);
    if (lineBreak < 0)
        return label.left(kLabelLength) + kEllipsis;
    QString result = label;
    if (lineBreak > kLabelLength) {
        result = label.left(kLabelLength) + kEllipsis + label.mid(lineBreak);
        lineBreak = result.indexOf(kLineBreak);
    }
    if (result.size() - lineBreak - 1 > kSecondLineLength)
        result = result.left(lineBreak + 1 + kSecondLineLength) + kEllipsis;
    return result;
}

// Example: programme 1 with 8 holes gives 765 + 14 × 8 + 2662 = 3539 seconds; programme 0 takes
// the smaller fixed part, 165, and only programme 2 the longer cycling part.
int TubeLoading::runDuration(int pcrArg, int holesInUse)
{
    return (pcrArg != 0 ? kPreholdExtra : kPlainExtra) + kPerHole * holesInUse
           + (pcrArg == 2 ? kLongCycling : kCycling);
}

TubeLoading::Result TubeLoading::update(const QList<SampleInfoModel *> &records, bool running,
                                        const ShortName &shortName)
{
    Result result;
    expandPanels(records);
    Common *common = Common::GetInstance();
    for (int t = 0; t < kTubes; ++t) {
        const SampleInfoModel *record = records[t];
        // Followers carry the leader's sample ID after expansion, so they pass this test and count
        // as loaded.
        if (record->m_sampleId.isEmpty())
            continue;
        const int panel = record->m_panelType;
        const QString name = shortName ? shortName(panel) : common->getPanelNameStrShort(PanelType(panel));
        result.tubeLoaded[t] = true;
        result.tubeText[t] = record->m_sampleId + QStringLiteral("\n") + shortenLabel(name);
        result.holeInUse[t] = true;
        // A record without a panel counts as two-channel.
        result.holeInUse[t + kTubes] = common->isTwoChannelPanel(PanelType(panel));
        result.pcrArg = programmeAfter(result.pcrArg, panel);
        result.anyLoaded = true;
    }
    // The report button is enabled only while no tube is loaded.
    result.startEnabled = result.anyLoaded && !running;
    result.reportEnabled = !result.anyLoaded;
    return result;
}
