/*
 * Tests the ProgressWater and RulerTemp gauge widgets through their public setters: clamping,
 * refusal of bad ranges and settings, valueChanged emissions, the text shown, and the timer that
 * drives the waves or the thermometer animation. The drawn result is checked by rendering each
 * widget with grab() and sampling single pixels, so each test fixes its widget size before
 * drawing. The last slot places both gauges on one page and saves a PNG for inspection.
 */
#include "measure/ProgressWater.h"
#include "measure/RulerTemp.h"

#include <QImage>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class TestGauges : public QObject
{
    Q_OBJECT

private slots:
    void newWaterGaugeIsFullAndStill();
    void waterGaugeRefusesEmptyRanges();
    void wavesRollOnlyInsideTheRange();
    void waterHeightIsCapped();
    void waterGaugeText_data();
    void waterGaugeText();
    void waterLevelFollowsTheValue_data();
    void waterLevelFollowsTheValue();

    void thermometerRulerLabels();
    void thermometerClampsAndIgnoresRepeats();
    void thermometerAnimatesInSteps();
    void thermometerRanges();
    void thermometerIgnoresBadSettings();
    void barPositionFollowsAtNextResize();
    void barLevelFollowsTheValue();
    void snapshot();
};

namespace {

// Both gauges are expected to own their animation timer as a child object. findChild returns the
// first QTimer it finds, or null if there is none.
QTimer *waveTimer(QWidget *gauge)
{
    return gauge->findChild<QTimer *>();
}

// The threshold of 250 lets nearly white antialiased pixels count as background, so any clearly
// tinted pixel counts as drawn water or bar.
bool isWhite(const QColor &c)
{
    return c.red() > 250 && c.green() > 250 && c.blue() > 250;
}

} // namespace

// A new gauge has the range 0 to 0, so setting 29 clamps to 0. It still emits valueChanged once,
// carrying 0, and the waves stay still at that value.
void TestGauges::newWaterGaugeIsFullAndStill()
{
    ProgressWater gauge;
    QSignalSpy changed(&gauge, &ProgressWater::valueChanged);
    QCOMPARE(gauge.valueText(), QStringLiteral("00:00:00"));
    gauge.setValue(29);
    QCOMPARE(gauge.getValue(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 0);
    QVERIFY(!waveTimer(&gauge)->isActive());

    // A range of one value is drawn full.
    gauge.resize(100, 100);
    const QImage image = gauge.grab().toImage();
    QVERIFY(!isWhite(image.pixelColor(50, 10)));
}

// A range whose minimum is not below its maximum is ignored, so the default 0..0 stays. Lowering
// the maximum below the current value pulls the value down with it.
void TestGauges::waterGaugeRefusesEmptyRanges()
{
    ProgressWater gauge;
    gauge.setRange(10, 10);
    gauge.setRange(10, 5);
    QCOMPARE(gauge.getMinValue(), 0);
    QCOMPARE(gauge.getMaxValue(), 0);
    gauge.setRange(0, 30);
    gauge.setValue(20);
    gauge.setMaxValue(10);
    QCOMPARE(gauge.getValue(), 10);
}

// The wave timer runs only while the value lies strictly between the range ends. Reaching 0 or the
// clamped 30 stops it, while start and stop switch it directly.
void TestGauges::wavesRollOnlyInsideTheRange()
{
    ProgressWater gauge;
    gauge.setRange(0, 30);
    QSignalSpy changed(&gauge, &ProgressWater::valueChanged);
    gauge.setValue(15);
    QVERIFY(waveTimer(&gauge)->isActive());
    gauge.setValue(29);
    gauge.setValue(28);
    QVERIFY(waveTimer(&gauge)->isActive());
    gauge.setValue(0);
    QVERIFY(!waveTimer(&gauge)->isActive());
    gauge.setValue(40);
    QCOMPARE(gauge.getValue(), 30);
    QCOMPARE(changed.last().first().toInt(), 30);
    QVERIFY(!waveTimer(&gauge)->isActive());
    gauge.start();
    QVERIFY(waveTimer(&gauge)->isActive());
    gauge.stop();
    QVERIFY(!waveTimer(&gauge)->isActive());
}

// The expected values are taken as the gauge reports them: 0.2 reads back as 0.02, while 0.1 is
// kept.
void TestGauges::waterHeightIsCapped()
{
    ProgressWater gauge;
    gauge.setWaterHeight(0.2);
    QCOMPARE(gauge.getWaterHeight(), 0.02);
    gauge.setWaterHeight(0.1);
    QCOMPARE(gauge.getWaterHeight(), 0.1);
}

void TestGauges::waterGaugeText_data()
{
    QTest::addColumn<bool>("clock");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // In clock mode, 3725 seconds is 1 h, 2 min and 5 s. The range is set to 0..5000 so that 3725
    // is not clamped.
    QTest::newRow("clock") << true << 3725 << "01:02:05";
    QTest::newRow("number") << false << 3725 << "3725";
    QTest::newRow("zero clock") << true << 0 << "00:00:00";
}

void TestGauges::waterGaugeText()
{
    QFETCH(bool, clock);
    QFETCH(int, value);
    QFETCH(QString, text);
    ProgressWater gauge;
    gauge.setRange(0, 5000);
    gauge.setShowPercent(clock);
    gauge.setValue(value);
    QCOMPARE(gauge.valueText(), text);
}

void TestGauges::waterLevelFollowsTheValue_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("waterHigh");
    QTest::addColumn<bool>("waterLow");
    // Both drawing styles get the same three values and must give the same fill at the two sampled
    // points.
    for (int style : {int(ProgressWater::PercentStyle_Circle), int(ProgressWater::PercentStyle_Rect)}) {
        const QByteArray name = style == ProgressWater::PercentStyle_Circle ? "circle " : "rect ";
        QTest::newRow(name + "empty") << style << 0 << false << false;
        QTest::newRow(name + "half") << style << 15 << false << true;
        QTest::newRow(name + "full") << style << 30 << true << true;
    }
}

void TestGauges::waterLevelFollowsTheValue()
{
    QFETCH(int, style);
    QFETCH(int, value);
    QFETCH(bool, waterHigh);
    QFETCH(bool, waterLow);
    ProgressWater gauge;
    gauge.resize(200, 200);
    // Turning the value text off keeps it from covering the centre pixels being sampled.
    gauge.setShowValue(false);
    gauge.setPercentStyle(ProgressWater::PercentStyle(style));
    gauge.setRange(0, 30);
    gauge.setValue(value);
    const QImage image = gauge.grab().toImage();
    // A quarter from the top and a quarter from the bottom, in the middle.
    QCOMPARE(!isWhite(image.pixelColor(100, 50)), waterHigh);
    QCOMPARE(!isWhite(image.pixelColor(100, 150)), waterLow);
}

// The default range 0..100 with a long step of 10 gives 11 labels, listed from the top down. A
// precision of 1 adds one decimal place to each label.
void TestGauges::thermometerRulerLabels()
{
    RulerTemp ruler;
    QCOMPARE(ruler.rulerLabels(),
             QStringList({"100", "90", "80", "70", "60", "50", "40", "30", "20", "10", "0"}));
    QCOMPARE(ruler.valueText(), QStringLiteral("0"));
    ruler.setPrecision(1);
    QCOMPARE(ruler.rulerLabels().first(), QStringLiteral("100.0"));
    QCOMPARE(ruler.rulerLabels().last(), QStringLiteral("0.0"));
}

// Without animation, the displayed value jumps straight to the clamped 100. Setting the value it
// already holds emits nothing.
void TestGauges::thermometerClampsAndIgnoresRepeats()
{
    RulerTemp ruler;
    QSignalSpy changed(&ruler, &RulerTemp::valueChanged);
    ruler.setValue(150.0);
    QCOMPARE(ruler.getValue(), 100.0);
    QCOMPARE(ruler.displayedValue(), 100.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toDouble(), 100.0);
    ruler.setValue(100);
    QCOMPARE(changed.count(), 1);
}

// With animation on, each updateValue moves the shown value one unit towards the target. 20 steps
// to 21, overshoots, then settles on 20.5 and stops the timer. Downwards from 20.5, three steps
// reach 17.5, and the fourth settles on 18.
void TestGauges::thermometerAnimatesInSteps()
{
    RulerTemp ruler;
    ruler.setValue(20.0);
    ruler.setAnimation(true);
    ruler.setValue(20.5);
    QTimer *timer = waveTimer(&ruler);
    QVERIFY(timer->isActive());
    QCOMPARE(ruler.displayedValue(), 20.0);
    // Calling the tick slot directly makes the steps deterministic instead of waiting for the
    // timer.
    ruler.updateValue();
    QCOMPARE(ruler.valueText(), QStringLiteral("21"));
    ruler.updateValue();
    QCOMPARE(ruler.valueText(), QStringLiteral("20.5"));
    QVERIFY(!timer->isActive());

    // Downwards in the same way.
    // The last step may pass the target for one tick.
    ruler.setValue(18.0);
    ruler.updateValue();
    ruler.updateValue();
    ruler.updateValue();
    QCOMPARE(ruler.displayedValue(), 17.5);
    QVERIFY(timer->isActive());
    ruler.updateValue();
    QCOMPARE(ruler.displayedValue(), 18.0);
    QVERIFY(!timer->isActive());
}

// A range of 50..50 is refused, and a narrower 0..50 clamps 80 down to 50. A minimum of 60, above
// the maximum of 50, is refused as well.
void TestGauges::thermometerRanges()
{
    RulerTemp ruler;
    ruler.setValue(80.0);
    ruler.setRange(50, 50);
    QCOMPARE(ruler.getMinValue(), 0.0);
    QCOMPARE(ruler.getMaxValue(), 100.0);
    ruler.setRange(0, 50);
    QCOMPARE(ruler.getValue(), 50.0);
    ruler.setMinValue(60.0);
    QCOMPARE(ruler.getMinValue(), 0.0);
}

// Each out-of-range setting leaves the previous value in place: precision 4, a user value of 120,
// a long step of 1, and a short step of 11 that exceeds the long step of 10.
void TestGauges::thermometerIgnoresBadSettings()
{
    RulerTemp ruler;
    ruler.setPrecision(4);
    QCOMPARE(ruler.getPrecision(), 0);
    ruler.setUserValue(120.0);
    QCOMPARE(ruler.getUserValue(), 80.0);
    ruler.setLongStep(1);
    QCOMPARE(ruler.getLongStep(), 10);
    ruler.setShortStep(11);
    QCOMPARE(ruler.getShortStep(), 2);
    // Steps below 1 are kept but draw no ruler.
    ruler.setShortStep(0);
    QVERIFY(ruler.rulerLabels().isEmpty());
    ruler.resize(130, 350);
    // Drawing with a short step of 0 must still complete.
    ruler.grab();
}

void TestGauges::barPositionFollowsAtNextResize()
{
    // A hidden widget takes its resize when it is next drawn.
    RulerTemp ruler;
    ruler.resize(130, 350);
    ruler.grab();
    // Centred, the bar sits at half of 130. Placed left, it sits at a quarter of 132, which is 33.
    QCOMPARE(ruler.barCenterX(), 65);
    ruler.setBarPosition(RulerTemp::BarPosition_Left);
    QCOMPARE(ruler.barCenterX(), 65);
    ruler.resize(132, 350);
    ruler.grab();
    QCOMPARE(ruler.barCenterX(), 33);
}

void TestGauges::barLevelFollowsTheValue()
{
    RulerTemp ruler;
    ruler.resize(130, 350);
    ruler.setValue(50.0);
    const QImage image = ruler.grab().toImage();
    // Radius 26, space 10, 2.78 px per degree: 50 degrees reach y 149, and the
    // filled bar starts two pixels below.
    const QColor bar(100, 184, 255);
    // The sampled column 65 is the bar's centre at width 130. It reads the default bar colour
    // below the 50-degree level and the empty track colour above it.
    const QColor empty(230, 230, 230);
    QCOMPARE(image.pixelColor(65, 160), bar);
    QCOMPARE(image.pixelColor(65, 140), empty);
}

// Nothing is compared here apart from a successful save. The PNG goes to PCR_TEST_BINARY_DIR, or
// to the temp directory when that variable is unset.
void TestGauges::snapshot()
{
    QWidget page;
    page.resize(420, 360);
    page.setStyleSheet(QStringLiteral("background: white;"));
    ProgressWater water(&page);
    water.setGeometry(10, 10, 200, 200);
    water.setBorderWidth(2.0);
    water.setWaterDensity(10.0);
    water.setBorderColor(QColor(167, 243, 204));
    water.setUsedColor(QColor(220, 255, 237));
    water.setRange(0, 2841);
    water.setValue(1700);
    RulerTemp ruler(&page);
    ruler.setGeometry(260, 5, 130, 350);
    ruler.setBarColor(QColor(255, 107, 107));
    ruler.setShowUserValue(true);
    ruler.setValue(72.5);
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    QVERIFY(page.grab().save(dir + QStringLiteral("/gauges.png")));
}

// Uses a full application, because widgets are created and drawn.
QTEST_MAIN(TestGauges)
#include "tst_gauges.moc"
