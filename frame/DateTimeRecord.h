#ifndef DATETIMERECORD_H
#define DATETIMERECORD_H

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

// The date and time a screen lends to the date-time dialog: 7 packed bytes,
// the year as a signed 16-bit value (least significant byte first), then
// month, day, hour, minute and second.
#pragma pack(push, 1)
struct DateTimeRecord
{
    qint16 year;
    quint8 month;
    quint8 day;
    quint8 hour;
    quint8 minute;
    quint8 second;

    // The record is lent by address: the payload holds a pointer-sized value.
    static QByteArray toPayload(DateTimeRecord *record)
    {
        const quintptr address = reinterpret_cast<quintptr>(record);
        return QByteArray(reinterpret_cast<const char *>(&address), sizeof(address));
    }
    static DateTimeRecord *fromPayload(const QByteArray &payload)
    {
        if (payload.size() != int(sizeof(quintptr)))
            return nullptr;
        quintptr address = 0;
        std::memcpy(&address, payload.constData(), sizeof(address));
        return reinterpret_cast<DateTimeRecord *>(address);
    }
};
#pragma pack(pop)

static_assert(sizeof(DateTimeRecord) == 7, "DateTimeRecord must stay 7 bytes");
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the record's year is stored least significant byte first");

#endif
