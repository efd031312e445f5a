#ifndef VERIFIEDCOPY_H
#define VERIFIEDCOPY_H

#include <QFileDevice>
#include <QString>

// A copy of a file, mostly onto the USB stick, that is only given its final
// name once it has been written, synced and read back equal to its source.
// A stick that fills up or is pulled therefore never holds a part file under
// the final name, and an earlier file of that name stays as it was. A folder
// that cannot be synced after the rename leaves no file under that name.
class VerifiedCopy
{
public:
    // `from` and `to` are real (already mapped) paths; `to` is replaced.
    static bool copy(const QString &from, const QString &to);
    // The same, with the permissions the file has under its final name (a
    // program must be executable the moment it appears).
    static bool copy(const QString &from, const QString &to, QFileDevice::Permissions permissions);

    // Test hook: stands in for fsync() of the target folder's descriptor, so
    // that a medium failing at that point can be played; null restores fsync().
    using FolderSync = int (*)(int fd);
    static void setFolderSyncForTest(FolderSync sync);
};

#endif
