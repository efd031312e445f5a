#ifndef WPASUPPLICANTFILE_H
#define WPASUPPLICANTFILE_H

#include <QString>
#include <QStringList>

// The platform's supplicant file "/etc/wpa_supplicant.conf", laid out with
// its single network block so that the network's name becomes line 5 and
// its key line 6. Values typed by the user are written in a form the
// supplicant reads back as exactly that value, whatever characters they
// hold: they can never add a line or an option to the file.
class WpaSupplicantFile
{
public:
    static const char *const kPath;

    // Drops every line that mentions "psk" or "ssid" and puts the network's
    // name and key lines in their places. The file is replaced atomically and
    // readable by its owner alone. False when it cannot be read or written.
    static bool setNetwork(const QString &ssid, const QString &password);
    // The name of the first line that mentions "ssid"; empty when there is
    // none. *readable is false when the file cannot be read.
    static QString configuredSsid(bool *readable = nullptr);

    static QStringList withNetwork(const QStringList &lines, const QString &ssid, const QString &password);
    // "ssid=\"name\"", or the name's bytes in hexadecimal when it holds a
    // character that a quoted value cannot carry.
    static QString ssidLine(const QString &ssid);
    // "psk=\"passphrase\"" for a passphrase of 8 to 63 printable ASCII
    // characters, the key itself for 64 hexadecimal digits, otherwise the
    // key derived from the passphrase and the name as the supplicant would.
    static QString pskLine(const QString &ssid, const QString &password);
    static QString ssidOfLine(const QString &line);
    // The network key that a passphrase gives on a network of that name.
    static QString passphraseKey(const QString &ssid, const QString &passphrase);
};

#endif
