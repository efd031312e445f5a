#ifndef STICKCOPY_H
#define STICKCOPY_H

#include <QString>

// Copies of instrument files to the USB stick that are read back before
// anybody relies on them. Paths are the instrument's absolute paths.
class StickCopy
{
public:
    enum Outcome { Copied, SourceMissing, Failed };

    // Copies `source` into the folder `dir` under its own name (replacing a
    // copy already there) and compares the copy with the source.
    static Outcome copyVerified(const QString &source, const QString &dir);
    // Flushes the file systems (the stick may be pulled right after).
    static void sync();
};

#endif
