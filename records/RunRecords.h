#ifndef RUNRECORDS_H
#define RUNRECORDS_H

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// One stored hole as the run views read it, straight from the result table.
struct RunRecord
{
    static constexpr int kCycles = 40;

    QString key;
    int panelType = 0;
    QString sampleId;
    QString sbtId;
    QString pieId;
    int isDone = 0;
    int result = 0;
    double ctValue = 0.0;
    double data[kCycles] = {};
    double proData[kCycles] = {};
};

// The visible records of one run (one date and time), highest key first, on
// the default connection. Every value is bound: keys and identifiers may come
// from an imported database or a server download.
class RunRecords
{
public:
    static QList<RunRecord> ofRun(const QDate &date, const QTime &time);
    // Only the holes of the run into which `sampleId` was entered.
    static QList<RunRecord> ofSample(const QDate &date, const QTime &time, const QString &sampleId);

    // The sample identifier and run time of the record `key`; false, with
    // nothing set, when there is no such record.
    static bool identify(const QString &key, QString *sampleId, QDate *date, QTime *time);

    // The hole index 0 to 15 of a stored identifier, or -1 when it is none.
    static int holeOf(const QString &id);
};

#endif
