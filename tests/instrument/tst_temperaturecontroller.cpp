/*
 * Tests that TemperatureController turns SPI conversion words into readings and temperatures,
 * using fakes that are built fresh for every test. FakeSpiBus answers each 32-bit transfer through
 * a callback, records transfers and device operations, and can refuse to open a device.
 * SysfsJournal records GPIO levels, ManualClock supplies the time so each read's duration comes
 * out exact, and TestRoot holds the files and debug log the controller writes. init installs the
 * clock source and debug message handler before any controller is built, and cleanup removes them
 * before the fakes are released.
 */
#include "FakeCommandRunner.h"
#include "FakeSpiBus.h"
#include "StdStreamCapture.h"
#include "SysfsJournal.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "instrument/TemperatureController.h"
#include "platform/Clock.h"
#include "services/DebugLog.h"

#include <QtTest>

using TC = TemperatureController;

namespace {

// Answers every ADC transfer with the next word of a list (the last one repeats).
std::function<quint32(quint32)> words(const QList<quint32> &list)
{
    // The counter lives in a shared_ptr, so every copy of the returned function advances the same
    // position. qMin pins the index at the last word, which is why a list of one word answers
    // every transfer with that word. Callers here always pass at least one word.
    auto next = std::make_shared<int>(0);
    return [list, next](quint32) {
        const int i = qMin(*next, list.size() - 1);
        ++*next;
        return list.at(i);
    };
}

} // namespace

// Each slot with a _data twin runs once per row of that table, between its own init and cleanup.
class TestTemperatureController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void decodesResultWords_data();
    void decodesResultWords();
    void sendsOneCommandWordPerInput_data();
    void sendsOneCommandWordPerInput();
    void quickReadKeepsSecondConversion_data();
    void quickReadKeepsSecondConversion();
    void averagingReadMeansLastTenOverForty_data();
    void averagingReadMeansLastTenOverForty();
    void averagingReadLogsRawData();
    void missingDeviceGivesUnderRange();
    void testReadMeansConversionsAfterThirtieth_data();
    void testReadMeansConversionsAfterThirtieth();
    void convertsThermistors_data();
    void convertsThermistors();

private:
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    QScopedPointer<FakeSpiBus> m_spi;
    QScopedPointer<SysfsJournal> m_sysfs;
    // Kept as a member because Clock::setSource takes its address, so it must outlive every
    // controller a test creates.
    ManualClock m_clock;
};

// The journal is built on the fresh root, and the clock and log handler are installed before any
// controller exists, because the raw-data file name is built from Clock::now().
void TestTemperatureController::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    m_spi.reset(new FakeSpiBus);
    m_sysfs.reset(new SysfsJournal(*m_root));
    Clock::setSource(&m_clock);
    DebugLog::resetForTest();
    installDebugMessageHandler();
}

// Undoes init in reverse. The handler and clock source are removed first, so nothing logs or reads
// the time through the fakes while they are destroyed.
void TestTemperatureController::cleanup()
{
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    Clock::setSource(nullptr);
    m_sysfs.reset();
    m_spi.reset();
    m_runner.reset();
    m_root.reset();
}

// Expected values follow (word >> 5) - 16777216 for words from 0x10000000 up to below 0x30000000.
// For example, 0x20000020 >> 5 is 16777217, giving 1, and 0x10000000 >> 5 is 8388608, giving
// -8388608. Both out-of-range cases read as 100.
void TestTemperatureController::decodesResultWords_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<int>("value");
    QTest::newRow("bits 29 and 28 set is over-range") << 0x3FFFFFFFu << 100;
    QTest::newRow("over-range whatever the rest") << 0xF0000000u << 100;
    QTest::newRow("below 0x10000000 is under-range") << 0x0FFFFFFFu << 100;
    QTest::newRow("0x10000000 is the most negative") << 0x10000000u << -8388608;
    QTest::newRow("largest positive") << 0x2FFFFFE0u << 8388607;
    QTest::newRow("bit 29 and bit 5 give 1") << 0x20000020u << 1;
    QTest::newRow("low bits are dropped") << 0x2000003Fu << 1;
}

void TestTemperatureController::decodesResultWords()
{
    QFETCH(quint32, word);
    QFETCH(int, value);
    // One word is enough, because words() repeats it for both conversions of a quick read.
    m_spi->setAdc(words({word}));
    QCOMPARE(TC().readADC(2, TC::kQuickMode, 0, TC::OSR_4), value);
}

// The command layout, as the rows encode it: 0xB0000000 is fixed, input bit 0 goes to bit 27, bit
// 1 to bit 24, bit 2 to bit 25, and the oversampling ratio sits in bits 20-23. Input 5 (binary
// 101) sets bits 27 and 25, giving 0xBA. Input 9 keeps only its low three bits, 001, so it matches
// input 1 apart from the ratio.
void TestTemperatureController::sendsOneCommandWordPerInput_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("osr");
    QTest::addColumn<quint32>("command");
    QTest::newRow("photodiode") << 1 << 1 << 0xB8100000u;
    QTest::newRow("block") << 2 << 4 << 0xB1400000u;
    QTest::newRow("heat sink") << 3 << 4 << 0xB9400000u;
    QTest::newRow("lid, newer sensor") << 4 << 4 << 0xB2400000u;
    QTest::newRow("lid, older sensor") << 5 << 4 << 0xBA400000u;
    QTest::newRow("bits above 2 dropped") << 9 << 15 << 0xB8F00000u;
}

void TestTemperatureController::sendsOneCommandWordPerInput()
{
    QFETCH(int, input);
    QFETCH(int, osr);
    QFETCH(quint32, command);
    QByteArray chipSelectDuringTransfers;
    // GPIO 118 is sampled inside each transfer, so the expected "00" proves the chip select is low
    // during both transfers; the later check proves it goes back high.
    m_spi->setObserver([&](const FakeSpiBus::Transfer &) { chipSelectDuringTransfers += m_sysfs->gpio(118); });
    TC().readADC(static_cast<unsigned char>(input), TC::kQuickMode, 0, TC::OversamplingRatio(osr));

    const QList<FakeSpiBus::Transfer> transfers = m_spi->transfers("/dev/spidev1.0");
    QCOMPARE(transfers.size(), 2);
    for (const FakeSpiBus::Transfer &t : transfers) {
        QCOMPARE(t.tx.size(), 4);
        QCOMPARE(FakeSpiBus::commandOf(t.tx), command);
        QCOMPARE(int(t.bitsPerWord), 32);
        QCOMPARE(t.speedHz, 1000000u);
        QCOMPARE(int(t.delayUs), 0);
    }
    QCOMPARE(chipSelectDuringTransfers, QByteArray("00"));
    QCOMPARE(m_sysfs->gpio(118), QByteArray("1"));
    const QStringList ops = m_spi->operations();
    // The device must be opened and configured before any transfer: mode 0 and 1 MHz, with each
    // setting read back.
    QCOMPARE(ops.mid(0, 5), QStringList({"open /dev/spidev1.0", "setMode /dev/spidev1.0 0", "mode /dev/spidev1.0",
                                         "setMaxSpeed /dev/spidev1.0 1000000", "maxSpeed /dev/spidev1.0"}));
}

// Only the second conversion decides the result. The first is read and discarded, so an over-range
// first word never reaches the value.
void TestTemperatureController::quickReadKeepsSecondConversion_data()
{
    QTest::addColumn<quint32>("first");
    QTest::addColumn<quint32>("second");
    QTest::addColumn<int>("value");
    QTest::newRow("second value") << FakeSpiBus::adcWord(5000) << FakeSpiBus::adcWord(6000) << 6000;
    QTest::newRow("over-range second") << FakeSpiBus::adcWord(5000) << 0x30000000u << 100;
    QTest::newRow("over-range first is forgotten") << 0x30000000u << FakeSpiBus::adcWord(6000) << 6000;
}

void TestTemperatureController::quickReadKeepsSecondConversion()
{
    QFETCH(quint32, first);
    QFETCH(quint32, second);
    QFETCH(int, value);
    m_spi->setAdc(words({first, second}));
    const qint64 before = Clock::elapsedMs();
    QCOMPARE(TC().readADC(2, TC::kQuickMode, 0, TC::OSR_4), value);
    // A quick read at OSR 4 advances the manual clock by exactly 12 ms.
    QCOMPARE(Clock::elapsedMs() - before, qint64(12));
}

// The result is the sum of the last ten conversions divided by 40, using C++ integer division. Ten
// 1000s give 10000 / 40 = 250. Ten -1001s give -10010 / 40 = -250.25, truncated to -250. Nine
// 4001s plus one over-range word read as -1 give 36008 / 40 = 900.
void TestTemperatureController::averagingReadMeansLastTenOverForty_data()
{
    QTest::addColumn<QList<quint32>>("lastTen");
    QTest::addColumn<int>("value");
    QList<quint32> thousands;
    QList<quint32> negative;
    QList<quint32> withOver;
    for (int i = 0; i < 10; ++i) {
        thousands << FakeSpiBus::adcWord(1000);
        negative << FakeSpiBus::adcWord(-1001);
        withOver << (i == 9 ? 0x30000000u : FakeSpiBus::adcWord(4001));
    }
    QTest::newRow("ten 1000s") << thousands << 250;
    QTest::newRow("truncates toward zero") << negative << -250;
    QTest::newRow("over-range counts as -1") << withOver << (9 * 4001 - 1) / 40;
}

void TestTemperatureController::averagingReadMeansLastTenOverForty()
{
    QFETCH(QList<quint32>, lastTen);
    QFETCH(int, value);
    // Thirty leading words with a conspicuous value check that the first thirty conversions never
    // enter the mean.
    QList<quint32> all;
    for (int i = 0; i < 30; ++i)
        all << FakeSpiBus::adcWord(777777); // discarded
    all += lastTen;
    m_spi->setAdc(words(all));
    const qint64 before = Clock::elapsedMs();
    QCOMPARE(TC().readADC(1, TC::kAveragingMode, 0, TC::OSR_1), value);
    // An averaging read at OSR 1 makes 40 transfers and advances the clock by 200 ms.
    QCOMPARE(Clock::elapsedMs() - before, qint64(200));
    QCOMPARE(m_spi->transfers().size(), 40);
}

void TestTemperatureController::averagingReadLogsRawData()
{
    QList<quint32> all;
    for (int i = 0; i < 40; ++i)
        all << (i == 3 ? 0x30000000u : i == 4 ? 0u : FakeSpiBus::adcWord(100 + i));
    m_spi->setAdc(words(all));
    TC adc;
    QVERIFY(adc.rawDataFileName().endsWith("/app/Rawdata/RawData_" + Clock::now().toString("yyyyMMddhhmmss") + ".txt"));
    adc.readADC(1, TC::kAveragingMode, 0, TC::OSR_1);
    adc.readADC(1, TC::kAveragingMode, 0, TC::OSR_1);

    QFile raw(adc.rawDataFileName());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = raw.readAll().split('\n');
    QCOMPARE(lines.size(), 2 * 41 + 1);
    QCOMPARE(lines.at(0), QByteArray("100"));
    QCOMPARE(lines.at(3), QByteArray("-1"));
    QCOMPARE(lines.at(4), QByteArray("0"));
    QCOMPARE(lines.at(39), QByteArray("139"));
    QCOMPARE(lines.at(40), QByteArray("============================1"));
    QCOMPARE(lines.at(80), QByteArray("139"));
    QCOMPARE(lines.at(81), QByteArray("============================1"));
    QVERIFY(lines.last().isEmpty());
    // The debug log reports the last conversion and the 200 ms run time, expressed in seconds.
    QVERIFY(m_root->debugLogContains("Debug: read conversion is  139"));
    QVERIFY(m_root->debugLogContains("Debug: PCR run time is  0.2 s"));
}

void TestTemperatureController::missingDeviceGivesUnderRange()
{
    // With the device refused, every opening step and each transfer reports to standard error, yet
    // the calls still return values. A quick read gives the under-range value 100, and an
    // averaging read gives 0. A block reading of 100 converts to the out-of-table value 120.
    m_spi->refuseOpen("/dev/spidev1.0");
    TC adc;
    int quick = 0;
    int averaged = -1;
    double block = 0.0;
    QByteArray text;
    {
        // Standard error is captured only inside this block, so the expected messages can be
        // searched once it closes.
        StdStreamCapture err(2);
        quick = adc.readADC(2, TC::kQuickMode, 0, TC::OSR_4);
        averaged = adc.readADC(1, TC::kAveragingMode, 0, TC::OSR_1);
        block = adc.currentTemperatureSC30();
        text = err.text();
    }
    QCOMPARE(quick, 100);
    QCOMPARE(averaged, 0);
    QCOMPARE(block, 120.0); // 100 lies outside the table
    for (const char *line : {"can't open devicespi1: ", "can't set spi mode: ", "can't get spi mode: ",
                             "can't set max speed hz: ", "can't get max speed hz: ", "SPI read bytes failed: ",
                             "readADC - undervoltage occured\n"})
        QVERIFY2(text.contains(line), line);
    // The chip select is left high even though the device never opened.
    QCOMPARE(m_sysfs->gpio(118), QByteArray("1"));
}

// readADCtest takes count conversions and means only those after the thirtieth. With 35
// conversions numbered 1..35, that leaves 31..35, whose mean is 33. With 30 or fewer, none are
// left and the result is 0.
void TestTemperatureController::testReadMeansConversionsAfterThirtieth_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("value");
    QTest::newRow("plain mean of five") << 35 << (31 + 32 + 33 + 34 + 35) / 5;
    QTest::newRow("thirty keep nothing") << 30 << 0;
    QTest::newRow("fewer keep nothing") << 3 << 0;
}

void TestTemperatureController::testReadMeansConversionsAfterThirtieth()
{
    QFETCH(int, count);
    QFETCH(int, value);
    auto n = std::make_shared<int>(0);
    // Each transfer returns the running count, so conversion k decodes to k, and *n ends as the
    // number of transfers made.
    m_spi->setAdc([n](quint32) { return FakeSpiBus::adcWord(++*n); });
    TC adc;
    QCOMPARE(adc.readADCtest(1, TC::kAveragingMode, 0, TC::OSR_1, count), value);
    QCOMPARE(*n, count);
    // Unlike readADC, the test read writes no raw-data file.
    QVERIFY(!QFile::exists(adc.rawDataFileName()));
    if (count <= 30)
        QVERIFY(m_root->debugLogContains("readADCtest keeps no conversion"));
}

// Each row gives the routine, the decoded reading, the expected temperature and the ADC input the
// routine must select. 20001.0 is the result when there is no reading, and 120.0 is the result for
// a reading outside the conversion table.
void TestTemperatureController::convertsThermistors_data()
{
    QTest::addColumn<int>("routine");
    QTest::addColumn<int>("reading");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<int>("input");
    enum { SC30, SC30F, LidOld, LidNew, Sink };
    QTest::newRow("SC30 x near 1") << int(SC30) << 16777216 / 3 << 25.0002 << 2;
    QTest::newRow("SC30 4194304") << int(SC30) << 4194304 << 33.8949 << 2;
    QTest::newRow("SC30 outside table") << int(SC30) << 100 << 120.0 << 2;
    QTest::newRow("SC30 negative") << int(SC30) << -5 << 120.0 << 2;
    QTest::newRow("SC30F x near 1") << int(SC30F) << int(16777216 / 6.6) << 25.0001 << 2;
    QTest::newRow("SC30F 4194304") << int(SC30F) << 4194304 << 11.3611 << 2;
    QTest::newRow("new lid 4194304") << int(LidNew) << 4194304 << 33.3965 << 4;
    QTest::newRow("heat sink 4194304") << int(Sink) << 4194304 << 33.3965 << 3;
    QTest::newRow("old lid 4194304") << int(LidOld) << 4194304 << 10.9619 << 5;
    QTest::newRow("old lid negative uses 8192") << int(LidOld) << -1 << 344.3 << 5;
    QTest::newRow("new lid negative uses 8192") << int(LidNew) << -1 << 385.9 << 4;
    QTest::newRow("heat sink negative is no reading") << int(Sink) << -1 << 20001.0 << 3;
    // Adds one zero-reading row per routine, with the input that routine uses: 2 for both SC30
    // routines, 5 for the old lid, 4 for the new lid and 3 for the heat sink.
    for (int r = SC30; r <= Sink; ++r)
        QTest::addRow("routine %d, zero is no reading", r) << r << 0 << 20001.0 << (r == SC30 || r == SC30F ? 2 : r == LidOld ? 5 : r == LidNew ? 4 : 3);
}

void TestTemperatureController::convertsThermistors()
{
    QFETCH(int, routine);
    QFETCH(int, reading);
    QFETCH(double, celsius);
    QFETCH(int, input);
    m_spi->setAdc(words({FakeSpiBus::adcWord(reading)}));
    TC adc;
    double t = 0.0;
    const char *closing = nullptr;
    // The case numbers follow the enum order of the data function: SC30, SC30F, LidOld, LidNew,
    // Sink.
    switch (routine) {
    case 0: t = adc.currentTemperatureSC30(); closing = "currentTemperatureSC30 end"; break;
    case 1: t = adc.currentTemperatureSC30F(); closing = "currentTemperatureSC30F end"; break;
    case 2: t = adc.currentTemperatureNCU18XH103(); closing = "currentTemperatureNCU18XH103 end"; break;
    case 3: t = adc.currentTemperatureNCU18XH103_new(); closing = "end currentTemperatureNCU18XH103_new"; break;
    default: t = adc.currentTemperatureNTCALVG03(); closing = "currentTemperatureNTCALVG03 end"; break;
    }
    // Results between 300 and 20000 are compared to one decimal place, all others to four.
    const double places = celsius > 300.0 && celsius < 20000.0 ? 10.0 : 10000.0;
    QCOMPARE(std::round(t * places) / places, celsius);

    // The first command word is decoded back. OSR must be 4, and the input bits gathered from bits
    // 27, 24 and 25 must match the expected input.
    const quint32 command = FakeSpiBus::commandOf(m_spi->transfers().first().tx);
    QCOMPARE(int((command >> 20) & 0xF), 4);
    const int sentInput = int(((command >> 27) & 1) | ((command >> 23) & 2) | ((command >> 23) & 4));
    QCOMPARE(sentInput, input);

    // A routine logs its closing line only when it produced a temperature. The out-of-table case
    // logs an error line instead.
    const bool noClosingLine = celsius == 20001.0 || celsius == 120.0;
    QCOMPARE(m_root->debugLogContains(closing), !noClosingLine);
    if (celsius == 120.0)
        QVERIFY(m_root->debugLogContains("abcd calculate error !"));
}

QTEST_GUILESS_MAIN(TestTemperatureController)
#include "tst_temperaturecontroller.moc"
