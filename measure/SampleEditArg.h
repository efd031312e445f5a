#ifndef SAMPLEEDITARG_H
#define SAMPLEEDITARG_H

#include <QByteArray>
#include <QtGlobal>

class SampleInfoModel;

// How the measure screen hands a tube's record to the sample entry dialog:
// the record's address as a pointer-sized value (least significant byte
// first), then the tube index in one byte. Missing bytes of a shorter
// payload read as 0.
struct SampleEditArg
{
    SampleInfoModel *record = nullptr;
    int tube = 0;

    static constexpr int kAddressBytes = int(sizeof(quintptr));
    static constexpr int kSize = kAddressBytes + 1;

    static QByteArray toPayload(SampleInfoModel *record, int tube);
    static SampleEditArg fromPayload(const QByteArray &payload);
};

#endif
