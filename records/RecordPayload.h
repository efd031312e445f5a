#ifndef RECORDPAYLOAD_H
#define RECORDPAYLOAD_H

#include <QVariant>

class SampleInfoAccess;

// A list screen lends its accessor to a query dialog by address, as a
// pointer-sized value.
namespace RecordPayload {

QVariant fromAccess(SampleInfoAccess *access);
// Null when the payload holds no address.
SampleInfoAccess *toAccess(const QVariant &payload);

} // namespace RecordPayload

#endif
