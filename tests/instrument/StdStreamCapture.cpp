/*
 * Redirects a file descriptor into a temporary file with dup2, keeping a duplicate of the original
 * to put back on destruction. Flushing the C streams at each switch keeps buffered text on the
 * right side of it.
 */
#include "StdStreamCapture.h"

#include <cstdio>
#include <unistd.h>

StdStreamCapture::StdStreamCapture(int fd)
    : m_fd(fd), m_saved(-1)
{
    std::fflush(stdout);
    std::fflush(stderr);
    // If the temporary file cannot open, nothing is redirected. m_saved then stays -1, so the
    // destructor restores nothing.
    if (m_file.open()) {
        m_saved = ::dup(fd);
        ::dup2(m_file.handle(), fd);
    }
}

StdStreamCapture::~StdStreamCapture()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (m_saved >= 0) {
        ::dup2(m_saved, m_fd);
        ::close(m_saved);
    }
}

QByteArray StdStreamCapture::text()
{
    std::fflush(stdout);
    std::fflush(stderr);
    QFile in(m_file.fileName());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}
