#ifndef LINKEVENTS_H
#define LINKEVENTS_H

#include <QtGlobal>

// The events a received frame raises, the same on both links.
class LinkEvents
{
public:
    // Data frame of a test's measurement.
    static constexpr quint8 kItemTestDataCmd = 0x91;

    // The event of a result frame answering `cmd`, or -1 when no command has it.
    static int resultEvent(quint8 cmd);
    // The event of a data frame, or -1.
    static int dataEvent(quint8 cmd);
};

#endif
