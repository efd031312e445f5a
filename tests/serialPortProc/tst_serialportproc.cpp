#include "FakeCommandRunner.h"
#include "FakeLowerBoard.h"
#include "LinkTestSupport.h"
#include "RealSerialLink.h"
#include "TestRoot.h"
#include "frame/Beep.h"
#include "frame/ControlCmdId.h"
#include "frame/IFunWidget.h"
#include "frame/MainWindow.h"
#include "frame/MessageHandler.h"
#include "frame/TimePoint.h"
#include "frame/WorkEventId.h"
#include "instrument/MachineControl.h"
#include "keyboard/frmInput2019.h"
#include "measure/MeasureWidget.h"
#include "measure/ReagentRecord.h"
#include "platform/Clock.h"
#include "serialPortProc/LinkFrame.h"
#include "serialPortProc/SerialPortProc.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoModel.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <thread>
#include <vector>

using ByteArrayList = QList<QByteArray>;

// Receives the link's events in the test's thread, as the main window does.
class EventSink : public QObject
{
    Q_OBJECT
public:
    QList<QPair<int, QByteArray>> events;
public slots:
    void record(int id, QVariant data) { events.append({id, data.toByteArray()}); }
};

class TestSerialPortProc : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sendsCommandFrames_data();
    void sendsCommandFrames();
    void refusesIdsWithoutCommand_data();
    void refusesIdsWithoutCommand();
    void announcesReplies_data();
    void announcesReplies();
    void stopDoneCountsOnlyAsTheAnswerToAStop();
    void takesFrameWithoutPayloadReceivedLast();
    void noisyLineLeavesRoomInTheDaysLog();
    void boardWritesNoLinePerFrameNearTheDaysCap();
    void screensWriteNoLinePerFrameNearTheDaysCap_data();
    void screensWriteNoLinePerFrameNearTheDaysCap();
    void keepsOrderOfCommandsFromOtherThreads();
    void missingPortLogsAndStaysSilent();
    void closesPortWhenBoardHangsUp();
    void readsRunTime_data();
    void readsRunTime();
    void refusesSecondSequenceUntilReception();

private:
    void startLink(bool withBoard = true);
    static QByteArray sequenceFile(const QByteArray &runTime, int checkDelta = 0, int leading = 40);

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    QScopedPointer<FakeLowerBoard> m_board;
    QThread *m_thread = nullptr;
    SerialPortProc *m_link = nullptr;
    EventSink *m_sink = nullptr;
    // Outlives the link's thread, which reads it at every poll until cleanup().
    ManualClock m_clock;
};

void TestSerialPortProc::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    LogCapture::install();
    Clock::setScale(10);
}

void TestSerialPortProc::cleanup()
{
    SerialPortProc::resetForTest();
    m_link = nullptr;
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    delete m_sink;
    m_sink = nullptr;
    m_board.reset();
    SystemConfig::resetForTest();
    Clock::setScale(0);
    Clock::setSource(nullptr);
    LogCapture::uninstall();
    m_runner.reset();
    m_root.reset();
}

// Set up as the main window does: made in this thread, then moved to its own.
void TestSerialPortProc::startLink(bool withBoard)
{
    if (withBoard) {
        m_board.reset(new FakeLowerBoard(m_root->path("/dev/ttymxc1")));
        QVERIFY(m_board->isValid());
    }
    m_link = SerialPortProc::GetInstance();
    m_sink = new EventSink;
    connect(m_link, &SerialPortProc::sendSerialEvent, m_sink, &EventSink::record);
    m_thread = new QThread;
    m_link->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

QByteArray TestSerialPortProc::sequenceFile(const QByteArray &runTime, int checkDelta, int leading)
{
    return QByteArray(leading, '\x55') + peerFrame(LINK_CONTROL, 0x90, runTime, 0, checkDelta) + QByteArray(10, '\x66');
}

void TestSerialPortProc::sendsCommandFrames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("device query") << 5 << QVariant(QByteArray()) << hexBytes("FA 02 00 09 01 00 81 07 FB");
    QTest::newRow("stop test from a one-argument signal")
        << 21 << QVariant(-1) << hexBytes("FA 02 00 0B 01 00 92 2D 31 00 FB");
    QTest::newRow("LED setting") << 14 << QVariant(hexBytes("01 50")) << hexBytes("FA 02 00 0B 01 00 88 01 50 01 FB");
    QTest::newRow("firmware block at offset 1024")
        << 19 << QVariant(hexBytes("00 04 00 11")) << hexBytes("FA 02 00 0D 01 02 98 00 04 00 11 01 FB");
}

void TestSerialPortProc::sendsCommandFrames()
{
    QFETCH(int, id);
    QFETCH(QVariant, data);
    QFETCH(QByteArray, expected);
    startLink();

    QCOMPARE(m_link->sendCtlCmd(id, data), 0);
    QCOMPARE(m_board->take(expected.size()).toHex(' '), expected.toHex(' '));
    QVERIFY(LogCapture::contains("sendCmd:  \"" + expected.toHex() + "\""));
    QVERIFY(LogCapture::contains("sendPortNo:  1"));
}

void TestSerialPortProc::refusesIdsWithoutCommand_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("logsCmdError");
    for (int id : {1, 2, 3, 22, 23, 24})
        QTest::newRow(qPrintable(QString::number(id))) << id << true;
    for (int id : {0, -1, 25, 36, 55})
        QTest::newRow(qPrintable(QString::number(id))) << id << false;
}

void TestSerialPortProc::refusesIdsWithoutCommand()
{
    QFETCH(int, id);
    QFETCH(bool, logsCmdError);
    startLink();

    QCOMPARE(m_link->sendCtlCmd(id, QByteArray("x")), 0);
    QCOMPARE(LogCapture::count(":cmd error!!"), logsCmdError ? 1 : 0);
    QCOMPARE(LogCapture::count("portNo err!!"), 1);
    QVERIFY(LogCapture::contains("sendPortNo:  -1"));
    // Nothing went out before the next command, which still carries sequence 0.
    m_link->sendCtlCmd(5, QByteArray());
    QCOMPARE(m_board->take(9).toHex(' '), hexBytes("FA 02 00 09 01 00 81 07 FB").toHex(' '));
    QVERIFY(m_board->received().isEmpty());
}

void TestSerialPortProc::announcesReplies_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("event");  // -1: none
    QTest::addColumn<QString>("log");

    const struct { quint8 cmd; int event; } results[] = {
        {0x80, 14}, {0x81, 4},  {0x82, 5},  {0x83, 13}, {0x84, 19}, {0x85, 21}, {0x86, 16}, {0x87, 15}, {0x88, 20},
        {0x89, 22}, {0x90, 23}, {0x93, 9},  {0x95, 18}, {0x96, 24}, {0x98, 31}, {0x99, 32}, {0xEE, 17},
    };
    for (const auto &r : results) {
        QTest::newRow(qPrintable(QStringLiteral("result %1").arg(r.cmd, 2, 16)))
            << peerFrame(LINK_RESULT, r.cmd, hexBytes("01 02"), 4) << r.event << QString();
    }
    // Only the answer to a stop command sent moves a screen.
    QTest::newRow("stop done not asked for") << peerFrame(LINK_RESULT, 0x92, hexBytes("00")) << -1
                                             << "stop done with no stop command awaiting it ignored";
    QTest::newRow("item test data") << peerFrame(LINK_DATA, 0x91, QByteArray(64, '\x07')) << 12 << QString();
    QTest::newRow("negative acknowledgement") << peerFrame(LINK_ACK, 0x88, hexBytes("03")) << 29 << QString();
    QTest::newRow("acknowledgement accepted") << peerFrame(LINK_ACK, 0x88, hexBytes("00")) << -1 << QString();
    // Without payload the check byte stands where the code would: these
    // commands give it every value 0 to 7, and none is read as a code.
    for (quint8 cmd = 0x80; cmd <= 0x87; ++cmd) {
        const QByteArray ack = peerFrame(LINK_ACK, cmd);
        QTest::newRow(qPrintable(QStringLiteral("acknowledgement without code, check %1").arg(int(ack.at(7)))))
            << ack << -1 << "acknowledgement without error code ignored";
    }
    QTest::newRow("result of no command") << peerFrame(LINK_RESULT, 0x91) << -1 << "ERR: cmd err!";
    QTest::newRow("data of another kind") << peerFrame(LINK_DATA, 0x92) << -1 << "ERR: cmd err!";
    QTest::newRow("warning") << peerFrame(LINK_WARNING, 0x80, hexBytes("05")) << -1 << QString();
    QTest::newRow("control from the board") << peerFrame(LINK_CONTROL, 0x81) << -1 << "68xx err!";
}

void TestSerialPortProc::announcesReplies()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, event);
    QFETCH(QString, log);
    startLink();

    // A known reply behind the frame shows when the frame has been handled.
    const QByteArray marker = peerFrame(LINK_RESULT, 0x81, QByteArray("end"));
    QVERIFY(m_board->send(frame.left(5)));
    QVERIFY(m_board->send(frame.mid(5) + marker));
    QTRY_VERIFY(!m_sink->events.isEmpty() && m_sink->events.last().second == marker);

    QList<QPair<int, QByteArray>> expected;
    if (event >= 0)
        expected.append({event, frame});
    expected.append({4, marker});
    QCOMPARE(m_sink->events, expected);
    if (!log.isEmpty())
        QCOMPARE(LogCapture::count(log), 1);
}

// Each stop command sent takes one "stop done"; any other is dropped.
void TestSerialPortProc::stopDoneCountsOnlyAsTheAnswerToAStop()
{
    startLink();
    const QByteArray stopDone = peerFrame(LINK_RESULT, 0x92, hexBytes("00"));
    const QByteArray marker = peerFrame(LINK_RESULT, 0x81, QByteArray("end"));
    const auto boardSends = [&](const QByteArray &frame) {
        m_sink->events.clear();
        QVERIFY(m_board->send(frame + marker));
        QTRY_VERIFY(!m_sink->events.isEmpty() && m_sink->events.last().second == marker);
        m_sink->events.removeLast();
    };

    boardSends(stopDone);
    QVERIFY(m_sink->events.isEmpty());

    m_link->sendCtlCmd(CMD_STOP_TEST, QByteArray());
    QCOMPARE(quint8(m_board->take(9).at(LinkFrame::kCmdByte)), quint8(0x92));
    boardSends(stopDone);
    QCOMPARE(m_sink->events, (QList<QPair<int, QByteArray>>{{int(WS_STOP_TEST_DONE), stopDone}}));

    // Answered already: a second report is stray again.
    boardSends(stopDone);
    QVERIFY(m_sink->events.isEmpty());
    QCOMPARE(LogCapture::count("stop done with no stop command awaiting it ignored"), 2);
}

// The shortest frame the length allows needs nothing behind it.
void TestSerialPortProc::takesFrameWithoutPayloadReceivedLast()
{
    startLink();
    const QByteArray done = peerFrame(LINK_RESULT, 0x93);
    QVERIFY(m_board->send(done));
    QTRY_COMPARE(m_sink->events.size(), 1);
    QCOMPARE(m_sink->events.first(), qMakePair(int(WS_TIMESEQ_DONE), done));
}

// A noisy line for minutes: the day's log grows by a bounded amount, the
// noise is summed up, and the lines written after it are in the file.
void TestSerialPortProc::noisyLineLeavesRoomInTheDaysLog()
{
    Clock::setScale(60);  // a minute a second
    const FloodDebugLog log;
    const ElapsedTimer since;
    startLink();

    QRandomGenerator random(20240611);
    const ElapsedTimer flood;
    while (!flood.hasExpired(3 * LinkLog::kPeriodMs)) {
        m_board->send(noise(random, 2048));
        QTest::qWait(1);
    }
    verifyFloodLeftRoom(m_root->path("/app/debugLog"), since.elapsed());
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(m_root->debugLogContains("serial link in 60 s:"), 10000);
    QVERIFY(m_root->debugLogContains("reads of the serial port in 60 s not logged, after the first 60"));
}

// Past the point where the day's log stops taking traces, nothing the board
// sends writes a line per read or frame, whatever the frame: the period's
// summary counts them, and every frame is still handled.
void TestSerialPortProc::boardWritesNoLinePerFrameNearTheDaysCap()
{
    Clock::setSource(&m_clock);  // the period ends when the test says
    startLink();
    const DayDebugLog log(m_root->path("/app/debugLog"), DayDebugLog::kNearCap);
    QVERIFY(log.isValid());

    // Every kind of frame the board may send, spoilt ones and noise, and
    // last a reply whose event shows that the read was handled.
    const QByteArray marker = peerFrame(LINK_RESULT, 0x81, QByteArray("end"));
    const QByteArray frames = peerFrame(LINK_RESULT, 0x92, hexBytes("00")) + peerFrame(LINK_RESULT, 0x91)
                              + peerFrame(LINK_DATA, 0x91, hexBytes("01 02")) + peerFrame(LINK_DATA, 0x92)
                              + peerFrame(LINK_ACK, 0x88, hexBytes("03")) + peerFrame(LINK_ACK, 0x88, hexBytes("00"))
                              + peerFrame(LINK_ACK, 0x81) + peerFrame(LINK_WARNING, 0x80, hexBytes("05"))
                              + peerFrame(LINK_CONTROL, 0x81) + peerFrame(LINK_ACK, 0x81, hexBytes("03"), 0, 1)
                              + hexBytes("FA 01 55 FA") + marker;
    for (int i = 0; i < 10; ++i) {
        m_sink->events.clear();
        QVERIFY(m_board->send(frames));
        QTRY_VERIFY(!m_sink->events.isEmpty() && m_sink->events.last().second == marker);
    }
    m_clock.advanceMs(LinkLog::kPeriodMs);
    QTRY_VERIFY_WITH_TIMEOUT(log.count("serial link in 60 s:") > 0, 10000);
    const QStringList beyond = linesBeyond(log.added(), {"day's debug log set up", "serial link in 60 s:", "near its cap"});
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.mid(0, 20).join('\n')));
    QVERIFY(linesHeldBack(log.added()) > 0);
}

namespace {

// The main window with the program's own screens, which makes the link and
// runs it in a thread of its own as at start-up.
class WindowOnLink
{
public:
    WindowOnLink()
    {
        ReagentRecord::resetForTest();
        MeasureWidget::resetForTest();
        MachineControl::resetForTest();
        MeasureWidget::EngineHooks hooks;
        hooks.start = [](MachineControl *, unsigned short) {};
        hooks.stop = [](MachineControl *) {};
        MeasureWidget::setEngineHooksForTest(hooks);
        Beep::resetForTest();
        TimePoint::resetForTest();
        FrameWorkers::Makers makers;
        makers.active = true;
        makers.serialLink = [this] { return &m_link; };
        FrameWorkers::setMakersForTest(makers);
        window.reset(new MainWindow);
        link = qobject_cast<SerialPortProc *>(m_link.object());
        // The link's thread is up before anything goes to it.
        QMetaObject::invokeMethod(link, [] {}, Qt::BlockingQueuedConnection);
    }
    ~WindowOnLink()
    {
        // The link goes while its thread still runs, so that its timers go with it.
        SerialPortProc::resetForTest();
        qApp->removeEventFilter(window.get());
        window.reset();
        FrameWorkers::setMakersForTest(FrameWorkers::Makers());
        MeasureWidget::resetForTest();
        MeasureWidget::setEngineHooksForTest({});
        ReagentRecord::resetForTest();
        frmInput2019::resetForTest();
        Beep::resetForTest();
        TimePoint::resetForTest();
        QGuiApplication::restoreOverrideCursor();
    }
    WindowOnLink(const WindowOnLink &) = delete;
    WindowOnLink &operator=(const WindowOnLink &) = delete;

    // A run of the measure screen that started no timing sequence (the run
    // time file is missing).
    bool startRun()
    {
        MeasureWidget *measure = MeasureWidget::GetInstance();
        measure->sampleList()[0]->m_panelType = PanelType(16);
        measure->sampleList()[0]->m_sampleId = QStringLiteral("S-1");
        measure->updateWidget(QVariant(""));
        measure->findChild<QToolButton *>(QStringLiteral("btnStart"))->click();
        return measure->getTestStatus() == MeasureWidget::STATUS_RUNNING;
    }

    std::unique_ptr<MainWindow> window;
    SerialPortProc *link = nullptr;

private:
    RealSerialLink m_link;
};

// Every kind of frame from the board that raises an event for the screens,
// some too short for a status; a negative acknowledgement opens a box instead.
QByteArray everyEventFrame()
{
    QByteArray frames;
    for (int cmd : {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x90, 0x93, 0x95, 0x96, 0x98, 0x99, 0xEE})
        frames += peerFrame(LINK_RESULT, quint8(cmd), hexBytes("01 02"));
    for (int cmd : {0x85, 0x93, 0x98, 0x99})
        frames += peerFrame(LINK_RESULT, quint8(cmd));
    return frames + peerFrame(LINK_DATA, 0x91, hexBytes("01 02"));
}

// Waits without running this thread's events, so that what the link
// announces meanwhile stays queued for the main window.
template <typename Done>
bool waitHere(Done done)
{
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace

void TestSerialPortProc::screensWriteNoLinePerFrameNearTheDaysCap_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("running");
    // Every line the frames write where they are handled, below the cap.
    QTest::addColumn<QStringList>("lines");

    const QString unasked = QStringLiteral("sequence done with no sequence started");
    QTest::newRow("measure screen")
        << int(IFunWidget::WGT_MEASURE) << false
        << QStringList{"MeasureWidget::serialEventHandle(int, QVariant) default...", unasked};
    QTest::newRow("measure screen, run without timing sequence")
        << int(IFunWidget::WGT_MEASURE) << true
        << QStringList{"MeasureWidget::serialEventHandle(int, QVariant) default...", unasked,
                       "ignored: this run started no timing sequence", "WS_ITEM_TEST_DATA"};
    QTest::newRow("device information")
        << int(IFunWidget::WGT_INFO) << false
        << QStringList{"DeviceInfoWidget::serialEventHandle(int, QVariant) default...", unasked,
                       "firmware reply with no upload running ignored"};
    QTest::newRow("optics service screen")
        << int(IFunWidget::WGT_LED_ARG_SET) << false
        << QStringList{"LedArgSetWidget::serialEventHandle(int, QVariant) default...", unasked,
                       "LedArgSetWidget::errStatusHandle() curStatus err!", "Debug: data: "};
}

// The same past the link: what the frames reach (the main window, the
// screen), writes no line per frame either, and the link's next summary
// counts exactly the lines they held back.
void TestSerialPortProc::screensWriteNoLinePerFrameNearTheDaysCap()
{
    QFETCH(int, screen);
    QFETCH(bool, running);
    QFETCH(QStringList, lines);
    Clock::setSource(&m_clock);  // the period ends when the test says
    m_board.reset(new FakeLowerBoard(m_root->path("/dev/ttymxc1")));
    QVERIFY(m_board->isValid());
    WindowOnLink app;
    app.window->switchFunctionWidgetSlot(screen, QVariant(-1));
    QCOMPARE(app.window->currentWidgetId(), screen);
    if (running)
        QVERIFY(app.startRun());
    // Queued behind the main window's own connection: a frame recorded here
    // has been through the main window and the screen.
    m_sink = new EventSink;
    connect(app.link, &SerialPortProc::sendSerialEvent, m_sink, &EventSink::record);

    const QByteArray marker = peerFrame(LINK_RESULT, 0x81, QByteArray("end"));
    const QByteArray frames = everyEventFrame() + marker;
    const auto handled = [&] {
        int n = 0;
        for (const auto &event : m_sink->events)
            n += event.second == marker ? 1 : 0;
        return n;
    };
    const QString folder = m_root->path("/app/debugLog");
    const auto written = [&lines](const DayDebugLog &log) {
        int n = 0;
        for (const QString &line : log.added()) {
            for (const QString &text : lines) {
                if (line.contains(text)) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    };

    // Below the cap each line is written as it always was.
    int perBurst = 0;
    {
        const DayDebugLog fresh(folder);
        QVERIFY(fresh.isValid());
        QVERIFY(m_board->send(frames));
        QTRY_COMPARE(handled(), 1);
        for (const QString &text : lines)
            QVERIFY2(fresh.count(text) > 0, qPrintable(text));
        perBurst = written(fresh);
    }

    const DayDebugLog log(folder, DayDebugLog::kNearCap);
    QVERIFY(log.isValid());
    // The link reads the bursts while the main window waits, and its summary
    // takes what the link held back; the main window and the screen then
    // handle them in the next period, whose summary takes only theirs.
    constexpr int kBursts = 10;
    QSemaphore announced;
    const QMetaObject::Connection counting = connect(
        app.link, &SerialPortProc::sendSerialEvent, app.link,
        [&](int, const QVariant &data) {
            if (data.toByteArray() == marker)
                announced.release();
        },
        Qt::DirectConnection);
    for (int i = 0; i < kBursts; ++i)
        QVERIFY(m_board->send(frames));
    QVERIFY(announced.tryAcquire(kBursts, 10000));
    disconnect(counting);
    const QString summary = QStringLiteral("serial link in 60 s:");
    m_clock.advanceMs(LinkLog::kPeriodMs);
    QVERIFY(waitHere([&] { return log.count(summary) == 1; }));
    QCOMPARE(handled(), 1);

    QTRY_COMPARE(handled(), 1 + kBursts);
    const QStringList beyond = linesBeyond(log.added(), {"day's debug log set up", summary, "near its cap"});
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.mid(0, 20).join('\n')));
    m_clock.advanceMs(LinkLog::kPeriodMs);
    QTRY_VERIFY_WITH_TIMEOUT(log.count(summary) == 2, 10000);
    QStringList summaries;
    for (const QString &line : log.added()) {
        if (line.contains(summary))
            summaries << line;
    }
    QCOMPARE(linesHeldBack(summaries.mid(1)), kBursts * perBurst);
}

void TestSerialPortProc::keepsOrderOfCommandsFromOtherThreads()
{
    startLink();
    constexpr int kThreads = 3;
    constexpr int kEach = 60;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i)
                m_link->sendCtlCmd(14, QByteArray().append(char(t)).append(char(i)));
        });
    }
    for (std::thread &s : senders)
        s.join();

    constexpr int kFrameBytes = 11;
    const QByteArray stream = m_board->take(kThreads * kEach * kFrameBytes);
    QCOMPARE(stream.size(), kThreads * kEach * kFrameBytes);
    int next[kThreads] = {};
    for (int n = 0; n < kThreads * kEach; ++n) {
        const QByteArray f = stream.mid(n * kFrameBytes, kFrameBytes);
        QCOMPARE(int(quint8(f.at(5))), n);  // written in the order the sequence was given
        const int t = f.at(7);
        QVERIFY(t >= 0 && t < kThreads);
        QCOMPARE(int(f.at(8)), next[t]++);  // and each sender's commands in its own order
    }
}

void TestSerialPortProc::missingPortLogsAndStaysSilent()
{
    QVERIFY(m_root->writeFile("/app/timeSeqFile/time1.bin", sequenceFile(hexBytes("00 0B B8"))));
    startLink(false);
    QVERIFY(LogCapture::contains("com is 1"));
    QVERIFY(LogCapture::contains("open Serial1 false"));

    m_link->sendCtlCmd(5, QByteArray());
    QVERIFY(LogCapture::contains("sendCmd:  \"fa0200090100810" "7fb\""));
    QMetaObject::invokeMethod(m_link, "recieveProc", Qt::BlockingQueuedConnection);
    QVERIFY(!LogCapture::contains("read SerialPort1"));

    // The sequence is handed to a port that cannot take it, and nothing will end the wait.
    QCOMPARE(m_link->sendTimingSequenc(0), 1);
    QTRY_VERIFY(LogCapture::contains("SendLen = -1"));
    QCOMPARE(m_link->sendTimingSequenc(0), 0);
    QCoreApplication::processEvents();
    QVERIFY(m_sink->events.isEmpty());
}

void TestSerialPortProc::closesPortWhenBoardHangsUp()
{
    startLink();
    m_board.reset();
    QTRY_VERIFY(LogCapture::contains("serial port lost:"));
    // Closed for good: later polls stay quiet and commands are only logged.
    m_link->sendCtlCmd(5, QByteArray());
    QMetaObject::invokeMethod(m_link, "recieveProc", Qt::BlockingQueuedConnection);
    QCOMPARE(LogCapture::count("serial port lost:"), 1);
    QVERIFY(LogCapture::contains("sendPortNo:  1"));
}

void TestSerialPortProc::readsRunTime_data()
{
    QTest::addColumn<int>("seq");
    QTest::addColumn<QByteArray>("file");  // empty: no file
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("log");

    QTest::newRow("3000 tenths") << 0 << sequenceFile(hexBytes("00 0B B8")) << 300 << "time:  300";
    QTest::newRow("3001 tenths round up") << 0 << sequenceFile(hexBytes("00 0B B9")) << 301 << "time:  301";
    QTest::newRow("zero") << 0 << sequenceFile(hexBytes("00 00 00")) << 0 << "time:  0";
    QTest::newRow("24 bits") << 0 << sequenceFile(hexBytes("FF FF FF")) << 1677722 << "time:  1677722";
    QTest::newRow("record is the whole file") << 0 << sequenceFile(hexBytes("00 00 0A"), 0, 0) << 1 << "time:  1";
    QTest::newRow("bad check") << 0 << sequenceFile(hexBytes("00 0B B8"), 1) << -1 << "checkout erorr!!";
    QTest::newRow("too short") << 0 << sequenceFile(hexBytes("00 0B B8"), 0, 0).mid(1) << -1 << "too short";
    QTest::newRow("no file") << 0 << QByteArray() << -1 << "open timeSequenc failed!!";
    QTest::newRow("unknown sequence") << 1 << sequenceFile(hexBytes("00 0B B8")) << -1 << "err: ";
}

void TestSerialPortProc::readsRunTime()
{
    QFETCH(int, seq);
    QFETCH(QByteArray, file);
    QFETCH(int, seconds);
    QFETCH(QString, log);
    if (!file.isEmpty())
        QVERIFY(m_root->writeFile("/app/timeSeqFile/time1.bin", file));
    startLink(false);

    QCOMPARE(m_link->getTimeSequencTimes(seq), seconds);
    QVERIFY2(LogCapture::contains(log), qPrintable(LogCapture::all().join('\n')));
}

void TestSerialPortProc::refusesSecondSequenceUntilReception()
{
    const QByteArray file = sequenceFile(hexBytes("00 0B B8"), 0, 300);
    QVERIFY(m_root->writeFile("/app/timeSeqFile/time1.bin", file));
    startLink();

    QCOMPARE(m_link->sendTimingSequenc(1), 0);
    QCOMPARE(m_link->sendTimingSequenc(0), 1);
    QCOMPARE(m_link->sendTimingSequenc(0), 0);
    QCOMPARE(LogCapture::count("portNum isBusy"), 2);
    QCOMPARE(m_board->take(file.size()), file);  // unframed, unchanged
    QTRY_VERIFY(LogCapture::contains("@@send Timing Sequenc:  \"/app/timeSeqFile/time1.bin\""));
    QVERIFY(LogCapture::contains(QStringLiteral("SendLen = %1").arg(file.size())));

    // Commands go on regardless.
    m_link->sendCtlCmd(5, QByteArray());
    QCOMPARE(m_board->take(9).size(), 9);
    QCOMPARE(m_link->sendTimingSequenc(0), 0);

    // Any reception, noise included, ends the wait.
    QVERIFY(m_board->send(hexBytes("00")));
    QTRY_VERIFY(LogCapture::contains("m_serial1PreData: "));
    QCOMPARE(m_link->sendTimingSequenc(0), 1);
    QCOMPARE(m_board->take(file.size()), file);
}

QTEST_MAIN(TestSerialPortProc)
#include "tst_serialportproc.moc"
