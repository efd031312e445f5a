/*
 * Packs a record pointer and a tube index into the byte payload the sample entry dialog receives,
 * and unpacks them again.
 */
#include "measure/SampleEditArg.h"

QByteArray SampleEditArg::toPayload(SampleInfoModel *record, int tube)
{
    QByteArray payload(kSize, '\0');
    quintptr address = reinterpret_cast<quintptr>(record);
    for (int i = 0; i < kAddressBytes; ++i) {
        payload[i] = char(address & 0xFF);
        address >>= 8;
    }
    payload[kAddressBytes] = char(quint8(tube));
    return payload;
}

SampleEditArg SampleEditArg::fromPayload(const QByteArray &payload)
{
    // A short payload is padded with zeros, so an empty one yields a null record and tube 0.
    QByteArray bytes = payload.left(kSize);
    bytes.append(QByteArray(kSize - bytes.size(), '\0'));
    quintptr address = 0;
    for (int i = kAddressBytes - 1; i >= 0; --i)
        address = (address << 8) | quint8(bytes[i]);
    SampleEditArg arg;
    arg.record = reinterpret_cast<SampleInfoModel *>(address);
    arg.tube = quint8(bytes[kAddressBytes]);
    return arg;
}
