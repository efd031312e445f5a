/*
 * Runs the UDP link to a PC and the database push that this link triggers. Datagrams read on the
 * bound port are buffered per sender, cut into frames by LinkFrame::read, and sorted by type:
 * results and data become sendnetEvent signals. A 'P' control frame registers the sender as the PC
 * and is acknowledged. A 'Q' from that PC opens a TCP connection, sends a SQLite backup copy of
 * the database behind a QDataStream header, and keeps each step going from the socket's
 * bytesWritten signal until finishPush ends it. Log lines are rationed through m_log, and a
 * single-shot timer writes per-period counts of what was held back.
 */
#include "NetWorkProc.h"

#include "LinkEvents.h"
#include "LinkFrame.h"
#include "frame/WorkEventId.h"
#include "platform/NetInterfaces.h"
#include "platform/SysRoot.h"
#include "services/SecretStore.h"
#include "services/SystemConfig.h"
#include "storage/cipher/cipher.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <sqlite3.h>

// Created by GetInstance. The destructor and resetForTest clear it.
NetWorkProc *NetWorkProc::m_pInstance = nullptr;

namespace {

constexpr quint8 kRegisterCmd = 0x50;  // 'P': the PC gives its address
constexpr quint8 kQueryCmd = 0x51;     // 'Q': the PC asks for the database
constexpr int kAckId = 23;             // the one id this link frames: the answer to 'P'
// getPackage rejects ids above this without a log line.
constexpr int kLastKnownId = 24;
// The four octets of an IPv4 address that follow the command of a 'P' frame.
constexpr int kAddressBytes = 4;
// Senders whose first datagram of a summary period is still logged in full.
constexpr int kStrangersLogged = 4;

// Values compared with the configured network method; any other value leaves the link without an
// address.
constexpr unsigned char kEthernet = 0;
constexpr unsigned char kWifi = 1;

// Resolved through SysRoot::path before use.
const char kDatabasePath[] = "/app/AppDatabase.db";
// The copy that is sent: made whole before the first byte goes out.
const char kSnapshotPath[] = "/app/AppDatabase_push.db";
// How long the read-only handle waits on a locked source database.
const int kSnapshotBusyMs = 10000;
// Both 64-bit fields of the push header.
constexpr int kHeaderSizeFields = 16;

// Callers read only header bytes (type, command) or positions they have length-checked. Every
// frame that LinkFrame::read hands over is at least kOverhead bytes long.
quint8 frameByte(const QByteArray &frame, int i)
{
    return static_cast<quint8>(frame.at(i));
}

// A v4-mapped IPv6 sender compares equal to its plain IPv4 form.
bool sameAddress(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

// A consistent copy of the live database under the same key, through SQLite's
// backup interface: results committed meanwhile cannot tear it. On failure
// `why` says what SQLite reported, if anything.
bool snapshotDatabase(const QString &source, const QString &target, QByteArray *why)
{
    // Removed first, so a copy from an earlier push never stands in for a failed snapshot.
    QFile::remove(target);
    if (!QFileInfo(source).isFile())
        return false;
    cipher_vfs_register(1);
    const QByteArray key = SecretStore::databasePassword();
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
              && sqlite3_open_v2(QFile::encodeName(target).constData(), &to,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                     == SQLITE_OK;
    // Without a stored password, neither handle is keyed.
    if (ok && !key.isEmpty())
        ok = sqlite3_key(from, key.constData(), key.size()) == SQLITE_OK
             && sqlite3_key(to, key.constData(), key.size()) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(from, kSnapshotBusyMs);
        sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
        ok = backup != nullptr;
        if (backup) {
            // One step: the source stays read-locked until every page is copied.
            const int step = sqlite3_backup_step(backup, -1);
            // Both values must succeed: the step reports whether every page was copied, and finish
            // reports errors of the whole backup.
            ok = sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
        }
        if (!ok)
            *why = sqlite3_errmsg(to);
    }
    sqlite3_close(from);
    sqlite3_close(to);
    // A partial copy is deleted, so the caller never opens it.
    if (!ok)
        QFile::remove(target);
    return ok;
}

} // namespace

NetWorkProc *NetWorkProc::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new NetWorkProc;
    return m_pInstance;
}

// The pointer is cleared before deletion. When the object lives in another running thread, the
// call blocks until that thread has moved it here, so its sockets and timer are destroyed in the
// thread that owns them.
void NetWorkProc::resetForTest()
{
    NetWorkProc *link = m_pInstance;
    m_pInstance = nullptr;
    if (!link)
        return;
    // Sockets must go in the thread that owns them.
    QThread *here = QThread::currentThread();
    QThread *owner = link->thread();
    if (owner && owner != here && owner->isRunning())
        QMetaObject::invokeMethod(link, [link, here] { link->moveToThread(here); }, Qt::BlockingQueuedConnection);
    delete link;
}

// The socket is bound only to this device's own address on the configured interface. The summary
// timer starts with the first datagram or push of a period.
NetWorkProc::NetWorkProc(QObject *parent)
    : QObject(parent)
{
    m_net1PreData.clear();
    m_sendSeq = 0;

    m_udpSocket = new QUdpSocket(this);
    m_port = kUdpPort;
    m_localIp = getIP();
    bindUdpSocket();
    connect(m_udpSocket, &QUdpSocket::readyRead, this, &NetWorkProc::processPendingDatagrams);

    m_summaryTimer = new QTimer(this);
    m_summaryTimer->setSingleShot(true);
    connect(m_summaryTimer, &QTimer::timeout, this, &NetWorkProc::summarise);
}

// The sockets and timer are QObject children and go with this object; the open push file is not a
// child and is deleted here.
NetWorkProc::~NetWorkProc()
{
    delete m_localFile;
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

// Picks wlan0 or eth0 from the configured method and returns that interface's first IPv4 address.
// It returns empty for an unknown method, a missing interface or no IPv4 address; callers then
// store that empty result in m_localIp.
QString NetWorkProc::getIP()
{
    const unsigned char method = SystemConfig::GetInstance()->getNetworkMethod();
    QString name;
    if (method == kWifi)
        name = QStringLiteral("wlan0");
    else if (method == kEthernet)
        name = QStringLiteral("eth0");
    else
        return QString();

    const NetInterfaceInfo info = NetInterfaces::info(name);
    if (!info.exists)
        return QString();
    qDebug() << "Name: " << name;
    qDebug() << "HardwareAddress: " << info.mac;
    if (info.ipv4.isEmpty())
        return QString();
    qDebug() << "IP Address: " << info.ipv4.first();
    m_localIp = info.ipv4.first();
    return m_localIp;
}

void NetWorkProc::bindUdpSocket()
{
    // Without an own address the port stays closed rather than open on every
    // interface; the next rebind tries again.
    if (m_localIp.isEmpty()) {
        qDebug() << "no own address: UDP port" << m_port << "not bound";
        return;
    }
    // ShareAddress and ReuseAddressHint let the port be bound again after a rebuild.
    if (!m_udpSocket->bind(QHostAddress(m_localIp), m_port,
                           QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        qDebug() << "bind" << m_localIp << m_port << "failed:" << m_udpSocket->errorString();
}

// Drops partial input and restarts the sequence at 0 before rebinding on whatever interface is
// configured now. The registered PC and any running push are kept.
void NetWorkProc::rebuildUdpSocket()
{
    if (m_udpSocket->state() != QAbstractSocket::UnconnectedState)
        m_udpSocket->close();
    m_net1PreData.clear();
    m_bufferSender.clear();
    m_sendSeq = 0;
    m_port = kUdpPort;
    m_localIp = getIP();
    bindUdpSocket();
}

// --- Frames from the PC

void NetWorkProc::processPendingDatagrams()
{
    // One readyRead may hold several datagrams, so all of them are drained here.
    while (m_udpSocket->hasPendingDatagrams()) {
        QByteArray datagram;
        // A size of -1 (no datagram) is clamped to an empty buffer.
        datagram.resize(int(qMax<qint64>(0, m_udpSocket->pendingDatagramSize())));
        QHostAddress sender;
        const qint64 n = m_udpSocket->readDatagram(datagram.data(), datagram.size(), &sender);
        // Empty or failed reads are skipped.
        if (n <= 0)
            continue;
        datagram.resize(int(n));
        // Any host can send here, the registered PC included: beyond a few
        // datagrams a period they are counted, not logged, so that no peer can
        // flood the debug log.
        const bool fromClient = !m_clientIp.isEmpty() && sameAddress(sender, QHostAddress(m_clientIp));
        m_log.setVerbose(fromClient ? noteClient() : noteStranger(sender));
        if (m_log.line())
            qDebug() << "read netPort1" << LinkLog::dump(datagram);

        // The buffer holds bytes from one sender only. A datagram from another host discards the
        // leftover, so bytes from two hosts never join into one frame, and the discarded bytes are
        // counted as dropped.
        if (!m_net1PreData.isEmpty() && !sameAddress(sender, m_bufferSender)) {
            if (m_log.line())
                qDebug() << "dropped" << m_net1PreData.size() << "bytes of" << m_bufferSender.toString()
                         << "on a datagram from" << sender.toString();
            m_log.dropped(m_net1PreData.size());
            m_net1PreData.clear();
        }
        // cmdCtl checks the origin of 'P' and 'Q' against this sender.
        m_bufferSender = sender;
        netPortProc(datagram, m_net1PreData);
        if (m_log.line())
            qDebug() << "m_net1PreData: " << LinkLog::dump(m_net1PreData);
    }
    // Lines written outside a reception, such as answers and push progress, are no longer muted by
    // the last datagram's verbosity.
    m_log.setVerbose(true);
}

void NetWorkProc::startSummaryPeriod()
{
    // Started only when idle, so a period runs from the first event after the previous summary.
    if (!m_summaryTimer->isActive())
        m_summaryTimer->start(Clock::interval(kSummaryMs));
}

bool NetWorkProc::noteClient()
{
    startSummaryPeriod();
    // The count goes on past the limit so that the summary can report the datagrams that were not
    // logged.
    return ++m_clientDatagrams <= kClientDatagramsLogged;
}

bool NetWorkProc::noteStranger(const QHostAddress &sender)
{
    startSummaryPeriod();
    m_lastStranger = sender;
    ++m_strangerDatagrams;
    // At most four distinct hosts per period are logged, each only on its first datagram; all
    // others are only counted.
    if (m_strangersLogged.size() >= kStrangersLogged)
        return false;
    for (const QHostAddress &logged : qAsConst(m_strangersLogged)) {
        if (sameAddress(logged, sender))
            return false;
    }
    m_strangersLogged << sender;
    return true;
}

// Writes the period's counts and resets them. The timer is single-shot, so the next period starts
// only with the next event.
void NetWorkProc::summarise()
{
    if (m_strangerDatagrams > 0)
        qDebug() << m_strangerDatagrams << "datagrams from hosts other than the registered PC in"
                 << kSummaryMs / 1000 << "s, last from" << m_lastStranger.toString();
    if (m_unservedQueries > 0)
        qDebug() << m_unservedQueries << "requests for the database from" << m_clientIp << "in" << kSummaryMs / 1000
                 << "s not served: a push was running, or one had ended less than" << kQueryIntervalMs / 1000
                 << "s before";
    if (m_clientDatagrams > kClientDatagramsLogged)
        qDebug() << m_clientDatagrams - kClientDatagramsLogged << "datagrams from the registered PC" << m_clientIp
                 << "in" << kSummaryMs / 1000 << "s not logged, after the first" << kClientDatagramsLogged;
    m_strangerDatagrams = 0;
    m_strangersLogged.clear();
    m_clientDatagrams = 0;
    m_unservedQueries = 0;
    m_log.endPeriod();
}

void NetWorkProc::netPortProc(QByteArray &received, QByteArray &buffer)
{
    // m_net1PreData is the buffer; each frame is handled before read goes on scanning.
    LinkFrame::read(received, buffer, [this](const QByteArray &frame) { netDataTranslate(frame); }, &m_log);
}

void NetWorkProc::netDataTranslate(QByteArray frame)
{
    const quint8 type = frameByte(frame, LinkFrame::kTypeByte);
    if (m_log.line())
        qDebug() << "netDataTranslate ctl: " << Qt::hex << int(type);
    // LinkFrame::read passes only types 1 to 5, so the default case does not occur for frames that
    // come through it.
    switch (type) {
    case LINK_CONTROL:
        cmdCtl(frame);
        break;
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
        break;
    }
}

void NetWorkProc::cmdCtl(QByteArray frame)
{
    const quint8 cmd = frameByte(frame, LinkFrame::kCmdByte);
    if (m_log.line())
        qDebug() << "cmdCtl cmd: " << Qt::hex << int(cmd);

    // A host can register only itself: the four payload bytes become dotted decimal octets, and
    // they must equal the sender of the datagram. Shorter payloads are refused.
    if (cmd == kRegisterCmd) {
        const int payload = frame.size() - LinkFrame::kOverhead;
        if (payload < kAddressBytes) {
            if (m_log.line())
                qDebug() << "refused 'P' of" << payload << "address bytes from" << m_bufferSender.toString();
            return;
        }
        QStringList octets;
        for (int i = 0; i < kAddressBytes; ++i)
            octets << QString::number(frameByte(frame, LinkFrame::kPayloadByte + i));
        const QString named = octets.join(QLatin1Char('.'));
        if (!sameAddress(QHostAddress(named), m_bufferSender)) {
            if (m_log.line())
                qDebug() << "refused 'P' naming" << named << "from" << m_bufferSender.toString();
            return;
        }
        // A new registration replaces any earlier PC.
        m_clientIp = named;
        if (m_log.line())
            qDebug() << "clientlocalhost is" << m_clientIp;
        // The acknowledgement has a one-byte zero payload and goes to the newly registered
        // address.
        sendNetCmd(kAckId, QByteArray(1, '\0'));
    } else if (cmd == kQueryCmd) {
        if (m_clientIp.isEmpty() || !sameAddress(QHostAddress(m_clientIp), m_bufferSender)) {
            if (m_log.line())
                qDebug() << "refused 'Q' from" << m_bufferSender.toString() << "registered:" << m_clientIp;
            return;
        }
        const bool running = m_tcpClient != nullptr;
        // A query waits for a running push to end, then for kQueryIntervalMs after it. m_pushEnded
        // stays false until the first push ends, so the first query is never held back.
        if (running || (m_pushEnded && !m_sincePushEnded.hasExpired(kQueryIntervalMs))) {
            startSummaryPeriod();
            ++m_unservedQueries;
            if (m_log.line())
                qDebug() << "refused 'Q' from" << m_clientIp
                         << (running ? "while a push is running" : "shortly after the last push");
            return;
        }
        hasPendingFile();
    }
}

void NetWorkProc::cmdCtrAck(QByteArray frame)
{
    // field gives -1 when the frame has no byte at that position in front of the check byte, so an
    // acknowledgement without a payload is ignored.
    const int code = LinkFrame::field(frame, WS_FRAME_STATUS_BYTE);
    if (code < 0) {
        if (m_log.line())
            qDebug() << "acknowledgement without error code ignored";
        return;
    }
    if (m_log.line())
        qDebug() << "cmdCtrAck err: " << Qt::hex << code;
    // Acknowledgements with code 0 raise nothing.
    if (code != 0)
        sendEvent(WS_CMD_ACK_ERR, frame);
}

void NetWorkProc::cmdCtrResult(QByteArray frame)
{
    const quint8 cmd = frameByte(frame, LinkFrame::kCmdByte);
    if (m_log.line())
        qDebug() << "cmdCtrResult cmd: " << Qt::hex << int(cmd);
    // LinkEvents gives -1 for a command that has no event.
    const int event = LinkEvents::resultEvent(cmd);
    if (event >= 0)
        sendEvent(event, frame);
    else if (m_log.line())
        qDebug() << Q_FUNC_INFO << "ERR: cmd err!";
}

void NetWorkProc::cmdData(QByteArray frame)
{
    const quint8 cmd = frameByte(frame, LinkFrame::kCmdByte);
    if (m_log.line())
        qDebug() << "cmd: " << Qt::hex << int(cmd);
    const int event = LinkEvents::dataEvent(cmd);
    if (event >= 0)
        sendEvent(event, frame);
    else if (m_log.line())
        qDebug() << Q_FUNC_INFO << "ERR: cmd err!";
}

void NetWorkProc::cmdWarn(QByteArray frame)
{
    if (m_log.line())
        qDebug() << "cmd: " << Qt::hex << int(frameByte(frame, LinkFrame::kCmdByte));
}

void NetWorkProc::sendEvent(int id, QVariant data)
{
    // The event carries the whole frame's bytes.
    emit sendnetEvent(id, data);
}

// --- Frames to the PC

int NetWorkProc::sendNetCmd(int id, QVariant data)
{
    QByteArray frame;
    const int r = getPackage(id, data, frame);
    // Answers follow the logging of the datagram they answer.
    if (m_log.line())
        qDebug() << "sendNetCmd: " << LinkLog::dump(frame);
    if (m_log.line())
        qDebug() << "sendPortNo: " << r;
    if (r == 1)
        m_udpSocket->writeDatagram(frame, QHostAddress(m_clientIp), m_port);
    else
        qDebug() << Q_FUNC_INFO << "portNo err!!";
    return 0;
}

// Of all ids only kAckId builds a frame: an acknowledgement answering 'P'. Others return -1.
int NetWorkProc::getPackage(int id, QVariant data, QByteArray &frame)
{
    if (id < 1 || id > kLastKnownId)
        return -1;
    if (id != kAckId) {
        qDebug() << Q_FUNC_INFO << ":cmd error!!";
        return -1;
    }
    getCmdPackage(LINK_ACK, kRegisterCmd, data, frame);
    return 1;
}

void NetWorkProc::getCmdPackage(unsigned char type, unsigned short cmd, QVariant data, QByteArray &frame)
{
    if (m_log.line())
        qDebug() << "len is" << LinkFrame::payloadOf(data).size() + LinkFrame::kOverhead;
    // Asking m_log here spends one more line of the budget; if it is refused, the check byte is
    // not logged.
    LinkFrame::build(type, static_cast<quint8>(cmd & 0xFF), data, m_sendSeq, frame, m_log.line());
}

void NetWorkProc::checkout(QByteArray &bytes)
{
    LinkFrame::checkout(bytes);
}

// --- Database push

void NetWorkProc::hasPendingFile()
{
    // m_tcpClient being set marks a push as running until finishPush. Sending starts on connected,
    // and any socket error ends the push through displayError.
    m_totalBytes = 0;
    m_bytesWritten = 0;
    m_bytesToWrite = 0;
    m_loadSize = kLoadSize;

    m_tcpClient = new QTcpSocket(this);
    connect(m_tcpClient, &QTcpSocket::connected, this, &NetWorkProc::startTransfer);
    connect(m_tcpClient, &QTcpSocket::bytesWritten, this, &NetWorkProc::updateClientProgress);
    connect(m_tcpClient, &QTcpSocket::errorOccurred, this, &NetWorkProc::displayError);
    m_tcpClient->connectToHost(QHostAddress(m_clientIp), kTcpPort, QIODevice::ReadWrite);
}

void NetWorkProc::startTransfer()
{
    if (!m_tcpClient)
        return;
    // The snapshot is taken only once the PC has accepted the connection.
    const QString snapshot = SysRoot::path(QLatin1String(kSnapshotPath));
    m_localFile = new QFile(snapshot);
    QByteArray why;
    if (!snapshotDatabase(SysRoot::path(QLatin1String(kDatabasePath)), snapshot, &why)
        || !m_localFile->open(QIODevice::ReadOnly)) {
        if (why.isEmpty())
            qDebug() << "client: open file error!";
        else
            qDebug() << "client: open file error! database snapshot failed:" << why;
        finishPush();
        return;
    }
    m_totalBytes = m_localFile->size();

    // The header is two big-endian qint64 fields followed by the file name as a QString. The
    // fields are written as zeros first and filled in once the header's size is known.
    QDataStream sendOut(&m_outBlock, QIODevice::WriteOnly);
    sendOut.setVersion(QDataStream::Qt_4_0);
    sendOut.setByteOrder(QDataStream::BigEndian);
    // The name sent is the live database's name, not the snapshot's.
    sendOut << qint64(0) << qint64(0) << QFileInfo(QLatin1String(kDatabasePath)).fileName();
    m_totalBytes += m_outBlock.size();
    sendOut.device()->seek(0);
    // Example: "AppDatabase.db" is 14 characters, encoded as a 4-byte length and 28 bytes of
    // UTF-16, so the header is 48 bytes. A 1000-byte snapshot then gives a total of 1048, and the
    // second field gives the name's size, 32.
    sendOut << m_totalBytes << qint64(m_outBlock.size() - kHeaderSizeFields);

    const qint64 accepted = m_tcpClient->write(m_outBlock);
    m_outBlock.clear();
    if (accepted < 0) {
        qDebug() << "TCP Client erro. " << m_tcpClient->errorString();
        finishPush();
        return;
    }
    // What is still to be handed to the socket: the file's bytes.
    m_bytesToWrite = m_totalBytes - accepted;
}

// Each bytesWritten signal adds the bytes flushed so far and hands over at most one more chunk of
// m_loadSize bytes. The socket therefore never holds much more than one chunk, and the push ends
// when the flushed bytes reach the total.
void NetWorkProc::updateClientProgress(qint64 numBytes)
{
    if (!m_tcpClient || !m_localFile)
        return;
    m_bytesWritten += numBytes;
    if (pushLine())
        qDebug() << "this is updateClientProgress" << m_bytesWritten << "last sent" << numBytes;

    if (m_bytesToWrite > 0) {
        const qint64 wanted = qMin(m_bytesToWrite, m_loadSize);
        m_outBlock = m_localFile->read(wanted);
        // A file that shrank or failed under the push cannot fill the size
        // the header promised: the PC sees a short stream.
        const qint64 accepted = m_outBlock.size() == wanted ? m_tcpClient->write(m_outBlock) : -1;
        m_outBlock.clear();
        if (accepted < 0) {
            qDebug() << "client: read file error!" << m_localFile->errorString() << m_tcpClient->errorString();
            finishPush();
            return;
        }
        m_bytesToWrite -= accepted;
    } else {
        // Once the whole file has been handed over, the file is closed; later signals only add to
        // the count.
        m_localFile->close();
    }

    // The push ends only after every byte, header included, has been flushed.
    if (m_bytesWritten == m_totalBytes) {
        qDebug() << tr("传送文件%1成功").arg(QLatin1String(kDatabasePath));
        finishPush();
    }
}

// Any socket error ends the push, including the PC closing the connection.
void NetWorkProc::displayError(QAbstractSocket::SocketError)
{
    if (!m_tcpClient)
        return;
    qDebug() << "TCP Client erro. " << m_tcpClient->errorString();
    finishPush();
}

bool NetWorkProc::pushLine()
{
    // A push may outlast the period of the request that started it.
    startSummaryPeriod();
    // Budgeted without regard to verbosity, so progress lines cannot flood the log.
    return m_log.withinBudget();
}

void NetWorkProc::finishPush()
{
    // Marks the end time used to space out the next query.
    m_pushEnded = true;
    m_sincePushEnded.start();
    if (m_localFile) {
        m_localFile->close();
        // The snapshot file is deleted after each push, whether it succeeded or not.
        QFile::remove(m_localFile->fileName());
    }
    delete m_localFile;
    m_localFile = nullptr;
    m_outBlock.clear();
    if (QTcpSocket *socket = m_tcpClient) {
        m_tcpClient = nullptr;
        // The socket is disconnected from this object first, so its later signals cannot re-enter
        // the push. deleteLater is used because this may run inside one of the socket's own
        // signals.
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
    }
}
