#ifndef TIMINGSEQUENCE_H
#define TIMINGSEQUENCE_H

#include <QByteArray>
#include <QList>

// The timing-sequence file as this board takes it: control frames (direction
// to the board) written to the port one after the other, unframed: a head
// with the number of steps, the steps, the run-time record and an end frame.
// The program itself only reads the run-time record, which is the 12 bytes
// that begin 22 bytes before the end of the file.
class TimingSequence
{
public:
    struct Step
    {
        int tenthsCelsius = 0; // block target
        int holdTenths = 0;    // hold time in tenths of a second
    };

    static constexpr quint8 kHead = 0xA0;    // payload: step count, u16 BE
    static constexpr quint8 kStep = 0xA1;    // payload: target (u16 BE), hold (u24 BE)
    static constexpr quint8 kRunTime = 0xA2; // payload: whole run time in tenths, u24 BE
    static constexpr quint8 kEnd = 0xA3;     // payload: one byte, 0
    static constexpr int kStepPayload = 5;
    static constexpr int kRunTimePayload = 3;
    static constexpr int kMaxTenths = 0xFFFFFF;

    static bool isSequenceCommand(quint8 command) { return command >= kHead && command <= kEnd; }

    // The file of `steps`; `runTimeTenths` < 0 records the steps' own sum.
    static QByteArray build(const QList<Step> &steps, qint64 runTimeTenths = -1);
    static qint64 runTimeTenths(const QList<Step> &steps);

    // The file laid out in a new root: an initial denaturation, then 40
    // cycles of 95 and 60 °C (29 min 40 s).
    static QList<Step> defaultProgramme();
};

#endif
