#ifndef LEDCONTROLLER_H
#define LEDCONTROLLER_H

#include "GpioController.h"

#include <QByteArray>
#include <atomic>

class SpiDevice;

// The 16-channel excitation-LED driver on "/dev/spidev2.0" (latch GPIO 20,
// dot-correction select GPIO 25, blank signal on PWM chip 1) and its
// current-setting potentiometer on "/dev/spidev3.0". Lights one LED (or a
// mask of them for the LED test) at full grayscale, darkens them all and sets
// the drive current.
class LEDController
{
public:
    static constexpr unsigned kChannels = 16;
    static constexpr unsigned kNoSelection = 16;

    LEDController();

    void ledcontrollerInit();
    void activateLED(unsigned channel);
    void activateLEDtest(unsigned mask);
    void disableLEDs(bool);
    void setIntensity(double mA);

    void sendLEDIntensityFineValues();
    void sendLEDGrayscaleValues(bool latch);
    void sendLEDIntensityFineValuesTest();
    void sendLEDGrayscaleValuesTest(bool latch);

    void readLEDBytes(SpiDevice *device, char *receive, char *send, unsigned length, unsigned speed);
    void ledBlankPWM(unsigned period, unsigned duty);

    // The potentiometer code for a drive current, as the driver receives it.
    quint8 potentiometerCode(double mA) const;

    // Frames for a set of lit channels (bit k = channel k).
    QByteArray dotCorrectionFrame(quint32 litMask) const;
    static QByteArray grayscaleFrame(quint32 litMask);

    // SPI settings written to each device before a transfer; the values read
    // back replace them. Shared by every instance.
    static std::atomic<quint8> mode;
    static std::atomic<quint32> speed;

private:
    quint32 singleChannelMask() const;
    void sendDotCorrection(const QByteArray &frame);
    void sendGrayscale(const QByteArray &frame, bool latch);
    void sendFrame(const char *device, const QByteArray &frame);
    void latchPulse();

    int m_potOffset = 160;
    int m_potFullScale = 4880;
    quint32 m_transferSpeed = 1000000;
    quint32 m_select = kNoSelection;
    int m_dotCorrection[kChannels] = {};
    GpioController m_gpio;
};

#endif
