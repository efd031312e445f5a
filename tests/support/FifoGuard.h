#ifndef FIFOGUARD_H
#define FIFOGUARD_H

#include <QString>

#include <atomic>
#include <thread>

// A named pipe where a file should be, for tests of code that must not read
// it. Opening a pipe to read waits for a writer, and reading it waits for
// data or for the writer to go: code that reads it hangs. While the guard
// lives, a thread of its own opens the pipe's writing end whenever something
// has the pipe open to read, and closes it at once, so that the reader sees an
// empty file and goes on; the test ends whatever the code does, and
// readersSeen() tells whether anything tried to read the pipe. The pipe
// stays (unless the code under test put something else in its place).
class FifoGuard
{
public:
    explicit FifoGuard(const QString &path);
    ~FifoGuard();
    FifoGuard(const FifoGuard &) = delete;
    FifoGuard &operator=(const FifoGuard &) = delete;

    bool isValid() const { return m_valid; }
    // Readers let go so far (a reader that opened and closed the pipe in
    // between two looks of the thread may go unseen; one that waits is seen).
    int readersSeen() const { return m_readers.load(); }

private:
    void watch();

    QByteArray m_path;
    bool m_valid = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_readers{0};
    std::thread m_thread;
};

#endif
