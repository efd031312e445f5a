#ifndef STICKTRANSFER_H
#define STICKTRANSFER_H

#include "platform/CommandRunner.h"

#include <QString>

// The file work of the data-management screen. Every copy reports its real
// outcome and writes under a temporary name first, so that a pulled stick or
// a full one never leaves a half file under the name of a complete one.
// Paths handed in are mapped; the instrument's own files are found here.
class StickTransfer
{
public:
    // The export folder, made (one level, under the stick's mount folder)
    // when missing. Qt's own file calls: the serial number in its name is
    // typed text and no shell sees it. False for a link (StickPath): nothing
    // is made or written through it, and the copies into it refuse it too.
    static bool makeExportDir(const QString &dir);
    // Copies `source` to `folder`/`name`, replacing an earlier copy.
    static bool copyInto(const QString &source, const QString &folder, const QString &name);
    static bool exportDatabase(const QString &folder);
    // Every debug-log file and the system log, when there is one.
    static bool exportLogs(const QString &folder);
    // Runs a script with the shell, as a program and its argument, and
    // records its path and exit status in the operation log. A script with
    // a link on its path below the mount point is not run (not ok).
    static CommandResult runScript(const QString &scriptPath);
};

#endif
