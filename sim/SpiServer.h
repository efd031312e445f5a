#ifndef SPISERVER_H
#define SPISERVER_H

#include <QHash>
#include <QObject>
#include <functional>

class QLocalServer;
class QLocalSocket;
class SpiDevice;

// Serves one SPI device on a UNIX-domain socket at the device's path, in the
// wire form of platform/SpiTransport.h. Keeps the device's mode, word size
// and speed like the spidev driver does, and turns each transfer's buffer
// (words in the processor's little-endian order) into wire order and back.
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

private:
    void accept();
    void readFrom(QLocalSocket *socket);
    QByteArray handle(char op, const QByteArray &payload, quint8 *status);
    QByteArray transfer(const QByteArray &payload, quint8 *status);

    QString m_path;
    SpiDevice *m_device;
    std::function<void(bool)> m_beforeRequest;
    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_buffers;
    quint8 m_mode = 0;
    quint8 m_bits = 8;
    quint32 m_speed = 500000;
    quint64 m_transfers = 0;
};

#endif
