/*
 * Replaces write() for the whole program. While a FullDisk is armed, writes to files under its
 * folder that the page budget can't cover fail with ENOSPC and are counted, and every other write
 * goes on to the next write() in lookup order. The constructor fills the folder prefix and budget
 * in globals before setting g_armed with release order. The wrapper reads g_armed with acquire
 * order first, so an armed wrapper sees the prefix complete.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr size_t kPathMax = 4096;

std::atomic<bool> g_armed{false};
std::atomic<int> g_refused{0};
std::atomic<int> g_freePages{0};
char g_folder[kPathMax];  // with a trailing '/'
size_t g_folderLength = 0;

using WriteFn = ssize_t (*)(int, const void *, size_t);

WriteFn realWrite()
{
    // Looked up once with RTLD_NEXT, so the call reaches the definition after this one in lookup
    // order rather than coming back here.
    static WriteFn fn = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
    return fn;
}

// Whether `fd` is a file under the full folder; keeps errno.
bool underFullFolder(int fd)
{
    const int savedErrno = errno;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[kPathMax];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    errno = savedErrno;
    if (n <= 0)
        return false;
    target[n] = '\0';
    // Matches the prefix with its trailing '/', so a sibling folder whose name merely starts the
    // same is not matched, and requires more than the prefix, so the folder itself never is.
    return size_t(n) > g_folderLength && std::strncmp(target, g_folder, g_folderLength) == 0;
}

// Takes the pages a write of `count` bytes at the descriptor's offset
// begins; false, taking none, when fewer are left.
bool takePages(int fd, size_t count)
{
    const int savedErrno = errno;
    const off_t offset = ::lseek(fd, 0, SEEK_CUR);
    errno = savedErrno;
    const qint64 from = offset < 0 ? 0 : qint64(offset);
    const auto pages = [](qint64 bytes) { return int((bytes + FullDisk::kPageBytes - 1) / FullDisk::kPageBytes); };
    // Example: offset 4000 and count 200 need pages(4200)=2 minus pages(4000)=1, one page; a write
    // of 4096 bytes from offset 4096 needs pages(8192)=2 minus pages(4096)=1, also one page.
    const int needed = pages(from + qint64(count)) - pages(from);
    int left = g_freePages.load();
    while (left >= needed) {
        if (g_freePages.compare_exchange_weak(left, left - needed))
            return true;
    }
    return false;
}

} // namespace

extern "C" ssize_t write(int fd, const void *buf, size_t count)
{
    // Standard streams and zero-byte writes are never refused.
    if (g_armed.load(std::memory_order_acquire) && fd > STDERR_FILENO && count > 0 && underFullFolder(fd)
        && !takePages(fd, count)) {
        g_refused.fetch_add(1);
        errno = ENOSPC;
        return -1;
    }
    return realWrite()(fd, buf, count);
}

FullDisk::FullDisk(const QString &folder, int freePages)
{
    const QByteArray path = QFile::encodeName(QFileInfo(folder).canonicalFilePath()) + '/';
    Q_ASSERT(!g_armed.load() && path.size() > 1 && size_t(path.size()) < kPathMax);
    std::memcpy(g_folder, path.constData(), size_t(path.size()));
    g_folderLength = size_t(path.size());
    g_refused.store(0);
    g_freePages.store(freePages);
    realWrite();
    g_armed.store(true, std::memory_order_release);
}

FullDisk::~FullDisk()
{
    g_armed.store(false, std::memory_order_release);
}

int FullDisk::refusedWrites()
{
    return g_refused.load();
}
