/*
 * Turns the command byte of an incoming frame into a work event id. Result frames are looked up in
 * a fixed table; data frames match a single command. Both lookups return −1 for a byte they do not
 * know.
 */
#include "LinkEvents.h"

#include "frame/WorkEventId.h"

namespace {

struct ResultEvent
{
    quint8 cmd;
    int event;
};

// Result frames: command byte answered -> event.
constexpr ResultEvent kResultEvents[] = {
    {0x80, WS_FAN_TEST},        {0x81, WS_DEVICE_INFO},      {0x82, WS_REPLY_0x82},
    {0x83, WS_REPLY_0x83},      {0x84, WS_SWITCH_TEST},      {0x85, WS_LED_READ},
    {0x86, WS_REPLY_0x86},      {0x87, WS_TEMP_TEST},        {0x88, WS_LED_SET},
    {0x89, WS_LED_LEVEL},       {0x90, WS_REPLY_0x90},       {0x92, WS_STOP_TEST_DONE},
    {0x93, WS_TIMESEQ_DONE},    {0x95, WS_ADC_TEST},         {0x96, WS_REPLY_0x96},
    {0x98, WS_MCU_UPDATE_DATA}, {0x99, WS_MCU_UPDATE_CHECK}, {0xEE, WS_PD_GAIN},
};

} // namespace

int LinkEvents::resultEvent(quint8 cmd)
{
    // A linear scan that returns the event of the first matching entry, or −1 when none matches.
    for (const ResultEvent &r : kResultEvents) {
        if (r.cmd == cmd)
            return r.event;
    }
    return -1;
}

int LinkEvents::dataEvent(quint8 cmd)
{
    // Only kItemTestDataCmd produces a data event.
    return cmd == kItemTestDataCmd ? int(WS_ITEM_TEST_DATA) : -1;
}
