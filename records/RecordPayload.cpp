/*
 * Packs the accessor's address as a quintptr in a QVariant; toAccess gives it back only when the
 * variant holds exactly that type.
 */
#include "records/RecordPayload.h"

#include "storage/SampleInfoAccess.h"

QVariant RecordPayload::fromAccess(SampleInfoAccess *access)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(access));
}

SampleInfoAccess *RecordPayload::toAccess(const QVariant &payload)
{
    if (payload.userType() != qMetaTypeId<quintptr>())
        return nullptr;
    return reinterpret_cast<SampleInfoAccess *>(payload.value<quintptr>());
}
