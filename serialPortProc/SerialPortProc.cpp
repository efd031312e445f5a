/*
 * Drives the framed serial link to the lower board. Any thread may build a control frame or load a
 * timing sequence; the write is queued to the link's thread. There a 100 ms timer polls the port,
 * LinkFrame assembles whole frames from the bytes, and each frame becomes an event chosen by its
 * type byte. One mutex keeps queued writes in the order their frames were built, and another
 * guards the send counter. m_isBusy follows one timing-sequence run from claim to the next
 * reception. m_stopsAwaited lets a "stop done" through only while a stop command is outstanding.
 */
#include "SerialPortProc.h"

#include "LinkEvents.h"
#include "LinkFrame.h"
#include "TimeSequencFile.h"
#include "frame/ControlCmdId.h"
#include "frame/WorkEventId.h"
#include "platform/Clock.h"
#include "platform/SysRoot.h"
#include "services/SystemConfig.h"

#include <QDebug>
#include <QFile>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <QtSerialPort/QSerialPort>

// Made on the first GetInstance(); cleared by the destructor or by resetForTest().
SerialPortProc *SerialPortProc::m_pInstance = nullptr;

namespace {

// Period of the receive poll, passed through Clock::interval before the timer starts.
constexpr int kPollMs = 100;
constexpr qint32 kBaudRate = 115200;
constexpr int kLastKnownId = 24;  // ids up to here are logged when refused
// Key of the one timing-sequence file; getTimeSequencTimes and sendTimingSequenc refuse every
// other id.
constexpr TimeSequenc kOnlySequence = 0;

// The configured port number is appended to this prefix, so number 2 names the prefix followed by
// "2".
const char kPortPrefix[] = "/dev/ttymxc";

// One row of the id-to-command-byte table that getPackage searches.
struct CommandCode
{
    int id;
    quint8 cmd;
};

// Lower-board commands: control command id -> command byte.
constexpr CommandCode kCommandCodes[] = {
    {CMD_LOWER_BOARD_FIRST, 0x78}, {CMD_DEVICE_QUERY, 0x81},   {CMD_LOWER_0x82, 0x82},
    {CMD_LOWER_0x83, 0x83},        {CMD_FAN_TEST, 0x80},       {CMD_TEMP_TEST, 0x87},
    {CMD_LOWER_0x86, 0x86},        {CMD_PD_GAIN, 0xEE},        {CMD_ADC_TEST, 0x95},
    {CMD_SWITCH_TEST, 0x84},       {CMD_LED_SET, 0x88},        {CMD_LED_READ, 0x85},
    {CMD_LED_LEVEL, 0x89},         {CMD_LOWER_0x90, 0x90},     {CMD_LOWER_0x96, 0x96},
    {CMD_MCU_UPGRADE, 0x98},       {CMD_MCU_UPGRADE_CHECK, 0x99}, {CMD_STOP_TEST, 0x92},
};

// Linear search of kCommandCodes. Returns the byte as 0..255, or -1 for an id not in the table, so
// a caller can tell "absent" from byte 0.
int commandByte(int id)
{
    for (const CommandCode &c : kCommandCodes) {
        if (c.id == id)
            return c.cmd;
    }
    return -1;
}

// Reads byte i as unsigned, so 0x80..0xFF compare and print as 128..255 and not as negative chars.
// The caller must know i lies inside the frame.
quint8 frameByte(const QByteArray &frame, int i)
{
    return static_cast<quint8>(frame.at(i));
}

} // namespace

SerialPortProc *SerialPortProc::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new SerialPortProc;
    return m_pInstance;
}

// The pointer is cleared first, so the destructor's own check leaves it alone and a later
// GetInstance() builds a fresh link.
void SerialPortProc::resetForTest()
{
    SerialPortProc *link = m_pInstance;
    m_pInstance = nullptr;
    if (!link)
        return;
    // The port and the timer must go in the thread that owns them.
    QThread *here = QThread::currentThread();
    QThread *owner = link->thread();
    // When the owning thread is running and is not the caller's, the caller blocks until the
    // object has moved to its thread, so the delete runs with matching thread affinity. A stopped
    // or missing owner thread is deleted directly.
    if (owner && owner != here && owner->isRunning())
        QMetaObject::invokeMethod(link, [link, here] { link->moveToThread(here); }, Qt::BlockingQueuedConnection);
    delete link;
}

// Order matters: the file map and the port exist before the timer starts, because the first poll
// reads the port.
SerialPortProc::SerialPortProc(QObject *parent)
    : QObject(parent)
{
    m_serial1PreData.clear();
    m_sendSeq = 0;
    m_isBusy.storeRelease(NotBusy);

    initTimeSequencMap();
    initSerialPort();

    m_recvTimer = new QTimer(this);
    connect(m_recvTimer, &QTimer::timeout, this, &SerialPortProc::recieveProc);
    m_recvTimer->start(Clock::interval(kPollMs));
}

// The port and the timer are children of this object and go with it; only closing the port is
// explicit.
SerialPortProc::~SerialPortProc()
{
    if (m_serialPort && m_serialPort->isOpen())
        m_serialPort->close();
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

void SerialPortProc::initSerialPort()
{
    // The port number comes from the system configuration; a port that fails to open leaves the
    // link running but silent.
    const int number = SystemConfig::GetInstance()->getCom();
    qDebug() << "com is" << number;
    if (openSerialPort(&m_serialPort, number))
        qDebug() << "open Serial OK";
    else
        qDebug() << "open Serial1 false";
}

// The port is created as a child of this object even when open() fails, and *port is set either
// way. That is why every write and read checks isOpen() or isReadable() rather than null alone.
bool SerialPortProc::openSerialPort(QSerialPort **port, int number)
{
    const QString name = QLatin1String(kPortPrefix) + QString::number(number);
    *port = new QSerialPort(this);
    (*port)->setPortName(SysRoot::path(name));
    (*port)->setBaudRate(kBaudRate);
    (*port)->setDataBits(QSerialPort::Data8);
    (*port)->setParity(QSerialPort::NoParity);
    (*port)->setStopBits(QSerialPort::OneStop);
    (*port)->setFlowControl(QSerialPort::NoFlowControl);
    // The poll empties it ten times a second; a bound keeps a babbling board
    // from growing it while the thread is held up.
    (*port)->setReadBufferSize(LinkFrame::kMaxBufferedBytes);
    // A device that goes away (the far end of a pty hanging up) fails every
    // read and would keep waking the thread: it is closed and from then on
    // treated as a port that never opened.
    QSerialPort *opened = *port;
    // The lambda holds only the port pointer, so it never touches the link's other state from
    // inside the port's signal.
    connect(opened, &QSerialPort::errorOccurred, this, [opened](QSerialPort::SerialPortError error) {
        // Only resource and read errors close the port; any other error leaves it open.
        if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
            return;
        // Closed once the port has finished its own notification.
        QMetaObject::invokeMethod(
            opened,
            [opened] {
                if (opened->isOpen()) {
                    qDebug() << "serial port lost:" << opened->errorString();
                    opened->close();
                }
            },
            Qt::QueuedConnection);
    });
    return (*port)->open(QIODevice::ReadWrite);
}

// Stores one entry under kOnlySequence. The path is resolved through SysRoot::path only when the
// file is read.
void SerialPortProc::initTimeSequencMap()
{
    const QString dir = QStringLiteral("%1/timeSeqFile/").arg(QStringLiteral("/app"));
    m_timeSequencMap.clear();
    m_timeSequencMap.insert(kOnlySequence, dir + QStringLiteral("time1.bin"));
}

// --- Sending

int SerialPortProc::sendCtlCmd(int id, QVariant data)
{
    // Held from building the frame until the write is queued, so two callers' frames reach the
    // port in the order their sequence numbers were taken.
    QMutexLocker order(&m_queueMutex);
    QByteArray frame;
    const int r = getPackage(id, data, frame);
    qDebug() << "sendCmd: " << LinkLog::dump(frame);
    qDebug() << "sendPortNo: " << r;
    if (r == 1) {
        // The stop is counted before the write is queued, so its "stop done" can never arrive
        // while the count is still zero.
        if (id == CMD_STOP_TEST)
            m_stopsAwaited.ref();
        // Queued by name so that writeFrame runs in the link's thread, the only thread that
        // touches the port.
        QMetaObject::invokeMethod(this, "writeFrame", Qt::QueuedConnection, Q_ARG(QByteArray, frame));
    } else
        qDebug() << Q_FUNC_INFO << "portNo err!!";
    // Returns 0 whether the frame was queued or refused; the outcome shows only in the log.
    return 0;
}

int SerialPortProc::getPackage(int id, QVariant data, QByteArray &frame)
{
    // Ids outside 1..kLastKnownId are refused silently. An id inside the range but missing from
    // the table is refused with a log line.
    if (id < 1 || id > kLastKnownId)
        return -1;
    const int cmd = commandByte(id);
    if (cmd < 0) {
        qDebug() << Q_FUNC_INFO << ":cmd error!!";
        return -1;
    }
    getCmdPackage(LINK_CONTROL, static_cast<unsigned short>(cmd), data, frame);
    return 1;
}

void SerialPortProc::getCmdPackage(unsigned char type, unsigned short cmd, QVariant data, QByteArray &frame)
{
    // Serialises LinkFrame::build's use of m_sendSeq between callers in several threads.
    QMutexLocker lock(&m_seqMutex);
    // Only the low byte of cmd goes into the frame.
    LinkFrame::build(type, static_cast<quint8>(cmd & 0xFF), data, m_sendSeq, frame);
}

void SerialPortProc::checkout(QByteArray &bytes)
{
    LinkFrame::checkout(bytes);
}

void SerialPortProc::writeFrame(const QByteArray &frame)
{
    // The board sees nothing when the port never opened; the frame was logged.
    if (m_serialPort && m_serialPort->isOpen())
        m_serialPort->write(frame);
}

// --- Timing sequence

int SerialPortProc::getTimeSequencTimes(TimeSequenc seq)
{
    // Any id but 0 is logged and answered with -1, the same value runTimeSeconds gives for a bad
    // file.
    if (seq != kOnlySequence) {
        qDebug() << "err: " << __FILE__ << __LINE__;
        return -1;
    }
    return TimeSequencFile::runTimeSeconds(m_timeSequencMap.value(seq));
}

int SerialPortProc::sendTimingSequenc(TimeSequenc seq)
{
    // The claim moves the state from NotBusy to WritePending in one step. A caller arriving while
    // a write is pending, or before the next reception, gets 0 and queues nothing.
    if (seq != kOnlySequence || !m_isBusy.testAndSetOrdered(NotBusy, WritePending)) {
        qDebug() << "portNum isBusy";
        return 0;
    }
    const QString path = m_timeSequencMap.value(seq);
    QByteArray bytes;
    // An unreadable file still queues an empty write and still sets Busy afterwards, so the state
    // keeps its cycle.
    QFile file(SysRoot::path(path));
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();

    // The same mutex as sendCtlCmd, so a sequence and control frames are written in the order they
    // were queued.
    QMutexLocker order(&m_queueMutex);
    QMetaObject::invokeMethod(this, "writeTimingSequenc", Qt::QueuedConnection, Q_ARG(QByteArray, bytes),
                              Q_ARG(QString, path));
    // A return of 1 means the write was queued, not that the board received it.
    return 1;
}

void SerialPortProc::writeTimingSequenc(const QByteArray &bytes, const QString &path)
{
    // A closed port logs -1 as the length sent.
    qint64 written = -1;
    if (m_serialPort && m_serialPort->isOpen())
        written = m_serialPort->write(bytes);
    qDebug() << "SendLen =" << written;
    // Busy from the moment the bytes are handed to the port; a reception
    // polled before that is no answer to them.
    m_isBusy.storeRelease(Busy);
    qDebug() << "@@send Timing Sequenc: " << path;
}

// --- Receiving

void SerialPortProc::recieveProc()
{
    // The period is checked on every poll, even with no port, so a summary is never held back by
    // silence.
    if (m_summaryClock.hasExpired(kSummaryMs))
        summarise();
    // A port closed after a lost device is no longer readable, and polling stops reading it.
    if (!m_serialPort || !m_serialPort->isReadable())
        return;
    QByteArray data = m_serialPort->readAll();
    if (data.isEmpty())
        return;
    // The first kReadsLogged reads of a period are logged in full; for example, the 61st read and
    // later ones are only counted.
    m_log.setVerbose(noteRead());
    if (m_log.line())
        qDebug() << "read SerialPort1" << LinkLog::dump(data);
    // Whole frames are dispatched as they complete; a partial frame stays in m_serial1PreData for
    // the next poll.
    serialPortProc(data, m_serial1PreData);
    // Only Busy returns to NotBusy. A WritePending claim survives a reception polled before its
    // bytes reach the port.
    m_isBusy.testAndSetOrdered(Busy, NotBusy);
    if (m_log.line())
        qDebug() << "m_serial1PreData: " << LinkLog::dump(m_serial1PreData);
}

bool SerialPortProc::noteRead()
{
    return ++m_reads <= kReadsLogged;
}

// With 75 reads in a period, the line reports 15 reads not logged after the first 60. The count
// and clock then restart.
void SerialPortProc::summarise()
{
    if (m_reads > kReadsLogged)
        qDebug() << m_reads - kReadsLogged << "reads of the serial port in" << kSummaryMs / 1000
                 << "s not logged, after the first" << kReadsLogged;
    m_reads = 0;
    m_log.endPeriod();
    m_summaryClock.start();
}

void SerialPortProc::serialPortProc(QByteArray &received, QByteArray &buffer)
{
    LinkFrame::read(received, buffer, [this](const QByteArray &frame) { serialDataTranslate(frame); }, &m_log);
}

void SerialPortProc::serialDataTranslate(QByteArray frame)
{
    // The byte position of the type is LinkFrame's; unknown types reach the default branch and
    // raise no event.
    const quint8 type = frameByte(frame, LinkFrame::kTypeByte);
    if (m_log.line())
        qDebug() << "ctl: " << Qt::hex << int(type);
    switch (type) {
    case LINK_ACK:
        cmdCtrAck(frame);
        break;
    case LINK_RESULT:
        cmdCtrResult(frame);
        break;
    case LINK_DATA:
        cmdData(frame);
        break;
    case LINK_WARNING:
        cmdWarn(frame);
        break;
    default:
        if (m_log.line())
            qDebug() << Q_FUNC_INFO << "68xx err!";
        break;
    }
}

void SerialPortProc::cmdCtrAck(QByteArray frame)
{
    // A negative field means the frame is too short to hold a status byte.
    const int code = LinkFrame::field(frame, WS_FRAME_STATUS_BYTE);
    if (code < 0) {
        if (m_log.line())
            qDebug() << "acknowledgement without error code ignored";
        return;
    }
    if (m_log.line())
        qDebug() << "err: " << Qt::hex << code;
    // Status 0 is success and raises nothing; any other value raises WS_CMD_ACK_ERR carrying the
    // whole frame.
    if (code != 0)
        sendEvent(WS_CMD_ACK_ERR, frame);
}

// Compare-and-swap loop: it retries when another thread changed the count between load and swap,
// and it never takes the count below zero.
bool SerialPortProc::takeAwaitedStop()
{
    for (;;) {
        const int awaited = m_stopsAwaited.loadAcquire();
        if (awaited <= 0)
            return false;
        if (m_stopsAwaited.testAndSetOrdered(awaited, awaited - 1))
            return true;
    }
}

void SerialPortProc::cmdCtrResult(QByteArray frame)
{
    const quint8 cmd = frameByte(frame, LinkFrame::kCmdByte);
    if (m_log.line())
        qDebug() << "cmd: " << Qt::hex << int(cmd);
    // A negative event means the command byte has no result event; such a frame is only logged.
    const int event = LinkEvents::resultEvent(cmd);
    // A "stop done" moves the measure screen: only the answer to a stop
    // command sent counts, not line noise or a board's stray report.
    if (event == WS_STOP_TEST_DONE && !takeAwaitedStop()) {
        if (m_log.line())
            qDebug() << "stop done with no stop command awaiting it ignored";
        return;
    }
    if (event >= 0)
        sendEvent(event, frame);
    else if (m_log.line())
        qDebug() << Q_FUNC_INFO << "ERR: cmd err!";
}

void SerialPortProc::cmdData(QByteArray frame)
{
    const quint8 cmd = frameByte(frame, LinkFrame::kCmdByte);
    if (m_log.line())
        qDebug() << "cmd: " << Qt::hex << int(cmd);
    // Same mapping scheme as cmdCtrResult, through LinkEvents' data table.
    const int event = LinkEvents::dataEvent(cmd);
    if (event >= 0)
        sendEvent(event, frame);
    else if (m_log.line())
        qDebug() << Q_FUNC_INFO << "ERR: cmd err!";
}

void SerialPortProc::cmdWarn(QByteArray frame)
{
    // Warnings are only logged; no event is raised for them.
    if (m_log.line())
        qDebug() << "cmd: " << Qt::hex << int(frameByte(frame, LinkFrame::kCmdByte));
}

void SerialPortProc::sendEvent(int id, QVariant data)
{
    // Each event carries the whole received frame as its QVariant, so handlers read fields by
    // position themselves.
    emit sendSerialEvent(id, data);
}
