#include "SimProcess.h"
#include "TestRoot.h"
#include "instrument/GpioController.h"
#include "instrument/LEDController.h"
#include "instrument/MachineControl.h"
#include "instrument/TemperatureController.h"
#include "serialPortProc/SerialPortProc.h"
#include "services/SystemConfig.h"

#include <QLoggingCategory>
#include <QtTest>
#include <cmath>

// The program's own hardware drivers against the simulator executable: what
// they read is what the simulator models.
class TestSimDrivers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }
    void readTheModelledTemperatures();
    void readTheLitHoleThroughTheMultiplexer();
    void serialLinkGetsTheBoardsResults();
    void overRangeLidReadingWarmsNothing();
};

void TestSimDrivers::readTheModelledTemperatures()
{
    TestRoot root;
    SimProcess sim;
    QVERIFY(sim.start(root, "{\"ambient\": 31.5}"));
    TemperatureController adc;
    for (double t : {adc.currentTemperatureSC30(), adc.currentTemperatureNCU18XH103(),
                     adc.currentTemperatureNCU18XH103_new(), adc.currentTemperatureNTCALVG03()})
        QVERIFY2(std::abs(t - 31.5) <= 0.05, QByteArray::number(t));
}

void TestSimDrivers::readTheLitHoleThroughTheMultiplexer()
{
    TestRoot root;
    SimProcess sim;
    // Tube 0's FAM hole (LED 1, channel 16) glows with 1000 read units.
    QVERIFY(sim.start(root, "{\"tubes\": [{\"tube\": 0, \"fam\": {\"shape\": \"flat\", \"baseline\": 1000}}]}"));
    GpioController gpio;
    LEDController led;
    TemperatureController adc;
    // The first selection exports the select lines; wait for the simulator to make them.
    gpio.Controlchannel(16);
    for (int line : {27, 26, 30, 31})
        QTRY_VERIFY_WITH_TIMEOUT(root.exists(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line)), 5000);

    led.ledcontrollerInit();
    led.setIntensity(80);
    led.activateLED(1);
    gpio.Controlchannel(16);
    const int lit = adc.readADC(1, TemperatureController::kAveragingMode, 0, TemperatureController::OSR_1);
    // 1000 units at 200 counts each at 80.7 mA, plus 2000 dark counts; the read divides by 4.
    const double current = 1.24 * 31.5 / (160.0 + 17 * 4880.0 / 256.0) * 1000.0;
    QVERIFY2(std::abs(lit - (1000.0 * 200.0 * current / 80.0 + 2000.0) / 4.0) <= 1.0, QByteArray::number(lit));

    const int dark = 2000 / 4;
    gpio.Controlchannel(14);
    QCOMPARE(adc.readADC(1, TemperatureController::kAveragingMode, 0, TemperatureController::OSR_1), dark);
    gpio.Controlchannel(16);
    led.disableLEDs(true);
    QCOMPARE(adc.readADC(1, TemperatureController::kAveragingMode, 0, TemperatureController::OSR_1), dark);
}

void TestSimDrivers::serialLinkGetsTheBoardsResults()
{
    TestRoot root;
    SimProcess sim;
    QVERIFY(sim.start(root, "{\"ambient\": 27.3}"));
    QList<QPair<int, QByteArray>> events;
    SerialPortProc *link = SerialPortProc::GetInstance();
    connect(link, &SerialPortProc::sendSerialEvent, this,
            [&events](int id, const QVariant &data) { events.append({id, data.toByteArray()}); });

    link->sendCtlCmd(9, QByteArray(1, char(1))); // temperature of sensor 1, the block
    link->sendCtlCmd(5, QByteArray());           // the device-information query
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, 5000);
    QCOMPARE(events[0].first, 15);
    QCOMPARE(events[0].second.mid(7, 2), QByteArray::fromHex("0111")); // 273 tenths
    QCOMPARE(events[1].first, 4);

    SerialPortProc::resetForTest();
    SystemConfig::resetForTest();
}

// An over-range lid input reads as some 2700 °C: that is no reading, so the
// warm-up does not end on it and the last temperature stays.
void TestSimDrivers::overRangeLidReadingWarmsNothing()
{
    TestRoot root;
    SimProcess sim;
    QVERIFY(sim.start(root, "{\"faults\": [{\"kind\": \"adcOverRange\", \"input\": [4, 5]}]}"));
    SystemConfig::resetForTest();
    MachineControl::resetForTest();
    {
        MachineControl engine(PCR_ARG_PLAIN);
        QSignalSpy warm(&engine, &MachineControl::sendLidSig);
        engine.MachineStart(0xFFFF);
        // The first warm-up pass has set the heater.
        QTRY_COMPARE_WITH_TIMEOUT(root.readFile("/sys/class/pwm/pwmchip6/pwm0/enable"), QByteArray("1"), 10000);
        QCOMPARE(root.readFile("/sys/class/pwm/pwmchip6/pwm0/duty_cycle"), QByteArray("0"));
        QCOMPARE(warm.count(), 0);
        QCOMPARE(MachineControl::tempnow1.load(), 19.0);
        engine.MachineStop();
    }
    SystemConfig::resetForTest();
}

QTEST_GUILESS_MAIN(TestSimDrivers)
#include "tst_simdrivers.moc"
