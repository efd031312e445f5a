/*
 * Tests TouchCalibration: the per-point tolerance, the target layout and a full five-tap run that
 * ends in a confirmation box. Each test gets a fresh TestRoot for its files and a reset
 * PointerCalibration singleton. The POINTERCAL_FILE and TSLIB_CALIBFILE environment variables
 * point the code at files under that root. The full run checks whether the new calibration is kept
 * and written to both files, or discarded with the old file left as it was.
 */
#include "BoxResponder.h"
#include "TestRoot.h"
#include "frame/widgets/PointerCalibration.h"
#include "frame/widgets/TouchCalibration.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest>

namespace {

// One raw reading per target, in target order; each counts as a good tap for its target.
const QPoint kGoodReadings[] = {QPoint(3500, 700), QPoint(3500, 3500), QPoint(500, 3500), QPoint(500, 700),
                                QPoint(2000, 2000)};

void tap(QWidget *w, const QPoint &reading)
{
    // Only a release event is sent, carrying the raw reading as its position.
    QMouseEvent e(QEvent::MouseButtonRelease, reading, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestTouchCalibration : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tolerance_data();
    void tolerance();
    void targetsOnTheInstrumentScreen();
    void fullRun_data();
    void fullRun();

private:
    QScopedPointer<TestRoot> m_root;
};

void TestTouchCalibration::init()
{
    m_root.reset(new TestRoot);
    PointerCalibration::resetForTest();
    qputenv("POINTERCAL_FILE", "/etc/pointercal");
    qputenv("TSLIB_CALIBFILE", "/etc/ts_calib");
}

void TestTouchCalibration::cleanup()
{
    qunsetenv("POINTERCAL_FILE");
    qunsetenv("TSLIB_CALIBFILE");
    PointerCalibration::resetForTest();
    m_root.reset();
}

void TestTouchCalibration::tolerance_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QPoint>("reading");
    QTest::addColumn<bool>("passes");

    // A reading passes when it is off by at most 150 on each axis; 151 off on either axis fails.
    QTest::newRow("both 150 off") << 0 << QPoint(3650, 850) << true;
    QTest::newRow("x 151 off") << 0 << QPoint(3651, 700) << false;
    QTest::newRow("y 151 under") << 2 << QPoint(500, 3349) << false;
    QTest::newRow("150 under") << 4 << QPoint(1850, 1850) << true;
}

void TestTouchCalibration::tolerance()
{
    QFETCH(int, target);
    QFETCH(QPoint, reading);
    QFETCH(bool, passes);

    TouchCalibration dialog;
    QCOMPARE(dialog.isCalibrationSuccess(target, reading), passes);
    // A failure sticks for the rest of the run.
    QCOMPARE(dialog.isCalibrationSuccess(target, kGoodReadings[target]), passes);
}

void TestTouchCalibration::targetsOnTheInstrumentScreen()
{
    const QVector<QPoint> expected{QPoint(102, 60), QPoint(102, 540), QPoint(922, 540), QPoint(922, 60),
                                   QPoint(512, 300)};
    // For 1024 x 600 the corners sit 10% in from each edge (102, 60 and 922, 540). The order is
    // top-left, bottom-left, bottom-right, top-right, then the centre.
    QCOMPARE(TouchCalibration::targetPoints(QSize(1024, 600)), expected);
}

void TestTouchCalibration::fullRun_data()
{
    QTest::addColumn<int>("badTap"); // -1: every reading good
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("tslibSet");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("kept");

    // The exec result tells whether all taps passed, whatever the answer. Only a pass answered
    // with the save button keeps the new calibration.
    QTest::newRow("pass, yes: kept and copied") << -1 << "saveBtn" << true << 1 << true;
    QTest::newRow("pass, no: restored") << -1 << "cancelBtn" << true << 1 << false;
    QTest::newRow("one bad tap, yes: restored") << 2 << "saveBtn" << true << 0 << false;
    // With TSLIB_CALIBFILE unset, the calibration is still kept but the tslib file is left
    // untouched.
    QTest::newRow("pass, yes, no tslib file named") << -1 << "saveBtn" << false << 1 << true;
}

void TestTouchCalibration::fullRun()
{
    QFETCH(int, badTap);
    QFETCH(QString, answer);
    QFETCH(bool, tslibSet);
    QFETCH(int, result);
    QFETCH(bool, kept);

    if (!tslibSet)
        qunsetenv("TSLIB_CALIBFILE");
    const QByteArray oldCalibration("old calibration\n");
    QVERIFY(m_root->writeFile(QStringLiteral("/etc/pointercal"), oldCalibration));
    QVERIFY(m_root->writeFile(QStringLiteral("/etc/ts_calib"), QByteArray("tslib before\nsecond line\n")));
    PointerCalibration *pointer = PointerCalibration::instance();

    TouchCalibration dialog;
    const QVector<QPoint> targets = TouchCalibration::targetPoints(QGuiApplication::primaryScreen()->geometry().size());
    QList<int> shown;
    QScopedPointer<BoxResponder> responder;
    // The zero-delay timer runs once exec() has started its event loop, so the taps reach the
    // dialog while it is modal.
    QTimer::singleShot(0, this, [&] {
        for (int i = 0; i < 5; ++i) {
            shown << dialog.currentTarget();
            // Adding 400 to x puts the bad tap well past the 150 tolerance.
            tap(&dialog, i == badTap ? kGoodReadings[i] + QPoint(400, 0) : kGoodReadings[i]);
        }
        // The confirmation comes once the taps are over.
        responder.reset(new BoxResponder(answer));
    });
    // The confirmation box appears after the fifth tap even when a tap failed, so every row
    // answers it exactly once.
    QCOMPARE(dialog.exec(), result);

    QCOMPARE(shown, (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(responder->count(), 1);
    QCOMPARE(responder->texts(), QStringList{QStringLiteral("是否确认修改")});

    const QByteArray stored = m_root->readFile(QStringLiteral("/etc/pointercal"));
    const QByteArray tslib = m_root->readFile(QStringLiteral("/etc/ts_calib"));
    if (kept) {
        QVERIFY(pointer->isCalibrated());
        // The expected readings are not exactly affine to the targets: the
        // best fit leaves the centre a few pixels off, the corners closer.
        for (int i = 0; i < 5; ++i)
            QVERIFY((pointer->transform(kGoodReadings[i]) - targets[i]).manhattanLength() <= (i == 4 ? 15 : 4));
        QVERIFY(stored != oldCalibration);
        // The stored calibration is a single line, and the tslib file gets an exact copy when one
        // is named.
        QCOMPARE(stored.count('\n'), 1);
        QCOMPARE(tslib, tslibSet ? stored : QByteArray("tslib before\nsecond line\n"));
    } else {
        QVERIFY(!pointer->isCalibrated());
        // A discarded run leaves the transform as identity: a reading maps to itself.
        QCOMPARE(pointer->transform(QPoint(3500, 700)), QPoint(3500, 700));
        QCOMPARE(stored, oldCalibration);
        QCOMPARE(tslib, QByteArray("tslib before\nsecond line\n"));
    }
}

QTEST_MAIN(TestTouchCalibration)
#include "tst_touchcalibration.moc"
