#ifndef TIMESEQUENCFILE_H
#define TIMESEQUENCFILE_H

#include <QString>

// A timing sequence: a ready-made byte stream the lower board runs by itself,
// sent to it unframed. The only part read here is the run-time record, a
// frame with a 3-byte payload that ends 10 bytes before the end of the file:
// the whole run time in tenths of a second, 24 bits, high byte first.
class TimeSequencFile
{
public:
    static constexpr int kRecordBytes = 12;
    static constexpr int kRecordFromEnd = 22;  // the record starts this many bytes before the end
    static constexpr int kTimeByte = 7;        // first of the three run-time bytes
    static constexpr int kCheckByte = 10;
    static constexpr int kTenthsPerSecond = 10;

    // The run time of the file at `absPath` (an instrument path) in whole
    // seconds, rounded up; -1 when the file does not open, is too short to
    // hold the record, or the record's check byte does not match.
    static int runTimeSeconds(const QString &absPath);
};

#endif
