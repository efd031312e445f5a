/*
 * The quality-control list's query dialog. It takes the list's accessor by address in updateDialog
 * and closes itself when none is given. On Query it hands the dates and both ids to
 * RecordQuery::apply with the quality-control count, and asks for a close with refresh only on a
 * match.
 */
#include "records/SampleQcqaQueryDlg.h"

#include "records/RecordPayload.h"
#include "records/RecordQuery.h"
#include "storage/SampleInfoModel.h"

#include "ui_SampleQcqaQueryDlg.h"

#include <QDebug>
#include <QRegularExpressionValidator>

SampleQcqaQueryDlg::SampleQcqaQueryDlg(QWidget *parent)
    : IDialogWidget(parent)
    , ui(new Ui::SampleQcqaQueryDlg)
{
    ui->setupUi(this);
    // Zero to sixteen letters, digits or hyphens, so an empty id is accepted.
    const QRegularExpression idPattern(QStringLiteral("[0-9a-zA-Z-]{0,16}"));
    // Each validator is parented to its edit and is deleted with it.
    ui->ch_sampleIdLineEdit->setValidator(new QRegularExpressionValidator(idPattern, ui->ch_sampleIdLineEdit));
    ui->ch_patientIdLineEdit->setValidator(new QRegularExpressionValidator(idPattern, ui->ch_patientIdLineEdit));
    // The validator checks typing only; the length holds for any text put in.
    ui->ch_sampleIdLineEdit->setMaxLength(SampleInfoModel::IdMaxLength);
    ui->ch_patientIdLineEdit->setMaxLength(SampleInfoModel::IdMaxLength);
}

SampleQcqaQueryDlg::~SampleQcqaQueryDlg()
{
    delete ui;
}

void SampleQcqaQueryDlg::updateDialog(QVariant data)
{
    m_pModelAcs = RecordPayload::toAccess(data);
    if (!m_pModelAcs) {
        qDebug() << "virtual void SampleQcqaQueryDlg::updateDialog(QVariant)" << "ERR: m_pModelAcs == NULL";
        emit sendEvent(DLG_EVENT_CLOSE);
        return;
    }
    RecordQuery::prepareDates(ui->nu_startDateEdit, ui->nu_endDateEdit);
}

void SampleQcqaQueryDlg::on_btnQuery_clicked()
{
    // Clicks before a valid accessor arrives do nothing.
    if (!m_pModelAcs)
        return;
    if (RecordQuery::apply(m_pModelAcs, ui->nu_startDateEdit, ui->nu_endDateEdit, ui->ch_sampleIdLineEdit->text(),
                           ui->ch_patientIdLineEdit->text(), true))
        emit sendEvent(DLG_EVENT_CLOSE_REFRESH);
}
