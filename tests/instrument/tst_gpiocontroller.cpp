/*
 * Tests GpioController against a private test root. Each test builds a SysfsJournal over the
 * root's sysfs folders and calls one controller method. It then checks which files were written,
 * in order, and what they hold. Where relevant it also checks the debug log and captured standard
 * output. init() gives every test a fresh root, command runner, debug log and settings, and
 * installs the debug message handler; cleanup() undoes these.
 */
#include "FakeCommandRunner.h"
#include "StdStreamCapture.h"
#include "SysfsJournal.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "instrument/GpioController.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"

#include <QDir>
#include <QtTest>

class TestGpioController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlchannelSelectsMultiplexerCode_data();
    void controlchannelSelectsMultiplexerCode();
    void controlchannelExportsOnlyMissingLines();
    void pwmOutputsWriteTextsInOrder_data();
    void pwmOutputsWriteTextsInOrder();
    void stopOperationsDisableTheirOutput();
    void fanRestsByVariant_data();
    void fanRestsByVariant();
    void failingFileIsLoggedAndLaterFilesWritten();
    void missingLineLogsBothFiles();

private:
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
};

void TestGpioController::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
    installDebugMessageHandler();
}

void TestGpioController::cleanup()
{
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
    m_runner.reset();
    m_root.reset();
}

void TestGpioController::controlchannelSelectsMultiplexerCode_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("lines"); // values of lines 27, 26, 30, 31
    QTest::newRow("channel 1") << 1 << QByteArray("0000");
    QTest::newRow("channel 16") << 16 << QByteArray("1111");
    QTest::newRow("channel 6") << 6 << QByteArray("0101");
    QTest::newRow("channel 0 wraps to code 255") << 0 << QByteArray("1111");
    QTest::newRow("channel 17 acts as 1") << 17 << QByteArray("0000");
}

void TestGpioController::controlchannelSelectsMultiplexerCode()
{
    QFETCH(int, channel);
    QFETCH(QByteArray, lines);
    // The default lines include 26, 27, 30 and 31, so no export is expected. Each line's direction
    // is written before its value.
    SysfsJournal sysfs(*m_root);
    GpioController().Controlchannel(static_cast<unsigned char>(channel));

    const int order[4] = {27, 26, 30, 31};
    QStringList expected;
    QByteArray got;
    for (int line : order) {
        expected << QStringLiteral("/sys/class/gpio/gpio%1/direction").arg(line)
                 << QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line);
        // Values are joined in the table's line order, to compare with the row's four characters.
        got += sysfs.gpio(line);
        QCOMPARE(sysfs.value(QStringLiteral("/sys/class/gpio/gpio%1/direction").arg(line)), QByteArray("out"));
    }
    QCOMPARE(sysfs.take(), expected);
    QCOMPARE(got, lines);
    QVERIFY(m_root->debugLogContains(QStringLiteral("Controlchannel %1").arg(channel)));
}

void TestGpioController::controlchannelExportsOnlyMissingLines()
{
    SysfsJournal sysfs(*m_root, {26, 30, 31});
    QByteArray printed;
    {
        StdStreamCapture out(1);
        GpioController().Controlchannel(3);
        printed = out.text();
    }
    // The expected text is exactly what the controller prints when it exports a line.
    QCOMPARE(printed, QByteArray("creatr gpio27\n"));
    QCOMPARE(sysfs.value("/sys/class/gpio/export"), QByteArray("27"));
    // Only the first write is pinned here: the export comes before anything else.
    QCOMPARE(sysfs.take().first(), QStringLiteral("/sys/class/gpio/export"));

    sysfs.watch(QStringLiteral("/sys/class/gpio/gpio27")); // the kernel made the line
    {
        StdStreamCapture out(1);
        // With the folder now present, the same call must neither print nor export.
        GpioController().Controlchannel(3);
        printed = out.text();
    }
    QCOMPARE(printed, QByteArray());
    QVERIFY(!sysfs.take().contains(QStringLiteral("/sys/class/gpio/export")));
}

void TestGpioController::pwmOutputsWriteTextsInOrder_data()
{
    QTest::addColumn<int>("chip");
    QTest::newRow("block") << 5;
    QTest::newRow("lid") << 6;
    QTest::newRow("fan") << 7;
}

void TestGpioController::pwmOutputsWriteTextsInOrder()
{
    QFETCH(int, chip);
    SysfsJournal sysfs(*m_root);
    GpioController gpio;
    if (chip == 5)
        gpio.procPWM(20000, 5000);
    else if (chip == 6)
        gpio.procLidPWM(20000, 5000);
    else
        gpio.procFunPWM(20000, 5000);

    const QString base = QStringLiteral("/sys/class/pwm/pwmchip%1/pwm0/").arg(chip);
    // The exact order is asserted: period, then duty_cycle, then enable, with nothing else
    // written.
    QCOMPARE(sysfs.take(), QStringList({base + "period", base + "duty_cycle", base + "enable"}));
    QCOMPARE(sysfs.pwm(chip, "period"), QByteArray("20000"));
    QCOMPARE(sysfs.pwm(chip, "duty_cycle"), QByteArray("5000"));
    QCOMPARE(sysfs.pwm(chip, "enable"), QByteArray("1"));
}

void TestGpioController::stopOperationsDisableTheirOutput()
{
    SysfsJournal sysfs(*m_root);
    GpioController gpio;
    gpio.procPWM(20000, 5000);
    gpio.procLidPWM(10000000, 10);
    // Drops the start-up writes, so only the stops' writes are compared.
    sysfs.take();
    gpio.StopProcPWM();
    gpio.StopLidPWM();
    // Each stop writes only its own enable file and leaves duty_cycle as it was.
    QCOMPARE(sysfs.take(), QStringList({"/sys/class/pwm/pwmchip5/pwm0/enable", "/sys/class/pwm/pwmchip6/pwm0/enable"}));
    QCOMPARE(sysfs.pwm(5, "enable"), QByteArray("0"));
    QCOMPARE(sysfs.pwm(6, "enable"), QByteArray("0"));
    QCOMPARE(sysfs.pwm(5, "duty_cycle"), QByteArray("5000"));
    QVERIFY(m_root->debugLogContains("Debug: StopProcPWM"));
    QVERIFY(m_root->debugLogContains("Debug: StopLidPWM"));
}

void TestGpioController::fanRestsByVariant_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("duty");
    // The fan variant is set before the journal and controller are built. The rest duty is 30600
    // for variant 0 and the full 40000 period for variant 1.
    QTest::newRow("proportional fan") << 0 << QByteArray("30600");
    QTest::newRow("on-off fan") << 1 << QByteArray("40000");
}

void TestGpioController::fanRestsByVariant()
{
    QFETCH(int, variant);
    QFETCH(QByteArray, duty);
    SystemConfig::GetInstance()->setFunVer(variant);
    SysfsJournal sysfs(*m_root);
    GpioController().StopProcFunPWM();
    // Unlike the other PWM calls, this one first writes chip 7's export file, with 0.
    QCOMPARE(sysfs.take(), QStringList({"/sys/class/pwm/pwmchip7/export", "/sys/class/pwm/pwmchip7/pwm0/period",
                                        "/sys/class/pwm/pwmchip7/pwm0/duty_cycle",
                                        "/sys/class/pwm/pwmchip7/pwm0/enable"}));
    QCOMPARE(sysfs.value("/sys/class/pwm/pwmchip7/export"), QByteArray("0"));
    QCOMPARE(sysfs.pwm(7, "period"), QByteArray("40000"));
    QCOMPARE(sysfs.pwm(7, "duty_cycle"), duty);
    QCOMPARE(sysfs.pwm(7, "enable"), QByteArray("1"));
}

void TestGpioController::failingFileIsLoggedAndLaterFilesWritten()
{
    SysfsJournal sysfs(*m_root);
    // A folder in place of the file: it cannot be opened for writing.
    QVERIFY(QDir().mkpath(m_root->path("/sys/class/pwm/pwmchip5/pwm0/period")));
    GpioController().procPWM(20000, 5000);
    // period is absent from the writes, yet duty_cycle and enable still follow. The failure is
    // logged with its path and value.
    QCOMPARE(sysfs.take(), QStringList({"/sys/class/pwm/pwmchip5/pwm0/duty_cycle",
                                        "/sys/class/pwm/pwmchip5/pwm0/enable"}));
    QCOMPARE(sysfs.pwm(5, "duty_cycle"), QByteArray("5000"));
    QCOMPARE(sysfs.pwm(5, "enable"), QByteArray("1"));
    QVERIFY(m_root->debugLogContains("Debug: Unable to write /sys/class/pwm/pwmchip5/pwm0/period 20000"));
}

void TestGpioController::missingLineLogsBothFiles()
{
    SysfsJournal sysfs(*m_root, {});
    GpioController().ProcGpio(113, 1);
    QVERIFY(sysfs.take().isEmpty());
    QVERIFY(m_root->debugLogContains("Debug: Unable to direction a pin 113"));
    QVERIFY(m_root->debugLogContains("Debug: Unable to value a pin 113"));
    // The failed writes do not create the line's folder either.
    QVERIFY(!m_root->exists("/sys/class/gpio/gpio113"));
}

QTEST_GUILESS_MAIN(TestGpioController)
#include "tst_gpiocontroller.moc"
