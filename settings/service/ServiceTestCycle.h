#ifndef SERVICETESTCYCLE_H
#define SERVICETESTCYCLE_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QTimer;

// The test cycle that the lower-board service screens share. A command goes
// out while the screen is in a busy status: the screen's controls and the
// title bar's back and home buttons are locked and one-second ticks count
// towards a limit; a result, a failure or the time-out sets a status in which
// everything is unlocked again. Status 0 and the finished status unlock; the
// values of the other statuses are each screen's own.
class ServiceTestCycle : public QObject
{
    Q_OBJECT

public:
    // The screen's failure text for a status (its busy statuses and the
    // time-out); a null text for a status that has none.
    using FailureText = std::function<QString(quint8 status)>;

    ServiceTestCycle(quint8 timeoutStatus, quint8 finishedStatus, const char *failureHandlerName,
                     FailureText failureText, QObject *parent);

    quint8 status() const { return m_status; }
    int ticks() const { return m_ticks; }
    int tickLimit() const { return m_tickLimit; }
    bool isTicking() const;
    bool unlocks(quint8 status) const { return status == 0 || status == m_finished; }

    // A command has gone out (or is about to): counter 0, `busy` status, ticks started.
    void start(quint8 busy, int tickLimit);
    // Stores the status; in an unlocking one the ticks stop. Then the screen
    // sets its controls (locked()) and the title bar follows: commands 27
    // and 28, every time, in this order.
    void setStatus(quint8 status);
    // By the current status: its failure text (or a debug line when it has
    // none), then the finished status.
    void fail();
    void stopTicks();
    // The title bar's back and home buttons as the current status wants them.
    void reissueTitleBar();

    // Whether a received frame carries payload byte `index` (7 is the first):
    // the check and end bytes follow the payload.
    static bool hasByte(const QByteArray &frame, int index);
    // Byte 7 as a signed result code; false for a frame without it.
    static bool resultCode(const QByteArray &frame, qint8 *code);
    // The board's texts for result codes 1 to 4 ("测试成功!" for 0); a null
    // text for every other code.
    static QString codeText(int code);

    static constexpr int kTickMs = 1000;

signals:
    void locked(bool locked);
    void failureShown(const QString &text);
    void sendCmd(int cmd, QVariant data);

public slots:
    // One tick: past the limit the status becomes the time-out and fails.
    void timerHandle();

private:
    QTimer *m_timer;
    quint8 m_status = 0;
    quint8 m_timeout;
    quint8 m_finished;
    int m_ticks = 0;
    int m_tickLimit = 0;
    const char *m_handlerName;
    FailureText m_failureText;
};

#endif
