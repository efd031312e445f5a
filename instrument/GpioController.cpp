/*
 * Drives board pins and three PWM outputs by writing Linux sysfs files through SysfsFile. A pin is
 * exported before its direction and value are written, and Controlchannel uses four such pins as
 * the binary select code of a multiplexer. The pwmchip5, pwmchip6 and pwmchip7 outputs are each
 * set by writing period, duty cycle and enable in that order. A failed write is only logged, or
 * ignored in StopProcFunPWM, and the later writes still go ahead.
 */
#include "GpioController.h"

#include "platform/SysfsFile.h"
#include "services/SystemConfig.h"

#include <QDebug>
#include <QString>

#include <cstdio>

namespace {

// Writing a pin number here makes the kernel create that pin's gpioN folder, which exportIfMissing
// tests for.
const char kGpioExport[] = "/sys/class/gpio/export";

const char kBlockPeriod[] = "/sys/class/pwm/pwmchip5/pwm0/period";
const char kBlockDuty[] = "/sys/class/pwm/pwmchip5/pwm0/duty_cycle";
const char kBlockEnable[] = "/sys/class/pwm/pwmchip5/pwm0/enable";
const char kLidPeriod[] = "/sys/class/pwm/pwmchip6/pwm0/period";
const char kLidDuty[] = "/sys/class/pwm/pwmchip6/pwm0/duty_cycle";
const char kLidEnable[] = "/sys/class/pwm/pwmchip6/pwm0/enable";
const char kFanExport[] = "/sys/class/pwm/pwmchip7/export";
const char kFanPeriod[] = "/sys/class/pwm/pwmchip7/pwm0/period";
const char kFanDuty[] = "/sys/class/pwm/pwmchip7/pwm0/duty_cycle";
const char kFanEnable[] = "/sys/class/pwm/pwmchip7/pwm0/enable";

// Multiplexer select lines, most significant bit first.
const unsigned char kMuxLines[4] = {27, 26, 30, 31};

const unsigned int kFanPeriodNs = 40000;
// Duty in nanoseconds out of the 40000 ns period: 30600 keeps the output high 76.5% of the time,
// and 40000 keeps it high all of the time.
const unsigned int kFanRestDutyProportional = 30600;
const unsigned int kFanRestDutyOnOff = 40000;

QString gpioPath(unsigned char pin, const char *leaf)
{
    // For example, pin 27 with "/value" gives /sys/class/gpio/gpio27/value, and an empty leaf
    // names the pin's folder.
    return QStringLiteral("/sys/class/gpio/gpio%1%2").arg(int(pin)).arg(QLatin1String(leaf));
}

} // namespace

void GpioController::StartGpio(unsigned char pin)
{
    if (!SysfsFile::write(QLatin1String(kGpioExport), qint64(pin)))
        qDebug() << "Unable to export a pin" << int(pin);
}

void GpioController::ProcGpio(unsigned char pin, unsigned char value)
{
    // The direction is set to output before the value, and the value write is still tried if this
    // one fails.
    if (!SysfsFile::write(gpioPath(pin, "/direction"), QByteArrayLiteral("out")))
        qDebug() << "Unable to direction a pin" << int(pin);
    if (!SysfsFile::write(gpioPath(pin, "/value"), qint64(value)))
        qDebug() << "Unable to value a pin" << int(pin);
}

void GpioController::exportIfMissing(unsigned char pin, bool noteInDebugLog)
{
    if (SysfsFile::exists(gpioPath(pin, "")))
        return;
    if (noteInDebugLog) {
        qDebug().nospace() << "creatr gpio" << int(pin);
    } else {
        std::printf("creatr gpio%d\n", int(pin));
        std::fflush(stdout);
    }
    StartGpio(pin);
}

void GpioController::Controlchannel(unsigned char channel)
{
    qDebug() << "Controlchannel" << int(channel);
    // Every select line is exported before any of them is driven, so the four values are then
    // written one after another with no export in between.
    for (unsigned char line : kMuxLines)
        exportIfMissing(line);
    // Channels count from 1; the wrap of channel 0 to 255 is what the lines have always shown.
    const unsigned char code = static_cast<unsigned char>(channel - 1);
    qDebug() << "value_channe3 is " << ((code >> 3) & 1);
    for (int i = 0; i < 4; ++i)
        ProcGpio(kMuxLines[i], static_cast<unsigned char>((code >> (3 - i)) & 1));
    qDebug() << "Controlchannel end " << (code >> 3);
}

void GpioController::procPWM(unsigned int period, unsigned int duty)
{
    if (!SysfsFile::write(QLatin1String(kBlockPeriod), qint64(period)))
        qDebug() << "Unable to write /sys/class/pwm/pwmchip5/pwm0/period" << period;
    if (!SysfsFile::write(QLatin1String(kBlockDuty), qint64(duty)))
        qDebug() << "Unable to write /sys/class/pwm/pwmchip5/pwm0/duty_cycle" << duty;
    if (!SysfsFile::write(QLatin1String(kBlockEnable), qint64(1)))
        qDebug() << "Unable to write /sys/class/pwm/pwmchip5/pwm0/enable";
}

void GpioController::procLidPWM(int period, int duty)
{
    if (!SysfsFile::write(QLatin1String(kLidPeriod), qint64(period)))
        qDebug() << "Unable to write /sys/class/pwm/pwmchip6/pwm0/period";
    if (!SysfsFile::write(QLatin1String(kLidDuty), qint64(duty)))
        qDebug() << "Unable to write /sys/class/pwm/pwmchip6/pwm0/duty_cycle";
    if (!SysfsFile::write(QLatin1String(kLidEnable), qint64(1)))
        qDebug() << "Unable to write /sys/class/pwm/pwmchip6/pwm0/enable";
}

void GpioController::procFunPWM(unsigned int period, unsigned int duty)
{
    if (!SysfsFile::write(QLatin1String(kFanPeriod), qint64(period)))
        qDebug() << "Unable to write /sys/class/pwm/pwmchip7/pwm0/period";
    if (!SysfsFile::write(QLatin1String(kFanDuty), qint64(duty)))
        qDebug() << "Unable to write /sys/class/pwm/pwmchip7/pwm0/duty_cycle";
    if (!SysfsFile::write(QLatin1String(kFanEnable), qint64(1)))
        qDebug() << "Unable to write /sys/class/pwm/pwmchip7/pwm0/enable";
}

void GpioController::StopProcPWM()
{
    qDebug() << "StopProcPWM";
    // Only enable is cleared to 0; period and duty are not written here.
    if (!SysfsFile::write(QLatin1String(kBlockEnable), qint64(0)))
        qDebug() << "Unable stop to write /sys/class/pwm/pwmchip5/pwm0/enable";
}

void GpioController::StopLidPWM()
{
    qDebug() << "StopLidPWM";
    if (!SysfsFile::write(QLatin1String(kLidEnable), qint64(0)))
        qDebug() << "Unable stop to write /sys/class/pwm/pwmchip6/pwm0/enable";
}

void GpioController::StopProcFunPWM()
{
    qDebug() << "StopProcFunPWM";
    // The kernel refuses the export when pwm0 is already there; that is fine.
    SysfsFile::write(QLatin1String(kFanExport), qint64(0));
    SysfsFile::write(QLatin1String(kFanPeriod), qint64(kFanPeriodNs));
    // A fan version of 0 selects the 76.5% resting duty, and any other value drives the pwmchip7
    // output at full duty.
    const bool proportionalFan = SystemConfig::GetInstance()->getFunVer() == 0;
    SysfsFile::write(QLatin1String(kFanDuty),
                     qint64(proportionalFan ? kFanRestDutyProportional : kFanRestDutyOnOff));
    // The output is left enabled at the resting duty rather than switched off.
    SysfsFile::write(QLatin1String(kFanEnable), qint64(1));
}
