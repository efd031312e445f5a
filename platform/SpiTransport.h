#ifndef SPITRANSPORT_H
#define SPITRANSPORT_H

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// The set-up a driver makes before its transfers: write the mode, read it
// back, write the maximum speed, read it back. Each step's outcome and
// errno (0 when it succeeded) are kept; the values read back replace the
// ones given.
struct SpiSetUp
{
    quint8 mode = 0;
    quint32 speedHz = 0;
    int errors[4] = {0, 0, 0, 0}; // set mode, read mode, set speed, read speed
};

// One full-duplex SPI transfer, as one spi_ioc_transfer of the Linux spidev driver.
struct SpiTransfer
{
    QByteArray tx;
    quint32 speedHz = 0;
    quint16 delayUs = 0;
    quint8 bitsPerWord = 0;
};

// An SPI device "/dev/spidevB.C". On the board it is the spidev character
// device driven by its ioctls; under a simulated root the path may instead be
// a UNIX-domain stream socket served by the instrument simulator, which
// carries the same operations as requests and replies:
//
//   request: op (1 byte) | payload length (u32, big-endian) | payload
//   reply:   status (1 byte, 0 = done, else an errno value) | length (u32 BE) | payload
//
//   op 'm' / 'b' / 's': set mode (1 byte) / bits per word (1 byte) / max speed (u32 BE); empty reply
//   op 'M' / 'B' / 'S': read mode / bits per word / max speed; reply payload as above
//   op 't': transfer; payload = speed (u32 BE) | delay in us (u16 BE) | bits (1 byte) | tx bytes;
//           reply payload = as many rx bytes as were sent
//
// Each method mirrors one ioctl and fails where the ioctl would.
class SpiTransport
{
public:
    virtual ~SpiTransport() = default;

    virtual bool setMode(quint8 mode) = 0;
    virtual bool mode(quint8 *mode) = 0;
    virtual bool setBitsPerWord(quint8 bits) = 0;
    virtual bool bitsPerWord(quint8 *bits) = 0;
    virtual bool setMaxSpeed(quint32 hz) = 0;
    virtual bool maxSpeed(quint32 *hz) = 0;
    virtual bool transfer(const SpiTransfer &transfer, QByteArray *rx) = 0;
    // The four set-up steps in their order, one call each; a transport may
    // carry them together.
    virtual void setUp(SpiSetUp *setUp);

    // Opens the device at an absolute device path (mapped under the root);
    // nullptr when it cannot be opened.
    static std::unique_ptr<SpiTransport> open(const QString &absPath);

    // A simulator's socket stays connected when its transport goes, for the
    // calling thread's next opening of the device; this closes those kept.
    static void dropIdleConnections();

    // The real device, bypassing an installed factory (for fakes that wrap it).
    static std::unique_ptr<SpiTransport> openDevice(const QString &absPath);

    // Test hook: a factory that replaces the real devices; an empty function restores them.
    using Factory = std::function<std::unique_ptr<SpiTransport>(const QString &absPath)>;
    static void setFactory(Factory factory);
};

#endif
