/*
 * Simulates the converter's side of an SPI transfer. transfer packs each four bytes into a
 * big-endian command word, and convertOne answers it with the Source's conversion for the input
 * and oversampling held so far, only then adopting the word's selection. resultWord packs the
 * sample into the result layout.
 */
#include "AdcConverter.h"

#include <utility>

namespace {
constexpr quint32 kCommandMarkMask = 0xE0000000u; // bits 31..29 must read 101
constexpr quint32 kCommandMark = 0xA0000000u;
constexpr int kWordBytes = 4;
constexpr qint32 kMinValue = -(qint32(1) << 23);
constexpr qint32 kMaxValue = (qint32(1) << 23) - 1;
} // namespace

AdcConverter::AdcConverter(Source source) : m_source(std::move(source)) {}

bool AdcConverter::decodeCommand(quint32 word, int *input, int *oversampling)
{
    // Only bits 31..29 are tested, so bit 28 may be either value; commandWord(5, 2) gives
    // 0xBA200000, which decodes back to input 5 and oversampling 2.
    if ((word & kCommandMarkMask) != kCommandMark)
        return false;
    *input = int(((word >> 27) & 1u) | (((word >> 24) & 1u) << 1) | (((word >> 25) & 1u) << 2));
    *oversampling = int((word >> 20) & 0xFu);
    return true;
}

quint32 AdcConverter::commandWord(int input, int oversampling)
{
    const quint32 in = quint32(input);
    return 0xB0000000u | ((in & 1u) << 27) | (((in >> 2) & 1u) << 25) | (((in >> 1) & 1u) << 24)
           | ((quint32(oversampling) & 0xFu) << 20);
}

quint32 AdcConverter::resultWord(const AdcSample &sample)
{
    switch (sample.kind) {
    case AdcSample::OverRange:
        return kOverRangeWord;
    case AdcSample::UnderRange:
        return kUnderRangeWord;
    case AdcSample::Value:
        break;
    }
    if (sample.value > kMaxValue)
        return kOverRangeWord;
    if (sample.value < kMinValue)
        return kUnderRangeWord;
    // The 24 bits are shifted up by five: 1 gives 0x20000020 with bit 29 set, and -1 gives
    // 0x1FFFFFE0 with the sign in bit 28.
    const quint32 bits = (quint32(sample.value) & 0xFFFFFFu) << 5;
    return sample.value >= 0 ? (0x20000000u | bits) : bits;
}

quint32 AdcConverter::convertOne(quint32 command)
{
    // The result is taken before decoding, so the first word after construction answers for input
    // 1 and oversampling 0.
    const quint32 result = resultWord(m_source(m_input, m_oversampling));
    int input = 0;
    int oversampling = 0;
    // A word without the command mark keeps the previous selection.
    if (decodeCommand(command, &input, &oversampling)) {
        m_input = input;
        m_oversampling = oversampling;
    }
    return result;
}

QByteArray AdcConverter::transfer(const QByteArray &wire)
{
    QByteArray out(wire.size(), '\0');
    // Whole 32-bit words only; trailing bytes clock out zeros.
    for (int i = 0; i + kWordBytes <= wire.size(); i += kWordBytes) {
        quint32 command = 0;
        for (int b = 0; b < kWordBytes; ++b)
            command = (command << 8) | quint8(wire.at(i + b));
        const quint32 result = convertOne(command);
        for (int b = 0; b < kWordBytes; ++b)
            out[i + b] = char((result >> (8 * (kWordBytes - 1 - b))) & 0xFFu);
    }
    return out;
}
