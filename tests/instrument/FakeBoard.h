#ifndef FAKEBOARD_H
#define FAKEBOARD_H

#include <atomic>
#include <mutex>
#include <QString>
#include <functional>

class FakeSpiBus;
class ManualClock;
class TestRoot;

// The ADC's side of the board for tests of its users: answers every ADC
// transfer from scripted temperatures (per thermistor input) and photodiode
// readings (per multiplexer channel), counts the reads of each input and
// ticks the main window's time point from the program clock.
class FakeBoard
{
public:
    enum Input { Photodiode = 1, Block = 2, HeatSink = 3, LidNew = 4, LidOld = 5 };

    FakeBoard(FakeSpiBus &spi, const TestRoot &root);
    ~FakeBoard();

    // °C for the n-th read (0-based) of a thermistor input; NaN makes the ADC give 0.
    using Script = std::function<double(int read)>;
    void setTemperature(Input input, Script script);
    void setTemperature(Input input, double celsius);
    // A fixed quick reading of a thermistor input, as a shorted or over-range
    // input gives it (0 = back to the temperatures).
    void setRawReading(Input input, int raw);
    // The raw reading of a photodiode channel (1 to 16) at the n-th photodiode read.
    void setPhotodiode(std::function<int(int channel, int read)> script);
    // Called at the start of every read, before it is answered.
    void setOnRead(std::function<void(Input input, int read)> hook);
    // The block thermistor's table (the block sensor variant).
    void setBlockSensorVariantZero(bool variantZero);
    // While held, the main window's time point stands still, as it does
    // while the screen's thread is busy.
    void holdTick(bool held);

    int reads(Input input) const;
    int lastChannel() const;

    // The quick reading that gives `celsius` or just below it on an input.
    static int readingFor(Input input, double celsius, bool blockVariantZero = true);

private:
    quint32 answer(quint32 command);
    int channel() const;

    FakeSpiBus &m_spi;
    const TestRoot &m_root;
    mutable std::mutex m_mutex;
    Script m_scripts[6];
    int m_raw[6] = {};
    std::function<int(int, int)> m_photodiode;
    std::function<void(Input, int)> m_onRead;
    int m_transfers[6] = {};
    int m_lastChannel = 0;
    bool m_blockVariantZero = true;
    std::atomic<bool> m_tickHeld{false};
};

#endif
