/*
 * Builds and reads the JSON of the server link with jsoncpp. write and read turn values into
 * compact bytes and back, turning any std::exception into an empty result or false. Every body
 * member is a JSON string, made by ascii, utf8, decimal or sixDigits. sampleObject and readSample
 * map one stored result to and from its members, and hasSampleMembers is the test a downloaded
 * element must pass before readSample reads it.
 */
#include "server/ServerJson.h"

#include "storage/SampleInfoModel.h"

#include <QStringList>

#include <exception>
#include <string>
#include <vector>

namespace {

const int kSixDigits = 6;
const char kDateFormat[] = "yyyy-MM-dd";
const char kTimeFormat[] = "hh:mm:ss";
const int kDateTimeParts = 2;
const int kFieldParts = 3;

// The size comes from the array, so zero bytes inside it are kept rather than ending the string.
std::string bytesOf(const QByteArray &bytes)
{
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// The sample members other than the curves, in the order they are tested.
const char *const kSampleMembers[] = {"data_key",    "test_type", "ct",        "sample_id", "hole_num",
                                      "channel",     "result",    "test_time", "upload_time"};

// Built once, on first use: data1 to dataN, then fitting_data1 to fitting_dataN, where N is
// SampleInfoModel::CurvePoints.
const std::vector<std::string> &curveMembers()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const char *prefix : {"data", "fitting_data"}) {
            for (int i = 1; i <= SampleInfoModel::CurvePoints; ++i)
                list.push_back(prefix + std::to_string(i));
        }
        return list;
    }();
    return names;
}

// Turns a zero-based index into a one-based name: index 0 with "fitting_data" gives
// "fitting_data1".
std::string curveMember(const char *prefix, int index)
{
    return prefix + std::to_string(index + 1);
}

// Numbers travel as strings. A missing, non-string or non-numeric member yields 0 through
// QString::toInt.
int intOf(const Json::Value &object, const char *name)
{
    return ServerJson::latin1(object, name).toInt();
}

double doubleOf(const Json::Value &object, const std::string &name)
{
    // A member that is missing or not a number reads as 0.0.
    return ServerJson::latin1(object, name.c_str()).toDouble();
}

} // namespace

QByteArray ServerJson::write(const Json::Value &root)
{
    try {
        Json::FastWriter writer;
        return QByteArray::fromStdString(writer.write(root));
    } catch (const std::exception &) {
        return QByteArray();
    }
}

bool ServerJson::read(const QByteArray &bytes, Json::Value &root)
{
    try {
        Json::Reader reader;
        // Parses exactly the given byte range, so no terminating zero is needed. Comments in the
        // text are not collected.
        return reader.parse(bytes.constData(), bytes.constData() + bytes.size(), root, false);
    } catch (const std::exception &) {
        return false;
    }
}

Json::Value ServerJson::ascii(const QString &text)
{
    return Json::Value(bytesOf(text.toLatin1()));
}

Json::Value ServerJson::utf8(const QString &text)
{
    return Json::Value(bytesOf(text.toUtf8()));
}

Json::Value ServerJson::decimal(qint64 value)
{
    return Json::Value(std::to_string(value));
}

// Six significant digits: 0.1234567 becomes "0.123457" and 1234567.0 becomes "1.23457e+06".
Json::Value ServerJson::sixDigits(double value)
{
    return ascii(QString::number(value, 'g', kSixDigits));
}

QString ServerJson::timeText(const QDateTime &when)
{
    return when.date().toString(QLatin1String(kDateFormat)) + QLatin1Char(' ')
           + when.time().toString(QLatin1String(kTimeFormat));
}

Json::Value ServerJson::sampleObject(const SampleInfoModel &model, const QString &uploadTime)
{
    Json::Value sample(Json::objectValue);
    sample["sample_id"] = utf8(model.m_sampleId);
    // hole_num is written from m_pieId. readSample stores it back into both m_sbtId and m_pieId.
    sample["hole_num"] = ascii(model.m_pieId);
    sample["test_type"] = decimal(int(model.m_panelType));
    sample["ct"] = sixDigits(model.m_ctValue);
    sample["result"] = decimal(model.m_result);
    sample["test_time"] = ascii(model.m_date.toString(QLatin1String(kDateFormat)) + QLatin1Char(' ')
                                + model.m_time.toString(QLatin1String(kTimeFormat)));
    sample["upload_time"] = ascii(uploadTime);
    sample["data_key"] = ascii(model.m_key);
    // The "channel" member carries m_isDone, and readSample writes it back to the same field.
    sample["channel"] = decimal(model.m_isDone);
    // Point i goes under the one-based names, e.g. m_data[0] under "data1".
    for (int i = 0; i < SampleInfoModel::CurvePoints; ++i) {
        sample[curveMember("data", i)] = sixDigits(model.m_data[i]);
        sample[curveMember("fitting_data", i)] = sixDigits(model.m_proData[i]);
    }
    return sample;
}

bool ServerJson::isString(const Json::Value &object, const char *name)
{
    return object.isObject() && object.isMember(name) && object[name].isString();
}

QString ServerJson::text(const Json::Value &object, const char *name)
{
    return isString(object, name) ? QString::fromStdString(object[name].asString()) : QString();
}

QString ServerJson::latin1(const Json::Value &object, const char *name)
{
    // Each byte of the string becomes one character, so UTF-8 text comes out as its separate
    // bytes.
    if (!isString(object, name))
        return QString();
    const std::string bytes = object[name].asString();
    return QString::fromLatin1(bytes.data(), int(bytes.size()));
}

bool ServerJson::contains(const Json::Value &object, const char *name, const QByteArray &word)
{
    return isString(object, name) && object[name].asString().find(bytesOf(word)) != std::string::npos;
}

bool ServerJson::hasSampleMembers(const Json::Value &element)
{
    // Every member is checked for presence before any type is tested. The first missing or
    // non-string member returns false.
    if (!element.isObject())
        return false;
    for (const char *name : kSampleMembers) {
        if (!element.isMember(name))
            return false;
    }
    for (const std::string &name : curveMembers()) {
        if (!element.isMember(name))
            return false;
    }
    for (const char *name : kSampleMembers) {
        if (!element[name].isString())
            return false;
    }
    for (const std::string &name : curveMembers()) {
        if (!element[name].isString())
            return false;
    }
    return true;
}

bool ServerJson::readSample(const Json::Value &element, SampleInfoModel &model)
{
    // All members are read before test_time is checked, so a false return still leaves them set in
    // model.
    model.m_key = latin1(element, "data_key");
    model.m_panelType = PanelType(intOf(element, "test_type"));
    model.m_sampleId = text(element, "sample_id");
    model.m_sbtId = latin1(element, "hole_num");
    model.m_pieId = model.m_sbtId;
    model.m_isDone = qint8(intOf(element, "channel"));
    model.m_result = qint8(intOf(element, "result"));
    for (int i = 0; i < SampleInfoModel::CurvePoints; ++i) {
        model.m_data[i] = doubleOf(element, curveMember("data", i));
        model.m_proData[i] = doubleOf(element, curveMember("fitting_data", i));
    }
    model.m_ctValue = doubleOf(element, "ct");

    // KeepEmptyParts keeps a doubled blank as an empty part. "d  t" splits into d, "" and t; the
    // empty time then has one part and fails. Parts beyond the two used are ignored.
    const QStringList dateTime = latin1(element, "test_time").split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (dateTime.size() < kDateTimeParts)
        return false;
    const QStringList date = dateTime.at(0).split(QLatin1Char('-'), Qt::KeepEmptyParts);
    const QStringList time = dateTime.at(1).split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (date.size() < kFieldParts || time.size() < kFieldParts)
        return false;
    // No range check is made: a month of 13 gives an invalid QDate, and the call still returns
    // true.
    model.m_date = QDate(date.at(0).toInt(), date.at(1).toInt(), date.at(2).toInt());
    model.m_time = QTime(time.at(0).toInt(), time.at(1).toInt(), time.at(2).toInt(), 0);
    return true;
}
