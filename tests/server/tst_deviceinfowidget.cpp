/*
 * Tests the information screen by calling its handlers directly and checking the labels, the
 * progress bar, the commands it emits and the programs it runs. init() creates a fresh TestRoot
 * and FakeCommandRunner and records every sendCmd as an (id, data) pair in m_commands; payloads()
 * and ids() then filter that list. Board replies are built by boardReply() as whole link frames,
 * and answerBlocks() answers each block until the check request appears. One test runs the real
 * serial link on a worker thread against FakeLowerBoard. cleanup() resets every singleton and sets
 * the clock scale back, in that order.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "platform/Clock.h"
#include "serialPortProc/LinkFrame.h"
#include "serialPortProc/SerialPortProc.h"
#include "server/DeviceInfoWidget.h"
#include "services/Common.h"
#include "services/SystemConfig.h"
#include "tests/serialPortProc/FakeLowerBoard.h"
#include "tests/serialPortProc/LinkTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

const char kStick[] = "/run/media/udisk11110/";
const char kMainFile[] = "/run/media/udisk11110/mcu_update.bin";
const char kSecondFile[] = "/run/media/udisk11110/mcu_update2.bin";
// The size of one upload block, the same as the data part of each block frame that the tests
// check.
const int kBlock = 512;

// A fixed pattern taken modulo 251, so that a block sent from the wrong offset does not match; i =
// 0 gives 0, i = 256 gives (1792 + 1) % 251 = 36.
QByteArray firmware(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) % 251);
    return bytes;
}

// A reply of the lower board as the link hands it on: the whole frame.
QByteArray boardReply(quint8 cmd, quint8 target, quint8 status, quint8 seq = 0)
{
    // The payload is the target byte followed by the status byte, and seq becomes the sequence
    // byte of the frame.
    return peerFrame(LINK_RESULT, cmd, QByteArray().append(char(target)).append(char(status)), seq);
}

// Runs a check the moment a command is given.
class WatchingRunner : public FakeCommandRunner
{
public:
    std::function<void(const QString &program)> onRun;
    CommandResult run(const QString &program, const QStringList &args, const CommandOptions &options) override
    {
        // The check runs before the fake runner records or answers the command, so it sees the
        // widget's state at the moment the program is started.
        if (onRun)
            onRun(program);
        return FakeCommandRunner::run(program, args, options);
    }
};

} // namespace

// The information screen: its values, the update button, server results,
// the progress bar, and the firmware upload to the lower board.
class TestDeviceInfoWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithVersionsAndQueries_data();
    void opensWithVersionsAndQueries();
    void buttonFollowsStickAndServer();
    void downloadProgress_data();
    void downloadProgress();
    void downloadResult();
    void progressBarCountsSeconds();
    void otherEventsOnlyLog();
    void uploadSendsBlocksThenCheck_data();
    void uploadSendsBlocksThenCheck();
    void boardAsksForBlock();
    void repliesWithoutStatusChangeNothing_data();
    void repliesWithoutStatusChangeNothing();
    void timeoutsResendThenEnd();
    void refusesFirmwareBeyondAddressRange();
    void uploadLogsNoWholeFile();
    void uploadsToLowerBoardOverLink();
    void declinedQuestionChangesNothing_data();
    void declinedQuestionChangesNothing();
    void firstAcceptedFileEndsWithRestart();
    void failedStepSaysSoAndRestartsNothing();
    void restartWaitsForUpload();

private:
    QList<QByteArray> payloads(int id) const;
    QList<int> ids() const;
    // The bar is looked up by object name on every call rather than stored.
    QProgressBar *bar() const { return m_screen->findChild<QProgressBar *>("upgradeBar"); }
    QString label(const char *name) const { return m_screen->findChild<QLabel *>(name)->text(); }
    // Answers every block with success until the check request has gone out.
    void answerBlocks(int target);
    // The stick with every file of the older update path.
    void fillStick();

    // Scoped pointers so that cleanup() can destroy the runner before the test root.
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    // The widget is the singleton from GetInstance(), not owned here; cleanup() resets it and
    // clears this pointer.
    DeviceInfoWidget *m_screen = nullptr;
    // Every command the widget emitted, in the order it emitted them.
    QList<QPair<int, QVariant>> m_commands;
};

void TestDeviceInfoWidget::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    // A static flag shared by all tests, so it is cleared before each one.
    IFunWidget::m_ishaveNewver = false;
    m_commands.clear();
    m_screen = DeviceInfoWidget::GetInstance();
    connect(m_screen, &IFunWidget::sendCmd, this, [this](int id, QVariant data) { m_commands.append({id, data}); });
}

void TestDeviceInfoWidget::cleanup()
{
    // The widget is reset first, then the link and the services. The clock scale goes back to 0
    // because restartWaitsForUpload changes it.
    DeviceInfoWidget::resetForTest();
    m_screen = nullptr;
    SerialPortProc::resetForTest();
    SystemConfig::resetForTest();
    Common::resetForTest();
    Clock::setScale(0);
    // The runner goes before the test root it works in.
    m_runner.reset();
    m_root.reset();
}

QList<QByteArray> TestDeviceInfoWidget::payloads(int id) const
{
    QList<QByteArray> list;
    for (const auto &command : m_commands) {
        if (command.first == id)
            list << command.second.toByteArray();
    }
    return list;
}

QList<int> TestDeviceInfoWidget::ids() const
{
    QList<int> list;
    for (const auto &command : m_commands)
        list << command.first;
    return list;
}

void TestDeviceInfoWidget::opensWithVersionsAndQueries_data()
{
    QTest::addColumn<int>("sensorVer");
    QTest::addColumn<QString>("sensorText");
    QTest::addColumn<bool>("newerKnown");
    QTest::addColumn<QList<int>>("commands");
    // With sensor variant 2 the screen shows V1.2 and sends 5 and then 42; with no variant set and
    // a newer version already known, it sends only 5.
    QTest::newRow("hardware variant 2, ask the server") << 2 << "V1.2" << false << QList<int>{5, 42};
    QTest::newRow("default variant, newer already known") << -1 << "V1.0" << true << QList<int>{5};
}

void TestDeviceInfoWidget::opensWithVersionsAndQueries()
{
    QFETCH(int, sensorVer);
    QFETCH(QString, sensorText);
    QFETCH(bool, newerKnown);
    QFETCH(QList<int>, commands);
    SystemConfig *config = SystemConfig::GetInstance();
    // -1 leaves the configuration's own sensor variant in place.
    if (sensorVer >= 0)
        config->setSensorVer(sensorVer);
    config->setFunVer(3);
    IFunWidget::m_ishaveNewver = newerKnown;

    m_screen->initWidget();

    QCOMPARE(label("isnLabel1"), config->getISN());
    QCOMPARE(label("softLabel1"), QString("V1.0.2.2"));
    QCOMPARE(label("kernelLabel1"), QString("V1.0"));
    QCOMPARE(label("sensorVerLabel1"), sensorText);
    QCOMPARE(label("sensorVerLabel1_2"), QString("V1.3"));
    QCOMPARE(label("sensorVerLabel2"), QString("V1.0"));
    QCOMPARE(m_screen->getNameStr(), QString("信息"));
    QVERIFY(bar()->isHidden());
    QCOMPARE(ids(), commands);
    // The first command carries an empty byte array, and the second one, when it is sent, carries
    // 0.
    QCOMPARE(m_commands.first().second, QVariant(QByteArray()));
    if (commands.size() > 1)
        QCOMPARE(m_commands.at(1).second, QVariant(0));
}

void TestDeviceInfoWidget::buttonFollowsStickAndServer()
{
    QToolButton *button = m_screen->findChild<QToolButton *>("updateBtn");
    m_screen->initWidget();
    QVERIFY(!button->isEnabled());

    // Event 27 with true enables the button and with false disables it again, as long as no newer
    // version is known.
    m_screen->serialEventHandle(27, QVariant(true));
    QVERIFY(button->isEnabled());
    m_screen->serialEventHandle(27, QVariant(false));
    QVERIFY(!button->isEnabled());

    // A result code of 0 on event 42 sets the shared flag, and after that a false stick event
    // leaves the button enabled.
    m_screen->httpRequestEvent(42, QVariantList{0, QString("网络错误:")});
    QVERIFY(IFunWidget::m_ishaveNewver);
    QVERIFY(button->isEnabled());
    m_screen->serialEventHandle(27, QVariant(false));
    QVERIFY(button->isEnabled());

    // A failed query clears the mark; the button waits for the next stick event.
    m_screen->httpRequestEvent(42, QVariantList{1014, QString("软件是最新版本！")});
    QVERIFY(!IFunWidget::m_ishaveNewver);
    QVERIFY(button->isEnabled());
    m_screen->serialEventHandle(27, QVariant(false));
    QVERIFY(!button->isEnabled());
}

void TestDeviceInfoWidget::downloadProgress_data()
{
    QTest::addColumn<QVariant>("progress");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << QVariant(qulonglong(55)) << 55 << "正在下载升级包55%...";
    QTest::newRow("full") << QVariant(qulonglong(100)) << 100 << "正在下载升级包100%...";
    // Values above 100 or below 0 leave the bar as it was, which is why the expected value and
    // text are the ones set before the event.
    QTest::newRow("beyond full") << QVariant(qulonglong(101)) << 7 << "before";
    QTest::newRow("negative") << QVariant(-1) << 7 << "before";
}

void TestDeviceInfoWidget::downloadProgress()
{
    QFETCH(QVariant, progress);
    QFETCH(int, value);
    QFETCH(QString, text);
    // A known starting state, so that an ignored event shows up as no change.
    bar()->setRange(0, 100);
    bar()->setValue(7);
    bar()->setFormat("before");

    m_screen->httpRequestEvent(46, progress);

    QCOMPARE(bar()->value(), value);
    QCOMPARE(bar()->format(), text);
}

void TestDeviceInfoWidget::downloadResult()
{
    // BoxResponder answers each message box and keeps its text.
    BoxResponder boxes;
    m_screen->httpRequestEvent(45, QVariantList{1008, QString("网络错误:校验下载文件长度错误")});
    QCOMPARE(boxes.texts(), QStringList{"网络错误:校验下载文件长度错误"});
    QCOMPARE(bar()->format(), QString("网络错误:校验下载文件长度错误"));
    // A nonzero code on event 45 shows the message in a box and on the bar, and fills the bar to
    // 100.
    QCOMPARE(bar()->value(), 100);

    // The queued answer goes to the next box, which is the question whether to update.
    boxes.enqueue("cancelBtn");
    m_screen->httpRequestEvent(45, QVariantList{0, QString("网络错误:")});
    QCOMPARE(boxes.texts().last(), QString("升级包下载成功，是否进行升级？"));
    QCOMPARE(bar()->format(), QString("升级包下载成功"));
    // Declined: the update does not start (it would first set the database aside).
    QVERIFY(m_commands.isEmpty());
    QCOMPARE(m_runner->count("mv"), 0);
}

void TestDeviceInfoWidget::progressBarCountsSeconds()
{
    m_screen->initWidget();
    m_screen->onProgressBar(15, "升级内核");
    QCOMPARE(bar()->format(), QString("升级内核 %p%..."));
    QCOMPARE(bar()->maximum(), 15);
    QCOMPARE(bar()->value(), 0);
    // Twenty ticks are more than the maximum of 15, so the value has to stop at the maximum.
    for (int tick = 0; tick < 20; ++tick)
        m_screen->onTimeUpdate();
    QCOMPARE(bar()->value(), 15);

    m_screen->onProgressBarStop("升级内核完成");
    QCOMPARE(bar()->maximum(), 100);
    QCOMPARE(bar()->value(), 100);
    QCOMPARE(bar()->format(), QString("升级内核完成"));
    // Stopping also halts the timer that counts the seconds.
    QVERIFY(!m_screen->m_pProgressTimer->isActive());
}

void TestDeviceInfoWidget::otherEventsOnlyLog()
{
    // QTest fails the test if this debug line is not printed, so the unhandled event has to be
    // logged as well as ignored.
    QTest::ignoreMessage(QtDebugMsg, "virtual void DeviceInfoWidget::serialEventHandle(int, QVariant) default...");
    m_screen->serialEventHandle(4, QVariant(boardReply(0x81, 0, 0)));
    QVERIFY(m_commands.isEmpty());
}

void TestDeviceInfoWidget::answerBlocks(int target)
{
    // The guard ends the loop after 200 replies in case the check request never comes.
    for (int guard = 0; guard < 200 && payloads(20).isEmpty(); ++guard) {
        const QByteArray last = payloads(19).last();
        // Byte 1 is the high byte of the block offset, and offset = block × 512, so halving it
        // gives the block; block 3 is at 0x0600, byte 6, and 6 >> 1 = 3.
        const quint8 block = quint8(quint8(last.at(1)) >> 1);
        m_screen->serialEventHandle(31, QVariant(boardReply(0x98, quint8(target), 0, block)));
    }
}

void TestDeviceInfoWidget::uploadSendsBlocksThenCheck_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("blocks");
    // Zero means the file ends on a block boundary and the last frame carries no file data at all.
    QTest::addColumn<int>("lastData");  // file bytes in the last block frame
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QString>("doneText");
    const QByteArray file = firmware(9216);
    // The expected word is file bytes 8195 down to 8192; both main-board files are longer than
    // 8196 bytes and, built from the same pattern, have the same bytes there.
    const QByteArray word = QByteArray().append(file.at(8195)).append(file.at(8194)).append(file.at(8193)).append(file.at(8192));
    // 8700 = 16 × 512 + 508, so 17 frames with 508 data bytes in the last. 9216 = 18 × 512 and
    // gives 19 frames, the last one empty. 1000 = 512 + 488 gives 2 frames; this file has no bytes
    // at 8192, and four 0xFF bytes are expected instead.
    QTest::newRow("main board, 8700 bytes") << 1 << 8700 << 17 << 508 << word << "MCU升级成功！";
    QTest::newRow("main board, whole blocks") << 1 << 9216 << 19 << 0 << word << "MCU升级成功！";
    QTest::newRow("second board, short file") << 2 << 1000 << 2 << 488 << QByteArray(4, '\xFF') << "次MCU升级成功！";
}

void TestDeviceInfoWidget::uploadSendsBlocksThenCheck()
{
    QFETCH(int, target);
    QFETCH(int, size);
    QFETCH(int, blocks);
    QFETCH(int, lastData);
    QFETCH(QByteArray, word);
    QFETCH(QString, doneText);
    const QByteArray file = firmware(size);
    QVERIFY(m_root->writeFile(target == 1 ? kMainFile : kSecondFile, file));
    m_screen->initWidget();
    // Only the commands of the upload are counted.
    m_commands.clear();

    // 5 starts the main-board upload and 6 the second-board one, as the data rows pair them.
    m_screen->barWithShow(target == 1 ? 5 : 6);
    answerBlocks(target);

    const QList<QByteArray> sent = payloads(19);
    QCOMPARE(sent.size(), blocks);
    for (int k = 0; k < blocks; ++k) {
        const QByteArray &p = sent.at(k);
        QCOMPARE(int(p.at(0)), target);
        // Bytes 1 and 2 are the block's offset in the file, high byte first.
        QCOMPARE(int(quint8(p.at(1))) << 8 | quint8(p.at(2)), k * kBlock);
        // Every frame is compared in full except a short last one, which is checked below.
        if (k < blocks - 1 || lastData == kBlock) {
            QCOMPARE(p.mid(3), file.mid(k * kBlock, kBlock));
        }
    }
    const QByteArray last = sent.last();
    if (lastData == 0) {
        QCOMPARE(last.size(), 3);
    } else {
        QCOMPARE(last.size(), 3 + kBlock);
        QCOMPARE(last.mid(3, lastData), file.mid((blocks - 1) * kBlock));
        // A short last block is padded with 0xFF up to 512 bytes.
        QCOMPARE(last.mid(3 + lastData), QByteArray(kBlock - lastData, '\xFF'));
    }

    // The sum is of the bytes as unsigned values in 32 bits; the check payload is target, word,
    // 16-bit size and 32-bit sum, all high byte first, 11 bytes in all.
    quint32 sum = 0;
    for (char c : file)
        sum += quint8(c);
    QByteArray check;
    check.append(char(target)).append(word).append(char(size >> 8)).append(char(size & 0xFF));
    check.append(char(sum >> 24)).append(char(sum >> 16)).append(char(sum >> 8)).append(char(sum));
    QCOMPARE(payloads(20), QList<QByteArray>{check});
    QVERIFY(bar()->format().endsWith("校验数据中......"));

    // Status 0 on the check ends the upload: done text, bar value 2, both timers stopped, and 27
    // then 28 sent last, the last one with true.
    m_screen->serialEventHandle(32, QVariant(boardReply(0x99, quint8(target), 0)));
    QCOMPARE(bar()->format(), doneText);
    QCOMPARE(bar()->value(), 2);
    QCOMPARE(ids().mid(ids().size() - 2), (QList<int>{27, 28}));
    QCOMPARE(m_commands.last().second, QVariant(true));
    QVERIFY(!m_screen->m_pMcuTimer->isActive());
    QVERIFY(!m_screen->m_pMcuTimer2->isActive());
}

void TestDeviceInfoWidget::boardAsksForBlock()
{
    QVERIFY(m_root->writeFile(kMainFile, firmware(4096)));
    m_screen->barWithShow(5);
    // Status 1 with sequence 3 makes the widget send block 3 again, whose offset 1536 has 6 as its
    // high byte.
    m_screen->serialEventHandle(31, QVariant(boardReply(0x98, 1, 1, 3)));
    const QByteArray repeated = payloads(19).last();
    QCOMPARE(int(quint8(repeated.at(1))), 1536 >> 8);
    QCOMPARE(repeated.mid(3), firmware(4096).mid(1536, kBlock));

    // A check the board refuses is asked again.
    m_screen->mcu_Upgrade_check(1);
    // Status 2 on the check makes the widget send the check again, so two check payloads are
    // recorded.
    m_screen->serialEventHandle(32, QVariant(boardReply(0x99, 1, 2)));
    QCOMPARE(payloads(20).size(), 2);
}

void TestDeviceInfoWidget::repliesWithoutStatusChangeNothing_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QByteArray>("reply");
    // The check byte stands where the target or the status would be.
    QTest::newRow("block, no payload") << 31 << peerFrame(LINK_RESULT, 0x98, QByteArray(), 3);
    QTest::newRow("block, target only") << 31 << peerFrame(LINK_RESULT, 0x98, QByteArray(1, '\1'), 3);
    QTest::newRow("check, no payload") << 32 << peerFrame(LINK_RESULT, 0x99, QByteArray(), 1);
    // The target-only check reply is tried with every sequence value from 0 to 7.
    for (int seq = 0; seq < 8; ++seq) {
        QTest::newRow(qPrintable(QStringLiteral("check, target only, sequence %1").arg(seq)))
            << 32 << peerFrame(LINK_RESULT, 0x99, QByteArray(1, '\1'), quint8(seq));
    }
}

void TestDeviceInfoWidget::repliesWithoutStatusChangeNothing()
{
    QFETCH(int, event);
    QFETCH(QByteArray, reply);
    QVERIFY(m_root->writeFile(kMainFile, firmware(4096)));
    m_screen->barWithShow(5);
    const QString shown = bar()->format();
    m_commands.clear();
    m_screen->serialEventHandle(event, QVariant(reply));
    // Neither a command nor a bar change may follow such a reply.
    QVERIFY(m_commands.isEmpty());
    QCOMPARE(bar()->format(), shown);
}

void TestDeviceInfoWidget::timeoutsResendThenEnd()
{
    QVERIFY(m_root->writeFile(kMainFile, firmware(2048)));
    m_screen->initWidget();
    m_commands.clear();
    m_screen->barWithShow(5);
    // A success for block 0 makes the widget send the next block, which the time-outs then repeat.
    m_screen->serialEventHandle(31, QVariant(boardReply(0x98, 1, 0, 0)));

    for (int timeout = 0; timeout < 3; ++timeout) {
        const QByteArray sentLast = payloads(19).last();
        // Each of the first three time-outs resends the last block unchanged.
        m_screen->timerHandle();
        QCOMPARE(payloads(19).last(), sentLast);
        // A reply in between does not forgive the time-outs.
        if (timeout == 1)
            m_screen->serialEventHandle(31, QVariant(boardReply(0x98, 1, 0, 1)));
    }
    const int sentBefore = payloads(19).size();
    // The fourth time-out sends nothing more and ends the upload with the communication error and
    // the title-bar commands.
    m_screen->timerHandle();
    QCOMPARE(payloads(19).size(), sentBefore);
    QCOMPARE(bar()->format(), QString("通信错误！"));
    QVERIFY(!m_screen->m_pMcuTimer->isActive());
    QCOMPARE(ids().mid(ids().size() - 2), (QList<int>{27, 28}));
}

void TestDeviceInfoWidget::refusesFirmwareBeyondAddressRange()
{
    // One byte over 65536, the most a 16-bit block offset can reach, so no block may go out.
    QVERIFY(m_root->writeFile(kMainFile, firmware(65537)));
    m_screen->barWithShow(5);
    QVERIFY(payloads(19).isEmpty());
    QCOMPARE(ids(), (QList<int>{27, 28}));
    QVERIFY(!m_screen->m_pMcuTimer->isActive());
    // The bar does not count on towards 100% as if the upload ran: it stops, empty, and says why.
    QVERIFY(!m_screen->m_pProgressTimer->isActive());
    QCOMPARE(bar()->format(), QString("固件文件超过64 KB，MCU未升级。"));
    // The bar is left at its minimum instead of being filled.
    QCOMPARE(bar()->value(), bar()->minimum());
}

namespace {

// A Qt message handler is a plain function pointer and cannot capture, so the longest length and
// the previous handler live in globals.
int g_longestLine = 0;
QtMessageHandler g_previousHandler = nullptr;

void measureLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_longestLine = qMax(g_longestLine, message.size());
    // Messages are passed on, so the test output still shows them.
    g_previousHandler(type, context, message);
}

} // namespace

// Each block of the largest firmware file must not log the whole file again:
// 128 blocks of it would put 8 MB in the day's log.
void TestDeviceInfoWidget::uploadLogsNoWholeFile()
{
    // A file whose first byte is not 0, so that a line taking it as text
    // would not end there.
    QByteArray file = firmware(65536);
    // firmware() makes byte 0 a zero, so it is set to 0x20 here.
    file[0] = '\x20';
    QVERIFY(m_root->writeFile(kMainFile, file));
    m_screen->initWidget();
    g_longestLine = 0;
    // The handler is in place only for the length of the upload and is restored straight after it.
    g_previousHandler = qInstallMessageHandler(measureLine);
    m_screen->barWithShow(5);
    answerBlocks(1);
    qInstallMessageHandler(g_previousHandler);
    // A single check request shows that the upload ran through every block.
    QCOMPARE(payloads(20).size(), 1);
    QVERIFY2(g_longestLine < 200, qPrintable(QString::number(g_longestLine)));
}

void TestDeviceInfoWidget::uploadsToLowerBoardOverLink()
{
    // The lower board listens on the test root's serial device.
    FakeLowerBoard board(m_root->path("/dev/ttymxc1"));
    QVERIFY(board.isValid());
    SerialPortProc *link = SerialPortProc::GetInstance();
    QThread thread;
    // The link works on its own thread; the signal back to the widget crosses threads and is
    // therefore queued.
    link->moveToThread(&thread);
    thread.start();
    // As the main window routes them: commands straight to the link, its events back queued.
    connect(m_screen, &IFunWidget::sendCmd, this, [link](int id, QVariant data) {
        if (id == 19 || id == 20)
            link->sendCtlCmd(id, data);
    });
    connect(link, &SerialPortProc::sendSerialEvent, m_screen, &DeviceInfoWidget::serialEventHandle);

    const QByteArray file = firmware(1500);
    QVERIFY(m_root->writeFile(kMainFile, file));
    m_screen->m_isUdiskIn = true;
    BoxResponder boxes("saveBtn");
    m_screen->oldUpgrade();
    QCOMPARE(boxes.texts(), QStringList{"是否进行主MCU升级？"});

    // Each block frame is 524 bytes: 9 link bytes around the 3-byte block header and 512 data
    // bytes.
    const int blockFrame = 9 + 3 + kBlock;
    for (int k = 0; k < 3; ++k) {
        const QByteArray frame = board.take(blockFrame);
        QCOMPARE(frame.size(), blockFrame);
        QCOMPARE(quint8(frame.at(0)), quint8(0xFA));
        QCOMPARE(int(frame.at(5)), k);             // the block number rides as the sequence byte
        QCOMPARE(quint8(frame.at(6)), quint8(0x98));
        // 1500 = 2 × 512 + 476, so the third frame carries 476 file bytes.
        QCOMPARE(frame.mid(10, k < 2 ? kBlock : 476), file.mid(k * kBlock, k < 2 ? kBlock : 476));
        QVERIFY(board.send(boardReply(0x98, 1, 0, quint8(k))));
    }
    // The check frame is 9 link bytes around the 11-byte check payload, which starts at byte 7.
    const QByteArray check = board.take(9 + 11);
    QCOMPARE(quint8(check.at(6)), quint8(0x99));
    QCOMPARE(check.mid(7, 11), payloads(20).value(0));
    QVERIFY(board.send(boardReply(0x99, 1, 0)));
    // The reply reaches the widget through the link's thread, so the result is waited for.
    QTRY_COMPARE(bar()->format(), QString("MCU升级成功！"));

    // moveToThread has to be called from the thread that owns the object, so the move back runs on
    // the worker thread and blocks until done; only then may the thread quit.
    QMetaObject::invokeMethod(link, [link] { link->moveToThread(qApp->thread()); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

void TestDeviceInfoWidget::fillStick()
{
    // Every file of the older update path, each with the content "NEW" followed by its name, and
    // an old application on the partition.
    for (const char *name : {"mcu_update.bin", "mcu_update2.bin", "JQ_UPDATE.OTA", "TORVA", "rootfs-emmc.tar.bz2",
                             "time1.bin", "imx6ul-14x14-evk-emmc-c-7-1024x600.dtb"})
        QVERIFY(m_root->writeFile(kStick + QString::fromLatin1(name), QByteArray("NEW ") + name));
    QVERIFY(m_root->writeFile("/mnt/mmcblk1p2/app/TORVA", "OLD-APP"));
}

void TestDeviceInfoWidget::declinedQuestionChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("question");
    QTest::newRow("main MCU") << "mcu_update.bin" << "是否进行主MCU升级？";
    QTest::newRow("second MCU") << "mcu_update2.bin" << "是否进行次MCU升级？";
    QTest::newRow("system") << "JQ_UPDATE.OTA" << "是否进行系统升级？";
    QTest::newRow("application") << "TORVA" << "是否进行APP升级？";
    QTest::newRow("file system") << "rootfs-emmc.tar.bz2" << "是否进行文件系统升级？";
    QTest::newRow("timing-sequence file") << "time1.bin" << "是否进行时序文件升级？";
    QTest::newRow("device tree") << "imx6ul-14x14-evk-emmc-c-7-1024x600.dtb" << "是否进行设备树升级？";
}

void TestDeviceInfoWidget::declinedQuestionChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, question);
    QVERIFY(m_root->writeFile(kStick + file, "NEW"));
    QVERIFY(m_root->writeFile("/mnt/mmcblk1p2/app/TORVA", "OLD-APP"));
    m_screen->initWidget();
    m_screen->m_isUdiskIn = true;
    m_commands.clear();
    // Only the commands and programs that follow from oldUpgrade() are counted.
    m_runner->clear();

    BoxResponder boxes("cancelBtn");
    m_screen->oldUpgrade();

    QCOMPARE(boxes.texts(), QStringList{question});
    QVERIFY(m_commands.isEmpty());
    QVERIFY(m_runner->calls().isEmpty());
    QVERIFY(bar()->isHidden());
    QVERIFY(!m_screen->m_pMcuTimer->isActive() && !m_screen->m_pMcuTimer2->isActive());
    // Nothing was mounted or linked under /mnt; only the partition folder the test created is
    // there.
    QCOMPARE(QDir(m_root->path("/mnt")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"mmcblk1p2"});
    QCOMPARE(m_root->readFile("/mnt/mmcblk1p2/app/TORVA"), QByteArray("OLD-APP"));
}

void TestDeviceInfoWidget::firstAcceptedFileEndsWithRestart()
{
    fillStick();
    m_screen->m_isUdiskIn = true;
    // Queued answers are used first and the default one after them, so the application question is
    // accepted.
    BoxResponder boxes("saveBtn");
    boxes.enqueue("cancelBtn");  // main MCU
    boxes.enqueue("cancelBtn");  // system
    m_screen->oldUpgrade();

    // The second MCU is asked only without a main MCU file; nothing after the accepted question.
    QCOMPARE(boxes.texts(), (QStringList{"是否进行主MCU升级？", "是否进行系统升级？", "是否进行APP升级？"}));
    QCOMPARE(m_root->readFile("/mnt/mmcblk1p2/app/TORVA"), QByteArray("NEW TORVA"));
    // The accepted application update replaces the old file, runs one bash command and ends with
    // reboot.
    QCOMPARE(m_runner->lines().last(), QString("reboot"));
    QCOMPARE(m_runner->count("bash"), 1);
    QCOMPARE(ids(), (QList<int>{27, 28}));
    // The title bar is disabled with 27 and false before 28.
    QCOMPARE(m_commands.first().second, QVariant(false));
    QVERIFY(!m_screen->findChild<QToolButton *>("updateBtn")->isEnabled());
    QCOMPARE(SystemConfig::GetInstance()->getShutdownFlag(), 0);
}

void TestDeviceInfoWidget::failedStepSaysSoAndRestartsNothing()
{
    QVERIFY(m_root->writeFile(kStick + QString("TORVA"), "NEW TORVA"));
    QVERIFY(m_root->writeFile("/mnt/mmcblk1p2/app/TORVA", "OLD-APP"));
    SystemConfig::GetInstance()->setShutdownFlag(1);
    // bash exits with 1, so the application step fails.
    m_runner->setResult("bash", 1);
    m_screen->m_isUdiskIn = true;
    BoxResponder boxes("saveBtn");
    boxes.enqueue("saveBtn");
    boxes.enqueue("yesBtn");
    m_screen->oldUpgrade();

    QCOMPARE(boxes.texts(), (QStringList{"是否进行APP升级？", "升级停止于：升级APP。仪器不会重启。"}));
    QCOMPARE(m_root->readFile("/mnt/mmcblk1p2/app/TORVA"), QByteArray("OLD-APP"));
    QCOMPARE(m_runner->count("reboot"), 0);
    // The shutdown flag set before the update stays as it was.
    QCOMPARE(SystemConfig::GetInstance()->getShutdownFlag(), 1);
    QCOMPARE(bar()->format(), QString("升级失败"));
    // The title bar is given back.
    QCOMPARE(ids(), (QList<int>{27, 28, 27, 28}));
    QCOMPARE(m_commands.last().second, QVariant(true));
}

void TestDeviceInfoWidget::restartWaitsForUpload()
{
    QVERIFY(m_root->writeFile(kMainFile, firmware(2048)));
    QVERIFY(m_root->writeFile(kStick + QString("TORVA"), "NEW TORVA"));
    QVERIFY(QDir().mkpath(m_root->path("/mnt/mmcblk1p2/app")));
    WatchingRunner runner;  // replaces the fixture's runner for this test
    bool uploadRunning = true;
    runner.onRun = [&](const QString &program) {
        if (program == QLatin1String("reboot"))
            uploadRunning = m_screen->m_pMcuTimer->isActive();
    };
    // The board never answers: the upload ends by its time-outs, fast.
    Clock::setScale(1000);
    m_screen->m_isUdiskIn = true;
    BoxResponder boxes("saveBtn");
    boxes.enqueue("saveBtn");  // main MCU
    boxes.enqueue("saveBtn");  // application
    m_screen->oldUpgrade();

    QCOMPARE(runner.count("reboot"), 1);
    QVERIFY(!uploadRunning);
    // At least four block frames: the first one and the three resends before the upload gives up.
    QVERIFY(payloads(19).size() >= 4);
}

// Creates the application and runs every private slot as a test, with init() and cleanup() around
// each one.
QTEST_MAIN(TestDeviceInfoWidget)
#include "tst_deviceinfowidget.moc"
