/*
 * Converts INI text into a map from keys to QVariants and back again, following the escaping rules
 * of the settings library. parse walks the text with readLine, which gives the span of each
 * logical line and the position of its first unquoted "=". A group header sets a prefix for the
 * keys that follow it. unescapedKey and unescapedValue undo the escaping of each key and value,
 * and valueOf or listValueOf then give the text a type. render sorts keys into groups by the part
 * before their first "/", then writes them through escapedKey and appendValue; same compares two
 * maps entry by entry in key order.
 */
#include "services/IniText.h"

#include <QStringList>
#include <QVector>

#include <cstring>

namespace {

// What may stand before a line's first character.
bool isSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// The characters that can end a line or change how the rest of it reads.
bool isSpecial(char ch)
{
    return ch == '\n' || ch == '\r' || ch == '"' || ch == ';' || ch == '=' || ch == '\\';
}

// Accepts the same digits that QByteArray::toInt reads in base 16, so the writer and the reader
// agree on where a "\x" escape ends.
bool isHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// Callers pass only characters that isHexDigit accepted, so the last branch is reached only for
// 'A' to 'F'.
int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return ch - 'A' + 10;
}

// start and equals are absolute indexes into the data, and length counts the bytes from start.
struct Line
{
    int start = 0;
    int length = 0;
    int equals = -1;  // the first "=" outside quotes, or -1
};

// The next line of `data` from `*pos`: leading blanks and comment lines
// skipped. A value in quotes, or a line ending in a backslash, goes on over
// the line break; a ";" outside quotes ends the line (a comment follows).
bool readLine(const QByteArray &data, int *pos, Line *line)
{
    // Leading blanks include line breaks, so empty lines are skipped here before the scan begins.
    const int size = data.size();
    bool inQuotes = false;
    line->equals = -1;
    int start = *pos;
    while (start < size && isSpace(data.at(start)))
        ++start;

    int i = start;
    bool ended = false;
    while (i < size && !ended) {
        // i is already past ch, so i - 1 is the index of ch, and i == start + 1 means ch is the
        // first character of the line.
        char ch = data.at(i++);
        if (!isSpecial(ch))
            continue;
        if (ch == '=') {
            if (!inQuotes && line->equals == -1)
                line->equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            // A break standing first moves the start past it, so a line never begins with a break.
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // Stepping back leaves *pos on the break, and the next call skips it as a leading
                // blank.
                --i;
                ended = true;
            }
        } else if (ch == '\\') {
            // The backslash takes the next byte with it, so an escaped quote does not toggle
            // inQuotes and an escaped ';' or break does not end the line. A "\r\n" or "\n\r" pair
            // after it counts as one break.
            if (i < size) {
                const char next = data.at(i++);
                if (i < size) {
                    const char after = data.at(i);
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (i == start + 1) {  // ';' first on its line: a comment line
            // The comment runs to the end of its line. The blanks after it are skipped too, and
            // the scan starts over on the next line.
            while (i < size && (ch = data.at(i)) != '\n' && ch != '\r')
                ++i;
            while (i < size && isSpace(data.at(i)))
                ++i;
            start = i;
        } else if (!inQuotes) {
            // The ';' is left for the next call. There it stands first after the blanks, so the
            // branch above skips it as a comment line.
            --i;
            ended = true;
        }
    }
    *pos = i;
    line->start = start;
    line->length = i - start;
    // This is false only when nothing is left between start and the stop, which is what ends
    // parse's loop.
    return line->length > 0;
}

// A key or group name: "%XX" and "%UXXXX" stand for one character, a
// backslash for "/", every other byte for the Latin-1 character it is.
QString unescapedKey(const QByteArray &data, int from, int to)
{
    QString result;
    int i = from;
    while (i < to) {
        const char ch = data.at(i);
        if (ch == '\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        // A "%" in the last position has no room for digits and is kept as it is.
        if (ch != '%' || i == to - 1) {
            result += QLatin1Char(ch);
            ++i;
            continue;
        }
        int digits = 2;
        int first = i + 1;
        // i + 1 is inside the range because the check above ruled out i == to - 1.
        if (data.at(i + 1) == 'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        // Too few bytes left, or bytes that are not hex digits (as in "%zz"), leave ok false. The
        // "%" is then kept as it is and the following bytes are read as plain characters. For
        // example, "a%20b" becomes "a b".
        const int code = first + digits > to ? 0 : data.mid(first, digits).toInt(&ok, 16);
        if (!ok) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(code);
        // Resuming after the digits also skips the "U", which first already moved past.
        i = first + digits;
    }
    return result;
}

// Removes trailing spaces and tabs, but never at indexes below limit, so blanks that came from an
// escape or from inside quotes survive.
void chopTrailingBlanks(QString *text, int limit)
{
    int n = text->size() - 1;
    while (n >= limit && (text->at(n) == QLatin1Char(' ') || text->at(n) == QLatin1Char('\t')))
        text->truncate(n--);
}

const char *escapeCode(char ch)
{
    // Each pair is an escape letter and the character it stands for. The returned pointer points
    // into this static table and stays valid.
    static const char codes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                    {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    for (const auto &code : codes) {
        if (code[0] == ch)
            return &code[1];
    }
    return nullptr;
}

// A value as text, or as a list of texts when a comma stands outside
// quotes: quotes and escapes undone, blanks around it dropped.
bool unescapedValue(const QByteArray &data, int from, int to, QString *text, QStringList *list)
{
    // quoted tells whether the current item held quotes, which keeps its trailing blanks.
    // chopAtEnd turns false when the value ends inside an escape.
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    bool chopAtEnd = true;
    int i = from;
    const auto skipBlanks = [&] {
        while (i < to && (data.at(i) == ' ' || data.at(i) == '\t'))
            ++i;
    };
    // Reads the digits of a numeric escape and appends its character (the
    // low 16 bits of the number, however many digits it has); false when
    // the value ends within it.
    const auto numericEscape = [&](uint value, uint base) {
        // value is unsigned and wraps around, and QChar keeps only the low 16 bits.
        for (;;) {
            if (i >= to) {
                *text += QChar(value);
                return false;
            }
            const char ch = data.at(i);
            const bool digit = base == 16 ? isHexDigit(ch) : (ch >= '0' && ch <= '7');
            if (!digit) {
                *text += QChar(value);
                return true;
            }
            value = value * base + uint(base == 16 ? hexValue(ch) : ch - '0');
            ++i;
        }
    };

    skipBlanks();
    // chopLimit moves past each escape and each closing quote, so the blanks they produced are not
    // chopped.
    int chopLimit = text->size();
    while (i < to) {
        const char ch = data.at(i);
        if (ch == '\\') {
            ++i;
            if (i >= to) {
                chopAtEnd = false;
                break;
            }
            const char escaped = data.at(i++);
            if (const char *code = escapeCode(escaped)) {
                *text += QLatin1Char(*code);
            } else if (escaped == 'x') {
                if (i >= to) {
                    chopAtEnd = false;
                    break;
                }
                // A "\x" with no hex digit after it adds nothing. The digit test comes first, so
                // numericEscape is not entered in that case.
                if (isHexDigit(data.at(i)) && !numericEscape(0, 16)) {
                    chopAtEnd = false;
                    break;
                }
            } else if (escaped >= '0' && escaped <= '7') {
                // The first octal digit is already consumed as `escaped`, so it seeds the value.
                if (!numericEscape(uint(escaped - '0'), 8)) {
                    chopAtEnd = false;
                    break;
                }
            } else if ((escaped == '\n' || escaped == '\r') && i < to) {
                // A line continued: "\n", "\r", "\r\n" and "\n\r" all end a line.
                const char next = data.at(i);
                // The second character is taken only when it differs from the first, so "\"
                // followed by "\n\n" continues the line and keeps the second break as text.
                if ((next == '\n' || next == '\r') && next != escaped)
                    ++i;
            }
            // An escape that is not known falls through every branch above and adds nothing, but
            // still moves chopLimit.
            chopLimit = text->size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text->size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingBlanks(text, chopLimit);
            if (!isList) {
                isList = true;
                list->clear();
            }
            list->append(*text);
            text->clear();
            quoted = false;
            ++i;
            skipBlanks();
            // The text was just cleared, so the next item may be chopped back to its start.
            chopLimit = 0;
        } else {
            // A run of plain bytes is copied in one step. Each byte becomes the Latin-1 character
            // of the same value.
            int j = i + 1;
            while (j < to && data.at(j) != '\\' && data.at(j) != '"' && data.at(j) != ',')
                ++j;
            *text += QString::fromLatin1(data.constData() + i, j - i);
            i = j;
        }
    }
    if (chopAtEnd && !quoted)
        chopTrailingBlanks(text, chopLimit);
    // The item after the last comma is still in text and is appended only here.
    if (isList)
        list->append(*text);
    return isList;
}

bool isVerbatimForm(const QString &text)
{
    // These forms are kept as their text in a Verbatim, because no type is built for them.
    static const char *const forms[] = {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("};
    if (!text.endsWith(QLatin1Char(')')))
        return false;
    for (const char *form : forms) {
        if (text.startsWith(QLatin1String(form)))
            return true;
    }
    return false;
}

QVariant valueOf(const QString &text)
{
    if (text.startsWith(QLatin1Char('@'))) {
        if (text.endsWith(QLatin1Char(')'))) {
            // The offsets 11 and 8 are the lengths of "@ByteArray(" and "@String(". The trailing
            // ")" is dropped as well.
            if (text.startsWith(QLatin1String("@ByteArray(")))
                return QVariant(text.mid(11, text.size() - 12).toLatin1());
            if (text.startsWith(QLatin1String("@String(")))
                return QVariant(text.mid(8, text.size() - 9));
            if (isVerbatimForm(text))
                return QVariant::fromValue(IniText::Verbatim{{text}, false});
            if (text == QLatin1String("@Invalid()"))
                return QVariant();
        }
        // "@@" stands for a text that began with one "@". Any other text starting with "@" is kept
        // whole as a string.
        if (text.startsWith(QLatin1String("@@")))
            return QVariant(text.mid(1));
    }
    return QVariant(text);
}

QVariant listValueOf(const QStringList &list)
{
    // If even one item has a single "@", the whole list goes into the Verbatim unchanged,
    // including the "@@" items already reduced in the copy. For example, ["@@a", "b"] gives ["@a",
    // "b"].
    QStringList texts = list;
    for (QString &item : texts) {
        if (!item.startsWith(QLatin1Char('@')))
            continue;
        if (!item.startsWith(QLatin1String("@@")))
            return QVariant::fromValue(IniText::Verbatim{list, true});
        item.remove(0, 1);
    }
    return QVariant(texts);
}

const char kHexDigits[] = "0123456789ABCDEF";

QByteArray escapedKey(const QString &key)
{
    QByteArray result;
    result.reserve(key.size());
    for (int i = 0; i < key.size(); ++i) {
        const ushort ch = key.at(i).unicode();
        // A backslash just before the "=" would take it for an escape.
        if (ch == '/' && i + 1 < key.size()) {
            result += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                   || ch == '-' || ch == '.') {
            result += char(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            // ch is at most 0xFF here, so two uppercase hex digits cover it. A space, for example,
            // becomes "%20".
            result += kHexDigits[ch / 16];
            result += kHexDigits[ch % 16];
        } else {
            // The four hex digits are written from the highest nibble down, matching the "%UXXXX"
            // form that unescapedKey reads.
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += kHexDigits[(ch >> shift) & 0xF];
        }
    }
    return result;
}

void appendEscaped(const QString &text, QByteArray *out)
{
    // The opening quote is inserted at startPos, so only this value is wrapped, not what out held
    // before.
    const int startPos = out->size();
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    for (const QChar qch : text) {
        const ushort ch = qch.unicode();
        // Unquoted, these would end the line, start a comment, split a list or be taken for the
        // key's "=".
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        // A hex digit right after a numeric escape would be read as part of it.
        if (escapeNextIfHex && ch < 0x80 && isHexDigit(char(ch))) {
            *out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (ch) {
        case '\0':
            *out += "\\0";
            escapeNextIfHex = true;
            break;
        case '\a': *out += "\\a"; break;
        case '\b': *out += "\\b"; break;
        case '\f': *out += "\\f"; break;
        case '\n': *out += "\\n"; break;
        case '\r': *out += "\\r"; break;
        case '\t': *out += "\\t"; break;
        case '\v': *out += "\\v"; break;
        case '"':
        case '\\':
            *out += '\\';
            *out += char(ch);
            break;
        default:
            // Control characters and anything from 0x7F up become "\x" with as many digits as
            // needed. For example, U+00E9 becomes "\xe9", so the next hex digit must be escaped
            // too.
            if (ch <= 0x1F || ch >= 0x7F) {
                *out += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfHex = true;
            } else {
                *out += char(ch);
            }
        }
    }
    // A space at either end would be dropped as a blank when read back, so it is kept by quotes.
    // An empty text writes nothing and is never quoted.
    if (needsQuotes || (startPos < out->size() && (out->at(startPos) == ' ' || out->at(out->size() - 1) == ' '))) {
        out->insert(startPos, '"');
        *out += '"';
    }
}

// A text as a value: one beginning with "@" is marked so that it reads back
// as that text, and so is one holding a NUL character (but in a list, where
// the escape alone keeps it).
QString textForm(const QString &text, bool inList)
{
    if (!inList && text.contains(QChar::Null))
        return QLatin1String("@String(") + text + QLatin1Char(')');
    if (text.startsWith(QLatin1Char('@')))
        return QLatin1Char('@') + text;
    return text;
}

void appendList(const QStringList &list, bool marked, QByteArray *out)
{
    // An empty list is written as "@Invalid()", which reads back as an invalid QVariant, not as an
    // empty list.
    if (list.isEmpty())
        *out += "@Invalid()";
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0)
            *out += ", ";
        // Verbatim items are written as they were read. Other items go through textForm, so a
        // leading "@" is doubled.
        appendEscaped(marked ? list.at(i) : textForm(list.at(i), true), out);
    }
}

void appendValue(const QVariant &value, QByteArray *out)
{
    // A Verbatim is written as its own text, so parse reads it back as an equal Verbatim.
    if (value.userType() == qMetaTypeId<IniText::Verbatim>()) {
        const IniText::Verbatim verbatim = value.value<IniText::Verbatim>();
        if (verbatim.isList)
            appendList(verbatim.parts, true, out);
        else
            appendEscaped(verbatim.parts.value(0), out);
    } else if (!value.isValid()) {
        *out += "@Invalid()";
    } else if (value.userType() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        // Each byte is written as the Latin-1 character of the same value and then escaped. For
        // example, the bytes {0x00, 'a'} become "@ByteArray(\0\x61)", and valueOf's toLatin1
        // restores them.
        appendEscaped(QLatin1String("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')'),
                      out);
    } else if (value.userType() == QMetaType::QStringList) {
        appendList(value.toStringList(), false, out);
    } else {
        // Types not handled above are written as their toString text.
        appendEscaped(textForm(value.toString(), false), out);
    }
}

} // namespace

bool IniText::parse(const QByteArray &text, Values *values)
{
    // insert replaces an existing key, so when a key appears more than once, the last line with it
    // wins.
    values->clear();
    bool valid = true;
    QString group;  // with its trailing "/", empty for the top level
    int pos = 0;
    Line line;
    while (readLine(text, &pos, &line)) {
        const int end = line.start + line.length;
        if (text.at(line.start) == '[') {
            // Looked for within the line only: lines that open a group and
            // never close it would otherwise each search the rest of the file.
            const char *found = static_cast<const char *>(
                std::memchr(text.constData() + line.start, ']', size_t(line.length)));
            const int close = found ? int(found - text.constData()) : -1;
            QByteArray name;
            // Without a "]", the rest of the line becomes the name. The text is marked invalid,
            // but reading goes on.
            if (close == -1) {
                valid = false;
                name = text.mid(line.start + 1, line.length - 1);
            } else {
                name = text.mid(line.start + 1, close - line.start - 1);
            }
            name = name.trimmed();
            // "general" in any case means the top level. "%general" names a real group that render
            // wrote with the mark, and the mark is dropped again here.
            if (qstricmp(name.constData(), "general") == 0)
                group.clear();
            else if (qstricmp(name.constData(), "%general") == 0)
                group = QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
            else
                group = unescapedKey(name, 0, name.size()) + QLatin1Char('/');
            continue;
        }
        // A line with no "=" gives no value. Only a line starting with ';' leaves the text valid.
        if (line.equals == -1) {
            if (text.at(line.start) != ';')
                valid = false;
            continue;
        }
        int keyEnd = line.equals;
        // Blanks before the "=" are trimmed from the key. readLine already skipped those at the
        // start.
        while (keyEnd > line.start && (text.at(keyEnd - 1) == ' ' || text.at(keyEnd - 1) == '\t'))
            --keyEnd;
        // The group ends in "/" or is empty, so a key such as x under [a] becomes "a/x".
        const QString key = group + unescapedKey(text, line.start, keyEnd);
        QString value;
        QStringList list;
        if (unescapedValue(text, line.equals + 1, end, &value, &list))
            values->insert(key, listValueOf(list));
        else
            values->insert(key, valueOf(value));
    }
    return valid;
}

QByteArray IniText::render(const Values &values)
{
    struct Group
    {
        // topLevel decides whether the header is "General" or the escaped group name.
        bool topLevel = false;
        QString name;
        QVector<QPair<QString, QVariant>> entries;
    };
    // The top-level keys (no "/") first, under [General], then the groups
    // in the order of their names; keys in the order of theirs.
    QMap<QString, Group> named;
    Group topLevel{true, QString(), {}};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Only the first "/" splits the key. For example, "a/b/c" goes under [a] as "b/c", which
        // escapedKey writes as "b\c".
        const int slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0) {
            topLevel.entries.append({it.key(), it.value()});
            continue;
        }
        const QString name = it.key().left(slash);
        // named is a QMap, so the groups come out ordered by name. values is also a QMap, so the
        // keys arrive already in order.
        Group &group = named[name];
        group.name = name;
        group.entries.append({it.key().mid(slash + 1), it.value()});
    }
    QVector<Group> groups;
    if (!topLevel.entries.isEmpty())
        groups.append(topLevel);
    for (const Group &group : qAsConst(named))
        groups.append(group);

    QByteArray text;
    for (const Group &group : qAsConst(groups)) {
        // Groups after the first are separated by an empty line. An empty map renders as empty
        // text.
        if (!text.isEmpty())
            text += '\n';
        // "[General]" holds the top-level keys: a group of that name, in any
        // case, is marked (the library writes it "%General", whatever its case).
        QByteArray name = group.topLevel ? QByteArray("General") : escapedKey(group.name);
        // For example, "General/x" gives "[%General]\nx=...". parse then reads it back under the
        // group "General/", not at the top level.
        if (!group.topLevel && qstricmp(name.constData(), "general") == 0)
            name.prepend('%');
        text += '[' + name + "]\n";
        for (const auto &entry : group.entries) {
            text += escapedKey(entry.first);
            text += '=';
            appendValue(entry.second, &text);
            text += '\n';
        }
    }
    return text;
}

bool IniText::same(const Values &a, const Values &b)
{
    // Maps of different sizes cannot be equal, and this check also keeps the paired walk below
    // within b.
    if (a.size() != b.size())
        return false;
    const int verbatim = qMetaTypeId<Verbatim>();
    // Both maps are sorted by key, so walking them side by side compares matching entries.
    for (auto it = a.cbegin(), other = b.cbegin(); it != a.cend(); ++it, ++other) {
        // A type mismatch counts as a difference, so a QString and a QByteArray holding the same
        // text are not the same.
        if (it.key() != other.key() || it.value().userType() != other.value().userType())
            return false;
        if (it.value().userType() == verbatim) {
            // A Verbatim is compared with its own operator==, which checks parts and isList,
            // rather than through QVariant comparison.
            if (!(it.value().value<Verbatim>() == other.value().value<Verbatim>()))
                return false;
        } else if (it.value() != other.value()) {
            return false;
        }
    }
    return true;
}
