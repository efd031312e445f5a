#ifndef BOARDBENCH_H
#define BOARDBENCH_H

#include "../instrument/FakeBoard.h"
#include "../instrument/FakeSpiBus.h"
#include "../instrument/SysfsJournal.h"
#include "TestRoot.h"

#include <QList>
#include <memory>

class ManualClock;

// The bench of the maintenance screens that drive the board themselves: a
// fresh root holding the instrument's serial number, the debug log, and the
// test's fake board behind fake SPI and sysfs files. Made in a test's init()
// and dropped in its cleanup(), after the screen has gone.
class BoardBench
{
public:
    enum ClockKind { RealClock, InstantClock };

    explicit BoardBench(ClockKind clock, const QList<int> &gpioLines = SysfsJournal::defaultLines());
    ~BoardBench();
    BoardBench(const BoardBench &) = delete;
    BoardBench &operator=(const BoardBench &) = delete;

    bool isValid() const { return m_valid; }
    FakeSpiBus &spi() { return *m_spi; }
    SysfsJournal &sysfs() { return *m_sysfs; }
    FakeBoard &board() { return *m_board; }

    // Before a test against the simulator: the fakes go, time runs for
    // real and the settings are read afresh.
    void dropBoard();

    TestRoot root;

private:
    bool m_valid = false;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<FakeSpiBus> m_spi;
    std::unique_ptr<SysfsJournal> m_sysfs;
    std::unique_ptr<FakeBoard> m_board;
};

#endif
