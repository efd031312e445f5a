/*
 * Builds the worker objects the main window runs in its threads. Each maker first checks the test
 * makers and otherwise returns the program's own object. The serial and LAN makers return
 * process-wide instances, while the server client and print dispatcher are made new on each call,
 * with no parent.
 */
#include "frame/FrameWorkers.h"

#include "print/PrintFactory.h"
#include "serialPortProc/NetWorkProc.h"
#include "serialPortProc/SerialPortProc.h"
#include "server/HttpFun.h"

#include <QObject>

namespace {
FrameWorkers::Makers g_testMakers;

// Forwards every call to the SerialPortProc singleton and keeps no state of its own.
class SerialPortProcLink : public SerialLinkPort
{
public:
    QObject *object() override { return SerialPortProc::GetInstance(); }
    void sendCtlCmd(int id, const QVariant &data) override { SerialPortProc::GetInstance()->sendCtlCmd(id, data); }
    void sendTimingSequenc(int seq) override { SerialPortProc::GetInstance()->sendTimingSequenc(seq); }
    int getTimeSequencTimes(int seq) override { return SerialPortProc::GetInstance()->getTimeSequencTimes(seq); }
};
} // namespace

void FrameWorkers::setMakersForTest(const Makers &makers)
{
    g_testMakers = makers;
}

SerialLinkPort *FrameWorkers::makeSerialLink()
{
    // Once the test makers are active, an empty member gives null, never the program's object.
    if (g_testMakers.active)
        return g_testMakers.serialLink ? g_testMakers.serialLink() : nullptr;
    // A function-local static: every call returns the same adapter, which must not be deleted.
    static SerialPortProcLink link;
    SerialPortProc::GetInstance();   // opens the port
    return &link;
}

QObject *FrameWorkers::makeLanLink()
{
    if (g_testMakers.active)
        return g_testMakers.lanLink ? g_testMakers.lanLink() : nullptr;
    return NetWorkProc::GetInstance();
}

QObject *FrameWorkers::makeHttpClient()
{
    if (g_testMakers.active)
        return g_testMakers.httpClient ? g_testMakers.httpClient() : nullptr;
    // A new object on each call; no parent owns it.
    return new HttpFun(nullptr);
}

QObject *FrameWorkers::makePrintDispatcher()
{
    if (g_testMakers.active)
        return g_testMakers.printDispatcher ? g_testMakers.printDispatcher() : nullptr;
    return new PrintFactory(nullptr);
}
