#include "instrument/PidController.h"
#include "platform/Clock.h"

#include <QtTest>

class TestPidController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void blockStepGivesWorkedExample();
    void clampTakesStepBack_data();
    void clampTakesStepBack();
    void loopsKeepSeparateState();
    void derivativeActsOnMeasuredValue();
    void heatSinkUsesFixedGains();
    void zeroTimeStepKeepsLastOutput();

private:
    ManualClock *m_clock = nullptr;
};

void TestPidController::init()
{
    m_clock = new ManualClock;
    Clock::setSource(m_clock);
}

void TestPidController::cleanup()
{
    Clock::setSource(nullptr);
    delete m_clock;
}

void TestPidController::blockStepGivesWorkedExample()
{
    PidController pid;
    pid.m_kp = 0.4;
    pid.m_ti = 70.0;
    pid.m_kd = 0.0;
    // First step: integral 0.35 x 100 s = 35.0, previous input 93.0.
    m_clock->advanceMs(100000);
    QCOMPARE(std::round(pid.compute(93.35, 93.0) * 1e6) / 1e6, 0.34);
    pid.m_kd = 0.16;
    m_clock->advanceMs(500);
    const double out = pid.compute(94.0, 93.5);
    QCOMPARE(std::round(out * 1e5) / 1e5, 0.33743);
}

void TestPidController::clampTakesStepBack_data()
{
    QTest::addColumn<double>("error");
    QTest::addColumn<double>("clamped");
    QTest::addColumn<double>("next");
    // Kp 1, Ti 1 s, dt 1 s: out = integral + error, so a first error e gives 2e.
    QTest::newRow("1.7 clamps to 1 and keeps no integral") << 0.85 << 1.0 << 0.2;
    QTest::newRow("-3 clamps to -1 and keeps no integral") << -1.5 << -1.0 << 0.2;
    QTest::newRow("exactly 1 is no clamp") << 0.5 << 1.0 << 0.7;
    QTest::newRow("exactly -1 is no clamp") << -0.5 << -1.0 << -0.3;
}

void TestPidController::clampTakesStepBack()
{
    QFETCH(double, error);
    QFETCH(double, clamped);
    QFETCH(double, next);
    PidController pid;
    pid.m_kp = 1.0;
    pid.m_ti = 1.0;
    m_clock->advanceMs(1000);
    QCOMPARE(pid.compute(50.0 + error, 50.0), clamped);
    m_clock->advanceMs(1000);
    QCOMPARE(std::round(pid.compute(50.1, 50.0) * 1e9) / 1e9, next);
}

void TestPidController::loopsKeepSeparateState()
{
    PidController a;
    PidController b;
    for (PidController *p : {&a, &b}) {
        p->m_kp = p->m_lidKp = 0.3;
        p->m_ti = p->m_lidTi = 50.0;
        p->m_kd = p->m_lidKd = 0.1;
    }
    m_clock->advanceMs(200);
    a.compute(60.0, 55.0);
    b.compute(60.0, 55.0);
    a.computelid(105.0, 20.0); // a large lid error in one object only
    a.compuHeatSink(40.0, 80.0);
    m_clock->advanceMs(200);
    QCOMPARE(a.compute(60.0, 56.0), b.compute(60.0, 56.0));
    // With Ti 100 and no integral yet, a first step of 0.2 s adds e x 0.2.
    PidController c;
    c.m_ti = 100.0;
    c.m_kp = 1.0;
    m_clock->advanceMs(200);
    const double first = c.compute(10.5, 10.0);
    QCOMPARE(std::round(first * 1e9) / 1e9, std::round((0.5 * 0.2 / 100.0 + 0.5) * 1e9) / 1e9);
}

void TestPidController::derivativeActsOnMeasuredValue()
{
    PidController jumped;
    PidController steady;
    for (PidController *p : {&jumped, &steady}) {
        p->m_kp = 0.01;
        p->m_ti = 1e12;
        p->m_kd = 2.0;
    }
    m_clock->advanceMs(1000);
    QCOMPARE(jumped.compute(50.0, 40.0), steady.compute(50.0, 40.0));
    m_clock->advanceMs(1000);
    // A set-point jump of 10 adds only Kp x 10: no derivative kick.
    const double a = jumped.compute(60.0, 40.0);
    const double b = steady.compute(50.0, 40.0);
    QCOMPARE(std::round((a - b) * 1e9) / 1e9, 0.1);
    QCOMPARE(std::round(b * 1e9) / 1e9, 0.1);
    // The measured value rising 1 °C in 1 s takes Kp x Kd x 1 off.
    m_clock->advanceMs(1000);
    QCOMPARE(std::round(steady.compute(50.0, 41.0) * 1e9) / 1e9, std::round(0.01 * (9.0 - 2.0) * 1e9) / 1e9);
}

void TestPidController::heatSinkUsesFixedGains()
{
    PidController plain;
    PidController tuned;
    tuned.m_kp = tuned.m_lidKp = 3.0;
    tuned.m_ti = tuned.m_lidTi = 1.0;
    tuned.m_kd = tuned.m_lidKd = 5.0;
    for (int i = 0; i < 3; ++i) {
        m_clock->advanceMs(300);
        QCOMPARE(tuned.compuHeatSink(40.0, 45.0 + i), plain.compuHeatSink(40.0, 45.0 + i));
    }
    // Kp 0.05, Ti 100, Kd 0.
    PidController fresh;
    m_clock->advanceMs(1000);
    QCOMPARE(std::round(fresh.compuHeatSink(40.0, 50.0) * 1e9) / 1e9, std::round(0.05 * (-10.0 / 100.0 - 10.0) * 1e9) / 1e9);
}

void TestPidController::zeroTimeStepKeepsLastOutput()
{
    PidController pid;
    QCOMPARE(pid.compute(50.0, 40.0), 0.0); // nothing computed yet
    m_clock->advanceMs(1000);
    const double out = pid.compute(50.0, 45.0);
    QVERIFY(out > 0.0);
    QCOMPARE(pid.compute(10.0, 90.0), out);
    m_clock->advanceMs(1000);
    // The skipped call left no trace: the integral holds 5 °C·s and the previous input 45.
    pid.m_kd = 1.0;
    QCOMPARE(std::round(pid.compute(50.0, 45.0) * 1e9) / 1e9, std::round(0.05 * (10.0 / 100.0 + 5.0) * 1e9) / 1e9);
}

QTEST_GUILESS_MAIN(TestPidController)
#include "tst_pidcontroller.moc"
