#include "frame/Beep.h"
#include "platform/Clock.h"

#include "TestRoot.h"

#include <QtTest>

namespace {
const char kBuzzer[] = "/sys/class/leds/beep/brightness";
}

// The buzzer file keeps only its last character; a test marks it with "x"
// before a write it expects.
class TstBeep : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shortTap();
    void longPress();
    void offStopsAtOnce();
    void missingFileIsSilent();

private:
    QByteArray state() const { return m_root->readFile(kBuzzer); }
    void mark() { m_root->writeFile(kBuzzer, "x"); }

    TestRoot *m_root = nullptr;
};

void TstBeep::init()
{
    m_root = new TestRoot;
    mark();
    Clock::setScale(10);   // ticks of 1 ms
    Beep::resetForTest();
}

void TstBeep::cleanup()
{
    Beep::resetForTest();
    Clock::setScale(0);
    delete m_root;
}

void TstBeep::shortTap()
{
    Beep *beep = Beep::GetInstance();
    beep->setSoundSW(true);   // press
    QCOMPARE(state(), QByteArray("1"));
    beep->setSoundSW(true);   // release within the click: toggles and restarts
    QCOMPARE(state(), QByteArray("0"));
    mark();
    QTRY_COMPARE(state(), QByteArray("0"));   // the end of the click writes "0" once more
    mark();
    QTest::qWait(100);
    QCOMPARE(state(), QByteArray("x"));   // and the timer stopped
}

void TstBeep::longPress()
{
    Beep *beep = Beep::GetInstance();
    beep->setSoundSW(true);
    mark();
    QTRY_COMPARE(state(), QByteArray("0"));   // the click ends while the finger is down
    beep->setSoundSW(true);                    // the release starts a second click
    QCOMPARE(state(), QByteArray("1"));
    QTRY_COMPARE(state(), QByteArray("0"));
}

void TstBeep::offStopsAtOnce()
{
    Beep *beep = Beep::GetInstance();
    beep->setSoundSW(true);
    beep->setSoundSW(false);
    QCOMPARE(state(), QByteArray("0"));
    mark();
    QTest::qWait(100);
    QCOMPARE(state(), QByteArray("x"));
    // With the sound off every touch writes "0".
    beep->setSoundSW(false);
    QCOMPARE(state(), QByteArray("0"));
}

void TstBeep::missingFileIsSilent()
{
    QFile::remove(m_root->path(kBuzzer));
    Beep *beep = Beep::GetInstance();
    beep->setSoundSW(true);
    beep->setSoundSW(false);
    QVERIFY(!m_root->exists(kBuzzer));
}

QTEST_GUILESS_MAIN(TstBeep)
#include "tst_beep.moc"
