#include "FifoGuard.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr auto kLookEvery = std::chrono::milliseconds(2);
}

FifoGuard::FifoGuard(const QString &path) : m_path(QFile::encodeName(path))
{
    ::unlink(m_path.constData());
    m_valid = ::mkfifo(m_path.constData(), 0644) == 0;
    if (m_valid)
        m_thread = std::thread([this] { watch(); });
}

FifoGuard::~FifoGuard()
{
    m_stop.store(true);
    if (m_thread.joinable())
        m_thread.join();
}

void FifoGuard::watch()
{
    while (!m_stop.load()) {
        struct stat before;
        // A writer that does not wait: it opens only while a reader is there
        // (also one still waiting in its own open()), and fails otherwise.
        if (::lstat(m_path.constData(), &before) == 0 && S_ISFIFO(before.st_mode)) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                struct stat opened;
                if (::fstat(fd, &opened) == 0 && S_ISFIFO(opened.st_mode))
                    m_readers.fetch_add(1);
                ::close(fd);
            }
        }
        std::this_thread::sleep_for(kLookEvery);
    }
}
