/*
 * Wraps one SPI transport for a driver and reports every failed step through perror, so the
 * message carries the current errno text; callers see only transfer's return value.
 */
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
    // Clearing errno first tells whether the open set it; an open that fails without setting it is
    // reported as ENODEV rather than with a stale error.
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
    static const char *const kFailures[] = {"can't set spi mode", "can't get spi mode", "can't set max speed hz",
                                             "can't get max speed hz"};
    if (!m_transport) {
        errno = EBADF;
        for (const char *failure : kFailures)
            report(failure);
        return;
    }
    SpiSetUp setUp;
    setUp.mode = *mode;
    setUp.speedHz = *speedHz;
    m_transport->setUp(&setUp);
    // Error slot i matches kFailures[i]; each non-zero slot is reported with its own code.
    for (int i = 0; i < 4; ++i) {
        if (setUp.errors[i]) {
            errno = setUp.errors[i];
            report(kFailures[i]);
        }
    }
    *mode = setUp.mode;
    *speedHz = setUp.speedHz;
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
