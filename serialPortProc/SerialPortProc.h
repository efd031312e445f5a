#ifndef SERIALPORTPROC_H
#define SERIALPORTPROC_H

#include "LinkLog.h"
#include "platform/Clock.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

class QSerialPort;
class QTimer;

// The id of a timing sequence; only 0 exists.
using TimeSequenc = int;

// The framed link to the lower board. Commands are control frames written at
// once; replies are picked up by a 100 ms poll and announced as events that
// carry the whole received frame. Nothing waits for a reply or repeats.
//
// The object lives in a thread of its own and only that thread touches the
// port. sendCtlCmd, sendTimingSequenc and getTimeSequencTimes may be called
// from any thread: frames are built in the caller's thread and their writes
// queued to the link's thread in the order they were built.
class SerialPortProc : public QObject
{
    Q_OBJECT

public:
    // Reads of the board logged in full per summary period (program time);
    // beyond them a read is only counted, so that a noisy line or a
    // babbling board cannot fill the day's log.
    static constexpr int kSummaryMs = LinkLog::kPeriodMs;
    static constexpr int kReadsLogged = 60;

    static SerialPortProc *GetInstance();
    // Test hook: destroys the instance (in the caller's thread) so that the
    // next GetInstance() opens the port anew.
    static void resetForTest();
    ~SerialPortProc() override;

    int sendCtlCmd(int id, QVariant data);
    int getPackage(int id, QVariant data, QByteArray &frame);

    void getCmdPackage(unsigned char type, unsigned short cmd, QVariant data, QByteArray &frame);
    void checkout(QByteArray &bytes);
    void serialPortProc(QByteArray &received, QByteArray &buffer);

    void initTimeSequencMap();
    int getTimeSequencTimes(TimeSequenc seq);
    int sendTimingSequenc(TimeSequenc seq);

    void initSerialPort();
    bool openSerialPort(QSerialPort **port, int number);

    void serialDataTranslate(QByteArray frame);
    void cmdCtrAck(QByteArray frame);
    void cmdCtrResult(QByteArray frame);
    void cmdData(QByteArray frame);
    void cmdWarn(QByteArray frame);

    void sendEvent(int id, QVariant data = QVariant(-1));

signals:
    void sendSerialEvent(int id, QVariant data = QVariant(-1));

public slots:
    void recieveProc();

private slots:
    void writeFrame(const QByteArray &frame);
    void writeTimingSequenc(const QByteArray &bytes, const QString &path);

private:
    explicit SerialPortProc(QObject *parent = nullptr);

    // Takes one stop command that waits for its "stop done"; false when none does.
    bool takeAwaitedStop();
    // Counts a non-empty read; true while it is still to be logged in full.
    bool noteRead();
    void summarise();

    // Busy states of the timing-sequence sender: claimed by a caller while its
    // write waits in the link's queue, then busy until the next reception.
    enum BusyState { NotBusy = 0, Busy = 1, WritePending = 2 };

    QSerialPort *m_serialPort = nullptr;
    QTimer *m_recvTimer = nullptr;
    QAtomicInt m_isBusy;
    // Stop commands sent whose "stop done" has not come yet.
    QAtomicInt m_stopsAwaited;
    QByteArray m_serial1PreData;
    quint8 m_sendSeq = 0;
    QMutex m_seqMutex;    // m_sendSeq, for callers in several threads
    QMutex m_queueMutex;  // keeps queued writes in the order their frames were built
    QMap<TimeSequenc, QString> m_timeSequencMap;
    // The receiving side's lines, and those of its events where they are
    // handled; touched only in the link's thread.
    LinkLog m_log{"serial", true};
    ElapsedTimer m_summaryClock;
    int m_reads = 0;

    static SerialPortProc *m_pInstance;
};

#endif
