/*
 * Polls two interfaces on each timer tick and emits the state of each one. An interface counts as
 * active only when it exists, is up and is running. The NTP slots only record the on/off flag.
 */
#include "frame/WifiConnect.h"

#include "platform/Clock.h"
#include "platform/NetInterfaces.h"

#include <QTimer>

namespace {
constexpr int kPollMs = 1000;

bool isActive(const QString &name)
{
    const NetInterfaceInfo info = NetInterfaces::info(name);
    return info.exists && info.up && info.running;
}
} // namespace

WifiConnect::WifiConnect(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer)
    , m_ntpOn(true)
{
    connect(m_timer, SIGNAL(timeout()), this, SLOT(wifiTimerHandle()));
    m_timer->start(Clock::interval(kPollMs));
}

WifiConnect::~WifiConnect()
{
    delete m_timer;
}

void WifiConnect::stopTimer()
{
    m_timer->stop();
}

void WifiConnect::wifiTimerHandle()
{
    emit sendWifiStaru(isActive(QStringLiteral("wlan0")));
    emit sendEthernetStaru(isActive(QStringLiteral("eth0")));
}

void WifiConnect::NtpUpdateTime(bool sta)
{
    Q_UNUSED(sta)
}

void WifiConnect::NtpUpdateTimeOnOff(bool on)
{
    m_ntpOn = on;
}
