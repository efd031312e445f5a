#ifndef FULLDISK_H
#define FULLDISK_H

#include <QString>

// A full disk under one folder, for the test process that holds it: while it
// lives, every write(2) to a file under that folder fails with ENOSPC, as on a
// file system without a free block. Files can still be made, renamed and
// removed there (a full disk usually has inodes left), and everything outside
// the folder is written as usual, the debug log included.
//
// It works by standing in for the C library's write() in the test program
// (linked from this support library, it comes first in the lookup of every
// library the program loads). One at a time.
class FullDisk
{
public:
    explicit FullDisk(const QString &folder);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // Writes refused so far.
    static int refusedWrites();
};

#endif
