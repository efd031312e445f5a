/*
 * Checks the PID tuning screen on a BoardBench with an instant clock, whose fake board feeds
 * temperatures and whose fake sysfs records GPIO and PWM writes. The static drive laws blockDrive,
 * lidDuty and fanDuty are checked directly against worked numbers. The rest goes through the
 * singleton screen: gain spin boxes saved to SystemConfig, a full-disk save, start and stop,
 * leaving while running, invalid readings, refused targets and a styled screenshot. The last test
 * replaces the fake board with the simulator process. expectRest defines the output state that
 * stopping and leaving must restore.
 */
#include "../sim/SimProcess.h"
#include "BoardBench.h"
#include "BoxResponder.h"
#include "FullDisk.h"
#include "TestRoot.h"
#include "services/SystemConfig.h"
#include "settings/maintenance/TempArgSetWidget.h"

#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <cmath>

// The tuning loop drives GPIO and PWM files and reads the ADC: the test's
// fakes stand in for the board, and once the simulator.
class TstTempArgSetWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void blockDriveLaw_data();
    void blockDriveLaw();
    void lidAndFanDriveLaws_data();
    void lidAndFanDriveLaws();
    void gainsShowAsRoundedHundredths();
    void saveSkipsAGainOutOfRange();
    void fullDiskSaveIsTold();
    void startAndStopLeaveEveryOutputAtRest();
    void leavingWhileRunningStopsEverything();
    void invalidReadingSwitchesItsDriveOff_data();
    void invalidReadingSwitchesItsDriveOff();
    void targetsOutOfReachAreRefused_data();
    void targetsOutOfReachAreRefused();
    void screenshot();
    void holdsTheSimulatedBlock();

private:
    TempArgSetWidget *enter();
    void expectRest();
    template <class T>
    T *child(const char *name) { return TempArgSetWidget::GetInstance()->findChild<T *>(QLatin1String(name)); }

    QScopedPointer<BoardBench> m_bench;
};

// A new bench for each test, with block and lid at 25 °C and heat sink at 30 °C. The first labels
// in startAndStopLeaveEveryOutputAtRest rest on these values.
void TstTempArgSetWidget::init()
{
    m_bench.reset(new BoardBench(BoardBench::InstantClock));
    QVERIFY(m_bench->isValid());
    m_bench->board().setTemperature(FakeBoard::Block, 25.0);
    m_bench->board().setTemperature(FakeBoard::LidOld, 25.0);
    m_bench->board().setTemperature(FakeBoard::HeatSink, 30.0);
}

void TstTempArgSetWidget::cleanup()
{
    // The screen singleton goes first, then the bench whose files it drives.
    TempArgSetWidget::resetForTest();
    m_bench.reset();
}

TempArgSetWidget *TstTempArgSetWidget::enter()
{
    TempArgSetWidget *screen = TempArgSetWidget::GetInstance();
    screen->initWidget();
    return screen;
}

// At rest GPIO 40 and 41 are low and PWM 5 and 6 are disabled. PWM 7 stays enabled at a fixed
// 30600, unlike the other two.
void TstTempArgSetWidget::expectRest()
{
    QCOMPARE(m_bench->sysfs().gpio(41), QByteArray("0"));
    QCOMPARE(m_bench->sysfs().gpio(40), QByteArray("0"));
    QCOMPARE(m_bench->sysfs().pwm(5, "enable"), QByteArray("0"));
    QCOMPARE(m_bench->sysfs().pwm(6, "enable"), QByteArray("0"));
    QCOMPARE(m_bench->sysfs().pwm(7, "duty_cycle"), QByteArray("30600"));
    QCOMPARE(m_bench->sysfs().pwm(7, "enable"), QByteArray("1"));
}

void TstTempArgSetWidget::blockDriveLaw_data()
{
    // All rows use a period of 20000 and fit duty = |out| × 0.8 × 20000: 0.5 gives 8000, ±1.0
    // gives 16000. The sign picks heating or cooling, and zero counts as heating.
    QTest::addColumn<double>("out");
    QTest::addColumn<bool>("heat");
    QTest::addColumn<unsigned>("duty");
    QTest::newRow("half heat") << 0.5 << true << 8000u;
    QTest::newRow("full cool") << -1.0 << false << 16000u;
    QTest::newRow("zero counts as heat") << 0.0 << true << 0u;
    QTest::newRow("full heat") << 1.0 << true << 16000u;
}

void TstTempArgSetWidget::blockDriveLaw()
{
    QFETCH(double, out);
    QFETCH(bool, heat);
    QFETCH(unsigned, duty);
    const TempArgSetWidget::BlockDrive drive = TempArgSetWidget::blockDrive(out, 20000);
    QCOMPARE(drive.heat, heat);
    QCOMPARE(drive.duty, duty);
}

void TstTempArgSetWidget::lidAndFanDriveLaws_data()
{
    QTest::addColumn<double>("out");
    QTest::addColumn<int>("lid");
    QTest::addColumn<unsigned>("fanVariant0");
    QTest::addColumn<unsigned>("fanOther");
    // Lid duty is out × 10000000 for positive demand and 0 otherwise. Variant-0 fan duty is (0.9 −
    // 0.8 × |out|) × 40000 for negative demand: −0.5 gives 0.5 × 40000 = 20000. Zero and positive
    // demand give 0.9 × 40000 = 36000. The other fan is 0 while heating and 40000 otherwise.
    QTest::newRow("half") << 0.5 << 5000000 << 36000u << 0u;
    QTest::newRow("zero") << 0.0 << 0 << 36000u << 40000u;
    // (0.9 - 0.8) x 40000 lies just below 4000 in double precision: truncated, as the run engine does.
    QTest::newRow("full demand") << -1.0 << 0 << 3999u << 40000u;
    QTest::newRow("half demand") << -0.5 << 0 << 20000u << 40000u;
}

void TstTempArgSetWidget::lidAndFanDriveLaws()
{
    QFETCH(double, out);
    QFETCH(int, lid);
    QFETCH(unsigned, fanVariant0);
    QFETCH(unsigned, fanOther);
    QCOMPARE(TempArgSetWidget::lidDuty(out), lid);
    QCOMPARE(TempArgSetWidget::fanDuty(out, true), fanVariant0);
    QCOMPARE(TempArgSetWidget::fanDuty(out, false), fanOther);
}

void TstTempArgSetWidget::gainsShowAsRoundedHundredths()
{
    SystemConfig *config = SystemConfig::GetInstance();
    // In double precision 0.29 × 100 is 28.999999999999996, so the box showing 29 proves the value
    // is rounded, not truncated.
    config->setHeatColdP(0.29);
    enter();
    QCOMPARE(child<QSpinBox>("nu_pSetBox")->value(), 29);
    // The defaults of the other five.
    QCOMPARE(child<QSpinBox>("nu_iSetBox")->value(), 7000);
    QCOMPARE(child<QSpinBox>("nu_dSetBox")->value(), 16);
    QCOMPARE(child<QSpinBox>("nu_pSetBox_2")->value(), 35);
    QCOMPARE(child<QSpinBox>("nu_iSetBox_2")->value(), 10000);
    QCOMPARE(child<QSpinBox>("nu_dSetBox_2")->value(), 108);
    // Saving writes the gain back as the text 0.29, not as a float carrying extra digits.
    child<QToolButton>("btnPIDsave")->click();
    QCOMPARE(QSettings(SystemConfig::mainFilePath(), QSettings::IniFormat).value("MachinePID/HeatColdP").toString(),
             QStringLiteral("0.29"));
}

void TstTempArgSetWidget::saveSkipsAGainOutOfRange()
{
    enter();
    // The box takes 10001, which save skips, so FunP keeps its stored 0.35. The other two are
    // still divided by 100: 5000 gives 50.0 and 55 gives 0.55.
    child<QSpinBox>("nu_pSetBox_2")->setValue(10001);
    child<QSpinBox>("nu_iSetBox_2")->setValue(5000);
    child<QSpinBox>("nu_pSetBox")->setValue(55);
    child<QToolButton>("btnPIDsave")->click();
    SystemConfig *config = SystemConfig::GetInstance();
    QCOMPARE(config->getFunP(), 0.35);
    QCOMPARE(config->getFunI(), 50.0);
    QCOMPARE(config->getHeatColdP(), 0.55);
}

// Constants the disk cannot take are not kept as if saved: the shared box
// says so, once for the six; saved again with room, they are on disk.
void TstTempArgSetWidget::fullDiskSaveIsTold()
{
    // FullDisk refuses writes under /app/config only inside the braces. The second save, outside
    // them, writes the file without showing another box.
    enter();
    child<QSpinBox>("nu_pSetBox")->setValue(55);
    BoxResponder responder(QStringLiteral("yesBtn"));
    {
        FullDisk full(m_bench->root.path("/app/config"));
        child<QToolButton>("btnPIDsave")->click();
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("设置保存失败！新值在关机前有效，下次保存成功时一并写入。")});

    child<QToolButton>("btnPIDsave")->click();
    QCOMPARE(responder.count(), 1);
    QVERIFY(m_bench->root.readFile("/app/config/SystemConfig.ini").contains("HeatColdP=0.55\n"));
}

void TstTempArgSetWidget::startAndStopLeaveEveryOutputAtRest()
{
    TempArgSetWidget *screen = enter();
    // Targets of 95 and 105 lie far above the 25 °C starting readings.
    child<QSpinBox>("nu_tempBox")->setValue(95);
    child<QSpinBox>("nu_tempBox_2")->setValue(105);
    QToolButton *test = child<QToolButton>("btnPIDset");
    test->click();
    QCOMPARE(test->text(), QStringLiteral("停止"));
    QVERIFY(screen->isRunning());
    // Three heat-sink reads mean at least three ticks have run before outputs are checked.
    QTRY_VERIFY_WITH_TIMEOUT(m_bench->board().reads(FakeBoard::HeatSink) >= 3, 10000);
    QCOMPARE(child<QLabel>("label")->text(), QStringLiteral("25.00"));
    QCOMPARE(child<QLabel>("label_5")->text(), QStringLiteral("25.00"));
    // Far below both targets: the block heats, the lid heater runs.
    QCOMPARE(m_bench->sysfs().gpio(41), QByteArray("1"));
    QCOMPARE(m_bench->sysfs().gpio(40), QByteArray("0"));
    QCOMPARE(m_bench->sysfs().pwm(5, "enable"), QByteArray("1"));
    QVERIFY(m_bench->sysfs().pwm(5, "duty_cycle").toInt() > 0);
    QVERIFY(m_bench->sysfs().pwm(6, "duty_cycle").toInt() > 0);
    // While the loop runs PWM 7 has a period of 40000, the scale of the fan duties above.
    QCOMPARE(m_bench->sysfs().pwm(7, "period"), QByteArray("40000"));

    test->click();
    QCOMPARE(test->text(), QStringLiteral("测试"));
    QVERIFY(!screen->isRunning());
    expectRest();
}

void TstTempArgSetWidget::leavingWhileRunningStopsEverything()
{
    // QPointer turns null once quit deletes the screen, which the next check relies on.
    QPointer<TempArgSetWidget> screen = enter();
    child<QToolButton>("btnPIDset")->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_bench->board().reads(FakeBoard::HeatSink) >= 2, 10000);
    screen->quit();
    QVERIFY(screen.isNull());
    expectRest();
    // No new block reads after 50 ms shows the loop's timer died with the screen.
    const int reads = m_bench->board().reads(FakeBoard::Block);
    QTest::qWait(50);
    QCOMPARE(m_bench->board().reads(FakeBoard::Block), reads);
}

void TstTempArgSetWidget::invalidReadingSwitchesItsDriveOff_data()
{
    QTest::addColumn<int>("input");
    QTest::newRow("block") << int(FakeBoard::Block);
    QTest::newRow("lid") << int(FakeBoard::LidOld);
}

void TstTempArgSetWidget::invalidReadingSwitchesItsDriveOff()
{
    QFETCH(int, input);
    // The first tick reads well; from then on the sensor gives no reading.
    m_bench->board().setTemperature(FakeBoard::Input(input), [](int read) { return read < 1 ? 25.0 : std::nan(""); });
    enter();
    child<QToolButton>("btnPIDset")->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_bench->board().reads(FakeBoard::HeatSink) >= 3, 10000);
    // The screen's timer is stopped so no further tick changes the outputs while they are checked.
    TempArgSetWidget::GetInstance()->findChild<QTimer *>()->stop();

    const bool block = input == FakeBoard::Block;
    // A bad block reading disables PWM 5 and drops GPIO 40 and 41 while the lid PWM runs on. A bad
    // lid reading disables PWM 6 and keeps the block heating. Either way the label shows 20001.00.
    QCOMPARE(m_bench->sysfs().pwm(5, "enable"), QByteArray(block ? "0" : "1"));
    QCOMPARE(m_bench->sysfs().pwm(6, "enable"), QByteArray(block ? "1" : "0"));
    if (block) {
        QCOMPARE(m_bench->sysfs().gpio(41), QByteArray("0"));
        QCOMPARE(m_bench->sysfs().gpio(40), QByteArray("0"));
        QCOMPARE(child<QLabel>("label")->text(), QStringLiteral("20001.00"));
    } else {
        QCOMPARE(m_bench->sysfs().gpio(41), QByteArray("1"));
        QCOMPARE(child<QLabel>("label_5")->text(), QStringLiteral("20001.00"));
    }
}

void TstTempArgSetWidget::targetsOutOfReachAreRefused_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("lid");
    // A block target of 108 or 34, or a lid target of 107, is refused.
    QTest::newRow("block too hot") << 108 << 95;
    QTest::newRow("block too cold") << 34 << 95;
    QTest::newRow("lid too hot") << 95 << 107;
}

void TstTempArgSetWidget::targetsOutOfReachAreRefused()
{
    QFETCH(int, block);
    QFETCH(int, lid);
    TempArgSetWidget *screen = enter();
    child<QSpinBox>("nu_tempBox")->setValue(block);
    child<QSpinBox>("nu_tempBox_2")->setValue(lid);
    // take() empties the recorded sysfs writes, so the empty check after the click proves the
    // refused start wrote nothing.
    m_bench->sysfs().take();
    QToolButton *test = child<QToolButton>("btnPIDset");
    test->click();
    QCOMPARE(test->text(), QStringLiteral("测试"));
    QVERIFY(!screen->isRunning());
    QCOMPARE(child<QLabel>("infoLabel")->text(), QStringLiteral("目标温度超出范围"));
    QVERIFY(m_bench->sysfs().take().isEmpty());
    QVERIFY(m_bench->root.debugLogContains(QStringLiteral("PID test refused")));

    // Within reach again: the loop starts and the notice goes.
    child<QSpinBox>("nu_tempBox")->setValue(TempArgSetWidget::kBlockTargetMax);
    child<QSpinBox>("nu_tempBox_2")->setValue(TempArgSetWidget::kLidTargetMax);
    test->click();
    QVERIFY(screen->isRunning());
    QVERIFY(child<QLabel>("infoLabel")->text().isEmpty());
}

void TstTempArgSetWidget::screenshot()
{
    Q_INIT_RESOURCE(resources);
    // The application style sheet is applied so the image looks as it does on the device. It is
    // cleared at the end so later tests keep the default style.
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    // The readings climb with each read, 0.5 °C for the block and 0.4 °C for the lid, so the chart
    // has a slope to draw.
    m_bench->board().setTemperature(FakeBoard::Block, [](int read) { return 45.0 + read * 0.5; });
    m_bench->board().setTemperature(FakeBoard::LidOld, [](int read) { return 60.0 + read * 0.4; });
    TempArgSetWidget *screen = enter();
    // Shown first: the chart keeps as many values as its plot is wide.
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    child<QToolButton>("btnPIDset")->click();
    // Waiting for 80 block reads fills the chart before the loop is stopped and the widget
    // grabbed.
    QTRY_VERIFY_WITH_TIMEOUT(m_bench->board().reads(FakeBoard::Block) >= 80, 20000);
    child<QToolButton>("btnPIDset")->click();
    // Images go to PCR_TEST_BINARY_DIR/screenshots, or to a screenshots folder under the temp path
    // when that variable is unset.
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(screen->grab().save(dir + QStringLiteral("/TempArgSetWidget.png")));
    qApp->setStyleSheet(QString());
}

void TstTempArgSetWidget::holdsTheSimulatedBlock()
{
    // The fake board is dropped and a separate root holding only the ISN is handed to the
    // simulator, starting at an ambient of 26 °C.
    m_bench->dropBoard();
    TestRoot simRoot;
    QVERIFY(simRoot.writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    SimProcess sim;
    QVERIFY(sim.start(simRoot, "{\"ambient\": 26.0}"));

    TempArgSetWidget *screen = enter();
    QToolButton *test = child<QToolButton>("btnPIDset");
    test->click();
    // The simulator reads the block's drive from the PWM files and heats it.
    QTRY_VERIFY_WITH_TIMEOUT(simRoot.readFile("/sys/class/pwm/pwmchip5/pwm0/duty_cycle").toInt() > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>("label")->text().isEmpty(), 10000);
    const double first = child<QLabel>("label")->text().toDouble();
    // The first reading must lie near ambient, and it must then rise by more than 1 °C within 20 s
    // while the loop drives the block.
    QVERIFY2(first > 24.0 && first < 40.0, qPrintable(child<QLabel>("label")->text()));
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>("label")->text().toDouble() > first + 1.0, 20000);
    test->click();
    // Stopping must disable both PWM 5 and PWM 6 in the simulator's own files.
    QCOMPARE(simRoot.readFile("/sys/class/pwm/pwmchip5/pwm0/enable"), QByteArray("0"));
    QCOMPARE(simRoot.readFile("/sys/class/pwm/pwmchip6/pwm0/enable"), QByteArray("0"));
    QVERIFY(!screen->isRunning());
    // Both singletons are reset here, while simRoot and the simulator are still in scope.
    TempArgSetWidget::resetForTest();
    SystemConfig::resetForTest();
}

QTEST_MAIN(TstTempArgSetWidget)
#include "tst_tempargsetwidget.moc"
