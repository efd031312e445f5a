#include "services/FileOpt.h"

#include "platform/Clock.h"
#include "platform/StickPath.h"
#include "platform/SysRoot.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

const char kUdiskDevice[] = "/dev/udisk11110";
const qint64 kKilobyte = 1024;

QByteArray mappedPath(const char *path)
{
    return QFile::encodeName(SysRoot::path(QFile::decodeName(path)));
}

// Copies into a new file that must not exist yet; the copy is complete on the
// medium before it gets its name.
bool copyToNewFile(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = in.readAll();
    // Flushed here: a write that found no room fails only then, and a commit
    // after it would name a part file.
    if (in.error() != QFileDevice::NoError || out.write(data) != data.size() || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

// What a file's status says against reading it; empty for a regular file
// that is small enough.
QString refusalOf(const struct stat &info, qint64 maxBytes)
{
    if (S_ISREG(info.st_mode)) {
        if (maxBytes >= 0 && qint64(info.st_size) > maxBytes)
            return QStringLiteral("%1 bytes, more than the %2 it can hold").arg(qint64(info.st_size)).arg(maxBytes);
        return QString();
    }
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("a pipe, not a regular file");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("a folder, not a regular file");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("a device, not a regular file");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("a socket, not a regular file");
    return QStringLiteral("not a regular file");
}

} // namespace

bool FileOpt::isReadableFile(const QString &path, qint64 maxBytes, QString *why)
{
    if (why)
        why->clear();
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (why && errno != ENOENT)
            *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QString refusal = refusalOf(info, maxBytes);
    if (why)
        *why = refusal;
    return refusal.isEmpty();
}

bool FileOpt::openRegularFile(const QString &path, qint64 maxBytes, QFile *file, QString *why)
{
    // Opening without waiting does not wait for a pipe's writer; the
    // descriptor is looked at, which a file put in the path's place since
    // cannot change.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    QString refusal;
    struct stat info;
    if (fd < 0)
        refusal = QString::fromLocal8Bit(std::strerror(errno));
    else if (::fstat(fd, &info) != 0)
        refusal = QString::fromLocal8Bit(std::strerror(errno));
    else
        refusal = refusalOf(info, maxBytes);
    if (refusal.isEmpty() && !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        refusal = file->errorString();
    if (!refusal.isEmpty() && fd >= 0)
        ::close(fd);
    if (why)
        *why = refusal;
    return refusal.isEmpty();
}

bool FileOpt::readSmallFile(const QString &path, qint64 maxBytes, QByteArray *data, QString *why)
{
    data->clear();
    // Looked at before it is opened too: opening a device may do something.
    if (!isReadableFile(path, maxBytes, why))
        return false;
    QFile file;
    if (!openRegularFile(path, maxBytes, &file, why))
        return false;
    // One byte past the most it may hold tells a file that grew since.
    *data = maxBytes >= 0 ? file.read(maxBytes + 1) : file.readAll();
    QString refusal;
    if (file.error() != QFileDevice::NoError)
        refusal = file.errorString();
    else if (maxBytes >= 0 && data->size() > maxBytes)
        refusal = QStringLiteral("more than the %1 bytes it can hold").arg(maxBytes);
    if (why)
        *why = refusal;
    if (!refusal.isEmpty())
        data->clear();
    return refusal.isEmpty();
}

FileOpt *FileOpt::m_pInstance = nullptr;

FileOpt *FileOpt::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new FileOpt;
    return m_pInstance;
}

void FileOpt::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

FileOpt::~FileOpt()
{
    m_file.close();
}

bool FileOpt::openFile(QString path, QIODevice::OpenMode mode)
{
    m_file.close();
    const QString mapped = SysRoot::path(path);
    m_file.setFileName(mapped);
    // A pipe or device in place of the file would hold the open or the read.
    QString why;
    if (!isReadableFile(mapped, -1, &why) && !why.isEmpty()) {
        qDebug() << "file" << path << "refused:" << why;
        return false;
    }
    return m_file.open(mode);
}

void FileOpt::closeFile()
{
    m_file.close();
}

QStringList FileOpt::getAllLineData()
{
    const QByteArray data = m_file.isOpen() ? m_file.readAll() : QByteArray();
    return QString::fromUtf8(data).split(QLatin1Char('\n'));
}

QString FileOpt::getLineData(int n)
{
    return getAllLineData().value(n);
}

bool FileOpt::addData(QStringList lines)
{
    if (m_file.isOpen())
        m_file.write(lines.join(QLatin1Char('\n')).toUtf8());
    return true;
}

bool FileOpt::addLineData(QString line)
{
    if (m_file.isOpen())
        m_file.write((line + QLatin1Char('\n')).toUtf8());
    return true;
}

bool FileOpt::isExists(QString path)
{
    return QFileInfo(SysRoot::path(path)).isFile();
}

bool FileOpt::remove(QString path)
{
    return QFile::remove(SysRoot::path(path));
}

qint64 FileOpt::kilobytes(qint64 blockSize, qint64 blocks)
{
    if (blockSize >= kKilobyte)
        return blockSize / kKilobyte * blocks;
    return blockSize * (blocks / kKilobyte);
}

int FileOpt::getUdiskSize(const char *path)
{
    struct statfs info;
    if (::statfs(mappedPath(path).constData(), &info) != 0)
        return 0;
    const qint64 total = kilobytes(qint64(info.f_bsize), qint64(info.f_blocks));
    const qint64 free = kilobytes(qint64(info.f_bsize), qint64(info.f_bavail));
    qDebug(" %s: total[%lld]  free[%lld]", path, total, free);
    return int(qMin<qint64>(free, std::numeric_limits<int>::max()));
}

int FileOpt::getTmpFileSize(const char *path)
{
    struct stat info;
    qint64 size = 0;
    if (::stat(mappedPath(path).constData(), &info) == 0)
        size = qint64(info.st_size);
    qDebug("%s: size[%lld]", path, size);
    return int(qMin<qint64>(size, std::numeric_limits<int>::max()));
}

bool FileOpt::exportToUdisk(QString dir, QString name, QString source)
{
    const QString sourcePath = SysRoot::path(source);
    if (!QFileInfo::exists(sourcePath))
        return false;
    const QString dirPath = SysRoot::path(dir);
    const QDateTime now = Clock::now();
    const QString target = QStringLiteral("%1/%2%3%4.csv")
                               .arg(dirPath, name, now.toString(QStringLiteral("yyyyMMdd")),
                                    now.toString(QStringLiteral("hhmmss")));
    // Neither the folder nor the file is made or written through a link on the stick.
    if (!StickPath::isLinkFree(target))
        return false;
    if (!QFileInfo::exists(dirPath) && !QDir().mkdir(dirPath))
        return false;

    const bool copied = copyToNewFile(sourcePath, target);
    return copied && QFileInfo::exists(SysRoot::path(QString::fromLatin1(kUdiskDevice))) && QFileInfo::exists(target);
}
