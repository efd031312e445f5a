#ifndef RECORDTEXTS_H
#define RECORDTEXTS_H

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QTime>

// How stored results read on the lists, charts and reports.
class RecordTexts
{
    Q_DECLARE_TR_FUNCTIONS(RecordTexts)

public:
    // The stored Ct of a negative without a Ct.
    static constexpr double kNegativeCt = 41.0;

    // "0" for the negative marker, otherwise six significant digits.
    static QString ctText(double ct);
    // For narrow columns: "0" for no Ct, otherwise one decimal, as the run's result page shows it.
    static QString shortCtText(double ct);
    // The review list names 0 to 4; any other stored value shows nothing.
    static QString reviewResultWord(int result);
    // The quality-control list names 0 and 1 only.
    static QString qcResultWord(int result);
    // Reports: 1 negative, anything else positive.
    static QString reportResultWord(int result);
    // The same words for narrow table columns, where a translation may abbreviate them.
    static QString shortResultWord(int result);
    // "<date by the configured pattern> hh:mm:ss".
    static QString dateTimeText(const QDate &date, const QTime &time);
};

#endif
