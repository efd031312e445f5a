#include "FrameStandIns.h"

#include "frame/MainWindow.h"
#include "platform/Clock.h"
#include "services/SystemConfig.h"

#include "BoxResponder.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {

// A step value meaning a back press in history rows; negative, so it cannot be taken for any id
// used here.
constexpr int BACK = -100;

// Builds a QList<int> from a brace list, so rows can write ids({0, 3}) or ids({}) as column
// values.
QList<int> ids(std::initializer_list<int> list)
{
    return QList<int>(list);
}

} // namespace

class TstScreenSwitch : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Clock::setScale(0); }

    void history_data();
    void history();
    void leavingPrintSettingsSetsThePrinter();
    void vetoKeepsTheScreen();
    void unknownOrCurrentIdChangesNothing();
    void layoutById_data();
    void layoutById();
    void passwordScreenGetsItsTarget();
    void dialogAnswers_data();
    void dialogAnswers();
    void dialogIsPlacedOverTheScreen();
    void backClosesTheDialog();
    void homeClosesTheDialogAndClearsHistory();
    void secondDialogClosesTheFirst();
    void dialogAnsweringAtOnceShowsNothing();
    void longPress_data();
    void longPress();
    void longPressOnTheLogo();
    void shutdown_data();
    void shutdown();
};

void TstScreenSwitch::history_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("history");

    // Each screen left is pushed on the history: ending on 11 leaves 0 and 3, and back pops 3.
    QTest::newRow("0 3 11") << ids({0, 3, 11}) << 11 << ids({0, 3});
    QTest::newRow("0 3 11 back") << ids({0, 3, 11, BACK}) << 3 << ids({0});
    QTest::newRow("1 2") << ids({1, 2}) << 2 << ids({1});
    QTest::newRow("1 2 back") << ids({1, 2, BACK}) << 1 << ids({});
    // 3, 15, 16 then back returns to 3 with nothing left, so 15 is never returned to.
    QTest::newRow("3 15 16 back") << ids({3, 15, 16, BACK}) << 3 << ids({});
    // Returning to 26 after 27 leaves only 16 in the history, not 26 and 27.
    QTest::newRow("16 26 27 26") << ids({16, 26, 27, 26}) << 26 << ids({16});
    QTest::newRow("16 26 28 26 back") << ids({16, 26, 28, 26, BACK}) << 16 << ids({});
    // Back with an empty history goes to screen 1.
    QTest::newRow("back with empty history") << ids({3, BACK}) << 1 << ids({});
    QTest::newRow("main menu is never kept") << ids({3, 9, 0}) << 0 << ids({});
    QTest::newRow("measure empties it") << ids({0, 3, 9, 1}) << 1 << ids({});
}

void TstScreenSwitch::history()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, current);
    QFETCH(QList<int>, history);

    WindowFixture f;
    MainWindow *w = f.make();
    for (int step : steps) {
        if (step == BACK)
            w->on_backBtn_clicked();
        else
            w->switchFunctionWidgetSlot(step);
    }
    QCOMPARE(w->currentWidgetId(), current);
    QCOMPARE(w->backHistory(), history);
    QVERIFY(f.current());
    QCOMPARE(f.current()->id, current);
    // After a back press, the screen reached has a refresh with empty data as its last call.
    if (steps.last() == BACK)
        QCOMPARE(f.current()->calls.last(), QStringLiteral("update:"));
}

void TstScreenSwitch::leavingPrintSettingsSetsThePrinter()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(3);
    w->switchFunctionWidgetSlot(11);
    QPointer<RecScreen> printSet = f.screens.screen(11);
    // Entering print settings makes one printer call and leaving makes a second, whose first value
    // is -2; both are polled.
    QTRY_COMPARE(f.workers->print->calls().size(), 1);
    w->on_backBtn_clicked();
    // Leaving print settings deletes the screen.
    QVERIFY(printSet.isNull());   // rebuilt at its next visit
    QTRY_COMPARE(f.workers->print->calls().size(), 2);
    QCOMPARE(f.workers->print->calls().last().first, -2);

    // Leaving the review screen only hides it.
    w->switchFunctionWidgetSlot(2);
    RecScreen *review = f.screens.screen(2);
    w->on_backBtn_clicked();
    QVERIFY(f.screens.screen(2) == review);
    QVERIFY(review->isHidden());
}

void TstScreenSwitch::vetoKeepsTheScreen()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(0);
    w->switchFunctionWidgetSlot(3);
    w->switchFunctionWidgetSlot(9);
    // With allowQuit false, screen 9 vetoes every attempt to leave it.
    f.screens.screen(9)->allowQuit = false;

    w->switchFunctionWidgetSlot(12);
    QCOMPARE(w->currentWidgetId(), 9);
    // The vetoed switch changes neither the current screen nor the history, and screen 12 is never
    // built.
    QCOMPARE(w->backHistory(), ids({0, 3}));

    // A veto on the back button keeps the history as well.
    w->on_backBtn_clicked();
    QCOMPARE(w->currentWidgetId(), 9);
    QCOMPARE(w->backHistory(), ids({0, 3}));
    // The veto question is asked with "back" as its reason, and the kept screen is then refreshed.
    QVERIFY(f.screens.screen(9)->calls.contains(QStringLiteral("isQuit:back")));
    QCOMPARE(f.screens.screen(9)->calls.last(), QStringLiteral("update:"));
    QVERIFY(!f.screens.screen(12));
}

void TstScreenSwitch::unknownOrCurrentIdChangesNothing()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(0);
    w->switchFunctionWidgetSlot(3);
    const QStringList before = f.screens.screen(3)->calls;
    // 31 is not a screen id and 3 is already current, so each switch only asks isQuit.
    w->switchFunctionWidgetSlot(31);
    w->switchFunctionWidgetSlot(3);
    QCOMPARE(w->currentWidgetId(), 3);
    QCOMPARE(w->backHistory(), ids({0}));
    // Only the veto question was asked.
    QCOMPARE(f.screens.screen(3)->calls, before + (QStringList{"isQuit", "isQuit"}));
}

void TstScreenSwitch::layoutById_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QPoint>("pos");
    // Visibility after the switch: 1 shown, 0 hidden, -1 as before.
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("info");
    QTest::addColumn<int>("shutdown");
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("back");

    QTest::newRow("0 main menu") << 0 << QPoint(0, 0) << 0 << 1 << 1 << 0 << 0;
    QTest::newRow("1 measure") << 1 << QPoint(0, 65) << 1 << 1 << 1 << 0 << 0;
    QTest::newRow("5 start-up") << 5 << QPoint(0, 0) << 0 << 0 << -1 << -1 << -1;
    QTest::newRow("6 shutdown") << 6 << QPoint(0, 0) << 0 << 0 << -1 << -1 << -1;
    QTest::newRow("27 colour test") << 27 << QPoint(0, 0) << 0 << 0 << 0 << -1 << -1;
    QTest::newRow("28 button test") << 28 << QPoint(0, 0) << 0 << 0 << 0 << -1 << -1;
    QTest::newRow("3 settings") << 3 << QPoint(0, 65) << 1 << 1 << 0 << -1 << 1;
    QTest::newRow("14 data") << 14 << QPoint(0, 65) << 1 << 1 << 0 << -1 << 1;
}

void TstScreenSwitch::layoutById()
{
    QFETCH(int, id);
    QFETCH(QPoint, pos);
    QFETCH(int, title);
    QFETCH(int, info);
    QFETCH(int, shutdown);
    QFETCH(int, home);
    QFETCH(int, back);

    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(2);
    const char *names[] = {"bootWidget", "infoWidget", "btnShutdown", "homeBtn", "backBtn"};
    const int expected[] = {title, info, shutdown, home, back};
    // Give every widget the state opposite to the expected one, or a known one
    // where the switch leaves it.
    bool before[5];
    for (int i = 0; i < 5; ++i) {
        QWidget *widget = w->findChild<QWidget *>(QLatin1String(names[i]));
        // Entries of -1 start shown at even indexes and hidden at odd ones; others start opposite
        // to the expected state, so only a real change passes.
        before[i] = expected[i] == -1 ? (i % 2 == 0) : expected[i] == 0;
        widget->setVisible(before[i]);
    }
    w->switchFunctionWidgetSlot(id);
    QCOMPARE(w->currentWidgetId(), id);
    // In every row the screen sits at (0, 65) exactly when bootWidget is shown, and at (0, 0)
    // otherwise.
    QCOMPARE(f.screens.screen(id)->pos(), pos);
    for (int i = 0; i < 5; ++i) {
        // isHidden reads the widget's own flag, whether or not the window itself is shown.
        const bool shown = !w->findChild<QWidget *>(QLatin1String(names[i]))->isHidden();
        const bool want = expected[i] == -1 ? before[i] : expected[i] == 1;
        QVERIFY2(shown == want, names[i]);
    }
}

void TstScreenSwitch::passwordScreenGetsItsTarget()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(3);
    f.screens.screen(3)->askScreen(15, 16);
    // Screen 15 is built and then refreshed with the 16 that came with the request.
    QCOMPARE(f.screens.screen(15)->calls, (QStringList{"init", "update:16"}));
    // Other screens do not get the data.
    f.screens.screen(15)->askScreen(16, 77);
    // Screen 16 is only built; the 77 is not passed on.
    QCOMPARE(f.screens.screen(16)->calls, QStringList{"init"});
}

void TstScreenSwitch::dialogAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("screenCall");
    QTest::addColumn<bool>("stillOpen");
    // Answers 0 to 3 close the dialog: 0 with no call to the screen, 1 a refresh, 2 "done", 3
    // "undone"; 7 is unhandled and leaves it open.
    QTest::newRow("0 close") << 0 << QString() << false;
    QTest::newRow("1 refresh") << 1 << "update:" << false;
    QTest::newRow("2 done") << 2 << "done" << false;
    QTest::newRow("3 not done") << 3 << "undone" << false;
    QTest::newRow("7 stays") << 7 << QString() << true;
}

void TstScreenSwitch::dialogAnswers()
{
    QFETCH(int, answer);
    QFETCH(QString, screenCall);
    QFETCH(bool, stillOpen);

    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(2);
    RecScreen *review = f.screens.screen(2);
    review->askDialog(1, QStringLiteral("query"));
    QPointer<RecDialog> dialog = f.screens.dialogs.last();
    QCOMPARE(dialog->data, QVariant(QStringLiteral("query")));
    QCOMPARE(w->currentDialogId(), 1);
    review->calls.clear();

    if (answer == 7)
        QTest::ignoreMessage(QtDebugMsg, "void MainWindow::funDialogEventSlot(int) default...");
    dialog->answer(answer);
    // Closed dialogs are deleted by the event loop, hence the polling.
    QTRY_COMPARE(dialog.isNull(), !stillOpen);
    QCOMPARE(review->calls, screenCall.isEmpty() ? QStringList() : QStringList{screenCall});
    QVERIFY(!review->isHidden());
    // Even when answer 7 keeps the dialog alive, the window no longer counts it as current.
    QCOMPARE(w->currentDialogId(), -1);
}

void TstScreenSwitch::dialogIsPlacedOverTheScreen()
{
    WindowFixture f;
    // With this file under the test root, the dialog comes up with m_isUdiskIn true.
    f.root.writeFile("/dev/udisk11110", "");
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(1);
    f.screens.screen(1)->askDialog(0);
    RecDialog *dialog = f.screens.dialogs.last();
    QCOMPARE(dialog->parent(), w);
    // The dialog takes the screen's place at (0, 65) and the screen is hidden.
    QCOMPARE(dialog->pos(), QPoint(0, 65));
    QVERIFY(!dialog->isHidden());
    QVERIFY(f.screens.screen(1)->isHidden());
    QVERIFY(dialog->m_isUdiskIn);
    QVERIFY(!dialog->m_isLpIn);
    QVERIFY(dialog->m_isPrintIdle);
    // The dialog's commands are routed.
    dialog->command(28, false);
    QVERIFY(!w->findChild<QToolButton *>("homeBtn")->isEnabled());
    // Answering on the measure screen shows the shutdown button again.
    w->findChild<QToolButton *>("btnShutdown")->hide();
    dialog->answer(0);
    QVERIFY(!w->findChild<QToolButton *>("btnShutdown")->isHidden());
}

void TstScreenSwitch::backClosesTheDialog()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(0);
    w->switchFunctionWidgetSlot(2);
    RecScreen *review = f.screens.screen(2);
    review->askDialog(4);
    QPointer<RecDialog> dialog = f.screens.dialogs.last();
    review->calls.clear();

    w->on_backBtn_clicked();
    // The back press closes the dialog with answer 0 but stays on screen 2 and keeps the history.
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(w->currentWidgetId(), 2);
    QCOMPARE(w->backHistory(), ids({0}));
    // Answer 0, then the back button's own refresh.
    QCOMPARE(review->calls, QStringList{"update:"});

    // A dialog whose back answer is out of range stays.
    review->askDialog(4);
    QPointer<RecDialog> stubborn = f.screens.dialogs.last();
    // A back answer of 9 is out of range, so the back press leaves the dialog open and current.
    stubborn->backType = 9;
    w->on_backBtn_clicked();
    QVERIFY(!stubborn.isNull());
    QCOMPARE(w->currentDialogId(), 4);
}

void TstScreenSwitch::homeClosesTheDialogAndClearsHistory()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(1);
    w->switchFunctionWidgetSlot(2);
    f.screens.screen(2)->askDialog(2);
    QPointer<RecDialog> dialog = f.screens.dialogs.last();
    w->on_homeBtn_clicked();
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(w->currentWidgetId(), 0);
    QCOMPARE(w->currentDialogId(), -1);
    QVERIFY(w->backHistory().isEmpty());
    QVERIFY(f.screens.screen(2)->isHidden());
}

void TstScreenSwitch::secondDialogClosesTheFirst()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(4);
    RecScreen *qc = f.screens.screen(4);
    qc->askDialog(3);
    QPointer<RecDialog> first = f.screens.dialogs.last();
    qc->askDialog(5);
    // Asking for a second dialog closes the first and makes the new one current.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(w->currentDialogId(), 5);
    QVERIFY(w->currentDialog() == f.screens.dialogs.last());

    // An id outside the table leaves the open dialog alone.
    qc->askDialog(8);
    QCOMPARE(w->currentDialogId(), 5);
}

void TstScreenSwitch::dialogAnsweringAtOnceShowsNothing()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(2);
    f.screens.answerInUpdate = 1;
    f.screens.screen(2)->askDialog(1);
    QPointer<RecDialog> dialog = f.screens.dialogs.last();
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(!w->currentDialog());
    QCOMPARE(w->currentDialogId(), -1);
    QVERIFY(!f.screens.screen(2)->isHidden());
    QCOMPARE(f.screens.screen(2)->calls.last(), QStringLiteral("update:"));
}

void TstScreenSwitch::longPress_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<int>("current");
    // A long press jumps to 3 only when the measure screen allows it and no dialog is open;
    // otherwise the window stays on 1.
    QTest::newRow("allowed") << true << false << 3;
    QTest::newRow("not allowed") << false << false << 1;
    QTest::newRow("dialog open") << true << true << 1;
}

void TstScreenSwitch::longPress()
{
    QFETCH(bool, allowed);
    QFETCH(bool, dialog);
    QFETCH(int, current);

    WindowFixture f;
    MainWindow *w = f.make();
    // run() starts on screen 1.
    w->run();
    RecScreen *measure = f.screens.screen(1);
    measure->m_isAllowUiJump = allowed;
    if (dialog)
        measure->askDialog(0);
    QTest::ignoreMessage(QtDebugMsg, "this is a uibut pressed");
    // slotSub handles the long press and prints the debug line expected above.
    w->slotSub();
    QCOMPARE(w->currentWidgetId(), current);
}

void TstScreenSwitch::longPressOnTheLogo()
{
    WindowFixture f;
    Clock::setScale(50);
    MainWindow *w = f.make();
    w->run();
    f.screens.screen(1)->m_isAllowUiJump = true;
    auto *logo = w->findChild<QToolButton *>("btnUishow");

    // Released at once: the press never lasts a second.
    QTest::mousePress(logo, Qt::LeftButton);
    QTest::mouseRelease(logo, Qt::LeftButton);
    // A 100 ms wait lets any pending timer fire; a quick release must cause no jump.
    QTest::qWait(100);
    QCOMPARE(w->currentWidgetId(), 1);

    QTest::mousePress(logo, Qt::LeftButton);
    // Held down, the press jumps to screen 3; the release afterwards changes nothing.
    QTRY_COMPARE(w->currentWidgetId(), 3);
    QTest::mouseRelease(logo, Qt::LeftButton);
}

void TstScreenSwitch::shutdown_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("flag");
    // Yes moves to screen 6 with shutdown flag 0; no stays on screen 1 with flag 1.
    QTest::newRow("yes") << "saveBtn" << 6 << 0;
    QTest::newRow("no") << "cancelBtn" << 1 << 1;
}

void TstScreenSwitch::shutdown()
{
    QFETCH(QString, answer);
    QFETCH(int, current);
    QFETCH(int, flag);

    WindowFixture f;
    MainWindow *w = f.make();
    w->run();
    BoxResponder responder(answer);
    w->findChild<QToolButton *>("btnShutdown")->click();
    // Exactly one question box is shown.
    QCOMPARE(responder.texts(), QStringList{"是否退出程序并关机？"});
    QCOMPARE(w->currentWidgetId(), current);
    QCOMPARE(SystemConfig::GetInstance()->getShutdownFlag(), flag);
    if (current == 6) {
        QVERIFY(w->findChild<QWidget *>("bootWidget")->isHidden());
        QVERIFY(w->findChild<QWidget *>("infoWidget")->isHidden());
        // On the shutdown screen both bars are hidden and the cursor is overridden with a blank
        // one.
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    }
}

QTEST_MAIN(TstScreenSwitch)
#include "tst_screenswitch.moc"
