#ifndef MEASUREWIDGET_H
#define MEASUREWIDGET_H

#include "frame/IFunWidget.h"
#include "measure/CurveStore.h"
#include "measure/RunSupervisor.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class MachineControl;
class MachineStop_HeatThread;
class QButtonGroup;
class QPainter;
class QStandardItemModel;
class QTimer;
class QToolButton;
class SampleInfoModel;

namespace Ui {
class MeasureWidget;
}

// The test-run screen: the eight tubes are loaded through the sample entry
// dialog, a run is started, watched (block and lid temperatures, countdown,
// live amplification chart) and stopped, and the results are shown. Owns the
// 16 sample records of the run (index = hole) and a new run engine per run.
class MeasureWidget : public IFunWidget
{
    Q_OBJECT

public:
    enum MeasureTestStatus {
        STATUS_IDLE = 0,
        STATUS_RUNNING = 1,
        STATUS_FINISHED = 2,
        STATUS_STOPPED = 3,
        STATUS_TIMESEQ_FILE_ERROR = 4,
        STATUS_TIMESEQ_TIMEOUT = 5,
        STATUS_LEFT = 6,
        STATUS_EVENT_30 = 7
    };

    static constexpr int kHoles = CurveStore::kHoles;
    static constexpr int kTubes = 8;

    static MeasureWidget *GetInstance();
    // Test hook: ends the screen (stopping a run still under way) so that the
    // next GetInstance() builds a new one.
    static void resetForTest();

    // How a run engine is started and stopped; tests replace both to run the
    // screen without hardware. Empty functions restore the engine's own.
    struct EngineHooks
    {
        std::function<void(MachineControl *, unsigned short holeMask)> start;
        std::function<void(MachineControl *)> stop;
    };
    static void setEngineHooksForTest(const EngineHooks &hooks);
    // Stops `engine` (blocking); called by the stop thread.
    static void stopEngine(MachineControl *engine);

    ~MeasureWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    bool isQuit(bool back) override;
    QString getNameStr() override;
    void serialEventHandle(int id, QVariant data) override;

    int getTestStatus() const;

    // Reagent items reserved by the loaded samples; the sample entry dialog
    // adds and removes entries, the normal end of a run books them.
    QStringList m_reagentItemList;

    // For tests and the sample entry dialog's callers.
    const QList<SampleInfoModel *> &sampleList() const { return m_sampleList; }
    CurveStore &curves() { return m_curves; }
    MachineControl *machineControl() const { return m_machineControl; }
    MachineStop_HeatThread *stopThread() const { return m_stopThread; }
    int totalTime() const { return m_totalTime; }
    int remainTime() const { return m_remainTime; }
    int pcrArg() const { return m_pcrArg; }
    bool holeInUse(int hole) const { return m_holeInUse.value(hole); }
    bool resultSaved() const { return m_resultSaved; }
    const RunSupervisor &supervisor() const { return m_supervisor; }
    QStandardItemModel *resultModel() const { return m_resultModel; }

public slots:
    void onBtnJudge(int tube);
    void onBtnPaint(int btn);
    void ReadFloureEventHandle(QVariant vRowInfo);
    void MachineStopSta(bool done);
    void DealHeatTemp(double t);
    void DealLidTemp(double t);
    void DealTestStatue(QVariant state);
    void updateTempValue();
    void showtimerHandle();
    void getResultsData();

private slots:
    void on_btnStart_clicked();
    void on_btnReport_clicked();
    void on_btnReagentInput_clicked();
    void on_btnRunStop_clicked();
    void on_btnRunStop_2_clicked();
    void on_btnBackRun_clicked();
    void on_StealthButton_clicked();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    explicit MeasureWidget(QWidget *parent = nullptr);

    void createSampleList();
    void initSampleList();
    void updateBtnEnable();
    void startMeasure(int seconds);
    void stopTest();
    void showResultsButtonByScan();
    void applyVerdict(const RunSupervisor::Verdict &verdict);
    bool sequenceEventAskedFor(int id, int status) const;
    int showMessage(const char *text, int style);
    void storeResult(SampleInfoModel &record);
    void releaseFinishedRuns(bool waitForAll);
    QToolButton *tubeButton(int tube) const;
    QToolButton *chartButton(int tube) const;

    // Drawing of the live chart, legend and result page.
    void Paint();
    void labelPaint();
    void drawLegendText(QPainter *painter);
    void initTabwidget();
    void Results_data();
    void Results_line();
    void drawUsbPrintline(QPainter *painter);
    QString itemNameOf(int hole) const;
    void drawScales(QPainter *painter, int w1, int h1, int rightMargin, int labelWeight);
    void drawCurves(QPainter *painter, int w1, int h1, int rightMargin, bool tubeOrder, bool picture);

    CurveStore m_curves;
    int m_totalTime = -1;
    QVector<bool> m_holeInUse;
    QButtonGroup *m_tubeGroup = nullptr;
    QButtonGroup *m_curveGroup = nullptr;
    Ui::MeasureWidget *ui;
    QStandardItemModel *m_resultModel = nullptr;
    MachineControl *m_machineControl = nullptr;
    MachineStop_HeatThread *m_stopThread = nullptr;
    QList<SampleInfoModel *> m_sampleList;
    int m_testStatus = STATUS_IDLE;
    QTimer *m_countdownTimer = nullptr;
    QTimer *m_tempTimer = nullptr;
    RunSupervisor m_supervisor;
    int m_remainTime = -1;
    // The countdown's start on the program clock and its seconds then.
    qint64 m_countdownStartMs = 0;
    int m_countdownFrom = -1;
    bool m_resultSaved = false;
    // This run sent the lower board a timing sequence: only then do its
    // sequence events (done, file error, timeout) concern the run.
    bool m_timeSeqStarted = false;
    // The fault checks judge the engine's reports from the start until its
    // stop is ordered or it reports its own end; a run ended otherwise keeps
    // an engine that still heats.
    bool m_supervising = false;
    QList<QColor> m_curveColors;
    QList<QStringList> m_resultRows;
    QPixmap *m_resultPixmap = nullptr;
    QList<QPointF> m_curvePoints;
    int m_pcrArg = 0;
    // The live chart as last drawn, shown at every repaint of its frame.
    QPixmap m_chartPixmap;

    // Engines and stop threads of earlier runs, released once their stop
    // thread is no longer running.
    struct FinishedRun
    {
        MachineControl *engine;
        MachineStop_HeatThread *stopThread;
    };
    QList<FinishedRun> m_finishedRuns;

    static MeasureWidget *m_pInstance;
};

#endif
