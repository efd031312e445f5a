#include "server/UpdatePackage.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const UpdatePackage::PartRule kPartRules[] = {
    {"app", "TORVA", true},
    {"boot", "u-boot-emmc.imx", true},
    {"dtb", "imx6ul-14x14-evk-emmc-c-7-1024x600.dtb", false},
    {"opt", "rootfs-emmc.tar.bz2", true},
    {"system", "zImage-emmc", true},
    {"info", "info_tq48.ini", false},
};

const char kPackageSuffix[] = ".ota";
const char kPackageMark[] = "KT_SOC";

// Tar layout: 512-byte blocks; header fields at fixed offsets.
const int kBlock = 512;
const int kNameAt = 0, kNameLength = 100;
const int kSizeAt = 124, kSizeLength = 12;
const int kSumAt = 148, kSumLength = 8;
const int kTypeAt = 156;
const int kMagicAt = 257;
const int kPrefixAt = 345, kPrefixLength = 155;

QByteArray field(const QByteArray &header, int at, int length)
{
    QByteArray bytes = header.mid(at, length);
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

// A header number as ustar writes it: octal digits after optional spaces, then
// at least one space or NUL and nothing else. Anything else (a sign, base 64,
// base 256) the tar program may read as another size than this check would,
// and so unpack members the check never saw.
bool octal(const QByteArray &header, int at, int length, quint64 *value)
{
    const char *text = header.constData() + at;
    int i = 0;
    while (i < length && text[i] == ' ')
        ++i;
    const int firstDigit = i;
    quint64 v = 0;
    while (i < length && text[i] >= '0' && text[i] <= '7')
        v = v * 8 + quint64(text[i++] - '0');
    if (i == firstDigit || i == length)
        return false;
    for (; i < length; ++i) {
        if (text[i] != ' ' && text[i] != '\0')
            return false;
    }
    *value = v;
    return true;
}

bool checksumMatches(const QByteArray &header)
{
    quint64 stored = 0;
    if (!octal(header, kSumAt, kSumLength, &stored))
        return false;
    qint64 unsignedSum = 0;
    qint64 signedSum = 0;
    for (int i = 0; i < kBlock; ++i) {
        const bool inSum = i >= kSumAt && i < kSumAt + kSumLength;
        unsignedSum += inSum ? ' ' : quint8(header.at(i));
        signedSum += inSum ? ' ' : qint8(header.at(i));
    }
    return qint64(stored) == unsignedSum || qint64(stored) == signedSum;
}

bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

QString strippedName(QString name)
{
    while (name.startsWith(QLatin1String("./")))
        name.remove(0, 2);
    return name;
}

bool escapes(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return true;
    const QStringList parts = name.split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

// What a member name becomes on the disk: "./", "//" and a closing "/" gone;
// empty for the folder the archive is unpacked into.
QString unpackedName(const QString &member)
{
    const QString name = QDir::cleanPath(member);
    return name == QLatin1String(".") ? QString() : name;
}

struct Listed
{
    QSet<QString> files;
    QSet<QString> folders;
};

// The names in a folder, read without following what they are.
QStringList entriesOf(const QString &folder, bool *readable = nullptr)
{
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (readable)
        *readable = dir != nullptr;
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << QFile::decodeName(name);
    }
    ::closedir(dir);
    return names;
}

bool walk(const QString &top, const QString &relative, const Listed &listed, QString *reason)
{
    const QString folder = relative.isEmpty() ? top : top + QLatin1Char('/') + relative;
    bool readable = false;
    QStringList names = entriesOf(folder, &readable);
    if (!readable)
        return fail(reason, QStringLiteral("cannot read the folder: %1").arg(relative));
    names.sort();

    for (const QString &name : qAsConst(names)) {
        const QString path = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
        struct stat st;
        if (::lstat(QFile::encodeName(top + QLatin1Char('/') + path).constData(), &st) != 0)
            return fail(reason, QStringLiteral("cannot read: %1").arg(path));
        if (S_ISLNK(st.st_mode))
            return fail(reason, QStringLiteral("link: %1").arg(path));
        if (S_ISDIR(st.st_mode)) {
            // A folder listed as a file: the files in it must still be listed.
            if (!listed.folders.contains(path) && !listed.files.contains(path))
                return fail(reason, QStringLiteral("not in the listing: %1").arg(path));
            if (!walk(top, path, listed, reason))
                return false;
            continue;
        }
        if (!S_ISREG(st.st_mode))
            return fail(reason, QStringLiteral("device, pipe or socket: %1").arg(path));
        if (st.st_nlink != 1)
            return fail(reason, QStringLiteral("hard-linked file: %1").arg(path));
        if (!listed.files.contains(path))
            return fail(reason, QStringLiteral("not in the listing: %1").arg(path));
    }
    return true;
}

} // namespace

const char *const UpdatePackage::kFolder = "jq8_plus_soc";

const UpdatePackage::PartRule *UpdatePackage::ruleFor(const QString &name)
{
    for (const PartRule &rule : kPartRules) {
        if (name.contains(QLatin1String(rule.word)))
            return &rule;
    }
    return nullptr;
}

QString UpdatePackage::choosePackage(const QStringList &names)
{
    QStringList packages;
    for (const QString &name : names) {
        if (name.endsWith(QLatin1String(kPackageSuffix), Qt::CaseInsensitive))
            packages << name;
    }
    std::sort(packages.begin(), packages.end());
    for (const QString &name : qAsConst(packages)) {
        if (name.contains(QLatin1String(kPackageMark)))
            return name;
    }
    return QString();
}

bool UpdatePackage::isInsideFolder(const QString &name, bool isFolder)
{
    const QString stripped = strippedName(name);
    // "./" itself is the folder the package is unpacked into.
    if (stripped.isEmpty())
        return isFolder && name.startsWith(QLatin1Char('.'));
    if (escapes(stripped))
        return false;
    const QString folder = QString::fromLatin1(kFolder);
    return stripped == folder || stripped == folder + QLatin1Char('/') || stripped.startsWith(folder + QLatin1Char('/'));
}

bool UpdatePackage::isSafeArchive(const QString &path, QString *reason, QStringList *memberNames)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(reason, QStringLiteral("cannot read the archive"));

    int members = 0;
    for (;;) {
        // Every archive the tar program writes ends in zero blocks; without
        // them it was cut short, perhaps at a member's end.
        const QByteArray header = file.read(kBlock);
        if (header.size() < kBlock)
            return fail(reason, QStringLiteral("archive cut short"));
        if (header.count('\0') == kBlock)
            break;
        if (!checksumMatches(header))
            return fail(reason, members == 0 ? QStringLiteral("not a tar archive") : QStringLiteral("damaged header"));

        quint64 size = 0;
        if (!octal(header, kSizeAt, kSizeLength, &size))
            return fail(reason, QStringLiteral("damaged header"));
        const quint64 padded = (size + kBlock - 1) / kBlock * kBlock;
        const char type = header.at(kTypeAt);
        // Extended and long-name headers change what the tar program makes of
        // the next member (its name, its size): a package has no need of them.
        if (type == 'x' || type == 'g' || type == 'L' || type == 'K')
            return fail(reason, QStringLiteral("extended or long-name header"));

        QByteArray name = field(header, kNameAt, kNameLength);
        if (header.mid(kMagicAt, 6) == QByteArray("ustar\0", 6)) {
            const QByteArray prefix = field(header, kPrefixAt, kPrefixLength);
            if (!prefix.isEmpty())
                name = prefix + '/' + name;
        }
        const QString member = QString::fromUtf8(name);

        const bool isFile = type == '0' || type == '\0' || type == '7';
        const bool isFolder = type == '5';
        if (!isFile && !isFolder)
            return fail(reason, QStringLiteral("link or special file: %1").arg(member));
        // The tar program makes a folder of a regular file named like one and
        // reads its data as further headers: members no listing shows.
        if (isFile && member.endsWith(QLatin1Char('/')))
            return fail(reason, QStringLiteral("regular file named as a folder: %1").arg(member));
        if (!isInsideFolder(member, isFolder))
            return fail(reason, QStringLiteral("outside the package folder: %1").arg(member));
        ++members;
        if (memberNames)
            *memberNames << member;
        if (isFile && !file.seek(file.pos() + qint64(padded)))
            return fail(reason, QStringLiteral("archive cut short"));
        if (file.pos() > file.size())
            return fail(reason, QStringLiteral("archive cut short"));
    }
    return true;
}

bool UpdatePackage::isSafeListing(const QByteArray &listing, QString *reason)
{
    for (const QByteArray &line : listing.split('\n')) {
        const QString name = strippedName(QString::fromUtf8(line));
        if (escapes(name))
            return fail(reason, QStringLiteral("member outside its folder: %1").arg(name));
    }
    return true;
}

bool UpdatePackage::isPlainListing(const QByteArray &verboseListing, QString *reason)
{
    // Each line starts with the member's mode as text, its first letter the type.
    for (const QByteArray &line : verboseListing.split('\n')) {
        if (!line.isEmpty() && line.at(0) != '-' && line.at(0) != 'd')
            return fail(reason, QStringLiteral("link or special file: %1").arg(QString::fromUtf8(line)));
    }
    return true;
}

bool UpdatePackage::isPlainTree(const QString &folder, const QStringList &listing, QString *reason)
{
    Listed listed;
    for (const QString &member : listing) {
        const QString name = unpackedName(member);
        if (name.isEmpty())
            continue;
        if (member.endsWith(QLatin1Char('/')))
            listed.folders << name;
        else
            listed.files << name;
        for (int slash = name.lastIndexOf(QLatin1Char('/')); slash > 0;
             slash = name.lastIndexOf(QLatin1Char('/'), slash - 1))
            listed.folders << name.left(slash);
    }
    return walk(folder, QString(), listed, reason);
}

bool UpdatePackage::removeTree(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(native.constData()) == 0;
    // A folder the archive made without write permission still empties.
    ::chmod(native.constData(), S_IRWXU);
    bool removed = true;
    const QStringList names = entriesOf(path);
    for (const QString &name : names)
        removed = removeTree(path + QLatin1Char('/') + name) && removed;
    return ::rmdir(native.constData()) == 0 && removed;
}
