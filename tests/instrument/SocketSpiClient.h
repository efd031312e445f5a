/*
 * Declares a decorating SpiTransport that owns another transport. It forwards every setting call
 * unchanged and hands each transfer to an observer first. Instances come only from open(), since
 * the constructor is private.
 */
#ifndef SOCKETSPICLIENT_H
#define SOCKETSPICLIENT_H

#include "platform/SpiTransport.h"

#include <functional>
#include <memory>

// The real SPI device (the simulator's socket), handing every transfer to an
// observer first. Lets an end-to-end test see what the program sent.
class SocketSpiClient : public SpiTransport
{
public:
    using Observer = std::function<void(const QString &device, const QByteArray &tx)>;

    // Opens the real device at absPath and wraps it. Returns null when that open fails.
    static std::unique_ptr<SpiTransport> open(const QString &absPath, Observer observer);

    bool setMode(quint8 mode) override { return m_device->setMode(mode); }
    bool mode(quint8 *mode) override { return m_device->mode(mode); }
    bool setBitsPerWord(quint8 bits) override { return m_device->setBitsPerWord(bits); }
    bool bitsPerWord(quint8 *bits) override { return m_device->bitsPerWord(bits); }
    bool setMaxSpeed(quint32 hz) override { return m_device->setMaxSpeed(hz); }
    bool maxSpeed(quint32 *hz) override { return m_device->maxSpeed(hz); }
    // Set-up is forwarded as well, so the wrapped device applies it itself.
    void setUp(SpiSetUp *setUp) override { m_device->setUp(setUp); }
    bool transfer(const SpiTransfer &transfer, QByteArray *rx) override;

private:
    SocketSpiClient(std::unique_ptr<SpiTransport> device, const QString &path, Observer observer);

    // Never null, since open() builds a client only after a successful open.
    std::unique_ptr<SpiTransport> m_device;
    QString m_path;
    // May be empty, in which case transfers pass straight through.
    Observer m_observer;
};

#endif
