/*
 * Tests WaveChart's five series buffers and its painting. Series are trimmed to what the plot
 * width holds once the widget has been painted. Filled series and out-of-range values are checked
 * pixel by pixel against the background, and one rendering is saved as a PNG. Every trimming test
 * renders once before adding data, because values added before any paint are expected to be
 * trimmed away entirely.
 */
#include "measure/WaveChart.h"

#include <QImage>
#include <QtTest>

class TestWaveChart : public QObject
{
    Q_OBJECT

private slots:
    void valuesBeforeTheFirstPaintAreTrimmedAway();
    void keepsWhatFitsThePlotWidth_data();
    void keepsWhatFitsThePlotWidth();
    void fifthSeriesIsTrimmedOnlyAtItsWindow();
    void emptyFirstSeriesDrawsNoSeriesWhenFilled();
    void filledSeriesReachesDownToThePlotBottom();
    void valuesOutsideTheRangeStayInsideThePlot();
    void snapshot();
};

namespace {

// grab() paints the widget into a pixmap; the tests read pixels from the converted image.
QImage render(WaveChart &chart)
{
    return chart.grab().toImage();
}

QVector<double> ramp(int n)
{
    QVector<double> values;
    for (int i = 0; i < n; ++i)
        values << i % 100;
    return values;
}

} // namespace

void TestWaveChart::valuesBeforeTheFirstPaintAreTrimmedAway()
{
    WaveChart chart;
    // Before any paint, even a single value is expected to be trimmed away.
    chart.addData(5.0);
    QVERIFY(chart.series(0).isEmpty());
}

void TestWaveChart::keepsWhatFitsThePlotWidth_data()
{
    QTest::addColumn<double>("yStep");
    QTest::addColumn<int>("kept");
    QTest::newRow("1 px") << 1.0 << 440;
    QTest::newRow("4 px") << 4.0 << 110;
}

void TestWaveChart::keepsWhatFitsThePlotWidth()
{
    QFETCH(double, yStep);
    QFETCH(int, kept);
    WaveChart chart;
    // 500 × 300 with the plot at (40, 40) and 440 × 240 leaves 40 px left and top and 20 px right
    // and bottom.
    chart.resize(500, 300);
    chart.setYStep(yStep);
    render(chart);
    QCOMPARE(chart.plotRect(), QRectF(40, 40, 440, 240));
    chart.setData2(ramp(600));
    // kept = 440 / yStep: 440 values at 1 px and 110 at 4 px, out of 600.
    QCOMPARE(chart.series(1).size(), kept);
    // The newest values stay.
    QCOMPARE(chart.series(1).first(), 0.0);
    chart.addData(7.0);
    // Series 0 was still empty, so after the paint one added value is all it holds.
    QCOMPARE(chart.series(0), QVector<double>{7.0});
}

void TestWaveChart::fifthSeriesIsTrimmedOnlyAtItsWindow()
{
    WaveChart chart;
    chart.resize(500, 300);
    chart.setYStep(10.0);
    render(chart);
    // At 10 px per value the 440 px plot holds 44. Series 4 is expected to keep all 119 values
    // below its window of 120, then drop to 44 on the 120th, with the value just added first.
    for (int i = 0; i < 119; ++i)
        chart.addData5(i);
    QCOMPARE(chart.series(4).size(), 119);
    chart.addData5(119);
    QCOMPARE(chart.series(4).size(), 44);
    QCOMPARE(chart.series(4).first(), 119.0);
    chart.addData5(120);
    QCOMPARE(chart.series(4).size(), 45);
}

void TestWaveChart::emptyFirstSeriesDrawsNoSeriesWhenFilled()
{
    WaveChart chart;
    chart.resize(500, 300);
    chart.setShowHLine(false);
    render(chart);
    // Only series 1 is set, at 50, while series 0 stays empty.
    chart.setData2(QVector<double>(400, 50.0));
    const QImage withoutFirst = render(chart);
    const QColor background(247, 254, 253);
    // Well inside the plot, below the line and in the area it would fill.
    QCOMPARE(withoutFirst.pixelColor(300, 250), background);
    QCOMPARE(withoutFirst.pixelColor(300, 160), background);

    chart.setData(QVector<double>(400, 10.0));
    // Once series 0 has values, the same lower point is painted.
    QVERIFY(render(chart).pixelColor(300, 250) != background);
}

void TestWaveChart::filledSeriesReachesDownToThePlotBottom()
{
    WaveChart chart;
    chart.resize(500, 300);
    chart.setShowHLine(false);
    chart.setShowPoint(false);
    render(chart);
    // Ten values at 50: the filled area spans x 471..480 from the middle of
    // the plot (y 160) down to its bottom (y 280).
    chart.setData(QVector<double>(10, 50.0));
    const QImage image = render(chart);
    const QColor background(247, 254, 253);
    QVERIFY(image.pixelColor(476, 220) != background);
    QVERIFY(image.pixelColor(476, 275) != background);
    QCOMPARE(image.pixelColor(476, 140), background);
    // x 440 is left of the ten values and y 140 is above the line at 160, so both stay background.
    QCOMPARE(image.pixelColor(440, 220), background);
}

void TestWaveChart::valuesOutsideTheRangeStayInsideThePlot()
{
    // A block at room temperature on a 40..110 chart, and an overshoot above it.
    WaveChart chart;
    chart.resize(500, 300);
    chart.setMinValue(40.0);
    chart.setMaxValue(110.0);
    const QImage empty = render(chart);
    chart.setData(QVector<double>(30, 25.0));
    chart.setData2(QVector<double>(30, 130.0));
    const QImage drawn = render(chart);
    // The plot spans x 40..480, y 40..280; the margins around it keep their looks.
    const QRect plot(40, 40, 441, 241);
    int changedInside = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // Inside the plot at least one pixel must change. Outside it every pixel must match
            // the empty chart, so 25 below and 130 above the 40..110 range are clipped to the
            // plot.
            if (plot.contains(x, y))
                changedInside += drawn.pixel(x, y) != empty.pixel(x, y);
            else
                QVERIFY2(drawn.pixel(x, y) == empty.pixel(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(changedInside > 0);
}

void TestWaveChart::snapshot()
{
    WaveChart chart;
    chart.resize(500, 300);
    chart.setSmooth(true);
    render(chart);
    QVector<double> a;
    QVector<double> b;
    for (int i = 0; i < 60; ++i) {
        a << 50 + 30 * std::sin(i / 6.0);
        b << 40 + 20 * std::cos(i / 9.0);
    }
    chart.setData(a);
    chart.setData2(b);
    // Writes to PCR_TEST_BINARY_DIR if it is set, else to the temp directory; only the save is
    // checked, and nothing compares the image.
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    QVERIFY(render(chart).save(dir + QStringLiteral("/wavechart.png")));
}

// A full application main rather than GUI-less, since grab() paints a widget.
QTEST_MAIN(TestWaveChart)
#include "tst_wavechart.moc"
