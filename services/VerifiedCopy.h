#ifndef VERIFIEDCOPY_H
#define VERIFIEDCOPY_H

#include <QFileDevice>
#include <QString>

// A copy of a file, mostly onto the USB stick, that is only given its final
// name once it has been written, synced and read back equal to its source.
// A stick that fills up or is pulled therefore never holds a part file under
// the final name, and an earlier file of that name stays as it was. A folder
// that cannot be synced after the rename leaves no file under that name.
// A source or target below the stick's mount point with a link on its way
// there is refused (StickPath): nothing is read or written through it.
// Every failure is logged.
class VerifiedCopy
{
public:
    // `from` and `to` are real (already mapped) paths; `to` is replaced.
    static bool copy(const QString &from, const QString &to);
    // The same, with the permissions the file has under its final name (a
    // program must be executable the moment it appears).
    static bool copy(const QString &from, const QString &to, QFileDevice::Permissions permissions);

    // The same copy for a file of the instrument's own storage that must never
    // go missing, such as the settings and their backup. A source that is no
    // regular file (a pipe, a device, a folder) or is larger than `maxBytes`
    // is refused without a read that could wait for ever or never end. Once
    // the copy has its name, a folder that cannot be synced is logged but the
    // copy keeps the name: the file it replaced and the copy are both whole,
    // and a power cut leaves one of them.
    static bool replace(const QString &from, const QString &to, qint64 maxBytes);

    // Flushes a folder's entries (a rename in it) to the medium; false when
    // the folder cannot be opened or synced. Goes through the test hook below.
    static bool syncFolder(const QString &folder);

    // Test hook: stands in for fsync() of the target folder's descriptor, so
    // that a medium failing at that point can be played; null restores fsync().
    using FolderSync = int (*)(int fd);
    static void setFolderSyncForTest(FolderSync sync);

private:
    static bool copyFile(const QString &from, const QString &to, QFileDevice::Permissions permissions,
                         qint64 maxBytes, bool ownFile);
};

#endif
