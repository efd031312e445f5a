#ifndef AGENTMANAGEWIDGET_H
#define AGENTMANAGEWIDGET_H

#include "frame/IFunWidget.h"

namespace Ui {
class AgentManageWidget;
}
class QCheckBox;

// Behind the test-category access code: which test categories the
// instrument offers (bits of the project mode), clearing the instrument's
// database (the instrument restarts when the screen is left) and asking the
// data server to delete this instrument's data.
class AgentManageWidget : public IFunWidget
{
    Q_OBJECT

public:
    static AgentManageWidget *GetInstance();
    static void resetForTest();
    ~AgentManageWidget() override;

    void initWidget() override;
    QString getNameStr() override;
    bool isQuit(bool back) override;
    void httpRequestEvent(int id, QVariant data) override;

private slots:
    void on_petCheckBox_clicked(bool checked);
    void on_bigAnimalsCheckBox_clicked(bool checked);
    void on_otherCheckBox_clicked(bool checked);
    void on_ShrimpCheckBox_clicked(bool checked);
    void on_FishCheckBox_clicked(bool checked);
    void on_EquineCheckBox_clicked(bool checked);
    void on_btnClearData_clicked();
    void on_btnClearServerData_clicked();

private:
    explicit AgentManageWidget(QWidget *parent = nullptr);

    struct CategoryBox
    {
        QCheckBox *box;
        unsigned char bit;
    };
    QList<CategoryBox> categoryBoxes() const;
    // Stores the project mode with `bit` set or cleared; the other bits stay as stored.
    static void storeBit(unsigned char bit, bool set);
    static int showMessageDlg(const QString &text, int style);

    Ui::AgentManageWidget *ui;
    bool m_isDbCleared;

    static AgentManageWidget *m_pInstance;
};

#endif
