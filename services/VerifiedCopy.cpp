/*
 * Copies a file under a name only after the copy has been proven whole. The copy first goes to a
 * hidden temporary file beside the target, read in 1 MiB chunks that are hashed with SHA-256 as
 * they are written. That file is synced, read back and compared by hash and byte count, then
 * renamed over the target, and the folder is synced last. Every failure before the rename returns
 * false, and QTemporaryFile's auto-remove deletes the temporary file. copy() and replace() differ
 * only in how the source is opened, the size cap, and what a failed folder sync does to the
 * target.
 */
#include "services/VerifiedCopy.h"

#include "platform/StickPath.h"
#include "platform/SysRoot.h"
#include "services/FileOpt.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// 1 << 20 is 1048576 bytes, so at most this much of a file is in memory at any step.
constexpr qint64 kChunk = 1 << 20;

// Null means real fsync(). This is a process-wide setting, changed only through
// setFolderSyncForTest.
VerifiedCopy::FolderSync g_folderSync = nullptr;

// The rename is only durable once the folder entry itself is on the medium.
// Returns 0 or the error.
int folderSyncError(const QString &folder)
{
    // O_DIRECTORY makes the open fail (ENOTDIR) when the path is not a folder.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return errno;
    // errno is taken before close() so that close cannot overwrite it. A hook that returns nonzero
    // is reported with whatever errno it left.
    const int error = (g_folderSync ? g_folderSync(fd) : ::fsync(fd)) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Streams `file` from where it stands to its end into `sum`; false on a read error.
bool digest(QFile &file, QCryptographicHash &sum, qint64 *bytes)
{
    *bytes = 0;
    for (;;) {
        const QByteArray chunk = file.read(kChunk);
        // An empty chunk means either the end or a read error, so success needs both no error and
        // atEnd().
        if (chunk.isEmpty())
            return file.error() == QFileDevice::NoError && file.atEnd();
        sum.addData(chunk);
        *bytes += chunk.size();
    }
}

} // namespace

bool VerifiedCopy::copy(const QString &from, const QString &to)
{
    // The default mode is 0644: owner read/write, group and others read.
    return copy(from, to,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

bool VerifiedCopy::copy(const QString &from, const QString &to, QFileDevice::Permissions permissions)
{
    // A maxBytes of -1 means no size cap.
    return copyFile(from, to, permissions, -1, false);
}

bool VerifiedCopy::replace(const QString &from, const QString &to, qint64 maxBytes)
{
    return copyFile(from, to,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther,
                    maxBytes, true);
}

bool VerifiedCopy::copyFile(const QString &from, const QString &to, QFileDevice::Permissions permissions,
                            qint64 maxBytes, bool ownFile)
{
    // Both ends are checked before anything is opened, so nothing is read or created through a
    // link.
    if (!StickPath::isLinkFree(from) || !StickPath::isLinkFree(to)) {
        qDebug() << "copy: refused, a link on the stick:" << SysRoot::unmap(from) << SysRoot::unmap(to);
        return false;
    }
    QFile in(from);
    if (ownFile) {
        // Never a read that could wait for ever (a pipe) or never end (a device).
        QString why;
        if (!FileOpt::openRegularFile(from, maxBytes, &in, &why)) {
            qDebug() << "copy: cannot read" << SysRoot::unmap(from) << why;
            return false;
        }
    } else if (!in.open(QIODevice::ReadOnly)) {
        qDebug() << "copy: cannot read" << SysRoot::unmap(from) << in.errorString();
        return false;
    }
    const QFileInfo target(to);
    // For "/mnt/x/a.csv" the template is "/mnt/x/.a.csv.XXXXXX", with the X's made unique. It sits
    // in the same folder, so the rename stays on one filesystem.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                        + QStringLiteral(".XXXXXX"));
    if (!part.open()) {
        qDebug() << "copy: cannot write" << SysRoot::unmap(to) << part.errorString();
        return false;
    }
    // The mode is set now, so the file has it the moment it appears under its final name.
    part.setPermissions(permissions);

    QCryptographicHash written(QCryptographicHash::Sha256);
    qint64 copied = 0;
    for (;;) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty())
            break;
        if (part.write(chunk) != chunk.size()) {
            qDebug() << "copy: broken off after" << copied << "bytes" << SysRoot::unmap(to) << part.errorString();
            return false;
        }
        written.addData(chunk);
        copied += chunk.size();
        // The cap is checked after each chunk. With maxBytes 100 and a 150-byte source, the first
        // chunk brings copied to 150, which is refused.
        if (maxBytes >= 0 && copied > maxBytes) {
            qDebug() << "copy: larger than it can be" << SysRoot::unmap(from);
            return false;
        }
    }
    // The loop also ends on a read error, so this tells a true end apart from a failed read.
    if (in.error() != QFileDevice::NoError || !in.atEnd()) {
        qDebug() << "copy: cannot read" << SysRoot::unmap(from) << in.errorString();
        return false;
    }
    // Flush passes Qt's buffer to the kernel and fsync passes it to the medium, both before the
    // file can take the target's name.
    if (!part.flush() || ::fsync(part.handle()) != 0) {
        qDebug() << "copy: cannot sync" << SysRoot::unmap(to) << part.errorString();
        return false;
    }

    QCryptographicHash readBack(QCryptographicHash::Sha256);
    qint64 backBytes = 0;
    // The file is reread from offset 0; a short read or a different hash keeps the target as it
    // was.
    if (!part.seek(0) || !digest(part, readBack, &backBytes) || backBytes != copied
        || readBack.result() != written.result()) {
        qDebug() << "copy: differs from its source" << SysRoot::unmap(to);
        return false;
    }

    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(to).constData()) != 0) {
        qDebug() << "copy: cannot rename to" << SysRoot::unmap(to);
        return false;
    }
    // The temporary name no longer exists, so the destructor must not try to remove the renamed
    // file.
    part.setAutoRemove(false);
    // A medium that fails here may hold the new name, the old one or neither
    // after a power cut: the copy is not trusted, and no file keeps the name.
    if (const int error = folderSyncError(target.absolutePath())) {
        qDebug() << "copy: cannot sync the folder of" << SysRoot::unmap(to) << std::strerror(error);
        // For the store's own files, the replaced file and the copy are both whole, so the name is
        // kept.
        if (ownFile)
            return true;
        ::unlink(QFile::encodeName(to).constData());
        return false;
    }
    return true;
}

// Shares folderSyncError, and with it the test hook, with the copy path.
bool VerifiedCopy::syncFolder(const QString &folder)
{
    const int error = folderSyncError(folder);
    if (error)
        qDebug() << "cannot sync the folder" << SysRoot::unmap(folder) << std::strerror(error);
    return error == 0;
}

void VerifiedCopy::setFolderSyncForTest(FolderSync sync)
{
    g_folderSync = sync;
}
