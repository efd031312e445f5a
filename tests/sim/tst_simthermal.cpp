/*
 * Checks the simulator's thermal model against the limits of a cycling run, driving it with a copy
 * of the run engine's control laws rather than the engine itself. EngineHarness owns one
 * ThermalModel and steps it in 40 ms control passes. Each pass feeds the block Pid's output to the
 * drive and the sink Pid's output to the fan, and appends a Sample to the trace. heatUp and
 * heatDown return Step timestamps that the query methods use as windows over that trace. Calls
 * must follow model time, since now only grows. Two smaller tests check the lid's warm-up and the
 * model's cycle counter on their own.
 */
#include "sim/ThermalModel.h"

#include <QtTest>
#include <algorithm>
#include <cmath>

namespace {

// The run engine's control laws, as the program applies them to the hardware:
// the PID step, the heating and cooling steps with their switch-over rules,
// the heat-sink fan and the idle optical read between cycles.
struct Pid
{
    double kp, ti, kd;
    double integral = 0.0, previous = 0.0, last = 0.0;
    // Returns a drive in [-1, 1]. The derivative acts on the measurement, not the error, so a
    // setpoint jump gives no kick. dt runs from the previous call, so the first call's dt is all
    // the time since zero.
    double compute(double setpoint, double measured, double now)
    {
        const double e = setpoint - measured;
        const double dt = now - last;
        const double rate = dt > 0.0 ? (measured - previous) / dt : 0.0;
        const double step = e * dt;
        integral += step;
        double out = kp * (integral / ti + e - kd * rate);
        const double clamped = std::clamp(out, -1.0, 1.0);
        // Anti-windup: when the output saturates, the step just added is taken back. With kp 0.4,
        // ti 70, setpoint 94, reading 90, dt 0.04 and no rate, integral becomes 0.16 and out = 0.4
        // × (0.16/70 + 4) ≈ 1.60. That clamps to 1, so integral goes back to 0.
        if (clamped != out)
            integral -= step;
        last = now;
        previous = measured;
        return clamped;
    }
};

struct Sample
{
    double t, sensor, sink, drive;
};

class EngineHarness
{
public:
    static constexpr double kPass = 0.040;        // one control pass: three temperature reads
    static constexpr double kOpticalRead = 5.0;   // the 16-hole read between cycles
    // Resting duty 0.765; variant 0 writes its complement, 0.235, to the fan input, variant 1
    // writes 1.0.
    static constexpr double kRestingFanDuty = 30600.0 / 40000.0;

    explicit EngineHarness(int fanVariant) : m_fanVariant(fanVariant) {}

    ThermalModel model{25.0};
    QVector<Sample> trace;
    Pid block{0.4, 70.0, 0.16};
    Pid sink{0.05, 100.0, 0.0};
    double now = 0.0;

    struct Step
    {
        double start, holdStart, end;
        double reachedSwitch = -1.0; // heating: hold start; cooling: first reading below 58
        double below47 = -1.0;
        bool timedOut = false;
    };

    void advance(double seconds)
    {
        model.advance(seconds);
        now += seconds;
    }

    // Variant 0 gives 0.1 for any positive output and 0.1 + 0.8·|out| otherwise, so out -0.5 gives
    // 0.5 and -1 gives 0.9. Variant 1 is 1.0 at out <= 0 and 0.0 above.
    void setFanFromOutput(double out)
    {
        ThermalInputs in = model.inputs();
        if (m_fanVariant == 0)
            in.fan = 1.0 - (out <= 0.0 ? 0.9 - 0.8 * std::abs(out) : 0.9);
        else
            in.fan = out <= 0.0 ? 1.0 : 0.0;
        model.setInputs(in);
    }
    void setDrive(double drive, double lid)
    {
        ThermalInputs in = model.inputs();
        in.peltier = drive;
        in.lid = lid;
        model.setInputs(in);
    }
    void restFan()
    {
        ThermalInputs in = model.inputs();
        in.fan = m_fanVariant == 0 ? 1.0 - kRestingFanDuty : 1.0;
        model.setInputs(in);
    }

    // One pass's reads: lid, heat sink (with its fan step), block.
    double pass()
    {
        advance(kPass / 3.0);
        advance(kPass / 3.0);
        // The sink loop aims at 40 °C: a sink above it gives a negative output and so more fan. It
        // runs after the second third of the pass, once the sink is read.
        setFanFromOutput(sink.compute(40.0, model.heatSink(), now));
        advance(kPass / 3.0);
        return model.blockSensor();
    }

    // Overdrives towards a setpoint of 136 until a reading passes switchOver, then holds target
    // for hold seconds from that moment. The loop also ends hold + 120 s after start, so a block
    // that never switches still returns, with timedOut set once 64 s pass without a hold start.
    Step heatUp(double hold, double target, double switchOver)
    {
        Step s{now, -1.0, 0.0};
        double setpoint = 136.0;
        double t = model.blockSensor();
        for (;;) {
            // Tests the previous pass's reading (the model's own before the first pass), so the
            // switch lands one pass after the crossing.
            if (s.holdStart < 0 && t > switchOver) {
                setpoint = target;
                s.holdStart = now;
            }
            t = pass();
            const double out = block.compute(setpoint, t, now);
            double drive = out;
            // While overdriving and more than 1 °C below switchOver, any non-negative output
            // becomes full drive. With switchOver 107, a reading of 105.5 gets 1.0, while 106.5 is
            // left to the PID.
            if (out >= 0.0 && switchOver - 1.0 > t && setpoint == 136.0)
                drive = 1.0;
            setDrive(drive, 0.5);
            trace.append({now, t, model.heatSink(), drive});
            if (s.holdStart < 0 && now - s.start > 64.0)
                s.timedOut = true;
            if ((s.holdStart >= 0 && now - s.holdStart >= hold) || now - s.start > hold + 120.0)
                break;
        }
        setDrive(0.0, 0.5);
        s.end = now;
        return s;
    }

    // Mirror of heatUp with an overcooling setpoint of 35. The hold clock starts at the first
    // reading below 58 whatever switchOver is, so with switchOver 47 the hold starts before the
    // setpoint changes.
    Step heatDown(double hold, double target, double switchOver)
    {
        Step s{now, -1.0, 0.0};
        double setpoint = 35.0;
        bool switched = false;
        double t = model.blockSensor();
        for (;;) {
            if (!switched && t < switchOver) {
                setpoint = target;
                switched = true;
                s.below47 = now - s.start;
            }
            if (s.holdStart < 0 && t < 58.0) {
                s.holdStart = now;
                s.reachedSwitch = now - s.start;
            }
            t = pass();
            const double out = block.compute(setpoint, t, now);
            double drive = out;
            if (out < 0.0 && switchOver + 1.0 < t && setpoint == 35.0)
                drive = -1.0;
            setDrive(drive, 0.5);
            trace.append({now, t, model.heatSink(), drive});
            if (s.holdStart < 0 && now - s.start > 64.0)
                s.timedOut = true;
            if ((s.holdStart >= 0 && now - s.holdStart >= hold) || now - s.start > hold + 120.0)
                break;
        }
        // Leaves the fan at rest and drive and lid at 0, the same state opticalRead sets.
        restFan();
        setDrive(0.0, 0.0);
        s.end = now;
        return s;
    }

    void opticalRead()
    {
        restFan();
        setDrive(0.0, 0.0);
        advance(kOpticalRead);
    }

    // Returns 0 when no sample lies in [from, to].
    double maxDeviation(double from, double to, double target) const
    {
        double worst = 0.0;
        for (const Sample &s : trace) {
            if (s.t >= from && s.t <= to)
                worst = std::max(worst, std::abs(s.sensor - target));
        }
        return worst;
    }
    double peak(double from, double to) const
    {
        // Stays -1e9 when the window is empty, which fails any peak check.
        double p = -1e9;
        for (const Sample &s : trace) {
            if (s.t >= from && s.t <= to)
                p = std::max(p, s.sensor);
        }
        return p;
    }
    // Mean rate of the sensor between two temperatures while the drive is full.
    double fullDriveRate(double from, double to, double fromT, double toT, double drive) const
    {
        double t0 = -1.0, t1 = -1.0;
        for (const Sample &s : trace) {
            // Exact comparison keeps only full-drive passes: the forced ±1.0 or a PID output
            // clamped to exactly 1 or -1.
            if (s.t < from || s.t > to || s.drive != drive)
                continue;
            const bool pastStart = drive > 0 ? s.sensor >= fromT : s.sensor <= fromT;
            const bool pastEnd = drive > 0 ? s.sensor >= toT : s.sensor <= toT;
            if (t0 < 0 && pastStart)
                t0 = s.t;
            if (t0 >= 0 && pastEnd) {
                t1 = s.t;
                break;
            }
        }
        // For example, 60 and 100 °C crossed 5.5 s apart give 40 / 5.5 ≈ 7.3 °C/s. Returns 0 if
        // either crossing is missing or both fall on one sample.
        return t1 > t0 && t0 >= 0 ? std::abs(toT - fromT) / (t1 - t0) : 0.0;
    }

private:
    int m_fanVariant;
};

} // namespace

class TestSimThermal : public QObject
{
    Q_OBJECT

private slots:
    void cyclingMeetsTheRunEngineLimits_data();
    void cyclingMeetsTheRunEngineLimits();
    void lidWarmsUpAndHoldsAtHalfPower();
    void countsCompletedCycles();
};

void TestSimThermal::cyclingMeetsTheRunEngineLimits_data()
{
    QTest::addColumn<int>("fanVariant");
    QTest::addColumn<bool>("preHold"); // the programmes with a 600 s hold at 47 °C first
    QTest::newRow("proportional fan") << 0 << false;
    QTest::newRow("on-off fan, 47 C hold") << 1 << true;
}

void TestSimThermal::cyclingMeetsTheRunEngineLimits()
{
    QFETCH(int, fanVariant);
    QFETCH(bool, preHold);
    EngineHarness h(fanVariant);
    h.model.setInputs({0.0, 1.0, 1.0});
    h.advance(120.0); // lid warm-up: the block waits at room temperature

    if (preHold) {
        // Overdrive to 52 °C, then hold 47 °C for 600 s; only the last 300 s must stay within 0.5
        // °C.
        const EngineHarness::Step pre = h.heatUp(600.0, 47.0, 52.0);
        QVERIFY(!pre.timedOut);
        QVERIFY(h.maxDeviation(pre.end - 300.0, pre.end, 47.0) <= 0.5);
    }

    // First cycle, then regular ones, as the programme runs them.
    const EngineHarness::Step firstUp = h.heatUp(195.0, 94.0, 105.0);
    QVERIFY(!firstUp.timedOut);
    const EngineHarness::Step firstDown = h.heatDown(40.0, 58.0, 50.0);
    QVERIFY(!firstDown.timedOut);
    h.opticalRead();

    // With the first cycle, seven in all, so the labels number the regular ones from 2.
    constexpr int kRegularCycles = 6;
    for (int c = 0; c < kRegularCycles; ++c) {
        const EngineHarness::Step up = h.heatUp(15.0, 94.0, 107.0);
        const EngineHarness::Step down = h.heatDown(35.0, 59.0, 47.0);
        h.opticalRead();
        const QByteArray where = QByteArray("cycle ") + QByteArray::number(c + 2);

        // Each regular heating step must reach its hold within 60 s of its start.
        QVERIFY2(!up.timedOut && up.holdStart - up.start < 60.0, where);
        const double overshoot = h.peak(up.start, up.end);
        // The peak must pass the 107 °C switch-over, since overdrive lasts until then, yet stay
        // under 125 °C.
        QVERIFY2(overshoot > 107.0 && overshoot < 125.0, where + " peak " + QByteArray::number(overshoot));
        // Settled for the last part of the denaturation hold and of the annealing hold.
        QVERIFY2(h.maxDeviation(up.end - 5.0, up.end, 94.0) <= 0.5, where);
        QVERIFY2(h.maxDeviation(down.end - 10.0, down.end, 59.0) <= 0.5, where);
        QVERIFY2(!down.timedOut && down.reachedSwitch > 0 && down.reachedSwitch < 60.0, where);
        QVERIFY2(down.below47 > 0 && down.below47 < 60.0, where);

        // Rate and sink checks start from the fourth cycle (c = 2), leaving the earlier cycles out
        // of them.
        if (c >= 2) {
            const double heating = h.fullDriveRate(up.start, up.end, 60.0, 100.0, 1.0);
            const double cooling = h.fullDriveRate(down.start, down.end, 90.0, 60.0, -1.0);
            QVERIFY2(heating >= 6.8 && heating <= 7.8, where + " heating " + QByteArray::number(heating));
            QVERIFY2(cooling >= 5.3 && cooling <= 6.3, where + " cooling " + QByteArray::number(cooling));
            for (const Sample &s : h.trace) {
                // Every sample from this cycle's start to the trace's end, earlier-pushed later
                // cycles included, must keep the sink within 28–46 °C.
                if (s.t >= up.start)
                    QVERIFY2(s.sink >= 28.0 && s.sink <= 46.0, where + " sink " + QByteArray::number(s.sink));
            }
        }
    }
    // The 47 °C pre-hold never passes 90 °C, so in either row only the first and the six regular
    // cycles count.
    QCOMPARE(h.model.cycles(), kRegularCycles + 1);
}

void TestSimThermal::lidWarmsUpAndHoldsAtHalfPower()
{
    ThermalModel model(25.0);
    model.setInputs({0.0, 1.0, 1.0});
    double reached90 = -1.0;
    // Steps of 0.1 s. reached90 takes t before the step that crossed, so it trails the model's
    // time by 0.1 s.
    for (double t = 0.0; t < 300.0 && reached90 < 0; t += 0.1) {
        model.advance(0.1);
        if (model.lid() > 90.0)
            reached90 = t;
    }
    QVERIFY2(reached90 >= 80.0 && reached90 <= 150.0, QByteArray::number(reached90));

    // With the second input lowered from 1.0 to 0.5, the lid must settle within 3 °C of 103 after
    // 3000 s.
    model.setInputs({0.0, 0.5, 1.0});
    model.advance(3000.0);
    QVERIFY2(std::abs(model.lid() - 103.0) < 3.0, QByteArray::number(model.lid()));
}

void TestSimThermal::countsCompletedCycles()
{
    // Above 90 then below 62 is one cycle; a dip that stays above 62 is none.
    ThermalModel model(25.0);
    // Advances 10 ms at a time for at most 100000 steps, 1000 s of model time, until done holds.
    auto driveUntil = [&model](double drive, auto done) {
        model.setInputs({drive, 0.0, 1.0});
        for (int i = 0; i < 100000 && !done(); ++i)
            model.advance(0.01);
    };
    driveUntil(1.0, [&] { return model.block() > 95.0; });
    driveUntil(-1.0, [&] { return model.block() < 70.0; });
    // Cooling to 70 stays above 62, so the rise to 95 is not yet a cycle.
    QCOMPARE(model.cycles(), 0);
    driveUntil(-1.0, [&] { return model.block() < 60.0; });
    // Dropping below 60 completes it.
    QCOMPARE(model.cycles(), 1);
    driveUntil(1.0, [&] { return model.block() > 95.0; });
    driveUntil(-1.0, [&] { return model.block() < 55.0; });
    QCOMPARE(model.cycles(), 2);
    model.resetCycles();
    QCOMPARE(model.cycles(), 0);
}

QTEST_GUILESS_MAIN(TestSimThermal)
#include "tst_simthermal.moc"
