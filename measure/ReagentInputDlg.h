#ifndef REAGENTINPUTDLG_H
#define REAGENTINPUTDLG_H

#include "frame/IDialogWidget.h"

#include <string>

namespace Ui {
class ReagentInputDlg;
}

// Enters a reagent pack into the stock from its QR code and lists the tests
// left per reagent item.
class ReagentInputDlg : public IDialogWidget
{
    Q_OBJECT

public:
    static constexpr int kTableRows = 300;

    explicit ReagentInputDlg(QWidget *parent = nullptr);
    ~ReagentInputDlg() override;

    void updateDialog(QVariant data) override;

    void refreshReagentItemTable();

private slots:
    void on_LineEdit_ReagentCode_textChanged(QString text);
    void on_btnSave_clicked();
    void on_btnClear_clicked();

private:
    void clearEntry();

    Ui::ReagentInputDlg *ui;
    std::string m_itemId;
    int m_itemNumber = 0;
};

#endif
