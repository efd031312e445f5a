#ifndef ISNSETWIDGET_H
#define ISNSETWIDGET_H

#include "frame/IFunWidget.h"

namespace Ui {
class ISNSetWidget;
}
class MyComboBox;

// What the instrument is: serial number, the variants of the block sensor,
// fan and lid sensor, and the test-panel groups it offers; also empties the
// result database and asks the server to delete this instrument's data.
class ISNSetWidget : public IFunWidget
{
    Q_OBJECT

public:
    static constexpr int kIsnMaxLength = 20;

    static ISNSetWidget *GetInstance();
    static void resetForTest();
    ~ISNSetWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    bool isQuit(bool back) override;
    void httpRequestEvent(int id, QVariant data) override;

private slots:
    void on_en_isnLineEdit_textEdited(const QString &text);
    void on_updateBtn_clicked();
    void on_clearServerDataBtn_clicked();
    void on_btnSensorVer_clicked();
    void on_btnFunVer_clicked();
    void on_btnLidSensorVer_clicked();
    void on_petCheckBox_clicked(bool checked);
    void on_bigAnimalsCheckBox_clicked(bool checked);
    void on_otherCheckBox_clicked(bool checked);
    void on_ShrimpCheckBox_clicked(bool checked);
    void on_FishCheckBox_clicked(bool checked);
    void on_EquineCheckBox_clicked(bool checked);

private:
    explicit ISNSetWidget(QWidget *parent = nullptr);
    static void fillVersions(MyComboBox *box, int stored);
    static int chosenVersion(const MyComboBox *box);
    static void setGroupBit(unsigned char bit, bool on);
    static bool ask(const QString &question);

    Ui::ISNSetWidget *ui;
    QString m_oldIsn;

    static ISNSetWidget *m_pInstance;
};

#endif
