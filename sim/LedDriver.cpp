/*
 * Simulates the LED driver's two shift registers. transfer() shifts bits into the one chosen by
 * the program-select line, latch() unpacks that register into per-channel values, and brightness()
 * reads the latched values.
 */
#include "LedDriver.h"

LedDriver::LedDriver()
    : m_dotShift(kChannels * kDotBits, false),
      m_grayShift(kChannels * kGrayBits, false),
      m_dot(kChannels, 0),
      m_gray(kChannels, 0)
{
}

QByteArray LedDriver::transfer(const QByteArray &wire)
{
    QVector<bool> &reg = m_programDot ? m_dotShift : m_grayShift;
    for (char byte : wire) {
        for (int bit = 7; bit >= 0; --bit) {
            // Registers keep a fixed length, so the oldest bit falls out as each new one enters.
            // Only the last 96 or 192 bits written count.
            reg.removeFirst();
            reg.append((quint8(byte) >> bit) & 1u);
        }
    }
    // The driver's serial output is not wired back to the processor.
    return QByteArray(wire.size(), '\0');
}

void LedDriver::latch()
{
    if (m_programDot)
        m_dot = unpack(m_dotShift, kDotBits);
    else
        m_gray = unpack(m_grayShift, kGrayBits);
}

double LedDriver::brightness(int channel) const
{
    if (channel < 0 || channel >= kChannels)
        return 0.0;
    return double(m_dot[channel]) / kMaxDot * double(m_gray[channel]) / kMaxGray;
}

QVector<int> LedDriver::unpack(const QVector<bool> &bits, int width)
{
    // The first bits shifted in belong to the highest channel.
    QVector<int> values(kChannels, 0);
    for (int i = 0; i < kChannels; ++i) {
        int v = 0;
        for (int b = 0; b < width; ++b)
            v = (v << 1) | (bits[i * width + b] ? 1 : 0);
        // Bits 0..width-1 form channel 15's value, most significant first.
        values[kChannels - 1 - i] = v;
    }
    return values;
}
