#ifndef SIMTESTBOARD_H
#define SIMTESTBOARD_H

#include "sim/AdcConverter.h"
#include "sim/Scenario.h"
#include "sim/SimInstrument.h"

#include <QtTest>
#include <cmath>

// Drives a simulated instrument the way the program drives the board: LED
// frames and latch pulses, the current potentiometer, the multiplexer lines,
// averaged ADC reads and thermal cycles. Simulated time only moves when told.
class SimTestBoard
{
public:
    explicit SimTestBoard(const QByteArray &scenarioJson, quint64 seed = 1)
        : m_instrument(scenarioFrom(scenarioJson), seed)
    {
    }
    SimTestBoard(const Scenario &scenario, quint64 seed) : m_instrument(scenario, seed) {}

    static Scenario scenarioFrom(const QByteArray &json)
    {
        Scenario s;
        QString error;
        if (!Scenario::fromJson(json, &s, &error))
            qFatal("scenario: %s", qPrintable(error));
        return s;
    }

    SimInstrument &instrument() { return m_instrument; }

    void advance(double seconds)
    {
        m_us += qint64(seconds * 1e6);
        m_instrument.advanceTo(m_us);
    }

    void startBlank(bool on = true)
    {
        m_instrument.setPwm(SimInstrument::kLedBlankChip, PwmState{true, on, 1000000, 50000});
    }

    // The program's current setting: code = (1.24 / (mA / 1000) * 31.5 - 160) * 256 / 4880.
    void setCurrent(double mA)
    {
        const double code = (1.24 / (mA / 1000.0) * 31.5 - 160.0) * 256.0 / 4880.0;
        m_instrument.potentiometer()->transfer(QByteArray(1, '\0') + char(quint8(unsigned(std::max(0.0, code)))));
    }

    // One channel's 6-bit or 12-bit field set, channel 15 first, packed MSB first.
    static QByteArray frame(int channel, int width, int value)
    {
        QByteArray bytes(16 * width / 8, '\0');
        const int first = (15 - channel) * width;
        for (int b = 0; b < width; ++b) {
            if (value & (1 << (width - 1 - b))) {
                const int bit = first + b;
                bytes[bit / 8] = char(bytes[bit / 8] | (0x80 >> (bit % 8)));
            }
        }
        return bytes;
    }

    void pulseLatch()
    {
        m_instrument.setGpio(SimInstrument::kLatchLine, 1);
        m_instrument.setGpio(SimInstrument::kLatchLine, 0);
    }

    // The driver's sequence: dot correction latched, then grayscale, latched when asked.
    void lightLed(int led, bool latchGrayscale = true)
    {
        m_instrument.setGpio(SimInstrument::kProgramSelectLine, 1);
        m_instrument.ledDriver()->transfer(frame(led, 6, 63));
        pulseLatch();
        m_instrument.setGpio(SimInstrument::kProgramSelectLine, 0);
        m_instrument.ledDriver()->transfer(frame(led, 12, 4095));
        if (latchGrayscale)
            pulseLatch();
    }

    void selectChannel(int channel)
    {
        const int n = (channel - 1) & 0xF;
        const int lines[] = {27, 26, 30, 31}; // bits 3, 2, 1, 0
        for (int i = 0; i < 4; ++i)
            m_instrument.setGpio(lines[i], (n >> (3 - i)) & 1);
    }

    static AdcSample decode(quint32 w)
    {
        if (((w >> 28) & 3u) == 3u)
            return AdcSample{AdcSample::OverRange, 0};
        if (w < 0x10000000u)
            return AdcSample{AdcSample::UnderRange, 0};
        qint32 v = qint32((w >> 5) & 0xFFFFFFu);
        if (v & 0x800000)
            v -= 1 << 24;
        return AdcSample{AdcSample::Value, v};
    }

    quint32 transferWord(int input, int oversampling)
    {
        const quint32 cmd = AdcConverter::commandWord(input, oversampling);
        QByteArray wire(4, '\0');
        for (int b = 0; b < 4; ++b)
            wire[b] = char((cmd >> (24 - 8 * b)) & 0xFF);
        const QByteArray rx = m_instrument.adcDevice()->transfer(wire);
        quint32 w = 0;
        for (int b = 0; b < 4; ++b)
            w = (w << 8) | quint8(rx.at(b));
        return w;
    }

    // A quick read: the second of two conversions.
    AdcSample quickRead(int input)
    {
        transferWord(input, 4);
        return decode(transferWord(input, 4));
    }

    // The program's averaged photodiode read: forty conversions, the last ten summed, divided by 40.
    int averagedRead(int input = 1)
    {
        qint64 sum = 0;
        for (int i = 0; i < 40; ++i) {
            const AdcSample s = decode(transferWord(input, 1));
            const qint64 v = s.kind == AdcSample::Value ? s.value : (s.kind == AdcSample::OverRange ? -1 : 0);
            if (i >= 30)
                sum += v;
        }
        return int(sum / 40);
    }

    void setBlockDrive(double drive)
    {
        m_instrument.setGpio(SimInstrument::kBlockHeatLine, drive > 0 ? 1 : drive < 0 ? 0 : 1);
        m_instrument.setGpio(SimInstrument::kBlockCoolLine, drive < 0 ? 1 : drive > 0 ? 0 : 1);
        m_instrument.setPwm(SimInstrument::kBlockChip, PwmState{true, true, 20000, qint64(std::abs(drive) * 20000)});
    }

    // Heat past 95 °C, cool below 60 °C, leave the block idle: one completed cycle.
    void runCycle()
    {
        setBlockDrive(1.0);
        for (int i = 0; i < 2000 && m_instrument.thermal().block() <= 95.0; ++i)
            advance(0.05);
        setBlockDrive(-1.0);
        for (int i = 0; i < 2000 && m_instrument.thermal().block() >= 60.0; ++i)
            advance(0.05);
        setBlockDrive(0.0);
    }

    // The hole's raw reading with its own LED lit and its channel selected.
    int readHole(int hole)
    {
        lightLed(Optics::ledOfHole(hole));
        selectChannel(Optics::channelOfHole(hole));
        return averagedRead();
    }

private:
    SimInstrument m_instrument;
    qint64 m_us = 0;
};

#endif
