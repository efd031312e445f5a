/*
 * Keeps the record keys passed as a string list and asks to be closed at once when none arrive;
 * here the keys are only logged and exposed through keys().
 */
#include "records/SampleExportDlg.h"

#include "ui_SampleExportDlg.h"

#include <QDebug>

SampleExportDlg::SampleExportDlg(QWidget *parent)
    : IDialogWidget(parent)
    , ui(new Ui::SampleExportDlg)
{
    ui->setupUi(this);
}

SampleExportDlg::~SampleExportDlg()
{
    delete ui;
}

void SampleExportDlg::updateDialog(QVariant data)
{
    m_keyList.clear();
    m_keyList = data.toStringList();
    if (m_keyList.isEmpty()) {
        qDebug() << "virtual void SampleExportDlg::updateDialog(QVariant)" << "ERR: m_keyList.isEmpty!";
        emit sendEvent(DLG_EVENT_CLOSE);
        return;
    }
    qDebug() << "@VNR model key list: " << m_keyList;
}
