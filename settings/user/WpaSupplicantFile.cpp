/*
 * Builds the supplicant file's network lines from user input and writes them back atomically.
 * setNetwork reads the file from its SysRoot path, and withNetwork strips the old name and key
 * lines and inserts new ones made by ssidLine and pskLine. QSaveFile then replaces the file with
 * owner-only rights, and configuredSsid and ssidOfLine read the name back from either the quoted
 * or the hexadecimal form.
 */
#include "settings/user/WpaSupplicantFile.h"

#include "platform/SysRoot.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include <openssl/evp.h>

namespace {

const char kSsidKey[] = "ssid";
const char kPskKey[] = "psk";
// The network's name goes to line 5 and its key to line 6.
const int kSsidLineIndex = 4;
const int kMinPassphrase = 8;
const int kMaxPassphrase = 63;
const int kRawKeyDigits = 64;
const int kKeyBytes = 32;
const int kKeyIterations = 4096;
const QChar kQuote(QLatin1Char('"'));

bool isQuotable(const QString &value)
{
    for (QChar c : value) {
        if (!c.isPrint())
            return false;
    }
    // An empty name is not quotable, so ssidLine writes it as a bare "ssid=" with no digits.
    return !value.isEmpty();
}

bool isPrintableAscii(const QString &value)
{
    for (QChar c : value) {
        // Space through tilde; anything else, such as "é", sends pskLine on to the derived key.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

bool isHex(const QString &value)
{
    for (QChar c : value) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

} // namespace

const char *const WpaSupplicantFile::kPath = "/etc/wpa_supplicant.conf";

QString WpaSupplicantFile::ssidLine(const QString &ssid)
{
    // The supplicant takes a quoted value up to the last quote of the line,
    // so quotes inside stay part of the name; only line breaks and other
    // control characters need the hexadecimal form.
    if (isQuotable(ssid))
        return QLatin1String(kSsidKey) + QStringLiteral("=\"") + ssid + kQuote;
    // For example, a name with a line break becomes its UTF-8 bytes as lowercase hex digits after
    // "ssid=", with no quotes.
    return QLatin1String(kSsidKey) + QLatin1Char('=') + QString::fromLatin1(ssid.toUtf8().toHex());
}

QString WpaSupplicantFile::pskLine(const QString &ssid, const QString &password)
{
    const QString key = QLatin1String(kPskKey) + QLatin1Char('=');
    if (password.size() >= kMinPassphrase && password.size() <= kMaxPassphrase && isPrintableAscii(password))
        return key + kQuote + password + kQuote;
    if (password.size() == kRawKeyDigits && isHex(password))
        return key + password.toLower();
    // Covers the rest, such as a 7-character or non-ASCII password, or a 64-character one that is
    // not all hex digits.
    return key + passphraseKey(ssid, password);
}

QStringList WpaSupplicantFile::withNetwork(const QStringList &lines, const QString &ssid, const QString &password)
{
    QStringList out;
    for (const QString &line : lines) {
        // Substring test, so any line mentioning either word is dropped, a line such as
        // "scan_ssid=1" included.
        if (!line.contains(QLatin1String(kPskKey)) && !line.contains(QLatin1String(kSsidKey)))
            out << line;
    }
    // When fewer than four lines remain, the pair is appended: with three lines left, the name
    // goes to index 3 and the key to index 4.
    const int at = qMin(kSsidLineIndex, out.size());
    out.insert(at, ssidLine(ssid));
    out.insert(at + 1, pskLine(ssid, password));
    return out;
}

bool WpaSupplicantFile::setNetwork(const QString &ssid, const QString &password)
{
    const QString path = SysRoot::path(QString::fromLatin1(kPath));
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug() << "open wpa_supplicant.conf fail";
        return false;
    }
    // Splitting and joining on the same '\n' keeps a final newline: "a\n" splits into "a" and ""
    // and joins back to "a\n".
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    in.close();

    const QByteArray content = withNetwork(lines, ssid, password).join(QLatin1Char('\n')).toUtf8();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        qDebug() << "wpa_supplicant.conf not written:" << out.errorString();
        return false;
    }
    // Owner only, before the key is written.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (out.write(content) != content.size() || !out.commit()) {
        qDebug() << "wpa_supplicant.conf not written:" << out.errorString();
        return false;
    }
    return true;
}

QString WpaSupplicantFile::passphraseKey(const QString &ssid, const QString &passphrase)
{
    const QByteArray pass = passphrase.toUtf8();
    const QByteArray salt = ssid.toUtf8();
    QByteArray key(kKeyBytes, '\0');
    // PBKDF2-HMAC-SHA1 with the name as salt, 4096 rounds and 32 bytes, the derivation WPA-PSK
    // defines; on failure the key is empty and pskLine writes a bare "psk=".
    if (PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), pass.size(), reinterpret_cast<const unsigned char *>(salt.constData()),
                               salt.size(), kKeyIterations, key.size(),
                               reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        return QString();
    return QString::fromLatin1(key.toHex());
}

QString WpaSupplicantFile::ssidOfLine(const QString &line)
{
    const int first = line.indexOf(kQuote);
    const int last = line.lastIndexOf(kQuote);
    if (first >= 0 && last > first)
        return line.mid(first + 1, last - first - 1);
    // Unquoted values are read as hex only when every character is a hex digit and the count is
    // even, so "ssid=abc" gives an empty name.
    const int equals = line.indexOf(QLatin1Char('='));
    if (first < 0 && equals >= 0) {
        const QString hex = line.mid(equals + 1).trimmed();
        if (isHex(hex) && hex.size() % 2 == 0)
            return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
    }
    return QString();
}

QString WpaSupplicantFile::configuredSsid(bool *readable)
{
    QFile in(SysRoot::path(QString::fromLatin1(kPath)));
    const bool opened = in.open(QIODevice::ReadOnly);
    if (readable)
        *readable = opened;
    if (!opened)
        return QString();
    for (const QString &line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        // The first matching line wins, wherever it sits in the file.
        if (line.contains(QLatin1String(kSsidKey)))
            return ssidOfLine(line);
    }
    return QString();
}
