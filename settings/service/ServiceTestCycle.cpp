/*
 * Implements the cycle that the service screens share. start resets the tick count, enters a busy
 * status and starts a QTimer at Clock::interval(kTickMs). Each tick counts until the limit is
 * passed, and then the time-out status fails. setStatus stops the ticks in an unlocking status and
 * re-emits the lock and title-bar signals. fail routes a status's failure text to the screen
 * before moving to the finished status. The static helpers read result bytes from received frames.
 */
#include "settings/service/ServiceTestCycle.h"

#include "frame/ControlCmdId.h"
#include "frame/WorkEventId.h"
#include "platform/Clock.h"
#include "serialPortProc/LinkLog.h"

#include <QDebug>
#include <QTimer>

#include <iterator>
#include <utility>

namespace {

// Result codes of the lower board's service commands (byte 7).
const char *const kCodeTexts[] = {
    QT_TRANSLATE_NOOP("ServiceTestCycle", "测试成功!"),
    QT_TRANSLATE_NOOP("ServiceTestCycle", "非法帧类型!"),
    QT_TRANSLATE_NOOP("ServiceTestCycle", "非法命令标识!"),
    QT_TRANSLATE_NOOP("ServiceTestCycle", "指令长度错误!"),
    QT_TRANSLATE_NOOP("ServiceTestCycle", "校验和错误!"),
};

constexpr int kFrameTrailer = 2; // check and end bytes

} // namespace

ServiceTestCycle::ServiceTestCycle(quint8 timeoutStatus, quint8 finishedStatus, const char *failureHandlerName,
                                   FailureText failureText, QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_timeout(timeoutStatus)
    , m_finished(finishedStatus)
    , m_handlerName(failureHandlerName)
    , m_failureText(std::move(failureText))
{
    connect(m_timer, &QTimer::timeout, this, &ServiceTestCycle::timerHandle);
}

bool ServiceTestCycle::isTicking() const
{
    return m_timer->isActive();
}

void ServiceTestCycle::start(quint8 busy, int tickLimit)
{
    // setStatus runs before the timer starts, so the controls are locked before the first tick.
    m_ticks = 0;
    setStatus(busy);
    m_tickLimit = tickLimit;
    m_timer->start(Clock::interval(kTickMs));
}

void ServiceTestCycle::setStatus(quint8 status)
{
    m_status = status;
    const bool enabled = unlocks(status);
    if (enabled)
        stopTicks();
    emit locked(!enabled);
    reissueTitleBar();
}

void ServiceTestCycle::reissueTitleBar()
{
    const bool enabled = unlocks(m_status);
    emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(enabled));
    emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(enabled));
}

void ServiceTestCycle::stopTicks()
{
    if (m_timer->isActive())
        m_timer->stop();
}

void ServiceTestCycle::timerHandle()
{
    ++m_ticks;
    // With a limit of 5, ticks 1 to 5 return here and the sixth fails, so the time-out comes after
    // six intervals.
    if (m_ticks <= m_tickLimit)
        return;
    // The time-out status is set directly, so fail looks up the time-out text.
    m_status = m_timeout;
    fail();
}

void ServiceTestCycle::fail()
{
    const QString text = m_failureText ? m_failureText(m_status) : QString();
    // Outside a test (an unlocking status) only a stray reply fails, and a
    // board can send those without end.
    if (!text.isNull())
        emit failureShown(text);
    else if (!unlocks(m_status) || LinkLog::eventLine())
        qDebug() << m_handlerName << "curStatus err!";
    // Every failure ends in the finished status, which unlocks the screen and stops the timer.
    setStatus(m_finished);
}

bool ServiceTestCycle::hasByte(const QByteArray &frame, int index)
{
    // The payload byte must be followed by the two trailer bytes: index 10 needs a frame of at
    // least 13 bytes.
    return index >= WS_FRAME_STATUS_BYTE && frame.size() >= index + 1 + kFrameTrailer;
}

bool ServiceTestCycle::resultCode(const QByteArray &frame, qint8 *code)
{
    if (!hasByte(frame, WS_FRAME_STATUS_BYTE))
        return false;
    *code = static_cast<qint8>(frame.at(WS_FRAME_STATUS_BYTE));
    return true;
}

QString ServiceTestCycle::codeText(int code)
{
    // Negative codes and codes past the table give a null text, which callers treat as failure.
    if (code < 0 || code >= int(std::size(kCodeTexts)))
        return QString();
    return tr(kCodeTexts[code]);
}
