#include "FifoGuard.h"
#include "SimProcess.h"
#include "TestRoot.h"
#include "sim/InstrumentSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

// The simulator's reading of the program's settings file (the sensor and fan
// variants and the serial port it models).
class TestSimSettings : public QObject
{
    Q_OBJECT

private slots:
    void readsTheVariantsWhenTheFileChanges();
    void pipeInPlaceOfTheFileIsNotRead();
    void simulatorStartsAndStopsBesideAPipe();
};

namespace {
const char kSettings[] = "/app/config/SystemConfig.ini";
}

void TestSimSettings::readsTheVariantsWhenTheFileChanges()
{
    TestRoot root;
    InstrumentSettings settings(root.root());
    QVERIFY(!settings.refresh());  // no file: the program's defaults
    QCOMPARE(settings.comPort(), 1);
    QVERIFY(root.writeFile(kSettings, "[FunVer]\nVer=1\n[COMConfig]\nCOM=3\n"));
    QVERIFY(settings.refresh());
    QCOMPARE(settings.fanVariant(), 1);
    QCOMPARE(settings.comPort(), 3);
    QVERIFY(!settings.refresh());
}

// A pipe where the settings file should be is never opened (opening it would
// wait for a writer): the values stay, and the simulator is told once.
void TestSimSettings::pipeInPlaceOfTheFileIsNotRead()
{
    TestRoot root;
    InstrumentSettings settings(root.root());
    QStringList notices;
    settings.notice = [&notices](const QString &text) { notices << text; };
    QVERIFY(root.writeFile(kSettings, "[FunVer]\nVer=1\n"));
    QVERIFY(settings.refresh());

    FifoGuard pipe(root.path(kSettings));
    QVERIFY(pipe.isValid());
    QVERIFY(!settings.refresh());
    QVERIFY(!settings.refresh());
    QCOMPARE(pipe.readersSeen(), 0);
    QCOMPARE(settings.fanVariant(), 1);
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains("not a regular file"), qPrintable(notices.first()));
}

// The simulator executable on a root whose settings file is a pipe: it
// starts, says why it does not read the file, and ends on SIGTERM.
void TestSimSettings::simulatorStartsAndStopsBesideAPipe()
{
    TestRoot root;
    FifoGuard pipe(root.path(kSettings));
    QVERIFY(pipe.isValid());
    SimProcess sim;
    QVERIFY2(sim.start(root), sim.output().constData());
    QCOMPARE(pipe.readersSeen(), 0);
    QVERIFY2(sim.output().contains("not a regular file"), sim.output().constData());
    sim.stop();
    QVERIFY(sim.finished());
    QVERIFY(sim.exitedNormally());
    QCOMPARE(sim.exitCode(), 0);
    QCOMPARE(pipe.readersSeen(), 0);
}

QTEST_GUILESS_MAIN(TestSimSettings)
#include "tst_simsettings.moc"
