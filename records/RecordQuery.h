#ifndef RECORDQUERY_H
#define RECORDQUERY_H

#include <QCoreApplication>
#include <QString>

class QDateEdit;
class SampleInfoAccess;

// What the two query dialogs share: date edits in the configured format and
// the count-then-filter step.
class RecordQuery
{
    Q_DECLARE_TR_FUNCTIONS(RecordQuery)

public:
    static void prepareDates(QDateEdit *start, QDateEdit *end);
    // Counts the matches (all indicators for the quality-control list); on a
    // match sets query mode with the filter and returns true, otherwise
    // tells the user why and leaves query mode as it was.
    static bool apply(SampleInfoAccess *access, const QDateEdit *start, const QDateEdit *end,
                      const QString &sampleId, const QString &patientId, bool qualityControl);
};

#endif
