/*
 * Judges each block or lid temperature against fixed limits and turns the run engine's state
 * reports into stop verdicts with a message. DealHeatTemp and DealLidTemp share one judge routine,
 * which updates the supervisor's last accepted reading and its jump and over-temperature counts in
 * place. A stopping verdict points at the count that confirmed() later clears. startRun puts the
 * first-reading markers back, so the next reading is judged as the run's first.
 */
#include "measure/RunSupervisor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QtMath>

namespace {

// How one temperature is judged.
struct Limits
{
    double firstMarker;
    double tooCold;
    double jump;
    // jumpStop and overStop count readings in total, not in a row: the counts fall back to 0 only
    // in startRun or confirmed().
    int jumpStop;
    double over;
    int overStop;
    const char *jumpMessage;
    const char *overMessage;
    bool logJump;
};

const char kTooCold[] = QT_TRANSLATE_NOOP("MeasureWidget", "室温过低!!!");
const int kLogDigits = 6;

// The engine's reports that stop a run, and their messages.
struct StopReport
{
    int state;
    const char *message;
};
const StopReport kStopReports[] = {
    {RunSupervisor::StateHeatingTooSlow, QT_TRANSLATE_NOOP("MeasureWidget", "仪器升温异常!!!")},
    {RunSupervisor::StateCoolingTooSlow, QT_TRANSLATE_NOOP("MeasureWidget", "仪器降温异常!!!")},
    {RunSupervisor::StateBlockSensorSilent, QT_TRANSLATE_NOOP("MeasureWidget", "制冷片传感器无读数!!!")},
    {RunSupervisor::StateLidSensorSilent, QT_TRANSLATE_NOOP("MeasureWidget", "热盖传感器无读数!!!")},
    {RunSupervisor::StateHeatSinkSensorSilent, QT_TRANSLATE_NOOP("MeasureWidget", "散热片传感器无读数!!!")},
};

// Block: a first reading below 10.0 stops at once. A jump above 15.0 stops on the 7th such
// reading, as does a reading above 125.0. Jumps are logged.
const Limits kBlockLimits = {
    RunSupervisor::kBlockFirstMarker, 10.0, 15.0, 7, 125.0, 7,
    QT_TRANSLATE_NOOP("MeasureWidget", "制冷片传感器异常!!!"), QT_TRANSLATE_NOOP("MeasureWidget", "制冷片超温!!!"), true};
// Lid: jumps above 30.0 stop on the 6th, readings above 125.0 stop on the 21st, and nothing is
// logged.
const Limits kLidLimits = {
    RunSupervisor::kLidFirstMarker, 10.0, 30.0, 6, 125.0, 21,
    QT_TRANSLATE_NOOP("MeasureWidget", "热盖传感器异常!!!"), QT_TRANSLATE_NOOP("MeasureWidget", "热盖超温!!!"), false};

RunSupervisor::Verdict judge(const Limits &limits, double t, double *accepted, int *jumpCount, int *overCount)
{
    RunSupervisor::Verdict verdict;
    // The marker value means no reading yet in this run.
    if (*accepted == limits.firstMarker) {
        if (t < limits.tooCold) {
            verdict.stop = true;
            verdict.message = kTooCold;
            qDebug() << QCoreApplication::translate("MeasureWidget", kTooCold);
        }
        *accepted = t;
        return verdict;
    }

    // A jump is measured from the last accepted reading, and a jumping or too-hot reading never
    // replaces it. For example, accepted 60.0 and reading 80.0 give d = 20.0 > 15.0, so the count
    // rises and 60.0 stays the reference.
    const double d = qAbs(t - *accepted);
    if (d > limits.jump) {
        *jumpCount += 1;
        if (*jumpCount < limits.jumpStop)
            return verdict;
        if (limits.logJump)
            qDebug() << "heattempter is" << QString::number(*accepted, 'g', kLogDigits) << "qAbs is"
                     << QString::number(d, 'g', kLogDigits) << "temp is" << QString::number(t, 'g', kLogDigits);
        verdict.stop = true;
        verdict.message = limits.jumpMessage;
        // The verdict points at a member of this supervisor, so confirmed() must run while that
        // supervisor exists.
        verdict.resetOnConfirm = jumpCount;
        return verdict;
    }

    if (t > limits.over) {
        *overCount += 1;
        if (*overCount < limits.overStop)
            return verdict;
        verdict.stop = true;
        verdict.message = limits.overMessage;
        verdict.resetOnConfirm = overCount;
        return verdict;
    }

    *accepted = t;
    return verdict;
}

} // namespace

void RunSupervisor::startRun()
{
    m_blockTemp = kBlockFirstMarker;
    m_lidTemp = kLidFirstMarker;
    m_lidOverCount = 0;
    m_lidJumpCount = 0;
    m_blockJumpCount = 0;
    // Each run is judged on its own readings.
    m_blockOverCount = 0;
}

RunSupervisor::Verdict RunSupervisor::DealHeatTemp(double t)
{
    return judge(kBlockLimits, t, &m_blockTemp, &m_blockJumpCount, &m_blockOverCount);
}

RunSupervisor::Verdict RunSupervisor::DealLidTemp(double t)
{
    return judge(kLidLimits, t, &m_lidTemp, &m_lidJumpCount, &m_lidOverCount);
}

RunSupervisor::Verdict RunSupervisor::DealTestStatue(int state)
{
    qDebug() << "DealTestStatue" << state;
    Verdict verdict;
    // A state missing from kStopReports, such as StateHeatSinkSensor, gives a verdict that does
    // not stop the run.
    for (const StopReport &report : kStopReports) {
        if (report.state == state) {
            verdict.stop = true;
            verdict.message = report.message;
            break;
        }
    }
    return verdict;
}

void RunSupervisor::confirmed(const Verdict &verdict)
{
    if (verdict.resetOnConfirm)
        *verdict.resetOnConfirm = 0;
}
