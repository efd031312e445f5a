/*
 * Checks TimePoint's settable time of day and its isTimeout rule. The table pins the bounds,
 * wrapping past midnight, a clock earlier than the start, and truncation of milliseconds. Other
 * cases cover the invalid value before the first set and the debug line a timeout prints.
 */
#include "frame/TimePoint.h"

#include <QtTest>

class TstTimePoint : public QObject
{
    Q_OBJECT

private slots:
    void init() { TimePoint::resetForTest(); }

    void isTimeout_data();
    void isTimeout();
    void invalidBeforeFirstTick();
    void timeoutIsLogged();
};

void TstTimePoint::isTimeout_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("clock");
    QTest::addColumn<qint64>("sec");
    QTest::addColumn<bool>("timeout");

    // 23:59:50 to 00:00:05 counts as 15 s, which is more than 10+3 but not more than 12+3.
    QTest::newRow("across midnight, too long") << QTime(23, 59, 50) << QTime(0, 0, 5) << qint64(10) << true;
    QTest::newRow("across midnight, just in time") << QTime(23, 59, 50) << QTime(0, 0, 5) << qint64(12) << false;
    // A timeout needs more than sec+3 seconds to have passed.
    QTest::newRow("exactly sec+3") << QTime(10, 0, 0) << QTime(10, 0, 13) << qint64(10) << false;
    QTest::newRow("sec+4") << QTime(10, 0, 0) << QTime(10, 0, 14) << qint64(10) << true;
    // Counted with the wrap, 10:00:05 to 10:00:00 is nearly a whole day.
    QTest::newRow("clock before start") << QTime(10, 0, 5) << QTime(10, 0, 0) << qint64(100) << true;
    // 13.2 s truncates to 13, which is not more than 13.
    QTest::newRow("milliseconds truncate the difference")
        << QTime(10, 0, 0, 900) << QTime(10, 0, 14, 100) << qint64(10) << false;
}

void TstTimePoint::isTimeout()
{
    QFETCH(QTime, start);
    QFETCH(QTime, clock);
    QFETCH(qint64, sec);
    QFETCH(bool, timeout);

    TimePoint::set(clock);
    QCOMPARE(TimePoint::isTimeout(start, sec), timeout);
}

void TstTimePoint::invalidBeforeFirstTick()
{
    QVERIFY(!TimePoint::getTimePoint().isValid());
    TimePoint::set(QTime(12, 34, 56));
    QCOMPARE(TimePoint::getTimePoint(), QTime(12, 34, 56));
}

void TstTimePoint::timeoutIsLogged()
{
    TimePoint::set(QTime(10, 0, 20));
    // The case fails unless exactly this debug line is printed.
    QTest::ignoreMessage(QtDebugMsg, "tmp== 20 sec== 5");
    QVERIFY(TimePoint::isTimeout(QTime(10, 0, 0), 5));
}

QTEST_GUILESS_MAIN(TstTimePoint)
#include "tst_timepoint.moc"
