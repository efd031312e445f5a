#ifndef SAMPLESPLINEDLG_H
#define SAMPLESPLINEDLG_H

#include "frame/IDialogWidget.h"
#include "records/CurveSelection.h"

#include <QColor>
#include <QDate>
#include <QPixmap>
#include <QPointF>
#include <QTime>

namespace Ui {
class SampleSplineDlg;
}
class QButtonGroup;
class QPainter;
class QStandardItemModel;

// The amplification curves of a whole run on one chart, one colour per
// hole, with a small results table; tubes and channels can be hidden.
class SampleSplineDlg : public IDialogWidget
{
    Q_OBJECT

public:
    explicit SampleSplineDlg(QWidget *parent = nullptr);
    ~SampleSplineDlg() override;

    void updateDialog(QVariant data) override;

    const CurveSelection &selection() const { return m_selection; }
    // The rows of the results table, in drawing order.
    const QList<QStringList> &tableRows() const { return m_rows; }
    const QPixmap &chart() const { return m_chartPixmap; }

public slots:
    void onBtnJudge(int btn);
    void onFamHexBtnjudge(int btn);
    void on_btnRunStop_2_clicked();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void initTabwidget();
    // Redraws the chart into the cache and refills the table.
    void Paint();
    void Results_data();
    // What the results table takes from the right of a chart `width` wide.
    int tableRoom(int width) const;
    void drawAxes(QPainter *painter, int width, int height, int yMax);
    void dataChanged();

    Ui::SampleSplineDlg *ui;
    QColor m_palette[CurveSelection::kHoles];
    QString m_key;
    QString m_sampleId;
    QDate m_date;
    QTime m_time;
    CurveSelection m_selection;
    static constexpr double kReferenceLevel = 40.0;
    bool m_rawData = false;
    bool m_debugMode = false;
    QList<QPointF> m_pointList;
    QList<QStringList> m_rows;
    QButtonGroup *m_tubeGroup;
    QButtonGroup *m_channelGroup;
    QStandardItemModel *m_tableModel;
    QPixmap m_chartPixmap;
};

#endif
