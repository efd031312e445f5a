/*
 * Lists quality-control records in a paged table, one indicator at a time, with a combo box in the
 * selector column of each filled row for switching indicators. updateTable does the loading: it
 * clears the table, takes the total count (except in query mode), loads one page through
 * SampleInfoAccess and fills rows. It also rebuilds two maps from each table row to its record's
 * key and sample id. The buttons read these maps, so they act only on rows that hold a record.
 * While a query is active, the query button cancels it by calling initWidget.
 */
#include "records/SystemCalWidget.h"

#include "frame/IDialogWidget.h"
#include "frame/MessageDialog.h"
#include "records/RecordPayload.h"
#include "records/RecordTable.h"
#include "records/RecordTexts.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include "ui_SystemCalWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QIcon>
#include <QStandardItemModel>

namespace {

// Matches the five headers and five column widths given to RecordTable::setup.
constexpr int kColumns = 5;
constexpr int kRowHeight = 33;
// The second column, where each record row gets its indicator combo box.
constexpr int kSelectorColumn = 1;
// The PIEId that marks a quality-control record.
const char kQcMark[] = "AAAAAA0";

} // namespace

// Starts null. GetInstance creates the widget on first use, and resetForTest or the destructor
// clears it.
SystemCalWidget *SystemCalWidget::m_pInstance = nullptr;

SystemCalWidget *SystemCalWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new SystemCalWidget;
    return m_pInstance;
}

// The destructor also nulls the static, so the reset is harmless when no instance exists and the
// next GetInstance builds a fresh widget.
void SystemCalWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

SystemCalWidget::SystemCalWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::SystemCalWidget)
    , m_pModelAcs(new SampleInfoAccess(this))
{
    ui->setupUi(this);
    ui->btn_upPage->setIcon(QIcon(QStringLiteral(":/up_arrow_unChecked")));
    ui->btn_downPage->setIcon(QIcon(QStringLiteral(":/down_arrow_unChecked")));
    initTable();
}

SystemCalWidget::~SystemCalWidget()
{
    // Clears the static only when this object is the stored instance.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    // The model was created without a parent, so it is deleted here by hand.
    delete m_pTableModel;
    delete ui;
}

// Column order must match the widths in initTable. It is called again after retranslation so the
// headers follow a language change.
QStringList SystemCalWidget::headers() const
{
    return {tr("样本ID"), tr("检测项"), tr("Ct值"), tr("结果"), tr("日期/时间")};
}

void SystemCalWidget::initTable()
{
    m_pTableModel = new QStandardItemModel;
    RecordTable::setup(ui->tableView, m_pTableModel, headers(), {170, 170, 82, 104, 208}, kRowHeight);
    // A press on a row refreshes which buttons are enabled.
    connect(ui->tableView, &QTableView::pressed, this, &SystemCalWidget::updateselect);
}

void SystemCalWidget::initWidget()
{
    ui->retranslateUi(this);
    m_pTableModel->setHorizontalHeaderLabels(headers());
    // Returns to the first page, leaves query mode and reloads indicator 0.
    m_pager.reset();
    m_pModelAcs->m_queryFlag = false;
    updateTable(0);
}

void SystemCalWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
    if (m_pModelAcs->m_queryFlag)
        m_pager.reset();
    updateTable(0);
}

QString SystemCalWidget::getNameStr()
{
    return tr("质控");
}

void SystemCalWidget::updateTable(int indicator)
{
    // Remembered so that indicator() reports the indicator the table was last loaded for.
    m_indicator = indicator;
    QStringList qcNames;
    QStringList otherNames;
    // Both lists hold kIndicators names, so setCurrentIndex(indicator) is in range for 0 to 15.
    for (int i = 1; i <= kIndicators; ++i) {
        qcNames << tr("指标%1").arg(i);
        otherNames << tr("未知指标%1").arg(i);
    }

    m_rowKeyMap.clear();
    m_rowSampleMap.clear();
    m_pTableModel->removeRows(0, m_pTableModel->rowCount());

    // In query mode the count the query left in m_modelNum is kept rather than replaced by the
    // full count.
    if (!m_pModelAcs->m_queryFlag)
        m_pModelAcs->m_modelNum = m_pModelAcs->getQcModelNum();
    const int loaded = m_pModelAcs->getqcModel(m_pager.offset(), RecordPager::kPageSize, indicator);
    m_pager.setCount(m_pModelAcs->m_modelNum);

    // Bounded by both the returned count and the list size, so a mismatch between them cannot read
    // past the list.
    for (int row = 0; row < loaded && row < m_pModelAcs->m_modelList.size(); ++row) {
        const SampleInfoModel *record = m_pModelAcs->m_modelList.at(row);
        m_rowKeyMap.insert(row, record->m_key);
        m_rowSampleMap.insert(row, record->m_sampleId);
        RecordTable::setRecordRow(m_pTableModel, row, *record, QString::number(row),
                                  RecordTexts::qcResultWord(record->m_result));

        auto *selector = new QComboBox(this);
        selector->setStyleSheet(QStringLiteral("QComboBox {border-radius: 0px;                           "
                                               "padding: 0px 0px 0px 0px;                           }"));
        // Records whose PIEId equals kQcMark get the first list of names; every other record gets
        // the second.
        selector->addItems(record->m_pieId == QLatin1String(kQcMark) ? qcNames : otherNames);
        selector->setCurrentIndex(indicator);
        // activated fires only on a user choice, so the setCurrentIndex call above does not start
        // a reload.
        connect(selector, QOverload<int>::of(&QComboBox::activated), this,
                &SystemCalWidget::ComboQueryCurTextChangedSlot);
        ui->tableView->setIndexWidget(m_pTableModel->index(row, kSelectorColumn), selector);
    }
    // Pads the table with blank rows from the last record up to a full page.
    RecordTable::fillBlankRows(m_pTableModel, m_rowKeyMap.size(), RecordPager::kPageSize, kColumns);

    updateBtnEnable();
    updatePageInfo();
}

void SystemCalWidget::updatePageInfo()
{
    ui->pageLabel1->setText(m_pager.pageText());
}

QList<int> SystemCalWidget::selectedRecordRows() const
{
    QList<int> rows;
    // Drops selected blank padding rows, which have no entry in the key map.
    for (const QModelIndex &index : ui->tableView->selectionModel()->selectedRows()) {
        if (m_rowKeyMap.contains(index.row()))
            rows << index.row();
    }
    return rows;
}

void SystemCalWidget::updateBtnEnable()
{
    ui->btn_upPage->setEnabled(m_pager.canGoBack());
    ui->btn_downPage->setEnabled(m_pager.canGoOn());

    // Counts every selected row. Report and curve need exactly one, while delete and export need
    // at least one.
    const int selected = ui->tableView->selectionModel()->selectedRows().size();
    ui->btnReport->setEnabled(selected == 1);
    ui->btnCurve->setEnabled(selected == 1);
    ui->btnDel->setEnabled(selected >= 1);
    ui->btnExport->setEnabled(selected >= 1);

    ui->btnQuery->setEnabled(!m_pModelAcs->m_modelList.isEmpty());
    ui->btnQuery->setText(m_pModelAcs->m_queryFlag ? tr("取消查询") : tr("查询"));
}

void SystemCalWidget::updateselect(QModelIndex index)
{
    // Records fill rows 0 up to the map size, so presses on padding rows are ignored.
    if (index.row() < m_rowKeyMap.size())
        updateBtnEnable();
}

void SystemCalWidget::on_btn_upPage_clicked()
{
    // previous() and next() report whether the page changed. A page change reloads with indicator
    // 0.
    if (m_pager.previous())
        updateTable(0);
}

void SystemCalWidget::on_btn_downPage_clicked()
{
    if (m_pager.next())
        updateTable(0);
}

void SystemCalWidget::ComboQueryCurTextChangedSlot(int index)
{
    qDebug() << "this index is " << QString::number(m_vieIndex);
    m_vieflag[m_vieIndex] = index;
    for (int flag : m_vieflag)
        qDebug() << "vieflag is" << QString::number(flag);
    // Reloads the current page for the chosen indicator. An index outside 0 to 15 leaves the table
    // as it is.
    if (index >= 0 && index < kIndicators)
        updateTable(index);
}

void SystemCalWidget::on_btnQuery_clicked()
{
    // In query mode this button shows the cancel text and returns to the unfiltered list.
    if (m_pModelAcs->m_queryFlag) {
        initWidget();
        return;
    }
    updateBtnEnable();
    emit switchDialogWidget(IDialogWidget::DLG_SAMPLE_QCQA_QUERY, RecordPayload::fromAccess(m_pModelAcs));
}

void SystemCalWidget::on_btnCurve_clicked()
{
    const QList<int> rows = selectedRecordRows();
    if (!rows.isEmpty())
        emit switchDialogWidget(IDialogWidget::DLG_SAMPLE_SPLINE, QVariant(m_rowKeyMap.value(rows.first())));
}

void SystemCalWidget::on_btnReport_clicked()
{
    const QList<int> rows = selectedRecordRows();
    if (!rows.isEmpty())
        emit switchDialogWidget(IDialogWidget::DLG_SAMPLE_REPORT, QVariant(m_rowKeyMap.value(rows.first())));
}

void SystemCalWidget::on_btnExport_clicked()
{
    QStringList keys;
    for (int row : selectedRecordRows())
        keys << m_rowKeyMap.value(row);
    if (!keys.isEmpty())
        emit switchDialogWidget(IDialogWidget::DLG_SAMPLE_EXPORT, QVariant(keys));
}

void SystemCalWidget::on_btnDel_clicked()
{
    auto *box = new MessageDialog(tr("是否删除?"), MessageDialog::STYLE_YES_NO, true, QString(), nullptr);
    // Goes on only when the dialog returns 1.
    if (box->exec() != 1)
        return;
    SampleInfoAccess access;
    // Deletes by sample id, not by record key, through a separate local access object.
    for (int row : selectedRecordRows()) {
        // An empty id would ask storage to clear the whole table.
        const QString sampleId = m_rowSampleMap.value(row);
        if (!sampleId.isEmpty())
            access.delModel(sampleId);
    }
    // The deleted rows may have emptied the current page, so the table goes back to the first
    // page.
    m_pager.reset();
    updateTable(0);
}
