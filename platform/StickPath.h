#ifndef STICKPATH_H
#define STICKPATH_H

#include <QString>

// The one check every file operation below the USB stick's mount point
// passes first. The stick's file system is its owner's: a link on it may
// lead anywhere on the instrument (its database, its program, its settings),
// so a path with a link anywhere below the mount point is neither read,
// written, made nor run. Each part below the mount point is looked at with
// lstat(), never followed; the mount point itself is not looked at (the
// simulator's is a link to the stick's folder).
class StickPath
{
public:
    // "/run/media/udisk11110" under the root.
    static QString mount();
    // False when the mapped `path` lies below the mount point and one of its
    // parts there is a symbolic link, "." or "..", or cannot be looked at;
    // true otherwise. Parts that do not exist yet are fine (a file or folder
    // an export is about to make): from the first missing part on nothing
    // can be a link. Paths elsewhere are not the stick's: true.
    static bool isLinkFree(const QString &path);
};

#endif
