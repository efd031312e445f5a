/*
 * Declares the quality-control list. Its constructor is private, so instances come only from
 * GetInstance. access() and indicator() expose the storage object and the indicator last loaded.
 */
#ifndef SYSTEMCALWIDGET_H
#define SYSTEMCALWIDGET_H

#include "frame/IFunWidget.h"
#include "records/RecordPager.h"

#include <QMap>
#include <QModelIndex>

namespace Ui {
class SystemCalWidget;
}
class QStandardItemModel;
class SampleInfoAccess;

// The quality-control list: the records of one indicator (stored hole index)
// at a time, eight a page, newest first. A selector in every row switches
// the indicator.
class SystemCalWidget : public IFunWidget
{
    Q_OBJECT

public:
    // The number of names in each row's selector, and the valid range of indicator indices (0 to
    // 15).
    static constexpr int kIndicators = 16;

    static SystemCalWidget *GetInstance();
    static void resetForTest();
    ~SystemCalWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;

    SampleInfoAccess *access() const { return m_pModelAcs; }
    int indicator() const { return m_indicator; }

private slots:
    void updateselect(QModelIndex index);
    void on_btn_upPage_clicked();
    void on_btn_downPage_clicked();
    void on_btnQuery_clicked();
    void on_btnReport_clicked();
    void on_btnExport_clicked();
    void on_btnDel_clicked();
    void ComboQueryCurTextChangedSlot(int index);
    void on_btnCurve_clicked();

private:
    explicit SystemCalWidget(QWidget *parent = nullptr);

    void initTable();
    void updateTable(int indicator);
    void updateBtnEnable();
    void updatePageInfo();
    QStringList headers() const;
    QList<int> selectedRecordRows() const;

    int m_vieflag[8] = {};
    int m_vieIndex = 0;
    Ui::SystemCalWidget *ui;
    QStandardItemModel *m_pTableModel = nullptr;
    SampleInfoAccess *m_pModelAcs;
    // Holds the page offset and total count. reset() returns to the first page.
    RecordPager m_pager;
    int m_indicator = 0;
    // Maps table row to record key, rebuilt on every table load.
    QMap<int, QString> m_rowKeyMap;
    // Maps table row to sample id, which is used for deletion.
    QMap<int, QString> m_rowSampleMap;

    static SystemCalWidget *m_pInstance;
};

#endif
