#ifndef STDSTREAMCAPTURE_H
#define STDSTREAMCAPTURE_H

#include <QByteArray>
#include <QTemporaryFile>

// Sends standard output or standard error (file descriptor 1 or 2) to a file
// while it lives; text() gives what was written so far.
class StdStreamCapture
{
public:
    explicit StdStreamCapture(int fd);
    ~StdStreamCapture();
    StdStreamCapture(const StdStreamCapture &) = delete;
    StdStreamCapture &operator=(const StdStreamCapture &) = delete;

    QByteArray text();

private:
    int m_fd;
    int m_saved;
    QTemporaryFile m_file;
};

#endif
