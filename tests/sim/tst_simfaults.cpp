/*
 * Checks the simulator's fault injection through a SimTestBoard instead of a SimProcess, advancing
 * simulated time or whole cycles directly. withFault builds each scenario around one tube and a
 * fault list. The tests compare thermal changes, converter samples, optical reads and the
 * ActiveFaults state against a fault-free board or a fixed schedule.
 */
#include "SimTestBoard.h"
#include "sim/Thermistor.h"

#include <QtTest>

namespace {

// Wraps the given fault objects (comma-separated if several) in a scenario with tube 4's FAM and
// HEX signals flat. An empty argument gives an empty fault list, the fault-free reference.
QByteArray withFault(const QByteArray &fault)
{
    return QByteArray("{\"tubes\": [{\"tube\": 4, \"fam\": {\"shape\": \"flat\"}, \"hex\": {\"shape\": \"flat\"}}],"
                      " \"faults\": [")
           + fault + "]}";
}

enum Drive { BlockHeating, BlockCooling, Lid };

// Temperature change of what the drive heats or cools after `seconds` at full power.
double change(SimTestBoard &board, Drive drive, double seconds)
{
    // The thermal model is held by reference, so the temperatures read after advance are the
    // advanced ones.
    const ThermalModel &t = board.instrument().thermal();
    const double start = drive == Lid ? t.lid() : t.block();
    // The lid is driven by setting its PWM chip state directly, and the block through
    // setBlockDrive, +1.0 for heating and -1.0 for cooling.
    if (drive == Lid)
        board.instrument().setPwm(SimInstrument::kLidChip, PwmState{true, true, 10000000, 10000000});
    else
        board.setBlockDrive(drive == BlockHeating ? 1.0 : -1.0);
    board.advance(seconds);
    // Returns the signed change. Cooling gives a negative value on both boards, so their ratio
    // stays positive.
    return (drive == Lid ? t.lid() : t.block()) - start;
}

} // namespace

class TestSimFaults : public QObject
{
    Q_OBJECT

private slots:
    void degradedPartsLosePower_data();
    void degradedPartsLosePower();
    void runawayHeatsPastTheLimit();
    void sensorFaultsReachTheConverter_data();
    void sensorFaultsReachTheConverter();
    void opticalFaultsChangeTheReading_data();
    void opticalFaultsChangeTheReading();
    void faultsFollowTheirSchedule();
};

void TestSimFaults::degradedPartsLosePower_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<int>("drive");
    // minShare and maxShare bound the faulty board's change as a share of the sound board's change
    // over the same time.
    QTest::addColumn<double>("minShare");
    QTest::addColumn<double>("maxShare");
    // A factor of 0.3 is expected to give 0.25 to 0.35 of the change for the lid, but only 0.2 to
    // 0.45 for the block drives.
    QTest::newRow("dead lid heater") << QByteArray("{\"kind\": \"lidHeaterDead\"}") << int(Lid) << 0.0 << 0.01;
    QTest::newRow("weak lid heater") << QByteArray("{\"kind\": \"lidHeaterWeak\", \"factor\": 0.3}") << int(Lid)
                                     << 0.25 << 0.35;
    QTest::newRow("weak heating") << QByteArray("{\"kind\": \"heatingWeak\", \"factor\": 0.3}") << int(BlockHeating)
                                  << 0.2 << 0.45;
    QTest::newRow("weak cooling") << QByteArray("{\"kind\": \"coolingWeak\", \"factor\": 0.3}") << int(BlockCooling)
                                  << 0.2 << 0.45;
}

void TestSimFaults::degradedPartsLosePower()
{
    QFETCH(QByteArray, fault);
    QFETCH(int, drive);
    QFETCH(double, minShare);
    QFETCH(double, maxShare);
    constexpr double kSeconds = 10.0;
    // Both boards share the same scenario apart from the fault, so the ratio isolates the fault's
    // effect.
    SimTestBoard sound(withFault(QByteArray()));
    SimTestBoard faulty(withFault(fault));
    faulty.advance(0.1); // the fault starts at once
    sound.advance(0.1);
    // Example: a faulty lid rising 3 °C where the sound one rises 10 °C gives a share of 0.3.
    const double share = change(faulty, Drive(drive), kSeconds) / change(sound, Drive(drive), kSeconds);
    QVERIFY2(share >= minShare && share <= maxShare, QByteArray::number(share));
}

void TestSimFaults::runawayHeatsPastTheLimit()
{
    // The block drive is idle, yet the stuck Peltier heats on past the
    // program's over-temperature limit; the plate's own limit stops it later.
    SimTestBoard board(withFault("{\"kind\": \"runaway\", \"at\": {\"time\": 1}}"));
    board.setBlockDrive(0.0);
    board.advance(0.9);
    // Before the fault's start at 1 s, the idle block stays exactly at 25.0.
    QCOMPARE(board.instrument().thermal().block(), 25.0);
    board.advance(120.0);
    // The block sensor must pass 125 °C within 120 s of idle drive.
    QVERIFY2(board.instrument().thermal().blockSensor() > 125.0,
             QByteArray::number(board.instrument().thermal().blockSensor()));
    board.advance(3000.0);
    // After a further 3000 s the plate must still be below 165 °C.
    QVERIFY(board.instrument().thermal().plate() < 165.0);
}

void TestSimFaults::sensorFaultsReachTheConverter_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("expected"); // conversion value, or degrees for thermistor inputs when not 0
    QTest::newRow("open block sensor") << QByteArray("{\"kind\": \"sensorOpen\", \"sensor\": \"block\"}") << 2
                                       << int(AdcSample::Value) << 0.0;
    QTest::newRow("open lid sensor, new input") << QByteArray("{\"kind\": \"sensorOpen\", \"sensor\": \"lid\"}") << 4
                                                << int(AdcSample::Value) << 0.0;
    QTest::newRow("open lid sensor, old input") << QByteArray("{\"kind\": \"sensorOpen\", \"sensor\": \"lid\"}") << 5
                                                << int(AdcSample::Value) << 0.0;
    QTest::newRow("open heat-sink sensor") << QByteArray("{\"kind\": \"sensorOpen\", \"sensor\": \"heatSink\"}") << 3
                                           << int(AdcSample::Value) << 0.0;
    // A lid fault must leave input 2 reading the block at its 25 °C.
    QTest::newRow("other sensors unaffected") << QByteArray("{\"kind\": \"sensorOpen\", \"sensor\": \"lid\"}") << 2
                                              << int(AdcSample::Value) << 25.0;
    // A 40 °C spike on the block sensor reads as 25 + 40 = 65 °C.
    QTest::newRow("block spike") << QByteArray("{\"kind\": \"spike\", \"sensor\": \"block\", \"delta\": 40}") << 2
                                 << int(AdcSample::Value) << 65.0;
    QTest::newRow("over-range") << QByteArray("{\"kind\": \"adcOverRange\", \"input\": \"block\"}") << 2
                                << int(AdcSample::OverRange) << 0.0;
    QTest::newRow("under-range") << QByteArray("{\"kind\": \"adcUnderRange\", \"input\": [1, 3]}") << 1
                                 << int(AdcSample::UnderRange) << 0.0;
}

void TestSimFaults::sensorFaultsReachTheConverter()
{
    QFETCH(QByteArray, fault);
    QFETCH(int, input);
    QFETCH(int, kind);
    QFETCH(double, expected);
    SimTestBoard board(withFault(fault));
    board.advance(0.1);
    // quickRead classifies the sample; only a Value sample carries a meaningful value.
    const AdcSample s = board.quickRead(input);
    QCOMPARE(int(s.kind), kind);
    if (kind != AdcSample::Value)
        return;
    // An expected value of zero means the raw code itself must be 0. Otherwise the code is
    // converted with the block's variant 0 law, which only the input 2 rows use.
    if (expected == 0.0)
        QCOMPARE(s.value, 0);
    else
        QVERIFY(std::abs(Thermistor::temperature(Thermistor::BlockSc30, s.value) - expected) < 0.05);
}

void TestSimFaults::opticalFaultsChangeTheReading_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<int>("ledHole");     // the hole whose LED is lit
    QTest::addColumn<int>("channelHole"); // the hole whose channel is selected
    QTest::addColumn<bool>("litWithout");
    QTest::addColumn<bool>("litWith");
    QTest::newRow("LED blank stuck off") << QByteArray("{\"kind\": \"ledBlankOff\"}") << 0 << 0 << true << false;
    // Channel 1 (hole 4) with select bit 3 stuck high reads channel 9 (hole 11).
    QTest::newRow("stuck select bit, other hole's light")
        << QByteArray("{\"kind\": \"muxStuck\", \"bit\": 3, \"level\": 1}") << 11 << 4 << false << true;
    QTest::newRow("stuck select bit, own light lost")
        << QByteArray("{\"kind\": \"muxStuck\", \"bit\": 3, \"level\": 1}") << 4 << 4 << true << false;
}

void TestSimFaults::opticalFaultsChangeTheReading()
{
    QFETCH(QByteArray, fault);
    QFETCH(int, ledHole);
    QFETCH(int, channelHole);
    QFETCH(bool, litWithout);
    QFETCH(bool, litWith);
    // A read counts as lit only above ten times the dark level.
    const int dark = int(Optics::kDarkCounts / 4);
    // The same steps run on a fault-free and on a faulty board, so each row states the outcome
    // both with and without the fault.
    for (bool faulty : {false, true}) {
        SimTestBoard board(withFault(faulty ? fault : QByteArray()));
        board.advance(0.1);
        board.startBlank();
        board.setCurrent(80.0);
        // The LED follows ledHole and the channel follows channelHole; the two differ only in the
        // stuck-select row.
        board.lightLed(Optics::ledOfHole(ledHole));
        board.selectChannel(Optics::channelOfHole(channelHole));
        QCOMPARE(board.averagedRead() > 10 * dark, faulty ? litWith : litWithout);
    }
}

void TestSimFaults::faultsFollowTheirSchedule()
{
    SimTestBoard board(withFault("{\"kind\": \"sensorOpen\", \"sensor\": \"lid\", \"at\": {\"time\": 10}, \"duration\": 5},"
                                 "{\"kind\": \"spiMissing\", \"device\": \"/dev/spidev3.0\", \"at\": {\"cycle\": 2},"
                                 " \"cycles\": 1}"));
    // Held by reference, so each check sees the faults as they stand after the latest advance or
    // cycle.
    const ActiveFaults &f = board.instrument().faults();
    // At 9.9 s the fault is just before its 10 s start, at 10.1 s it is active, and at 15.1 s it
    // is past its 5 s duration.
    board.advance(9.9);
    QVERIFY(!f.sensorOpen[int(SimSensor::Lid)]);
    board.advance(0.2);
    QVERIFY(f.sensorOpen[int(SimSensor::Lid)]);
    board.advance(5.0);
    QVERIFY(!f.sensorOpen[int(SimSensor::Lid)]);

    // The spiMissing fault is scheduled by cycle: absent in the first cycle, present in the
    // second, and gone after its single cycle.
    board.runCycle();
    QVERIFY(f.missingDevices.isEmpty());
    board.runCycle();
    QCOMPARE(f.missingDevices, QStringList{QStringLiteral("/dev/spidev3.0")});
    board.runCycle();
    QVERIFY(f.missingDevices.isEmpty());
}

QTEST_GUILESS_MAIN(TestSimFaults)
#include "tst_simfaults.moc"
