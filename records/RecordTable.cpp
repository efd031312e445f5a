/*
 * Builds the record tables. setup binds a model to a view with fixed header labels, column widths
 * and row heights, and turns off editing, focus and scroll bars while keeping whole-row selection.
 * cell makes centred items, setRecordRow writes a record's five columns, and fillBlankRows fills
 * the rest of the page with blank cells.
 */
#include "records/RecordTable.h"

#include "records/RecordTexts.h"
#include "storage/SampleInfoModel.h"

#include <QHeaderView>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>

void RecordTable::setup(QTableView *view, QStandardItemModel *model, const QStringList &headers,
                        const QList<int> &widths, int rowHeight)
{
    model->setHorizontalHeaderLabels(headers);
    view->setModel(model);
    // Widths are applied by position; a shorter list leaves the later columns at the view's
    // default width.
    for (int i = 0; i < widths.size(); ++i)
        view->setColumnWidth(i, widths.at(i));

    QHeaderView *header = view->horizontalHeader();
    header->setFixedHeight(rowHeight);
    header->setSectionsClickable(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setHighlightSections(false);
    // Body rows use the header's height and cannot be resized.
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->hide();

    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With auto-scroll and both scroll bars off, the view does not scroll; another page is shown
    // by reloading the rows.
    view->setAutoScroll(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlternatingRowColors(true);
    view->setTextElideMode(Qt::ElideMiddle);
}

QStandardItem *RecordTable::cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setData(int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    return item;
}

void RecordTable::setRecordRow(QStandardItemModel *model, int row, const SampleInfoModel &record,
                               const QString &second, const QString &result)
{
    model->setItem(row, 0, cell(record.m_sampleId));
    model->setItem(row, 1, cell(second));
    model->setItem(row, 2, cell(RecordTexts::ctText(record.m_ctValue)));
    model->setItem(row, 3, cell(result));
    model->setItem(row, 4, cell(RecordTexts::dateTimeText(record.m_date, record.m_time)));
}

void RecordTable::fillBlankRows(QStandardItemModel *model, int from, int rows, int columns)
{
    for (int row = from; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            QStandardItem *item = cell(QString());
            // Without ItemIsEnabled the cell is disabled, so the view does not select it even
            // though it carries the selectable flag.
            item->setFlags(Qt::ItemIsSelectable);
            model->setItem(row, column, item);
        }
    }
}
