/*
 * Tests Tumbler, a vertical list wheel: list and current-item setters, drag selection, full-step
 * drags, a drag index shared between instances, a single-item wheel and mouse-wheel steps. Tests
 * that drag build a shown 80 x 211 wheel and repaint after each move, because painting is where a
 * drag's offset is turned into the displayed item. init() resets the state shared by all Tumbler
 * instances so earlier tests cannot change which signals are emitted.
 */
#include "frame/widgets/Tumbler.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>

namespace {

QStringList numbers(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::number(i);
    return list;
}

} // namespace

class TestTumbler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void setListValueResetsToFirstItem();
    void setCurrentIndexAndValue_data();
    void setCurrentIndexAndValue();
    void dragSelectsNeighbour_data();
    void dragSelectsNeighbour();
    void fullStepDragMovesWithoutSignal();
    void lastDragIndexIsShared();
    void singleItemWheel();
    void wheelSteps_data();
    void wheelSteps();

private:
    // A vertical wheel 211 pixels high, as in the date-time picker: step 70.
    void makeWheel(Tumbler &wheel, int count);
    void press(Tumbler &wheel, int y);
    void moveTo(Tumbler &wheel, int y);
    void release(Tumbler &wheel, int y);
};

void TestTumbler::init()
{
    Tumbler::resetForTest();
}

void TestTumbler::makeWheel(Tumbler &wheel, int count)
{
    wheel.resize(80, 211);
    wheel.setListValue(numbers(count));
    wheel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wheel));
    // An explicit repaint right after exposure makes the first layout happen before any event is
    // sent.
    wheel.repaint();
}

void TestTumbler::press(Tumbler &wheel, int y)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(40, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&wheel, &e);
}

void TestTumbler::moveTo(Tumbler &wheel, int y)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(40, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&wheel, &e);
    // Repainting after each move lets the paint code act on the new offset before the next event.
    wheel.repaint();
}

void TestTumbler::release(Tumbler &wheel, int y)
{
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(40, y), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&wheel, &e);
}

void TestTumbler::setListValueResetsToFirstItem()
{
    Tumbler wheel;
    // A default wheel holds 12 items with current value 1.
    QCOMPARE(wheel.getListValue().size(), 12);
    QCOMPARE(wheel.getCurrentValue(), QStringLiteral("1"));

    wheel.setCurrentIndex(4);
    QSignalSpy indexes(&wheel, &Tumbler::currentIndexChanged);
    QSignalSpy values(&wheel, &Tumbler::currentValueChanged);
    // An empty list is ignored: the index stays 4 and no signal is emitted.
    wheel.setListValue(QStringList());
    QCOMPARE(wheel.getCurrentIndex(), 4);
    QCOMPARE(indexes.count(), 0);

    wheel.setListValue({"a", "b", "c"});
    // A new list reports index 0 and value a twice each.
    QCOMPARE(indexes.count(), 2);
    QCOMPARE(values.count(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(indexes.at(i).at(0).toInt(), 0);
        QCOMPARE(values.at(i).at(0).toString(), QStringLiteral("a"));
    }
}

void TestTumbler::setCurrentIndexAndValue_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("signalsPerKind");

    QTest::newRow("index in range") << "index" << QVariant(2) << 2 << 1;
    // Indexes outside 0 to count - 1 are ignored with no signal.
    QTest::newRow("index -1 ignored") << "index" << QVariant(-1) << 1 << 0;
    QTest::newRow("index = count ignored") << "index" << QVariant(5) << 1 << 0;
    // Setting the current index again still emits one signal of each kind.
    QTest::newRow("current index again") << "index" << QVariant(1) << 1 << 1;
    QTest::newRow("value") << "value" << QVariant("c") << 2 << 1;
    // setCurrentValue picks the first matching item, here index 3 of the two x items. Matching is
    // case sensitive, and absent values are ignored.
    QTest::newRow("value twice: first") << "value" << QVariant("x") << 3 << 1;
    QTest::newRow("absent value") << "value" << QVariant("q") << 1 << 0;
    QTest::newRow("other letter case") << "value" << QVariant("C") << 1 << 0;
}

void TestTumbler::setCurrentIndexAndValue()
{
    QFETCH(QString, call);
    QFETCH(QVariant, argument);
    QFETCH(int, index);
    QFETCH(int, signalsPerKind);

    Tumbler wheel;
    wheel.setListValue({"a", "b", "c", "x", "x"});
    wheel.setCurrentIndex(1);
    QSignalSpy indexes(&wheel, &Tumbler::currentIndexChanged);
    QSignalSpy values(&wheel, &Tumbler::currentValueChanged);
    if (call == QLatin1String("index"))
        wheel.setCurrentIndex(argument.toInt());
    else
        wheel.setCurrentValue(argument.toString());

    QCOMPARE(wheel.getCurrentIndex(), index);
    QCOMPARE(wheel.getCurrentValue(), wheel.getListValue().at(index));
    QCOMPARE(indexes.count(), signalsPerKind);
    QCOMPARE(values.count(), signalsPerKind);
}

void TestTumbler::dragSelectsNeighbour_data()
{
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("distance"); // finger movement; negative = up, towards the next item
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offsetLeft");

    // A 1-pixel drag towards the next item selects it. A 4-pixel drag towards the previous one
    // keeps the item and leaves a 4-pixel offset. A 30-pixel drag selects the previous item.
    QTest::newRow("one pixel towards next") << 3 << -1 << 4 << 0;
    QTest::newRow("a few pixels towards previous") << 3 << 4 << 3 << 4;
    QTest::newRow("well past half the text towards previous") << 3 << 30 << 2 << 0;
    // At either end of the list, drags past the end change nothing.
    QTest::newRow("first item: towards previous ignored") << 0 << 30 << 0 << 0;
    QTest::newRow("last item: towards next ignored") << 9 << -30 << 9 << 0;
}

void TestTumbler::dragSelectsNeighbour()
{
    QFETCH(int, startIndex);
    QFETCH(int, distance);
    QFETCH(int, index);
    QFETCH(int, offsetLeft);

    Tumbler wheel;
    makeWheel(wheel, 10);
    wheel.setCurrentIndex(startIndex);
    wheel.repaint();

    press(wheel, 100);
    moveTo(wheel, 100 + distance);
    release(wheel, 100 + distance);
    wheel.repaint();

    QCOMPARE(wheel.getCurrentIndex(), index);
    QCOMPARE(wheel.getDragOffset(), offsetLeft);
}

void TestTumbler::fullStepDragMovesWithoutSignal()
{
    Tumbler wheel;
    makeWheel(wheel, 10);
    wheel.setCurrentIndex(3);
    wheel.repaint();

    press(wheel, 150);
    QSignalSpy indexes(&wheel, &Tumbler::currentIndexChanged);
    // The first move reports the current item once.
    moveTo(wheel, 149);           // reports the current item once
    QCOMPARE(indexes.count(), 1);
    QCOMPARE(indexes.at(0).at(0).toInt(), 3);
    // A 70-pixel move is a full step: painting moves the selection to item 4 and clears the offset
    // without emitting.
    moveTo(wheel, 150 - 70);      // a full step: painting moves to item 4 silently
    QCOMPARE(wheel.getCurrentIndex(), 4);
    QCOMPARE(wheel.getDragOffset(), 0);
    QCOMPARE(indexes.count(), 1);
    // Releasing after a full step emits nothing either.
    release(wheel, 80);
    QCOMPARE(wheel.getCurrentIndex(), 4);
    QCOMPARE(indexes.count(), 1);
}

void TestTumbler::lastDragIndexIsShared()
{
    Tumbler first;
    Tumbler second;
    makeWheel(first, 10);
    makeWheel(second, 10);
    first.setCurrentIndex(5);
    second.setCurrentIndex(5);

    press(first, 100);
    // The first wheel's drag reports index 5 and stores it as the last drag index, which is shared
    // between instances.
    moveTo(first, 99);
    release(first, 99);

    QSignalSpy indexes(&second, &Tumbler::currentIndexChanged);
    press(second, 100);
    // The second wheel would report the same index 5, so it emits nothing. init() resets the
    // shared value between tests.
    moveTo(second, 101);
    QCOMPARE(indexes.count(), 0);
}

void TestTumbler::singleItemWheel()
{
    Tumbler wheel;
    wheel.resize(80, 211);
    wheel.setListValue({"only"});
    QImage image(wheel.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    wheel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // With a single item the centre pixel stays transparent.
    QCOMPARE(image.pixel(40, 100), qRgba(0, 0, 0, 0));

    QSignalSpy indexes(&wheel, &Tumbler::currentIndexChanged);
    press(wheel, 100);
    // Dragging a single-item wheel emits nothing.
    moveTo(wheel, 60);
    release(wheel, 60);
    QCOMPARE(indexes.count(), 0);

    QWheelEvent e(QPointF(40, 100), QPointF(40, 100), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&wheel, &e);
    // A mouse-wheel event does emit once, but the index stays at 0.
    QCOMPARE(indexes.count(), 1);
    QCOMPARE(wheel.getCurrentIndex(), 0);
}

void TestTumbler::wheelSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("signalCount");

    // Positive vertical delta moves towards earlier items, one item per notch of 120. Moving past
    // either end clamps to the first or last item with a single signal.
    QTest::newRow("two notches up from 1") << 1 << QPoint(0, 240) << 0 << 1;
    QTest::newRow("two notches down to the last") << 8 << QPoint(0, -240) << 9 << 1;
    QTest::newRow("one notch down") << 4 << QPoint(0, -120) << 5 << 1;
    // Half a notch keeps the current item but still emits each signal once.
    QTest::newRow("half a notch re-selects") << 4 << QPoint(0, 60) << 4 << 1;
    // Horizontal delta is ignored, with no signal.
    QTest::newRow("horizontal ignored") << 4 << QPoint(240, 0) << 4 << 0;
}

void TestTumbler::wheelSteps()
{
    QFETCH(int, start);
    QFETCH(QPoint, delta);
    QFETCH(int, index);
    QFETCH(int, signalCount);

    Tumbler wheel;
    wheel.setListValue(numbers(10));
    wheel.setCurrentIndex(start);
    QSignalSpy indexes(&wheel, &Tumbler::currentIndexChanged);
    QSignalSpy values(&wheel, &Tumbler::currentValueChanged);
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&wheel, &e);
    QCOMPARE(wheel.getCurrentIndex(), index);
    QCOMPARE(indexes.count(), signalCount);
    QCOMPARE(values.count(), signalCount);
}

QTEST_MAIN(TestTumbler)
#include "tst_tumbler.moc"
