#include "Thermistor.h"

#include <cmath>

namespace {

constexpr double kFullScale = 16777216.0; // 2^24, the divider's reference in codes
constexpr double kKelvin = 273.15;
constexpr double kReferenceKelvin = 298.15;

struct TableRow
{
    double low;   // x above this (or equal, on the last row)
    double high;  // x at most this
    double a, b, c, d;
};

// Steinhart-Hart rows of the two block sensors, tested from the top down.
const TableRow kSc30[] = {
    {3.5223, 85.73, 0.003353795, 0.00024096581, 2.2453225e-06, 1.1817106e-07},
    {0.3362, 3.5223, 0.0033540142, 0.00024060636, 2.4402986e-06, 8.0075806e-08},
    {0.05619, 0.3362, 0.0033541651, 0.000240879966, 2.574249e-06, 8.874597e-08},
    {0.01381, 0.05619, 0.0033357228, 0.0002250294, -1.9455944e-06, -3.4181652e-07},
};
const TableRow kSc30F[] = {
    {3.274, 68.6, 0.0033538646, 0.0002565409, 1.9243889e-06, 1.0969244e-07},
    {0.36036, 3.274, 0.0033540154, 0.00025627725, 2.082921e-06, 7.3003206e-08},
    {0.06831, 0.36036, 0.0033539264, 0.00025609446, 1.9621987e-06, 4.604593e-08},
    {0.01872, 0.06831, 0.003336862, 0.00024057263, -2.6687093e-06, -4.0719355e-07},
};
constexpr int kRows = 4;

struct SensorSpec
{
    double seriesOhms;   // divider resistor: R = series / (2^24 / n - 1)
    double nominalOhms;  // beta law: resistance at 25 °C; table law: scale of x
    double beta;         // 0 for the table sensors
    const TableRow *table;
};

SensorSpec spec(Thermistor::Sensor sensor)
{
    switch (sensor) {
    case Thermistor::BlockSc30:
        return {100000.0, 50000.0, 0.0, kSc30};
    case Thermistor::BlockSc30F:
        return {56000.0, 10000.0, 0.0, kSc30F};
    case Thermistor::LidOld:
        return {53000.0, 10000.0, 3434.0, nullptr};
    case Thermistor::LidNew:
    case Thermistor::HeatSink:
        break;
    }
    return {100000.0, 47000.0, 3740.0, nullptr};
}

double rowLaw(const TableRow &row, double x)
{
    const double l = std::log(x);
    return 1.0 / (row.a + row.b * l + row.c * l * l + row.d * l * l * l) - kKelvin;
}

// The table as the program walks it; -1 when no row holds x.
int rowFor(const TableRow *table, double x)
{
    for (int i = 0; i < kRows; ++i) {
        const TableRow &r = table[i];
        const bool inRange = (i == kRows - 1) ? (x >= r.low && x <= r.high) : (x > r.low && x <= r.high);
        if (inRange)
            return i;
    }
    return -1;
}

// A physical sensor goes on past the table's ends: its outer rows extended.
double extendedLaw(const TableRow *table, double x)
{
    int row = rowFor(table, x);
    if (row < 0)
        row = x > table[0].high ? 0 : kRows - 1;
    return rowLaw(table[row], x);
}

double resistanceFromCode(const SensorSpec &s, double n)
{
    return s.seriesOhms / (kFullScale / n - 1.0);
}

} // namespace

double Thermistor::temperature(Sensor sensor, qint64 code)
{
    const SensorSpec s = spec(sensor);
    double n = double(code);
    if (sensor == LidOld || sensor == LidNew) {
        // The lid routines read the code as unsigned and replace oversized values.
        const double u = double(quint32(qint32(code)));
        n = u > kFullScale ? 8192.0 : u;
    } else if (sensor == HeatSink) {
        n = double(quint32(qint32(code)));
    }
    const double r = resistanceFromCode(s, n);
    if (!s.table)
        return 1.0 / (std::log(r / s.nominalOhms) / s.beta + 1.0 / kReferenceKelvin) - kKelvin;
    const double x = r / s.nominalOhms;
    const int row = rowFor(s.table, x);
    return row < 0 ? kOutsideTable : rowLaw(s.table[row], x);
}

Thermistor::Encoding Thermistor::codeFor(Sensor sensor, double celsius, qint64 *code)
{
    const SensorSpec s = spec(sensor);
    double r;
    if (!s.table) {
        r = s.nominalOhms * std::exp(s.beta * (1.0 / (celsius + kKelvin) - 1.0 / kReferenceKelvin));
    } else {
        // The law falls with x: bisect ln x until it gives the temperature.
        double lo = std::log(1e-5);
        double hi = std::log(1e5);
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            if (extendedLaw(s.table, std::exp(mid)) > celsius)
                lo = mid;
            else
                hi = mid;
        }
        r = std::exp(0.5 * (lo + hi)) * s.nominalOhms;
    }
    const double exact = kFullScale / (s.seriesOhms / r + 1.0);
    qint64 best = qint64(std::llround(exact));
    if (best > kMaxCode) {
        *code = kMaxCode;
        return Encoding::AboveRange;
    }
    if (best < 1) {
        *code = 1;
        return Encoding::BelowRange;
    }
    // Rounding the code may land on either side; keep the one that reads closest.
    double bestError = std::abs(temperature(sensor, best) - celsius);
    for (qint64 c : {best - 1, best + 1}) {
        if (c < 1 || c > kMaxCode)
            continue;
        const double e = std::abs(temperature(sensor, c) - celsius);
        if (e < bestError) {
            bestError = e;
            best = c;
        }
    }
    *code = best;
    return Encoding::Code;
}
