/*
 * Fakes every SPI device for tests. While a FakeSpiBus lives, SpiTransport's factory hands out
 * FakeSpiDevice objects. Each device logs its calls into the bus's operation list, checks the
 * bus's set of failing operation codes, and passes transfers back to the bus. The bus records each
 * transfer and shows it to an optional observer. It answers a 4-byte transfer on /dev/spidev1.0
 * with a word from the ADC script, and zeros otherwise. One mutex guards all recorded state, so
 * devices may be driven from any thread while the test reads the logs.
 */
#include "FakeSpiBus.h"

#include <QtEndian>
#include <cerrno>

class FakeSpiDevice : public SpiTransport
{
public:
    FakeSpiDevice(FakeSpiBus *bus, const QString &device) : m_bus(bus), m_device(device) {}

    // Each setter and getter logs one line. It fails with errno EIO when its one-letter code is in
    // the bus's failing set.
    bool setMode(quint8 mode) override { return op('m', QStringLiteral("setMode %1 %2").arg(m_device).arg(mode)); }
    // The getters report fixed values: mode 0, 8 bits and 1 MHz. They write the out-parameter only
    // after the operation passes.
    bool mode(quint8 *mode) override
    {
        if (!op('M', QStringLiteral("mode %1").arg(m_device)))
            return false;
        *mode = 0;
        return true;
    }
    bool setBitsPerWord(quint8 bits) override { return op('b', QStringLiteral("setBits %1 %2").arg(m_device).arg(bits)); }
    bool bitsPerWord(quint8 *bits) override
    {
        if (!op('B', QStringLiteral("bits %1").arg(m_device)))
            return false;
        *bits = 8;
        return true;
    }
    bool setMaxSpeed(quint32 hz) override { return op('s', QStringLiteral("setMaxSpeed %1 %2").arg(m_device).arg(hz)); }
    bool maxSpeed(quint32 *hz) override
    {
        if (!op('S', QStringLiteral("maxSpeed %1").arg(m_device)))
            return false;
        *hz = 1000000;
        return true;
    }
    bool transfer(const SpiTransfer &t, QByteArray *rx) override { return m_bus->transfer(m_device, t, rx); }

private:
    bool op(char code, const QString &line)
    {
        m_bus->record(line);
        if (m_bus->fails(code)) {
            errno = EIO;
            return false;
        }
        return true;
    }

    // A raw pointer to the bus, so every device must be destroyed before the bus it came from.
    FakeSpiBus *m_bus;
    QString m_device;
};

FakeSpiBus::FakeSpiBus()
{
    // Registers the factory that each SpiTransport open goes through. The open is logged even when
    // it is refused.
    SpiTransport::setFactory([this](const QString &path) -> std::unique_ptr<SpiTransport> {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_operations << QStringLiteral("open %1").arg(path);
            if (m_refused.contains(path)) {
                // A refused path builds no device and leaves ENOENT in errno for the caller to
                // report.
                errno = ENOENT;
                return nullptr;
            }
        }
        // The lock's scope has ended, so the device is built outside it.
        return std::make_unique<FakeSpiDevice>(this, path);
    });
}

FakeSpiBus::~FakeSpiBus()
{
    // Replaces the factory with an empty one, so no later open calls into this bus through the
    // captured this.
    SpiTransport::setFactory(SpiTransport::Factory());
}

void FakeSpiBus::setAdc(std::function<quint32(quint32)> adc)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_adc = std::move(adc);
}

void FakeSpiBus::setObserver(std::function<void(const Transfer &)> observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = std::move(observer);
}

void FakeSpiBus::refuseOpen(const QString &device, bool refuse)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (refuse)
        m_refused.insert(device);
    else
        m_refused.remove(device);
}

void FakeSpiBus::failOperation(char op, bool fail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (fail)
        m_failing.insert(op);
    else
        m_failing.remove(op);
}

bool FakeSpiBus::fails(char op) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failing.contains(op);
}

void FakeSpiBus::record(const QString &line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_operations << line;
}

QList<FakeSpiBus::Transfer> FakeSpiBus::transfers(const QString &device) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty name means all devices, in the order they transferred.
    if (device.isEmpty())
        return m_transfers;
    QList<Transfer> out;
    for (const Transfer &t : m_transfers) {
        if (t.device == device)
            out << t;
    }
    return out;
}

QStringList FakeSpiBus::operations() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_operations;
}

void FakeSpiBus::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the logs are cleared. Refused paths, failing codes, the ADC script and the observer all
    // stay.
    m_transfers.clear();
    m_operations.clear();
}

bool FakeSpiBus::transfer(const QString &device, const SpiTransfer &t, QByteArray *rx)
{
    // The record is made before the failure check, so a failing transfer still shows in
    // transfers() and operations().
    Transfer rec{device, t.tx, t.speedHz, t.delayUs, t.bitsPerWord};
    std::function<void(const Transfer &)> observer;
    std::function<quint32(quint32)> adc;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_operations << QStringLiteral("transfer %1 %2").arg(device, QString::fromLatin1(t.tx.toHex(' ')));
        m_transfers << rec;
        // The callbacks are copied under the lock and called after it is released. This lets them
        // call back into the bus without deadlocking on its non-recursive mutex.
        observer = m_observer;
        adc = m_adc;
        if (m_failing.contains('t')) {
            errno = EIO;
            return false;
        }
    }
    // The observer sees only transfers that did not fail.
    if (observer)
        observer(rec);
    // The answer is as long as what was sent. Only a 4-byte transfer on /dev/spidev1.0 gets the
    // ADC's word, little-endian; with no script set, that word is zero.
    QByteArray in(t.tx.size(), '\0');
    if (device == QLatin1String("/dev/spidev1.0") && t.tx.size() == 4) {
        const quint32 word = adc ? adc(commandOf(t.tx)) : 0u;
        qToLittleEndian<quint32>(word, in.data());
    }
    if (rx)
        *rx = in;
    return true;
}

quint32 FakeSpiBus::adcWord(int value)
{
    // For example, 1 gives 0x20 | 0x20000000 = 0x20000020. By contrast, -1 keeps its low 24 bits,
    // 0x00FFFFFF, shifted to 0x1FFFFFE0 with bit 29 clear.
    const quint32 bits = (quint32(value) & 0x00FFFFFFu) << 5;
    // A non-negative value needs bit 29 to be told from an under-range word.
    return value < 0 ? bits : (bits | 0x20000000u);
}

quint32 FakeSpiBus::commandOf(const QByteArray &tx)
{
    return qFromLittleEndian<quint32>(tx.constData());
}
