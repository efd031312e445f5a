#include "frame/FrameWorkers.h"

#include "server/HttpFun.h"

#include <QObject>

namespace {
FrameWorkers::Makers g_testMakers;
}

void FrameWorkers::setMakersForTest(const Makers &makers)
{
    g_testMakers = makers;
}

SerialLinkPort *FrameWorkers::makeSerialLink()
{
    if (g_testMakers.active)
        return g_testMakers.serialLink ? g_testMakers.serialLink() : nullptr;
    // The lower-board serial link joins here.
    return nullptr;
}

QObject *FrameWorkers::makeLanLink()
{
    if (g_testMakers.active)
        return g_testMakers.lanLink ? g_testMakers.lanLink() : nullptr;
    // The LAN link joins here.
    return nullptr;
}

QObject *FrameWorkers::makeHttpClient()
{
    if (g_testMakers.active)
        return g_testMakers.httpClient ? g_testMakers.httpClient() : nullptr;
    return new HttpFun;
}

QObject *FrameWorkers::makePrintDispatcher()
{
    if (g_testMakers.active)
        return g_testMakers.printDispatcher ? g_testMakers.printDispatcher() : nullptr;
    // The print dispatcher joins here.
    return nullptr;
}
