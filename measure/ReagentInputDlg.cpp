/*
 * Enters reagent packs into the stock. Each edit of the code field is parsed, and a valid result
 * fills the ID and item labels. Saving reads the ID back from its label, so that label carries the
 * entry from typing to saving. A saved pack is recorded once by ID in ReagentRecord and adds 8 or
 * 24 tests to its item's count, and then the table of stored items is redrawn. Construction shows
 * the main window's back button and destruction hides it again.
 */
#include "measure/ReagentInputDlg.h"
#include "ui_ReagentInputDlg.h"

#include "frame/MainWindow.h"
#include "frame/MessageDialog.h"
#include "measure/QRCode2ItemID.h"
#include "measure/ReagentRecord.h"
#include "services/Common.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace {
const int kRowHeight = 60;
const int kColumns = 2;
// Narrow enough that the count column, which takes the rest, holds its heading.
const int kItemColumnWidth = 260;
// Highest item number a reagent pack may carry.
const int kLastItem = 882;
// Packs of items from this number on hold 24 tests, the others 8.
const int kLargePackFrom = 800;
const int kLargePackTests = 24;
const int kSmallPackTests = 8;
} // namespace

ReagentInputDlg::ReagentInputDlg(QWidget *parent)
    : IDialogWidget(parent)
    , ui(new Ui::ReagentInputDlg)
{
    ui->setupUi(this);
    QTableWidget *table = ui->tableWidget_ReagentItem;
    // The row count is fixed at kTableRows, and refreshReagentItemTable fills at most that many
    // rows.
    table->setRowCount(kTableRows);
    table->setColumnCount(kColumns);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->setColumnWidth(0, kItemColumnWidth);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalHeaderLabels({tr("检测项目"), tr("剩余次数")});
    refreshReagentItemTable();
    if (MainWindow *window = MainWindow::GetInstance())
        window->backBtmSetHidden(false);
}

ReagentInputDlg::~ReagentInputDlg()
{
    delete ui;
    if (MainWindow *window = MainWindow::GetInstance())
        window->backBtmSetHidden(true);
}

void ReagentInputDlg::updateDialog(QVariant)
{
    refreshReagentItemTable();
}

void ReagentInputDlg::on_LineEdit_ReagentCode_textChanged(QString text)
{
    std::string reagentId;
    // parseQRCode empties m_itemId on rejected text, so the empty check below catches it.
    // m_itemNumber keeps its last accepted value until a new code passes.
    QRCode2ItemID::getInterface()->parseQRCode(text.toStdString(), m_itemId, reagentId);
    bool ok = false;
    const int number = QString::fromStdString(m_itemId).toInt(&ok, 10);
    // For example, "815;R1" gives 815, which is at most 882, so it is shown. "900;R1" parses, but
    // its labels are cleared here.
    if (!m_itemId.empty() && ok && number <= kLastItem) {
        m_itemNumber = number;
        ui->Label_ReagentID->setText(QString::fromStdString(reagentId));
        ui->Label_ReagentItem->setText(Common::GetInstance()->getPanelNameStr(PanelType(number)));
    } else {
        ui->Label_ReagentID->setText(QString());
        ui->Label_ReagentItem->setText(QString());
    }
}

void ReagentInputDlg::on_btnSave_clicked()
{
    // The ID label is non-empty only after the text handler accepted a code, so an empty label
    // means there is no valid entry to save.
    const QString reagentId = ui->Label_ReagentID->text();
    if (reagentId.isEmpty()) {
        (new MessageDialog(tr("试剂ID错误，请重新录入！"), MessageDialog::STYLE_CONFIRM, true, QString(), nullptr))
            ->exec();
        return;
    }
    ReagentRecord *stock = ReagentRecord::GetInstance();
    // A known ID is refused before anything is written, so scanning the same pack again cannot add
    // its tests twice.
    if (stock->getReagentID(reagentId)) {
        (new MessageDialog(tr("该试剂ID已存在数据库中，请勿重新录入！"), MessageDialog::STYLE_CONFIRM, true, QString(),
                           nullptr))
            ->exec();
        return;
    }
    stock->setReagentID(reagentId);
    // The item text is passed as read; the stock maps it to its reagent item.
    const QString item = QString::fromStdString(m_itemId);
    const int count = stock->getReagentItemCount(item);
    // For example, item 815 (at least 800) with 16 stored becomes 40, and item 015 adds 8. The
    // count is read and written through the stock's item mapping for this code.
    stock->setReagentItemCount(item, count + (m_itemNumber >= kLargePackFrom ? kLargePackTests : kSmallPackTests));
    clearEntry();
    refreshReagentItemTable();
}

void ReagentInputDlg::on_btnClear_clicked()
{
    clearEntry();
}

void ReagentInputDlg::clearEntry()
{
    ui->LineEdit_ReagentCode->setText(QString());
    ui->Label_ReagentID->setText(QString());
    ui->Label_ReagentItem->setText(QString());
}

void ReagentInputDlg::refreshReagentItemTable()
{
    QStringList items;
    ReagentRecord *stock = ReagentRecord::GetInstance();
    stock->getReagentItemList(items);
    QTableWidget *table = ui->tableWidget_ReagentItem;
    for (int i = 0; i < items.size() && i < kTableRows; ++i) {
        // Stored keys are item codes such as "000". toInt turns each into the PanelType whose name
        // fills column 0, and the count in column 1 is read back by the same key.
        table->setItem(i, 0, new QTableWidgetItem(Common::GetInstance()->getPanelNameStr(PanelType(items[i].toInt()))));
        table->setItem(i, 1, new QTableWidgetItem(QString::number(stock->getReagentItemCount(items[i]))));
    }
}
