/*
 * Tests small widgets: MyComboBox text matching and item data, the singleton WaitWidget countdown
 * and quit, ValueDelegate editing and number formatting, and MyLabel eliding. cleanup() resets the
 * WaitWidget singleton and the Clock scale, so each test gets a fresh instance and normal timing.
 * Some WaitWidget tests raise the Clock scale so that a countdown of several seconds ends within
 * the QTRY timeout.
 */
#include "frame/widgets/MyComboBox.h"
#include "frame/widgets/MyLabel.h"
#include "frame/widgets/ValueDelegate.h"
#include "frame/widgets/WaitWidget.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void comboSelectsExactText_data();
    void comboSelectsExactText();
    void comboCurrentData();
    void waitCountdown_data();
    void waitCountdown();
    void waitCountsDownOncePerSecond();
    void waitQuitEndsTheInstance();
    void delegateFormatsNumbers_data();
    void delegateFormatsNumbers();
    void delegateDefaultPatternTakesSixDigits();
    void labelElidesToItsWidth();
};

void TestSmallWidgets::cleanup()
{
    WaitWidget::resetForTest();
    Clock::setScale(0);
}

void TestSmallWidgets::comboSelectsExactText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    QTest::newRow("exact") << "Beta" << 1;
    QTest::newRow("first of two equal items") << "Gamma" << 2;
    // Matching is exact and case sensitive. When no item matches, the index stays at 0, where
    // addItems left it.
    QTest::newRow("other letter case") << "beta" << 0;
    QTest::newRow("absent") << "Delta" << 0;
    QTest::newRow("prefix only") << "Gam" << 0;
}

void TestSmallWidgets::comboSelectsExactText()
{
    QFETCH(QString, text);
    QFETCH(int, index);

    MyComboBox combo;
    combo.addItems({"Alpha", "Beta", "Gamma", "Gamma"});
    combo.setCurrentText(text);
    QCOMPARE(combo.currentIndex(), index);
    QCOMPARE(combo.maxVisibleItems(), 5);
}

void TestSmallWidgets::comboCurrentData()
{
    MyComboBox combo;
    // An empty combo has no current item, so any role gives an invalid variant.
    QVERIFY(!combo.currentData(Qt::UserRole).isValid());
    combo.addItem(QStringLiteral("300"), 300);
    combo.addItem(QStringLiteral("400"), 400);
    combo.setCurrentText(QStringLiteral("400"));
    QCOMPARE(combo.currentData(Qt::UserRole).toInt(), 400);
    QCOMPARE(combo.currentData(Qt::DisplayRole).toString(), QStringLiteral("400"));
}

void TestSmallWidgets::waitCountdown_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("doneAtOnce");
    QTest::addColumn<QString>("infoText");
    QTest::addColumn<bool>("infoShown");

    // Seconds of -1 means no countdown, so waitDone is not emitted and the widget stays visible.
    QTest::newRow("no countdown") << "请稍候" << -1 << false << "请稍候" << true;
    QTest::newRow("one second ends inside run") << "请稍候" << 1 << true << "请稍候" << true;
    // A countdown of 0 or 1 second ends inside run() itself: waitDone fires at once and the widget
    // hides before run() returns.
    QTest::newRow("zero ends inside run") << "请稍候" << 0 << true << "请稍候" << true;
    // With empty info text the label is set to Done! but stays hidden.
    QTest::newRow("empty text stays hidden") << "" << 1 << true << "Done!" << false;
}

void TestSmallWidgets::waitCountdown()
{
    QFETCH(QString, info);
    QFETCH(int, seconds);
    QFETCH(bool, doneAtOnce);
    QFETCH(QString, infoText);
    QFETCH(bool, infoShown);

    WaitWidget *wait = WaitWidget::GetInstance();
    QCOMPARE(WaitWidget::GetInstance(), wait);
    QSignalSpy done(wait, &WaitWidget::waitDone);
    wait->show();
    wait->setWaitInfo(info, seconds);
    wait->run();

    QCOMPARE(done.count(), doneAtOnce ? 1 : 0);
    QCOMPARE(wait->isVisible(), !doneAtOnce);
    auto *label = wait->findChild<QLabel *>(QStringLiteral("infoLabel"));
    QCOMPARE(label->text(), infoText);
    QCOMPARE(label->isVisibleTo(wait), infoShown);
    // The picture animation runs through the eight pictures.
    QTRY_VERIFY(wait->pixmap() >= 1 && wait->pixmap() <= 8);
}

void TestSmallWidgets::waitCountsDownOncePerSecond()
{
    WaitWidget *wait = WaitWidget::GetInstance();
    QSignalSpy done(wait, &WaitWidget::waitDone);
    wait->setWaitInfo(QStringLiteral("x"), 91);
    wait->run();
    // run() counts off the first second at once, so 91 seconds shows 90 remaining, which is
    // 00:01:30.
    QCOMPARE(wait->findChild<QLabel *>(QStringLiteral("timeLabel"))->text(), QStringLiteral("00:01:30"));
    QCOMPARE(done.count(), 0);

    // A higher Clock scale speeds up the one-second timer so the 3-second countdown ends inside
    // the QTRY timeout.
    Clock::setScale(1000);
    wait->setWaitInfo(QStringLiteral("x"), 3);
    wait->run();
    QCOMPARE(wait->findChild<QLabel *>(QStringLiteral("timeLabel"))->text(), QStringLiteral("00:00:02"));
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(wait->findChild<QLabel *>(QStringLiteral("infoLabel"))->text(), QStringLiteral("Done!"));
}

void TestSmallWidgets::waitQuitEndsTheInstance()
{
    QPointer<WaitWidget> wait = WaitWidget::GetInstance();
    QSignalSpy done(wait.data(), &WaitWidget::waitDone);
    wait->setWaitInfo(QStringLiteral("x"), 5);
    wait->run();
    // quit() deletes the instance through the event loop without emitting waitDone. The QPointer
    // turns null once the deletion has run.
    wait->quit();
    QTRY_VERIFY(wait.isNull());
    QCOMPARE(done.count(), 0);
    // After the old instance is gone, GetInstance() creates a new one.
    QVERIFY(WaitWidget::GetInstance() != nullptr);
}

void TestSmallWidgets::delegateFormatsNumbers_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("stored");

    QTest::newRow("two decimals") << 2 << "12" << "12.00";
    // The stored text shows single-precision error: 0.1 formatted with 9 decimals becomes
    // 0.100000001.
    QTest::newRow("single precision shows") << 9 << "0.1" << "0.100000001";
    QTest::newRow("rounded") << 1 << "2.26" << "2.3";
    // An empty entry writes nothing, so the old model value stays.
    QTest::newRow("empty writes nothing") << 2 << "" << "old";
}

void TestSmallWidgets::delegateFormatsNumbers()
{
    QFETCH(int, decimals);
    QFETCH(QString, entry);
    QFETCH(QString, stored);

    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("old"));
    ValueDelegate delegate(QStringLiteral("[0-9.]{0,12}"), static_cast<signed char>(decimals));
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = QRect(3, 4, 50, 20);
    QWidget *editor = delegate.createEditor(&parent, option, model.index(0, 0));
    delegate.updateEditorGeometry(editor, option, model.index(0, 0));
    // The editor is placed exactly on the option rectangle.
    QCOMPARE(editor->geometry(), option.rect);
    delegate.setEditorData(editor, model.index(0, 0));
    QCOMPARE(qobject_cast<QLineEdit *>(editor)->text(), QStringLiteral("old"));

    qobject_cast<QLineEdit *>(editor)->setText(entry);
    delegate.setModelData(editor, &model, model.index(0, 0));
    QCOMPARE(model.data(model.index(0, 0)).toString(), stored);
}

void TestSmallWidgets::delegateDefaultPatternTakesSixDigits()
{
    ValueDelegate delegate(QString(), 0);
    QWidget parent;
    auto *editor = qobject_cast<QLineEdit *>(delegate.createEditor(&parent, QStyleOptionViewItem(), QModelIndex()));
    QVERIFY(editor);
    // With an empty pattern the default validator rejects the letter and the dot and stops taking
    // digits after six, so the text is 123456.
    QTest::keyClicks(editor, QStringLiteral("12a3.4567890"));
    QCOMPARE(editor->text(), QStringLiteral("123456"));
}

void TestSmallWidgets::labelElidesToItsWidth()
{
    MyLabel label;
    label.resize(60, 20);
    const QString text = QStringLiteral("a rather long text for a small label");
    label.setLabelElidText(text, Qt::ElideRight);
    // Elided text ends with the ellipsis character U+2026 and fits the 60-pixel width.
    QVERIFY(label.text().endsWith(QChar(0x2026)));
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= 60);
    label.resize(2000, 20);
    label.setLabelElidText(text, Qt::ElideRight);
    // Once the label is wide enough, the full text is set unchanged.
    QCOMPARE(label.text(), text);
}

QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
