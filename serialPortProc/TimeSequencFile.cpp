/*
 * Reads the 12-byte run-time record from the tail of a timing-sequence file, checks it with
 * LinkFrame's check byte, and turns its 24-bit count of tenths into whole seconds, rounded up.
 */
#include "TimeSequencFile.h"

#include "LinkFrame.h"
#include "platform/SysRoot.h"

#include <QDebug>
#include <QFile>

int TimeSequencFile::runTimeSeconds(const QString &absPath)
{
    QFile file(SysRoot::path(absPath));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "open timeSequenc failed!!";
        return -1;
    }
    const qint64 size = file.size();
    // At least 22 bytes keeps the seek position, size minus 22, from going negative.
    if (size < kRecordFromEnd) {
        qDebug() << "timeSequenc too short for its run time:" << size << "bytes";
        return -1;
    }
    QByteArray record;
    if (file.seek(size - kRecordFromEnd))
        record = file.read(kRecordBytes);
    file.close();
    if (record.size() != kRecordBytes) {
        qDebug() << "timeSequenc read failed:" << file.errorString();
        return -1;
    }
    qDebug() << "TOTAL_TIME: " << record.toHex();

    // checkout works on the ten bytes before the check byte and must leave its computed byte at
    // index kCheckByte for the comparison below.
    QByteArray head = record.left(kCheckByte);
    LinkFrame::checkout(head);
    if (head.at(kCheckByte) != record.at(kCheckByte)) {
        qDebug() << "checkout erorr!!";
        return -1;
    }

    const auto byte = [&record](int i) { return int(static_cast<quint8>(record.at(i))); };
    const int tenths = byte(kTimeByte) << 16 | byte(kTimeByte + 1) << 8 | byte(kTimeByte + 2);
    // Rounds up: 125 tenths give 12 + 1 = 13 seconds, and 120 tenths give exactly 12.
    const int seconds = tenths / kTenthsPerSecond + (tenths % kTenthsPerSecond ? 1 : 0);
    qDebug() << "time: " << seconds;
    return seconds;
}
