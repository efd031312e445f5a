#ifndef SCENARIO_H
#define SCENARIO_H

#include "AmplificationCurve.h"
#include "FaultSchedule.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// What the simulated instrument holds and what goes wrong with it: the curve
// of every tube and channel, the room, the optical crosstalk and the faults
// to inject. Read from a JSON file (format in sim/README.md).
struct Scenario
{
    static constexpr int kTubes = 8;
    static constexpr int kHoles = 16; // hole t: FAM of tube t; hole t + 8: HEX of tube t

    QString name;
    bool hasSeed = false;
    quint64 seed = 1;
    double ambient = 25.0;   // °C
    double crosstalk = 0.02; // share of the other channel's rise seen in a channel
    QVector<CurveSpec> curves = QVector<CurveSpec>(kHoles);
    QVector<Fault> faults;

    static bool fromJson(const QByteArray &json, Scenario *scenario, QString *error);
    static bool load(const QString &path, Scenario *scenario, QString *error);
    // The scenario built into the simulator (scenarios/default.json).
    static Scenario builtIn();
};

#endif
