#ifndef SAMPLEEXPORTDLG_H
#define SAMPLEEXPORTDLG_H

#include "frame/IDialogWidget.h"

#include <QStringList>

namespace Ui {
class SampleExportDlg;
}

// Takes the keys of the records chosen on the quality-control list. It
// exports nothing yet: the page stays empty until the title bar closes it.
class SampleExportDlg : public IDialogWidget
{
    Q_OBJECT

public:
    explicit SampleExportDlg(QWidget *parent = nullptr);
    ~SampleExportDlg() override;

    void updateDialog(QVariant data) override;

    const QStringList &keys() const { return m_keyList; }

private:
    Ui::SampleExportDlg *ui;
    QStringList m_keyList;
};

#endif
