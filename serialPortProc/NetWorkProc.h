#ifndef NETWORKPROC_H
#define NETWORKPROC_H

#include "LinkLog.h"
#include "platform/Clock.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class QFile;
class QTimer;
class QTcpSocket;
class QUdpSocket;

// The link through which a PC on the local network registers itself ('P')
// and asks for the database ('Q'), which is then pushed to the PC over TCP
// with a size and name header. Frames travel in UDP datagrams on port 45454
// of the instrument's own address on the chosen interface.
//
// A peer is believed only as far as the network vouches for it: a PC may
// register only its own address, and only the registered PC may ask for
// the database. Everything after construction runs in the link's thread.
class NetWorkProc : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kUdpPort = 45454;
    static constexpr quint16 kTcpPort = 4348;
    static constexpr qint64 kLoadSize = 65536;
    // Datagrams are summed up over this period (program time) instead of
    // being logged one by one: those of other hosts after each sender's first,
    // and those of the registered PC after its first kClientDatagramsLogged.
    static constexpr int kSummaryMs = LinkLog::kPeriodMs;
    static constexpr int kClientDatagramsLogged = 60;
    // A 'Q' this soon (program time) after a push ended is counted, not
    // served, as is one while a push runs: a PC that asks again and again
    // costs one push, and one outcome line, per interval, whether the pushes
    // fail or succeed.
    static constexpr int kQueryIntervalMs = 5000;

    static NetWorkProc *GetInstance();
    // Test hook: destroys the instance (in the caller's thread).
    static void resetForTest();
    ~NetWorkProc() override;

    QString getIP();

    void netDataTranslate(QByteArray frame);
    void cmdCtl(QByteArray frame);
    void cmdCtrAck(QByteArray frame);
    void cmdCtrResult(QByteArray frame);
    void cmdData(QByteArray frame);
    void cmdWarn(QByteArray frame);

    int sendNetCmd(int id, QVariant data);
    int getPackage(int id, QVariant data, QByteArray &frame);
    void sendEvent(int id, QVariant data = QVariant(-1));

    void getCmdPackage(unsigned char type, unsigned short cmd, QVariant data, QByteArray &frame);
    void checkout(QByteArray &bytes);
    void netPortProc(QByteArray &received, QByteArray &buffer);

signals:
    void sendnetEvent(int id, QVariant data = QVariant(-1));

public slots:
    void processPendingDatagrams();
    void rebuildUdpSocket();
    void hasPendingFile();
    void startTransfer();
    void updateClientProgress(qint64 numBytes);
    void displayError(QAbstractSocket::SocketError socketError);

private:
    explicit NetWorkProc(QObject *parent = nullptr);

    void bindUdpSocket();
    // Counts a datagram of another host; true for a sender's first of a
    // period (a few senders at most), which is still logged in full.
    bool noteStranger(const QHostAddress &sender);
    // Counts a datagram of the registered PC; true while it is still to be
    // logged in full.
    bool noteClient();
    void startSummaryPeriod();
    void summarise();
    // Whether a progress line of the push may be written: progress shares
    // the link's budget and stops with the traces near the day's cap. A
    // push's one outcome line, success or error, is always written.
    bool pushLine();
    // Ends the push, successful or not: the file and the connection go.
    void finishPush();

    QTcpSocket *m_tcpClient = nullptr;
    QFile *m_localFile = nullptr;
    qint64 m_totalBytes = 0;
    qint64 m_bytesWritten = 0;
    qint64 m_bytesToWrite = 0;
    qint64 m_loadSize = kLoadSize;
    QByteArray m_outBlock;
    QUdpSocket *m_udpSocket = nullptr;
    quint16 m_port = kUdpPort;
    QString m_localIp;
    QString m_clientIp;
    QByteArray m_net1PreData;
    quint8 m_sendSeq = 0;
    // Who sent the bytes in the receive buffer: a frame is believed to come
    // from there, so another sender's bytes never complete it.
    QHostAddress m_bufferSender;
    // Lines about what is received; verbose while the datagram being handled
    // may be logged line by line.
    LinkLog m_log{"LAN"};
    int m_strangerDatagrams = 0;
    QHostAddress m_lastStranger;
    QList<QHostAddress> m_strangersLogged;
    int m_clientDatagrams = 0;
    // Requests for the database counted, not served, this period.
    int m_unservedQueries = 0;
    bool m_pushEnded = false;
    ElapsedTimer m_sincePushEnded;
    QTimer *m_summaryTimer = nullptr;

    static NetWorkProc *m_pInstance;
};

#endif
