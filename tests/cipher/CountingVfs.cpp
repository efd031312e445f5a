/*
 * Wraps the default VFS so that tests can count and interrupt disk I/O. xOpen opens the real file
 * through the saved base VFS into a separate allocation, and each io method forwards to it
 * unchanged. The only additions are two counters and a kill switch. Every write is counted across
 * all files, opens without a name are counted as temporary files, and the process can be killed at
 * a chosen write. install registers the wrapper once as the default VFS, reset clears the
 * counters, and killAfterWrite arms the kill.
 */
#include "CountingVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace {

// base must come first so that the sqlite3_file pointer SQLite hands back can be cast to
// CountingFile; real is a separate allocation of the base VFS's szOsFile bytes.
struct CountingFile {
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_vfs g_vfs;
sqlite3_vfs *g_base = nullptr;
// Counts every write on every file opened through this VFS, whether or not the real write
// succeeded.
std::atomic<long> g_writes { 0 };
// The write number at which the process kills itself; zero or less leaves the kill disarmed.
std::atomic<long> g_killAt { 0 };
std::atomic<long> g_temporaryOpens { 0 };

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<CountingFile *>(f)->real;
}

int xClose(sqlite3_file *f)
{
    int rc = real(f)->pMethods->xClose(real(f));
    sqlite3_free(real(f));
    return rc;
}

int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    return real(f)->pMethods->xRead(real(f), b, n, o);
}

int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    int rc = real(f)->pMethods->xWrite(real(f), b, n, o);
    const long count = ++g_writes;
    // The kill comes after the real write has returned, so write N has already reached the
    // operating system when the process dies. SIGKILL cannot be caught, so no destructor and no
    // SQLite cleanup runs, which is what a crash looks like.
    if (g_killAt > 0 && count == g_killAt)
        ::kill(::getpid(), SIGKILL);
    return rc;
}

int xTruncate(sqlite3_file *f, sqlite3_int64 s)
{
    return real(f)->pMethods->xTruncate(real(f), s);
}

int xSync(sqlite3_file *f, int flags)
{
    return real(f)->pMethods->xSync(real(f), flags);
}

int xFileSize(sqlite3_file *f, sqlite3_int64 *s)
{
    return real(f)->pMethods->xFileSize(real(f), s);
}

int xLock(sqlite3_file *f, int l)
{
    return real(f)->pMethods->xLock(real(f), l);
}

int xUnlock(sqlite3_file *f, int l)
{
    return real(f)->pMethods->xUnlock(real(f), l);
}

int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}

int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}

int xSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}

int xDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

const sqlite3_io_methods g_methods = { 1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
                                       xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };

int xOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *p = reinterpret_cast<CountingFile *>(file);
    std::memset(p, 0, sizeof *p);
    // Counted before the open is attempted, so a failed open of a temporary file is still counted.
    if (!name)
        ++g_temporaryOpens;
    p->real = static_cast<sqlite3_file *>(sqlite3_malloc(g_base->szOsFile));
    if (!p->real)
        return SQLITE_NOMEM;
    std::memset(p->real, 0, size_t(g_base->szOsFile));
    int rc = g_base->xOpen(g_base, name, p->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(p->real);
        return rc;
    }
    p->base.pMethods = &g_methods;
    return SQLITE_OK;
}

} // namespace

namespace CountingVfs {

bool install()
{
    // A second call keeps the first wrapper and reports success without registering again.
    if (g_base)
        return true;
    g_base = sqlite3_vfs_find(nullptr);
    if (!g_base)
        return false;
    g_vfs = *g_base;
    g_vfs.pNext = nullptr;
    g_vfs.zName = "counting";
    // Only the wrapper lives in SQLite's file memory; the real file's szOsFile bytes are allocated
    // in xOpen.
    g_vfs.szOsFile = int(sizeof(CountingFile));
    g_vfs.xOpen = xOpen;
    return sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
}

void reset()
{
    g_writes = 0;
    g_killAt = 0;
    g_temporaryOpens = 0;
}

void killAfterWrite(long n)
{
    g_killAt = n;
}

long writes()
{
    return g_writes;
}

long temporaryOpens()
{
    return g_temporaryOpens;
}

} // namespace CountingVfs
