/*
 * Reads and rewrites the Ethernet values of the interfaces file as key/value pairs. read opens the
 * file through FileOpt and hands its lines to parse. rewrite reads the lines the same way, lets
 * apply swap in the new values, and writes the result with QSaveFile at the SysRoot path of the
 * same file, so a failed write leaves the old file in place.
 */
#include "settings/user/InterfacesFile.h"

#include "platform/SysRoot.h"
#include "services/FileOpt.h"

#include <QDebug>
#include <QSaveFile>

namespace {

const char *const kWatchedWords[] = {"address", "netmask", "gateway"};
const QChar kBlank(QLatin1Char(' '));

// Substring test over the whole line, so a watched word after the first word or inside a longer
// word also counts.
bool mentionsWatchedWord(const QString &line)
{
    for (const char *word : kWatchedWords) {
        if (line.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

// A line holds a key and a value only when its first word is not empty
// (an indented line or a blank line holds none).
bool splitKeyLine(const QString &line, QStringList *parts)
{
    *parts = line.split(kBlank);
    return parts->size() >= 2 && !parts->at(0).isEmpty();
}

} // namespace

const char *const InterfacesFile::kPath = "/etc/network/interfaces";

QMap<QString, QString> InterfacesFile::parse(const QStringList &lines)
{
    QMap<QString, QString> values;
    for (const QString &line : lines) {
        QStringList parts;
        if (!mentionsWatchedWord(line) || !splitKeyLine(line, &parts))
            continue;
        values.insert(parts.at(0), parts.at(1));
        qDebug().noquote() << parts.at(0) + QStringLiteral(": ") + parts.at(1);
        qDebug().noquote() << values.value(parts.at(0));
    }
    return values;
}

QStringList InterfacesFile::apply(const QStringList &lines, const QMap<QString, QString> &values)
{
    QStringList out;
    for (const QString &line : lines) {
        QStringList parts;
        if (splitKeyLine(line, &parts) && values.contains(parts.at(0))) {
            parts[1] = values.value(parts.at(0));
            out << parts.join(kBlank);
        } else {
            out << line;
        }
    }
    return out;
}

bool InterfacesFile::read(QMap<QString, QString> *values)
{
    values->clear();
    FileOpt *file = FileOpt::GetInstance();
    if (!file->openFile(QString::fromLatin1(kPath), QIODevice::ReadOnly))
        return false;
    const QStringList lines = file->getAllLineData();
    file->closeFile();
    *values = parse(lines);
    return true;
}

bool InterfacesFile::rewrite(const QMap<QString, QString> &values)
{
    FileOpt *file = FileOpt::GetInstance();
    if (!file->openFile(QString::fromLatin1(kPath), QIODevice::ReadOnly)) {
        qDebug() << "interfaces file not readable, nothing written";
        return false;
    }
    const QStringList lines = file->getAllLineData();
    file->closeFile();

    const QByteArray content = apply(lines, values).join(QLatin1Char('\n')).toUtf8();
    QSaveFile out(SysRoot::path(QString::fromLatin1(kPath)));
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit()) {
        qDebug() << "interfaces file not written:" << out.errorString();
        return false;
    }
    return true;
}
