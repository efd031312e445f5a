#ifndef SERVERJSON_H
#define SERVERJSON_H

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <json/json.h>

class SampleInfoModel;

// The JSON forms of the server link: compact bodies, the text forms of their
// members, the sample object in both directions and member tests on replies.
// No jsoncpp exception leaves these functions.
class ServerJson
{
public:
    // Compact text: members in ascending name order, no blanks, one line feed.
    static QByteArray write(const Json::Value &root);
    // False when the reader rejects the bytes.
    static bool read(const QByteArray &bytes, Json::Value &root);

    // Members as the bodies carry them, always JSON strings.
    static Json::Value ascii(const QString &text);  // one byte a character, "?" beyond Latin-1
    static Json::Value utf8(const QString &text);
    static Json::Value decimal(qint64 value);
    static Json::Value sixDigits(double value);     // as QString::number(value, 'g', 6)
    // "yyyy-MM-dd hh:mm:ss" of `when`.
    static QString timeText(const QDateTime &when);

    // The 89 members of a stored result in an upload body.
    static Json::Value sampleObject(const SampleInfoModel &model, const QString &uploadTime);

    // True when `object` is an object whose member `name` is a string.
    static bool isString(const Json::Value &object, const char *name);
    // The member's text decoded as UTF-8, or read byte for byte; empty when not a string.
    static QString text(const Json::Value &object, const char *name);
    static QString latin1(const Json::Value &object, const char *name);
    // Byte-wise substring test of a string member.
    static bool contains(const Json::Value &object, const char *name, const QByteArray &word);

    // A downloaded sample: every member present and a string.
    static bool hasSampleMembers(const Json::Value &element);
    // Fills the mapped fields of `model`; false when "test_time" is no date and time.
    static bool readSample(const Json::Value &element, SampleInfoModel &model);
};

#endif
