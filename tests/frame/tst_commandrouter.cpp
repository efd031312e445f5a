/*
 * Drives MainWindow through the RecScreen, RecDialog and RecWorker objects of WindowFixture and
 * checks where each control command and each serial, LAN, server and printer event ends up.
 * Commands leave from a screen or from sendCtlCmdSlot, and the window either forwards them to the
 * serial link, the server client or the print thread, or acts on them itself. Results come back
 * through serialEventSlot, printEvent and the workers' signals. An open dialog takes events before
 * its screen, and a negative-acknowledgement box holds later events until it closes. The database
 * commands run against a real DbManage handed over with setDbManage.
 */
#include "FrameStandIns.h"

#include "frame/ControlCmdId.h"
#include "frame/MainWindow.h"
#include "frame/WorkEventId.h"
#include "services/SystemConfig.h"
#include "storage/DbManage.h"
#include "frame/widgets/PointerCalibration.h"
#include "frame/widgets/TouchCalibration.h"

#include "BoxResponder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

namespace {

// Commands the window keeps for itself: everyCommandReachesItsPlace expects none of them on the
// serial link or the server client.
const QList<int> kFrameIds = {1, 2, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 49, 50, 51, 55};
// Commands forwarded to the server client; every id in neither list is expected on the serial link
// instead.
const QList<int> kServerIds = {37, 38, 39, 40, 41, 42, 45, 47, 48, 52, 54};

// Builds a ten-byte frame that is zero except byte 0, the command 0x93 at byte 6, the status at
// byte 7 and byte 9; byte 3 stays 0.
QByteArray frameWithStatus(quint8 status)
{
    QByteArray frame(10, '\0');
    frame[0] = char(0xFA);
    frame[6] = char(0x93);
    frame[7] = char(status);
    frame[9] = char(0xFB);
    return frame;
}

// A frame without payload: its check byte stands where the status would.
QByteArray frameWithoutPayload(quint8 cmd, quint8 check)
{
    // Starting from the status frame puts the check at byte 7, and dropping byte 8 leaves nine
    // bytes ending with the status frame's last byte. Example: frameWithoutPayload(0x81, 7) gives
    // [3]=9, [6]=0x81, [7]=7.
    QByteArray frame = frameWithStatus(check);
    frame.remove(8, 1);
    frame[3] = char(9);
    frame[6] = char(cmd);
    return frame;
}

// Keeps only the ids, in the order the events arrived, so tests can count or compare them without
// their data.
QList<int> idsOf(const QList<Event> &events)
{
    QList<int> list;
    for (const Event &e : events)
        list << e.first;
    return list;
}

} // namespace

class TstCommandRouter : public QObject
{
    Q_OBJECT

private slots:
    void everyCommandReachesItsPlace();
    void workersMissingDropCommands();
    void barButtonCommands();
    void keyClickFollowsTheSoundSetting_data();
    void keyClickFollowsTheSoundSetting();
    void runTimeAndCountdown_data();
    void runTimeAndCountdown();
    void printJobsAreCountedPerWay();
    void printJobsOnOtherScreensAreNotCounted();
    void eventsGoToTheDialogFirst();
    void serverResultsReachOnlyTheirScreens_data();
    void serverResultsReachOnlyTheirScreens();
    void negativeAcknowledgement_data();
    void negativeAcknowledgement();
    void eventsWaitForTheAcknowledgementBox();
    void eventsHeldBehindTheBoxAreBounded();
    void reopenTheDatabase_data();
    void reopenTheDatabase();
    void reopenCarriesOutAFileRequest();
    void commitTheDatabase();
    void clearTheDatabase();
    void touchCalibrationReportsItsResult();
};

// Sends every command from -1 to 60 from the settings screen, each carrying its own number as
// text, and checks that the serial link and the server client each get exactly their share in
// sending order, while the window stays on the sending screen.
void TstCommandRouter::everyCommandReachesItsPlace()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_SETTING);
    RecScreen *screen = f.screens.screen(IFunWidget::WGT_SETTING);

    QList<Event> serialExpected;
    QList<Event> serverExpected;
    for (int cmd = -1; cmd <= 60; ++cmd) {
        if (cmd == CMD_GET_TIMESEQ_TIMES || cmd == CMD_START_TIMESEQ || cmd == CMD_BACK || cmd == CMD_TOUCH_CALIBRATION)
            continue;   // covered on their own below
        const QVariant data(QByteArray::number(cmd));
        screen->command(cmd, data);
        if (kServerIds.contains(cmd))
            serverExpected << Event(cmd, data);
        else if (!kFrameIds.contains(cmd))
            serialExpected << Event(cmd, data);
    }
    // In order, and in the link's own thread.
    QTRY_COMPARE(f.workers->serial->commands(), serialExpected);
    QVERIFY(f.workers->serial->allInLinkThread());
    QTRY_COMPARE(f.workers->http->calls(), serverExpected);
    // Command 36: the LAN link rebinds.
    QTRY_COMPARE(f.workers->lan->calls(), (QList<Event>{{-1, QStringLiteral("rebind")}}));
    // None of the window's own commands may switch away from the screen that sent them.
    QCOMPARE(w->currentWidgetId(), int(IFunWidget::WGT_SETTING));
}

void TstCommandRouter::workersMissingDropCommands()
{
    // The false argument leaves the window without serial link, server client and print thread, so
    // each forwarded command is dropped with a debug line naming its id.
    WindowFixture f(false);
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_REVIEW);
    // ignoreMessage also requires the message, so the test fails if a command is dropped silently.
    QTest::ignoreMessage(QtDebugMsg, "no serial link, command dropped: 5");
    w->sendCtlCmdSlot(CMD_DEVICE_QUERY, QByteArray());
    QTest::ignoreMessage(QtDebugMsg, "no server client, command dropped: 52");
    w->sendCtlCmdSlot(CMD_PART_SAMPLE_UPLOAD, QVariant());
    // No print thread: the job is dropped and nothing stays pending.
    w->sendCtlCmdSlot(CMD_PRINT_MANUAL, QVariant());
    w->switchFunctionWidgetSlot(IFunWidget::WGT_INFO);
    // A dropped print job must not leave a job counted as pending, so the next screen still starts
    // idle.
    QVERIFY(f.screens.screen(IFunWidget::WGT_INFO)->m_isPrintIdle);
}

// Show and enable commands for the bar buttons take effect on the review screen, but the back
// button stays hidden on the measure screen whatever it is told.
void TstCommandRouter::barButtonCommands()
{
    WindowFixture f;
    MainWindow *w = f.make();
    auto *back = w->findChild<QToolButton *>("backBtn");
    auto *home = w->findChild<QToolButton *>("homeBtn");
    auto *shutdown = w->findChild<QToolButton *>("btnShutdown");

    w->switchFunctionWidgetSlot(IFunWidget::WGT_MEASURE);
    w->sendCtlCmdSlot(CMD_BACK_BTN_SHOW, true);
    QVERIFY(back->isHidden());   // never on the measure screen
    w->sendCtlCmdSlot(CMD_SHUTDOWN_BTN_HIDE, true);
    QVERIFY(shutdown->isHidden());
    w->sendCtlCmdSlot(CMD_SHUTDOWN_BTN_HIDE, false);
    QVERIFY(!shutdown->isHidden());

    w->switchFunctionWidgetSlot(IFunWidget::WGT_REVIEW);
    w->sendCtlCmdSlot(CMD_BACK_BTN_SHOW, false);
    QVERIFY(back->isHidden());
    w->sendCtlCmdSlot(CMD_BACK_BTN_SHOW, true);
    QVERIFY(!back->isHidden());
    w->sendCtlCmdSlot(CMD_HOME_BTN_ENABLE, false);
    QVERIFY(!home->isEnabled());
    w->sendCtlCmdSlot(CMD_HOME_BTN_ENABLE, true);
    QVERIFY(home->isEnabled());

    // Command 30 is the back button.
    w->sendCtlCmdSlot(CMD_BACK, QVariant());
    // After the switch from measure to review, CMD_BACK lands on the measure screen.
    QCOMPARE(w->currentWidgetId(), int(IFunWidget::WGT_MEASURE));
}

// Only the row with sound on and a true value writes "1"; sound off gives "0" even for true.
void TstCommandRouter::keyClickFollowsTheSoundSetting_data()
{
    QTest::addColumn<int>("sound");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("sound on") << 1 << true << QByteArray("1");
    QTest::newRow("sound off") << 0 << true << QByteArray("0");
    QTest::newRow("sound on, false") << 1 << false << QByteArray("0");
}

void TstCommandRouter::keyClickFollowsTheSoundSetting()
{
    QFETCH(int, sound);
    QFETCH(bool, value);
    QFETCH(QByteArray, written);

    WindowFixture f;
    // The file starts as "x", so a row expecting "0" proves a write took place rather than an
    // untouched file.
    f.root.writeFile("/sys/class/leds/beep/brightness", "x");
    SystemConfig::GetInstance()->setSoundOnOff(sound);
    MainWindow *w = f.make();
    w->sendCtlCmdSlot(CMD_KEY_CLICK, value);
    QCOMPARE(f.root.readFile("/sys/class/leds/beep/brightness"), written);
}

// times is what the serial worker reports for the sequence; timeouts is how many
// WS_TIMESEQ_TIMEOUT events the measure screen should get.
void TstCommandRouter::runTimeAndCountdown_data()
{
    QTest::addColumn<int>("times");
    QTest::addColumn<QByteArray>("done");  // event 9 sent after two ticks; empty: none
    QTest::addColumn<bool>("doneFirst");   // event 9 sent before the sequence starts instead
    QTest::addColumn<int>("timeouts");

    QTest::newRow("runs out") << 0 << QByteArray() << false << 1;
    QTest::newRow("9 with 2 keeps it") << 0 << frameWithStatus(2) << false << 1;
    QTest::newRow("9 with 1 stops it") << 0 << frameWithStatus(1) << false << 0;
    // A check byte of 1 is no status.
    QTest::newRow("9 without status keeps it") << 0 << frameWithoutPayload(0x93, 1) << false << 1;
    QTest::newRow("unknown run time") << -1 << QByteArray() << false << 0;
    // No sequence runs yet: the report is not this countdown's.
    QTest::newRow("9 with 1 before the start") << 0 << frameWithStatus(1) << true << 1;
}

void TstCommandRouter::runTimeAndCountdown()
{
    QFETCH(int, times);
    QFETCH(QByteArray, done);
    QFETCH(bool, doneFirst);
    QFETCH(int, timeouts);

    WindowFixture f;
    f.workers->serial->times = times;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_MEASURE);
    RecScreen *measure = f.screens.screen(IFunWidget::WGT_MEASURE);

    w->sendCtlCmdSlot(CMD_GET_TIMESEQ_TIMES, 0);
    // The screen hears the reported run time plus 10, and -1 unchanged: 0 gives 10, while -1 stays
    // -1 and starts no countdown.
    const int expected = times == -1 ? -1 : times + 10;
    QCOMPARE(measure->events, (QList<Event>{{WS_GET_TIMES, expected}}));
    if (doneFirst)
        w->serialEventSlot(WS_TIMESEQ_DONE, done);

    w->sendCtlCmdSlot(CMD_START_TIMESEQ, 0);
    // Starting the sequence sends a single command 1000 with "timing" to the serial link.
    QTRY_COMPARE(f.workers->serial->commands(), (QList<Event>{{1000, QStringLiteral("timing")}}));
    for (int tick = 0; tick < 12; ++tick) {
        // The completion report arrives at tick 2, well before the countdown of a run time of 0
        // can run out in the twelve ticks.
        if (tick == 2 && !done.isEmpty() && !doneFirst)
            w->serialEventSlot(WS_TIMESEQ_DONE, done);
        w->systemTimerHandle();
    }
    QCOMPARE(idsOf(measure->events).count(WS_TIMESEQ_TIMEOUT), timeouts);
    // A countdown that ran out is over.
    for (int tick = 0; tick < 12; ++tick)
        w->systemTimerHandle();
    QCOMPARE(idsOf(measure->events).count(WS_TIMESEQ_TIMEOUT), timeouts);
}

// Manual jobs go out as way 0 and realtime jobs as way 1. After the ends for way 0 and way 1, one
// manual job is still out, so nothing is reported; the second way-0 end empties the counters, and
// the report goes only to the open dialog.
void TstCommandRouter::printJobsAreCountedPerWay()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_SYS_CAL);
    RecScreen *qc = f.screens.screen(IFunWidget::WGT_SYS_CAL);
    qc->askDialog(IDialogWidget::DLG_SAMPLE_REPORT);
    RecDialog *report = f.screens.dialogs.last();

    report->command(CMD_PRINT_MANUAL, QStringLiteral("page1"));
    report->command(CMD_PRINT_MANUAL, QStringLiteral("page2"));
    report->command(CMD_PRINT_REALTIME, QStringLiteral("page3"));
    RecWorker *print = f.workers->print;
    QTRY_COMPARE(print->calls().size(), 4);   // the printer type, then three jobs
    // Each job reaches the print thread as (way, {0, page}); call 2 is the manual page2.
    QCOMPARE(print->calls().at(1), Event(0, QVariantList{0, QStringLiteral("page1")}));
    QCOMPARE(print->calls().at(3), Event(1, QVariantList{0, QStringLiteral("page3")}));

    print->emitPrinterEvent(0);
    print->emitPrinterEvent(1);
    QTest::qWait(50);
    QVERIFY(report->events.isEmpty());
    print->emitPrinterEvent(0);
    QTRY_COMPARE(report->events, (QList<Event>{{WS_PRINT_DONE, 0}}));
    QVERIFY(qc->events.isEmpty());

    // An extra end keeps the counters at 0 and still tells.
    report->answer(0);
    // With the dialog answered, the screen is next in line; its flag is cleared first so the test
    // can see the extra end set it back to idle.
    qc->m_isPrintIdle = false;
    print->emitPrinterEvent(0);
    QTRY_COMPARE(qc->events, (QList<Event>{{WS_PRINT_DONE, 0}}));
    QVERIFY(qc->m_isPrintIdle);
}

// A print command sent from the settings screen is not forwarded; the only call the print thread
// gets is the printer type sent at start.
void TstCommandRouter::printJobsOnOtherScreensAreNotCounted()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_SETTING);
    w->sendCtlCmdSlot(CMD_PRINT_MANUAL, QStringLiteral("page"));
    w->switchFunctionWidgetSlot(IFunWidget::WGT_REVIEW);
    // Nothing went to the print thread, so nothing is pending.
    QVERIFY(f.screens.screen(IFunWidget::WGT_REVIEW)->m_isPrintIdle);
    QTRY_COMPARE(f.workers->print->calls().size(), 1); // the printer type
    // A short extra wait gives a late job the chance to show up.
    QTest::qWait(20);
    QCOMPARE(f.workers->print->calls().size(), 1); // and no job
}

// Serial events reach the current screen until a dialog opens; from then on the dialog gets them
// instead and the screen hears nothing more.
void TstCommandRouter::eventsGoToTheDialogFirst()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_MEASURE);
    RecScreen *measure = f.screens.screen(IFunWidget::WGT_MEASURE);
    emit f.workers->serial->m_object.sendSerialEvent(WS_ITEM_TEST_DATA, QByteArray("abc"));
    QTRY_COMPARE(measure->events, (QList<Event>{{WS_ITEM_TEST_DATA, QByteArray("abc")}}));

    measure->askDialog(IDialogWidget::DLG_SAMPLE_EDIT);
    RecDialog *dialog = f.screens.dialogs.last();
    w->serialEventSlot(WS_STOP_TEST_DONE, QByteArray("x"));
    // The temperature reading reaches neither the dialog nor the screen.
    w->serialEventSlot(WS_TEMP_VALUE, 37.0);
    QCOMPARE(dialog->events, (QList<Event>{{WS_STOP_TEST_DONE, QByteArray("x")}}));
    QCOMPARE(measure->events.size(), 1);
    // LAN events reach nothing.
    emit f.workers->lan->sendnetEvent(WS_DEVICE_INFO, QByteArray("y"));
    QTest::qWait(20);
    QCOMPARE(dialog->events.size(), 1);
}

// Each server result is delivered only to the screen named in its row: delivered rows expect
// exactly one event there, the others none.
void TstCommandRouter::serverResultsReachOnlyTheirScreens_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("41 on data management") << 14 << 41 << true;
    QTest::newRow("41 on settings") << 3 << 41 << false;
    QTest::newRow("38 on data management") << 14 << 38 << false;
    QTest::newRow("47 on device info") << 7 << 47 << false;
    QTest::newRow("43 on review") << 2 << 43 << true;
    QTest::newRow("48 on serial number") << 22 << 48 << true;
    QTest::newRow("52 on test categories") << 30 << 52 << true;
    QTest::newRow("45 on measure") << 1 << 45 << false;
}

void TstCommandRouter::serverResultsReachOnlyTheirScreens()
{
    QFETCH(int, screen);
    QFETCH(int, result);
    QFETCH(bool, delivered);

    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(screen);
    RecScreen *current = f.screens.screen(screen);
    // The dialog is opened on purpose, because server results bypass it even when its screen gets
    // them.
    current->askDialog(IDialogWidget::DLG_SAMPLE_QUERY);
    RecDialog *dialog = f.screens.dialogs.last();

    f.workers->http->emitHttpEvent(result, QStringLiteral("ok"));
    if (delivered)
        QTRY_COMPARE(current->httpEvents, (QList<Event>{{result, QStringLiteral("ok")}}));
    // The wait gives an undelivered result the chance to show up if it was going to.
    QTest::qWait(20);
    QCOMPARE(current->httpEvents.size(), delivered ? 1 : 0);
    QVERIFY(dialog->events.isEmpty());
}

// Status codes 1 to 6 each have their own text, and 9 and 255 share one fallback text.
void TstCommandRouter::negativeAcknowledgement_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("text");   // empty: no box, and the screen hears nothing
    QTest::newRow("1") << frameWithStatus(1) << "非法帧类型!";
    QTest::newRow("2") << frameWithStatus(2) << "非本单元指令!";
    QTest::newRow("3") << frameWithStatus(3) << "非法命令标识!";
    QTest::newRow("4") << frameWithStatus(4) << "参数高位错误!";
    QTest::newRow("5") << frameWithStatus(5) << "指令长度错误!";
    QTest::newRow("6") << frameWithStatus(6) << "样本位错误!";
    QTest::newRow("9") << frameWithStatus(9) << "其它错误!";
    QTest::newRow("255") << frameWithStatus(255) << "其它错误!";
    // The check byte of a frame without payload is no error code.
    QTest::newRow("no code, check 7") << frameWithoutPayload(0x81, 7) << QString();
    QTest::newRow("no code, check 1") << frameWithoutPayload(0x81, 1) << QString();
}

void TstCommandRouter::negativeAcknowledgement()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, text);

    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_DA_SET);
    BoxResponder responder;
    // The box opens inside this call and BoxResponder answers it, so the checks below see a closed
    // box.
    w->serialEventSlot(WS_CMD_ACK_ERR, frame);
    RecScreen *screen = f.screens.screen(IFunWidget::WGT_DA_SET);
    if (text.isEmpty()) {
        QCOMPARE(responder.count(), 0);
        QVERIFY(screen->events.isEmpty());
        return;
    }
    QCOMPARE(responder.texts(), QStringList{text});
    // The box offers a single yesBtn, and the screen still gets the frame once the box is gone.
    QCOMPARE(responder.boxes().at(0).buttons, QStringList{"yesBtn"});
    QCOMPARE(screen->events, (QList<Event>{{WS_CMD_ACK_ERR, frame}}));
}

// While the first box is open, setBeforeAnswer sends serial data, a print end and thirty more
// errors. The data and the print end are held and then delivered in arrival order after the
// error's own event; the thirty errors are dropped with one debug line.
void TstCommandRouter::eventsWaitForTheAcknowledgementBox()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_REVIEW);
    RecScreen *review = f.screens.screen(IFunWidget::WGT_REVIEW);
    w->sendCtlCmdSlot(CMD_PRINT_MANUAL, QStringLiteral("page"));

    BoxResponder responder;
    bool heldWhileOpen = false;
    responder.setBeforeAnswer([&](QWidget *) {
        // Runs only for the first box, so the box of the second error below is answered with no
        // extra events.
        if (responder.count() > 0)
            return;
        w->serialEventSlot(WS_ITEM_TEST_DATA, QByteArray("a"));
        // Ends the manual print job sent above, which the screen hears as WS_PRINT_DONE.
        w->printEvent(0, 0);
        // A burst of errors behind the box: one box, not thirty.
        for (int i = 0; i < 30; ++i)
            w->serialEventSlot(WS_CMD_ACK_ERR, frameWithStatus(quint8(1 + i % 6)));
        w->serialEventSlot(WS_ITEM_TEST_DATA, QByteArray("b"));
        // Checked inside the callback: nothing may reach the screen while the box is still open.
        heldWhileOpen = review->events.isEmpty();
    });
    QTest::ignoreMessage(QtDebugMsg, "30 more negative acknowledgements while the box showed, not shown");
    w->serialEventSlot(WS_CMD_ACK_ERR, frameWithStatus(9));

    QVERIFY(heldWhileOpen);
    QCOMPARE(responder.texts(), (QStringList{"其它错误!"}));
    QCOMPARE(idsOf(review->events), (QList<int>{WS_CMD_ACK_ERR, WS_ITEM_TEST_DATA, WS_PRINT_DONE, WS_ITEM_TEST_DATA}));
    QCOMPARE(review->events.at(1).second, QVariant(QByteArray("a")));

    // Once it is closed, the next error has its box again.
    w->serialEventSlot(WS_CMD_ACK_ERR, frameWithStatus(5));
    QCOMPARE(responder.texts(), (QStringList{"其它错误!", "指令长度错误!"}));
    // The new error's box was answered at once, and only that error follows the four earlier
    // events.
    QCOMPARE(idsOf(review->events).mid(4), QList<int>{WS_CMD_ACK_ERR});
}

// Events arriving behind an open box are kept up to kMaxHeldEvents and the rest are dropped. With
// kMaxHeldEvents = N, the screen gets the error plus the first N of 3N data events, starting with
// "0": for N = 10 that is 11 events.
void TstCommandRouter::eventsHeldBehindTheBoxAreBounded()
{
    WindowFixture f;
    MainWindow *w = f.make();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_REVIEW);
    RecScreen *review = f.screens.screen(IFunWidget::WGT_REVIEW);
    BoxResponder responder;
    // The callback runs for every box, so the second error below again sends 3N events.
    responder.setBeforeAnswer([&](QWidget *) {
        for (int i = 0; i < 3 * MainWindow::kMaxHeldEvents; ++i)
            w->serialEventSlot(WS_ITEM_TEST_DATA, QByteArray::number(i));
    });
    w->serialEventSlot(WS_CMD_ACK_ERR, frameWithStatus(9));
    QCOMPARE(review->events.size(), 1 + MainWindow::kMaxHeldEvents);
    QCOMPARE(review->events.at(1).second, QVariant(QByteArray("0")));

    // The next box starts with room again.
    w->serialEventSlot(WS_CMD_ACK_ERR, frameWithStatus(9));
    // The second error adds its own event and another N held ones, 2 + 2N in all: 22 for N = 10.
    QCOMPARE(review->events.size(), 2 + 2 * MainWindow::kMaxHeldEvents);
}

void TstCommandRouter::reopenTheDatabase_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("readable") << false;
    QTest::newRow("unreadable, set aside") << true;
}

// CMD_REOPEN_DB leaves the database open whether the file was readable or not; an unreadable file
// brings one notice box, and the tables exist afterwards.
void TstCommandRouter::reopenTheDatabase()
{
    QFETCH(bool, unreadable);

    WindowFixture f;
    DbManage db;
    MainWindow *w = f.make();
    w->setDbManage(&db);
    w->switchFunctionWidgetSlot(IFunWidget::WGT_INFO);
    if (unreadable)
        QVERIFY(f.root.writeFile("/app/AppDatabase.db", QByteArray(4096, 'y')));

    BoxResponder responder;
    f.screens.screen(IFunWidget::WGT_INFO)->command(CMD_REOPEN_DB, 0);
    QVERIFY(db.isOpen());
    QCOMPARE(responder.texts(), unreadable ? QStringList{"数据库密码错误或者已损坏,原文件已备份"} : QStringList());
    // The tables are there either way.
    QVERIFY(QSqlDatabase::database().tables().contains(QStringLiteral("LogInfoTable")));
    db.closeDb();
}

// A DbFileRequest passed by pointer in the command is carried out during the call: handled and ok
// are set, the database is open again, and the row inserted before is gone.
void TstCommandRouter::reopenCarriesOutAFileRequest()
{
    WindowFixture f;
    DbManage db;
    QCOMPARE(db.openDb(), 2);
    db.CreateAllTable();
    QVERIFY(QSqlQuery().exec(QStringLiteral("INSERT INTO LogInfoTable(Key) VALUES('k1')")));
    MainWindow *w = f.make();
    w->setDbManage(&db);
    w->switchFunctionWidgetSlot(IFunWidget::WGT_INFO);

    DbFileRequest request;
    f.screens.screen(IFunWidget::WGT_INFO)->command(CMD_REOPEN_DB, QVariant::fromValue(&request));
    QVERIFY(request.handled);
    QVERIFY(request.ok);
    QVERIFY(db.isOpen());
    QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM LogInfoTable"));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 0);
    db.closeDb();
}

// A transaction opened on the default connection must be committed by CMD_COMMIT_DB, after which
// rollback has nothing to end and returns false.
void TstCommandRouter::commitTheDatabase()
{
    WindowFixture f;
    DbManage db;
    QCOMPARE(db.openDb(), 2);
    db.CreateAllTable();
    MainWindow *w = f.make();
    w->setDbManage(&db);
    QSqlDatabase connection = QSqlDatabase::database();
    // A driver without transactions cannot show the commit, so the test skips.
    if (!connection.transaction())
        QSKIP("the connection takes no transaction");
    w->sendCtlCmdSlot(CMD_COMMIT_DB, QVariant());
    // Nothing is left to roll back once the command has committed.
    QVERIFY(!connection.rollback());
    db.closeDb();
}

// CMD_CLEAR_DB empties LogInfoTable and leaves the database open.
void TstCommandRouter::clearTheDatabase()
{
    WindowFixture f;
    DbManage db;
    QCOMPARE(db.openDb(), 2);
    db.CreateAllTable();
    QVERIFY(QSqlQuery().exec(QStringLiteral("INSERT INTO LogInfoTable (Key) VALUES ('1')")));
    MainWindow *w = f.make();
    w->setDbManage(&db);
    w->sendCtlCmdSlot(CMD_CLEAR_DB, QVariant(0));
    QVERIFY(db.isOpen());
    QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM LogInfoTable"));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 0);
    db.closeDb();
}

// The calibration runs as a modal widget inside sendCtlCmdSlot, so a 5 ms timer drives it from
// within that call. It notes whether the main window was hidden, feeds five button releases at the
// raw positions, and then sets up a responder that cancels the box that follows.
void TstCommandRouter::touchCalibrationReportsItsResult()
{
    WindowFixture f;
    // PointerCalibration is reset before and after, so no earlier calibration state affects the
    // result or outlives the test.
    PointerCalibration::resetForTest();
    MainWindow *w = f.make();
    w->run();
    w->switchFunctionWidgetSlot(IFunWidget::WGT_SETTING);

    // Raw readings that lie where the five crosses are expected.
    const QPoint readings[] = {{3500, 700}, {3500, 3500}, {500, 3500}, {500, 700}, {2000, 2000}};
    bool windowHidden = false;
    QScopedPointer<BoxResponder> responder;
    QTimer driver;
    connect(&driver, &QTimer::timeout, [&] {
        auto *calibration = qobject_cast<TouchCalibration *>(QApplication::activeModalWidget());
        // The responder doubles as a done flag, so the readings are fed only once.
        if (!calibration || responder)
            return;
        windowHidden = !w->isVisible();
        for (const QPoint &reading : readings) {
            QMouseEvent release(QEvent::MouseButtonRelease, reading, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(calibration, &release);
        }
        // Created only after the readings, so the cancelBtn answer applies to the box that comes
        // after the calibration.
        responder.reset(new BoxResponder(QStringLiteral("cancelBtn")));
    });
    driver.start(5);
    w->sendCtlCmdSlot(CMD_TOUCH_CALIBRATION, QVariant());
    driver.stop();

    QVERIFY(windowHidden);
    QVERIFY(w->isVisible());
    // Once the call returns, the window is shown again and the settings screen hears the result 1.
    QCOMPARE(f.screens.screen(IFunWidget::WGT_SETTING)->events, (QList<Event>{{WS_TOUCH_CALIBRATION, 1}}));
    PointerCalibration::resetForTest();
}

QTEST_MAIN(TstCommandRouter)
#include "tst_commandrouter.moc"
