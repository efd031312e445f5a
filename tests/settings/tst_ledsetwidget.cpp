/*
 * Tests for the LED maintenance screen, where a test press drives the LED driver, the multiplexer
 * and the ADC directly over SPI and GPIO. A BoardBench with an instant clock supplies fake buses
 * and a photodiode whose reading is 1000 plus the channel. The SPI observer set in init keeps the
 * last grayscale frame sent to the LED driver and copies it at each ADC transfer, so a test can
 * tell which LEDs were lit at every conversion. The final test drops the bench and runs against
 * the simulator process instead.
 */
#include "../sim/SimProcess.h"
#include "BoardBench.h"
#include "TestRoot.h"
#include "instrument/GpioController.h"
#include "instrument/LEDController.h"
#include "instrument/TemperatureController.h"
#include "services/SystemConfig.h"
#include "settings/maintenance/LedSetWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {

const char kLedDriver[] = "/dev/spidev2.0";
const char kAdc[] = "/dev/spidev1.0";
// Only writes of this size to the LED driver are taken as grayscale frames; other writes to it do
// not change m_lastGrayscale.
const int kGrayscaleFrameBytes = 24;

} // namespace

// The LED test drives the LED driver, the multiplexer and the ADC itself;
// here they are the test's fakes, and once the simulator.
class TstLedSetWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void testLightsThePositionsLedAndChannel_data();
    void testLightsThePositionsLedAndChannel();
    void secondPressOnlyRestoresTheCaption();
    void countsWithoutReadingGiveAnEmptyReading();
    void emptyCountTakesAThousandConversions();
    void choosingAPositionShowsItsLevel();
    void allBlueAndAllGreen();
    void screenshot();
    void readsTheLitHoleOfTheSimulator();

private:
    LedSetWidget *enter();
    void choose(int well, int dye);
    template <class T>
    T *child(const char *name) { return LedSetWidget::GetInstance()->findChild<T *>(QLatin1String(name)); }

    QScopedPointer<BoardBench> m_bench;
    // The LEDs lit (bit i = LED i) by the last grayscale frame, and at each ADC transfer.
    QByteArray m_lastGrayscale;
    QList<QByteArray> m_grayscaleAtRead;
};

void TstLedSetWidget::init()
{
    m_bench.reset(new BoardBench(BoardBench::InstantClock));
    QVERIFY(m_bench->isValid());
    // Every conversion on channel c reads 1000 + c, so the shown result tells which channel was
    // read.
    m_bench->board().setPhotodiode([](int channel, int) { return 1000 + channel; });
    m_lastGrayscale.clear();
    m_grayscaleAtRead.clear();
    m_bench->spi().setObserver([this](const FakeSpiBus::Transfer &t) {
        if (t.device == QLatin1String(kLedDriver) && t.tx.size() == kGrayscaleFrameBytes)
            m_lastGrayscale = t.tx;
        else if (t.device == QLatin1String(kAdc))
            m_grayscaleAtRead << m_lastGrayscale;
    });
}

void TstLedSetWidget::cleanup()
{
    LedSetWidget::resetForTest();
    m_bench.reset();
}

LedSetWidget *TstLedSetWidget::enter()
{
    LedSetWidget *screen = LedSetWidget::GetInstance();
    screen->initWidget();
    return screen;
}

void TstLedSetWidget::choose(int well, int dye)
{
    child<QComboBox>("comboBox")->setCurrentIndex(well - 1);
    // Well 1 to 8 is list index 0 to 7; dye 2 (HEX) is index 1 and any other dye is index 0.
    child<QComboBox>("comboBox_2")->setCurrentIndex(dye == 2 ? 1 : 0);
}

void TstLedSetWidget::testLightsThePositionsLedAndChannel_data()
{
    QTest::addColumn<int>("well");
    QTest::addColumn<int>("dye");  // 1 FAM, 2 HEX
    QTest::addColumn<int>("led");
    QTest::addColumn<int>("channel");
    // Each row holds the LED and the channel for one position: positions 1 to 8 are wells 1 to 8
    // with FAM, and 9 to 16 the same wells with HEX.
    const int wiring[16][2] = {{1, 16}, {0, 14}, {6, 12}, {7, 10}, {2, 1},  {3, 3},  {4, 5},  {5, 7},
                               {9, 15}, {11, 13}, {15, 11}, {14, 9}, {8, 2}, {10, 4}, {12, 6}, {13, 8}};
    for (int p = 1; p <= 16; ++p) {
        const int well = (p - 1) % 8 + 1;
        const int dye = p > 8 ? 2 : 1;
        // For example p = 10 gives well 2, HEX, LED 11 and channel 13, in a row named HEX2.
        QTest::addRow("%s%d", dye == 2 ? "HEX" : "FAM", well) << well << dye << wiring[p - 1][0] << wiring[p - 1][1];
    }
}

void TstLedSetWidget::testLightsThePositionsLedAndChannel()
{
    QFETCH(int, well);
    QFETCH(int, dye);
    QFETCH(int, led);
    QFETCH(int, channel);
    enter();
    choose(well, dye);
    child<QSpinBox>("ampereSpinBox")->setValue(95);
    child<QToolButton>("toolButton")->click();

    const int position = dye == 2 ? well + 8 : well;
    // Running the test stores the spin box level for the position, where HEX adds 8 to the well.
    QCOMPARE(int(SystemConfig::GetInstance()->getSetLedLevel(static_cast<unsigned char>(position))), 95);
    // 80 conversions are taken, and at each one only that position's LED is lit.
    QCOMPARE(m_grayscaleAtRead.size(), 80);
    for (const QByteArray &lit : qAsConst(m_grayscaleAtRead))
        QCOMPARE(lit, LEDController::grayscaleFrame(1u << led));
    QCOMPARE(m_bench->board().lastChannel(), channel);
    // The LEDs are all off again once the test ends.
    QCOMPARE(m_lastGrayscale, LEDController::grayscaleFrame(0));
    // The shown result is four times the per-conversion reading: channel 13 shows 4 × 1013 = 4052.
    QCOMPARE(child<QLabel>("label_6")->text(), QString::number(4 * (1000 + channel)));
    QCOMPARE(child<QToolButton>("toolButton")->text(), QStringLiteral("停止测试"));
}

void TstLedSetWidget::secondPressOnlyRestoresTheCaption()
{
    enter();
    QToolButton *test = child<QToolButton>("toolButton");
    test->click();
    const int reads = m_grayscaleAtRead.size();
    // The second press changes the caption back without another conversion.
    test->click();
    QCOMPARE(test->text(), QStringLiteral("测试"));
    QCOMPARE(m_grayscaleAtRead.size(), reads);
}

void TstLedSetWidget::countsWithoutReadingGiveAnEmptyReading()
{
    enter();
    // Each of these counts ends with an empty result, no ADC transfer and all LEDs off; the second
    // click restores the caption before the next count.
    for (const char *count : {"10", "30", "0"}) {
        child<QLabel>("label_6")->setText(QStringLiteral("stale"));
        child<QLineEdit>("lineEdit")->setText(QLatin1String(count));
        QToolButton *test = child<QToolButton>("toolButton");
        test->click();
        QVERIFY(child<QLabel>("label_6")->text().isEmpty());
        QVERIFY(m_grayscaleAtRead.isEmpty());
        QCOMPARE(m_lastGrayscale, LEDController::grayscaleFrame(0));
        test->click();
    }
}

void TstLedSetWidget::emptyCountTakesAThousandConversions()
{
    enter();
    child<QLineEdit>("lineEdit")->clear();
    child<QToolButton>("toolButton")->click();
    QCOMPARE(m_grayscaleAtRead.size(), LedSetWidget::kDefaultCount);
    // With no count, kDefaultCount conversions run at the default position, well 1 FAM, channel
    // 16: 4 × 1016 = 4064.
    QCOMPARE(child<QLabel>("label_6")->text(), QString::number(4 * (1000 + 16)));
}

void TstLedSetWidget::choosingAPositionShowsItsLevel()
{
    // Position 11 is well 3 with HEX.
    SystemConfig::GetInstance()->setSetLedLevel(11, 60);
    enter();
    // A position with no stored level offers 80.
    QCOMPARE(child<QSpinBox>("ampereSpinBox")->value(), 80);
    choose(3, 2);
    QCOMPARE(child<QSpinBox>("ampereSpinBox")->value(), 60);
    child<QSpinBox>("ampereSpinBox")->setValue(70);
    choose(3, 1);
    // Only a test stores a level; a position never stored gets the default.
    QCOMPARE(int(SystemConfig::GetInstance()->getSetLedLevel(11)), 60);
    QCOMPARE(child<QSpinBox>("ampereSpinBox")->value(), 80);
    // The file's Led3Level reads the same 80 the screen offers for well 3 FAM.
    QCOMPARE(QSettings(SystemConfig::mainFilePath(), QSettings::IniFormat).value("LEDSetConfig/Led3Level").toInt(), 80);
}

void TstLedSetWidget::allBlueAndAllGreen()
{
    QPointer<LedSetWidget> screen = enter();
    child<QToolButton>("toolButton_3")->click();
    // One button lights LEDs 0 to 7, another LEDs 8 to 15, a third turns every LED off.
    QCOMPARE(m_lastGrayscale, LEDController::grayscaleFrame(0x00FF));
    child<QToolButton>("toolButton_4")->click();
    QCOMPARE(m_lastGrayscale, LEDController::grayscaleFrame(0xFF00));
    child<QToolButton>("toolButton_5")->click();
    QCOMPARE(m_lastGrayscale, LEDController::grayscaleFrame(0));
    child<QToolButton>("toolButton_4")->click();
    // Leaving switches nothing: the engineer may look at the lit LEDs.
    screen->quit();
    // quit() destroys the screen; the guarded pointer shows it is gone.
    QVERIFY(screen.isNull());
    // The last lit set, LEDs 8 to 15, is still lit after leaving.
    QCOMPARE(m_lastGrayscale, LEDController::grayscaleFrame(0xFF00));
}

void TstLedSetWidget::screenshot()
{
    Q_INIT_RESOURCE(resources);
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    LedSetWidget *screen = enter();
    // The readings vary by read index so the chart shows a varying line.
    m_bench->board().setPhotodiode([](int channel, int read) { return 1000 + channel + (read % 7) * 3; });
    // Shown first: the chart lays out its plot when painted.
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    // Enough conversions for the chart to take the readings' scale.
    child<QLineEdit>("lineEdit")->setText(QStringLiteral("300"));
    child<QToolButton>("toolButton")->click();
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(screen->grab().save(dir + QStringLiteral("/LedSetWidget.png")));
    qApp->setStyleSheet(QString());
}

void TstLedSetWidget::readsTheLitHoleOfTheSimulator()
{
    // From here the real drivers talk to the simulator rather than to the bench.
    m_bench->dropBoard();
    TestRoot simRoot;
    QVERIFY(simRoot.writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    SimProcess sim;
    // Well 3 HEX is hole 10: tube 2's HEX channel.
    QVERIFY(sim.start(simRoot, "{\"tubes\": [{\"tube\": 2, \"hex\": {\"shape\": \"flat\", \"baseline\": 1000}}]}"));
    // The simulator makes exported lines a moment after the export.
    LEDController().ledcontrollerInit();
    GpioController().Controlchannel(11);
    // The test waits until each of these lines has appeared under the simulator's root.
    for (int line : {20, 25, 26, 27, 30, 31})
        QTRY_VERIFY_WITH_TIMEOUT(simRoot.exists(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line)), 5000);

    enter();
    choose(3, 2);
    child<QToolButton>("toolButton")->click();
    const int lit = child<QLabel>("label_6")->text().toInt();
    // 1000 units at 200 counts each, over 2000 counts of dark level.
    QVERIFY2(lit > 150000, QByteArray::number(lit));

    // All dark after the test: the same channel reads its dark level.
    TemperatureController adc;
    const int dark = adc.readADCtest(1, TemperatureController::kAveragingMode, 0, TemperatureController::OSR_1, 40);
    // A 40-sample read on this ADC input, the one the lit test used, gives exactly the dark level
    // of 2000.
    QCOMPARE(dark, 2000);
    // The test resets the singletons itself, while the simulator root is still alive.
    LedSetWidget::resetForTest();
    SystemConfig::resetForTest();
}

QTEST_MAIN(TstLedSetWidget)
#include "tst_ledsetwidget.moc"
