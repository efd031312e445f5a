/*
 * Runs the measure screen's timing-sequence flow end to end: a MainWindow talks over a
 * RealSerialLink to the instrument simulator, started as a separate process on a fresh TestRoot.
 * init resets each singleton, makes the engine hooks no-ops and starts the simulator, waiting for
 * its ready line. It then hands the link to FrameWorkers before building the window. Each test
 * writes a sequence file, calls startRun, and waits on the screen state, the message boxes
 * BoxResponder records and the simulator's gathered output. cleanup undoes init, with the window
 * gone before the link it was handed.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "RealSerialLink.h"
#include "TestRoot.h"
#include "frame/Beep.h"
#include "frame/ControlCmdId.h"
#include "frame/FrameWorkers.h"
#include "frame/IFunWidget.h"
#include "frame/MainWindow.h"
#include "frame/TimePoint.h"
#include "instrument/MachineControl.h"
#include "keyboard/frmInput2019.h"
#include "measure/MeasureWidget.h"
#include "measure/ReagentRecord.h"
#include "platform/Clock.h"
#include "serialPortProc/SerialPortProc.h"
#include "services/SystemConfig.h"
#include "sim/TimingSequence.h"
#include "storage/SampleInfoModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Passed both to Clock and to the simulator's --time-scale, so both sides use the same factor.
const int kTimeScale = 20;
// Bounds the start, the wait for ready and the wait after terminate, each on its own.
const int kSimStartMs = 20000;
// Timeout of every QTRY wait on a flow's outcome.
const int kFlowMs = 30000;
const char kSequence[] = "/app/timeSeqFile/time1.bin";

} // namespace

// The measure screen's timing-sequence flow through the main window and the
// serial link against the simulator's lower board. The run engine is not
// started: the lower board runs the programme.
class TestSimTimeSequence : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void finishedSequenceLeadsToTheMainMenu();
    void fileErrorUnlocksTheScreen();
    void stopEndsTheSequenceAndLeadsToTheMainMenu();

private:
    bool startSimulator();
    bool writeSequence(const QByteArray &file);
    void startRun();

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
    std::unique_ptr<BoxResponder> m_boxes;
    std::unique_ptr<RealSerialLink> m_link;
    std::unique_ptr<MainWindow> m_window;
    QProcess m_sim;
    QByteArray m_simOutput;
};

bool TestSimTimeSequence::startSimulator()
{
    m_simOutput.clear();
    // Merged channels, so the ready line is found whichever stream the simulator writes it to.
    m_sim.setProcessChannelMode(QProcess::MergedChannels);
    m_sim.start(QStringLiteral(PCR_INSTRUMENT_SIM),
                {QStringLiteral("--root"), m_root->root(), QStringLiteral("--time-scale"), QString::number(kTimeScale)});
    if (!m_sim.waitForStarted(kSimStartMs))
        return false;
    QElapsedTimer waited;
    waited.start();
    // Polls in 100 ms slices until ready shows, 20 s pass or the process exits. A simulator that
    // dies early yields false, with its output kept for the failure message.
    while (!m_simOutput.contains("ready") && waited.elapsed() < kSimStartMs && m_sim.state() == QProcess::Running) {
        m_sim.waitForReadyRead(100);
        m_simOutput += m_sim.readAll();
    }
    return m_simOutput.contains("ready");
}

bool TestSimTimeSequence::writeSequence(const QByteArray &file)
{
    return m_root->writeFile(QLatin1String(kSequence), file);
}

void TestSimTimeSequence::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    Clock::setScale(kTimeScale);
    SystemConfig::resetForTest();
    ReagentRecord::resetForTest();
    MeasureWidget::resetForTest();
    MachineControl::resetForTest();
    Beep::resetForTest();
    TimePoint::resetForTest();
    MeasureWidget::EngineHooks hooks;
    // No-op hooks keep the run engine idle, so the lower board alone runs the programme.
    hooks.start = [](MachineControl *, unsigned short) {};
    hooks.stop = [](MachineControl *) {};
    MeasureWidget::setEngineHooksForTest(hooks);
    QVERIFY2(startSimulator(), m_simOutput.constData());
    // The simulator laid out its own programme; the programme run here is short.
    QVERIFY(m_root->exists(QLatin1String(kSequence)));

    m_boxes.reset(new BoxResponder);
    m_link.reset(new RealSerialLink);
    FrameWorkers::Makers makers;
    makers.active = true;
    // The link stays owned here and the window only gets a raw pointer, so m_link must outlive
    // m_window.
    makers.serialLink = [this] { return m_link.get(); };
    FrameWorkers::setMakersForTest(makers);
    m_window.reset(new MainWindow);
    // The link's thread is up before anything goes to it or ends it.
    QMetaObject::invokeMethod(m_link->object(), [] {}, Qt::BlockingQueuedConnection);
}

void TestSimTimeSequence::cleanup()
{
    SerialPortProc::resetForTest();
    if (m_window)
        qApp->removeEventFilter(m_window.get());
    m_window.reset();
    FrameWorkers::setMakersForTest(FrameWorkers::Makers());
    MeasureWidget::resetForTest();
    MeasureWidget::setEngineHooksForTest({});
    m_boxes.reset();
    // Only a running simulator is terminated, then given up to 20 s to exit.
    if (m_sim.state() != QProcess::NotRunning) {
        m_sim.terminate();
        m_sim.waitForFinished(kSimStartMs);
    }
    frmInput2019::resetForTest();
    ReagentRecord::resetForTest();
    SystemConfig::resetForTest();
    Beep::resetForTest();
    TimePoint::resetForTest();
    Clock::setScale(0);
    QGuiApplication::restoreOverrideCursor();
    // The link goes after the window and the simulator that use it.
    m_link.reset();
    m_runner.reset();
    m_root.reset();
}

// A run on the measure screen, then the request for the programme's run time
// that starts the lower board's sequence.
void TestSimTimeSequence::startRun()
{
    m_window->switchFunctionWidgetSlot(IFunWidget::WGT_MEASURE, QVariant(-1));
    MeasureWidget *screen = MeasureWidget::GetInstance();
    screen->sampleList()[0]->m_panelType = PanelType(16);
    screen->sampleList()[0]->m_sampleId = QStringLiteral("S-1");
    screen->updateWidget(QVariant(""));
    screen->findChild<QToolButton *>(QStringLiteral("btnStart"))->click();
    // Once running, the screen is locked: the home button stays disabled until the run ends or
    // fails, which the tests check again.
    QCOMPARE(screen->getTestStatus(), int(MeasureWidget::STATUS_RUNNING));
    QVERIFY(!m_window->findChild<QToolButton *>(QStringLiteral("homeBtn"))->isEnabled());
    m_window->sendCtlCmdSlot(CMD_GET_TIMESEQ_TIMES, QVariant(0));
}

void TestSimTimeSequence::finishedSequenceLeadsToTheMainMenu()
{
    // Three steps whose second values add up to 200 + 300 + 100 = 600, the total the file-error
    // test sets explicitly.
    QVERIFY(writeSequence(TimingSequence::build({{950, 200}, {600, 300}, {720, 100}})));
    // The program reads the run time the simulator's file records.
    QCOMPARE(SerialPortProc::GetInstance()->getTimeSequencTimes(0), 60);

    startRun();
    // Waits up to 30 s for the window to return to the main menu on its own after the sequence
    // ends.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentWidgetId(), int(IFunWidget::WGT_MAINMENU), kFlowMs);
    QCOMPARE(MeasureWidget::GetInstance()->getTestStatus(), int(MeasureWidget::STATUS_FINISHED));
    // Exactly one message box, the completion notice.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("实验完成!")});
    QVERIFY(m_window->findChild<QToolButton *>(QStringLiteral("homeBtn"))->isEnabled());
    m_simOutput += m_sim.readAll();
    // The simulator's own output confirms it ran the whole sequence.
    QVERIFY2(m_simOutput.contains("sequence done"), m_simOutput.constData());
}

void TestSimTimeSequence::fileErrorUnlocksTheScreen()
{
    // The record is sound, so the run time reads; the steps do not add up to it.
    QVERIFY(writeSequence(TimingSequence::build({{950, 200}, {600, 300}}, 600)));
    QCOMPARE(SerialPortProc::GetInstance()->getTimeSequencTimes(0), 60);

    startRun();
    // The error status unlocks the screen but keeps it on the measure page, with no message box.
    QTRY_COMPARE_WITH_TIMEOUT(MeasureWidget::GetInstance()->getTestStatus(),
                              int(MeasureWidget::STATUS_TIMESEQ_FILE_ERROR), kFlowMs);
    QVERIFY(m_window->findChild<QToolButton *>(QStringLiteral("homeBtn"))->isEnabled());
    QCOMPARE(m_window->currentWidgetId(), int(IFunWidget::WGT_MEASURE));
    QCOMPARE(m_boxes->count(), 0);
}

void TestSimTimeSequence::stopEndsTheSequenceAndLeadsToTheMainMenu()
{
    // One long step, so the sequence is still running when the stop arrives.
    QVERIFY(writeSequence(TimingSequence::build({{950, 36000}})));
    startRun();
    // Each retry appends the new simulator output before searching, so no line read between polls
    // is lost.
    QTRY_VERIFY_WITH_TIMEOUT((m_simOutput += m_sim.readAll()).contains("sequence of 1 steps started"), kFlowMs);

    // The user stops the run; the stop command goes to the lower board.
    m_boxes->enqueue(QStringLiteral("saveBtn"));
    // The answer is queued before the click, so the confirmation box checked at the end finds
    // saveBtn waiting.
    m_window->findChild<QToolButton *>(QStringLiteral("btnRunStop"))->click();
    QCOMPARE(MeasureWidget::GetInstance()->getTestStatus(), int(MeasureWidget::STATUS_STOPPED));
    m_window->sendCtlCmdSlot(CMD_STOP_TEST, QVariant(QByteArray()));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentWidgetId(), int(IFunWidget::WGT_MAINMENU), kFlowMs);
    QTRY_VERIFY_WITH_TIMEOUT((m_simOutput += m_sim.readAll()).contains("sequence stopped"), kFlowMs);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("是否停止实验？试剂将作废!")});
}

QTEST_MAIN(TestSimTimeSequence)
#include "tst_simtimesequence.moc"
