#include "SpiDevice.h"

#include <cerrno>
#include <cstdio>

namespace {

void report(const char *message)
{
    std::perror(message);
}

} // namespace

SpiDevice::SpiDevice(const QString &absPath, const char *openFailure)
{
    errno = 0;
    m_transport = SpiTransport::open(absPath);
    if (!m_transport) {
        if (errno == 0)
            errno = ENODEV;
        report(openFailure);
    }
}

void SpiDevice::configure(quint8 *mode, quint32 *speedHz)
{
    quint8 m = *mode;
    if (!m_transport) {
        errno = EBADF;
        report("can't set spi mode");
        report("can't get spi mode");
        report("can't set max speed hz");
        report("can't get max speed hz");
        return;
    }
    if (!m_transport->setMode(m))
        report("can't set spi mode");
    if (m_transport->mode(&m))
        *mode = m;
    else
        report("can't get spi mode");

    quint32 hz = *speedHz;
    if (!m_transport->setMaxSpeed(hz))
        report("can't set max speed hz");
    if (m_transport->maxSpeed(&hz))
        *speedHz = hz;
    else
        report("can't get max speed hz");
}

bool SpiDevice::transfer(const SpiTransfer &transfer, QByteArray *rx)
{
    if (!m_transport)
        errno = EBADF;
    if (!m_transport || !m_transport->transfer(transfer, rx)) {
        report("SPI read bytes failed");
        return false;
    }
    return true;
}
