/*
 * Tests SwitchButton: toggling by click, the stepped slide animation, when setChecked emits
 * checkedChanged, the delay for setChecked before the first resize, and the faint disabled track.
 * sliderOffset() is the position of the slider, read after each click or manual updateValue()
 * step.
 */
#include "frame/widgets/SwitchButton.h"

#include <QPainter>
#include <QtTest>

class TestSwitchButton : public QObject
{
    Q_OBJECT

private slots:
    void tapTogglesAndJumps_data();
    void tapTogglesAndJumps();
    void glidesInSteps();
    void setCheckedWithCurrentValueEmitsNothing();
    void setCheckedBeforeFirstResizeWaits_data();
    void setCheckedBeforeFirstResizeWaits();
    void disabledTrackIsFaint();
};

void TestSwitchButton::tapTogglesAndJumps_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("rightEnd");

    // The right end depends on the style. With a width of 120 and a height of 41, the rect slider
    // stops at 120 / 2 = 60 and the circle sliders at 120 - 41 = 79.
    QTest::newRow("rect") << int(SwitchButton::ButtonStyle_Rect) << 60;
    QTest::newRow("circle in") << int(SwitchButton::ButtonStyle_CircleIn) << 79;
    QTest::newRow("circle out") << int(SwitchButton::ButtonStyle_CircleOut) << 79;
}

void TestSwitchButton::tapTogglesAndJumps()
{
    QFETCH(int, style);
    QFETCH(int, rightEnd);

    SwitchButton button;
    button.setButtonStyle(SwitchButton::ButtonStyle(style));
    button.resize(120, 41);
    QSignalSpy changed(&button, &SwitchButton::checkedChanged);

    // Any click toggles, wherever it lands. Without animation the slider jumps straight to the
    // end.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(button.sliderOffset(), rightEnd);

    // The second click, at the right side, turns the switch off again and the slider jumps back to
    // 0.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(button.getChecked(), false);
    QCOMPARE(button.sliderOffset(), 0);
}

void TestSwitchButton::glidesInSteps()
{
    SwitchButton button;
    button.setButtonStyle(SwitchButton::ButtonStyle_Rect);
    button.setAnimation(true);
    button.resize(120, 41);
    button.change();

    QList<int> positions;
    for (int i = 0; i < 5; ++i) {
        button.updateValue();
        positions << button.sliderOffset();
    }
    // With animation each step moves 17 pixels. The step past the end is reported once (68) before
    // the offset snaps to 60.
    QCOMPARE(positions, (QList<int>{17, 34, 51, 68, 60}));

    // And back.
    button.change();
    positions.clear();
    for (int i = 0; i < 5; ++i) {
        button.updateValue();
        positions << button.sliderOffset();
    }
    // The way back mirrors it: one step below zero (-8) is reported before the offset snaps to 0.
    QCOMPARE(positions, (QList<int>{43, 26, 9, -8, 0}));
}

void TestSwitchButton::setCheckedWithCurrentValueEmitsNothing()
{
    SwitchButton button;
    button.resize(70, 30);
    // Showing the button delivers the first resize. Before that, setChecked only queues the
    // request.
    button.show(); // delivers the first resize
    QSignalSpy changed(&button, &SwitchButton::checkedChanged);
    // Asking for the current value emits nothing; only a real change emits checkedChanged.
    button.setChecked(false);
    QCOMPARE(changed.count(), 0);
    button.setChecked(true);
    QCOMPARE(changed.count(), 1);
    button.setChecked(true);
    QCOMPARE(changed.count(), 1);
}

void TestSwitchButton::setCheckedBeforeFirstResizeWaits_data()
{
    QTest::addColumn<QList<bool>>("asked");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("toggles");

    QTest::newRow("once") << QList<bool>{true} << true << 1;
    QTest::newRow("twice the same") << QList<bool>{true, true} << true << 1;
    QTest::newRow("on then off") << QList<bool>{true, false} << false << 0;
    QTest::newRow("off then on") << QList<bool>{false, true} << true << 1;
}

void TestSwitchButton::setCheckedBeforeFirstResizeWaits()
{
    QFETCH(QList<bool>, asked);
    QFETCH(bool, result);
    QFETCH(int, toggles);

    SwitchButton button;
    QSignalSpy changed(&button, &SwitchButton::checkedChanged);
    for (bool value : asked)
        button.setChecked(value);
    // Before the first resize, requests are held: the state stays off and no signal is emitted.
    QCOMPARE(button.getChecked(), false);
    QCOMPARE(changed.count(), 0);

    // After the wait the last requested value is applied. A signal comes only if that value
    // differs from the initial off state, so on then off gives no toggle.
    QTest::qWait(50);
    QCOMPARE(button.getChecked(), result);
    QCOMPARE(changed.count(), toggles);
}

void TestSwitchButton::disabledTrackIsFaint()
{
    SwitchButton button;
    button.setButtonStyle(SwitchButton::ButtonStyle_Rect);
    button.setShowText(false);
    button.resize(120, 40);
    button.setEnabled(false);

    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Track on the free side, slider on the left.
    QCOMPARE(qAlpha(image.pixel(100, 20)), 60);
    QCOMPARE(qAlpha(image.pixel(30, 20)), 255);
    QCOMPARE(QColor(image.pixel(30, 20)), QColor(255, 255, 255));
}

QTEST_MAIN(TestSwitchButton)
#include "tst_switchbutton.moc"
