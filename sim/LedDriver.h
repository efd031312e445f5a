#ifndef LEDDRIVER_H
#define LEDDRIVER_H

#include "SpiDevice.h"

#include <QVector>

// The 16-channel constant-current LED driver on "/dev/spidev2.0": a 6-bit
// dot-correction and a 12-bit grayscale value per channel, shifted in most
// significant channel first. The program-select line (GPIO 25) routes the
// data into the dot-correction register when high, the grayscale register when
// low; a pulse on the latch line (GPIO 20) moves the selected register to the
// outputs. The outputs light only while the blank signal runs.
class LedDriver : public SpiDevice
{
public:
    static constexpr int kChannels = 16;
    static constexpr int kDotBits = 6;
    static constexpr int kGrayBits = 12;
    static constexpr int kMaxDot = (1 << kDotBits) - 1;
    static constexpr int kMaxGray = (1 << kGrayBits) - 1;

    LedDriver();

    QByteArray transfer(const QByteArray &wire) override;

    void setProgramSelect(bool dotCorrection) { m_programDot = dotCorrection; }
    bool programSelect() const { return m_programDot; }
    // A rising edge on the latch line.
    void latch();

    int dotCorrection(int channel) const { return m_dot.value(channel); }
    int grayscale(int channel) const { return m_gray.value(channel); }
    // Relative light of a channel, 0 to 1, before the drive current and the blank signal.
    double brightness(int channel) const;

private:
    static QVector<int> unpack(const QVector<bool> &bits, int width);

    bool m_programDot = false;
    QVector<bool> m_dotShift;  // kChannels * kDotBits bits, oldest first
    QVector<bool> m_grayShift; // kChannels * kGrayBits bits
    QVector<int> m_dot;        // latched, index = channel
    QVector<int> m_gray;
};

#endif
