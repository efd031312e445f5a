/*
 * Shows the stored records a page at a time through one lazily created instance that owns its
 * accessor and table model. Every load goes through updateTable, which reads the page at the
 * pager's offset, remembers each row's key and sample id for the buttons, and pads the page with
 * blank rows. The query button lends the accessor by address to the query dialog, which may switch
 * it into query mode.
 */
#include "records/ReviewWidget.h"

#include "frame/IDialogWidget.h"
#include "frame/MessageDialog.h"
#include "records/DatabaseExport.h"
#include "records/RecordPayload.h"
#include "records/RecordTable.h"
#include "records/RecordTexts.h"
#include "server/HttpRequestType.h"
#include "services/Common.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include "ui_ReviewWidget.h"

#include <QDir>
#include <QIcon>
#include <QPointer>
#include <QStandardItemModel>

namespace {

constexpr int kColumns = 5;
constexpr int kRowHeight = 40;
constexpr int kPaintMs = 100;

bool ask(const QString &question)
{
    auto *box = new MessageDialog(question, MessageDialog::STYLE_YES_NO, true, QString(), nullptr);
    // True only when exec returns 1; any other result counts as no.
    return box->exec() == 1;
}

void tell(const QString &text)
{
    auto *box = new MessageDialog(text, MessageDialog::STYLE_CONFIRM, true, QString(), nullptr);
    box->exec();
}

} // namespace

ReviewWidget *ReviewWidget::m_pInstance = nullptr;

ReviewWidget *ReviewWidget::GetInstance()
{
    // Built on first use without a parent; resetForTest deletes it so the next call builds a fresh
    // one.
    if (!m_pInstance)
        m_pInstance = new ReviewWidget;
    return m_pInstance;
}

void ReviewWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

ReviewWidget::ReviewWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::ReviewWidget)
    , m_pModelAcs(new SampleInfoAccess(this))
{
    ui->setupUi(this);
    ui->btn_upPage->setIcon(QIcon(QStringLiteral(":/up_arrow_unChecked")));
    ui->btn_downPage->setIcon(QIcon(QStringLiteral(":/down_arrow_unChecked")));
    initTable();
}

ReviewWidget::~ReviewWidget()
{
    // Clears the static pointer only for that instance, so GetInstance afterwards builds a new
    // screen rather than returning this one.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    // The table model was made without a parent, so the destructor deletes it.
    delete m_pTableModel;
    delete ui;
}

QStringList ReviewWidget::headers() const
{
    return {tr("样本ID"), tr("检测项"), tr("Ct值"), tr("结果"), tr("日期/时间")};
}

void ReviewWidget::initTable()
{
    m_pTableModel = new QStandardItemModel;
    RecordTable::setup(ui->tableView, m_pTableModel, headers(), {200, 250, 100, 120, 280}, kRowHeight);
    connect(ui->tableView, &QTableView::pressed, this, &ReviewWidget::updateselect);
}

void ReviewWidget::initWidget()
{
    m_pTableModel->setHorizontalHeaderLabels(headers());
    ui->retranslateUi(this);
    // Page 1 and query mode off, so each initWidget shows the full list from the start.
    m_pager.reset();
    m_pModelAcs->m_queryFlag = false;
    updateTestNum();
    updateTable();
    ui->btnupload->setEnabled(true);
    ui->btnupload->setText(tr("上传实验数据"));
    ui->btnupload->hide();
}

void ReviewWidget::updateWidget(QVariant data)
{
    // In query mode the page goes back to the first; otherwise the current page is kept.
    Q_UNUSED(data)
    if (m_pModelAcs->m_queryFlag)
        m_pager.reset();
    updateTestNum();
    updateTable();
}

QString ReviewWidget::getNameStr()
{
    return tr("数据");
}

void ReviewWidget::updateTestNum()
{
    // The test count comes from the filtered set in query mode; it is the first figure of the
    // second page label.
    m_testNum = m_pModelAcs->m_queryFlag ? m_pModelAcs->getFindModelTestNum() : m_pModelAcs->getModelTestNum();
}

void ReviewWidget::updateTable()
{
    // Maps and rows are cleared together so no key from the previous page stays reachable from the
    // buttons.
    m_rowKeyMap.clear();
    m_rowSampleMap.clear();
    m_pTableModel->removeRows(0, m_pTableModel->rowCount());

    if (!m_pModelAcs->m_queryFlag)
        m_pModelAcs->getModelNum();
    const int loaded = m_pModelAcs->getModel(m_pager.offset(), RecordPager::kPageSize);
    // The pager takes the count after the load; 20 records allow offsets 0, 8 and 12.
    m_pager.setCount(m_pModelAcs->m_modelNum);

    // The loop stops at whichever is smaller, the returned count or the list size.
    for (int row = 0; row < loaded && row < m_pModelAcs->m_modelList.size(); ++row) {
        const SampleInfoModel *record = m_pModelAcs->m_modelList.at(row);
        m_rowKeyMap.insert(row, record->m_key);
        m_rowSampleMap.insert(row, record->m_sampleId);
        RecordTable::setRecordRow(m_pTableModel, row, *record,
                                  Common::GetInstance()->getPanelNameStr(record->m_panelType),
                                  RecordTexts::reviewResultWord(record->m_result));
    }
    // Padding starts after the last record row: with 3 records, rows 3 to 7 are blank and
    // disabled.
    RecordTable::fillBlankRows(m_pTableModel, m_rowKeyMap.size(), RecordPager::kPageSize, kColumns);

    updateBtnEnable();
    updatePageInfo();
}

void ReviewWidget::updatePageInfo()
{
    ui->pageLabel1->setText(m_pager.pageText());
    ui->pageLabel2->setText(QStringLiteral("%1/%2").arg(m_testNum).arg(m_pModelAcs->m_modelNum));
}

void ReviewWidget::updateBtnEnable()
{
    ui->btn_upPage->setEnabled(m_pager.canGoBack());
    ui->btn_downPage->setEnabled(m_pager.canGoOn());

    // Curve and report need exactly one selected row; selecting two or more turns them off.
    const bool one = ui->tableView->selectionModel()->selectedRows().size() == 1;
    ui->btnReport1->setEnabled(one);
    ui->btnCurve->setEnabled(one);
    ui->btnDel->setEnabled(true);
    ui->btnExport->setEnabled(true);

    ui->btnQuery->setEnabled(!m_pModelAcs->m_modelList.isEmpty());
    ui->btnQuery->setText(m_pModelAcs->m_queryFlag ? tr("取消查询") : tr("查询"));

    ui->btnDel->hide();
    ui->btnReport1->hide();
}

void ReviewWidget::updateselect(QModelIndex index)
{
    // Presses on padding rows, at or past the number of record rows, change nothing.
    if (index.row() < m_rowKeyMap.size())
        updateBtnEnable();
}

void ReviewWidget::on_btn_upPage_clicked()
{
    if (m_pager.previous())
        updateTable();
}

void ReviewWidget::on_btn_downPage_clicked()
{
    if (m_pager.next())
        updateTable();
}

void ReviewWidget::on_btnQuery_clicked()
{
    // In query mode the button cancels the query, and initWidget goes back to the full list at
    // page 1.
    if (m_pModelAcs->m_queryFlag) {
        initWidget();
        return;
    }
    updateBtnEnable();
    // The dialog gets this screen's accessor by address and works on it directly.
    emit switchDialogWidget(IDialogWidget::DLG_SAMPLE_QUERY, RecordPayload::fromAccess(m_pModelAcs));
}

QString ReviewWidget::selectedKey() const
{
    const QModelIndexList rows = ui->tableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return QString();
    return m_rowKeyMap.value(rows.first().row());
}

void ReviewWidget::on_btnCurve_clicked()
{
    const QString key = selectedKey();
    if (!key.isEmpty())
        emit switchDialogWidget(IDialogWidget::DLG_SAMPLE_SPLINE, QVariant(key));
}

void ReviewWidget::on_btnReport1_clicked()
{
    const QString key = selectedKey();
    if (!key.isEmpty())
        emit switchDialogWidget(IDialogWidget::DLG_SAMPLE_REPORT, QVariant(key));
}

void ReviewWidget::on_btnExport_clicked()
{
    if (!QDir(Common::udiskMountPath()).exists()) {
        tell(tr("未检测到U盘!"));
        return;
    }
    if (!ask(tr("是否进行数据导出？")))
        return;

    QPointer<MessageDialog> progress =
        new MessageDialog(tr("正在导出数据中..."), MessageDialog::STYLE_NONE, true, QString(), nullptr);
    progress->setVisible(true);
    Common::GetInstance()->delayMsecTimeIM(kPaintMs);
    const bool done = DatabaseExport::toStick();
    // The box deletes itself when closed; it may be gone already.
    if (progress)
        progress->close();

    tell(done ? tr("数据导出完成！") : tr("数据导出失败！"));
}

void ReviewWidget::on_btnDel_clicked()
{
    if (!ask(tr("是否删除?")))
        return;
    SampleInfoAccess access;
    for (const QModelIndex &index : ui->tableView->selectionModel()->selectedRows()) {
        // An empty id would ask storage to clear the whole table.
        const QString sampleId = m_rowSampleMap.value(index.row());
        if (m_rowKeyMap.contains(index.row()) && !sampleId.isEmpty())
            access.delModel(sampleId);
    }
    // Back to page 1 after deleting; query mode is kept, so a filtered list reloads filtered.
    m_pager.reset();
    updateTable();
}

void ReviewWidget::on_btnupload_clicked()
{
    if (!ask(tr("是否上传最近三个实验的数据到云端？")))
        return;
    // The button stays disabled until httpRequestEvent receives the reply to this command.
    emit sendCmd(Cmd_partSampleUpload, QVariant(-1));
    ui->btnupload->setEnabled(false);
    ui->btnupload->setText(tr("上传中"));
}

void ReviewWidget::httpRequestEvent(int id, QVariant data)
{
    if (id != Cmd_partSampleUpload)
        return;
    // The reply list holds a code first; 0 reports success, and any other code shows the list's
    // second item as the message.
    const QVariantList result = data.toList();
    const int code = result.value(0).toInt();
    tell(code == 0 ? tr("上传成功") : result.value(1).toString());
    ui->btnupload->setEnabled(true);
    ui->btnupload->setText(tr("上传实验数据"));
}
