/*
 * Runs the simulator as a separate process on a throw-away root and checks from outside the files,
 * device nodes, serial port and shared clock it serves. The anonymous namespace re-implements the
 * program's converter decoding, its temperature routines and its SPI, GPIO, LED and lower-board
 * framing, so each test drives the simulator the way the program would and compares with the
 * modelled values. startSim creates the root lazily and reuses it, so a test can stop and restart
 * the simulator on the same files. cleanup stops the simulator before dropping the root after
 * every test.
 */
#include "SimProcess.h"
#include "TestRoot.h"
#include "sim/BoardLinkCodec.h"
#include "sim/RootLayout.h"
#include "sim/Simulator.h"
#include "sim/Thermistor.h"
#include "platform/ClockShare.h"
#include "platform/SpiTransport.h"
#include "platform/SysfsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <QtTest>
#include <cmath>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Same start timeout the SimProcess helper uses; here it also bounds the date command run under
// the root.
constexpr int kStartMs = SimProcess::kStartMs;
// Upper bound for waiting on files the simulator creates after a write, and on the serial answers
// in the lower-board test.
constexpr int kFileMs = 5000;

// --- The program's own reading of the converter, written out again here ---

// Result word: over-range with bits 29 and 28 set, under-range below
// 0x10000000, otherwise bits 28..5 as a signed 24-bit value.
bool decodeWord(quint32 w, qint32 *value)
{
    // Over-range is tested first, because an over-range word also lies above the under-range
    // threshold. Example: 0x30000000 has bits 29 and 28 set and is rejected here.
    if (((w >> 29) & 1u) && ((w >> 28) & 1u))
        return false;
    if (w < 0x10000000u)
        return false;
    // Example: 0x20000020 passes both checks and gives (w >> 5) & 0xFFFFFF = 1. A word with bit 28
    // set lands that bit on bit 23 and is sign-extended below.
    qint32 v = qint32((w >> 5) & 0xFFFFFFu);
    if (v & 0x800000)
        v -= 0x1000000;
    *value = v;
    return true;
}

double betaLaw(double n, double series, double r0, double beta)
{
    // Thermistor resistance from the code taken as a fraction of 2^24, with the thermistor on the
    // lower leg of the divider: n / 2^24 = r / (series + r). At half scale, n = 8388608, r equals
    // series.
    const double r = series / (16777216.0 / n - 1.0);
    // Beta equation referred to 25 °C (298.15 K). With the heat-sink constants at half scale:
    // ln(100000 / 47000) / 3740 + 1 / 298.15 ≈ 0.0035559, so about 281.2 K, or 8.1 °C.
    return 1.0 / (std::log(r / r0) / beta + 1.0 / 298.15) - 273.15;
}

double tableLaw(double n, double series, double scale, const double rows[4][6])
{
    // Same divider law as betaLaw, but the resistance is divided by scale so that the rows work on
    // a ratio.
    const double x = series / (16777216.0 / n - 1.0) / scale;
    for (int i = 0; i < 4; ++i) {
        // Rows are scanned in order. Each range is open at its low end, except the last, which is
        // closed at both ends. A shared boundary such as 3.5223 therefore belongs to the second
        // row, (0.3362, 3.5223].
        const bool in = i == 3 ? (x >= rows[i][0] && x <= rows[i][1]) : (x > rows[i][0] && x <= rows[i][1]);
        if (in) {
            const double l = std::log(x);
            // Columns 2 to 5 are the coefficients of a cubic in ln x. At x = 1 the second row of
            // kSc30 gives 1 / 0.0033540142 ≈ 298.15 K, that is 25.0 °C.
            return 1.0 / (rows[i][2] + rows[i][3] * l + rows[i][4] * l * l + rows[i][5] * l * l * l) - 273.15;
        }
    }
    // A ratio outside every row reads as 120.0 °C instead of failing.
    return 120.0;
}

// Each row holds the low and high bounds of the ratio range, then the four coefficients tableLaw
// applies inside it.
const double kSc30[4][6] = {
    {3.5223, 85.73, 0.003353795, 0.00024096581, 2.2453225e-06, 1.1817106e-07},
    {0.3362, 3.5223, 0.0033540142, 0.00024060636, 2.4402986e-06, 8.0075806e-08},
    {0.05619, 0.3362, 0.0033541651, 0.000240879966, 2.574249e-06, 8.874597e-08},
    {0.01381, 0.05619, 0.0033357228, 0.0002250294, -1.9455944e-06, -3.4181652e-07},
};
// Same layout as kSc30, used with a 56000 series resistor and a ratio scale of 10000 in
// programTemperature.
const double kSc30F[4][6] = {
    {3.274, 68.6, 0.0033538646, 0.0002565409, 1.9243889e-06, 1.0969244e-07},
    {0.36036, 3.274, 0.0033540154, 0.00025627725, 2.082921e-06, 7.3003206e-08},
    {0.06831, 0.36036, 0.0033539264, 0.00025609446, 1.9621987e-06, 4.604593e-08},
    {0.01872, 0.06831, 0.003336862, 0.00024057263, -2.6687093e-06, -4.0719355e-07},
};

// The test data rows pair each of these routines with a Thermistor sensor or a converter input.
enum Routine { Sc30, Sc30F, HeatSink, LidNew, LidOld };

double programTemperature(Routine r, qint32 n)
{
    // HeatSink and LidNew share one set of beta constants. LidOld breaks out of the switch and
    // reaches the last return.
    switch (r) {
    case Sc30:
        return tableLaw(n, 100000.0, 50000.0, kSc30);
    case Sc30F:
        return tableLaw(n, 56000.0, 10000.0, kSc30F);
    case HeatSink:
    case LidNew:
        return betaLaw(quint32(n), 100000.0, 47000.0, 3740.0);
    case LidOld:
        break;
    }
    return betaLaw(quint32(n), 53000.0, 10000.0, 3434.0);
}

// --- Clients of the simulator's devices, as the program uses them ---

QByteArray leWord(quint32 w)
{
    QByteArray b(4, '\0');
    qToLittleEndian(w, b.data());
    return b;
}

// Builds the converter command for one input. Input bit 0 goes to bit 27, bit 2 to bit 25 and bit
// 1 to bit 24, and the oversampling value starts at bit 20. Example: input 5 with oversampling 4
// gives 0xB0000000 | 0x08000000 | 0x02000000 | 0x00400000 = 0xBA400000.
quint32 commandWord(int input, int oversampling)
{
    const quint32 in = quint32(input);
    return 0xB0000000u | ((in & 1u) << 27) | (((in >> 2) & 1u) << 25) | (((in >> 1) & 1u) << 24)
           | (quint32(oversampling) << 20);
}

// Opens the ADC, sets it up like the program and makes `count` conversions of one input.
QVector<quint32> convert(int input, int oversampling, int count)
{
    QVector<quint32> words;
    auto spi = SpiTransport::open(QStringLiteral("/dev/spidev1.0"));
    if (!spi)
        return words;
    // Mode and speed are read back after being set, and the read-back speed is what each transfer
    // uses. Any setup failure returns an empty list.
    quint8 mode = 0xFF;
    quint32 hz = 0;
    if (!spi->setMode(0) || !spi->mode(&mode) || !spi->setMaxSpeed(1000000) || !spi->maxSpeed(&hz))
        return words;
    SpiTransfer t;
    // Every transfer sends the same command as one 32-bit word, four bytes little-endian.
    t.tx = leWord(commandWord(input, oversampling));
    t.speedHz = hz;
    t.bitsPerWord = 32;
    for (int i = 0; i < count; ++i) {
        QByteArray rx;
        // A failed transfer discards the words already collected, so callers get either count
        // words or none.
        if (!spi->transfer(t, &rx))
            return QVector<quint32>();
        words.append(qFromLittleEndian<quint32>(rx.constData()));
    }
    return words;
}

// The program's averaged photodiode read.
qint64 averagedPhotodiode()
{
    // Forty conversions of input 1 at oversampling 1; only the last ten, indices 30 to 39, are
    // summed.
    const QVector<quint32> words = convert(1, 1, 40);
    qint64 sum = 0;
    for (int i = 30; i < words.size(); ++i) {
        qint32 v = 0;
        // A word that decodeWord rejects adds 0 instead of being skipped.
        sum += decodeWord(words[i], &v) ? v : 0;
    }
    // Dividing the ten-sample sum by 40 gives a quarter of their mean: ten words of 2000 give
    // 20000 / 40 = 500. A short read returns -1.
    return words.size() == 40 ? sum / 40 : -1;
}

bool spiSend(const char *device, const QByteArray &bytes)
{
    // Sends one transfer at 1 MHz in mode 0 and ignores the received bytes. A device that fails to
    // open yields false before spi is used.
    auto spi = SpiTransport::open(QLatin1String(device));
    SpiTransfer t;
    t.tx = bytes;
    t.speedHz = 1000000;
    return spi && spi->setMode(0) && spi->transfer(t, nullptr);
}

bool gpio(int line, int value)
{
    return SysfsFile::write(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line), value);
}

QByteArray ledFrame(int channel, int width, int value)
{
    // One frame carries 16 channels of width bits each, channel 15 first and every value MSB
    // first. Example: channel 1, width 6, value 63 gives 12 bytes with bits 84 to 89 set, so byte
    // 10 = 0x0F and byte 11 = 0xC0.
    QByteArray bytes(16 * width / 8, '\0');
    const int first = (15 - channel) * width;
    for (int b = 0; b < width; ++b) {
        if (value & (1 << (width - 1 - b)))
            bytes[(first + b) / 8] = char(bytes[(first + b) / 8] | (0x80 >> ((first + b) % 8)));
    }
    return bytes;
}

QByteArray controlFrame(quint8 command, const QByteArray &payload)
{
    QByteArray f;
    // The length counts the whole frame: seven header bytes, the payload and the two trailing
    // bytes.
    const int length = payload.size() + 9;
    f.append(char(0xFA)).append(char(0x02)).append(char(length >> 8)).append(char(length & 0xFF));
    f.append(char(1)).append(char(0)).append(char(command)).append(payload);
    unsigned sum = 0;
    for (char c : f)
        sum += quint8(c);
    // The check byte keeps only the low three bits of the byte sum. Example: command 0x87 with
    // payload 03 sums to 401, which gives check byte 1 and the frame FA 02 00 0A 01 00 87 03 01
    // FB.
    return f.append(char(sum & 7u)).append(char(0xFB));
}

} // namespace

class TestSimDevices : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void laysOutTheInstrumentAndRestartsOnIt();
    void laysOutTheNetworkFiles();
    void exportsLinesAndChannels();
    void thermistorCodesReadBackAcrossTheRange_data();
    void thermistorCodesReadBackAcrossTheRange();
    void converterReadsTheModelledTemperature_data();
    void converterReadsTheModelledTemperature();
    void ledLightsOnlyWhenLatchedAndSelected();
    void lowerBoardAnswersOnTheSerialPort();
    void missingDeviceLeavesTheBus();
    void refusesASecondSimulatorOnTheRoot();
    void sharedTimeWaitsForAStoppedSimulator();

private:
    bool startSim(const QByteArray &scenario = QByteArray());

    // Created on the first startSim and kept until cleanup, so restarts within one test reuse the
    // same files.
    std::unique_ptr<TestRoot> m_root;
    SimProcess m_sim;
};

// Creates the root only when none exists, so a test can prepare files in m_root first, as
// converterReadsTheModelledTemperature does with the settings file.
bool TestSimDevices::startSim(const QByteArray &scenario)
{
    if (!m_root)
        m_root = std::make_unique<TestRoot>();
    return m_sim.start(*m_root, scenario);
}

void TestSimDevices::cleanup()
{
    // The simulator is stopped before the root is dropped, because it serves files inside that
    // root.
    m_sim.stop();
    m_root.reset();
}

void TestSimDevices::laysOutTheInstrumentAndRestartsOnIt()
{
    QVERIFY(startSim());
    TestRoot &root = *m_root;
    for (const char *path : {"/app/config", "/app/Rawdata", "/app/timeSeqFile", "/sys/class/gpio/gpio113/value",
                             "/sys/class/pwm/pwmchip5/pwm0/duty_cycle", "/sys/class/pwm/pwmchip6/pwm0/enable",
                             "/sys/class/leds/beep/brightness", "/sys/class/backlight/backlight.8/brightness",
                             "/dev/spidev1.0", "/dev/spidev2.0", "/dev/spidev3.0"})
        QVERIFY2(root.exists(QLatin1String(path)), path);
    // The serial port exists as a symbolic link while the simulator runs; after the stop the test
    // checks that the link is gone.
    QVERIFY(QFileInfo(root.path(QStringLiteral("/dev/ttymxc1"))).isSymLink());
    // Settings as the factory ships them: a serial number of the instrument's own, backed up.
    const QByteArray settings = root.readFile(QStringLiteral("/app/config/SystemConfig.ini"));
    QVERIFY2(settings.contains("ISN=" + RootLayout::factorySerialNumber().toLatin1()), settings.constData());
    QCOMPARE(root.readFile(QStringLiteral("/app/config/SystemConfig_backup.ini")), settings);
    // pwm0 of the LED blank and the fan only comes with their export.
    QVERIFY(!root.exists(QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/period")));
    QVERIFY(!root.exists(QStringLiteral("/sys/class/pwm/pwmchip7/pwm0/period")));

    // A stand-in records its call and succeeds.
    QProcess date;
    date.start(root.path(QStringLiteral("/bin/date")), {QStringLiteral("-s"), QStringLiteral("2024-05-06 07:08:09")});
    QVERIFY(date.waitForFinished(kStartMs));
    QCOMPARE(date.exitCode(), 0);
    // The log holds one line per call: the command name, its arguments separated by spaces, and a
    // newline.
    QCOMPARE(root.readFile(QStringLiteral("/var/log/host-commands.log")), QByteArray("date -s 2024-05-06 07:08:09\n"));

    // The program's files survive a restart; the board's state does not.
    QVERIFY(root.writeFile(QStringLiteral("/app/config/SystemConfig.ini"), "[COMConfig]\nCOM=1\n"));
    // The export is a plain write to a sysfs file, and the value file appears later, hence the
    // timed wait.
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/gpio/export"), "118"));
    QTRY_VERIFY_WITH_TIMEOUT(root.exists(QStringLiteral("/sys/class/gpio/gpio118/value")), kFileMs);
    // After a normal stop the SPI nodes and the serial link are removed, while gpio118's value
    // file remains a regular file.
    m_sim.stop();
    QVERIFY(m_sim.exitedNormally());
    QCOMPARE(m_sim.exitCode(), 0);
    QVERIFY(!root.exists(QStringLiteral("/dev/spidev1.0")));
    QVERIFY(!QFileInfo(root.path(QStringLiteral("/dev/ttymxc1"))).isSymLink());
    QVERIFY(QFileInfo(root.path(QStringLiteral("/sys/class/gpio/gpio118/value"))).isFile()); // no FIFO left

    QVERIFY(startSim());
    QCOMPARE(root.readFile(QStringLiteral("/app/config/SystemConfig.ini")), QByteArray("[COMConfig]\nCOM=1\n"));
    // The restarted simulator lays out the board afresh, so the line exported before the restart
    // is absent.
    QVERIFY(!root.exists(QStringLiteral("/sys/class/gpio/gpio118")));
}

// The settings screens find the files they read on the instrument, and what
// the program writes there stays across a restart.
void TestSimDevices::laysOutTheNetworkFiles()
{
    QVERIFY(startSim());
    TestRoot &root = *m_root;
    const QByteArray interfaces = root.readFile(QStringLiteral("/etc/network/interfaces"));
    for (const char *line : {"iface eth0 inet static\n", "\naddress ", "\nnetmask ", "\ngateway "})
        QVERIFY2(interfaces.contains(line), line);
    const QByteArray supplicant = root.readFile(QStringLiteral("/etc/wpa_supplicant.conf"));
    QVERIFY(supplicant.contains("network={\n") && supplicant.contains("\nssid=\""));

    m_sim.stop();
    // The file is written while the simulator is stopped, so the restart must keep it instead of
    // laying out the defaults again.
    QVERIFY(root.writeFile(QStringLiteral("/etc/network/interfaces"), "address 10.0.0.5\n"));
    QVERIFY(startSim());
    QCOMPARE(root.readFile(QStringLiteral("/etc/network/interfaces")), QByteArray("address 10.0.0.5\n"));
}

void TestSimDevices::exportsLinesAndChannels()
{
    QVERIFY(startSim());
    TestRoot &root = *m_root;
    // Back to back, as the run engine exports the block's direction pair.
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/gpio/export"), "40"));
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/gpio/export"), "41"));
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/gpio/export"), "99")); // no such line on the board
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/pwm/pwmchip7/export"), "0"));
    for (const char *path : {"/sys/class/gpio/gpio40/direction", "/sys/class/gpio/gpio40/value",
                             "/sys/class/gpio/gpio41/value", "/sys/class/pwm/pwmchip7/pwm0/period",
                             "/sys/class/pwm/pwmchip7/pwm0/duty_cycle", "/sys/class/pwm/pwmchip7/pwm0/enable"})
        QTRY_VERIFY2_WITH_TIMEOUT(root.exists(QLatin1String(path)), path, kFileMs);
    // Exporting a line the board lacks is accepted as a write but creates no directory.
    QVERIFY(!root.exists(QStringLiteral("/sys/class/gpio/gpio99")));
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/gpio/gpio40/direction"), "out"));
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/gpio/gpio40/value"), 1));
}

void TestSimDevices::thermistorCodesReadBackAcrossTheRange_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<int>("routine");
    QTest::newRow("block, variant 0") << int(Thermistor::BlockSc30) << int(Sc30);
    QTest::newRow("block, variant 1") << int(Thermistor::BlockSc30F) << int(Sc30F);
    QTest::newRow("heat sink") << int(Thermistor::HeatSink) << int(HeatSink);
    QTest::newRow("lid, new") << int(Thermistor::LidNew) << int(LidNew);
    QTest::newRow("lid, old") << int(Thermistor::LidOld) << int(LidOld);
}

void TestSimDevices::thermistorCodesReadBackAcrossTheRange()
{
    QFETCH(int, sensor);
    QFETCH(int, routine);
    // 15 to 130 °C crosses every table row of the block sensors that the divider can reach.
    for (double t = 15.0; t <= 130.0; t += 0.37) {
        qint64 code = 0;
        QCOMPARE(Thermistor::codeFor(Thermistor::Sensor(sensor), t, &code), Thermistor::Encoding::Code);
        const double back = programTemperature(Routine(routine), qint32(code));
        QVERIFY2(std::abs(back - t) < 0.01, QByteArray::number(t) + " reads " + QByteArray::number(back));
    }
    // Colder than the divider can show: over-range.
    qint64 code = 0;
    QCOMPARE(Thermistor::codeFor(Thermistor::Sensor(sensor), -40.0, &code), Thermistor::Encoding::AboveRange);
}

void TestSimDevices::converterReadsTheModelledTemperature_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("routine");
    QTest::addColumn<QByteArray>("settings");
    // Inputs 2 to 5 carry the block, heat sink, new lid and old lid. Block variant 1 is paired
    // with the SensorVer setting Ver=1.
    QTest::newRow("block, sensor variant 0") << 2 << int(Sc30) << QByteArray();
    QTest::newRow("block, sensor variant 1") << 2 << int(Sc30F) << QByteArray("[SensorVer]\nVer=1\n");
    QTest::newRow("heat sink") << 3 << int(HeatSink) << QByteArray();
    QTest::newRow("lid, new sensor") << 4 << int(LidNew) << QByteArray();
    QTest::newRow("lid, old sensor") << 5 << int(LidOld) << QByteArray();
}

void TestSimDevices::converterReadsTheModelledTemperature()
{
    QFETCH(int, input);
    QFETCH(int, routine);
    QFETCH(QByteArray, settings);
    // A fresh root is made here rather than in startSim, so the settings file exists before the
    // simulator starts.
    m_root = std::make_unique<TestRoot>();
    if (!settings.isEmpty())
        QVERIFY(m_root->writeFile(QStringLiteral("/app/config/SystemConfig.ini"), settings));
    // The instrument stands in a room at 31.5 °C with everything off.
    QVERIFY(startSim("{\"ambient\": 31.5}"));

    // A quick read: the second conversion answers the command of the first.
    const QVector<quint32> words = convert(input, 4, 2);
    QCOMPARE(words.size(), 2);
    qint32 n = 0;
    QVERIFY(decodeWord(words[1], &n));
    const double t = programTemperature(Routine(routine), n);
    QVERIFY2(std::abs(t - 31.5) <= 0.05, QByteArray::number(t));
}

void TestSimDevices::ledLightsOnlyWhenLatchedAndSelected()
{
    // Tube 0's FAM signal is flat at 1000 read units, the value the lit expectation below is built
    // on.
    QVERIFY(startSim("{\"tubes\": [{\"tube\": 0, \"fam\": {\"shape\": \"flat\", \"baseline\": 1000}}]}"));
    TestRoot &root = *m_root;
    for (int line : {20, 25, 27, 26, 30, 31}) {
        QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/gpio/export"), line));
        QTRY_VERIFY_WITH_TIMEOUT(root.exists(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line)), kFileMs);
    }
    // The blank PWM on chip 1 is exported and run at period 1000000 with duty 50000. Disabling it
    // later darkens the reading.
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/pwm/pwmchip1/export"), 0));
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/period"), 1000000));
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/duty_cycle"), 50000));
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/enable"), 1));
    QVERIFY(spiSend("/dev/spidev3.0", QByteArray::fromHex("0011"))); // about 80 mA
    // Channel 16 (all select lines high) is tube 0's FAM photodiode.
    for (int line : {27, 26, 30, 31})
        QVERIFY(gpio(line, 1));

    // LED 1 is tube 0's FAM LED: dot correction latched, grayscale shifted in.
    QVERIFY(gpio(25, 1));
    QVERIFY(spiSend("/dev/spidev2.0", ledFrame(1, 6, 63)));
    QVERIFY(gpio(20, 1) && gpio(20, 0) && gpio(25, 0));
    QVERIFY(spiSend("/dev/spidev2.0", ledFrame(1, 12, 4095)));
    // Taken after the grayscale frame but before its latch pulse, so it must equal the dark level
    // of ten 2000 samples over 40.
    const qint64 dark = averagedPhotodiode();
    QCOMPARE(dark, qint64(2000 / 4));
    QVERIFY(gpio(20, 1) && gpio(20, 0)); // the latch pulse lights it
    // Expected value: 1.24 * 31.5 / (160 + 17 * 4880 / 256) * 1000 ≈ 80.69 mA, so (1000 * 200 *
    // 80.69 / 80 + 2000) / 4 ≈ 50932, with a tolerance of one count.
    const qint64 lit = averagedPhotodiode();
    // 1000 read units at 200 counts each and 80.7 mA, plus the dark level, summed ten times over 40.
    QVERIFY2(std::abs(lit - qint64((1000.0 * 200.0 * (1.24 * 31.5 / (160.0 + 17 * 4880.0 / 256.0) * 1000.0) / 80.0 + 2000.0) / 4.0)) <= 1,
             QByteArray::number(lit));

    // Channel 14 (select code 13) belongs to tube 1: dark.
    QVERIFY(gpio(30, 0));
    // Another tube's channel reads exactly the dark value, and restoring the select line restores
    // exactly the lit value.
    QCOMPARE(averagedPhotodiode(), dark);
    QVERIFY(gpio(30, 1));
    QCOMPARE(averagedPhotodiode(), lit);
    // The blank signal stopped: dark.
    QVERIFY(SysfsFile::write(QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/enable"), 0));
    QCOMPARE(averagedPhotodiode(), dark);
}

void TestSimDevices::lowerBoardAnswersOnTheSerialPort()
{
    QVERIFY(startSim("{\"ambient\": 31.5}"));
    // The path is converted to the local 8-bit encoding for the POSIX open call.
    const QByteArray port = QFile::encodeName(m_root->path(QStringLiteral("/dev/ttymxc1")));
    const int fd = ::open(port.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    // Raw mode at 115200 baud, so the terminal layer passes the binary frames through unchanged.
    termios tio{};
    QVERIFY(::tcgetattr(fd, &tio) == 0);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B115200);
    QVERIFY(::tcsetattr(fd, TCSANOW, &tio) == 0);

    // Acknowledgement (10 bytes) then the result with two bytes of tenths of a degree (11 bytes).
    auto exchange = [fd](const QByteArray &frame) {
        QByteArray answer;
        // A short write returns no frames.
        if (::write(fd, frame.constData(), size_t(frame.size())) != ssize_t(frame.size()))
            return QList<QByteArray>();
        QElapsedTimer waited;
        waited.start();
        // Collects until both answers, 21 bytes in all, have arrived or kFileMs has passed,
        // polling in 100 ms slices so the timeout is checked regularly.
        while (answer.size() < 21 && waited.elapsed() < kFileMs) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                char buf[64];
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n > 0)
                    answer.append(buf, int(n));
            }
        }
        return BoardLinkCodec::take(&answer, BoardLinkCodec::kFromBoard);
    };
    const QByteArray frame = controlFrame(0x87, QByteArray(1, char(3))); // heat-sink temperature
    QList<QByteArray> frames = exchange(frame);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(BoardLinkCodec::type(frames[0]), quint8(BoardLinkCodec::Acknowledge));
    QCOMPARE(BoardLinkCodec::payload(frames[0]), QByteArray(1, '\0'));
    QCOMPARE(BoardLinkCodec::type(frames[1]), quint8(BoardLinkCodec::Result));
    QCOMPARE(BoardLinkCodec::command(frames[1]), quint8(0x87));
    QCOMPARE(BoardLinkCodec::payload(frames[1]), QByteArray::fromHex("013b")); // 315 tenths: 31.5 °C

    // Scripted through the root's rule file.
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("/sim"))));
    // The rule file maps command 0x87 to a fixed value of 253 tenths, which comes back as 00fd in
    // the next exchange.
    QVERIFY(m_root->writeFile(QStringLiteral("/sim/lowerboard.json"), R"({"0x87": {"value": 253}})"));
    frames = exchange(frame);
    ::close(fd);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(BoardLinkCodec::payload(frames[1]), QByteArray::fromHex("00fd"));
}

void TestSimDevices::missingDeviceLeavesTheBus()
{
    // The spiMissing fault with duration 1 removes only spidev3.0; the other SPI devices stay.
    QVERIFY(startSim("{\"faults\": [{\"kind\": \"spiMissing\", \"device\": \"/dev/spidev3.0\", \"duration\": 1}]}"));
    // Gone at start, back after a second of simulated (here real) time.
    QVERIFY(!SpiTransport::open(QStringLiteral("/dev/spidev3.0")));
    QVERIFY(SpiTransport::open(QStringLiteral("/dev/spidev1.0")));
    // The open is retried until the device returns, for up to kFileMs.
    QTRY_VERIFY_WITH_TIMEOUT(SpiTransport::open(QStringLiteral("/dev/spidev3.0")) != nullptr, kFileMs);
}

void TestSimDevices::refusesASecondSimulatorOnTheRoot()
{
    QVERIFY(startSim());
    SimProcess second;
    // Started on a root that already has a running simulator, the second process fails with exit
    // code 1 and a message in its output.
    QVERIFY(!second.start(*m_root));
    QVERIFY(second.finished());
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(second.output().contains("another simulator"));
    // The first one still serves.
    QVERIFY(SpiTransport::open(QStringLiteral("/dev/spidev1.0")));
}

void TestSimDevices::sharedTimeWaitsForAStoppedSimulator()
{
    QVERIFY(startSim());
    // Attaches to the time page the simulator shares under the root; once the page is gone, attach
    // returns null.
    std::unique_ptr<ClockShare> time = ClockShare::attach(m_root->root());
    QVERIFY(time);
    // A scale of 1.0 keeps simulated time in step with real time, which the 100 ms checks rely on.
    QCOMPARE(time->scale(), 1.0);
    const qint64 start = time->nowUs();
    QTRY_VERIFY(time->nowUs() > start + 100000);

    // A simulator that gets no processor holds the time back for everyone...
    ::kill(pid_t(m_sim.pid()), SIGSTOP);
    const qint64 stopped = time->nowUs();
    QTest::qWait(1000);
    const qint64 held = time->nowUs();
    // After one second of wall time with the simulator stopped, the shared time may have moved on
    // by at most Simulator::kLeadUs plus 20 ms of slack.
    QVERIFY2(held - stopped <= Simulator::kLeadUs + 20000, qPrintable(QString::number(held - stopped)));
    // ...and lets it go on from there when it runs again.
    ::kill(pid_t(m_sim.pid()), SIGCONT);
    QTRY_VERIFY(time->nowUs() > held + 100000);

    // Stopping removes the page file, so a later attach finds nothing.
    m_sim.stop();
    QVERIFY(!QFile::exists(ClockShare::pagePath(m_root->root())));
    QVERIFY(!ClockShare::attach(m_root->root()));
}

QTEST_GUILESS_MAIN(TestSimDevices)
#include "tst_simdevices.moc"
