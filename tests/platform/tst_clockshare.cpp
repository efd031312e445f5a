#include "TestRoot.h"
#include "platform/Clock.h"
#include "platform/ClockShare.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

// The time a simulator shares with the program: it runs at the scale, waits
// for whoever holds it back, and never jumps to catch up.
class TestClockShare : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void runsAtTheScaleForEveryProcess();
    void stopsAtASleepersWakeUntilItMovesOn();
    void resumesFromWhereItWaitedWithoutCatchingUp();
    void aSilentGateHoldsOnlyWhileItsThreadWorks();
    void aGateOfAnEndedProcessHoldsNothing();
    void attachesOnlyToARunningSimulator();
    void refusesAnUnusablePage_data();
    void refusesAnUnusablePage();
    void goesOnAloneWhenThePageIsCutShort();
    void aStarvedPacedThreadHoldsTheProgramClock();

private:
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<ClockShare> m_sim;
};

namespace {
constexpr double kFast = 1000.0;
}

void TestClockShare::init()
{
    m_root.reset(new TestRoot);
    QString error;
    m_sim = ClockShare::create(m_root->root(), kFast, &error);
    QVERIFY2(m_sim, qPrintable(error));
}

void TestClockShare::cleanup()
{
    Clock::followSimulator(QString());
    m_sim.reset();
    m_root.reset();
}

void TestClockShare::runsAtTheScaleForEveryProcess()
{
    std::unique_ptr<ClockShare> program = ClockShare::attach(m_root->root());
    QVERIFY(program);
    QCOMPARE(program->scale(), kFast);
    QElapsedTimer real;
    real.start();
    const qint64 start = program->nowUs();
    QTRY_VERIFY(program->nowUs() - start >= 2000000);
    // Both sides see one time: what one reads the other never reads as earlier.
    for (int i = 0; i < 1000; ++i) {
        const qint64 a = m_sim->nowUs();
        const qint64 b = program->nowUs();
        const qint64 c = m_sim->nowUs();
        QVERIFY(a <= b && b <= c);
    }
    const qint64 ranUs = program->nowUs() - start;
    const qint64 realUs = real.nsecsElapsed() / 1000;
    QVERIFY2(ranUs <= qint64(kFast * double(realUs)), qPrintable(QString::number(ranUs)));
}

void TestClockShare::stopsAtASleepersWakeUntilItMovesOn()
{
    const int gate = m_sim->openGate();
    QVERIFY(gate >= 0);
    const qint64 wake = m_sim->nowUs() + 500000;
    m_sim->setGate(gate, wake, ClockShare::Hold::Asleep);
    QTRY_COMPARE(m_sim->nowUs(), wake);
    // However long the sleeper takes to wake, time waits for it.
    QTest::qWait(100);
    QCOMPARE(m_sim->nowUs(), wake);
    m_sim->setGate(gate, wake + 1000000, ClockShare::Hold::Running);
    QTRY_VERIFY(m_sim->nowUs() > wake);
    m_sim->closeGate(gate);
}

void TestClockShare::resumesFromWhereItWaitedWithoutCatchingUp()
{
    const int gate = m_sim->openGate();
    const qint64 limit = m_sim->nowUs() + 100000;
    m_sim->setGate(gate, limit, ClockShare::Hold::Running);
    QTRY_COMPARE(m_sim->nowUs(), limit);
    QTest::qWait(300); // 300 s of time at this scale that must not be made up for
    QElapsedTimer real;
    real.start();
    m_sim->closeGate(gate);
    const qint64 after = m_sim->nowUs();
    const qint64 realUs = real.nsecsElapsed() / 1000 + 1;
    QVERIFY2(after - limit <= qint64(kFast * double(realUs)), qPrintable(QString::number(after - limit)));
}

void TestClockShare::aSilentGateHoldsOnlyWhileItsThreadWorks()
{
    const qint64 silentMs = ClockShare::kSilentGateNs / 1000000;
    const auto holdFromThread = [this](std::atomic<int> &state, QSemaphore &done) {
        // state: 0 opening, 1 held (thread waits), 2 held (thread spins), 3 leave
        return std::thread([this, &state, &done] {
            const int gate = m_sim->openGate();
            // No lead: time must stand at once, not run on to a later limit after `held` is read.
            m_sim->setGate(gate, m_sim->nowUs(), ClockShare::Hold::Running);
            int expected = 0;
            if (state.compare_exchange_strong(expected, 1)) {
                done.acquire();
            } else {
                state.store(2);
                while (state.load() != 3) {
                }
            }
            m_sim->closeGate(gate);
        });
    };

    // A thread waiting for something lets time go on after the silence.
    {
        std::atomic<int> state{0};
        QSemaphore done;
        std::thread waiting = holdFromThread(state, done);
        QTRY_COMPARE(state.load(), 1);
        const qint64 held = m_sim->nowUs();
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->nowUs() > held + 1000, int(silentMs) * 4);
        done.release();
        waiting.join();
    }
    // A thread that works (here: spins) holds time however long it stays silent.
    {
        std::atomic<int> state{-1};
        QSemaphore done;
        std::thread spinning = holdFromThread(state, done);
        QTRY_COMPARE(state.load(), 2);
        const qint64 held = m_sim->nowUs();
        QTest::qWait(int(silentMs) * 3 / 2);
        QCOMPARE(m_sim->nowUs(), held);
        state.store(3);
        spinning.join();
        QTRY_VERIFY(m_sim->nowUs() > held);
    }
    // So does a stopped process.
    std::unique_ptr<ClockShare> program = ClockShare::attach(m_root->root());
    QVERIFY(program);
    const pid_t child = ::fork();
    if (child == 0) {
        const int g = program->openGate();
        // Held where it is: with room ahead, time could still be on its way
        // to the limit when the test reads it.
        program->setGate(g, program->nowUs(), ClockShare::Hold::Running);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    // A failed check must not leave the child stopped: it would hold the test's output open.
    struct Reaper {
        pid_t pid;
        ~Reaper()
        {
            if (pid > 0 && ::kill(pid, SIGKILL) == 0)
                ::waitpid(pid, nullptr, 0);
        }
    } reaper{child};
    int status = 0;
    QCOMPARE(::waitpid(child, &status, WUNTRACED), child);
    QVERIFY(WIFSTOPPED(status));
    const qint64 held = m_sim->nowUs();
    QTest::qWait(int(silentMs) * 3 / 2);
    QCOMPARE(m_sim->nowUs(), held);
    ::kill(child, SIGKILL);
    QCOMPARE(::waitpid(child, &status, 0), child);
    reaper.pid = 0;
    m_sim->reapGates();
    QTRY_VERIFY(m_sim->nowUs() > held);
}

void TestClockShare::aGateOfAnEndedProcessHoldsNothing()
{
    std::unique_ptr<ClockShare> program = ClockShare::attach(m_root->root());
    QVERIFY(program);
    // A process that ended while asleep would stop time for good: its gate
    // is ignored by every side before anyone frees it.
    pid_t child = ::fork();
    if (child == 0) {
        const int g = program->openGate();
        program->setGate(g, program->nowUs(), ClockShare::Hold::Asleep);
        ::_exit(g);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    const int gate = WEXITSTATUS(status);
    QVERIFY(gate >= 0 && gate < ClockShare::kGates);
    const qint64 programHeld = program->nowUs();
    const qint64 simHeld = m_sim->nowUs();
    QTRY_VERIFY(program->nowUs() > programHeld + 100000);
    QTRY_VERIFY(m_sim->nowUs() > simHeld + 100000);
    // Freeing it makes the gate available again.
    QVERIFY(m_sim->openGate() != gate);
    m_sim->reapGates();
    QCOMPARE(m_sim->openGate(), gate);
}

void TestClockShare::attachesOnlyToARunningSimulator()
{
    TestRoot empty;
    QVERIFY(!ClockShare::attach(empty.root()));
    QVERIFY(!Clock::followSimulator(empty.root()));
    QVERIFY(ClockShare::attach(m_root->root()));
    m_sim->close();
    QVERIFY(!QFile::exists(ClockShare::pagePath(m_root->root())));
    QVERIFY(!ClockShare::attach(m_root->root()));
}

namespace {
// Where the page keeps its magic and its scale.
constexpr qint64 kMagicOffset = 0;
constexpr qint64 kScaleOffset = 16;

QByteArray doubleBytes(double d)
{
    return QByteArray(reinterpret_cast<const char *>(&d), sizeof d);
}
} // namespace

void TestClockShare::refusesAnUnusablePage_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("cut short") << qint64(24) << qint64(0) << QByteArray();
    QTest::newRow("grown") << qint64(1 << 16) << qint64(0) << QByteArray();
    QTest::newRow("no magic") << qint64(-1) << kMagicOffset << QByteArray(8, 'x');
    QTest::newRow("scale NaN") << qint64(-1) << kScaleOffset << doubleBytes(std::nan(""));
    QTest::newRow("scale 1e300") << qint64(-1) << kScaleOffset << doubleBytes(1e300);
    QTest::newRow("scale -5") << qint64(-1) << kScaleOffset << doubleBytes(-5.0);
    QTest::newRow("scale 0") << qint64(-1) << kScaleOffset << doubleBytes(0.0);
}

void TestClockShare::refusesAnUnusablePage()
{
    QFETCH(qint64, size);
    QFETCH(qint64, offset);
    QFETCH(QByteArray, bytes);
    const QString page = ClockShare::pagePath(m_root->root());
    // The simulator's own mapping stays untouched from here on.
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (size >= 0)
        QVERIFY(file.resize(size));
    if (!bytes.isEmpty())
        QVERIFY(file.seek(offset) && file.write(bytes) == bytes.size());
    file.close();
    QString why;
    QVERIFY(!ClockShare::attach(m_root->root(), &why));
    QVERIFY2(why.contains(page), qPrintable(why));
    QVERIFY(!Clock::followSimulator(m_root->root()));
    // The program keeps its own time.
    const qint64 before = Clock::elapsedUs();
    Clock::sleepMs(1);
    QVERIFY(Clock::elapsedUs() > before);
}

void TestClockShare::goesOnAloneWhenThePageIsCutShort()
{
    // Simulator and program map the same page; the file under it loses its
    // pages. Neither may die of it, and time goes on from where it was.
    std::unique_ptr<ClockShare> program = ClockShare::attach(m_root->root());
    QVERIFY(program);
    QVERIFY(Clock::followSimulator(m_root->root()));
    QTRY_VERIFY(Clock::elapsedMs() > 100);
    const qint64 programBefore = program->nowUs();
    const qint64 simBefore = m_sim->nowUs();
    const qint64 clockBefore = Clock::elapsedUs();
    QVERIFY(QFile(ClockShare::pagePath(m_root->root())).resize(0));
    QVERIFY(program->nowUs() >= programBefore);
    QVERIFY(m_sim->nowUs() >= simBefore);
    QVERIFY(Clock::elapsedUs() >= clockBefore);
    QVERIFY(program->detached());
    QVERIFY(m_sim->detached());
    QTRY_VERIFY(program->nowUs() > programBefore + 1000000);
    QTRY_VERIFY(m_sim->nowUs() > simBefore + 1000000);
    // A sleep on the program clock ends, and a gate still works on the page it now has.
    const qint64 beforeSleep = Clock::elapsedUs();
    Clock::sleepMs(300);
    QVERIFY(Clock::elapsedUs() - beforeSleep >= 300000);
    const int gate = program->openGate();
    QVERIFY(gate >= 0);
    program->setGate(gate, program->nowUs(), ClockShare::Hold::Asleep);
    const qint64 held = program->nowUs();
    QTest::qWait(20);
    QCOMPARE(program->nowUs(), held);
    program->closeGate(gate);
    QTRY_VERIFY(program->nowUs() > held);
}

void TestClockShare::aStarvedPacedThreadHoldsTheProgramClock()
{
    QVERIFY(Clock::followSimulator(m_root->root()));
    QVERIFY(Clock::followsSimulator());
    QCOMPARE(Clock::scale(), kFast);
    QSemaphore slept;
    QSemaphore resume;
    qint64 seenMs = 0;
    // A thread that paces itself by the clock, then stops looking at it as a
    // starved thread would: time may run only a little way past its last look.
    std::thread paced([&] {
        Clock::sleepMs(10);
        seenMs = Clock::elapsedMs();
        slept.release();
        resume.acquire();
        Clock::sleepMs(10);
    });
    slept.acquire();
    QTest::qWait(200); // 200 s at this scale
    const qint64 held = Clock::elapsedMs();
    QVERIFY2(held <= seenMs + 50, qPrintable(QString::number(held - seenMs)));
    resume.release();
    paced.join();
    // The thread's gate went with it.
    QTRY_VERIFY(Clock::elapsedMs() >= held + 2000);
    // A sleep on the shared clock lasts its time in shared time.
    const qint64 before = Clock::elapsedUs();
    Clock::sleepMs(300);
    QVERIFY(Clock::elapsedUs() - before >= 300000);
}

QTEST_GUILESS_MAIN(TestClockShare)
#include "tst_clockshare.moc"
