/*
 * Answers FakeSpiBus's ADC transfers for tests. The command bits pick an input, and the input's
 * transfer count becomes a read number. The answer is the photodiode script for the channel set on
 * four GPIO files, a fixed raw value, or the reading that TemperatureController's tables turn back
 * into the scripted temperature. Settings and counters share one mutex. answer copies what it
 * needs under the lock, then calls scripts, hooks and TimePoint::update outside it. The
 * constructor hooks the bus and the destructor unhooks it, so the bus must outlive the board.
 */
#include "FakeBoard.h"

#include "FakeSpiBus.h"
#include "TestRoot.h"
#include "frame/TimePoint.h"
#include "instrument/TemperatureController.h"

#include <cmath>

namespace {

// Transfers per read: a thermistor read takes two and a photodiode read averages forty. reads()
// and answer() divide the transfer count by these.
const int kQuickConversions = 2;
const int kAveragedConversions = 40;

double celsiusOf(FakeBoard::Input input, int n, bool blockVariantZero)
{
    double t = 0.0;
    switch (input) {
    case FakeBoard::Block:
        // A block reading outside the chosen table gives kOutOfTable, which readingFor's search
        // treats as not reaching the target.
        if (!(blockVariantZero ? TemperatureController::blockCelsiusSC30(n, &t)
                               : TemperatureController::blockCelsiusSC30F(n, &t)))
            t = TemperatureController::kOutOfTable;
        return t;
    case FakeBoard::HeatSink:
        return TemperatureController::heatSinkCelsius(n);
    case FakeBoard::LidNew:
        return TemperatureController::lidCelsiusNew(n);
    case FakeBoard::LidOld:
        return TemperatureController::lidCelsiusOld(n);
    default:
        return 0.0;
    }
}

} // namespace

FakeBoard::FakeBoard(FakeSpiBus &spi, const TestRoot &root)
    : m_spi(spi), m_root(root)
{
    // The callback captures this, which is why the destructor must remove it.
    m_spi.setAdc([this](quint32 command) { return answer(command); });
}

FakeBoard::~FakeBoard()
{
    m_spi.setAdc(nullptr);
}

void FakeBoard::setTemperature(Input input, Script script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[input] = std::move(script);
}

void FakeBoard::setTemperature(Input input, double celsius)
{
    setTemperature(input, [celsius](int) { return celsius; });
}

void FakeBoard::setPhotodiode(std::function<int(int, int)> script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_photodiode = std::move(script);
}

void FakeBoard::setOnRead(std::function<void(Input, int)> hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onRead = std::move(hook);
}

void FakeBoard::setBlockSensorVariantZero(bool variantZero)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_blockVariantZero = variantZero;
}

void FakeBoard::holdTick(bool held)
{
    m_tickHeld.store(held);
}

int FakeBoard::reads(Input input) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // For example, 85 photodiode transfers count as 2 whole reads, and 5 thermistor transfers also
    // count as 2.
    return m_transfers[input] / (input == Photodiode ? kAveragedConversions : kQuickConversions);
}

int FakeBoard::lastChannel() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastChannel;
}

int FakeBoard::channel() const
{
    int code = 0;
    // GPIO 27 is the top bit, then 26, 30 and 31. A line counts as 1 only if its file holds
    // exactly "1". Values 0,1,0,1 give code 5, which is channel 6.
    for (int line : {27, 26, 30, 31})
        code = (code << 1) | (m_root.readFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line)) == "1" ? 1 : 0);
    return code + 1;
}

void FakeBoard::setRawReading(Input input, int raw)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_raw[input] = raw;
}

int FakeBoard::readingFor(Input input, double celsius, bool blockVariantZero)
{
    // Every law falls as the reading grows: find the smallest reading at or below `celsius`.
    int lo = 1;
    // The search covers every positive 23-bit reading.
    int hi = (1 << 23) - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const double t = celsiusOf(input, mid, blockVariantZero);
        if (t <= celsius && t != TemperatureController::kOutOfTable)
            hi = mid;
        else
            lo = mid + 1;
    }
    // If no reading reaches celsius, the search stops at the top of the range.
    return lo;
}

quint32 FakeBoard::answer(quint32 command)
{
    // Command bit 27 becomes input bit 0, bit 24 becomes bit 1 and bit 25 becomes bit 2. With bits
    // 24 and 27 set, the input is 3, HeatSink.
    const int input = int(((command >> 27) & 1) | ((command >> 23) & 2) | ((command >> 23) & 4));
    // 0, 6 and 7 name no input, and their transfers are neither counted nor answered.
    if (input < Photodiode || input > LidOld)
        return 0;
    Script script;
    int raw = 0;
    std::function<int(int, int)> photodiode;
    std::function<void(Input, int)> onRead;
    int read = 0;
    bool first = false;
    bool variantZero = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int per = input == Photodiode ? kAveragedConversions : kQuickConversions;
        read = m_transfers[input] / per;
        // True on the first transfer of each read, so onRead fires once per read.
        first = m_transfers[input] % per == 0;
        ++m_transfers[input];
        script = m_scripts[input];
        raw = m_raw[input];
        photodiode = m_photodiode;
        onRead = m_onRead;
        variantZero = m_blockVariantZero;
    }
    // Unless held, every transfer advances the time point.
    if (!m_tickHeld.load())
        TimePoint::update();
    if (first && onRead)
        onRead(Input(input), read);
    if (input == Photodiode) {
        const int ch = channel();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lastChannel = ch;
        }
        // The averaged read divides by four times the ten values it keeps.
        return FakeSpiBus::adcWord(photodiode ? 4 * photodiode(ch, read) : 400);
    }
    // A raw reading wins over the script. 0 means none is set.
    if (raw != 0)
        return FakeSpiBus::adcWord(raw);
    // Without a script, a thermistor reads as 25 °C.
    const double celsius = script ? script(read) : 25.0;
    if (std::isnan(celsius))
        return FakeSpiBus::adcWord(0);
    return FakeSpiBus::adcWord(readingFor(Input(input), celsius, variantZero));
}
