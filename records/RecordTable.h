#ifndef RECORDTABLE_H
#define RECORDTABLE_H

#include <QList>
#include <QString>
#include <QStringList>

class QStandardItem;
class SampleInfoModel;
class QStandardItemModel;
class QTableView;

// The record tables of the review and quality-control lists: fixed columns,
// one page of eight rows, whole rows selected.
namespace RecordTable {

void setup(QTableView *view, QStandardItemModel *model, const QStringList &headers, const QList<int> &widths,
           int rowHeight);
// A centred cell.
QStandardItem *cell(const QString &text);
// A record's row: identifier, `second`, Ct, `result`, date and time.
void setRecordRow(QStandardItemModel *model, int row, const SampleInfoModel &record, const QString &second,
                  const QString &result);
// Rows from `from` up to the page end: blank, neither pressable nor selectable.
void fillBlankRows(QStandardItemModel *model, int from, int rows, int columns);

} // namespace RecordTable

#endif
