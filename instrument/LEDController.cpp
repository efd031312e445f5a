/*
 * Drives the 16-channel LED driver over SPI with two kinds of frame: 6-bit dot-correction frames,
 * sent with the select line high, and 12-bit grayscale frames, each latched by a high-then-low
 * pulse on the latch line. Every frame comes from m_select. A channel number below 16 lights that
 * one LED and kNoSelection lights none, while the test calls read it as a bit mask. Each transfer
 * opens the device anew and first writes, then reads back, the shared SPI mode and speed.
 * ledcontrollerInit sets dot correction to maximum, exports the lines, starts the blank PWM and
 * sets the default current with every LED dark.
 */
#include "LEDController.h"

#include "Saturate.h"
#include "SpiDevice.h"
#include "platform/SysfsFile.h"

#include <QDebug>

namespace {

const char kDriverDevice[] = "/dev/spidev2.0";
const char kPotentiometerDevice[] = "/dev/spidev3.0";

const unsigned char kLatchLine = 20;
const unsigned char kDotCorrectionSelectLine = 25;

const int kDotCorrectionBits = 6;
const int kGrayscaleBits = 12;
const int kDotCorrectionMax = 63;
const int kGrayscaleFull = 4095;

const double kReferenceVolts = 1.24;
const double kCurrentGain = 31.5;
const double kPotentiometerSteps = 256.0;
const double kDefaultCurrentMa = 20.0;

const unsigned kBlankPeriodNs = 1000000;
const unsigned kBlankDutyNs = 50000;

// Packs one value per channel, channel 15 first, into a continuous bit string.
QByteArray packChannels(const int (&values)[LEDController::kChannels], int bits)
{
    // Sixteen channels of 6 bits give 12 bytes and of 12 bits give 24. All bits start clear, so
    // only set bits need writing.
    QByteArray frame(int(LEDController::kChannels) * bits / 8, '\0');
    int bit = 0;
    // Bits go out most significant first, channel 15 first. With 6 bits, a value of 63 on channel
    // 15 sets the top six bits of byte 0 (0xFC). Only the low `bits` bits of each value are used.
    for (int ch = int(LEDController::kChannels) - 1; ch >= 0; --ch) {
        for (int b = bits - 1; b >= 0; --b, ++bit) {
            if ((values[ch] >> b) & 1)
                frame[bit / 8] = char(quint8(frame.at(bit / 8)) | (0x80 >> (bit % 8)));
        }
    }
    return frame;
}

} // namespace

std::atomic<quint8> LEDController::mode{0};
std::atomic<quint32> LEDController::speed{1000000};

LEDController::LEDController() = default;

quint32 LEDController::singleChannelMask() const
{
    // kNoSelection, or any value from 16 up, yields an empty mask, so every frame built from it is
    // all zero.
    return m_select < kChannels ? (1u << m_select) : 0u;
}

QByteArray LEDController::dotCorrectionFrame(quint32 litMask) const
{
    int values[kChannels] = {};
    for (unsigned ch = 0; ch < kChannels; ++ch)
        values[ch] = (litMask >> ch) & 1 ? m_dotCorrection[ch] : 0;
    return packChannels(values, kDotCorrectionBits);
}

QByteArray LEDController::grayscaleFrame(quint32 litMask)
{
    int values[kChannels] = {};
    for (unsigned ch = 0; ch < kChannels; ++ch)
        values[ch] = (litMask >> ch) & 1 ? kGrayscaleFull : 0;
    return packChannels(values, kGrayscaleBits);
}

quint8 LEDController::potentiometerCode(double mA) const
{
    // At 20 mA: 1.24 / 0.02 × 31.5 = 1953, minus 160 is 1793, × 256 / 4880 ≈ 94.06, so the code is
    // about 94. Lower currents give higher codes.
    const double code = (kReferenceVolts / (mA / 1000.0) * kCurrentGain - m_potOffset)
                        * kPotentiometerSteps / m_potFullScale;
    // Currents of 7.75 mA or less give codes above 255: the driver gets the low 8 bits.
    return static_cast<quint8>(saturateToUnsigned(code) & 0xFFu);
}

void LEDController::readLEDBytes(SpiDevice *device, char *receive, char *send, unsigned length, unsigned speedHz)
{
    qDebug() << "readLEDBytes";
    SpiTransfer t;
    t.tx = QByteArray(send, int(length));
    t.speedHz = speedHz;
    t.delayUs = 0;
    t.bitsPerWord = 0;
    QByteArray rx;
    // Received bytes are copied only when the transfer reports success and a buffer was given, and
    // never more than `length` of them.
    if (device->transfer(t, &rx) && receive)
        memcpy(receive, rx.constData(), size_t(qMin(rx.size(), int(length))));
}

void LEDController::sendFrame(const char *path, const QByteArray &frame)
{
    SpiDevice device(QLatin1String(path), "can't open device");
    quint8 m = mode.load();
    quint32 s = speed.load();
    // The shared mode and speed are replaced by what the device reports, yet the transfer itself
    // runs at m_transferSpeed.
    device.configure(&m, &s);
    mode.store(m);
    speed.store(s);
    QByteArray bytes = frame;
    readLEDBytes(&device, nullptr, bytes.data(), unsigned(bytes.size()), m_transferSpeed);
}

void LEDController::latchPulse()
{
    m_gpio.ProcGpio(kLatchLine, 1);
    m_gpio.ProcGpio(kLatchLine, 0);
}

void LEDController::sendDotCorrection(const QByteArray &frame)
{
    // The select line stays high through both the shift and the latch and drops afterwards; that
    // is the only difference from a grayscale send.
    m_gpio.ProcGpio(kDotCorrectionSelectLine, 1);
    sendFrame(kDriverDevice, frame);
    latchPulse();
    m_gpio.ProcGpio(kDotCorrectionSelectLine, 0);
}

void LEDController::sendGrayscale(const QByteArray &frame, bool latch)
{
    sendFrame(kDriverDevice, frame);
    if (latch)
        latchPulse();
}

void LEDController::sendLEDIntensityFineValues()
{
    qDebug() << "sendLEDIntensityFineValues";
    sendDotCorrection(dotCorrectionFrame(singleChannelMask()));
}

void LEDController::sendLEDGrayscaleValues(bool latch)
{
    qDebug() << "sendLEDGrayscaleValues";
    sendGrayscale(grayscaleFrame(singleChannelMask()), latch);
}

void LEDController::sendLEDIntensityFineValuesTest()
{
    qDebug() << "sendLEDIntensityFineValues";
    // The test variants take the low 16 bits of m_select as a mask of lit channels, so several
    // LEDs may light at once.
    sendDotCorrection(dotCorrectionFrame(m_select & 0xFFFFu));
}

void LEDController::sendLEDGrayscaleValuesTest(bool latch)
{
    qDebug() << "sendLEDGrayscaleValues";
    sendGrayscale(grayscaleFrame(m_select & 0xFFFFu), latch);
}

void LEDController::activateLED(unsigned channel)
{
    m_select = channel;
    sendLEDIntensityFineValues();
    sendLEDGrayscaleValues(true);
}

void LEDController::activateLEDtest(unsigned mask)
{
    m_select = mask;
    sendLEDIntensityFineValuesTest();
    sendLEDGrayscaleValuesTest(true);
}

void LEDController::disableLEDs(bool stayDark)
{
    qDebug() << "disableLEDs";
    const quint32 previous = m_select;
    // With kNoSelection both frames are all zero. When stayDark is false the previous selection is
    // restored but not resent, so the LEDs stay dark until the next send.
    m_select = kNoSelection;
    sendLEDIntensityFineValues();
    sendLEDGrayscaleValues(true);
    if (!stayDark)
        m_select = previous;
}

void LEDController::setIntensity(double mA)
{
    qDebug() << "setIntensity";
    const QByteArray frame{"\x00", 1};
    // The potentiometer gets two bytes, a zero and then the code. The LED frames are then resent
    // so the current selection stays lit after the change.
    sendFrame(kPotentiometerDevice, frame + char(potentiometerCode(mA)));
    sendLEDIntensityFineValues();
    sendLEDGrayscaleValues(true);
}

void LEDController::ledBlankPWM(unsigned period, unsigned duty)
{
    qDebug() << "ledBlankPWM";
    // The blank signal's files report nothing: the LEDs simply stay dark without it.
    SysfsFile::write(QStringLiteral("/sys/class/pwm/pwmchip1/export"), qint64(0));
    // Period and duty are in nanoseconds: 50000 of 1000000 is a 5 % duty. The channel is enabled
    // only after both are written.
    SysfsFile::write(QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/period"), qint64(period));
    SysfsFile::write(QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/duty_cycle"), qint64(duty));
    SysfsFile::write(QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/enable"), qint64(1));
}

void LEDController::ledcontrollerInit()
{
    qDebug() << "ledcontrollerInit";
    for (int &dc : m_dotCorrection)
        dc = kDotCorrectionMax;
    m_gpio.exportIfMissing(kLatchLine);
    m_gpio.exportIfMissing(kDotCorrectionSelectLine);
    m_select = kNoSelection;
    ledBlankPWM(kBlankPeriodNs, kBlankDutyNs);
    // m_select is already kNoSelection here, so the frames setIntensity sends keep every LED dark.
    setIntensity(kDefaultCurrentMa);
    disableLEDs(true);
    m_gpio.ProcGpio(kLatchLine, 0);
    m_gpio.ProcGpio(kDotCorrectionSelectLine, 0);
}
