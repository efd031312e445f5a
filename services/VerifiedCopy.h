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
class VerifiedCopy
{
public:
    // `from` and `to` are real (already mapped) paths; `to` is replaced.
    static bool copy(const QString &from, const QString &to);
    // The same, with the permissions the file has under its final name (a
    // program must be executable the moment it appears).
    static bool copy(const QString &from, const QString &to, QFileDevice::Permissions permissions);

    // Flushes a folder's entries (a rename in it) to the medium; false when
    // the folder cannot be opened or synced. Goes through the test hook below.
    static bool syncFolder(const QString &folder);

    // Test hook: stands in for fsync() of the target folder's descriptor, so
    // that a medium failing at that point can be played; null restores fsync().
    using FolderSync = int (*)(int fd);
    static void setFolderSyncForTest(FolderSync sync);
};

#endif
