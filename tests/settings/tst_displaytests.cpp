/*
 * Exercises four service screens and one drawing widget by feeding them synthetic mouse events and
 * inspecting their children. send routes a press or release to whichever child lies under a screen
 * point, as a finger would. requests flattens a QSignalSpy of switch signals into (id, argument)
 * pairs. The screens are singletons: tests reach them through GetInstance, make them quit by
 * hooking their own switch signal, and rely on the resetForTest calls in cleanup so each test
 * starts with a new instance. init gives each test a fresh file root and debug log, and the
 * calibration test reads that log back.
 */
#include "BoxResponder.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "frame/widgets/PointerCalibration.h"
#include "frame/widgets/TouchCalibration.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"
#include "settings/service/ButtunTest.h"
#include "settings/service/Form.h"
#include "settings/service/ScreenTestWidget.h"
#include "settings/user/TouchCalibrationWidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

using Request = QPair<int, QVariant>;

// Each spy entry holds the signal's two arguments; the first is read as an int id and the second
// is kept as it is.
QList<Request> requests(const QSignalSpy &spy)
{
    QList<Request> list;
    for (const QList<QVariant> &args : spy)
        list << Request(args.at(0).toInt(), args.at(1));
    return list;
}

// A finger at `pos` of the screen: the event goes to whatever widget lies there.
void send(QWidget *screen, QEvent::Type type, QPoint pos)
{
    // childAt returns the topmost child at that point; a point over no child goes to the screen
    // itself.
    QWidget *target = screen->childAt(pos);
    if (!target)
        target = screen;
    const QPoint local = target->mapFrom(screen, pos);
    // A release reports no button still held, while a press, double click or move reports the left
    // button down.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QColor fieldColour(ScreenTestWidget *screen)
{
    auto *label = screen->findChild<QLabel *>(QStringLiteral("label"));
    // An invalid colour comes back when the label does not fill its own background, so an
    // unpainted field fails every colour comparison.
    return label->autoFillBackground() ? label->palette().color(QPalette::Window) : QColor();
}

// Five raw readings, fed in this order as button releases into each calibration dialog.
const QPoint kGoodReadings[] = {QPoint(3500, 700), QPoint(3500, 3500), QPoint(500, 3500), QPoint(500, 700),
                                QPoint(2000, 2000)};

} // namespace

class TstDisplayTests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void colourTestSteps();
    void colourTestCountsOnlyPresses();
    void colourTestFromTheCorners_data();
    void colourTestFromTheCorners();
    void buttonGridCoversTheDisplay();
    void cellsToggle();
    void backButtonReturns();
    void calibrationScreenRunsTheDialog_data();
    void calibrationScreenRunsTheDialog();
    void demonstrationDrawsItsCurves();

private:
    QScopedPointer<TestRoot> m_root;
};

void TstDisplayTests::init()
{
    m_root.reset(new TestRoot);
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    DebugLog::resetForTest();
    installDebugMessageHandler();
    SystemConfig::resetForTest();
}

void TstDisplayTests::cleanup()
{
    ScreenTestWidget::resetForTest();
    ButtunTest::resetForTest();
    TouchCalibrationWidget::resetForTest();
    SystemConfig::resetForTest();
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_root.reset();
}

void TstDisplayTests::colourTestSteps()
{
    // Two visits: the second checks that a screen reached again after quitting starts over at
    // green.
    for (int visit = 0; visit < 2; ++visit) {
        QPointer<ScreenTestWidget> screen = ScreenTestWidget::GetInstance();
        screen->initWidget();
        QCOMPARE(screen->size(), QSize(1024, 600));
        QCOMPARE(screen->getNameStr(), QStringLiteral(" "));
        QCOMPARE(fieldColour(screen), QColor(Qt::green));
        // The main window leaves the screen when it asks for the menu.
        QSignalSpy spy(screen.data(), &IFunWidget::switchFunctionWidget);
        // The spy is connected first, so it records the request before this slot quits and deletes
        // the screen.
        connect(screen.data(), &IFunWidget::switchFunctionWidget, screen.data(), [&screen] { screen->quit(); });

        send(screen, QEvent::MouseButtonPress, QPoint(500, 300));
        // The release does not advance the colour; the press alone turned green to red.
        send(screen, QEvent::MouseButtonRelease, QPoint(500, 300));
        QCOMPARE(fieldColour(screen), QColor(Qt::red));
        send(screen, QEvent::MouseButtonPress, QPoint(10, 10));
        // Where the press lands does not matter: a point near the corner advances the colour just
        // as the centre did.
        QCOMPARE(fieldColour(screen), QColor(Qt::blue));
        QCOMPARE(spy.count(), 0);
        send(screen, QEvent::MouseButtonPress, QPoint(10, 10));
        // The press after blue asks for function 26 with argument -1.
        QCOMPARE(requests(spy), (QList<Request>{{26, QVariant(-1)}}));
        QVERIFY(screen.isNull());
    }
}

void TstDisplayTests::colourTestCountsOnlyPresses()
{
    ScreenTestWidget *screen = ScreenTestWidget::GetInstance();
    screen->initWidget();
    // A quick double tap: press, release, double click, release.
    send(screen, QEvent::MouseButtonPress, QPoint(300, 300));
    send(screen, QEvent::MouseButtonRelease, QPoint(300, 300));
    // The double click, its release and the move are all ignored, so the whole tap counts once and
    // the field is red, not blue.
    send(screen, QEvent::MouseButtonDblClick, QPoint(300, 300));
    send(screen, QEvent::MouseButtonRelease, QPoint(300, 300));
    send(screen, QEvent::MouseMove, QPoint(320, 310));
    QCOMPARE(fieldColour(screen), QColor(Qt::red));
}

void TstDisplayTests::colourTestFromTheCorners_data()
{
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("top left") << QPoint(0, 0);
    QTest::newRow("top right") << QPoint(1023, 0);
    QTest::newRow("bottom left") << QPoint(0, 599);
    QTest::newRow("bottom right") << QPoint(1023, 599);
}

void TstDisplayTests::colourTestFromTheCorners()
{
    QFETCH(QPoint, corner);
    ScreenTestWidget *screen = ScreenTestWidget::GetInstance();
    screen->initWidget();
    // send delivers to the label or to the screen, whichever lies under the corner pixel; either
    // way one press turns the field red.
    send(screen, QEvent::MouseButtonPress, corner);
    QCOMPARE(fieldColour(screen), QColor(Qt::red));
}

void TstDisplayTests::buttonGridCoversTheDisplay()
{
    ButtunTest *screen = ButtunTest::GetInstance();
    screen->initWidget();
    QCOMPARE(screen->objectName(), QStringLiteral("ButtunTest"));
    QCOMPARE(screen->getNameStr(), QStringLiteral(" "));

    const QList<QToolButton *> buttons = screen->findChildren<QToolButton *>();
    // 375 fits 15 rows of 40 pixels over the 600-pixel height, with 24 forty-pixel columns
    // reaching x = 960 plus one wider column.
    QCOMPARE(buttons.size(), 375);
    QSet<QString> names;
    for (QToolButton *b : buttons)
        names << b->objectName();
    // The names are unique, yet the numbering skips: _376 exists while _362 does not.
    QCOMPARE(names.size(), 375);
    QVERIFY(names.contains(QStringLiteral("btntest")) && names.contains(QStringLiteral("btntest_376")));
    QVERIFY(!names.contains(QStringLiteral("btntest_362")));

    // The back button is one of the grid's buttons, at the bottom of the wide column, and unlike
    // the cells it has text and cannot be checked.
    QToolButton *back = screen->backButton();
    QCOMPARE(back->objectName(), QStringLiteral("btntest_176"));
    QCOMPARE(back->geometry(), QRect(960, 560, 61, 40));
    QCOMPARE(back->text(), QStringLiteral("返回"));
    QVERIFY(!back->isCheckable());
    for (QToolButton *cell : screen->cells()) {
        QVERIFY(cell->isCheckable());
        QVERIFY(cell->text().isEmpty());
    }

    // Every 40-pixel cell centre and edge hits a button; the last three pixel columns hit none.
    for (int y = 0; y < 600; y += 13) {
        for (int x = 0; x < 1021; x += 17)
            QVERIFY2(qobject_cast<QToolButton *>(screen->childAt(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        // The wide column starts at 960 and is 61 pixels wide, so it ends at 1020 and pixels 1021
        // to 1023 lie outside every button.
        for (int x = 1021; x < 1024; ++x)
            QVERIFY(!screen->childAt(x, y));
    }
    QCOMPARE(screen->childAt(959, 599)->geometry(), QRect(920, 560, 40, 40));
    // The wide column's cells overlap by a pixel; the lower one lies on top.
    QCOMPARE(screen->childAt(1000, 40)->geometry(), QRect(960, 40, 61, 41));
    // The top cell of the wide column spans y 0 to 40, so only it covers pixel 39; at pixel 40 the
    // cell below already wins.
    QCOMPARE(screen->childAt(1000, 39)->geometry(), QRect(960, 0, 61, 41));
}

void TstDisplayTests::cellsToggle()
{
    ButtunTest *screen = ButtunTest::GetInstance();
    screen->initWidget();
    QToolButton *cell = qobject_cast<QToolButton *>(screen->childAt(100, 100));
    // A click on a checkable cell flips its check state, and a second click flips it back.
    QTest::mouseClick(cell, Qt::LeftButton);
    QVERIFY(cell->isChecked());
    QTest::mouseClick(cell, Qt::LeftButton);
    QVERIFY(!cell->isChecked());

    for (QToolButton *c : screen->cells())
        QTest::mouseClick(c, Qt::LeftButton);
    for (QToolButton *c : screen->cells())
        QVERIFY(c->isChecked());
    // Texts come again at the next showing; marks stay.
    screen->initWidget();
    QVERIFY(screen->cells().first()->isChecked());
}

void TstDisplayTests::backButtonReturns()
{
    QPointer<ButtunTest> screen = ButtunTest::GetInstance();
    screen->initWidget();
    // Marking cell 7 before leaving lets the check below show that a new instance does not carry
    // the mark over.
    QTest::mouseClick(screen->cells().at(7), Qt::LeftButton);
    QSignalSpy spy(screen.data(), &IFunWidget::switchFunctionWidget);
    connect(screen.data(), &IFunWidget::switchFunctionWidget, screen.data(), [&screen] { screen->quit(); });
    QTest::mouseClick(screen->backButton(), Qt::LeftButton);
    // The back button sends the same request, 26 with -1, as the last press of the colour test.
    QCOMPARE(requests(spy), (QList<Request>{{26, QVariant(-1)}}));
    QVERIFY(screen.isNull());

    // After quit the instance is gone, so GetInstance builds a new one whose cells all start
    // unchecked.
    ButtunTest *again = ButtunTest::GetInstance();
    for (QToolButton *c : again->cells())
        QVERIFY(!c->isChecked());
}

void TstDisplayTests::calibrationScreenRunsTheDialog_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("yes") << "saveBtn";
    QTest::newRow("no") << "cancelBtn";
}

void TstDisplayTests::calibrationScreenRunsTheDialog()
{
    QFETCH(QString, answer);
    // Both calibration file variables are set before PointerCalibration is reset; at the end it is
    // reset and both are unset again, so later tests see neither.
    qputenv("POINTERCAL_FILE", "/etc/pointercal");
    qputenv("TSLIB_CALIBFILE", "/etc/ts_calib");
    PointerCalibration::resetForTest();

    QPointer<TouchCalibrationWidget> screen = TouchCalibrationWidget::GetInstance();
    screen->initWidget();
    QCOMPARE(screen->getNameStr(), QStringLiteral("触摸屏校准"));
    QCOMPARE(screen->findChild<QToolButton *>(QStringLiteral("btn_calibrate"))->text(), QStringLiteral("开始校准"));

    QScopedPointer<BoxResponder> responder;
    int dialogs = 0;
    // Twice in a row: each press runs a calibration of its own.
    for (int run = 0; run < 2; ++run) {
        // The zero-delay timer can only find the dialog while the click is still running its modal
        // loop, so the count of two below shows that each press opened one.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TouchCalibration *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++dialogs;
            for (const QPoint &reading : kGoodReadings) {
                QMouseEvent e(QEvent::MouseButtonRelease, reading, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(dialog, &e);
            }
            // The responder is made only after the readings, to answer the box that follows the
            // calibration; the scoped pointer keeps it alive past this lambda.
            responder.reset(new BoxResponder(answer));
        });
        screen->findChild<QToolButton *>(QStringLiteral("btn_calibrate"))->click();
        QVERIFY(screen);
    }
    QCOMPARE(dialogs, 2);

    QStringList marks;
    // Only the start and end marks are kept, in log order, so the expected list requires the two
    // runs not to overlap.
    for (const QString &line : m_root->debugLogLines()) {
        if (line.contains(QLatin1String("Calibration start ...")) || line.contains(QLatin1String("Calibration end ...")))
            marks << (line.contains(QLatin1String("start")) ? "start" : "end");
    }
    QCOMPARE(marks, (QStringList{"start", "end", "start", "end"}));

    screen->quit();
    QVERIFY(screen.isNull());
    // quit writes its own line to the debug log as it deletes the screen.
    QVERIFY(m_root->debugLogContains(QStringLiteral("this is touchCalibrationWidget quit")));
    PointerCalibration::resetForTest();
    qunsetenv("POINTERCAL_FILE");
    qunsetenv("TSLIB_CALIBFILE");
}

// The random curve runs left to right through its points in the upper half;
// the star's curve is closed through its eight points in the lower half;
// both are drawn.
void TstDisplayTests::demonstrationDrawsItsCurves()
{
    Form form;
    // At 600 by 400 the upper and lower halves checked below are each 600 by 200.
    form.resize(600, 400);
    const QList<QPointF> random = form.randomPoints();
    const QList<QPointF> star = form.starPoints();
    QVERIFY(random.size() > 2);
    QCOMPARE(star.size(), 8);
    for (int i = 0; i < random.size(); ++i) {
        QVERIFY(QRectF(0, 0, 600, 200).contains(random.at(i)));
        if (i > 0)
            QVERIFY(random.at(i).x() > random.at(i - 1).x());
    }
    // The star is centred in the lower half.
    const QPointF centre(300, 300);
    for (int i = 0; i < star.size(); ++i) {
        QVERIFY(QRectF(0, 200, 600, 200).contains(star.at(i)));
        // Tips and inner corners alternate.
        const auto radius = [&centre](const QPointF &p) { return QLineF(centre, p).length(); };
        // An even index is a tip, farther from the centre than the point after it; an odd index is
        // an inner corner, and the wrap at index 7 compares with index 0.
        QCOMPARE(radius(star.at(i)) > radius(star.at((i + 1) % star.size())), i % 2 == 0);
    }

    // A point counts as on the path only if some path element lies within 0.01 of it.
    const auto passesThrough = [](const QPainterPath &path, const QPointF &point) {
        for (int i = 0; i < path.elementCount(); ++i) {
            if (QLineF(QPointF(path.elementAt(i)), point).length() < 0.01)
                return true;
        }
        return false;
    };
    const QPainterPath randomCurve = form.randomCurve();
    const QPainterPath starCurve = form.starCurve();
    // The open curve stops one step short of its last point.
    for (int i = 0; i < random.size() - 1; ++i)
        QVERIFY2(passesThrough(randomCurve, random.at(i)), qPrintable(QString::number(i)));
    for (const QPointF &p : star)
        QVERIFY(passesThrough(starCurve, p));
    // The last element repeats the first, so the star curve is closed.
    QCOMPARE(QPointF(starCurve.elementAt(starCurve.elementCount() - 1)), QPointF(starCurve.elementAt(0)));

    const QImage picture = form.grab().toImage();
    // The top-left pixel is taken as the background colour.
    const QRgb ground = picture.pixel(0, 0);
    // The 3 by 3 block of pixels around the rounded point is searched, which allows for rounding
    // and anti-aliasing.
    const auto drawnNear = [&picture, ground](const QPointF &p) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (picture.pixel(qRound(p.x()) + dx, qRound(p.y()) + dy) != ground)
                    return true;
        return false;
    };
    QVERIFY(drawnNear(random.first()));
    QVERIFY(drawnNear(star.first()));
    // Index 0 is a tip and index 5 an inner corner, so both kinds of star point are checked.
    QVERIFY(drawnNear(star.at(5)));
}

QTEST_MAIN(TstDisplayTests)
#include "tst_displaytests.moc"
