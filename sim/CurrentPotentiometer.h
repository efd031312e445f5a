#ifndef CURRENTPOTENTIOMETER_H
#define CURRENTPOTENTIOMETER_H

#include "SpiDevice.h"

// The digital potentiometer on "/dev/spidev3.0" that sets the LED driver's
// reference current: the last byte of a frame is the 8-bit wiper code, the
// current I = 1.24 V * 31.5 / (160 ohm + code * 4880 ohm / 256).
class CurrentPotentiometer : public SpiDevice
{
public:
    QByteArray transfer(const QByteArray &wire) override;

    int code() const { return m_code; }
    double currentMa() const;

private:
    static constexpr int kPowerOnCode = 128; // mid-scale, as such parts start
    int m_code = kPowerOnCode;
};

#endif
