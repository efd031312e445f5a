/*
 * Builds and tears down what a board test shares: the root's settings file, the debug log and its
 * message handler, an optional manual clock installed as the clock source, and the fake SPI bus,
 * sysfs journal and board. Teardown runs in reverse, so the board goes before the SPI bus and
 * journal it was built on.
 */
#include "BoardBench.h"

#include "frame/MessageHandler.h"
#include "platform/Clock.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"

#include <QLoggingCategory>

BoardBench::BoardBench(ClockKind clock, const QList<int> &gpioLines)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // Only this write decides isValid; the rest of the bench is built even when it fails.
    m_valid = root.writeFile(QStringLiteral("/app/config/SystemConfig.ini"), "[ISNConfig]\nISN=5150000123\n");
    DebugLog::resetForTest();
    installDebugMessageHandler();
    SystemConfig::resetForTest();
    if (clock == InstantClock) {
        m_clock.reset(new ManualClock);
        Clock::setSource(m_clock.get());
    }
    m_spi.reset(new FakeSpiBus);
    m_sysfs.reset(new SysfsJournal(root, gpioLines));
    // The board comes last, since it takes the SPI bus and the root.
    m_board.reset(new FakeBoard(*m_spi, root));
}

void BoardBench::dropBoard()
{
    m_board.reset();
    m_sysfs.reset();
    m_spi.reset();
    // dropBoard only unhooks the manual clock; the object itself is freed in the destructor.
    if (m_clock)
        Clock::setSource(nullptr);
    SystemConfig::resetForTest();
}

BoardBench::~BoardBench()
{
    m_board.reset();
    m_sysfs.reset();
    m_spi.reset();
    if (m_clock)
        Clock::setSource(nullptr);
    m_clock.reset();
    SystemConfig::resetForTest();
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
}
