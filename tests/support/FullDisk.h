#ifndef FULLDISK_H
#define FULLDISK_H

#include <QString>

// A full disk under one folder, for the test process that holds it: while it
// lives, every write(2) to a file under that folder fails with ENOSPC, as on a
// file system without a free block. Files can still be made, renamed and
// removed there (a full disk usually has inodes left), and everything outside
// the folder is written as usual, the debug log included.
//
// With `freePages`, the disk has that many pages of 4 KiB left, as a small
// file system in memory would: every page a write begins in a file takes
// one (files are taken as written from their start, and removing one gives
// nothing back), and a write that needs more than are left fails whole.
//
// It works by standing in for the C library's write() in the test program
// (linked from this support library, it comes first in the lookup of every
// library the program loads). One at a time.
class FullDisk
{
public:
    static constexpr int kPageBytes = 4096;

    explicit FullDisk(const QString &folder, int freePages = 0);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // Writes refused so far.
    static int refusedWrites();
};

#endif
