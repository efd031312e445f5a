#ifndef INITEXT_H
#define INITEXT_H

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

// The settings files' INI form, turned into keys and values and back in
// memory, read and written as the settings library (QSettings) reads and
// writes INI files without a text codec: what one writes the other reads as
// the same values, and files of either kind stay as they are.
//
// The settings store needs this apart from the library: the library turns
// text into values only through a file of its own, which takes scratch space
// that may be full, and it shares what it has set among every object of the
// process, so it cannot tell what a file on disk holds. Here reading needs
// nothing but the text.
class IniText
{
public:
    using Values = QMap<QString, QVariant>;

    // A value in a form the settings never take (a serialised variant, a
    // rectangle, a list holding such values), kept as the text it reads as,
    // and written back so that it reads the same.
    struct Verbatim
    {
        QStringList parts;  // one text, or the items of a list
        bool isList = false;
        bool operator==(const Verbatim &other) const { return parts == other.parts && isList == other.isList; }
    };

    // Every key of `text` with its value: a text (QString), a list of texts
    // (QStringList, for commas outside quotes), bytes (QByteArray), nothing
    // (an invalid QVariant) or a Verbatim. False when the text is no valid
    // INI text as the library judges it (a group with no closing bracket, a
    // line with neither "=" nor a comment); the values of its other lines
    // are read all the same.
    static bool parse(const QByteArray &text, Values *values);

    // The INI text of `values`: the top-level keys under [General] first,
    // then every group in the order of its name, keys in the order of theirs.
    static QByteArray render(const Values &values);

    // Whether two sets of values are the same, as they would read from a file.
    static bool same(const Values &a, const Values &b);
};

Q_DECLARE_METATYPE(IniText::Verbatim)

#endif
