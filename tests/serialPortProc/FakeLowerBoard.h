#ifndef FAKELOWERBOARD_H
#define FAKELOWERBOARD_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// The lower board at the far end of a pseudo-terminal pair whose slave is
// linked where the program looks for its serial device.
class FakeLowerBoard
{
public:
    explicit FakeLowerBoard(const QString &devicePath)
    {
        char name[128] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            return;
        termios tio;
        if (tcgetattr(m_slave, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(m_slave, TCSANOW, &tio);
        }
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_ok = QFile::link(QString::fromLocal8Bit(name), devicePath);
    }
    ~FakeLowerBoard()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    FakeLowerBoard(const FakeLowerBoard &) = delete;
    FakeLowerBoard &operator=(const FakeLowerBoard &) = delete;

    bool isValid() const { return m_ok; }

    bool send(const QByteArray &bytes)
    {
        return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // Everything received so far, kept until taken.
    QByteArray received()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(m_master, chunk, sizeof chunk);
            if (n <= 0)
                break;
            m_received.append(chunk, int(n));
        }
        return m_received;
    }

    // Waits until at least `count` bytes have come (event loop running) and takes them.
    QByteArray take(int count, int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (received().size() < count && timer.elapsed() < timeoutMs)
            QTest::qWait(2);
        const QByteArray bytes = m_received.left(count);
        m_received.remove(0, bytes.size());
        return bytes;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    bool m_ok = false;
    QByteArray m_received;
};

#endif
