#ifndef SOCKETSPICLIENT_H
#define SOCKETSPICLIENT_H

#include "platform/SpiTransport.h"

#include <QList>
#include <functional>
#include <memory>

// An SPI device served by the instrument simulator, reached over its UNIX
// socket in the documented request-and-reply form, and handing every transfer
// to an observer. Lets an end-to-end test see what the program sent.
class SocketSpiClient : public SpiTransport
{
public:
    using Observer = std::function<void(const QString &device, const QByteArray &tx)>;

    ~SocketSpiClient() override;

    static std::unique_ptr<SpiTransport> open(const QString &absPath, Observer observer);

    bool setMode(quint8 mode) override;
    bool mode(quint8 *mode) override;
    bool setBitsPerWord(quint8 bits) override;
    bool bitsPerWord(quint8 *bits) override;
    bool setMaxSpeed(quint32 hz) override;
    bool maxSpeed(quint32 *hz) override;
    bool transfer(const SpiTransfer &transfer, QByteArray *rx) override;

private:
    SocketSpiClient(int fd, const QString &device, Observer observer);
    bool request(char op, const QByteArray &payload, QByteArray *reply);
    bool readByte(char op, quint8 *value);

    int m_fd;
    QString m_device;
    Observer m_observer;
};

#endif
