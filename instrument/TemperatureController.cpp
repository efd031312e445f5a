/*
 * Reads the board's ADC over SPI, one conversion sequence per call under a mutex: chip select low,
 * device opened and configured, conversions taken and decoded, chip select raised. Quick reads
 * keep the last of two conversions; averaged reads keep the mean of the later ones, and readADC
 * also appends every conversion to a timestamped raw-data file. The temperature routines pass a
 * quick read through a beta law or a segmented table law, giving kNoReading or kOutOfTable when
 * there is no usable value.
 */
#include "TemperatureController.h"

#include "SpiDevice.h"
#include "platform/Clock.h"
#include "platform/SysRoot.h"

#include <QDebug>
#include <QMutexLocker>
#include <QtEndian>

#include <cmath>
#include <cstdio>

namespace {

const char kAdcDevice[] = "/dev/spidev1.0";
const unsigned char kChipSelectLine = 118;

const quint32 kCommandBase = 0xB0000000u;
const int kWordBits = 32;

const int kQuickConversions = 2;
const int kQuickWaitMs = 6;
const int kAveragingConversions = 40;
const int kAveragingDiscarded = 30;
const int kAveragingWaitMs = 5;
// The averaged value is scaled down by 4; the run's photodiode curves are in these units.
const int kAveragingScale = 4;
// What readADC's quick reads return for an over- or undervoltage, in place of the conversion.
const int kOutOfRangeQuickValue = 100;

const char kRawSeparator[] = "============================";

const unsigned char kBlockInput = 2;
const unsigned char kHeatSinkInput = 3;
const unsigned char kLidInputNew = 4;
const unsigned char kLidInputOld = 5;

const double kFullScale = 16777216.0; // 2^24
// A reading cast to unsigned above 2^24, every negative reading among them, is replaced by 8192
// before the lid laws.
const quint32 kLidReplaceAbove = 16777216u;
const quint32 kLidReplacement = 8192u;
const double kKelvin = 273.15;
const double kInvRoomTemperature = 1.0 / 298.15;

// One table segment: x in (low, high], or [low, high] when lowInclusive, maps through coefficients
// a to d.
struct TableRow {
    double low;
    bool lowInclusive;
    double high;
    double a, b, c, d;
};

const TableRow kSC30Table[] = {
    {3.5223, false, 85.73, 0.003353795, 0.00024096581, 2.2453225e-06, 1.1817106e-07},
    {0.3362, false, 3.5223, 0.0033540142, 0.00024060636, 2.4402986e-06, 8.0075806e-08},
    {0.05619, false, 0.3362, 0.0033541651, 0.000240879966, 2.574249e-06, 8.874597e-08},
    {0.01381, true, 0.05619, 0.0033357228, 0.0002250294, -1.9455944e-06, -3.4181652e-07},
};

const TableRow kSC30FTable[] = {
    {3.274, false, 68.6, 0.0033538646, 0.0002565409, 1.9243889e-06, 1.0969244e-07},
    {0.36036, false, 3.274, 0.0033540154, 0.00025627725, 2.082921e-06, 7.3003206e-08},
    {0.06831, false, 0.36036, 0.0033539264, 0.00025609446, 1.9621987e-06, 4.604593e-08},
    {0.01872, true, 0.06831, 0.003336862, 0.00024057263, -2.6687093e-06, -4.0719355e-07},
};

// Tries the rows in order and uses the first whose range holds x, computing 1/(a + b·ln x + c·ln²x
// + d·ln³x) in kelvin; an x no row holds, zero or negative x included, gives false. Example: x =
// 3.5223 fails the first SC30 row, whose low bound is exclusive, and lands in the second.
template <size_t N>
bool tableLaw(const TableRow (&table)[N], double x, double *celsius)
{
    for (const TableRow &row : table) {
        const bool aboveLow = row.lowInclusive ? x >= row.low : x > row.low;
        if (aboveLow && x <= row.high) {
            const double l = std::log(x);
            *celsius = 1.0 / (row.a + row.b * l + row.c * l * l + row.d * l * l * l) - kKelvin;
            return true;
        }
    }
    return false;
}

// A resistance equal to r25 gives exactly 25 °C, a higher resistance a lower temperature.
double betaLaw(double resistance, double r25, double beta)
{
    return 1.0 / (std::log(resistance / r25) / beta + kInvRoomTemperature) - kKelvin;
}

} // namespace

TemperatureController::TemperatureController(QObject *parent)
    : QObject(parent)
{
    // The name is fixed at construction from the current time; only averaged reads open the file,
    // in append mode.
    m_rawFile.setFileName(SysRoot::path(QStringLiteral("%1/%2/RawData_%3.txt")
                                            .arg(QStringLiteral("/app"), QStringLiteral("Rawdata"),
                                                 Clock::now().toString(QStringLiteral("yyyyMMddhhmmss")))));
}

quint32 TemperatureController::commandWord(unsigned char input, OversamplingRatio osr)
{
    // Input bits 0, 2 and 1 go to word bits 27, 25 and 24, the oversampling code to bits 20 to 23.
    // Example: input 2 with OSR_4 gives 0xB0000000 | 0x01000000 | 0x00400000 = 0xB1400000.
    quint32 word = kCommandBase;
    word |= quint32(input & 0x1) << 27;
    word |= quint32((input >> 2) & 0x1) << 25;
    word |= quint32((input >> 1) & 0x1) << 24;
    word |= quint32(osr & 0xF) << 20;
    return word;
}

TemperatureController::Conversion TemperatureController::decode(quint32 word)
{
    // Bits 28 and 29 both set means over range, nothing at bit 28 or above means under range;
    // otherwise a 24-bit two's-complement value sits at bits 5 to 28. Example: 0x10000000 gives
    // 0x800000, sign-extended to −8388608.
    if ((word & 0x30000000u) == 0x30000000u)
        return {Range::Over, 0};
    if (word < 0x10000000u)
        return {Range::Under, 0};
    quint32 v = (word >> 5) & 0x00FFFFFFu;
    if (v & 0x00800000u)
        v |= 0xFF000000u;
    return {Range::Valid, static_cast<qint32>(v)};
}

void TemperatureController::readBytes(SpiDevice *device, char *result, char *command)
{
    SpiTransfer t;
    // One 32-bit word: the buffers hold it in the processor's (little-endian) byte order.
    t.tx = QByteArray(command, m_length);
    t.speedHz = m_speed;
    t.delayUs = 0;
    t.bitsPerWord = kWordBits;
    QByteArray rx;
    // A failed or short transfer leaves result at zero, which decode then reports as under range.
    if (!device->transfer(t, &rx) || rx.size() != m_length)
        return;
    // The reply is read as little-endian and stored big-endian, and convert reads it back
    // big-endian, so decode sees the little-endian word.
    const quint32 word = qFromLittleEndian<quint32>(rx.constData());
    qToBigEndian<quint32>(word, result);
}

TemperatureController::Conversion TemperatureController::convert(SpiDevice *device, char *command)
{
    char result[4] = {0, 0, 0, 0};
    readBytes(device, result, command);
    return decode(qFromBigEndian<quint32>(result));
}

void TemperatureController::beginRead(unsigned char input, OversamplingRatio osr, char *command)
{
    // Chip select stays low for the whole read and is raised only by endRead, so each read pairs
    // the two while holding m_mutex.
    m_gpio.exportIfMissing(kChipSelectLine, true);
    m_gpio.ProcGpio(kChipSelectLine, 0);
    qToLittleEndian<quint32>(commandWord(input, osr), command);
}

void TemperatureController::endRead()
{
    m_gpio.ProcGpio(kChipSelectLine, 1);
}

int TemperatureController::quickRead(SpiDevice *device, char *command, int overValue, int underValue)
{
    int value = 0;
    // Each pass overwrites value, so only the second conversion counts.
    for (int i = 0; i < kQuickConversions; ++i) {
        Clock::sleepMs(kQuickWaitMs);
        const Conversion c = convert(device, command);
        if (c.range == Range::Over) {
            std::fputs("readADC - overvoltage occured\n", stderr);
            qDebug() << "readADC - overvoltage occured ";
            value = overValue;
        } else if (c.range == Range::Under) {
            std::fputs("readADC - undervoltage occured\n", stderr);
            qDebug() << "readADC - undervoltage occured ";
            value = underValue;
        } else {
            value = c.value;
        }
    }
    return value;
}

int TemperatureController::readADC(unsigned char input, int mode, int, OversamplingRatio osr)
{
    // The lock spans chip select, device and every conversion, so reads of this instance from
    // other threads do not interleave on the bus.
    QMutexLocker lock(&m_mutex);
    char command[4];
    beginRead(input, osr, command);
    int result = 0;
    {
        SpiDevice device(QLatin1String(kAdcDevice), "can't open devicespi1");
        // The mode and speed read back land in m_mode and m_speed and are used by later reads.
        device.configure(&m_mode, &m_speed);

        if (mode == kQuickMode) {
            result = quickRead(&device, command, kOutOfRangeQuickValue, kOutOfRangeQuickValue);
        } else {
            // A missing raw-data folder loses the lines, not the reading.
            const bool logOpen = m_rawFile.open(QIODevice::WriteOnly | QIODevice::Append);
            ElapsedTimer watch;
            int sum = 0;
            for (int i = 1; i <= kAveragingConversions; ++i) {
                Clock::sleepMs(kAveragingWaitMs);
                const Conversion c = convert(&device, command);
                // An over- or undervoltage enters the sum as −1 or 0 when it falls among the kept
                // conversions.
                int value = c.value;
                if (c.range == Range::Over) {
                    std::fputs("readADC - overvoltage occured\n", stderr);
                    value = -1;
                } else if (c.range == Range::Under) {
                    std::fputs("readADC - undervoltage occured\n", stderr);
                    value = 0;
                } else {
                    qDebug() << "read conversion is " << value;
                }
                // Only conversions 31 to 40 are summed; all 40 are logged.
                if (i > kAveragingDiscarded)
                    sum += value;
                if (logOpen)
                    m_rawFile.write(QByteArray::number(value) + '\n');
            }
            qDebug() << "PCR run time is " << watch.elapsed() / 1000.0 << "s";
            if (logOpen) {
                m_rawFile.write(QByteArray(kRawSeparator) + QByteArray::number(int(input)) + '\n');
                m_rawFile.flush();
                m_rawFile.close();
            }
            const int kept = kAveragingConversions - kAveragingDiscarded;
            // Example: ten kept conversions of 4000 sum to 40000, and 40000 / (4 × 10) gives 1000;
            // integer division truncates toward zero.
            result = sum / (kAveragingScale * kept);
        }
    }
    endRead();
    return result;
}

int TemperatureController::readADCtest(unsigned char input, int mode, int, OversamplingRatio osr, int count)
{
    QMutexLocker lock(&m_mutex);
    char command[4];
    beginRead(input, osr, command);
    int result = 0;
    {
        SpiDevice device(QLatin1String(kAdcDevice), "can't open devicespi1");
        device.configure(&m_mode, &m_speed);

        if (mode == kQuickMode) {
            // Unlike readADC, out-of-range quick conversions give −1 or 0 here.
            result = quickRead(&device, command, -1, 0);
        } else {
            ElapsedTimer watch;
            // A 64-bit sum holds any int count without overflow; unlike readADC the mean is not
            // divided by 4 and nothing goes to the raw file.
            qint64 sum = 0;
            for (int i = 1; i <= count; ++i) {
                Clock::sleepMs(kAveragingWaitMs);
                const Conversion c = convert(&device, command);
                int value = c.value;
                if (c.range == Range::Over) {
                    std::fputs("readADC - overvoltage occured\n", stderr);
                    value = -1;
                } else if (c.range == Range::Under) {
                    std::fputs("readADC - undervoltage occured\n", stderr);
                    value = 0;
                } else {
                    qDebug() << "read conversion is " << value;
                }
                if (i > kAveragingDiscarded) {
                    sum += value;
                    emit sendLidSig2(value);
                }
            }
            qDebug() << "PCR run is " << watch.elapsed() / 1000.0;
            const int kept = count - kAveragingDiscarded;
            if (kept > 0) {
                result = int(sum / kept);
            } else {
                // The first conversions of a read are never used; with no more there is no reading.
                qDebug() << "readADCtest keeps no conversion of" << count;
                result = 0;
            }
        }
    }
    endRead();
    return result;
}

double TemperatureController::lidCelsiusOld(int reading)
{
    // Example: a half-scale reading of 8388608 makes 2^24/u − 1 = 1, so the resistance is 53000
    // and betaLaw gives about −12.7 °C.
    quint32 u = quint32(reading);
    if (u > kLidReplaceAbove)
        u = kLidReplacement;
    return betaLaw(53000.0 / (kFullScale / u - 1.0), 10000.0, 3434.0);
}

double TemperatureController::lidCelsiusNew(int reading)
{
    // At half scale the resistance is 100000, giving about 8.1 °C with r25 47000 and beta 3740.
    quint32 u = quint32(reading);
    if (u > kLidReplaceAbove)
        u = kLidReplacement;
    return betaLaw(100000.0 / (kFullScale / u - 1.0), 47000.0, 3740.0);
}

double TemperatureController::heatSinkCelsius(int reading)
{
    // A reading below zero has no real temperature in this law: no reading.
    if (reading <= 0)
        return kNoReading;
    return betaLaw(100000.0 / (kFullScale / quint32(reading) - 1.0), 47000.0, 3740.0);
}

bool TemperatureController::blockCelsiusSC30(int reading, double *celsius)
{
    // Example: at half scale x = 100000 / 1 / 50000 = 2.0, in the second row; a negative reading
    // makes x negative, outside every row.
    return tableLaw(kSC30Table, 100000.0 / (kFullScale / reading - 1.0) / 50000.0, celsius);
}

bool TemperatureController::blockCelsiusSC30F(int reading, double *celsius)
{
    // At half scale x = 56000 / 10000 = 5.6, inside the first row.
    return tableLaw(kSC30FTable, 56000.0 / (kFullScale / reading - 1.0) / 10000.0, celsius);
}

double TemperatureController::currentTemperatureNCU18XH103()
{
    qDebug() << "currentTemperatureNCU18XH103";
    const int n = readADC(kLidInputOld, kQuickMode, 0, OSR_4);
    // Quick mode gives 100, not 0, for out-of-range or failed conversions, so 0 here comes only
    // from a conversion decoded as zero.
    if (n == 0)
        return kNoReading;
    const double t = lidCelsiusOld(n);
    qDebug() << "currentTemperatureNCU18XH103 end" << t;
    return t;
}

double TemperatureController::currentTemperatureNCU18XH103_new()
{
    qDebug() << "currentTemperatureNCU18XH103";
    const int n = readADC(kLidInputNew, kQuickMode, 0, OSR_4);
    if (n == 0)
        return kNoReading;
    const double t = lidCelsiusNew(n);
    qDebug() << "end" << "currentTemperatureNCU18XH103_new" << t;
    return t;
}

double TemperatureController::currentTemperatureNTCALVG03()
{
    qDebug() << "currentTemperatureNTCALVG03";
    const int n = readADC(kHeatSinkInput, kQuickMode, 0, OSR_4);
    if (n == 0)
        return kNoReading;
    const double t = heatSinkCelsius(n);
    // The closing log line is written only for a result at or below kInvalidAbove; both paths
    // return the same value.
    if (t > kInvalidAbove)
        return t;
    qDebug() << "currentTemperatureNTCALVG03 end" << t;
    return t;
}

double TemperatureController::currentTemperatureSC30()
{
    return blockTemperature("currentTemperatureSC30", &TemperatureController::blockCelsiusSC30);
}

double TemperatureController::currentTemperatureSC30F()
{
    return blockTemperature("currentTemperatureSC30F", &TemperatureController::blockCelsiusSC30F);
}

// One quick block read through the sensor variant's table.
double TemperatureController::blockTemperature(const char *name, bool (*toCelsius)(int, double *))
{
    qDebug() << name << "";
    const int n = readADC(kBlockInput, kQuickMode, 0, OSR_4);
    // A reading outside the sensor's table gives kOutOfTable rather than kNoReading.
    if (n == 0)
        return kNoReading;
    double t = 0.0;
    if (!toCelsius(n, &t)) {
        qDebug() << "abcd calculate error !\n";
        return kOutOfTable;
    }
    qDebug() << (QByteArray(name) + " end").constData() << t;
    return t;
}
