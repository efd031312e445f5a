/*
 * Reads a JSON scenario into a Scenario, failing with a message that names the place, such as
 * "tubes[2].fam", when a key is unknown or a value has the wrong type or range. fromJson reads the
 * top-level settings, then each tube's FAM and HEX curves, then each fault through readFault. It
 * builds everything in a local copy and writes *scenario only after the whole document has parsed,
 * so a failed load leaves the caller's scenario as it was. A key that is absent keeps the default
 * already held in the target struct. load adds file reading and the path to the message, and
 * builtIn loads the scenario compiled into the resources.
 */
#include "Scenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

// Registers the "scenarios" resource so that ":/scenarios/..." paths resolve; builtIn calls it
// before loading. It sits outside the anonymous namespace because Q_INIT_RESOURCE cannot be used
// inside a namespace.
static void initScenarioResources()
{
    Q_INIT_RESOURCE(scenarios);
}

namespace {

// Set before "duration" is read, so a scenario that gives its own duration overrides it.
constexpr double kSpikeSeconds = 0.2; // a spike is short unless told otherwise

// Every key a scenario may hold: a misspelt key is an error, not a silent default.
bool checkKeys(const QJsonObject &o, const QStringList &allowed, const QString &where, QString *error)
{
    // Stops at the first key not in the list. An empty object passes.
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!allowed.contains(it.key())) {
            *error = QStringLiteral("%1: unknown key \"%2\"").arg(where, it.key());
            return false;
        }
    }
    return true;
}

// An absent key counts as success and leaves *value untouched, which is how every default
// survives. A present value that is a string, bool or null fails.
bool readNumber(const QJsonObject &o, const QString &key, double *value, const QString &where, QString *error)
{
    if (!o.contains(key))
        return true;
    if (!o.value(key).isDouble()) {
        *error = QStringLiteral("%1: \"%2\" must be a number").arg(where, key);
        return false;
    }
    *value = o.value(key).toDouble();
    return true;
}

bool readInt(const QJsonObject &o, const QString &key, int *value, const QString &where, QString *error)
{
    // Starts from the current int so that an absent key keeps it. A present number is truncated
    // toward zero: 2.9 becomes 2 and -0.5 becomes 0.
    double v = *value;
    if (!readNumber(o, key, &v, where, error))
        return false;
    *value = int(v);
    return true;
}

// Fields the object omits keep what *curve already held. The chain of && below stops at the first
// bad field, with its message already set.
bool readCurve(const QJsonValue &v, CurveSpec *curve, const QString &where, QString *error)
{
    if (!v.isObject()) {
        *error = where + QStringLiteral(": a curve must be an object");
        return false;
    }
    const QJsonObject o = v.toObject();
    static const QStringList keys = {QStringLiteral("shape"),     QStringLiteral("ct"),
                                     QStringLiteral("amplitude"), QStringLiteral("steepness"),
                                     QStringLiteral("noise"),     QStringLiteral("baseline"),
                                     QStringLiteral("slope"),     QStringLiteral("height"),
                                     QStringLiteral("cycle")};
    if (!checkKeys(o, keys, where, error))
        return false;
    // "shape" is optional, but a name that shapeFromName rejects fails the curve.
    if (o.contains(QStringLiteral("shape"))
        && !CurveSpec::shapeFromName(o.value(QStringLiteral("shape")).toString(), &curve->shape)) {
        *error = QStringLiteral("%1: unknown shape \"%2\"").arg(where, o.value(QStringLiteral("shape")).toString());
        return false;
    }
    return readNumber(o, QStringLiteral("ct"), &curve->ct, where, error)
           && readNumber(o, QStringLiteral("amplitude"), &curve->amplitude, where, error)
           && readNumber(o, QStringLiteral("steepness"), &curve->steepness, where, error)
           && readNumber(o, QStringLiteral("noise"), &curve->noise, where, error)
           && readNumber(o, QStringLiteral("baseline"), &curve->baseline, where, error)
           && readNumber(o, QStringLiteral("slope"), &curve->slope, where, error)
           && readNumber(o, QStringLiteral("height"), &curve->height, where, error)
           && readInt(o, QStringLiteral("cycle"), &curve->atCycle, where, error);
}

struct NamedInput
{
    const char *name;
    // Up to two ADC input numbers; -1 marks an unused slot.
    int inputs[2];
};
// The converter's inputs by what they read; the lid has one input per sensor variant.
const NamedInput kNamedInputs[] = {
    {"photodiode", {1, -1}}, {"block", {2, -1}}, {"heatSink", {3, -1}}, {"lid", {4, 5}},
};

// Accepts one value or an array of them. A number must be 1 to 5. A name expands to all of its
// inputs, so ["block", 1] gives [2, 1] and "lid" gives [4, 5]. Repeats are appended as they come.
bool readInputs(const QJsonValue &v, QVector<int> *inputs, const QString &where, QString *error)
{
    const QJsonArray list = v.isArray() ? v.toArray() : QJsonArray{v};
    for (const QJsonValue &item : list) {
        if (item.isDouble()) {
            const int in = item.toInt();
            if (in < 1 || in > 5) {
                *error = where + QStringLiteral(": ADC inputs are 1 to 5");
                return false;
            }
            inputs->append(in);
            continue;
        }
        bool found = false;
        for (const NamedInput &n : kNamedInputs) {
            if (item.toString() == QLatin1String(n.name)) {
                for (int in : n.inputs) {
                    // Skips the -1 slot of names that have a single input.
                    if (in > 0)
                        inputs->append(in);
                }
                found = true;
            }
        }
        if (!found) {
            *error = QStringLiteral("%1: unknown input \"%2\"").arg(where, item.toString());
            return false;
        }
    }
    return true;
}

// Reads the fault's "sensor" key. A missing key or a name outside the table fails.
bool readSensor(const QJsonObject &o, SimSensor *sensor, const QString &where, QString *error)
{
    static const struct
    {
        const char *name;
        SimSensor sensor;
    } kSensors[] = {{"block", SimSensor::Block}, {"lid", SimSensor::Lid}, {"heatSink", SimSensor::HeatSink}};
    const QString name = o.value(QStringLiteral("sensor")).toString();
    for (const auto &s : kSensors) {
        if (name == QLatin1String(s.name)) {
            *sensor = s.sensor;
            return true;
        }
    }
    *error = QStringLiteral("%1: \"sensor\" must be block, lid or heatSink").arg(where);
    return false;
}

// "kind" is read first because the rest depends on it: a Spike's default duration must be in place
// before "duration" may override it, and the switch reads only the fields that kind uses. Keys
// that belong to other kinds pass checkKeys and are simply not read.
bool readFault(const QJsonValue &v, Fault *fault, const QString &where, QString *error)
{
    if (!v.isObject()) {
        *error = where + QStringLiteral(": a fault must be an object");
        return false;
    }
    const QJsonObject o = v.toObject();
    static const QStringList keys = {QStringLiteral("kind"),   QStringLiteral("factor"), QStringLiteral("sensor"),
                                     QStringLiteral("delta"),  QStringLiteral("input"),  QStringLiteral("device"),
                                     QStringLiteral("bit"),    QStringLiteral("level"),  QStringLiteral("at"),
                                     QStringLiteral("duration"), QStringLiteral("cycles")};
    if (!checkKeys(o, keys, where, error))
        return false;
    if (!Fault::kindFromName(o.value(QStringLiteral("kind")).toString(), &fault->kind)) {
        *error = QStringLiteral("%1: unknown kind \"%2\"").arg(where, o.value(QStringLiteral("kind")).toString());
        return false;
    }
    if (fault->kind == Fault::Spike)
        fault->duration = kSpikeSeconds;
    if (!readNumber(o, QStringLiteral("factor"), &fault->factor, where, error)
        || !readNumber(o, QStringLiteral("delta"), &fault->delta, where, error)
        || !readInt(o, QStringLiteral("bit"), &fault->bit, where, error)
        || !readInt(o, QStringLiteral("level"), &fault->level, where, error)
        || !readNumber(o, QStringLiteral("duration"), &fault->duration, where, error)
        || !readInt(o, QStringLiteral("cycles"), &fault->cycles, where, error))
        return false;
    // Checked for every kind, so a bit outside 0 to 3 fails even where the kind does not use it.
    if (fault->bit < 0 || fault->bit > 3) {
        *error = where + QStringLiteral(": \"bit\" is 0 to 3");
        return false;
    }
    switch (fault->kind) {
    case Fault::SensorOpen:
    case Fault::Spike:
        // Sensor faults need "sensor". ADC range faults need "input", which may be a number, a
        // name or an array of them.
        if (!readSensor(o, &fault->sensor, where, error))
            return false;
        break;
    case Fault::AdcOverRange:
    case Fault::AdcUnderRange:
        if (!o.contains(QStringLiteral("input"))) {
            *error = where + QStringLiteral(": \"input\" is required");
            return false;
        }
        if (!readInputs(o.value(QStringLiteral("input")), &fault->inputs, where, error))
            return false;
        break;
    case Fault::SpiMissing:
        fault->device = o.value(QStringLiteral("device")).toString();
        // Only the prefix is checked, so any path under /dev/spidev is accepted here.
        if (!fault->device.startsWith(QLatin1String("/dev/spidev"))) {
            *error = where + QStringLiteral(": \"device\" must name a /dev/spidevB.C device");
            return false;
        }
        break;
    default:
        break;
    }
    // "at" may give a time, a cycle or both. A value that is not an object converts to an empty
    // object and adds nothing.
    if (o.contains(QStringLiteral("at"))) {
        const QJsonObject at = o.value(QStringLiteral("at")).toObject();
        if (!checkKeys(at, {QStringLiteral("time"), QStringLiteral("cycle")}, where + QStringLiteral(".at"), error)
            || !readNumber(at, QStringLiteral("time"), &fault->atTime, where, error)
            || !readInt(at, QStringLiteral("cycle"), &fault->atCycle, where, error))
            return false;
    }
    return true;
}

} // namespace

bool Scenario::fromJson(const QByteArray &json, Scenario *scenario, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Tells a parse error, with its byte offset, apart from valid JSON whose top level is not an
    // object, such as an array.
    if (!doc.isObject()) {
        *error = parseError.error != QJsonParseError::NoError
                     ? QStringLiteral("not valid JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString())
                     : QStringLiteral("the scenario must be a JSON object");
        return false;
    }
    const QJsonObject o = doc.object();
    static const QStringList keys = {QStringLiteral("name"),      QStringLiteral("seed"),  QStringLiteral("ambient"),
                                     QStringLiteral("crosstalk"), QStringLiteral("tubes"), QStringLiteral("faults")};
    Scenario s;
    if (!checkKeys(o, keys, QStringLiteral("scenario"), error))
        return false;
    s.name = o.value(QStringLiteral("name")).toString();
    // The seed is stored only when present, and hasSeed records that it was given.
    if (o.contains(QStringLiteral("seed"))) {
        double seed = 0;
        if (!readNumber(o, QStringLiteral("seed"), &seed, QStringLiteral("scenario"), error))
            return false;
        s.hasSeed = true;
        s.seed = quint64(seed);
    }
    if (!readNumber(o, QStringLiteral("ambient"), &s.ambient, QStringLiteral("scenario"), error)
        || !readNumber(o, QStringLiteral("crosstalk"), &s.crosstalk, QStringLiteral("scenario"), error))
        return false;

    QSet<int> seenTubes;
    // A missing "tubes" gives an empty array. Tubes that are not listed keep the default curves.
    const QJsonArray tubes = o.value(QStringLiteral("tubes")).toArray();
    for (int i = 0; i < tubes.size(); ++i) {
        const QString where = QStringLiteral("tubes[%1]").arg(i);
        const QJsonObject t = tubes.at(i).toObject();
        if (!checkKeys(t, {QStringLiteral("tube"), QStringLiteral("fam"), QStringLiteral("hex")}, where, error))
            return false;
        const int tube = t.value(QStringLiteral("tube")).toInt(-1);
        // toInt(-1) turns a missing or non-numeric tube into -1, which fails here. A second entry
        // for tube 3 fails the same way.
        if (tube < 0 || tube >= kTubes || seenTubes.contains(tube)) {
            *error = where + QStringLiteral(": \"tube\" must be 0 to 7, each once");
            return false;
        }
        seenTubes.insert(tube);
        if (t.contains(QStringLiteral("fam"))
            && !readCurve(t.value(QStringLiteral("fam")), &s.curves[tube], where + QStringLiteral(".fam"), error))
            return false;
        // The HEX curve of tube t fills hole t + 8, after the eight FAM holes.
        if (t.contains(QStringLiteral("hex"))
            && !readCurve(t.value(QStringLiteral("hex")), &s.curves[tube + kTubes], where + QStringLiteral(".hex"),
                          error))
            return false;
    }

    // Faults keep their file order.
    const QJsonArray faults = o.value(QStringLiteral("faults")).toArray();
    for (int i = 0; i < faults.size(); ++i) {
        Fault f;
        if (!readFault(faults.at(i), &f, QStringLiteral("faults[%1]").arg(i), error))
            return false;
        s.faults.append(f);
    }
    *scenario = s;
    return true;
}

// A parse error gets the path in front of it, for example "x.json: tubes[0]: unknown key ...".
bool Scenario::load(const QString &path, Scenario *scenario, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!fromJson(file.readAll(), scenario, error)) {
        *error = path + QStringLiteral(": ") + *error;
        return false;
    }
    return true;
}

// The resource is part of the program, so a failure to load it ends the process through qFatal.
Scenario Scenario::builtIn()
{
    initScenarioResources();
    Scenario s;
    QString error;
    if (!load(QStringLiteral(":/scenarios/default.json"), &s, &error))
        qFatal("built-in scenario: %s", qPrintable(error));
    return s;
}
