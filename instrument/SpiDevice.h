#ifndef SPIDEVICE_H
#define SPIDEVICE_H

#include "platform/SpiTransport.h"

#include <memory>

// One opening of an SPI device for one operation of a driver. The drivers
// report no error to their callers: every step that fails prints its message
// with the system's error text on standard error and the operation goes on
// (a device that did not open fails each later step the same way).
class SpiDevice
{
public:
    SpiDevice(const QString &absPath, const char *openFailure);

    bool isOpen() const { return m_transport != nullptr; }

    // Writes mode and maximum speed and reads both back; the values read back
    // replace the caller's.
    void configure(quint8 *mode, quint32 *speedHz);

    // One full-duplex message; "SPI read bytes failed" when it fails.
    bool transfer(const SpiTransfer &transfer, QByteArray *rx);

private:
    std::unique_ptr<SpiTransport> m_transport;
};

#endif
