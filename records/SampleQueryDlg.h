#ifndef SAMPLEQUERYDLG_H
#define SAMPLEQUERYDLG_H

#include "frame/IDialogWidget.h"

namespace Ui {
class SampleQueryDlg;
}
class SampleInfoAccess;

// Narrows the review list to a date range and a part of the sample id. On a
// match it puts the list screen's accessor into query mode and asks the
// screen to reload.
class SampleQueryDlg : public IDialogWidget
{
    Q_OBJECT

public:
    explicit SampleQueryDlg(QWidget *parent = nullptr);
    ~SampleQueryDlg() override;

    void updateDialog(QVariant data) override;

private slots:
    void on_btnQuery_clicked();

private:
    Ui::SampleQueryDlg *ui;
    SampleInfoAccess *m_pModelAcs = nullptr;
};

#endif
