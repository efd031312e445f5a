#ifndef SPISERVER_H
#define SPISERVER_H

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <functional>

class SpiDevice;
class SpiServerPoller;

// Serves one SPI device on a UNIX-domain socket at the device's path, in the
// wire form of platform/SpiTransport.h. Keeps the device's mode, word size
// and speed like the spidev driver does, and turns each transfer's buffer
// (words in the processor's little-endian order) into wire order and back.
//
// The servers of a thread share one poller. Waking a process that sleeps
// costs more than the whole answer, so after an answer the poller may stay
// awake for a while, looking for the program's next request itself.
class SpiServer : public QObject
{
    Q_OBJECT

public:
    // `beforeRequest` runs before every request is answered, with true before
    // a transfer (the board uses it to catch up with the program's other
    // outputs and with the clock first).
    SpiServer(const QString &socketPath, SpiDevice *device, std::function<void(bool transfer)> beforeRequest,
              QObject *parent = nullptr);
    ~SpiServer() override;

    bool listen(QString *error = nullptr);
    // Closes the socket and its connections and removes the socket file.
    void close();
    bool isListening() const;
    QString path() const { return m_path; }
    quint64 transfers() const { return m_transfers; }

    // How long the servers stay awake after an answer (0: they sleep at
    // once). They do only while the PC has processors to spare.
    static void setAwakeAfterAnswerNs(qint64 ns);

private:
    friend class SpiServerPoller;
    void acceptAll();
    // Reads and answers what a connection sent; true when it answered.
    bool serve(int fd);
    void endConnection(int fd);
    bool sendAll(int fd, const QByteArray &bytes);
    QByteArray handle(char op, const QByteArray &payload, quint8 *status);
    QByteArray transfer(const QByteArray &payload, quint8 *status);

    QString m_path;
    SpiDevice *m_device;
    std::function<void(bool)> m_beforeRequest;
    int m_listenFd = -1;
    SpiServerPoller *m_poller = nullptr; // while listening
    QHash<int, QByteArray> m_buffers; // unanswered bytes of each connection
    quint8 m_mode = 0;
    quint8 m_bits = 8;
    quint32 m_speed = 500000;
    quint64 m_transfers = 0;
};

#endif
