#ifndef REALSERIALLINK_H
#define REALSERIALLINK_H

#include "frame/FrameWorkers.h"
#include "serialPortProc/SerialPortProc.h"

#include <QPointer>

// The program's serial link, made when the main window asks for it and
// never made again: a call that comes after its end finds nothing.
// Only for tests that link the application.
class RealSerialLink : public SerialLinkPort
{
public:
    QObject *object() override
    {
        if (!m_made) {
            m_made = true;
            m_link = SerialPortProc::GetInstance();
        }
        return m_link;
    }
    void sendCtlCmd(int id, const QVariant &data) override
    {
        if (m_link)
            m_link->sendCtlCmd(id, data);
    }
    void sendTimingSequenc(int seq) override
    {
        if (m_link)
            m_link->sendTimingSequenc(seq);
    }
    int getTimeSequencTimes(int seq) override { return m_link ? m_link->getTimeSequencTimes(seq) : -1; }

private:
    bool m_made = false;
    QPointer<SerialPortProc> m_link;
};

#endif
