#ifndef FAKESPIBUS_H
#define FAKESPIBUS_H

#include "platform/SpiTransport.h"

#include <QList>
#include <mutex>
#include <QSet>
#include <QStringList>
#include <functional>

// Stands in for every SPI device while it lives: records each operation and
// transfer, answers the ADC's transfers through a script, and can make a
// device refuse to open or an operation fail.
class FakeSpiBus
{
public:
    struct Transfer
    {
        QString device;
        QByteArray tx;
        quint32 speedHz = 0;
        quint16 delayUs = 0;
        quint8 bitsPerWord = 0;
    };

    FakeSpiBus();
    ~FakeSpiBus();
    FakeSpiBus(const FakeSpiBus &) = delete;
    FakeSpiBus &operator=(const FakeSpiBus &) = delete;

    // Answers a transfer on "/dev/spidev1.0": the 32-bit result word for a command word.
    void setAdc(std::function<quint32(quint32 command)> adc);
    // Called on every transfer, before it is answered (same thread as the driver).
    void setObserver(std::function<void(const Transfer &)> observer);

    void refuseOpen(const QString &device, bool refuse = true);
    // Makes one kind of operation fail on every device: 'm' set mode, 'M' get
    // mode, 's' set speed, 'S' get speed, 't' transfer.
    void failOperation(char op, bool fail = true);

    QList<Transfer> transfers(const QString &device = QString()) const;
    // "open D", "setMode D 0", "mode D", "setMaxSpeed D 1000000", "maxSpeed D", "transfer D <hex>"
    QStringList operations() const;
    void clear();

    // The result word that decodes to `value` (a signed 24-bit number).
    static quint32 adcWord(int value);
    // A command word as it goes out (the processor's byte order).
    static quint32 commandOf(const QByteArray &tx);

private:
    friend class FakeSpiDevice;
    bool fails(char op) const;
    void record(const QString &line);
    bool transfer(const QString &device, const SpiTransfer &t, QByteArray *rx);

    mutable std::mutex m_mutex;
    QList<Transfer> m_transfers;
    QStringList m_operations;
    QSet<QString> m_refused;
    QSet<char> m_failing;
    std::function<quint32(quint32)> m_adc;
    std::function<void(const Transfer &)> m_observer;
};

#endif
