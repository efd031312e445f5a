/*
 * Tests LEDController against a FakeSpiBus and a SysfsJournal. Driver frames go to /dev/spidev2.0
 * and potentiometer codes to /dev/spidev3.0, while GPIO 20 and 25 are written through sysfs. The
 * bus observer copies GPIO 25's value at each driver transfer into m_selectAtTransfer.
 * driverFrames() pairs these by index with the recorded frames, so a test can see which select
 * level each frame went out under. Most tests run ledcontrollerInit() first, then clear the bus,
 * the select list and the journal, so only the call under test is compared.
 */
#include "FakeCommandRunner.h"
#include "FakeSpiBus.h"
#include "StdStreamCapture.h"
#include "SysfsJournal.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "instrument/LEDController.h"
#include "services/DebugLog.h"

#include <QtTest>

namespace {

const char kDriver[] = "/dev/spidev2.0";
const char kPot[] = "/dev/spidev3.0";

// Test data is written as hex text: for example, "3F" gives the single byte 0x3F.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

} // namespace

class TestLedController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void activateLedSendsLatchedFrames_data();
    void activateLedSendsLatchedFrames();
    void testMaskLightsEveryChannelInIt_data();
    void testMaskLightsEveryChannelInIt();
    void disableLedsSendsDarkFrames();
    void setIntensitySetsPotentiometerThenResends();
    void potentiometerCodeFollowsCurrent_data();
    void potentiometerCodeFollowsCurrent();
    void initPreparesDriver();
    void failingDeviceStillPulsesLatch();

private:
    // Frames sent to the LED driver, with GPIO 25 as it stood during each transfer.
    struct Sent {
        QByteArray frame;
        // GPIO 25's file text during that transfer. It is empty when no entry was caught for that
        // index.
        QByteArray select;
    };
    QList<Sent> driverFrames() const;

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    QScopedPointer<FakeSpiBus> m_spi;
    QScopedPointer<SysfsJournal> m_sysfs;
    // Filled by the bus observer in transfer order, one entry per driver transfer.
    QList<QByteArray> m_selectAtTransfer;
};

void TestLedController::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    m_spi.reset(new FakeSpiBus);
    m_sysfs.reset(new SysfsJournal(*m_root));
    m_selectAtTransfer.clear();
    DebugLog::resetForTest();
    installDebugMessageHandler();
    // The observer runs on the driving thread before the transfer is answered. The file read
    // therefore shows the select level in force for that frame.
    m_spi->setObserver([this](const FakeSpiBus::Transfer &t) {
        if (t.device == QLatin1String(kDriver))
            m_selectAtTransfer << m_root->readFile("/sys/class/gpio/gpio25/value");
    });
}

void TestLedController::cleanup()
{
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_sysfs.reset();
    m_spi.reset();
    m_runner.reset();
    m_root.reset();
}

QList<TestLedController::Sent> TestLedController::driverFrames() const
{
    QList<Sent> out;
    const QList<FakeSpiBus::Transfer> transfers = m_spi->transfers(kDriver);
    for (int i = 0; i < transfers.size(); ++i) {
        const FakeSpiBus::Transfer &t = transfers.at(i);
        // The checks sit in a lambda because QCOMPARE returns from the function it is in, and this
        // function must return a list.
        [&] {
            QCOMPARE(t.speedHz, 1000000u);
            QCOMPARE(int(t.bitsPerWord), 0);
        }();
        out << Sent{t.tx, m_selectAtTransfer.value(i)};
    }
    return out;
}

void TestLedController::activateLedSendsLatchedFrames_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("dotCorrection");
    QTest::addColumn<QByteArray>("grayscale");
    // Sixteen 6-bit fields fill the 12-byte dot-correction frame, and sixteen 12-bit fields fill
    // the 24-byte grayscale frame. Channel 15 comes first and channel 0 last, so channel 0 is 0x3F
    // and 0x0FFF at the ends.
    QTest::newRow("channel 0") << 0 << zeros(11) + hex("3F") << zeros(22) + hex("0FFF");
    QTest::newRow("channel 5") << 5 << hex("000000000000000FC0000000") << zeros(15) + hex("FFF0") + zeros(7);
    QTest::newRow("channel 15") << 15 << hex("FC") + zeros(11) << hex("FFF0") + zeros(22);
}

void TestLedController::activateLedSendsLatchedFrames()
{
    QFETCH(int, channel);
    QFETCH(QByteArray, dotCorrection);
    QFETCH(QByteArray, grayscale);
    LEDController led;
    led.ledcontrollerInit();
    m_spi->clear();
    m_selectAtTransfer.clear();
    // Clears init's writes, so the journal holds only this activation's writes.
    m_sysfs->take();

    led.activateLED(unsigned(channel));

    const QList<Sent> frames = driverFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0).frame, dotCorrection);
    // The dot-correction frame goes out with GPIO 25 at 1, and the grayscale frame with it at 0.
    QCOMPARE(frames.at(0).select, QByteArray("1"));
    QCOMPARE(frames.at(1).frame, grayscale);
    QCOMPARE(frames.at(1).select, QByteArray("0"));
    // Dot-correction select up, latch pulse, select down; then a latch pulse after the grayscale frame.
    const QString v20 = "/sys/class/gpio/gpio20/value", d20 = "/sys/class/gpio/gpio20/direction";
    const QString v25 = "/sys/class/gpio/gpio25/value", d25 = "/sys/class/gpio/gpio25/direction";
    QCOMPARE(m_sysfs->take(), QStringList({d25, v25, d20, v20, d20, v20, d25, v25, d20, v20, d20, v20}));
    QCOMPARE(m_sysfs->gpio(20), QByteArray("0"));
    QCOMPARE(m_sysfs->gpio(25), QByteArray("0"));
    // Only the first five operations are compared: the driver's open and set-up before the first
    // frame.
    QCOMPARE(m_spi->operations().mid(0, 5), QStringList({"open /dev/spidev2.0", "setMode /dev/spidev2.0 0",
                                                         "mode /dev/spidev2.0", "setMaxSpeed /dev/spidev2.0 1000000",
                                                         "maxSpeed /dev/spidev2.0"}));
}

void TestLedController::testMaskLightsEveryChannelInIt_data()
{
    QTest::addColumn<uint>("mask");
    QTest::addColumn<QByteArray>("dotCorrection");
    QTest::addColumn<QByteArray>("grayscale");
    // Mask bits 15 to 8 (green) fill the first halves of both frames, and bits 7 to 0 (blue) the
    // second halves, every field at its maximum. For example, 8 channels × 6 bits gives the 6
    // bytes of 0xFF.
    QTest::newRow("green") << 0xFF00u << QByteArray(6, '\xFF') + zeros(6) << QByteArray(12, '\xFF') + zeros(12);
    QTest::newRow("blue") << 0x00FFu << zeros(6) + QByteArray(6, '\xFF') << zeros(12) + QByteArray(12, '\xFF');
}

void TestLedController::testMaskLightsEveryChannelInIt()
{
    QFETCH(uint, mask);
    QFETCH(QByteArray, dotCorrection);
    QFETCH(QByteArray, grayscale);
    LEDController led;
    led.ledcontrollerInit();
    m_spi->clear();
    m_selectAtTransfer.clear();
    led.activateLEDtest(mask);
    const QList<Sent> frames = driverFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0).frame, dotCorrection);
    QCOMPARE(frames.at(1).frame, grayscale);
}

void TestLedController::disableLedsSendsDarkFrames()
{
    LEDController led;
    led.ledcontrollerInit();
    led.activateLED(3);
    m_spi->clear();
    m_selectAtTransfer.clear();
    m_sysfs->take();
    // Both frames are all zero, and GPIO 20's value is written four times: one up and one down for
    // each of the two latch pulses.
    led.disableLEDs(true);
    QList<Sent> frames = driverFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0).frame, zeros(12));
    QCOMPARE(frames.at(1).frame, zeros(24));
    QCOMPARE(m_sysfs->take().count("/sys/class/gpio/gpio20/value"), 4);

    // The selection stays "none": a new current resends dark frames.
    m_spi->clear();
    // The potentiometer transfer is counted only on its own device, so driverFrames() sees just
    // the resent pair.
    led.setIntensity(80);
    frames = driverFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0).frame, zeros(12));
    QCOMPARE(frames.at(1).frame, zeros(24));
}

void TestLedController::setIntensitySetsPotentiometerThenResends()
{
    LEDController led;
    led.ledcontrollerInit();
    led.activateLED(0);
    m_spi->clear();
    led.setIntensity(20);
    // All devices in order: the potentiometer write first, then the two driver frames for channel
    // 0.
    const QList<FakeSpiBus::Transfer> all = m_spi->transfers();
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.at(0).device, QString(kPot));
    // A zero byte, then code 0x5E (94) for 20 mA, as in the table below.
    QCOMPARE(all.at(0).tx, hex("005E"));
    QCOMPARE(all.at(1).tx, zeros(11) + hex("3F"));
    QCOMPARE(all.at(2).tx, zeros(22) + hex("0FFF"));
    // The potentiometer device is opened and set up the same way as the driver.
    QCOMPARE(m_spi->operations().mid(0, 5), QStringList({"open /dev/spidev3.0", "setMode /dev/spidev3.0 0",
                                                         "mode /dev/spidev3.0", "setMaxSpeed /dev/spidev3.0 1000000",
                                                         "maxSpeed /dev/spidev3.0"}));
}

void TestLedController::potentiometerCodeFollowsCurrent_data()
{
    QTest::addColumn<double>("mA");
    QTest::addColumn<int>("code");
    QTest::newRow("20 mA") << 20.0 << 94;
    QTest::newRow("80 mA") << 80.0 << 17;
    QTest::newRow("120 mA") << 120.0 << 8;
    QTest::newRow("244 mA") << 244.0 << 0;
    QTest::newRow("above 244 mA") << 400.0 << 0;
    // The code is cut to its low byte: 401 − 256 = 145. In the same way, 0 mA gives 255 and
    // currents from 244 mA up give 0.
    QTest::newRow("5 mA keeps the low 8 bits of 401") << 5.0 << 145;
    QTest::newRow("0 mA") << 0.0 << 255;
    QTest::newRow("negative current") << -5.0 << 0;
}

void TestLedController::potentiometerCodeFollowsCurrent()
{
    QFETCH(double, mA);
    QFETCH(int, code);
    LEDController led;
    led.ledcontrollerInit();
    m_spi->clear();
    led.setIntensity(mA);
    const QList<FakeSpiBus::Transfer> pot = m_spi->transfers(kPot);
    QCOMPARE(pot.size(), 1);
    // One two-byte transfer: a zero byte, then the code.
    QCOMPARE(pot.first().tx, QByteArray(1, '\0') + char(code));
}

void TestLedController::initPreparesDriver()
{
    m_sysfs.reset();
    QDir(m_root->path("/sys/class/gpio/gpio20")).removeRecursively();
    QDir(m_root->path("/sys/class/gpio/gpio25")).removeRecursively();
    SysfsJournal sysfs(*m_root, {26, 27, 30, 31, 40, 41, 118}); // lines 20 and 25 not yet exported
    QByteArray printed;
    {
        StdStreamCapture out(1);
        LEDController led;
        led.ledcontrollerInit();
        printed = out.text();
    }
    // Both lines are exported, 20 then 25, and the export file ends holding the last one.
    QCOMPARE(printed, QByteArray("creatr gpio20\ncreatr gpio25\n"));

    const QStringList written = sysfs.take();
    QCOMPARE(sysfs.value("/sys/class/gpio/export"), QByteArray("25"));
    // The line exports come first, then chip 1's export and its period, duty_cycle and enable.
    QCOMPARE(written.mid(0, 5), QStringList({"/sys/class/gpio/export", "/sys/class/pwm/pwmchip1/export", "/sys/class/pwm/pwmchip1/pwm0/period",
                                             "/sys/class/pwm/pwmchip1/pwm0/duty_cycle",
                                             "/sys/class/pwm/pwmchip1/pwm0/enable"}));
    QCOMPARE(sysfs.value("/sys/class/pwm/pwmchip1/export"), QByteArray("0"));
    QCOMPARE(sysfs.pwm(1, "period"), QByteArray("1000000"));
    QCOMPARE(sysfs.pwm(1, "duty_cycle"), QByteArray("50000"));
    QCOMPARE(sysfs.pwm(1, "enable"), QByteArray("1"));

    const QList<FakeSpiBus::Transfer> all = m_spi->transfers();
    QCOMPARE(all.size(), 5);
    // Init sends the 20 mA potentiometer code, then two dark pairs: 12 and 24 bytes, alternating.
    QCOMPARE(all.at(0).tx, hex("005E"));
    for (int i = 1; i < 5; ++i)
        QCOMPARE(all.at(i).tx, zeros(i % 2 ? 12 : 24));
}

void TestLedController::failingDeviceStillPulsesLatch()
{
    // The driver's open is refused, so each frame's SPI calls fail. The latch pulses on GPIO 20
    // are still written.
    m_spi->refuseOpen(kDriver);
    LEDController led;
    led.ledcontrollerInit();
    m_sysfs->take();
    QByteArray text;
    {
        StdStreamCapture err(2);
        led.activateLED(2);
        text = err.text();
    }
    QCOMPARE(m_sysfs->take().count("/sys/class/gpio/gpio20/value"), 4);
    // Each of the six messages appears twice, once for each frame.
    for (const char *line : {"can't open device: ", "can't set spi mode: ", "can't get spi mode: ",
                             "can't set max speed hz: ", "can't get max speed hz: ", "SPI read bytes failed: "})
        QCOMPARE(text.count(line), 2);
}

QTEST_GUILESS_MAIN(TestLedController)
#include "tst_ledcontroller.moc"
