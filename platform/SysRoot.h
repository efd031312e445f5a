#ifndef SYSROOT_H
#define SYSROOT_H

#include <QString>

// Every absolute path of the system ("/app/...", "/sys/...", "/dev/...") goes
// through here, so that the whole program can run under a folder named by
// PCR_ROOT on a PC. On the instrument PCR_ROOT is unset and paths stay as they are.
class SysRoot
{
public:
    // The root folder without a trailing slash; empty when no root is set.
    static QString root();
    static bool isSet();
    // "/app/x" -> "$PCR_ROOT/app/x". Relative paths are returned unchanged.
    static QString path(const QString &absPath);
    // The inverse, for texts shown to the user or compared with device paths.
    static QString unmap(const QString &mappedPath);
};

#endif
