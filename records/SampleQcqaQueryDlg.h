#ifndef SAMPLEQCQAQUERYDLG_H
#define SAMPLEQCQAQUERYDLG_H

#include "frame/IDialogWidget.h"

namespace Ui {
class SampleQcqaQueryDlg;
}
class SampleInfoAccess;

// The quality-control list's query: date range, sample id and patient id,
// both ids letters, digits and "-" only, at most 16 characters.
class SampleQcqaQueryDlg : public IDialogWidget
{
    Q_OBJECT

public:
    explicit SampleQcqaQueryDlg(QWidget *parent = nullptr);
    ~SampleQcqaQueryDlg() override;

    void updateDialog(QVariant data) override;

private slots:
    void on_btnQuery_clicked();

private:
    Ui::SampleQcqaQueryDlg *ui;
    SampleInfoAccess *m_pModelAcs = nullptr;
};

#endif
