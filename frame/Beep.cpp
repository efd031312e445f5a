/*
 * Sounds the key click through the buzzer's brightness file. setSoundSW starts a 10 ms tick timer,
 * and timerHandle ends the click after 30 ticks. Only updateState writes the file, and it flips
 * m_outputOn before writing, so callers set the opposite of the state they want written.
 */
#include "frame/Beep.h"

#include "platform/Clock.h"
#include "platform/SysRoot.h"

#include <QFile>
#include <QTimer>

namespace {
const char kBuzzerFile[] = "/sys/class/leds/beep/brightness";
constexpr int kTickMs = 10;
constexpr int kClickTicks = 30;   // 300 ms
}

Beep *Beep::m_pInstance = nullptr;

Beep *Beep::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new Beep;
    return m_pInstance;
}

// The next GetInstance builds a fresh object; any pointer kept from before dangles.
void Beep::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

Beep::Beep(QObject *parent)
    : QObject(parent)
    , m_outputOn(false)
    , m_ticks(0)
    , m_timer(new QTimer)
{
    connect(m_timer, SIGNAL(timeout()), this, SLOT(timerHandle()));
}

Beep::~Beep()
{
    delete m_timer;
}

void Beep::updateState()
{
    // The LED class file exists only on the instrument; never create it.
    QFile file(SysRoot::path(QString::fromLatin1(kBuzzerFile)));
    // When the file cannot be opened, m_outputOn keeps its value.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return;
    m_outputOn = !m_outputOn;
    file.write(m_outputOn ? "1" : "0");
    file.close();
}

void Beep::setSoundSW(bool on)
{
    if (!on) {
        if (m_timer->isActive())
            m_timer->stop();
        // Set to on so that updateState's flip writes "0".
        m_outputOn = true;
    } else if (!m_timer->isActive()) {
        // Set to off so that the flip writes "1". While the timer runs this branch is skipped, so
        // a repeated click just toggles the buzzer.
        m_outputOn = false;
        m_timer->start(Clock::interval(kTickMs));
    }
    m_ticks = 0;
    updateState();
}

void Beep::timerHandle()
{
    // 30 ticks of 10 ms make the 300 ms. A repeated click resets m_ticks, so the count starts
    // over.
    if (++m_ticks == kClickTicks) {
        m_outputOn = true;
        m_timer->stop();
        updateState();
    }
}
