#ifndef DATAMANAGEWIDGET_H
#define DATAMANAGEWIDGET_H

#include "frame/DateTimeRecord.h"
#include "frame/IFunWidget.h"

namespace Ui {
class DataManageWidget;
}
class MessageDialog;

// Moves data between the instrument and a USB stick (database export and
// import, log export, the stick's own import script) and holds the data
// server's upload and download requests.
class DataManageWidget : public IFunWidget
{
    Q_OBJECT

public:
    static DataManageWidget *GetInstance();
    static void resetForTest();
    ~DataManageWidget() override;

    void initWidget() override;
    // The date-time dialog has confirmed: the record holds the picked date.
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void serialEventHandle(int id, QVariant data) override;
    void httpRequestEvent(int id, QVariant data) override;

    void updateButtonSta();
    bool checkUsbDevice();
    // 1 for yes or OK.
    int showMessageDlg(QString text, int style);

signals:
    void sendHttpRequestStart(int id, QVariant data);

private slots:
    void on_btn_Importing_clicked();
    void on_btn_Export_clicked();
    void on_btn_Importing_2_clicked();
    void on_btn_Export_log_clicked();
    void on_uploadDatabtn_clicked();
    void on_downloadDatabtn_clicked();
    void on_chooseDatabtn_clicked();
    void slot_log_result(QByteArray bytes);

private:
    explicit DataManageWidget(QWidget *parent = nullptr);

    // The export folder under the stick, made when missing; empty after a
    // message. A link in its place is refused with the export's `failure`.
    QString exportDir(const QString &failure);
    // The maintenance access code, asked for in a box of its own.
    bool askMaintenanceCode();
    MessageDialog *showWait(const QString &text);
    static void closeWait(MessageDialog *box);

    Ui::DataManageWidget *ui;
    DateTimeRecord m_record;

    static DataManageWidget *m_pInstance;
};

#endif
