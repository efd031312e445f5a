#ifndef PRINTDATA_T_H
#define PRINTDATA_T_H

#include <QList>
#include <QString>
#include <QStringList>

// The content of one report page, filled by the report dialog and drawn by
// DrawPrintTemplate. The renderer reads the lists by fixed positions; the
// sizes below are what a complete record holds.
struct PrintData_t
{
    QString title;                       // report title, centred at the top
    QStringList printInfo;               // column headings in groups of 8: 4 main, then 4 secondary
    QStringList clinicalInfo;            // 3: label, text, secondary label (not on the page)
    QStringList testItemInfo;            // 8 test-item and sample-type texts (not on the page)
    QList<QStringList> dataList;         // per result: item name, Ct text, result word, sample id
    QList<QList<ushort>> CurveData;      // per result: 40 readings, cycles 1 to 40
    QStringList resultInfo;              // 4; entry 1, the judgement rule, is drawn
    QStringList explanationResultsInfo;  // 1: the explanation text
    QStringList hospitalInfo;            // 12: 4 label pairs, then 4 values
    QStringList addressInfo;             // 10: notice label and text in two languages, 2 label pairs, 2 values
};

#endif
