/*
 * The review list's query dialog. It takes the accessor lent by address and sets both dates to
 * today. On Query it passes the dates and sample id, with no patient id, to RecordQuery::apply for
 * the review count, closing with refresh only on a match.
 */
#include "records/SampleQueryDlg.h"

#include "records/RecordPayload.h"
#include "records/RecordQuery.h"
#include "storage/SampleInfoModel.h"

#include "ui_SampleQueryDlg.h"

#include <QDebug>

SampleQueryDlg::SampleQueryDlg(QWidget *parent)
    : IDialogWidget(parent)
    , ui(new Ui::SampleQueryDlg)
{
    ui->setupUi(this);
    // Only the length is limited; any characters can be typed.
    ui->ch_sampleIdLineEdit->setMaxLength(SampleInfoModel::IdMaxLength);
}

SampleQueryDlg::~SampleQueryDlg()
{
    delete ui;
}

void SampleQueryDlg::updateDialog(QVariant data)
{
    m_pModelAcs = RecordPayload::toAccess(data);
    if (!m_pModelAcs) {
        qDebug() << "virtual void SampleQueryDlg::updateDialog(QVariant)" << "ERR: m_pModelAcs == NULL";
        emit sendEvent(DLG_EVENT_CLOSE);
        return;
    }
    RecordQuery::prepareDates(ui->nu_startDateEdit, ui->nu_endDateEdit);
}

void SampleQueryDlg::on_btnQuery_clicked()
{
    if (!m_pModelAcs)
        return;
    if (RecordQuery::apply(m_pModelAcs, ui->nu_startDateEdit, ui->nu_endDateEdit, ui->ch_sampleIdLineEdit->text(),
                           QString(), false))
        emit sendEvent(DLG_EVENT_CLOSE_REFRESH);
}
