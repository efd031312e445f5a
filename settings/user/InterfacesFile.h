#ifndef INTERFACESFILE_H
#define INTERFACESFILE_H

#include <QMap>
#include <QString>
#include <QStringList>

// The static Ethernet settings of the platform's interface file
// "/etc/network/interfaces": lines that start with a key ("address",
// "netmask", "gateway", ...), one blank and the value. Only the value of
// such lines is ever changed; no line is added or removed.
class InterfacesFile
{
public:
    static const char *const kPath;

    // Key -> value of every line that mentions "address", "netmask" or
    // "gateway" (a later line of the same key wins). False when the file
    // cannot be read; the map is then empty.
    static bool read(QMap<QString, QString> *values);
    // Gives each line whose key is in `values` that value and replaces the
    // file atomically. False when it cannot be read or written.
    static bool rewrite(const QMap<QString, QString> &values);

    static QMap<QString, QString> parse(const QStringList &lines);
    static QStringList apply(const QStringList &lines, const QMap<QString, QString> &values);
};

#endif
