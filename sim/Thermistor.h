#ifndef THERMISTOR_H
#define THERMISTOR_H

#include <QtGlobal>

// The board's thermistor inputs as the program converts them: the ADC code
// read from an input gives degrees Celsius through the sensor's divider and
// law. The simulator runs the same conversion backwards so that the program
// reads back exactly the temperature the model holds.
class Thermistor
{
public:
    enum Sensor {
        BlockSc30,  // block, sensor variant 0
        BlockSc30F, // block, other sensor variants
        LidOld,     // lid, ADC input 5
        LidNew,     // lid, ADC input 4
        HeatSink,   // heat sink, ADC input 3
    };

    // Largest positive conversion value of the 24-bit converter.
    static constexpr qint64 kMaxCode = (qint64(1) << 23) - 1;

    // The program's conversion of a code (never 0) to degrees; a block code
    // whose resistance lies outside the sensor table gives kOutsideTable.
    static double temperature(Sensor sensor, qint64 code);
    static constexpr double kOutsideTable = 120.0;

    enum class Encoding { Code, AboveRange, BelowRange };
    // The code that reads back as `celsius`. AboveRange: the sensor's
    // resistance is too high for the converter (too cold); BelowRange: too
    // low (a code below 1, too hot for the divider).
    static Encoding codeFor(Sensor sensor, double celsius, qint64 *code);
};

#endif
