/*
 * Tests MachineControl, which runs a programme's lid warm-up, heating and cooling steps, fan
 * control and optical reads. The fixtures are a FakeBoard answering sensor and photodiode reads
 * through a FakeSpiBus, a SysfsJournal for the PWM and GPIO outputs, and a ManualClock as the
 * clock source, so program time moves only when a test advances it. Single control passes are
 * called directly for exact duty and timing checks. Whole runs are started on the engine's own
 * threads, with the clock scaled or advanced from read callbacks, and are stopped from a separate
 * std::thread. init() resets every shared singleton; cleanup() tears down and detaches the clock.
 */
#include "FakeBoard.h"
#include "FakeCommandRunner.h"
#include "FakeSpiBus.h"
#include "SysfsJournal.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "frame/TimePoint.h"
#include "instrument/LEDController.h"
#include "instrument/MachineControl.h"
#include "instrument/PidController.h"
#include "instrument/TemperatureController.h"
#include "platform/Clock.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"

#include <QSettings>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

// Hole k: the LED that lights it and the multiplexer channel of its photodiode.
const int kLed[16] = {1, 0, 6, 7, 2, 3, 4, 5, 9, 11, 15, 14, 8, 10, 12, 13};
// The optical test expects the placeholder 100 + 2 × kLed[k] for hole k. The stop test stops at
// kChannel[7], the eighth hole's channel.
const int kChannel[16] = {16, 14, 12, 10, 1, 3, 5, 7, 15, 13, 11, 9, 2, 4, 6, 8};

// Plays the steps of a programme back instead of running them.
class StepRecorder : public MachineControl
{
public:
    using MachineControl::MachineControl;
    // Each step as text, with its hold, target and switch-over, in the order the programme called
    // them.
    QStringList steps;
    // Runs after each heating or cooling step is noted, so a test can stop the run at a chosen
    // step. Reads do not call it.
    std::function<void()> afterStep;

private:
    void MachineHeatUp(int hold, double target, double switchOver) override
    {
        steps << QStringLiteral("up %1 %2 %3").arg(hold).arg(target).arg(switchOver);
        if (afterStep)
            afterStep();
    }
    void MachineHeatDown(int hold, double target, double switchOver) override
    {
        steps << QStringLiteral("down %1 %2 %3").arg(hold).arg(target).arg(switchOver);
        if (afterStep)
            afterStep();
    }
    // Reads are only noted, with no hook.
    void MachineReadFluoreStart() override { steps << QStringLiteral("read"); }
};

// Waits for `done` without running this thread's event loop (so nothing
// queued to it is delivered), up to a real-time limit.
template <typename Done>
bool waitHoldingEvents(Done done)
{
    // Ten seconds of real time: the ManualClock does not move this deadline.
    QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Yields instead of sleeping or processing events, so signals queued to this thread stay
        // queued.
        QThread::yieldCurrentThread();
    }
    return true;
}

// Notes how many syncs each thread ran.
class SyncThreads : public FakeCommandRunner
{
public:
    // Notes the calling thread of each sync, then passes the call on unchanged.
    CommandResult run(const QString &program, const QStringList &args, const CommandOptions &options) override
    {
        if (program == QLatin1String("sync")) {
            QMutexLocker lock(&m_threadsMutex);
            m_threads << QThread::currentThread();
        }
        return FakeCommandRunner::run(program, args, options);
    }
    int on(QThread *thread) const
    {
        QMutexLocker lock(&m_threadsMutex);
        return int(m_threads.count(thread));
    }
    int total() const
    {
        QMutexLocker lock(&m_threadsMutex);
        return m_threads.size();
    }
    void forget()
    {
        QMutexLocker lock(&m_threadsMutex);
        m_threads.clear();
    }

private:
    // Guards m_threads, which is filled from the engine's threads and read from the test thread.
    mutable QMutex m_threadsMutex;
    QList<QThread *> m_threads;
};

// The block drive as it stood: direction pair 41/40 and the PWM duty.
struct Drive {
    QByteArray dirA;
    QByteArray dirB;
    int duty;
};

} // namespace

class TestMachineControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lidDutyFollowsSetpointByVariant_data();
    void lidDutyFollowsSetpointByVariant();
    void lidHandsOverAboveNinetyOnce();
    void lidStaysUnderControlUntilTheHeatThreadTakesOver();
    void lidWarmUpTimeoutReportsStateOne();
    void lidWarmUpLimitCountsFromTheLidThreadsStart();
    void newRootsRunSettingsTakeOneSaveOffTheScreensThread();
    void invalidLidReadingKeepsLastValue();
    void implausibleReadingsDriveNothing();
    void programmeRunsItsSteps_data();
    void programmeRunsItsSteps();
    void heatingStepSwitchesOverThenHolds_data();
    void heatingStepSwitchesOverThenHolds();
    void coolingStepStartsHoldAndSwitchesSeparately();
    void stuckStepReportsItsState_data();
    void stuckStepReportsItsState();
    void fanFollowsHeatSinkByVariant_data();
    void fanFollowsHeatSinkByVariant();
    void seventhInvalidHeatSinkReadingReportsStateZero();
    void silentSensorIsReportedOnce_data();
    void silentSensorIsReportedOnce();
    void opticalReadGivesPlaceholdersThenBaselinedValues();
    void stopDuringReadSendsNoVector();
    void runEndsAfterItsLength_data();
    void runEndsAfterItsLength();
    void stopDuringLidWarmUpLeavesOutputsOff();
    void runsProgrammeOnItsThreads();
    void oldRunStopLeavesNewRunOutputs();

private:
    // The rest state a stop should leave: lid and block PWM disabled, both direction lines at 0,
    // the fan enabled at 30600, and the last two driver frames dark.
    void expectOutputsOff();

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    QScopedPointer<FakeSpiBus> m_spi;
    QScopedPointer<SysfsJournal> m_sysfs;
    QScopedPointer<FakeBoard> m_board;
    QScopedPointer<ManualClock> m_clock;
    QList<Drive> m_drives;
};

void TestMachineControl::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    m_spi.reset(new FakeSpiBus);
    m_sysfs.reset(new SysfsJournal(*m_root));
    m_board.reset(new FakeBoard(*m_spi, *m_root));
    m_clock.reset(new ManualClock);
    Clock::setSource(m_clock.data());
    TimePoint::resetForTest();
    TimePoint::update();
    // Engine statics, settings and the debug log start fresh in every test.
    MachineControl::resetForTest();
    SystemConfig::resetForTest();
    DebugLog::resetForTest();
    installDebugMessageHandler();
    // Default readings are 35 on the heat sink and 104 on both lid sensors; tests override them.
    m_board->setTemperature(FakeBoard::HeatSink, 35.0);
    m_board->setTemperature(FakeBoard::LidOld, 104.0);
    m_board->setTemperature(FakeBoard::LidNew, 104.0);
    m_drives.clear();
}

void TestMachineControl::cleanup()
{
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
    m_board.reset();
    m_sysfs.reset();
    m_spi.reset();
    // The source is detached and the scale reset before the manual clock is deleted.
    Clock::setSource(nullptr);
    Clock::setScale(0);
    m_clock.reset();
    m_runner.reset();
    m_root.reset();
}

void TestMachineControl::expectOutputsOff()
{
    QCOMPARE(m_sysfs->pwm(6, "enable"), QByteArray("0"));
    QCOMPARE(m_sysfs->pwm(5, "enable"), QByteArray("0"));
    QCOMPARE(m_sysfs->gpio(41), QByteArray("0"));
    QCOMPARE(m_sysfs->gpio(40), QByteArray("0"));
    // 30600 is the rest duty of fan variant 0, as fanRestsByVariant in tst_gpiocontroller also
    // expects.
    QCOMPARE(m_sysfs->pwm(7, "duty_cycle"), QByteArray("30600"));
    QCOMPARE(m_sysfs->pwm(7, "enable"), QByteArray("1"));
    const QList<FakeSpiBus::Transfer> frames = m_spi->transfers("/dev/spidev2.0");
    QVERIFY(frames.size() >= 2);
    // The last two frames sent to the LED driver must be the 12-byte and 24-byte dark pair.
    QCOMPARE(frames.at(frames.size() - 2).tx, QByteArray(12, '\0'));
    QCOMPARE(frames.last().tx, QByteArray(24, '\0'));
}

void TestMachineControl::lidDutyFollowsSetpointByVariant_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<double>("lid");
    QTest::addColumn<QString>("drive");
    // Variant 0 reads the old lid sensor, with set-point 103 and full drive at 97.9. Variant 1
    // reads the new sensor, with set-point 106 and full drive at 100.9. Both are driven by PID
    // just above that point and are off at 110 and 112.
    QTest::newRow("103: 97.9 full") << 0 << 97.9 << "full";
    QTest::newRow("103: just above 98 by PID") << 0 << 98.0005 << "pid";
    QTest::newRow("103: above set-point off") << 0 << 110.0 << "off";
    QTest::newRow("106: 100.9 full") << 1 << 100.9 << "full";
    QTest::newRow("106: just above 101 by PID") << 1 << 101.0005 << "pid";
    QTest::newRow("106: 104 is below its set-point") << 1 << 104.0 << "pid";
    QTest::newRow("106: above set-point off") << 1 << 112.0 << "off";
}

void TestMachineControl::lidDutyFollowsSetpointByVariant()
{
    QFETCH(int, variant);
    QFETCH(double, lid);
    QFETCH(QString, drive);
    SystemConfig::GetInstance()->setLidSensorVer(variant);
    m_board->setTemperature(variant == 0 ? FakeBoard::LidOld : FakeBoard::LidNew, lid);
    MachineControl engine(PCR_ARG_PLAIN);
    PidController reference; // same clock reading as the engine's controller

    engine.MachineLidStart();

    QCOMPARE(m_board->reads(variant == 0 ? FakeBoard::LidOld : FakeBoard::LidNew), 1);
    const double setpoint = variant == 0 ? 103.0 : 106.0;
    // The expected PID duty comes from a second controller given the same set-point and the
    // engine's stored lid reading, scaled by the 10000000 period.
    const double out = reference.computelid(setpoint, MachineControl::tempnow1.load());
    int expected = 0;
    if (drive == "full")
        expected = 10000000;
    else if (drive == "pid")
        expected = int(out * 10000000);
    // A PID row must land strictly between off and full, or it would not tell the PID drive apart
    // from the other two.
    QVERIFY(drive != "pid" || (out > 0.0 && out < 1.0));
    QCOMPARE(m_sysfs->pwm(6, "duty_cycle").toInt(), expected);
    QCOMPARE(m_sysfs->pwm(6, "period"), QByteArray("10000000"));
    QCOMPARE(m_sysfs->pwm(6, "enable"), QByteArray("1"));
    QVERIFY(m_root->debugLogContains(QStringLiteral("sensorVer: true lidSensorVer: %1 funVer: true")
                                         .arg(variant == 0 ? "true" : "false")));
}

void TestMachineControl::lidHandsOverAboveNinetyOnce()
{
    // Readings per pass. After the list, every read gives 96.
    const QList<double> lid = {89.0, 90.0, 90.01, 95.0, 80.0, 96.0};
    m_board->setTemperature(FakeBoard::LidOld, [lid](int read) { return lid.value(read, 96.0); });
    MachineControl engine(PCR_ARG_PLAIN);
    QSignalSpy handOver(&engine, &MachineControl::sendLidSig);
    QList<int> counts;
    for (int i = 0; i < lid.size(); ++i) {
        engine.MachineLidStart();
        counts << handOver.count();
    }
    // The hand-over fires on the first reading above 90, which is 90.01, and never again, even
    // when later readings fall to 80 and rise.
    QCOMPARE(counts, QList<int>({0, 0, 1, 1, 1, 1}));
    QCOMPARE(handOver.first().first().toBool(), true);
    QVERIFY(m_root->debugLogContains("switchLidSlot"));
}

// The heat thread is started through the engine's own (GUI) thread and reads
// the settings before its first lid pass: while either keeps it waiting, the
// lid thread goes on controlling the lid, and then hands it over.
void TestMachineControl::lidStaysUnderControlUntilTheHeatThreadTakesOver()
{
    // Atomic, because the lid thread reads it while this thread changes it.
    std::atomic<double> lid{91.0};
    m_board->setTemperature(FakeBoard::LidOld, [&lid](int) { return lid.load(); });
    auto *engine = new MachineControl(PCR_ARG_PLAIN);
    std::atomic<bool> handedOver{false};
    // A direct connection sets the flag on the emitting thread, with no need for this thread's
    // event loop.
    connect(engine, &MachineControl::sendLidSig, engine, [&handedOver] { handedOver = true; }, Qt::DirectConnection);
    engine->MachineStart(0xFFFF);

    // This thread runs no event loop: the hand-over waits in its queue.
    QVERIFY(waitHoldingEvents([&handedOver] { return handedOver.load(); }));
    const int readsAtHandOver = m_board->reads(FakeBoard::LidOld);
    // The lid goes to 115 after the hand-over is emitted but before it is delivered.
    lid = 115.0;
    // The lid thread is still running and turns its heater off, which shows it keeps control while
    // the hand-over waits.
    QVERIFY2(waitHoldingEvents([this] { return m_sysfs->pwm(6, "duty_cycle") == "0"; }),
             qPrintable(QStringLiteral("lid heater at %1 with the lid at 115 C, %2 lid reads since the hand-over")
                            .arg(QString::fromLatin1(m_sysfs->pwm(6, "duty_cycle")))
                            .arg(m_board->reads(FakeBoard::LidOld) - readsAtHandOver)));
    QVERIFY(engine->m_lidThread.load()->isRunning());

    // Delivered, the hand-over starts the heat thread, which takes the lid over.
    QTRY_VERIFY(engine->m_lidThread.load()->isFinished());
    QTRY_VERIFY(m_board->reads(FakeBoard::Block) > 0);
    std::thread([engine] { engine->MachineStop(); }).join();
    delete engine;
    expectOutputsOff();
}

void TestMachineControl::lidWarmUpTimeoutReportsStateOne()
{
    // At 60 the lid never reaches its set-point, so the warm-up runs into its limit.
    m_board->setTemperature(FakeBoard::LidOld, 60.0);
    MachineControl engine(PCR_ARG_PLAIN);
    const qint64 start = Clock::elapsedMs();
    // The step starts now, so the limit counts from here.
    engine.setStepStart(start);
    QList<qint64> reports;
    connect(&engine, &MachineControl::sendTestState, this, [&](const QVariant &state) {
        QCOMPARE(state.toInt(), 1);
        reports << Clock::elapsedMs() - start;
    });
    int passes = 0;
    // One pass per second of program time, for 190 s.
    while (Clock::elapsedMs() - start < 190000) {
        engine.MachineLidStart();
        ++passes;
        m_clock->advanceMs(1000);
    }
    QVERIFY(!reports.isEmpty());
    QVERIFY2(reports.first() >= 184000 && reports.first() < 185100, qPrintable(QString::number(reports.first())));
    // Every pass from then on reports again.
    QCOMPARE(reports.size(), passes - int(reports.first() / 1012));
    QVERIFY(m_root->debugLogContains("MachineLidControl Timeout ---"));
}

// Between the tap on Start and the engine's start the screen's thread may be
// busy for minutes of program time, its clock tick (the time of day the main
// window keeps) standing still meanwhile: the warm-up's limit counts from the
// lid thread's start all the same.
void TestMachineControl::lidWarmUpLimitCountsFromTheLidThreadsStart()
{
    m_board->setTemperature(FakeBoard::LidOld, 60.0);
    // The tick is taken now and the clock then moves 170 s before the engine exists. A limit
    // counted from that tick would come far too soon.
    TimePoint::update();
    m_clock->advanceMs(170000);
    auto *engine = new MachineControl(PCR_ARG_PLAIN);
    std::atomic<qint64> firstRead{-1};
    std::atomic<qint64> firstReport{-1};
    // Each lid read moves the clock by one second. 190 s after the first read, the lid thread is
    // told to stop.
    m_board->setOnRead([&](FakeBoard::Input input, int read) {
        if (input != FakeBoard::LidOld)
            return;
        if (read == 0)
            firstRead = Clock::elapsedMs();
        m_clock->advanceMs(1000);
        if (Clock::elapsedMs() - firstRead > 190000)
            engine->m_lidThread.load()->m_stop.store(true);
    });
    connect(engine, &MachineControl::sendTestState, engine, [&](const QVariant &state) {
        // compare_exchange keeps only the first state-1 report. Later ones leave it unchanged.
        qint64 none = -1;
        if (state.toInt() == 1)
            firstReport.compare_exchange_strong(none, Clock::elapsedMs());
    }, Qt::DirectConnection);
    engine->MachineStart(0xFFFF);
    // Up to a minute of real time for the lid thread to stop itself.
    QTRY_VERIFY_WITH_TIMEOUT(engine->m_lidThread.load()->isFinished(), 60000);
    std::thread([engine] { engine->MachineStop(); }).join();
    delete engine;

    QVERIFY(firstReport.load() >= 0);
    const qint64 after = firstReport.load() - firstRead.load();
    // Measured from the lid thread's first read, the report falls in the same 184 to 185.1 s
    // window as in lidWarmUpTimeoutReportsStateOne.
    QVERIFY2(after >= 184000 && after < 185100, qPrintable(QString::number(after)));
    expectOutputsOff();
}

// A new root, as the simulator provisions one, holds none of the settings a
// run reads. Their defaults cost one save, which the lid thread makes before
// its first pass: the screen's thread, which starts the run, waits for none
// of it, and no control pass does. A second run finds them all.
void TestMachineControl::newRootsRunSettingsTakeOneSaveOffTheScreensThread()
{
    // Factory files with only the ISNConfig and variant sections, and none of the settings a run
    // reads.
    const QByteArray factory = "[ISNConfig]\nISN=2024000101\n\n[SensorVer]\nVer=0\n\n"
                               "[LidSensorVer]\nVer=0\n\n[FunVer]\nVer=0\n";
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", factory));
    QVERIFY(m_root->writeFile("/app/config/SystemConfig_backup.ini", factory));
    SystemConfig::resetForTest();
    SystemConfig::GetInstance(); // the program has its settings long before a run
    m_runner.reset(); // before the next one is installed
    auto *syncs = new SyncThreads;
    // m_runner owns syncs. The raw pointer is used only while the runner lives.
    m_runner.reset(syncs);
    m_board->setTemperature(FakeBoard::LidOld, 60.0);

    for (int run = 1; run <= 2; ++run) {
        syncs->forget();
        // The number of syncs seen at the first lid read, or -1 until then.
        std::atomic<int> syncsAtFirstPass{-1};
        m_board->setOnRead([&](FakeBoard::Input input, int) {
            int none = -1;
            if (input == FakeBoard::LidOld)
                syncsAtFirstPass.compare_exchange_strong(none, syncs->total());
        });
        auto *engine = new MachineControl(PCR_ARG_PLAIN);
        engine->MachineStart(0xFFFF);
        const int readsAtStart = m_board->reads(FakeBoard::LidOld);
        // Waits for more than three lid passes after the start, so the first pass is well behind.
        QTRY_VERIFY(m_board->reads(FakeBoard::LidOld) > readsAtStart + 3);
        std::thread([engine] { engine->MachineStop(); }).join();
        delete engine;
        // Cleared before the locals its lambda captures go out of scope.
        m_board->setOnRead(nullptr);

        // The screen's thread: the two syncs of the file check every start makes.
        QCOMPARE(syncs->on(QThread::currentThread()), 2);
        // The first run's settings: one save and its two syncs, before the lid's first pass.
        QCOMPARE(syncsAtFirstPass.load(), run == 1 ? 4 : 2);
        // A second run saves nothing, so only the start's two syncs remain.
        QCOMPARE(syncs->total(), run == 1 ? 4 : 2);
    }

    // The defaults the first run saved are read back from the main settings file.
    QSettings saved(SystemConfig::mainFilePath(), QSettings::IniFormat);
    QCOMPARE(saved.value("MachinePID/HeatColdP").toString(), QStringLiteral("0.4"));
    QCOMPARE(saved.value("MachinePID/FunD").toString(), QStringLiteral("1.08"));
    QCOMPARE(saved.value("LEDSetConfig/Led16Level").toString(), QStringLiteral("80"));
    QCOMPARE(saved.value("RunConfig/Mode").toString(), QStringLiteral("40"));
}

void TestMachineControl::invalidLidReadingKeepsLastValue()
{
    // Only the second read gives 70; every other read gives NaN.
    m_board->setTemperature(FakeBoard::LidOld, [](int read) { return read == 1 ? 70.0 : std::nan(""); });
    MachineControl engine(PCR_ARG_PLAIN);
    engine.MachineLidStart();
    // With no valid reading yet, the lid temperature keeps its starting value of 19.
    QCOMPARE(MachineControl::tempnow1.load(), 19.0);
    QVERIFY(m_root->debugLogContains("=~=~=~=~ 405 19"));
    engine.MachineLidStart();
    const double warm = MachineControl::tempnow1.load();
    QVERIFY(std::fabs(warm - 70.0) < 0.01);
    engine.MachineLidStart();
    // A NaN after a valid reading leaves that reading in place.
    QCOMPARE(MachineControl::tempnow1.load(), warm);
}

// A reading no thermistor can give is no reading: the lid heater stays off,
// the warm-up does not end, the last temperature stays, and a persisting one
// on the heat sink ends in its fault report.
void TestMachineControl::implausibleReadingsDriveNothing()
{
    const int reading = 1;  // a shorted input: some -1268 °C
    QVERIFY(!TemperatureController::isPlausible(TemperatureController::lidCelsiusOld(reading)));
    m_board->setRawReading(FakeBoard::LidOld, reading);
    MachineControl engine(PCR_ARG_PLAIN);
    QSignalSpy warm(&engine, &MachineControl::sendLidSig);
    engine.MachineLidStart();
    QCOMPARE(MachineControl::tempnow1.load(), 19.0);
    // A duty of 0 and no hand-over: the implausible reading neither drives the heater nor ends the
    // warm-up.
    QCOMPARE(m_sysfs->pwm(6, "duty_cycle"), QByteArray("0"));
    QCOMPARE(warm.count(), 0);

    m_board->setRawReading(FakeBoard::HeatSink, reading);
    QSignalSpy states(&engine, &MachineControl::sendTestState);
    // Seven bad heat-sink passes give exactly one state-0 report.
    for (int i = 0; i < 7; ++i)
        engine.MachineHeatSinkControl(35.0);
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.first().first().toInt(), 0);
}

void TestMachineControl::programmeRunsItsSteps_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QStringList>("steps");
    // Over two MachineHeatStart calls, the plain programme gives the first cycle and then two
    // regular ones. Programmes 1 and 2 add a 600 s pre-hold at 47 before them. Programme 2 also
    // lengthens the regular denaturation hold from 15 to 25.
    const QStringList regular = {"up 15 94 107", "down 35 59 47", "read"};
    const QStringList first = {"up 195 94 105", "down 40 58 50", "read"};
    QTest::newRow("plain") << 0 << first + regular + regular;
    QTest::newRow("with pre-hold") << 1 << QStringList("up 600 47 52") + first + regular + regular;
    QTest::newRow("pre-hold and long denaturation")
        << 2 << QStringList("up 600 47 52") + first + QStringList({"up 25 94 107", "down 35 59 47", "read"})
               + QStringList({"up 25 94 107", "down 35 59 47", "read"});
}

void TestMachineControl::programmeRunsItsSteps()
{
    QFETCH(int, program);
    QFETCH(QStringList, steps);
    SystemConfig *config = SystemConfig::GetInstance();
    // The gains are set in the settings, so the test can check that the engine's PID controller
    // took them over.
    config->setHeatColdP(0.5);
    config->setHeatColdI(60);
    config->setHeatColdD(0.2);
    config->setFunP(0.3);
    config->setFunI(90);
    config->setFunD(1.5);
    StepRecorder engine{PCR_ARG_t(program)};
    engine.MachineHeatStart();
    engine.MachineHeatStart();
    QCOMPARE(engine.steps, steps);
    QCOMPARE(engine.m_pid->m_kp, 0.5);
    QCOMPARE(engine.m_pid->m_ti, 60.0);
    QCOMPARE(engine.m_pid->m_kd, 0.2);
    QCOMPARE(engine.m_pid->m_lidKp, 0.3);
    QCOMPARE(engine.m_pid->m_lidTi, 90.0);
    QCOMPARE(engine.m_pid->m_lidKd, 1.5);

    // A stop during the first cycle skips its read and the regular cycle.
    StepRecorder stopped{PCR_ARG_t(program)};
    // Stops the run right after the first cooling step is noted.
    stopped.afterStep = [&stopped] {
        if (stopped.steps.last().startsWith("down"))
            stopped.m_running.store(false);
    };
    stopped.MachineHeatStart();
    // The run ends on the first cycle's cooling step, with no read and no regular cycle after it.
    QCOMPARE(stopped.steps.last(), QStringLiteral("down 40 58 50"));
}

void TestMachineControl::heatingStepSwitchesOverThenHolds_data()
{
    // How late the screen's clock tick is when the hold starts.
    QTest::addColumn<int>("lateTickMs");
    QTest::newRow("tick on time") << 0;
    QTest::newRow("tick 10 s late") << 10000;
}

void TestMachineControl::heatingStepSwitchesOverThenHolds()
{
    QFETCH(int, lateTickMs);
    // Block readings per pass. After the list, every read gives 94.
    const QList<double> block = {60.0, 100.0, 105.9, 106.0005, 107.0, 107.5, 95.0};
    m_board->setTemperature(FakeBoard::Block, [block](int read) { return block.value(read, 94.0); });
    qint64 holdStart = -1;
    m_board->setOnRead([&](FakeBoard::Input input, int read) {
        // From the heat sink's read just before the hold starts, time passes and no tick comes.
        if (input == FakeBoard::HeatSink && m_board->reads(FakeBoard::Block) == 6 && lateTickMs > 0) {
            m_board->holdTick(true);
            m_clock->advanceMs(lateTickMs);
        }
        if (input != FakeBoard::Block)
            return;
        if (read == 6)
            m_board->holdTick(false);
        // Each sample, taken at a block read from the third on, shows the drive left by the passes
        // before it. At most seven are kept.
        if (read >= 2 && m_drives.size() < 7)
            m_drives << Drive{m_sysfs->gpio(41), m_sysfs->gpio(40), m_sysfs->pwm(5, "duty_cycle").toInt()};
        if (read == 6)
            holdStart = Clock::elapsedMs() - 6;
    });
    MachineControl engine(PCR_ARG_PLAIN);
    // A huge integral time and no derivative, so the expected duties follow the proportional part
    // alone.
    engine.m_pid->m_kp = 0.01;
    engine.m_pid->m_ti = 1e9;
    engine.m_pid->m_kd = 0.0;
    QSignalSpy reports(&engine, &MachineControl::sendHeatTemp);

    // Runs the step on this thread, and returns only when its hold has ended.
    engine.MachineHeatUp(15, 94.0, 107.0);
    const qint64 end = Clock::elapsedMs();

    // Passes 1 and 2 below 106: full heating; 106 up to the first reading above 107: PID against 136;
    // after it: PID against 94 (here cooling).
    const struct { const char *a, *b; int duty; } expected[] = {
        {"1", "0", 20000}, {"1", "0", 20000}, {"1", "0", 6000}, {"1", "0", 5800}, {"1", "0", 5700}, {"0", "1", 200},
    };
    // With kp 0.01 and the 20000 period, 0.01 × (136 − 107) × 20000 = 5800. After the switch, 95
    // against 94 gives 0.01 × 1 × 20000 = 200, in the cooling direction.
    QVERIFY(m_drives.size() >= 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(m_drives.at(i).dirA, QByteArray(expected[i].a));
        QCOMPARE(m_drives.at(i).dirB, QByteArray(expected[i].b));
        QVERIFY2(std::abs(m_drives.at(i).duty - expected[i].duty) <= 1,
                 qPrintable(QStringLiteral("pass %1: %2").arg(i + 1).arg(m_drives.at(i).duty)));
    }
    QVERIFY(holdStart > 0);
    // The hold lasts its 15 s of program time from block read 6, even with the tick held late.
    QVERIFY2(end - holdStart >= 15000 && end - holdStart < 15100, qPrintable(QString::number(end - holdStart)));
    QVERIFY(m_root->debugLogContains("MachineHeatUp QTime start"));
    QVERIFY(!m_root->debugLogContains("headHandleTimeout --"));
    QCOMPARE(reports.count(), m_board->reads(FakeBoard::Block) - 1);
    // After the step both direction lines read 1 with duty 0, which leaves the block idle.
    QCOMPARE(m_sysfs->gpio(41), QByteArray("1"));
    QCOMPARE(m_sysfs->gpio(40), QByteArray("1"));
    QCOMPARE(m_sysfs->pwm(5, "duty_cycle"), QByteArray("0"));
}

void TestMachineControl::coolingStepStartsHoldAndSwitchesSeparately()
{
    const QList<double> block = {94.0, 90.0, 60.0, 58.0005, 57.9, 50.0, 48.0005, 47.0005, 46.9, 55.0};
    m_board->setTemperature(FakeBoard::Block, [block](int read) { return block.value(read, 59.0); });
    qint64 holdStart = -1;
    m_board->setOnRead([&](FakeBoard::Input input, int read) {
        if (input != FakeBoard::Block)
            return;
        if (read >= 2 && m_drives.size() < 10)
            m_drives << Drive{m_sysfs->gpio(41), m_sysfs->gpio(40), m_sysfs->pwm(5, "duty_cycle").toInt()};
        if (read == 5)
            holdStart = Clock::elapsedMs() - 6;
    });
    m_board->setTemperature(FakeBoard::LidOld, 100.0);
    MachineControl engine(PCR_ARG_PLAIN);
    engine.m_pid->m_kp = 0.01;
    engine.m_pid->m_ti = 1e9;
    engine.m_pid->m_kd = 0.0;

    engine.MachineHeatDown(35, 59.0, 47.0);
    const qint64 end = Clock::elapsedMs();

    // Full cooling while above 48 with set-point 35; PID against 35 below; set-point 59 after the
    // first reading below 47 (here heating).
    const struct { const char *a, *b; int duty; } expected[] = {
        {"0", "1", 20000}, {"0", "1", 20000}, {"0", "1", 20000}, {"0", "1", 20000}, {"0", "1", 20000},
        {"0", "1", 20000}, {"0", "1", 2400},  {"0", "1", 2380},  {"1", "0", 800},
    };
    // 0.01 × (47.0005 − 35) × 20000 ≈ 2400. The reading below 47 takes effect on the next pass,
    // where 55 against 59 gives 800 heating.
    QVERIFY(m_drives.size() >= 9);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(m_drives.at(i).dirA, QByteArray(expected[i].a));
        QCOMPARE(m_drives.at(i).dirB, QByteArray(expected[i].b));
        QVERIFY2(std::abs(m_drives.at(i).duty - expected[i].duty) <= 1,
                 qPrintable(QStringLiteral("pass %1: %2").arg(i + 1).arg(m_drives.at(i).duty)));
    }
    QVERIFY(holdStart > 0);
    QVERIFY2(end - holdStart >= 35000 && end - holdStart < 35100, qPrintable(QString::number(end - holdStart)));
    // Leaves fan at rest, block idle, lid heater off.
    QCOMPARE(m_sysfs->pwm(7, "duty_cycle"), QByteArray("30600"));
    QCOMPARE(m_sysfs->gpio(41), QByteArray("1"));
    QCOMPARE(m_sysfs->gpio(40), QByteArray("1"));
    QCOMPARE(m_sysfs->pwm(5, "duty_cycle"), QByteArray("0"));
    QCOMPARE(m_sysfs->pwm(6, "duty_cycle"), QByteArray("0"));
}

void TestMachineControl::stuckStepReportsItsState_data()
{
    QTest::addColumn<bool>("heating");
    QTest::addColumn<double>("block");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("lateTickMs");
    QTest::newRow("heating stuck at 80") << true << 80.0 << 1 << 0;
    QTest::newRow("cooling stuck at 70") << false << 70.0 << 2 << 0;
    // The screen's clock tick 40 s late when the step starts.
    QTest::newRow("heating stuck, late tick") << true << 80.0 << 1 << 40000;
    QTest::newRow("cooling stuck, late tick") << false << 70.0 << 2 << 40000;
}

void TestMachineControl::stuckStepReportsItsState()
{
    QFETCH(bool, heating);
    QFETCH(double, block);
    QFETCH(int, state);
    QFETCH(int, lateTickMs);
    m_board->setTemperature(FakeBoard::Block, block);
    MachineControl engine(PCR_ARG_PLAIN);
    // Set at the step's first block read, after the late tick's time has passed.
    qint64 start = -1;
    m_board->setOnRead([&](FakeBoard::Input input, int read) {
        if (input != FakeBoard::Block)
            return;
        // With the step's first read, time passes and no tick comes.
        if (read == 0) {
            // Holds the tick and moves the clock by the lateness before the step's time starts.
            m_board->holdTick(lateTickMs > 0);
            m_clock->advanceMs(lateTickMs);
            start = Clock::elapsedMs();
        }
        if (read == 1)
            m_board->holdTick(false);
        // Each block read moves one second. After 75 s the run is stopped.
        m_clock->advanceMs(1000);
        if (Clock::elapsedMs() - start > 75000)
            engine.m_running.store(false);
    });
    QList<qint64> reports;
    connect(&engine, &MachineControl::sendTestState, this, [&](const QVariant &s) {
        QCOMPARE(s.toInt(), state);
        reports << Clock::elapsedMs() - start;
    });
    if (heating)
        engine.MachineHeatUp(15, 94.0, 107.0);
    else
        engine.MachineHeatDown(35, 59.0, 47.0);

    QVERIFY(!reports.isEmpty());
    // The first report falls 64 to 66.1 s into the step, late tick or not. One then follows every
    // pass until the stop.
    QVERIFY2(reports.first() >= 64000 && reports.first() < 66100, qPrintable(QString::number(reports.first())));
    for (int i = 1; i < reports.size(); ++i)
        QVERIFY(reports.at(i) - reports.at(i - 1) < 1100); // one per pass
    QVERIFY(reports.last() > 74000);
    QVERIFY(m_root->debugLogContains(heating ? "MachineHeatUp Timeout ---" : "MachineHeatDown Timeout ---"));
    // A stuck step never starts its hold.
    QVERIFY(!m_root->debugLogContains(heating ? "MachineHeatUp QTime start" : "MachineHeatDown QTime start"));
}

void TestMachineControl::fanFollowsHeatSinkByVariant_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<double>("sink");
    QTest::addColumn<int>("duty"); // -1: by the law from the controller's result
    QTest::newRow("proportional, hot: least duty") << 0 << 60.0 << int(40000 * (0.9 - 0.8)); // 3999 in doubles
    QTest::newRow("proportional, warm: by the law") << 0 << 45.0 << -1;
    // Variant 0's law is duty = 40000 × (0.9 − 0.8 × |out|). A cool sink gives 0.9 × 40000 =
    // 36000, and a hot one the least duty, about 4000.
    QTest::newRow("proportional, cool") << 0 << 30.0 << 36000;
    // Variant 1 is on-off: the full 40000 when hot, and 0 when cool.
    QTest::newRow("on-off, hot") << 1 << 60.0 << 40000;
    QTest::newRow("on-off, cool") << 1 << 30.0 << 0;
}

void TestMachineControl::fanFollowsHeatSinkByVariant()
{
    QFETCH(int, variant);
    QFETCH(double, sink);
    QFETCH(int, duty);
    SystemConfig::GetInstance()->setFunVer(variant);
    m_board->setTemperature(FakeBoard::HeatSink, sink);
    MachineControl engine(PCR_ARG_PLAIN);
    PidController reference;
    engine.MachineHeatSinkControl(40.0);
    if (duty < 0) {
        // The reference controller gets the same reading the engine saw, converted from the
        // board's raw value.
        const double measured = TemperatureController::heatSinkCelsius(FakeBoard::readingFor(FakeBoard::HeatSink, sink));
        const double out = reference.compuHeatSink(40.0, measured);
        // The warm row must land inside the law's range, away from both ends.
        QVERIFY(out < -0.1 && out > -0.9);
        duty = int(40000 * (0.9 - 0.8 * std::fabs(out)));
    }
    QCOMPARE(m_sysfs->pwm(7, "duty_cycle").toInt(), duty);
    QCOMPARE(m_sysfs->pwm(7, "period"), QByteArray("40000"));
}

void TestMachineControl::seventhInvalidHeatSinkReadingReportsStateZero()
{
    // Every heat-sink reading is NaN.
    m_board->setTemperature(FakeBoard::HeatSink, std::nan(""));
    MachineControl engine(PCR_ARG_PLAIN);
    QList<int> passesWithReport;
    QSignalSpy states(&engine, &MachineControl::sendTestState);
    for (int pass = 1; pass <= 14; ++pass) {
        engine.MachineHeatSinkControl(40.0);
        if (states.count() > passesWithReport.size())
            passesWithReport << pass;
    }
    // Reported on the 7th and 14th bad pass: once every seven.
    QCOMPARE(passesWithReport, QList<int>({7, 14}));
    QCOMPARE(states.first().first().value<QVariant>().toInt(), 0);
    // No fan duty is written while the readings are bad.
    QVERIFY(!m_root->exists("/sys/class/pwm/pwmchip7/pwm0/duty_cycle"));
}

void TestMachineControl::silentSensorIsReportedOnce_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("state");
    QTest::newRow("block") << int(FakeBoard::Block) << 3;
    QTest::newRow("lid") << int(FakeBoard::LidOld) << 4;
    QTest::newRow("heat sink") << int(FakeBoard::HeatSink) << 5;
}

// One read a second: an open contact of 20 s passes; a sensor that stays
// silent is reported once, after 30 s of program time.
void TestMachineControl::silentSensorIsReportedOnce()
{
    QFETCH(int, input);
    QFETCH(int, state);
    const FakeBoard::Input sensor = FakeBoard::Input(input);
    m_board->setTemperature(sensor, [](int read) {
        // Reads 10 to 29 are silent (20 s), reads 30 to 39 are valid, and reads from 40 on are
        // silent for good.
        const bool silent = (read >= 10 && read < 30) || read >= 40;
        return silent ? std::nan("") : 50.0;
    });
    int lastRead = -1;
    m_board->setOnRead([&](FakeBoard::Input in, int read) {
        if (in != sensor)
            return;
        lastRead = read;
        // One second of program time per read of this sensor.
        m_clock->advanceMs(1000);
    });
    MachineControl engine(PCR_ARG_PLAIN);
    QList<int> reportedAt;
    // Joins state and read index into one number: for example, 3070 for state 3 at read 70.
    connect(&engine, &MachineControl::sendTestState, this, [&](const QVariant &s) {
        if (s.toInt() != 0) // the heat sink's count of bad readings has its own report
            reportedAt << s.toInt() * 1000 + lastRead;
    });
    for (int pass = 0; pass < 100; ++pass) {
        if (sensor == FakeBoard::Block)
            engine.readBlockTemperature(0);
        else if (sensor == FakeBoard::LidOld)
            engine.MachineLidStart();
        else
            engine.MachineHeatSinkControl(40.0);
    }
    QCOMPARE(lastRead, 99);
    // The single report comes at read 70, 30 s into the silence that began at read 40. The earlier
    // 20 s gap is never reported.
    QCOMPARE(reportedAt, QList<int>{state * 1000 + 70});
}

void TestMachineControl::opticalReadGivesPlaceholdersThenBaselinedValues()
{
    SystemConfig *config = SystemConfig::GetInstance();
    // Hole k gets LED level 20 + k, so holes 1 to 16 ask for 21 to 36.
    for (int k = 1; k <= 16; ++k)
        config->setSetLedLevel(static_cast<unsigned char>(k), static_cast<unsigned char>(20 + k));
    QList<int> channels;
    int lastRead = -1;
    // Notes the channel of each new read. Each optical read makes two photodiode reads here, one
    // per hole in the mask, so read / 2 + 1 numbers the optical reads from 1.
    m_board->setPhotodiode([&channels, &lastRead](int channel, int read) {
        if (read != lastRead)
            channels << channel;
        lastRead = read;
        const int optical = read / 2 + 1;
        if (channel == 12) // hole 2, LED 6
            return optical == 10 ? 73450 : optical == 11 ? 75950 : 70000;
        return optical == 10 ? 50000 : optical == 11 ? 50000 - 5075 : 40000; // hole 1, LED 0
    });
    MachineControl engine(PCR_ARG_PLAIN);
    engine.MachineInit();
    // Only holes 1 and 2 are read, on channels 14 and 12.
    engine.m_holeMask = 0x0006;
    QSignalSpy vectors(&engine, &MachineControl::readFluoreSig);
    m_spi->clear();
    engine.MachineReadFluoreStart();

    // Every hole's current is set from its own setting, in hole order, in the mask or not.
    const QList<FakeSpiBus::Transfer> pot = m_spi->transfers("/dev/spidev3.0");
    QCOMPARE(pot.size(), 16);
    LEDController led;
    for (int k = 0; k < 16; ++k)
        QCOMPARE(pot.at(k).tx, QByteArray(1, '\0') + char(led.potentiometerCode(21 + k)));
    QCOMPARE(m_sysfs->pwm(6, "duty_cycle"), QByteArray("0"));
    QCOMPARE(m_sysfs->pwm(7, "duty_cycle"), QByteArray("30600"));
    QVERIFY(m_root->debugLogContains("channelnum is: \"21\""));

    // Ten more reads, eleven in all.
    for (int i = 2; i <= 11; ++i)
        engine.MachineReadFluoreStart();
    QCOMPARE(channels.mid(0, 4), QList<int>({14, 12, 14, 12}));
    QCOMPARE(vectors.count(), 11);
    for (int read = 0; read < 11; ++read) {
        const QVector<int> v = vectors.at(read).first().value<QVariant>().value<QVector<int>>();
        QCOMPARE(v.size(), 16);
        for (int k = 0; k < 16; ++k) {
            // Every vector has 16 entries. Until the eleventh read each one holds the placeholder
            // 100 + 2 × kLed[k]; only holes 1 and 2, the two in the mask, change after that.
            int expected = 100 + 2 * kLed[k];
            if (read == 10 && k == 2)
                expected = 162; // (75950 + 5000 - 72850) / 50
            if (read == 10 && k == 1)
                expected = -1; // -75 / 50 truncates toward zero
            QCOMPARE(v.at(k), expected);
        }
    }
    QCOMPARE(engine.m_baseline[6], 72850);
    QCOMPARE(engine.m_baseline[0], 50000);
    QCOMPARE(engine.m_baseline[1], 100 - 100); // outside the mask: raw 100
    QVERIFY(m_root->debugLogContains("this ctsum is \"11\""));
}

void TestMachineControl::stopDuringReadSendsNoVector()
{
    MachineControl engine(PCR_ARG_PLAIN);
    engine.MachineInit();
    engine.m_holeMask = 0xFFFF;
    // The stop is set during the read of hole 7's channel, the eighth read in hole order.
    m_board->setPhotodiode([&engine](int channel, int) {
        if (channel == kChannel[7])
            engine.m_running.store(false);
        return 1000;
    });
    QSignalSpy vectors(&engine, &MachineControl::readFluoreSig);
    engine.MachineReadFluoreStart();
    QCOMPARE(vectors.count(), 0);
    QCOMPARE(m_board->reads(FakeBoard::Photodiode), 8);
    // The read count still rises, though no vector is sent.
    QCOMPARE(engine.m_readCount, 1u);
}

void TestMachineControl::runEndsAfterItsLength_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("length");
    QTest::newRow("40 reads") << QByteArray("40") << 40;
    QTest::newRow("45 reads") << QByteArray("45") << 45;
    // A stored length of 0, or text, falls back to 40 reads.
    QTest::newRow("0 gives the usual 40") << QByteArray("0") << 40;
    QTest::newRow("no number gives the usual 40") << QByteArray("forty") << 40;
}

void TestMachineControl::runEndsAfterItsLength()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, length);
    // Only the run length is stored. SystemConfig is reset so that it reads the new file.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[RunConfig]\nMode=" + stored + "\n"));
    SystemConfig::resetForTest();
    MachineControl engine(PCR_ARG_PLAIN);
    engine.MachineInit();
    engine.m_holeMask = 0x0001;
    QSignalSpy vectors(&engine, &MachineControl::readFluoreSig);
    QSignalSpy ended(&engine, &MachineControl::stopMachine);
    QList<int> endedAfter;
    qint64 lastReadStart = 0;
    for (int i = 1; i <= length; ++i) {
        lastReadStart = Clock::elapsedMs();
        engine.MachineReadFluoreStart();
        // Notes the read after which stopMachine first fired.
        if (!ended.isEmpty() && endedAfter.isEmpty())
            endedAfter << i;
    }
    QCOMPARE(vectors.count(), length);
    QCOMPARE(endedAfter, QList<int>({length}));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), true);
    // The last read takes at least 7 s of program time.
    QVERIFY(Clock::elapsedMs() - lastReadStart >= 7000);
    QVERIFY(!engine.m_running.load());
    expectOutputsOff();
}

void TestMachineControl::stopDuringLidWarmUpLeavesOutputsOff()
{
    Clock::setScale(100); // the lid report timer runs every 5 ms of real time
    m_board->setTemperature(FakeBoard::LidOld, 60.0);
    auto *engine = new MachineControl(PCR_ARG_PLAIN);
    QSignalSpy lidReports(engine, &MachineControl::sendLidTemp);
    engine->MachineStart(0xFFFF);
    QTRY_VERIFY(m_board->reads(FakeBoard::LidOld) >= 5);
    // Two lid temperature reports show that the report timer is running.
    QTRY_VERIFY(lidReports.count() >= 2);

    std::thread stopper([engine] { engine->MachineStop(); });
    stopper.join();
    // The lid thread ends within five seconds of real time after the stop.
    QVERIFY(engine->m_lidThread.load()->wait(5000));
    expectOutputsOff();
    QTest::qWait(50); // lets the queued timer stop through
    const int reportsAfterStop = lidReports.count();
    QTest::qWait(50);
    // No report comes after the stop, so the timer has stopped.
    QCOMPARE(lidReports.count(), reportsAfterStop);

    // A hand-over that was on its way starts a heat thread that ends at once.
    engine->switchLidSlot(true);
    QVERIFY(engine->m_heatThread.load()->wait(5000));
    // The heat thread ends without reading the block.
    QCOMPARE(m_board->reads(FakeBoard::Block), 0);
    delete engine;
    QVERIFY(!m_root->debugLogContains("Timers cannot"));
}

void TestMachineControl::runsProgrammeOnItsThreads()
{
    // With run mode 2, the run ends after two optical reads.
    SystemConfig::GetInstance()->setRunMode(2);
    Clock::setScale(100);
    // A block that warms or cools with its drive, a lid heater, a steady heat sink.
    struct Model {
        QMutex mutex;
        double block = 25.0;
        double lid = 25.0;
        qint64 blockAt = 0;
        qint64 lidAt = 0;
    } model;
    SysfsJournal *sysfs = m_sysfs.data();
    ManualClock *clock = m_clock.data();
    m_board->setTemperature(FakeBoard::Block, [&model, sysfs, clock](int) {
        // Each block read moves the clock 200 ms. The block then warms or cools at 4 degrees a
        // second at full drive, by the direction lines; with both lines alike it stays put.
        clock->advanceMs(200);
        QMutexLocker lock(&model.mutex);
        const qint64 now = Clock::elapsedMs();
        const double dt = (now - model.blockAt) / 1000.0;
        model.blockAt = now;
        const double drive = sysfs->pwm(5, "duty_cycle").toInt() / 20000.0;
        const bool heating = sysfs->gpio(41) == "1" && sysfs->gpio(40) == "0";
        const bool cooling = sysfs->gpio(41) == "0" && sysfs->gpio(40) == "1";
        model.block += dt * 4.0 * drive * (heating ? 1.0 : cooling ? -1.0 : 0.0);
        return model.block;
    });
    m_board->setTemperature(FakeBoard::LidOld, [&model, sysfs, clock](int) {
        // Each lid read moves the clock 50 ms. The lid warms at 3 degrees a second at full duty
        // and loses 2% a second of its excess over 25.
        clock->advanceMs(50);
        QMutexLocker lock(&model.mutex);
        const qint64 now = Clock::elapsedMs();
        const double dt = (now - model.lidAt) / 1000.0;
        model.lidAt = now;
        const bool on = sysfs->pwm(6, "enable") == "1";
        const double drive = on ? sysfs->pwm(6, "duty_cycle").toInt() / 1e7 : 0.0;
        model.lid += dt * (3.0 * drive - 0.02 * (model.lid - 25.0));
        return model.lid;
    });
    // A distinct value for each channel and read.
    m_board->setPhotodiode([](int channel, int read) { return 20000 + 100 * channel + read; });

    // The PID gains and LED levels are missing: their defaults are written
    // in one save before the lid's first pass, never between two control
    // passes (a write and its syncs would hold one up).
    auto *engine = new MachineControl(PCR_ARG_PLAIN);
    // The runner's log is cleared after the engine is built, so only the run's commands are
    // compared.
    m_runner->clear();
    QSignalSpy vectors(engine, &MachineControl::readFluoreSig);
    QSignalSpy ended(engine, &MachineControl::stopMachine);
    QSignalSpy handOver(engine, &MachineControl::sendLidSig);
    QSignalSpy states(engine, &MachineControl::sendTestState);
    // Holes 0 and 8 are in the mask.
    engine->MachineStart(0x0101);
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.first().first().toBool(), true);
    QCOMPARE(vectors.count(), 2);
    for (const QList<QVariant> &args : vectors)
        QCOMPARE(args.first().value<QVariant>().value<QVector<int>>().size(), 16);
    QCOMPARE(handOver.count(), 1);
    QCOMPARE(states.count(), 0);
    QCOMPARE(m_runner->lines(), QStringList({"sync", "sync"}));
    delete engine; // waits for the heat thread to leave
    expectOutputsOff();
    QVERIFY(!m_root->debugLogContains("Timers cannot"));
    QVERIFY(!m_root->debugLogContains("QObject::"));
}

void TestMachineControl::oldRunStopLeavesNewRunOutputs()
{
    m_board->setTemperature(FakeBoard::LidOld, 60.0);
    auto *oldRun = new MachineControl(PCR_ARG_PLAIN);
    oldRun->MachineStart(0xFFFF);
    QTRY_VERIFY(m_board->reads(FakeBoard::LidOld) >= 3);
    auto *newRun = new MachineControl(PCR_ARG_PLAIN);
    newRun->MachineStart(0xFFFF);
    // Stand-ins for the new run's block drive.
    m_root->writeFile("/sys/class/gpio/gpio41/value", "1");
    m_root->writeFile("/sys/class/gpio/gpio40/value", "1");
    // Cleared so that any frame sent by the old run's stop would show.
    m_spi->clear();

    std::thread([oldRun] { oldRun->MachineStop(); }).join();
    // The old run's stop leaves the new run's direction lines and driver frames alone.
    QCOMPARE(m_sysfs->gpio(41), QByteArray("1"));
    QCOMPARE(m_sysfs->gpio(40), QByteArray("1"));
    QVERIFY(m_spi->transfers("/dev/spidev2.0").isEmpty());
    QVERIFY(m_root->debugLogContains("MachineStop leaves the outputs to the run that followed"));
    delete oldRun;

    // The new run's own stop then leaves all outputs off.
    std::thread([newRun] { newRun->MachineStop(); }).join();
    delete newRun;
    expectOutputsOff();
}

QTEST_GUILESS_MAIN(TestMachineControl)
#include "tst_machinecontrol.moc"
