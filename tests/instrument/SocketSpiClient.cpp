/*
 * Wraps a real device opened through SpiTransport::openDevice. Each transfer's outgoing bytes are
 * handed to the observer, with the device path, before the wrapped device sends them.
 */
#include "SocketSpiClient.h"

SocketSpiClient::SocketSpiClient(std::unique_ptr<SpiTransport> device, const QString &path, Observer observer)
    : m_device(std::move(device)), m_path(path), m_observer(std::move(observer))
{
}

std::unique_ptr<SpiTransport> SocketSpiClient::open(const QString &absPath, Observer observer)
{
    std::unique_ptr<SpiTransport> device = SpiTransport::openDevice(absPath);
    // A failed open yields null, and no wrapper is built.
    if (!device)
        return nullptr;
    return std::unique_ptr<SpiTransport>(new SocketSpiClient(std::move(device), absPath, std::move(observer)));
}

bool SocketSpiClient::transfer(const SpiTransfer &transfer, QByteArray *rx)
{
    if (m_observer)
        m_observer(m_path, transfer.tx);
    return m_device->transfer(transfer, rx);
}
