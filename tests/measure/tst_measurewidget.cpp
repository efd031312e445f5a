/*
 * Drives the measure screen singleton in-process, with no serial link. Each test gets a scratch
 * root, a fake command runner, a responder that answers message boxes from a queue, and engine
 * hooks that log starts and stops in place of hardware. The test loads tubes, starts a run, then
 * emits the engine's signals or calls the screen's handlers directly. Spies on the screen's
 * command, dialog and screen-switch signals turn its outward traffic into lists compared with
 * expected values. A hand-moved clock fixes the countdown, synthetic sigmoid readings complete a
 * run on the 40th cycle, and some tests open a per-test SQLite database to check what is stored.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "frame/ControlCmdId.h"
#include "frame/WorkEventId.h"
#include "instrument/MachineControl.h"
#include "measure/MachineStop_HeatThread.h"
#include "measure/MeasureWidget.h"
#include "measure/ProgressWater.h"
#include "measure/ReagentRecord.h"
#include "measure/RulerTemp.h"
#include "measure/SampleEditArg.h"
#include "platform/Clock.h"
#include "services/SystemConfig.h"
#include "storage/DbManage.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"
#include "storage/ZSQLiteCipherDriver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// Engine starts and stops seen by the screen, instead of hardware.
struct EngineLog
{
    // Both hooks lock it before appending, so calls arriving from different threads cannot
    // interleave their appends.
    QMutex mutex;
    // One entry per run start, holding the hole mask the screen passed, e.g. 0x0101 when holes 0
    // and 8 are read.
    QList<unsigned short> starts;
    // One entry per engine stop; tests compare it with machineControl() to prove which engine was
    // stopped.
    QList<MachineControl *> stops;
};
// The hook lambdas capture nothing, so they reach the current test's log only through this
// pointer; init sets it before installing the hooks and cleanup clears the hooks before nulling
// it.
EngineLog *g_log = nullptr;

using Command = QPair<int, QVariant>;

// The program clock stands still for one test unless moved by hand.
struct HandClock : ManualClock
{
    // Installs itself as the program clock for its lifetime, so time moves only by advanceMs; the
    // destructor detaches it before the object goes away.
    HandClock() { Clock::setSource(this); }
    ~HandClock() override { Clock::setSource(nullptr); }
};

// Builds one reading of all 16 holes for a cycle: a flat base of 1000 + 3*h with a ripple of cycle
// % 3, plus, for holes listed in ctOfHole, a logistic rise of 6000 centred on that cycle with
// slope 1.6. For hole 0 with 30.0: cycle 30 gives 1000 + 0 + 3000 = 4000; cycle 40 gives 1000 + 1
// + 6000/(1 + e^-6.25) ≈ 6989.
QVector<int> reading(int cycle, const QMap<int, double> &ctOfHole)
{
    QVector<int> values;
    // Sixteen holes: in these tests hole t is a tube's first channel and hole t + 8 its second.
    for (int h = 0; h < 16; ++h) {
        double v = 1000 + 3 * h + (cycle % 3);
        if (ctOfHole.contains(h))
            v += 6000.0 / (1.0 + std::exp(-(cycle - ctOfHole[h]) / 1.6));
        // The conversion truncates, so 6989.4 becomes 6989.
        values << int(v);
    }
    return values;
}

} // namespace

// Each private slot is one QtTest case; a slot with a _data twin runs once per row of that table,
// and init and cleanup run around every case.
class TestMeasureWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entersOnAnEmptyPlate();
    void handsATubesRecordToTheDialog();
    void labelsLoadedTubes();
    void startsARun_data();
    void startsARun();
    void countdownStopsAtZeroWhileTheRunGoesOn();
    void countdownFollowsTheClockNotTheTicks();
    void stopAsksAndDropsTheReservations();
    void backAfterAStopEmptiesThePlate();
    void faultsStopTheRunWithTheirMessage_data();
    void faultsStopTheRunWithTheirMessage();
    void oneFaultBoxPerRun();
    void readingsQueuedBeforeAFaultStopAreNotStored();
    void normalEndStoresAnalysesAndBooksTheStock();
    void failedStoreIsToldAndResultsStay();
    void runOnDatesOfImportedUnfinishedRowsIsKept();
    void linkEvents_data();
    void linkEvents();
    void faultAfterASequenceEventStopsTheRun_data();
    void faultAfterASequenceEventStopsTheRun();
    void gaugeShowsTheAcceptedTemperatures_data();
    void gaugeShowsTheAcceptedTemperatures();
    void chartButtonsToggleCurvesAndScale();
    void chartIsDrawnToScale();
    void leavingForTheReviewEmptiesTheTubes();

private:
    // The screen is a process-wide singleton; resetForTest in init and cleanup keeps cases from
    // sharing its state.
    MeasureWidget *screen() const { return MeasureWidget::GetInstance(); }
    template <class T>
    T *child(const char *name) const
    {
        // Looks children up by object name; each name used by the tests must match one in the
        // screen's form.
        return screen()->findChild<T *>(QString::fromLatin1(name));
    }
    QToolButton *button(const char *name) const { return child<QToolButton>(name); }
    // In these tests index 0 is the tube plate, 1 the running chart and 2 the result table.
    int page() const { return child<QStackedWidget>("stackedWidget")->currentIndex(); }
    void load(int tube, int panel, const QString &id);
    void start();
    void feed(int count, const QMap<int, double> &ctOfHole);
    QList<Command> commands() const;
    void openDatabase();
    void startTimingSequence();

    // Scratch root whose path() maps paths such as /app/test.db into it; it is destroyed last,
    // after everything that may use files under it.
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
    std::unique_ptr<BoxResponder> m_boxes;
    std::unique_ptr<EngineLog> m_log;
    // Records every sendCmd emission; commands() turns its argument lists into pairs.
    std::unique_ptr<QSignalSpy> m_commands;
    std::unique_ptr<QSignalSpy> m_dialogs;
    std::unique_ptr<QSignalSpy> m_screens;
};

void TestMeasureWidget::init()
{
    // Order matters: the root and runner exist before any singleton is reset, and the spies are
    // attached before initWidget so anything the screen emits while entering is recorded.
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    SystemConfig::resetForTest();
    ReagentRecord::resetForTest();
    MeasureWidget::resetForTest();
    MachineControl::resetForTest();
    m_log.reset(new EngineLog);
    // Set before the hooks are installed, so a hook called during setup already has a log.
    g_log = m_log.get();
    MeasureWidget::EngineHooks hooks;
    hooks.start = [](MachineControl *, unsigned short mask) {
        QMutexLocker lock(&g_log->mutex);
        g_log->starts << mask;
    };
    hooks.stop = [](MachineControl *engine) {
        QMutexLocker lock(&g_log->mutex);
        g_log->stops << engine;
    };
    MeasureWidget::setEngineHooksForTest(hooks);
    m_boxes.reset(new BoxResponder);
    // A fixed size keeps the pixel positions checked in chartIsDrawnToScale and the saved
    // screenshots the same from run to run.
    screen()->resize(1024, 480);
    m_commands.reset(new QSignalSpy(screen(), &MeasureWidget::sendCmd));
    m_dialogs.reset(new QSignalSpy(screen(), &MeasureWidget::switchDialogWidget));
    m_screens.reset(new QSignalSpy(screen(), &MeasureWidget::switchFunctionWidget));
    screen()->initWidget();
}

void TestMeasureWidget::cleanup()
{
    // Spies are released first, before the screen they watch is reset.
    m_commands.reset();
    m_dialogs.reset();
    m_screens.reset();
    MeasureWidget::resetForTest();
    // Empty hooks are installed before g_log is nulled and the log freed, so the previous lambdas
    // stop being the screen's hooks first.
    MeasureWidget::setEngineHooksForTest({});
    g_log = nullptr;
    m_log.reset();
    m_boxes.reset();
    // Only tests that called openDatabase have a default connection; it is closed and removed so
    // the next test starts without one.
    if (QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection))) {
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }
    ReagentRecord::resetForTest();
    SystemConfig::resetForTest();
    // The runner and the root go last, in the reverse order of init.
    m_runner.reset();
    m_root.reset();
}

void TestMeasureWidget::openDatabase()
{
    // Static count of SampleInfoAccess reset here so a value left by an earlier test does not
    // carry into this database.
    SampleInfoAccess::m_count = -1;
    // Uses the default connection, so every QSqlQuery made without a connection name in these
    // tests, and the screen's own storage, see this file.
    QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QLatin1String(QSqlDatabase::defaultConnection));
    db.setDatabaseName(m_root->path(QStringLiteral("/app/test.db")));
    QVERIFY(db.open());
    SampleInfoAccess access;
    // Creates SampleInfoTable so the COUNT(*) and SELECT checks have a table to read even when
    // nothing was stored.
    access.createTable();
}

void TestMeasureWidget::load(int tube, int panel, const QString &id)
{
    // Tube is a 0-based index into the screen's records; buttons are named from 1, so tube 0 is
    // SelectChannel1.
    SampleInfoModel *record = screen()->sampleList()[tube];
    record->m_panelType = PanelType(panel);
    record->m_sampleId = id;
    record->m_patientId = QStringLiteral("patient %1").arg(tube);
    // Refreshes the plate from the records, which relabels the tube buttons and enables or
    // disables Start and Report.
    screen()->updateWidget(QVariant(""));
}

void TestMeasureWidget::start()
{
    // Fails the test if Start is disabled, e.g. with no tube loaded; the spy is cleared so
    // commands() afterwards holds only what the start sent.
    QVERIFY(button("btnStart")->isEnabled());
    m_commands->clear();
    button("btnStart")->click();
}

void TestMeasureWidget::feed(int count, const QMap<int, double> &ctOfHole)
{
    // Cycles count from 1, so feed(40, ...) emits readings for cycles 1 to 40, the 40th completing
    // the run in these tests.
    for (int cycle = 1; cycle <= count; ++cycle)
        emit screen()->machineControl()->readFluoreSig(QVariant::fromValue(reading(cycle, ctOfHole)));
}

// The board reports the sequence's run time and the screen starts it.
void TestMeasureWidget::startTimingSequence()
{
    // The board's report of a 300-second run time must make the screen start the timing sequence;
    // this is how tests reach the state of a run with a sequence started.
    m_commands->clear();
    screen()->serialEventHandle(WS_GET_TIMES, QVariant(300));
    QCOMPARE(commands(), QList<Command>{Command(CMD_START_TIMESEQ, 0)});
    m_commands->clear();
}

QList<Command> TestMeasureWidget::commands() const
{
    QList<Command> list;
    // Each emission carries the command id first and its payload second.
    for (const QList<QVariant> &args : *m_commands)
        list << Command(args[0].toInt(), args[1]);
    return list;
}

void TestMeasureWidget::entersOnAnEmptyPlate()
{
    // A fresh screen shows the plate with status 0, lets the user leave, and has Start disabled
    // until a tube is loaded.
    QCOMPARE(page(), 0);
    QCOMPARE(screen()->getTestStatus(), 0);
    QCOMPARE(screen()->getNameStr(), QStringLiteral("实验"));
    QVERIFY(screen()->m_isAllowUiJump);
    QVERIFY(!button("btnStart")->isEnabled());
    QVERIFY(button("btnReport")->isEnabled());
    // Empty tubes are labelled with their 1-based number only.
    for (int t = 0; t < 8; ++t)
        QCOMPARE(button(qPrintable(QStringLiteral("SelectChannel%1").arg(t + 1)))->text(), QString::number(t + 1));
    // With nothing running, leaving the screen is allowed.
    QVERIFY(screen()->isQuit(true));
}

void TestMeasureWidget::handsATubesRecordToTheDialog()
{
    // The third button opens the edit dialog for tube 2, passing that record's pointer and index
    // in a payload.
    button("SelectChannel3")->click();
    QCOMPARE(m_dialogs->count(), 1);
    QCOMPARE(m_dialogs->first()[0].toInt(), 0);
    const SampleEditArg arg = SampleEditArg::fromPayload(m_dialogs->first()[1].toByteArray());
    QCOMPARE(arg.record, screen()->sampleList()[2]);
    QCOMPARE(arg.tube, 2);
    QCOMPARE(commands(), QList<Command>{Command(33, true)});

    // Index 16 lies past the eight tubes, so no second dialog opens.
    screen()->onBtnJudge(16);
    QCOMPARE(m_dialogs->count(), 1);
}

void TestMeasureWidget::labelsLoadedTubes()
{
    // Panel 61 fills tubes 0 and 1: both buttons carry the ID on their first line, tube 1 gets the
    // note "y", and both channels of both tubes, holes 0, 1, 8 and 9, are marked in use.
    load(0, 61, QStringLiteral("CAT-1"));
    QVERIFY(button("SelectChannel1")->text().startsWith(QStringLiteral("CAT-1\n")));
    QVERIFY(button("SelectChannel2")->text().startsWith(QStringLiteral("CAT-1\n")));
    QCOMPARE(button("SelectChannel3")->text(), QStringLiteral("3"));
    QCOMPARE(screen()->sampleList()[1]->m_noteInfo, QStringLiteral("y"));
    QVERIFY(button("btnStart")->isEnabled());
    // Report is disabled as soon as a tube is loaded.
    QVERIFY(!button("btnReport")->isEnabled());
    QCOMPARE(screen()->pcrArg(), 1);
    // Panels 13 and 32 are two-target: both channels of tubes 0 and 1 are read.
    for (int h : {0, 1, 8, 9})
        QVERIFY(screen()->holeInUse(h));
    QVERIFY(!screen()->holeInUse(2));
}

void TestMeasureWidget::startsARun_data()
{
    // Columns: panel type, sample ID, expected run length in seconds, expected hole mask given to
    // the engine, and the expected chart-button text.
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("chartText");
    // One hole gives mask 0x0001; a panel read on both channels adds bit 8, giving 0x0101. In
    // these rows "ABC" shows as "A..." on the chart button while "AB" and "X" show whole.
    QTest::newRow("plain, one hole, short ID") << 16 << "AB" << 2841 << 0x0001 << "AB";
    QTest::newRow("prehold, two holes, long ID") << 13 << "ABC" << 765 + 28 + 2662 << 0x0101 << "A...";
    QTest::newRow("long denaturation") << 7 << "X" << 765 + 14 + 3062 << 0x0001 << "X";
}

void TestMeasureWidget::startsARun()
{
    QFETCH(int, panel);
    QFETCH(QString, id);
    QFETCH(int, seconds);
    QFETCH(int, mask);
    QFETCH(QString, chartText);
    // The clock stands still, so the countdown checks below see exactly the seconds advanced by
    // hand.
    HandClock clock;
    load(0, panel, id);
    start();

    // A start sends these four commands in this order.
    QCOMPARE(commands(), QList<Command>({Command(50, false), Command(27, false), Command(28, false),
                                         Command(33, true)}));
    QCOMPARE(page(), 1);
    QCOMPARE(screen()->getTestStatus(), 1);
    // While a run is on, the user may not leave the screen.
    QVERIFY(!screen()->m_isAllowUiJump);
    // E.g. 2841 seconds in total; right after the start the remaining time is already one less,
    // 2840.
    QCOMPARE(screen()->totalTime(), seconds);
    QCOMPARE(screen()->remainTime(), seconds - 1);
    // The gauge takes its range after the first value: it shows from the second tick on.
    clock.advanceMs(1000);
    screen()->showtimerHandle();
    // After one more second and a tick the gauge shows seconds - 2, e.g. 2839, against a maximum
    // of the total.
    QCOMPARE(child<ProgressWater>("progressWater")->getValue(), seconds - 2);
    QCOMPARE(child<ProgressWater>("progressWater")->getMaxValue(), seconds);
    QCOMPARE(m_log->starts, QList<unsigned short>{static_cast<unsigned short>(mask)});
    // The tube's record is also found at index 8, carrying the same ID and panel.
    QCOMPARE(screen()->sampleList()[8]->m_sampleId, id);
    QCOMPARE(int(screen()->sampleList()[8]->m_panelType), panel);
    QCOMPARE(button("SelectChannel1_2")->text(), chartText);
    QVERIFY(button("SelectChannel1_2")->isChecked());
    // Chart buttons of empty tubes are disabled and show only their number.
    QVERIFY(!button("SelectChannel2_2")->isEnabled());
    QCOMPARE(button("SelectChannel2_2")->text(), QStringLiteral("2"));
    QCOMPARE(button("btnRunStop")->text(), QStringLiteral("停止"));
    QVERIFY(!child<QWidget>("rulerTemp")->isHidden());
    QVERIFY(child<QWidget>("SameInfoLabel")->isHidden());
    // The results button stays hidden until results exist.
    QVERIFY(!button("btnRunStop_2")->isVisibleTo(screen()));
}

void TestMeasureWidget::countdownStopsAtZeroWhileTheRunGoesOn()
{
    HandClock clock;
    load(0, 16, QStringLiteral("A"));
    start();
    // 3000 one-second ticks run past the 2841-second total: the countdown ends at -1, the gauge at
    // 0, and the run is neither ended nor stopped by it.
    for (int i = 0; i < 3000; ++i) {
        clock.advanceMs(1000);
        screen()->showtimerHandle();
    }
    QCOMPARE(screen()->remainTime(), -1);
    QCOMPARE(child<ProgressWater>("progressWater")->getValue(), 0);
    QCOMPARE(screen()->getTestStatus(), 1);
    QVERIFY(m_log->stops.isEmpty());
}

void TestMeasureWidget::countdownFollowsTheClockNotTheTicks()
{
    HandClock clock;
    load(0, 16, QStringLiteral("A"));
    start();
    const int first = screen()->remainTime();
    // Ticks that come before a second has passed leave the countdown alone...
    clock.advanceMs(400);
    // Five ticks after 400 ms change nothing.
    for (int i = 0; i < 5; ++i)
        screen()->showtimerHandle();
    QCOMPARE(screen()->remainTime(), first);
    // ...a tick a little early or late counts its second...
    clock.advanceMs(550);
    // 950 ms after the start counts as one second.
    screen()->showtimerHandle();
    QCOMPARE(screen()->remainTime(), first - 1);
    // ...and one that comes after a stall counts every second of it.
    clock.advanceMs(7050);
    screen()->showtimerHandle();
    QCOMPARE(screen()->remainTime(), first - 8);
    QCOMPARE(child<ProgressWater>("progressWater")->getValue(), first - 8);
}

void TestMeasureWidget::stopAsksAndDropsTheReservations()
{
    load(0, 16, QStringLiteral("A"));
    // The reservation list is filled by hand; a confirmed stop must empty it.
    screen()->m_reagentItemList = QStringList{"016"};
    start();

    // Each queued name is the button pressed on the next box; cancelling the question leaves the
    // run and its reservations as they were.
    m_boxes->enqueue(QStringLiteral("cancelBtn"));
    button("btnRunStop")->click();
    QCOMPARE(screen()->getTestStatus(), 1);
    QCOMPARE(screen()->m_reagentItemList, QStringList{"016"});

    m_boxes->enqueue(QStringLiteral("saveBtn"));
    // Confirming stops the run: status 3, reservations dropped and the button now reads as a way
    // back.
    button("btnRunStop")->click();
    const QString question = QStringLiteral("是否停止实验？试剂将作废!");
    QCOMPARE(m_boxes->texts(), QStringList({question, question}));
    QCOMPARE(screen()->getTestStatus(), 3);
    QVERIFY(screen()->m_reagentItemList.isEmpty());
    QCOMPARE(button("btnRunStop")->text(), QStringLiteral("返回"));
    // The stop hook is logged only after the stop thread has finished, so the test waits for it
    // first.
    QVERIFY(screen()->stopThread()->wait(5000));
    QCOMPARE(m_log->stops, QList<MachineControl *>{screen()->machineControl()});

    // After its stop the engine's readings no longer reach the screen.
    const quint16 before = screen()->curves().m_cycleCount;
    // A reading emitted by the stopped engine leaves the cycle count unchanged.
    feed(1, {});
    QCOMPARE(screen()->curves().m_cycleCount, before);
}

void TestMeasureWidget::backAfterAStopEmptiesThePlate()
{
    load(0, 16, QStringLiteral("A"));
    start();
    m_boxes->enqueue(QStringLiteral("saveBtn"));
    button("btnRunStop")->click();
    m_commands->clear();
    // The second press, after the stop, returns to an empty plate with status 0 and sends these
    // two commands.
    button("btnRunStop")->click();
    QCOMPARE(page(), 0);
    QCOMPARE(screen()->getTestStatus(), 0);
    QVERIFY(screen()->m_isAllowUiJump);
    QCOMPARE(commands(), QList<Command>({Command(50, true), Command(33, false)}));
    QVERIFY(screen()->sampleList()[0]->m_sampleId.isEmpty());
    QCOMPARE(button("SelectChannel1")->text(), QStringLiteral("1"));
    QVERIFY(button("SelectChannel2_2")->isEnabled());
    QVERIFY(!button("SelectChannel1_2")->isChecked());

    // The next run gets an engine of its own; the old one goes once stopped.
    QVERIFY(screen()->stopThread()->wait(5000));
    // QPointer becomes null once the engine is deleted, showing the next start disposes of the
    // stopped one.
    QPointer<MachineControl> first = screen()->machineControl();
    load(1, 16, QStringLiteral("B"));
    start();
    QVERIFY(first.isNull());
    QVERIFY(screen()->machineControl());
    // Both runs called the start hook, once each.
    QCOMPARE(m_log->starts.size(), 2);
}

void TestMeasureWidget::faultsStopTheRunWithTheirMessage_data()
{
    // Columns: which engine signal to emit, the values in emission order, and the box text
    // expected, empty when the run must go on.
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("message");
    // One block reading of 9.9 is enough to stop the run.
    QTest::newRow("cold block") << "block" << QList<double>{9.9} << "室温过低!!!";
    // A block reading of 50 followed by seven of 80 stops the run with the sensor message.
    QTest::newRow("block sensor") << "block" << QList<double>{50, 80, 80, 80, 80, 80, 80, 80} << "制冷片传感器异常!!!";
    // A lid reading of 120 then 21 of 126 stops the run.
    QTest::newRow("lid too hot") << "lid" << (QList<double>{120} + QVector<double>(21, 126.0).toList()) << "热盖超温!!!";
    // State reports 1, 2 and 4 each stop the run with their own message; state 0 stops nothing and
    // raises no box.
    QTest::newRow("heating too slow") << "state" << QList<double>{1} << "仪器升温异常!!!";
    QTest::newRow("cooling too slow") << "state" << QList<double>{2} << "仪器降温异常!!!";
    QTest::newRow("heat-sink sensor") << "state" << QList<double>{0} << "";
    QTest::newRow("lid sensor silent") << "state" << QList<double>{4} << "热盖传感器无读数!!!";
}

void TestMeasureWidget::faultsStopTheRunWithTheirMessage()
{
    QFETCH(QString, signal);
    QFETCH(QList<double>, values);
    QFETCH(QString, message);
    load(0, 16, QStringLiteral("A"));
    screen()->m_reagentItemList = QStringList{"016"};
    start();
    MachineControl *engine = screen()->machineControl();
    // Values are emitted one at a time in table order, so multi-value rows test faults that need a
    // run of readings.
    for (double v : values) {
        if (signal == QLatin1String("block"))
            emit engine->sendHeatTemp(v);
        else if (signal == QLatin1String("lid"))
            emit engine->sendLidTemp(v);
        else
            emit engine->sendTestState(QVariant(int(v)));
    }
    // Rows without a message require a running status and no box at all.
    if (message.isEmpty()) {
        QCOMPARE(screen()->getTestStatus(), 1);
        QCOMPARE(m_boxes->count(), 0);
        return;
    }
    QCOMPARE(m_boxes->texts(), QStringList{message});
    QCOMPARE(screen()->getTestStatus(), 3);
    // A fault keeps the reservations for the next normal end.
    QCOMPARE(screen()->m_reagentItemList, QStringList{"016"});
    QVERIFY(screen()->stopThread()->wait(5000));
    QCOMPARE(m_log->stops.size(), 1);
    // After a fault the progress gauge is hidden.
    QVERIFY(!child<QWidget>("progressWater")->isVisibleTo(screen()));
}

void TestMeasureWidget::oneFaultBoxPerRun()
{
    load(0, 16, QStringLiteral("A"));
    start();
    MachineControl *engine = screen()->machineControl();
    // Readings and reports that were queued go on arriving while the box is open, and after.
    auto storm = [engine] {
        for (int i = 0; i < 25; ++i)
            emit engine->sendLidTemp(130.0);
        emit engine->sendTestState(QVariant(1));
        emit engine->sendTestState(QVariant(2));
        emit engine->sendHeatTemp(5.0);
    };
    bool stormed = false;
    // Runs just before the responder answers the first box, so the storm arrives while that box is
    // still open; std::exchange makes it fire only once.
    m_boxes->setBeforeAnswer([storm, &stormed](QWidget *) {
        if (!std::exchange(stormed, true))
            storm();
    });
    // The first fault, which must produce the only box of the run.
    emit engine->sendHeatTemp(9.9);
    QTRY_COMPARE(m_boxes->count(), 1);
    // The same storm again after the box has closed; it must not add a box or a second engine
    // stop.
    storm();
    QCoreApplication::processEvents();
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("室温过低!!!")});
    QCOMPARE(screen()->getTestStatus(), 3);
    QVERIFY(screen()->stopThread()->wait(5000));
    QCOMPARE(m_log->stops.size(), 1);
}

// The engine's last read can already be queued when a fault stops the run,
// before the stop thread cuts the engine off.
void TestMeasureWidget::readingsQueuedBeforeAFaultStopAreNotStored()
{
    // 39 readings leave the run one short of complete; the lid state fault then stops it.
    openDatabase();
    load(0, 16, QStringLiteral("POS"));
    start();
    feed(39, {{0, 30.0}});
    emit screen()->machineControl()->sendTestState(QVariant(4));
    QCOMPARE(screen()->getTestStatus(), 3);
    // The 40th reading is delivered straight to the handler, as one already queued before the stop
    // would arrive; it must neither finish the analysis nor write rows.
    screen()->ReadFloureEventHandle(QVariant::fromValue(reading(40, {{0, 30.0}})));

    QVERIFY(!screen()->resultSaved());
    QSqlQuery rows(QStringLiteral("SELECT COUNT(*) FROM SampleInfoTable"));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toInt(), 0);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("热盖传感器无读数!!!")});
    QVERIFY(!button("btnRunStop_2")->isVisibleTo(screen()));
    QVERIFY(screen()->stopThread()->wait(5000));
}

void TestMeasureWidget::normalEndStoresAnalysesAndBooksTheStock()
{
    openDatabase();
    ReagentRecord *stock = ReagentRecord::GetInstance();
    // Stock for "016" starts at 3; "002" is never given a count.
    stock->setReagentItemCount(QStringLiteral("016"), 3);
    load(0, 16, QStringLiteral("POS"));
    load(1, 2, QStringLiteral("NEG"));
    screen()->m_reagentItemList = QStringList({"016", "002"});
    start();

    // 39 readings fill the chart without results; the 40th produces and stores them.
    feed(39, {{0, 30.0}});
    QCOMPARE(screen()->curves().m_cycleCount, quint16(39));
    QVERIFY(!screen()->resultSaved());
    m_commands->clear();
    feed(1, {{0, 30.0}});
    QVERIFY(screen()->resultSaved());

    // Hole 1 is visited before hole 0; the run is committed as one, then each
    // record is handed over.
    const QList<Command> sent = commands();
    // One command 51 is followed by one command 38 per loaded tube, each carrying a record pointer
    // as a quintptr.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[0].first, 51);
    QList<SampleInfoModel *> copies;
    for (int i = 1; i < 3; ++i) {
        QCOMPARE(sent[i].first, 38);
        // Each pointer is a heap copy owned by the receiver, which here is the test, so it deletes
        // them after the checks.
        copies << reinterpret_cast<SampleInfoModel *>(sent[i].second.value<quintptr>());
    }
    QCOMPARE(copies[0]->m_pieId, QStringLiteral("1"));
    QCOMPARE(copies[1]->m_pieId, QStringLiteral("0"));
    QCOMPARE(copies[1]->m_sampleId, QStringLiteral("POS"));
    QCOMPARE(int(copies[1]->m_result), 0);
    // The fit crosses 40 above its start some eight cycles before the middle of the rise.
    QVERIFY(copies[1]->m_ctValue > 18 && copies[1]->m_ctValue < 26);
    // The NEG tube, with no rise in its readings, gets result 1; the POS tube, with its rise
    // centred on cycle 30, gets 0.
    QCOMPARE(int(copies[0]->m_result), 1);
    QVERIFY(!copies[1]->m_key.isEmpty());
    qDeleteAll(copies);

    // Rows ordered by key put NEG before POS, so NEG's key sorts first.
    QSqlQuery rows(QStringLiteral("SELECT SampleId, Result FROM SampleInfoTable ORDER BY Key"));
    QStringList stored;
    while (rows.next())
        stored << rows.value(0).toString() + QLatin1Char(':') + rows.value(1).toString();
    QCOMPARE(stored, QStringList({"NEG:1", "POS:0"}));

    // The engine's normal end raises the done box, sets status 2, takes one from "016" (3 to 2),
    // leaves "002" at -1, empties the reservations and shows the results button.
    emit screen()->machineControl()->stopMachine(true);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("实验完成!")});
    QCOMPARE(screen()->getTestStatus(), 2);
    QCOMPARE(stock->getReagentItemCount(QStringLiteral("016")), 2);
    QCOMPARE(stock->getReagentItemCount(QStringLiteral("002")), -1);
    QVERIFY(screen()->m_reagentItemList.isEmpty());
    QCOMPARE(button("btnRunStop")->text(), QStringLiteral("返回"));
    QVERIFY(button("btnRunStop_2")->isVisibleTo(screen()));
    // A normal end does not call the stop hook.
    QVERIFY(m_log->stops.isEmpty());

    // The result page lists the shown holes in tube order.
    button("btnRunStop_2")->click();
    QCOMPARE(page(), 2);
    QStandardItemModel *model = screen()->resultModel();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(0, 0)->text(), QStringLiteral("POS"));
    QCOMPARE(model->item(0, 3)->text(), QStringLiteral("阳性"));
    // The NEG row shows a Ct of 0.
    QCOMPARE(model->item(1, 2)->text(), QStringLiteral("0"));
    QCOMPARE(model->item(1, 3)->text(), QStringLiteral("阴性"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ct"));
    // Screenshots go to PCR_TEST_BINARY_DIR when set, else to the system temp directory.
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    QVERIFY(screen()->grab().save(dir + QStringLiteral("/measure-results.png")));
    // The back button returns from the result page to the run page.
    button("btnBackRun")->click();
    QCOMPARE(page(), 1);
    QVERIFY(screen()->grab().save(dir + QStringLiteral("/measure-finished.png")));
}

void TestMeasureWidget::failedStoreIsToldAndResultsStay()
{
    // Every insert into the table fails with the disk-full error raised by the trigger below.
    openDatabase();
    // What a full disk does to the insert.
    QSqlQuery trigger;
    // RAISE(FAIL) aborts the inserting statement with this message, as SQLite does when the disk
    // is full.
    QVERIFY(trigger.exec(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON SampleInfoTable "
                                        "BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END")));
    load(0, 16, QStringLiteral("POS"));
    load(1, 2, QStringLiteral("NEG"));
    start();
    feed(40, {{0, 30.0}});

    // The failure raises one box, yet resultSaved() is still true, meaning the run's analysis is
    // done even though nothing was written.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("结果保存失败！请打印或记录本次结果。")});
    QVERIFY(screen()->resultSaved());
    QSqlQuery rows(QStringLiteral("SELECT COUNT(*) FROM SampleInfoTable"));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toInt(), 0);

    emit screen()->machineControl()->stopMachine(true);
    QVERIFY(button("btnRunStop_2")->isVisibleTo(screen()));
    button("btnRunStop_2")->click();
    QCOMPARE(page(), 2);
    // The result page still lists both tubes from memory.
    QCOMPARE(screen()->resultModel()->rowCount(), 2);
    QCOMPARE(screen()->resultModel()->item(0, 0)->text(), QStringLiteral("POS"));
}

// A database from a stick may hold rows not yet done (samples loaded from the
// server) on today and the coming days; a run on such a date keeps all its
// records beside them, also at the next start.
void TestMeasureWidget::runOnDatesOfImportedUnfinishedRowsIsKept()
{
    HandClock clock;
    // The hand clock fixes today's date for the keys built below and for the run.
    const QDate today = Clock::now().date();
    const QString stickFolder = QStringLiteral("/run/media/udisk11110");
    const QString stickFile = stickFolder + QStringLiteral("/AppDatabase.db");
    const int days = 4;
    const int perDay = 100;
    QVERIFY(QDir().mkpath(m_root->path(stickFolder)));
    {
        // A second database built through DbManage at its usual place, later moved to the stick
        // folder and imported.
        DbManage other;
        QCOMPARE(other.openDb(), 2);
        other.CreateAllTable();
        QSqlQuery insert;
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO SampleInfoTable(Key, PanelType, SampleId, SBTId, PIEId, "
                                              "PatientId, NoteInfo, isDone, Result, date, time) "
                                              "VALUES(?, 16, 'server', '0', '0', '', '', 0, 0, ?, '')")));
        // 4 days of 100 unfinished rows each, 400 in all, from today onward.
        for (int day = 0; day < days; ++day) {
            const QString date = today.addDays(day).toString(QStringLiteral("yyyyMMdd"));
            for (int n = 1; n <= perDay; ++n) {
                // Keys are the eight-digit date followed by a zero-padded three-digit count, 001
                // to 100.
                insert.addBindValue(date + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
                insert.addBindValue(date);
                QVERIFY(insert.exec());
            }
        }
        other.closeDb();
    }
    // Moves the built file to the stick path so importDatabase reads it from there.
    QVERIFY(QFile::rename(m_root->path(QStringLiteral("/app/AppDatabase.db")), m_root->path(stickFile)));
    DbManage manager;
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    QVERIFY(manager.importDatabase(m_root->path(stickFile)));

    load(0, 16, QStringLiteral("POS"));
    load(1, 2, QStringLiteral("NEG"));
    start();
    feed(40, {{0, 30.0}});
    QVERIFY(screen()->resultSaved());
    // No box means the run's rows were stored without error.
    QCOMPARE(m_boxes->texts(), QStringList());

    // The next start.
    QCOMPARE(manager.openDb(), 2);
    manager.CreateAllTable();
    QSqlQuery rows;
    QVERIFY(rows.prepare(QStringLiteral("SELECT Key, SampleId FROM SampleInfoTable WHERE isDone != 0 ORDER BY Key")));
    QVERIFY(rows.exec());
    QStringList stored;
    while (rows.next())
        stored << rows.value(0).toString() + QLatin1Char(':') + rows.value(1).toString();
    const QString date = today.toString(QStringLiteral("yyyyMMdd"));
    // The run's two rows get today's keys 101 and 102, after the 100 imported ones, NEG first; the
    // 400 unfinished rows remain.
    QCOMPARE(stored, QStringList({date + QStringLiteral("101:NEG"), date + QStringLiteral("102:POS")}));
    QSqlQuery unfinished(QStringLiteral("SELECT COUNT(*) FROM SampleInfoTable WHERE isDone = 0"));
    QVERIFY(unfinished.next());
    QCOMPARE(unfinished.value(0).toInt(), days * perDay);
}

namespace {

// The lower board's report on its timing sequence: 1 done, 2 file error.
QByteArray sequenceReport(quint8 status)
{
    // Byte 7 of the report is overwritten with the status.
    QByteArray frame = QByteArray::fromHex("fa01000a0307930103fb");
    frame[7] = char(status);
    return frame;
}

} // namespace

void TestMeasureWidget::linkEvents_data()
{
    // Columns: status to reach first, whether this run started its timing sequence, the event and
    // its data, then the expected status, commands sent and count of screen switches.
    QTest::addColumn<int>("statusBefore");
    QTest::addColumn<bool>("sequenceStarted");
    QTest::addColumn<int>("event");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("statusAfter");
    QTest::addColumn<QList<Command>>("sent");
    QTest::addColumn<int>("screenSwitches");

    const QVariant done(sequenceReport(1));
    const QVariant fileError(sequenceReport(2));
    const QList<Command> none;
    const QList<Command> buttonsBack{Command(27, true), Command(28, true)};
    // A run time starts the timing sequence; -1 instead sends the two commands that give the
    // buttons back; while idle a run time does nothing.
    QTest::newRow("run time") << 1 << false << 7 << QVariant(300) << 1 << QList<Command>{Command(2, 0)} << 0;
    QTest::newRow("no run time") << 1 << false << 7 << QVariant(-1) << 1 << buttonsBack << 0;
    QTest::newRow("run time while idle") << 0 << false << 7 << QVariant(300) << 0 << none << 0;
    // A run ends on its timing sequence's events only once it has started one.
    QTest::newRow("sequence done") << 1 << true << 9 << done << 2 << buttonsBack << 1;
    QTest::newRow("sequence file error") << 1 << true << 9 << fileError << 4 << buttonsBack << 0;
    QTest::newRow("sequence timeout") << 1 << true << 10 << QVariant(0) << 5 << buttonsBack << 0;
    QTest::newRow("sequence done, none started") << 1 << false << 9 << done << 1 << none << 0;
    QTest::newRow("file error, none started") << 1 << false << 9 << fileError << 1 << none << 0;
    QTest::newRow("timeout, none started") << 1 << false << 10 << QVariant(0) << 1 << none << 0;
    // A report without payload has its check byte where the status would be.
    const QVariant withoutStatus(QByteArray::fromHex("fa01000903079301fb"));
    QTest::newRow("sequence done without status") << 1 << true << 9 << withoutStatus << 1 << none << 0;
    // A stop report while stopped keeps status 3, gives the buttons back and switches to screen 0;
    // while running it does nothing.
    QTest::newRow("stop done") << 3 << false << 11 << QVariant(QByteArray(9, '\0')) << 3 << buttonsBack << 1;
    QTest::newRow("stop done while running") << 1 << false << 11 << QVariant(QByteArray(9, '\0')) << 1 << none << 0;
    QTest::newRow("item data while idle") << 0 << false << 12 << QVariant(QByteArray(9, '\0')) << 0 << none << 0;
    // Event 30 while idle moves the status to 7 without sending anything.
    QTest::newRow("event 30 while idle") << 0 << false << 30 << QVariant() << 7 << none << 0;
    QTest::newRow("other") << 1 << false << 17 << QVariant() << 1 << none << 0;
}

void TestMeasureWidget::linkEvents()
{
    QFETCH(int, statusBefore);
    QFETCH(bool, sequenceStarted);
    QFETCH(int, event);
    QFETCH(QVariant, data);
    QFETCH(int, statusAfter);
    QFETCH(QList<Command>, sent);
    QFETCH(int, screenSwitches);
    // Every status but 0 begins with a started run on tube 0.
    if (statusBefore != 0) {
        load(0, 16, QStringLiteral("A"));
        start();
    }
    if (sequenceStarted)
        startTimingSequence();
    // Status 3 is reached by confirming the stop question.
    if (statusBefore == 3) {
        m_boxes->enqueue(QStringLiteral("saveBtn"));
        button("btnRunStop")->click();
    }
    QCOMPARE(screen()->getTestStatus(), statusBefore);
    // Only what this one event sends is compared.
    m_commands->clear();
    screen()->serialEventHandle(event, data);
    QCOMPARE(screen()->getTestStatus(), statusAfter);
    QCOMPARE(commands(), sent);
    QCOMPARE(m_screens->count(), screenSwitches);
    // Any screen switch must go to screen 0.
    if (screenSwitches)
        QCOMPARE(m_screens->first()[0].toInt(), 0);
}

void TestMeasureWidget::faultAfterASequenceEventStopsTheRun_data()
{
    QTest::addColumn<QString>("sequence");   // started by "none", "this run" or "an earlier run"
    QTest::addColumn<int>("event");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("statusAfterEvent");
    QTest::addColumn<QStringList>("boxesAfterEvent");

    const QVariant done(sequenceReport(1));
    const QVariant fileError(sequenceReport(2));
    const QString none = QStringLiteral("none");
    const QString thisRun = QStringLiteral("this run");
    const QString earlier = QStringLiteral("an earlier run");
    QTest::newRow("stray done") << none << 9 << done << 1 << QStringList{};
    QTest::newRow("stray file error") << none << 9 << fileError << 1 << QStringList{};
    QTest::newRow("stray timeout") << none << 10 << QVariant(0) << 1 << QStringList{};
    QTest::newRow("done of an earlier run's sequence") << earlier << 9 << done << 1 << QStringList{};
    QTest::newRow("timeout of an earlier run's sequence") << earlier << 10 << QVariant(0) << 1 << QStringList{};
    // The sequence's end leaves the engine heating: its faults still stop it.
    QTest::newRow("sequence done") << thisRun << 9 << done << 2 << QStringList{QStringLiteral("实验完成!")};
    QTest::newRow("sequence file error") << thisRun << 9 << fileError << 4 << QStringList{};
    QTest::newRow("sequence timeout") << thisRun << 10 << QVariant(0) << 5 << QStringList{};
}

void TestMeasureWidget::faultAfterASequenceEventStopsTheRun()
{
    QFETCH(QString, sequence);
    QFETCH(int, event);
    QFETCH(QVariant, data);
    QFETCH(int, statusAfterEvent);
    QFETCH(QStringList, boxesAfterEvent);

    // A previous run that started its sequence is stopped and left before the new one begins, so
    // its sequence events reach the new run; its stop question box is expected first.
    if (sequence == QLatin1String("an earlier run")) {
        load(0, 16, QStringLiteral("OLD"));
        start();
        startTimingSequence();
        m_boxes->enqueue(QStringLiteral("saveBtn"));
        button("btnRunStop")->click();
        QVERIFY(screen()->stopThread()->wait(5000));
        button("btnRunStop")->click();
        // The earlier run's stop is forgotten so the final check counts only this run's engine.
        m_log->stops.clear();
        QCOMPARE(m_boxes->count(), 1);
        boxesAfterEvent.prepend(QStringLiteral("是否停止实验？试剂将作废!"));
    }
    load(0, 16, QStringLiteral("A"));
    start();
    if (sequence == QLatin1String("this run"))
        startTimingSequence();
    MachineControl *engine = screen()->machineControl();
    // Normal block and lid readings before the event.
    emit engine->sendHeatTemp(95.0);
    emit engine->sendLidTemp(103.0);

    screen()->serialEventHandle(event, data);
    QCOMPARE(screen()->getTestStatus(), statusAfterEvent);
    QCOMPARE(m_boxes->texts(), boxesAfterEvent);

    // A block that heats whatever it is told.
    for (double t : {110.0, 120.0, 125.0, 126.0, 127.0, 128.0, 129.0, 130.0, 131.0, 132.0})
        emit engine->sendHeatTemp(t);
    QCOMPARE(m_boxes->texts(), boxesAfterEvent + QStringList{QStringLiteral("制冷片超温!!!")});
    QCOMPARE(screen()->getTestStatus(), 3);
    QVERIFY(screen()->stopThread()->wait(5000));
    // Exactly this run's engine was stopped, once.
    QCOMPARE(m_log->stops, QList<MachineControl *>{engine});

    // Once the engine is stopped its late reports raise nothing more.
    emit engine->sendTestState(QVariant(1));
    QCOMPARE(m_boxes->count(), boxesAfterEvent.size() + 1);
}

void TestMeasureWidget::gaugeShowsTheAcceptedTemperatures_data()
{
    QTest::addColumn<double>("block");
    QTest::addColumn<double>("gauge");
    // The gauge clamps to 20..100 and rounds to a tenth: 105 shows 100, 15 shows 20, 55.56 shows
    // 55.6.
    QTest::newRow("above the scale") << 105.0 << 100.0;
    QTest::newRow("below the scale") << 15.0 << 20.0;
    QTest::newRow("rounded to a tenth") << 55.56 << 55.6;
}

void TestMeasureWidget::gaugeShowsTheAcceptedTemperatures()
{
    QFETCH(double, block);
    QFETCH(double, gauge);
    load(0, 16, QStringLiteral("A"));
    start();
    emit screen()->machineControl()->sendHeatTemp(block);
    emit screen()->machineControl()->sendLidTemp(95.04);
    // Pushes the last accepted readings to the gauge and the lid label; the lid shows one decimal,
    // 95.04 as 95.0.
    screen()->updateTempValue();
    QCOMPARE(child<RulerTemp>("rulerTemp")->getValue(), gauge);
    QCOMPARE(child<QLabel>("lidLabel")->text(), QStringLiteral("lid:95.0"));
}

void TestMeasureWidget::chartButtonsToggleCurvesAndScale()
{
    load(0, 13, QStringLiteral("TWO"));
    load(1, 16, QStringLiteral("ONE"));
    start();
    CurveStore &curves = screen()->curves();
    // All holes read 1000 except hole 8 at 8075, which raises the axis to 8200.
    QVector<int> high(16, 1000);
    high[8] = 8075;
    feed(1, {});
    emit screen()->machineControl()->readFluoreSig(QVariant::fromValue(high));
    QCOMPARE(curves.m_yMax, 8200);

    // A two-target tube hides and shows both of its curves.
    button("SelectChannel1_2")->click();
    QVERIFY(!curves.m_curveShown[0] && !curves.m_curveShown[8]);
    QCOMPARE(curves.m_yMax, 5200);
    // A one-target tube only its FAM curve.
    button("SelectChannel2_2")->click();
    QVERIFY(!curves.m_curveShown[1] && !curves.m_curveShown[9]);
    QCOMPARE(curves.m_yMax, 5000);
    QVERIFY(!button("btnRunStop_2")->isVisibleTo(screen()));
    // A tube with neither channel in use toggles its HEX entry.
    screen()->onBtnPaint(5);
    QVERIFY(curves.m_curveShown[13] && !curves.m_curveShown[5]);
    screen()->onBtnPaint(5);
    // Showing tube 0 again brings the axis back to 8200.
    button("SelectChannel1_2")->click();
    QCOMPARE(curves.m_yMax, 8200);
    // While the run is under way the results button stays hidden.
    QVERIFY(!button("btnRunStop_2")->isVisibleTo(screen()));
}

void TestMeasureWidget::chartIsDrawnToScale()
{
    openDatabase();
    load(0, 16, QStringLiteral("A"));
    start();
    // A flat curve at 2500: about half way up the axis of 5200.
    QVector<int> flat(16, 2500);
    for (int i = 0; i < 39; ++i)
        emit screen()->machineControl()->readFluoreSig(QVariant::fromValue(flat));
    QCOMPARE(screen()->curves().m_yMax, 5200);
    QWidget *frame = child<QWidget>("frame");
    QImage image = frame->grab().toImage();
    // Zero at y 322, 302 pixels for 5200.
    const int y = int(322 - 2500 * 302 / 5200.0);
    const QColor hole0(255, 51, 0);
    QCOMPARE(image.pixelColor(400, y), hole0);
    QVERIFY(image.pixelColor(400, y - 6) != hole0);
    QVERIFY(image.pixelColor(400, y + 6) != hole0);
    // Cycle 1 at x 55, cycle 39 at x 820.
    QCOMPARE(image.pixelColor(57, y), hole0);
    QCOMPARE(image.pixelColor(818, y), hole0);
    QVERIFY(image.pixelColor(826, y) != hole0);
    // Looks for a strongly red pixel at x 300 to 319 on one row.
    auto redIn = [](const QImage &img, int row) {
        for (int x = 300; x < 320; ++x) {
            const QColor c = img.pixelColor(x, row);
            if (c.red() > 200 && c.green() < 30 && c.blue() < 30)
                return true;
        }
        return false;
    };
    // No red on row 319 before the results exist.
    QVERIFY(!redIn(image, 319));

    // The 40th reading brings the results and the threshold line at 40.
    emit screen()->machineControl()->readFluoreSig(QVariant::fromValue(flat));
    QVERIFY(screen()->resultSaved());
    image = frame->grab().toImage();
    QVERIFY(redIn(image, 319));
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    QVERIFY(screen()->grab().save(dir + QStringLiteral("/measure-running.png")));
}

void TestMeasureWidget::leavingForTheReviewEmptiesTheTubes()
{
    load(0, 16, QStringLiteral("A"));
    screen()->updateWidget(QVariant(""));
    QVERIFY(!button("btnReport")->isEnabled());
    // Panel 883 with an empty ID on tube 0 re-enables Report; pressing it sets status 6 and
    // switches to screen 2.
    load(0, 883, QString());
    button("btnReport")->click();
    QCOMPARE(screen()->getTestStatus(), 6);
    QCOMPARE(m_screens->first()[0].toInt(), 2);
    load(2, 16, QStringLiteral("B"));
    // Entering the screen again empties the tubes, including tube 2 loaded after leaving.
    screen()->initWidget();
    QVERIFY(screen()->sampleList()[2]->m_sampleId.isEmpty());
    QCOMPARE(button("SelectChannel3")->text(), QStringLiteral("3"));

    // The reagent input button opens dialog 7 and leaves the status at 6.
    button("btnReagentInput")->click();
    QCOMPARE(m_dialogs->last()[0].toInt(), 7);
    QCOMPARE(screen()->getTestStatus(), 6);
}

// Creates the application object QtTest needs and runs each slot in declaration order.
QTEST_MAIN(TestMeasureWidget)
#include "tst_measurewidget.moc"
