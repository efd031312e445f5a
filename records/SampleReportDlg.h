#ifndef SAMPLEREPORTDLG_H
#define SAMPLEREPORTDLG_H

#include "frame/IDialogWidget.h"
#include "print/PrintData_t.h"

#include <QDate>
#include <QPointF>
#include <QTime>

namespace Ui {
class SampleReportDlg;
}
class QLabel;
class QPainter;
class QPixmap;

// The report of one stored sample: every hole of its run that carries the
// same sample id, as a results table with a chart, and as the printed page
// with its print button (USB printer).
class SampleReportDlg : public IDialogWidget
{
    Q_OBJECT

public:
    static constexpr int kFirstCurveMax = 400;

    explicit SampleReportDlg(QWidget *parent = nullptr);
    ~SampleReportDlg() override;

    void updateDialog(QVariant data) override;
    void serialEventHandle(int id, QVariant data) override;

    // Top of the chart's value axis for the largest end value of the curves.
    static int curveMaxFor(int largestEnd);
    // A stored curve value as the page's 16-bit reading.
    static ushort reading(double value);

    int curveMax() const { return m_curveMax; }
    const PrintData_t &record() const { return m_record; }
    const QPixmap *page() const { return m_printPixmap; }

    void getPrintInfo(PrintData_t &data);
    void getClinicalInfo(PrintData_t &data);
    void getTestItemInfo(PrintData_t &data);
    void getResultInfo(PrintData_t &data);
    void getExplanationResultsInfo(PrintData_t &data);
    void getHospitalInfo(PrintData_t &data);
    void getAdressInfo(PrintData_t &data);
    void getPrintData(PrintData_t &data);
    void getCurveData(PrintData_t &data);

    void Results_data(PrintData_t &data);
    void Results_line(PrintData_t &data);
    void updateBtnEnable();

private slots:
    void on_btnPrint_clicked();
    void on_btnPrint_2_clicked();
    void on_btnPritView_clicked();

private:
    void drawDataPaint(QPainter *painter, PrintData_t &data);
    void drawUsbSampleDataRow(QPainter *painter, int y, QStringList row);
    void drawLinePaint(QPainter *painter, PrintData_t &data);

    Ui::SampleReportDlg *ui;
    QString m_key;
    QPixmap *m_printPixmap = nullptr;
    QPixmap *m_dataPixmap = nullptr;
    QLabel *m_previewLabel = nullptr;
    int m_curveMax = kFirstCurveMax;
    QList<QPointF> m_pointList;
    QPixmap *m_linePixmap = nullptr;
    QString m_sampleId;
    QDate m_date;
    QTime m_time;
    PrintData_t m_record;
};

#endif
