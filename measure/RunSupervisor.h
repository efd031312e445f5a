#ifndef RUNSUPERVISOR_H
#define RUNSUPERVISOR_H

#include <QString>

// Judges the block and lid temperatures and the run engine's fault reports
// during a run: keeps the last accepted readings, counts jumps and
// over-temperature readings, and says when the run must be stopped and with
// which message. No widgets; the measure screen carries out the verdicts.
class RunSupervisor
{
public:
    // What to do with a reading or report.
    struct Verdict
    {
        bool stop = false;
        // Untranslated message text (context MeasureWidget); empty: none.
        const char *message = nullptr;
        // The count that the message's confirmation resets.
        int *resetOnConfirm = nullptr;
    };

    // Engine fault reports.
    enum EngineState {
        StateHeatSinkSensor = 0,
        StateHeatingTooSlow = 1,
        StateCoolingTooSlow = 2,
        // A sensor with no plausible reading for a sustained time.
        StateBlockSensorSilent = 3,
        StateLidSensorSilent = 4,
        StateHeatSinkSensorSilent = 5
    };

    // The start of a run: first-reading markers back, every count cleared.
    void startRun();

    Verdict DealHeatTemp(double t);
    Verdict DealLidTemp(double t);
    Verdict DealTestStatue(int state);
    // The user confirmed the verdict's message.
    static void confirmed(const Verdict &verdict);

    double m_blockTemp = kBlockFirstMarker;
    double m_lidTemp = kLidFirstMarker;
    int m_lidOverCount = 0;
    int m_lidJumpCount = 0;
    int m_blockJumpCount = 0;
    int m_blockOverCount = 0;

    static constexpr double kBlockFirstMarker = 20.0;
    static constexpr double kLidFirstMarker = 0.0;
};

#endif
