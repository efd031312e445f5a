/*
 * Schedules injected faults and folds the active ones into one ActiveFaults summary. setFaults()
 * wraps each fault in an inactive entry. update(), called with the current time and cycle,
 * switches each entry on and then off at most once and reports every change as a line. rebuild()
 * then recomputes the summary from scratch over the active entries, so active() matches the last
 * update. Name tables convert kinds to text for configuration and messages.
 */
#include "FaultSchedule.h"

namespace {

struct KindName
{
    Fault::Kind kind;
    const char *name;
};
const KindName kKindNames[] = {
    {Fault::LidHeaterDead, "lidHeaterDead"},
    {Fault::LidHeaterWeak, "lidHeaterWeak"},
    {Fault::HeatingWeak, "heatingWeak"},
    {Fault::CoolingWeak, "coolingWeak"},
    {Fault::SensorOpen, "sensorOpen"},
    {Fault::Spike, "spike"},
    {Fault::Runaway, "runaway"},
    {Fault::AdcOverRange, "adcOverRange"},
    {Fault::AdcUnderRange, "adcUnderRange"},
    {Fault::SpiMissing, "spiMissing"},
    {Fault::LedBlankOff, "ledBlankOff"},
    {Fault::MuxStuck, "muxStuck"},
};

// Indexed by the int value of SimSensor, so its order follows Block, Lid, HeatSink.
const char *const kSensorNames[kSimSensorCount] = {"block", "lid", "heatSink"};

} // namespace

bool Fault::kindFromName(const QString &name, Kind *kind)
{
    for (const KindName &k : kKindNames) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

QString Fault::kindName(Kind kind)
{
    for (const KindName &k : kKindNames) {
        if (k.kind == kind)
            return QLatin1String(k.name);
    }
    return QString();
}

QString Fault::describe() const
{
    QString text = kindName(kind);
    switch (kind) {
    case LidHeaterWeak:
    case HeatingWeak:
    case CoolingWeak:
        text += QStringLiteral(" factor %1").arg(factor);
        break;
    case SensorOpen:
        text += QLatin1Char(' ') + QLatin1String(kSensorNames[int(sensor)]);
        break;
    case Spike:
        // The plus sign is added by hand, since a negative delta already carries its minus: "spike
        // block +30 C" or "spike lid -5 C".
        text += QStringLiteral(" %1 %2%3 C").arg(QLatin1String(kSensorNames[int(sensor)]))
                    .arg(delta >= 0 ? QStringLiteral("+") : QString()).arg(delta);
        break;
    case AdcOverRange:
    case AdcUnderRange: {
        QStringList in;
        for (int i : inputs)
            in << QString::number(i);
        text += QStringLiteral(" input ") + in.join(QLatin1Char(','));
        break;
    }
    case SpiMissing:
        text += QLatin1Char(' ') + device;
        break;
    case MuxStuck:
        text += QStringLiteral(" bit %1 at %2").arg(bit).arg(level);
        break;
    case LidHeaterDead:
    case Runaway:
    case LedBlankOff:
        break;
    }
    return text;
}

void FaultSchedule::setFaults(const QVector<Fault> &faults)
{
    m_entries.clear();
    for (const Fault &f : faults) {
        Entry e;
        e.fault = f;
        m_entries.append(e);
    }
    // This also resets the summary, because every new entry starts inactive.
    rebuild();
}

QStringList FaultSchedule::update(double timeS, int cycle)
{
    QStringList changes;
    for (Entry &e : m_entries) {
        // A finished fault never starts again, even if its start condition still holds.
        if (e.finished)
            continue;
        const Fault &f = e.fault;
        if (!e.active) {
            // Either start condition suffices, and a fault with neither set starts at the first
            // update. Example: atTime 10 with atCycle 3 starts at 10 s or at cycle 3, whichever
            // comes first.
            const bool due = (f.atTime >= 0.0 && timeS >= f.atTime) || (f.atCycle >= 0 && cycle >= f.atCycle)
                             || (f.atTime < 0.0 && f.atCycle < 0);
            if (!due)
                continue;
            e.active = true;
            e.startedAt = timeS;
            e.startedCycle = cycle;
            changes << QStringLiteral("fault on: ") + f.describe();
        }
        // A new run starts its cycles again from 0, which also ends a cycle-bound fault.
        const bool over = (f.duration >= 0.0 && timeS >= e.startedAt + f.duration)
                          || (f.cycles >= 0 && (cycle >= e.startedCycle + f.cycles || cycle < e.startedCycle));
        // A fault can start and end in the same update; with cycles 0 both lines are reported
        // together.
        if (over) {
            e.active = false;
            e.finished = true;
            changes << QStringLiteral("fault off: ") + f.describe();
        }
    }
    if (!changes.isEmpty())
        rebuild();
    return changes;
}

void FaultSchedule::rebuild()
{
    ActiveFaults a;
    for (const Entry &e : m_entries) {
        if (!e.active)
            continue;
        const Fault &f = e.fault;
        switch (f.kind) {
        // Entries combine in list order: a dead lid heater sets zero and weak factors multiply.
        // Two lid faults of 0.5 leave 0.25, and any dead one leaves 0 whatever its position.
        case Fault::LidHeaterDead:
            a.lidPower = 0.0;
            break;
        case Fault::LidHeaterWeak:
            a.lidPower *= f.factor;
            break;
        case Fault::HeatingWeak:
            a.heatingPower *= f.factor;
            break;
        case Fault::CoolingWeak:
            a.coolingPower *= f.factor;
            break;
        case Fault::SensorOpen:
            a.sensorOpen[int(f.sensor)] = true;
            break;
        case Fault::Spike:
            // Spikes on one sensor add up.
            a.spike[int(f.sensor)] += f.delta;
            break;
        case Fault::Runaway:
            a.runaway = true;
            break;
        case Fault::AdcOverRange:
        case Fault::AdcUnderRange:
            for (int in : f.inputs) {
                // Inputs outside 0..kAdcInputs-1 are ignored.
                if (in >= 0 && in < ActiveFaults::kAdcInputs)
                    (f.kind == Fault::AdcOverRange ? a.overRange : a.underRange)[in] = true;
            }
            break;
        case Fault::SpiMissing:
            if (!a.missingDevices.contains(f.device))
                a.missingDevices << f.device;
            break;
        case Fault::LedBlankOff:
            a.ledBlankOff = true;
            break;
        case Fault::MuxStuck:
            a.muxForceMask |= 1 << f.bit;
            // The bit is forced to the level, and if two faults name the same bit the later
            // entry's level wins. Example: bit 2 at level 1 sets mask 4 and value 4.
            a.muxForceValue = (a.muxForceValue & ~(1 << f.bit)) | ((f.level ? 1 : 0) << f.bit);
            break;
        }
    }
    m_active = a;
}
