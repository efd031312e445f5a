#ifndef TEMPERATURECONTROLLER_H
#define TEMPERATURECONTROLLER_H

#include "GpioController.h"

#include <QFile>
#include <QMutex>
#include <QObject>

class SpiDevice;

// The board's 24-bit ADC on "/dev/spidev1.0" (chip select GPIO 118): quick and
// averaged reads of its inputs and the thermistor conversions to degrees
// Celsius. One read at a time per instance.
class TemperatureController : public QObject
{
    Q_OBJECT

public:
    // The ADC's 4-bit oversampling code, placed unchanged into the command word.
    enum OversamplingRatio {
        OSR_0 = 0, OSR_1, OSR_2, OSR_3, OSR_4, OSR_5, OSR_6, OSR_7,
        OSR_8, OSR_9, OSR_10, OSR_11, OSR_12, OSR_13, OSR_14, OSR_15
    };

    // Marks a temperature that could not be read; anything above kInvalidAbove is no reading.
    static constexpr double kNoReading = 20001.0;
    static constexpr double kInvalidAbove = 20000.0;
    // A block thermistor outside its table.
    static constexpr double kOutOfTable = 120.0;
    // The span of the thermistor tables: a reading outside it is no reading
    // (an open, shorted or over-range input), whichever law produced it.
    static constexpr double kPlausibleLow = -50.0;
    static constexpr double kPlausibleHigh = 150.0;
    static bool isPlausible(double celsius) { return celsius >= kPlausibleLow && celsius <= kPlausibleHigh; }

    static constexpr int kQuickMode = 1;
    static constexpr int kAveragingMode = 0;

    explicit TemperatureController(QObject *parent = nullptr);

    int readADC(unsigned char input, int mode, int, OversamplingRatio osr);
    int readADCtest(unsigned char input, int mode, int, OversamplingRatio osr, int count);
    void readBytes(SpiDevice *device, char *result, char *command);

    double currentTemperatureSC30();
    double currentTemperatureSC30F();
    double currentTemperatureNCU18XH103();
    double currentTemperatureNCU18XH103_new();
    double currentTemperatureNTCALVG03();

    // The laws of the routines above for a quick reading other than 0, without
    // their log lines. The block laws give false outside their tables.
    static double lidCelsiusOld(int reading);
    static double lidCelsiusNew(int reading);
    static double heatSinkCelsius(int reading);
    static bool blockCelsiusSC30(int reading, double *celsius);
    static bool blockCelsiusSC30F(int reading, double *celsius);


    // The raw photodiode data file of this instance.
    QString rawDataFileName() const { return m_rawFile.fileName(); }

signals:
    // Each conversion that enters the mean of an averaged readADCtest, as it is taken.
    void sendLidSig2(qint32 value);

private:
    double blockTemperature(const char *name, bool (*toCelsius)(int, double *));
    enum class Range { Valid, Over, Under };
    struct Conversion {
        Range range;
        int value;
    };
    static Conversion decode(quint32 word);
    static quint32 commandWord(unsigned char input, OversamplingRatio osr);

    // Chip select low, device opened and configured; undone by endRead.
    void beginRead(unsigned char input, OversamplingRatio osr, char *command);
    Conversion convert(SpiDevice *device, char *command);
    int quickRead(SpiDevice *device, char *command, int overValue, int underValue);
    void endRead();

    quint8 m_mode = 0;
    int m_length = 4;
    quint32 m_speed = 1000000;
    QMutex m_mutex;
    GpioController m_gpio;
    QFile m_rawFile;
};

#endif
