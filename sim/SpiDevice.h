#ifndef SPIDEVICE_H
#define SPIDEVICE_H

#include <QByteArray>

// A chip on one of the board's SPI buses. It sees the bytes in the order they
// travel on the wire (most significant bit of each word first) and answers
// with as many bytes, shifted out during the same clocks.
class SpiDevice
{
public:
    virtual ~SpiDevice() = default;
    virtual QByteArray transfer(const QByteArray &wire) = 0;
};

#endif
