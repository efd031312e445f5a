#ifndef ADCCONVERTER_H
#define ADCCONVERTER_H

#include "SpiDevice.h"

#include <functional>

// What one conversion of an input yields.
struct AdcSample
{
    enum Kind { Value, OverRange, UnderRange };
    Kind kind = Value;
    qint32 value = 0; // signed 24-bit conversion value when kind is Value
};

// The 24-bit delta-sigma converter on "/dev/spidev1.0". Each 32-bit transfer
// carries the command word that selects the next input and returns the result
// of the conversion started by the previous command, as such converters do.
class AdcConverter : public SpiDevice
{
public:
    using Source = std::function<AdcSample(int input, int oversampling)>;
    explicit AdcConverter(Source source);

    QByteArray transfer(const QByteArray &wire) override;

    // Command word layout: 1011 in bits 31..28, input bit 0 in bit 27, input
    // bits 2 and 1 in bits 25 and 24, oversampling code in bits 23..20.
    static bool decodeCommand(quint32 word, int *input, int *oversampling);
    static quint32 commandWord(int input, int oversampling);
    // Result word: value in bits 28..5 (two's complement, bit 28 the sign),
    // bit 29 set for values at or above zero; over-range sets bits 29 and 28,
    // under-range leaves bits 31..28 clear.
    static quint32 resultWord(const AdcSample &sample);

    static constexpr quint32 kOverRangeWord = 0x30000000u;
    static constexpr quint32 kUnderRangeWord = 0x0FFFFFE0u;

private:
    quint32 convertOne(quint32 command);

    Source m_source;
    int m_input = 1;
    int m_oversampling = 0;
};

#endif
