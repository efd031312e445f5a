#ifndef REVIEWWIDGET_H
#define REVIEWWIDGET_H

#include "frame/IFunWidget.h"
#include "records/RecordPager.h"

#include <QMap>
#include <QModelIndex>

namespace Ui {
class ReviewWidget;
}
class QStandardItemModel;
class SampleInfoAccess;

// The results list: every stored hole record, eight a page, newest first,
// with a query by date and sample id, the run's curves and a copy of the
// database to the USB stick.
class ReviewWidget : public IFunWidget
{
    Q_OBJECT

public:
    static ReviewWidget *GetInstance();
    static void resetForTest();
    ~ReviewWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void httpRequestEvent(int id, QVariant data) override;

    SampleInfoAccess *access() const { return m_pModelAcs; }
    const RecordPager &pager() const { return m_pager; }

private slots:
    void updateselect(QModelIndex index);
    void on_btn_upPage_clicked();
    void on_btn_downPage_clicked();
    void on_btnQuery_clicked();
    void on_btnExport_clicked();
    void on_btnDel_clicked();
    void on_btnCurve_clicked();
    void on_btnReport1_clicked();
    void on_btnupload_clicked();

private:
    explicit ReviewWidget(QWidget *parent = nullptr);

    void initTable();
    void updateTable();
    void updateBtnEnable();
    void updatePageInfo();
    void updateTestNum();
    QStringList headers() const;
    // The key of the first selected record row, empty when there is none.
    QString selectedKey() const;

    Ui::ReviewWidget *ui;
    QStandardItemModel *m_pTableModel = nullptr;
    SampleInfoAccess *m_pModelAcs;
    RecordPager m_pager;
    int m_testNum = 0;
    QMap<int, QString> m_rowKeyMap;
    QMap<int, QString> m_rowSampleMap;

    static ReviewWidget *m_pInstance;
};

#endif
