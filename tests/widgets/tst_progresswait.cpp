/*
 * Exercises the ProgressWait spinner: phase stepping and wrap-around, the timer interval, percent
 * text, stop and restart, setter side effects, the double-circle pulse and where each bar style
 * paints. Most tests stop the timer and call updateValue() or render() directly, so every phase is
 * stepped by hand. cleanup() puts the Clock scale back to 0 after each test, because
 * phasesWrapAround raises it to make the timer fire quickly.
 */
#include "frame/widgets/ProgressWait.h"
#include "platform/Clock.h"

#include <QtTest>

class TestProgressWait : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Clock::setScale(0); }
    void phasesWrapAround();
    void percentText_data();
    void percentText();
    void stopAndRestart();
    void settersChangeOnlyOnDifference();
    void doubleCirclePulses();
    void figureStaysInCentredSquare_data();
    void figureStaysInCentredSquare();
};

void TestProgressWait::phasesWrapAround()
{
    ProgressWait wait;
    QCOMPARE(wait.getMaxValue(), 10);
    QCOMPARE(wait.timerInterval(), 100);
    QList<int> phases;
    QList<int> angles;
    for (int i = 0; i < 12; ++i) {
        // Each call advances the phase by one, from 1 up to the default maximum 10 and then back
        // to 0. The angle is 32 degrees per phase: phase 1 gives 32, phase 10 gives 320 and phase
        // 0 gives 0.
        wait.updateValue();
        phases << wait.getCurrentValue();
        angles << wait.turnAngle();
    }
    QCOMPARE(phases, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
    QCOMPARE(angles.at(0), 32);
    QCOMPARE(angles.at(9), 320);
    QCOMPARE(angles.at(10), 0);

    // The timer drives the same steps.
    Clock::setScale(100);
    wait.setInterval(50);
    // The requested interval is stored after passing through Clock::interval, so the comparison
    // uses the same function rather than a fixed number.
    QCOMPARE(wait.timerInterval(), Clock::interval(50));
    const int before = wait.getCurrentValue();
    // QTRY_VERIFY spins the event loop until the running timer has called the same step at least
    // once.
    QTRY_VERIFY(wait.getCurrentValue() != before);
}

void TestProgressWait::percentText_data()
{
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("0 of 7") << 7 << 0 << "0%";
    // The percentage is the value times 100 / max in integer steps: 100 / 7 is 14, so 1 of 7 shows
    // 14% and 7 of 7 shows 7 * 14 = 98%, not 100%.
    QTest::newRow("1 of 7") << 7 << 1 << "14%";
    QTest::newRow("7 of 7") << 7 << 7 << "98%";
    QTest::newRow("5 of 10") << 10 << 5 << "50%";
}

void TestProgressWait::percentText()
{
    QFETCH(int, maxValue);
    QFETCH(int, value);
    QFETCH(QString, text);

    ProgressWait wait;
    wait.setShowPercent(true);
    wait.setMaxValue(maxValue);
    wait.setCurrentValue(value);
    QCOMPARE(wait.percentText(), text);
}

void TestProgressWait::stopAndRestart()
{
    ProgressWait wait;
    QVERIFY(wait.isRunning());
    wait.setStop(true);
    // Stopping a stopped spinner a second time must leave it stopped.
    wait.setStop(true);
    QVERIFY(!wait.isRunning());
    // A manual step still advances the phase while stopped, and restarting keeps that phase
    // instead of resetting it.
    wait.updateValue();
    const int phase = wait.getCurrentValue();
    wait.setStop(false);
    QVERIFY(wait.isRunning());
    QCOMPARE(wait.getCurrentValue(), phase);
}

void TestProgressWait::settersChangeOnlyOnDifference()
{
    ProgressWait wait;
    wait.setStop(true);
    wait.setCurrentValue(4);
    // Setting the same maximum again leaves the current value alone. A different maximum resets it
    // to 0.
    wait.setMaxValue(10);
    QCOMPARE(wait.getCurrentValue(), 4);
    wait.setMaxValue(20);
    QCOMPARE(wait.getCurrentValue(), 0);
    // A value above the maximum is stored as given, and the next step wraps it to 0.
    wait.setCurrentValue(25); // not limited
    QCOMPARE(wait.getCurrentValue(), 25);
    wait.updateValue();
    QCOMPARE(wait.getCurrentValue(), 0);
}

void TestProgressWait::doubleCirclePulses()
{
    ProgressWait wait;
    wait.setStop(true);
    wait.setBarStyle(ProgressWait::BarStyle_DoubleCircle);
    wait.resize(100, 100);
    QList<int> left;
    QList<int> right;
    QImage image(100, 100, QImage::Format_ARGB32);
    for (int i = 0; i < 9; ++i) {
        // In this style each render advances the pulse by one phase of 6 pixels. The left disc
        // grows from 26 to 44, shrinks to 20 and returns to 26 after eight renders. The right disc
        // mirrors it, so the two radii always add up to 60.
        wait.render(&image);
        left << wait.leftDiscRadius();
        right << wait.rightDiscRadius();
    }
    QCOMPARE(left, (QList<int>{26, 32, 38, 44, 38, 32, 26, 20, 26}));
    QCOMPARE(right, (QList<int>{34, 28, 22, 16, 22, 28, 34, 40, 34}));
}

void TestProgressWait::figureStaysInCentredSquare_data()
{
    QTest::addColumn<int>("style");
    for (int s = ProgressWait::BarStyle_Arc; s <= ProgressWait::BarStyle_DoubleCircle; ++s)
        QTest::newRow(QMetaEnum::fromType<ProgressWait::BarStyle>().valueToKey(s)) << s;
}

void TestProgressWait::figureStaysInCentredSquare()
{
    QFETCH(int, style);

    ProgressWait wait;
    wait.setStop(true);
    wait.setBarStyle(ProgressWait::BarStyle(style));
    wait.setBackground(QColor(255, 0, 0));
    wait.setCurrentValue(3);
    // A wide 300 x 100 widget: the figure must fit the centred 100 x 100 square, which spans x 100
    // to 199.
    wait.resize(300, 100);

    QImage image(300, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    wait.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    bool inside = false;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            // Any pixel that is not transparent, the red background included, must lie in that
            // centred square.
            QVERIFY2(x >= 100 && x < 200, qPrintable(QStringLiteral("pixel at %1,%2").arg(x).arg(y)));
            inside = true;
        }
    }
    QVERIFY(inside);
}

QTEST_MAIN(TestProgressWait)
#include "tst_progresswait.moc"
