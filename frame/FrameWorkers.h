#ifndef FRAMEWORKERS_H
#define FRAMEWORKERS_H

#include <QVariant>

#include <functional>

class QObject;

// What the main window needs of the lower-board serial link. The link object
// lives in its own thread: the main window calls sendCtlCmd and
// sendTimingSequenc only through a queued call into that thread, in the order
// in which the commands were routed; getTimeSequencTimes only reads a file
// and may be called from the GUI thread.
class SerialLinkPort
{
public:
    virtual ~SerialLinkPort() = default;
    // The link object that is moved to the serial thread. It emits
    // sendSerialEvent(int, QVariant).
    virtual QObject *object() = 0;
    virtual void sendCtlCmd(int id, const QVariant &data) = 0;
    virtual void sendTimingSequenc(int seq) = 0;
    virtual int getTimeSequencTimes(int seq) = 0;
};

// The objects the main window runs in its worker threads, one maker each.
// A maker gives null while its class is not part of the program; the main
// window then logs and drops what would go to that worker.
//
// The other workers are reached through their signals and slots alone:
//  LAN link:         signal sendnetEvent(int,QVariant), slot rebuildUdpSocket()
//  server client:    signal signal_sendHttpEvent(int,QVariant), slot slot_sendHttpRequest(int,QVariant)
//  print dispatcher: signal sendPrinterEvent(int,QVariant), slots setPrinterType(int), startPrint(int,int,QVariant)
class FrameWorkers
{
public:
    static SerialLinkPort *makeSerialLink();
    static QObject *makeLanLink();
    static QObject *makeHttpClient();
    static QObject *makePrintDispatcher();

    // Test hook: makers used instead of the program's (an empty member makes
    // nothing); reset with a default-constructed value.
    struct Makers
    {
        std::function<SerialLinkPort *()> serialLink;
        std::function<QObject *()> lanLink;
        std::function<QObject *()> httpClient;
        std::function<QObject *()> printDispatcher;
        bool active = false;
    };
    static void setMakersForTest(const Makers &makers);
};

#endif
