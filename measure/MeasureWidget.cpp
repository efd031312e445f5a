/*
 * Drives the measurement screen of a run: tubes are loaded on the first page, a run starts with a
 * fresh engine and stop thread, its readings feed CurveStore and the live chart, and the
 * end-of-run analysis stores and uploads records shown on the results page. Control reaches it
 * from the buttons, from the engine's signals (readings, end report, temperatures, state) and from
 * link events via serialEventHandle, and m_testStatus gates which of them still act. Supervisor
 * verdicts end a faulty run through stopTest, whose stop thread blocks off the GUI thread. Engines
 * of earlier runs wait in m_finishedRuns until their stop thread has returned, then are deleted.
 * The chart is drawn into a cached pixmap only when m_chartDirty is set or the frame's size
 * changed.
 */
#include "measure/MeasureWidget.h"
#include "ui_MeasureWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/IDialogWidget.h"
#include "frame/MessageDialog.h"
#include "frame/WorkEventId.h"
#include "instrument/MachineControl.h"
#include "measure/MachineStop_HeatThread.h"
#include "measure/ReagentRecord.h"
#include "measure/RunAnalysis.h"
#include "measure/SampleEditArg.h"
#include "measure/ScurveFitter.h"
#include "measure/TubeLoading.h"
#include "platform/Clock.h"
#include "records/RecordTexts.h"
#include "serialPortProc/LinkFrame.h"
#include "serialPortProc/LinkLog.h"
#include "services/Common.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include <QButtonGroup>
#include <QDebug>
#include <memory>
#include <vector>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace {

// Both the countdown tick and the unit the elapsed time is rounded to.
const int kCountdownMs = 1000;
const int kGaugeRefreshMs = 400;
// Page indexes of the stacked widget: loading, running, results.
const int kPageLoading = 0;
const int kPageRunning = 1;
const int kPageResults = 2;
const int kLidLabelPointSize = 4;
// Sample IDs of this many characters or more are shortened on the chart buttons to their first
// character plus "...".
const int kShortIdLength = 3;

// The temperature gauge shows block temperatures clamped to this range.
const double kGaugeTop = 100.0;
const double kGaugeBottom = 20.0;
const QColor kGaugeBarColor(255, 107, 107);
const QColor kWaterUsedColor(220, 255, 237);
const QColor kWaterBorderColor(167, 243, 204);
const double kWaterBorderWidth = 2.0;
const double kWaterDensity = 10.0;

// Live chart and result picture.
const char kChartFont[] = "Microsoft YaHei";
// Plot geometry in pixels; PlotScale turns these and the drawing area's size into the
// data-to-pixel mapping.
const int kPlotLeft = 55;
const int kPlotTop = 20;
const int kPlotBottomMargin = 39;
const int kChartRightMargin = 159;
const int kPictureRightMargin = 19;
// The x axis always spans 40 cycles, whatever the number of points drawn so far.
const int kChartCycles = 40;
const int kYDivisions = 10;
// Cycle labels go at 1, 4, 7 and so on up to 40.
const int kCycleLabelStep = 3;
const int kScalePointSize = 4;
// QFont weights on the 0 to 99 scale passed to setWeight.
const int kLightWeight = 25;
const int kNormalWeight = 50;
const int kLegendPointSize = 5;
const int kLegendSquare = 21;
const int kLegendRowStep = 23;
const int kLegendTextHeight = 20;
const double kCurvePenWidth = 2.0;
// The chart ceiling set by onBtnPaint is rounded up to the next multiple of this.
const int kCeilingStep = 100;
const int kButtonCeilingStart = 400;
const QColor kFamPictureColor(0, 0, 128);
const QColor kHexPictureColor(0, 255, 255);

// Widths of the sample ID, item, Ct and result columns.
const int kTableColumnWidths[] = {100, 200, 61, 71};
const int kTableRowHeight = 30;

// One colour per hole, indexed by hole, used by the live chart and the legend.
const QColor kCurveColors[CurveStore::kHoles] = {
    QColor(255, 51, 0),    QColor(0, 153, 51),    QColor(0, 102, 255),  QColor(153, 0, 255),
    QColor(255, 51, 153),  QColor(0, 255, 255),   QColor(102, 255, 0),  QColor(255, 255, 0),
    QColor(255, 153, 51),  QColor(51, 255, 153),  QColor(102, 102, 255), QColor(204, 102, 0),
    QColor(204, 0, 255),   QColor(153, 204, 102), QColor(204, 255, 51), QColor(204, 0, 0),
};

// Holes in tube order: each tube's FAM hole before its HEX hole.
const int kTubeOrder[CurveStore::kHoles] = {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};

// When a hook is set, tests replace the engine's start or stop call with it.
MeasureWidget::EngineHooks g_engineHooks;

} // namespace

// The pictures live in a static library: register them once by hand.
static void initMeasureResources()
{
    // The static local's initialiser runs only on the first call, so the resources are registered
    // once.
    static const bool done = [] {
        Q_INIT_RESOURCE(measure);
        return true;
    }();
    Q_UNUSED(done)
}

MeasureWidget *MeasureWidget::m_pInstance = nullptr;

// Created on first use and kept for the program's life; only resetForTest deletes it.
MeasureWidget *MeasureWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new MeasureWidget;
    return m_pInstance;
}

// The next GetInstance builds a fresh widget.
void MeasureWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

void MeasureWidget::setEngineHooksForTest(const EngineHooks &hooks)
{
    g_engineHooks = hooks;
}

// Called from the stop thread, so this runs off the GUI thread.
void MeasureWidget::stopEngine(MachineControl *engine)
{
    if (g_engineHooks.stop)
        g_engineHooks.stop(engine);
    else
        engine->MachineStop();
}

MeasureWidget::MeasureWidget(QWidget *parent)
    : IFunWidget(parent)
    , m_holeInUse(kHoles, false)
    , ui(new Ui::MeasureWidget)
{
    initMeasureResources();
    ui->setupUi(this);
    QFont lidFont(QStringLiteral("Arial"));
    lidFont.setPointSize(kLidLabelPointSize);
    ui->lidLabel->setFont(lidFont);

    createSampleList();
    m_curves.m_yMax = CurveStore::kMinYMax;
    // Copied in hole order, so m_curveColors[h] is hole h's colour.
    for (const QColor &color : kCurveColors)
        m_curveColors << color;
    initTabwidget();
}

MeasureWidget::~MeasureWidget()
{
    // A running run's engine gets its stop started here; then every queued run, this one included,
    // is waited for in releaseFinishedRuns(true) before its engine is deleted.
    if (m_machineControl) {
        if (m_testStatus == STATUS_RUNNING && m_stopThread && !m_stopThread->isRunning())
            m_stopThread->start();
        m_finishedRuns << FinishedRun{m_machineControl, m_stopThread};
        m_machineControl = nullptr;
        m_stopThread = nullptr;
    }
    releaseFinishedRuns(true);
    qDeleteAll(m_sampleList);
    delete m_resultPixmap;
    delete m_resultModel;
    delete ui;
}

// The widget owns these 16 records; index h is hole h, so tube t's FAM record is t and its HEX
// record t + 8.
void MeasureWidget::createSampleList()
{
    qDeleteAll(m_sampleList);
    m_sampleList.clear();
    for (int h = 0; h < kHoles; ++h)
        m_sampleList << new SampleInfoModel(nullptr);
}

void MeasureWidget::initSampleList()
{
    // Empties the curves and resets every record before the next run.
    m_curves.prepare();
    for (SampleInfoModel *record : m_sampleList)
        record->initModel();
}

// Tube t (0-based) maps to the button named SelectChannel1 to SelectChannel8; chartButton uses the
// same names with a "_2" suffix.
QToolButton *MeasureWidget::tubeButton(int tube) const
{
    return findChild<QToolButton *>(QStringLiteral("SelectChannel%1").arg(tube + 1));
}

QToolButton *MeasureWidget::chartButton(int tube) const
{
    return findChild<QToolButton *>(QStringLiteral("SelectChannel%1_2").arg(tube + 1));
}

// ------------------------------------------------------------------ frame

void MeasureWidget::initWidget()
{
    ui->retranslateUi(this);
    m_totalTime = -1;
    ui->stackedWidget->setCurrentIndex(kPageLoading);
    m_isAllowUiJump = true;
    initSampleList();

    // The groups are rebuilt on every call, so the old ones go first and each button stays in one
    // group with one connection.
    delete m_tubeGroup;
    m_tubeGroup = new QButtonGroup(this);
    delete m_curveGroup;
    m_curveGroup = new QButtonGroup(this);
    // Non-exclusive, so several tubes' curves can be shown at once.
    m_curveGroup->setExclusive(false);
    for (int t = 0; t < kTubes; ++t) {
        m_tubeGroup->addButton(tubeButton(t), t);
        m_curveGroup->addButton(chartButton(t), t);
    }
    connect(m_tubeGroup, SIGNAL(buttonClicked(int)), this, SLOT(onBtnJudge(int)));
    connect(m_curveGroup, SIGNAL(buttonClicked(int)), this, SLOT(onBtnPaint(int)));

    // Paint events of the chart frame and the legend label reach eventFilter, which draws them.
    ui->frame->installEventFilter(this);
    ui->SameInfoLabel->installEventFilter(this);

    ui->progressWater->setUsedColor(kWaterUsedColor);
    ui->progressWater->setBorderColor(kWaterBorderColor);
    ui->progressWater->setBorderWidth(kWaterBorderWidth);
    ui->progressWater->setWaterDensity(kWaterDensity);

    m_testStatus = STATUS_IDLE;
    updateBtnEnable();
    m_pcrArg = 0;
}

void MeasureWidget::updateWidget(QVariant)
{
    updateBtnEnable();
}

// The screen never holds the user back from leaving.
bool MeasureWidget::isQuit(bool)
{
    return true;
}

QString MeasureWidget::getNameStr()
{
    return tr("实验");
}

int MeasureWidget::getTestStatus() const
{
    return m_testStatus;
}

int MeasureWidget::showMessage(const char *text, int style)
{
    // Runs the box modally and returns its result; callers treat 1 as confirmed. tr() translates
    // the text marked with QT_TR_NOOP under this class's context.
    MessageDialog *box = new MessageDialog(tr(text), style, true, QString(), nullptr);
    return box->exec();
}

// ------------------------------------------------------------------ loading

void MeasureWidget::updateBtnEnable()
{
    // TubeLoading derives each tube's loaded state and text, the holes in use, the run's argument
    // and both buttons' enable states from the records.
    const TubeLoading::Result result = TubeLoading::update(m_sampleList, m_testStatus == STATUS_RUNNING);
    for (int t = 0; t < kTubes; ++t) {
        QToolButton *button = tubeButton(t);
        if (!result.tubeLoaded[t]) {
            button->setText(QString::number(t + 1));
            button->setStyleSheet(tr("background-image: url(:/Channel_Unselection);"));
        } else {
            button->setStyleSheet(
                QStringLiteral("font: normal 15px;color:#FFFFFF;background-image: url(:/Channel_Selection);"));
            button->setText(result.tubeText[t]);
        }
    }
    m_holeInUse = result.holeInUse;
    // Every hole in use is shown by default.
    for (int h = 0; h < kHoles; ++h)
        m_curves.m_curveShown[h] = result.holeInUse[h];
    m_pcrArg = result.pcrArg;
    ui->btnStart->setEnabled(result.startEnabled);
    ui->btnReport->setEnabled(result.reportEnabled);
}

void MeasureWidget::onBtnJudge(int tube)
{
    if (tube >= m_sampleList.count()) {
        qDebug() << "void MeasureWidget::onBtnJudge(int)";
        qDebug() << "@ERR: index3 > m_sampleList.count()";
        return;
    }
    // Opens the sample editor on tube `tube`'s record.
    emit switchDialogWidget(IDialogWidget::DLG_SAMPLE_EDIT,
                            QVariant(SampleEditArg::toPayload(m_sampleList[tube], tube)));
    emit sendCmd(CMD_SHUTDOWN_BTN_HIDE, QVariant(true));
}

// ------------------------------------------------------------------ run

void MeasureWidget::releaseFinishedRuns(bool waitForAll)
{
    // Walks backwards so removeAt does not skip the next entry. Without waitForAll, runs whose
    // stop thread is still running stay queued for a later call.
    for (int i = m_finishedRuns.size() - 1; i >= 0; --i) {
        const FinishedRun run = m_finishedRuns[i];
        if (run.stopThread && run.stopThread->isRunning()) {
            if (!waitForAll)
                continue;
            // Blocks the GUI thread until that engine's stop has returned.
            run.stopThread->wait();
        }
        // The stop thread has returned (or never ran): nothing uses the engine any more.
        delete run.stopThread;
        delete run.engine;
        m_finishedRuns.removeAt(i);
    }
}

void MeasureWidget::on_btnStart_clicked()
{
    // Resets the supervisor's state; m_supervising lets the temperature and state handlers pass
    // reports to it.
    m_supervisor.startRun();
    m_supervising = true;
    m_timeSeqStarted = false;
    ui->btnRunStop_2->hide();
    ui->progressWater->show();
    m_resultSaved = false;

    // Each tube's HEX record takes the FAM record's panel, sample and patient, so both holes'
    // results carry the same identity.
    for (int t = 0; t < kTubes; ++t) {
        SampleInfoModel *hex = m_sampleList[t + kTubes];
        const SampleInfoModel *tube = m_sampleList[t];
        hex->m_panelType = tube->m_panelType;
        hex->m_sampleId = tube->m_sampleId;
        hex->m_patientId = tube->m_patientId;
    }

    // Duration depends on the run's argument and on how many holes are in use.
    m_totalTime = TubeLoading::runDuration(m_pcrArg, int(m_holeInUse.count(true)));
    startMeasure(m_totalTime);

    // No points yet, so the chart starts empty and is redrawn.
    m_curves.m_pointCount = 0;
    m_curves.m_chartDirty = 1;
    update();

    emit sendCmd(CMD_NTP_SWITCH, QVariant(false));
    ui->stackedWidget->setCurrentIndex(kPageRunning);
    m_isAllowUiJump = false;

    // Holes h and h + 8 share tube h % 8's button; a button is checked when either hole is shown,
    // and this loop never unchecks one.
    for (int h = 0; h < kHoles; ++h) {
        QToolButton *button = chartButton(h % kTubes);
        if (!button->isChecked())
            button->setChecked(m_curves.m_curveShown[h]);
    }
    for (int t = 0; t < kTubes; ++t) {
        QToolButton *button = chartButton(t);
        if (button->isChecked()) {
            const QString id = m_sampleList[t]->m_sampleId;
            // For example "AB" stays as it is, while "ABC" becomes "A...".
            button->setText(id.size() < kShortIdLength ? id : id.left(1) + QStringLiteral("..."));
        } else {
            button->setEnabled(false);
            button->setText(QString::number(t + 1));
        }
    }

    // The previous run's engine goes once its stop has returned.
    if (m_machineControl)
        m_finishedRuns << FinishedRun{m_machineControl, m_stopThread};
    // Non-blocking: only earlier runs whose stop has returned are deleted now.
    releaseFinishedRuns(false);
    // Each run gets its own engine and stop thread, bound to each other.
    m_machineControl = new MachineControl(PCR_ARG_t(m_pcrArg), nullptr);
    m_stopThread = new MachineStop_HeatThread(this, m_machineControl);

    emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(false));
    emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(false));
    m_testStatus = STATUS_RUNNING;
    emit sendCmd(CMD_SHUTDOWN_BTN_HIDE, QVariant(true));

    ui->btnRunStop->setStyleSheet(tr("background-image: url(:/btnstop);"));
    ui->btnRunStop->setText(tr("停止"));

    connect(m_machineControl, SIGNAL(readFluoreSig(QVariant)), this, SLOT(ReadFloureEventHandle(QVariant)));
    connect(m_machineControl, SIGNAL(stopMachine(bool)), this, SLOT(MachineStopSta(bool)));
    connect(m_machineControl, SIGNAL(sendHeatTemp(double)), this, SLOT(DealHeatTemp(double)));
    connect(m_machineControl, SIGNAL(sendLidTemp(double)), this, SLOT(DealLidTemp(double)));
    connect(m_machineControl, SIGNAL(sendTestState(QVariant)), this, SLOT(DealTestStatue(QVariant)));

    // Bit h is set for each hole in use; holes 0 and 8 give 0x0101, that is 257.
    unsigned short mask = 0;
    for (int h = 0; h < kHoles; ++h) {
        if (m_holeInUse[h])
            mask |= (1u << h);
    }
    qDebug() << "thsi ch is :" << QString::number(mask);
    if (g_engineHooks.start)
        g_engineHooks.start(m_machineControl, mask);
    else
        m_machineControl->MachineStart(mask);

    ui->rulerTemp->show();
    ui->lidLabel->show();
    ui->SameInfoLabel->hide();
    ui->rulerTemp->setAnimation(true);
    ui->rulerTemp->setBarColor(kGaugeBarColor);

    // Deleting the previous run's timer also stops it.
    delete m_tempTimer;
    m_tempTimer = new QTimer(this);
    m_tempTimer->setInterval(Clock::interval(kGaugeRefreshMs));
    connect(m_tempTimer, SIGNAL(timeout()), this, SLOT(updateTempValue()));
    m_tempTimer->start();
}

// -1 means no known duration: no countdown is shown.
void MeasureWidget::startMeasure(int seconds)
{
    m_remainTime = seconds;
    if (seconds == -1)
        return;
    m_countdownFrom = seconds;
    m_countdownStartMs = Clock::elapsedMs();
    delete m_countdownTimer;
    m_countdownTimer = new QTimer(this);
    m_countdownTimer->setInterval(Clock::interval(kCountdownMs));
    connect(m_countdownTimer, SIGNAL(timeout()), this, SLOT(showtimerHandle()));
    m_countdownTimer->start();
    // Shows the first value at once instead of after the first tick.
    showtimerHandle();
}

void MeasureWidget::showtimerHandle()
{
    // Seconds that passed on the program clock, not ticks counted: a late
    // tick must not slow the countdown, nor early ones (on a PC whose
    // simulated time slows down) hurry it.
    const qint64 passedMs = Clock::elapsedMs() - m_countdownStartMs;
    // Rounds elapsed time to the nearest second. Example from 600: at 0 ms it shows 599; at 1400
    // ms (1400+500)/1000 = 1, so 598.
    m_remainTime = m_countdownFrom - 1 - int((passedMs + kCountdownMs / 2) / kCountdownMs);
    if (m_remainTime >= 0) {
        ui->progressWater->setValue(m_remainTime);
        ui->progressWater->setMaxValue(m_totalTime);
        return;
    }
    // The run itself goes on until the engine reports its end.
    m_remainTime = -1;
    // Stops the timer once the count has gone below zero.
    if (m_countdownTimer && m_countdownTimer->isActive())
        m_countdownTimer->stop();
}

void MeasureWidget::updateTempValue()
{
    // Example: 37.46 is shown as 37.5; 105 is shown as 100; 12 is shown as 20.
    const double block = m_supervisor.m_blockTemp;
    double shown;
    if (block > kGaugeTop)
        shown = kGaugeTop;
    else if (block < kGaugeBottom)
        shown = kGaugeBottom;
    else
        shown = std::round(block * 10.0) / 10.0;
    ui->rulerTemp->setValue(shown);
    ui->lidLabel->setText(QStringLiteral("lid:") + QString::number(m_supervisor.m_lidTemp, 'f', 1));
}

void MeasureWidget::showResultsButtonByScan()
{
    // The button ends shown when some shown hole is found while results are saved; otherwise each
    // unshown hole hides it, and with every hole shown and no results it is left as it is.
    for (int h = 0; h < kHoles; ++h) {
        if (!m_curves.m_curveShown[h]) {
            ui->btnRunStop_2->hide();
        } else if (m_resultSaved) {
            ui->btnRunStop_2->show();
            break;
        }
    }
}

void MeasureWidget::stopTest()
{
    // The chart is redrawn on its next paint.
    m_curves.m_chartDirty = 1;
    showResultsButtonByScan();
    ui->progressWater->hide();
    if (m_tempTimer && m_tempTimer->isActive())
        m_tempTimer->stop();
    ui->btnRunStop->setStyleSheet(tr("background-image: url(:/back_unChecked);"));
    ui->btnRunStop->setText(tr("返回"));
    m_testStatus = STATUS_STOPPED;
    // The stop switches the heaters off: nothing left for the checks to stop.
    m_supervising = false;
    // Starting it while it runs does nothing.
    if (m_stopThread)
        m_stopThread->start(QThread::InheritPriority);
    if (m_countdownTimer && m_countdownTimer->isActive())
        m_countdownTimer->stop();
    ui->progressWater->setValue(0);
    ui->progressWater->stop();
    ui->rulerTemp->hide();
    ui->lidLabel->hide();
    ui->SameInfoLabel->show();
}

void MeasureWidget::on_btnRunStop_clicked()
{
    m_curves.m_chartDirty = 1;
    // While running, the button asks before stopping; otherwise it acts as back and resets the
    // screen for a new loading.
    if (m_testStatus == STATUS_RUNNING) {
        // A result of 1 is the user's yes.
        if (showMessage(QT_TR_NOOP("是否停止实验？试剂将作废!"), MessageDialog::STYLE_YES_NO) == 1) {
            stopTest();
            // The reserved reagents are dropped, not booked.
            m_reagentItemList.clear();
        }
        return;
    }
    // Clears every hole's selection so the next loading starts from nothing.
    for (int h = 0; h < kHoles; ++h) {
        m_curves.m_curveShown[h] = false;
        m_holeInUse[h] = false;
    }
    for (int t = 0; t < kTubes; ++t) {
        chartButton(t)->setEnabled(true);
        chartButton(t)->setChecked(false);
    }
    initWidget();
    ui->stackedWidget->setCurrentIndex(kPageLoading);
    emit sendCmd(CMD_NTP_SWITCH, QVariant(true));
    m_isAllowUiJump = true;
    emit sendCmd(CMD_SHUTDOWN_BTN_HIDE, QVariant(false));
}

void MeasureWidget::MachineStopSta(bool done)
{
    // A false report is ignored; only a finished engine ends the run here.
    if (!done)
        return;
    // Saved results let the results button show and the threshold line be drawn.
    m_resultSaved = true;
    // The engine reports its end once its heaters are off.
    m_supervising = false;
    showResultsButtonByScan();
    ui->progressWater->hide();
    if (m_machineControl) {
        // Later readings from this engine no longer reach the chart or the analysis.
        disconnect(m_machineControl, SIGNAL(readFluoreSig(QVariant)), this, SLOT(ReadFloureEventHandle(QVariant)));
        disconnect(m_machineControl, SIGNAL(stopMachine(bool)), this, SLOT(MachineStopSta(bool)));
    }
    ui->btnRunStop->setStyleSheet(tr("background-image: url(:/back_unChecked);"));
    ui->btnRunStop->setText(tr("返回"));
    m_testStatus = STATUS_FINISHED;
    ui->progressWater->setValue(0);
    ui->progressWater->stop();

    // Each listed item's count drops by one per entry, so an item listed twice drops by two.
    ReagentRecord *stock = ReagentRecord::GetInstance();
    for (const QString &item : qAsConst(m_reagentItemList))
        stock->setReagentItemCount(item, stock->getReagentItemCount(item) - 1);
    m_reagentItemList.clear();

    // The countdown is stopped only when the user confirms the box.
    if (showMessage(QT_TR_NOOP("实验完成!"), MessageDialog::STYLE_CONFIRM) == 1) {
        if (m_countdownTimer && m_countdownTimer->isActive())
            m_countdownTimer->stop();
    }
    ui->rulerTemp->hide();
    ui->lidLabel->hide();
    ui->SameInfoLabel->show();
}

void MeasureWidget::on_btnRunStop_2_clicked()
{
    // Table and picture are rebuilt on every visit to the results page.
    ui->stackedWidget->setCurrentIndex(kPageResults);
    emit sendCmd(CMD_NTP_SWITCH, QVariant(true));
    m_isAllowUiJump = false;
    Results_data();
    Results_line();
}

void MeasureWidget::on_btnBackRun_clicked()
{
    ui->stackedWidget->setCurrentIndex(kPageRunning);
    m_isAllowUiJump = false;
    m_curves.m_chartDirty = 1;
}

void MeasureWidget::on_btnReport_clicked()
{
    // Marks the screen as left before switching to the review screen.
    m_testStatus = STATUS_LEFT;
    emit switchFunctionWidget(WGT_REVIEW, QVariant(-1));
}

void MeasureWidget::on_btnReagentInput_clicked()
{
    m_testStatus = STATUS_LEFT;
    emit switchDialogWidget(IDialogWidget::DLG_REAGENT_INPUT, QVariant(-1));
}

void MeasureWidget::on_StealthButton_clicked()
{
    if (!ui->rulerTemp->isHidden()) {
        ui->rulerTemp->hide();
        ui->lidLabel->hide();
        ui->SameInfoLabel->show();
    } else {
        ui->rulerTemp->show();
        ui->lidLabel->show();
        ui->SameInfoLabel->hide();
    }
}

// ------------------------------------------------------------------ supervision

void MeasureWidget::applyVerdict(const RunSupervisor::Verdict &verdict)
{
    // A verdict without stop changes nothing. With a stop, the run ends first, then the optional
    // message; confirmed() is called only when the user accepts it.
    if (!verdict.stop)
        return;
    stopTest();
    if (!verdict.message)
        return;
    if (showMessage(verdict.message, MessageDialog::STYLE_CONFIRM) == 1)
        RunSupervisor::confirmed(verdict);
}

// Readings still queued once the engine's stop is ordered or done are not
// judged: the first fault's box is the run's only one. Whatever else ends the
// run leaves the engine heating, so the checks go on.
void MeasureWidget::DealHeatTemp(double t)
{
    if (m_supervising)
        applyVerdict(m_supervisor.DealHeatTemp(t));
}

void MeasureWidget::DealLidTemp(double t)
{
    if (m_supervising)
        applyVerdict(m_supervisor.DealLidTemp(t));
}

void MeasureWidget::DealTestStatue(QVariant state)
{
    if (m_supervising)
        applyVerdict(m_supervisor.DealTestStatue(state.toInt()));
}

// ------------------------------------------------------------------ readings

void MeasureWidget::ReadFloureEventHandle(QVariant vRowInfo)
{
    // A read still queued when the run was stopped must not make it a finished run.
    if (m_testStatus == STATUS_STOPPED) {
        qDebug() << "reading of a stopped run dropped";
        return;
    }
    const QVector<int> readings = vRowInfo.value<QVector<int>>();
    // True only for the 40th reading.
    const bool last = m_curves.ReadFloureEvent(readings);
    update();
    ui->frame->update();
    if (!last)
        return;
    SampleInfoModel *records[kHoles];
    for (int h = 0; h < kHoles; ++h)
        records[h] = m_sampleList[h];
    // The analysis hands over each record it finishes; copies made here are what is stored and
    // uploaded, so later changes to m_sampleList do not reach them.
    std::vector<std::unique_ptr<SampleInfoModel>> finished;
    RunAnalysis::analyse(m_curves, records,
                         [&finished](SampleInfoModel &record) {
                             finished.push_back(std::make_unique<SampleInfoModel>(nullptr));
                             *finished.back() = record;
                         },
                         Clock::now());
    QList<SampleInfoModel *> run;
    for (const auto &record : finished)
        run << record.get();
    SampleInfoAccess access(nullptr);
    // The run is inserted as a whole, so a failure counts every record of the run as not stored.
    const int notStored = access.addRun(run) ? 0 : run.size();
    // Results count as saved when the analysis finished at least one record.
    m_resultSaved = !finished.empty();
    emit sendCmd(CMD_COMMIT_DB, QVariant(-1));
    for (auto &record : finished) {
        // The receiver owns the copy.
        emit sendCmd(CMD_SINGLE_SAMPLE_UPLOAD, QVariant::fromValue(reinterpret_cast<quintptr>(record.release())));
    }
    // The results stay on screen and printable; the user must know they are not kept.
    if (notStored > 0) {
        qDebug() << "results not stored:" << notStored << "records of this run failed to insert";
        showMessage(QT_TR_NOOP("结果保存失败！请打印或记录本次结果。"), MessageDialog::STYLE_CONFIRM);
    }
}

// ------------------------------------------------------------------ link events

// Line noise, or a board still busy with an older sequence, can report the
// end of a sequence that this run never started.
bool MeasureWidget::sequenceEventAskedFor(int id, int status) const
{
    // Only a run that received its duration through WS_GET_TIMES has a sequence whose end can be
    // reported.
    if (m_timeSeqStarted)
        return true;
    if (LinkLog::eventLine())
        qDebug() << "sequence event" << id << "status" << status << "ignored: this run started no timing sequence";
    return false;
}

void MeasureWidget::serialEventHandle(int id, QVariant data)
{
    const QByteArray frame = data.toByteArray();
    // A negative status means the frame carries no status byte.
    const int status = LinkFrame::field(frame, WS_FRAME_STATUS_BYTE);
    switch (id) {
    case WS_GET_TIMES:
        // Only a running run takes its duration; -1 means no timing sequence, and the back and
        // home buttons come back at once.
        if (m_testStatus != STATUS_RUNNING)
            return;
        qDebug() << "WS_GET_TIMES";
        m_totalTime = data.toInt();
        if (m_totalTime != -1) {
            m_timeSeqStarted = true;
            emit sendCmd(CMD_START_TIMESEQ, QVariant(0));
        } else {
            emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(true));
            emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(true));
        }
        return;
    case WS_TIMESEQ_DONE:
        if (m_testStatus != STATUS_RUNNING || !sequenceEventAskedFor(id, status))
            return;
        if (status < 0) {
            if (LinkLog::eventLine())
                qDebug() << "sequence report without status ignored";
            return;
        }
        // Status 1 is the sequence's end and 2 a sequence file error; any other status is ignored
        // and the sequence stays started.
        if (status == 1) {
            qDebug() << "WS_TIMESEQ_DONE";
            m_timeSeqStarted = false;
            m_testStatus = STATUS_FINISHED;
            // Only a confirmed box returns to the main menu.
            if (showMessage(QT_TR_NOOP("实验完成!"), MessageDialog::STYLE_CONFIRM) == 1) {
                emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(true));
                emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(true));
                emit switchFunctionWidget(WGT_MAINMENU, QVariant(-1));
            }
        } else if (status == 2) {
            qDebug() << "timefile err";
            m_timeSeqStarted = false;
            m_testStatus = STATUS_TIMESEQ_FILE_ERROR;
            emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(true));
            emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(true));
        }
        return;
    case WS_TIMESEQ_TIMEOUT:
        if (m_testStatus != STATUS_RUNNING || !sequenceEventAskedFor(id, status))
            return;
        qDebug() << "WS_TIMESEQ_TIMEOUT";
        m_timeSeqStarted = false;
        m_testStatus = STATUS_TIMESEQ_TIMEOUT;
        emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(true));
        emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(true));
        return;
    case WS_STOP_TEST_DONE:
        // Answers only a stop that stopTest ordered.
        if (m_testStatus != STATUS_STOPPED)
            return;
        qDebug() << "WS_STOP_TEST_DONE";
        emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(true));
        emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(true));
        emit switchFunctionWidget(WGT_MAINMENU, QVariant(-1));
        return;
    case WS_ITEM_TEST_DATA:
        if (m_testStatus == STATUS_RUNNING && LinkLog::eventLine())
            qDebug() << "WS_ITEM_TEST_DATA";
        return;
    case WS_MEASURE_30:
        // Set in any state; after it, the cases above that need a running run ignore their events.
        m_testStatus = STATUS_EVENT_30;
        return;
    default:
        if (LinkLog::eventLine())
            qDebug() << "virtual void MeasureWidget::serialEventHandle(int, QVariant)"
                     << "default...";
        return;
    }
}

// ------------------------------------------------------------------ paint hooks

bool MeasureWidget::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        if (obj == ui->frame && ui->stackedWidget->currentIndex() == kPageRunning) {
            // Redraws the cached picture only when the chart changed or the frame was resized;
            // every other paint just copies it.
            if (m_curves.m_chartDirty == 1 || m_chartPixmap.size() != ui->frame->size()) {
                Paint();
                m_curves.m_chartDirty = 0;
            }
            QPainter painter(ui->frame);
            painter.drawPixmap(0, 0, m_chartPixmap);
        } else if (obj == ui->SameInfoLabel) {
            labelPaint();
        }
    }
    // The base class still sees every event.
    return IFunWidget::eventFilter(obj, event);
}

// ------------------------------------------------------------------ drawing

namespace {

// The plot's scale for a drawing area whose right and bottom edges are w1
// and h1, with `rightMargin` pixels left of the plot on the right.
struct PlotScale
{
    // Example: h1 = 299 gives step 24, bottom 260, y0 236 and plotHeight 216, so value yMax lands
    // at y 20, the plot's top; w1 = 799 with margin 159 gives right 640, plotWidth 585 and xs 15.
    // Value 0 sits one step above the bottom line.
    PlotScale(int w1, int h1, int rightMargin, int yMax)
        : right(w1 - rightMargin)
        , bottom(h1 - kPlotBottomMargin)
        , plotWidth(right - kPlotLeft)
        , step((h1 - kPlotTop - kPlotBottomMargin) / kYDivisions)
        , y0(bottom - step)
        , plotHeight((h1 - kPlotTop - kPlotBottomMargin) - step)
        , xs(plotWidth / double(kChartCycles - 1))
        , ys(plotHeight / double(yMax))
    {
    }
    // Point i is cycle i + 1; with xs 15, point 0 lies on the left edge and point 39 on the right
    // one.
    QPointF point(int i, int value) const { return QPointF(i * xs + kPlotLeft, y0 - value * ys); }
    int thresholdY(double level) const { return int(y0 - ys * level); }

    int right;
    int bottom;
    int plotWidth;
    int step;
    int y0;
    int plotHeight;
    double xs;
    double ys;
};

void drawPlotFrame(QPainter *painter, const PlotScale &scale)
{
    painter->drawLine(kPlotLeft, scale.bottom, scale.right, scale.bottom);
    painter->drawLine(kPlotLeft, kPlotTop, kPlotLeft, scale.bottom);
    painter->drawLine(kPlotLeft, kPlotTop, scale.right, kPlotTop);
    painter->drawLine(scale.right, scale.bottom, scale.right, kPlotTop);
}

QPen curvePen(const QColor &color)
{
    return QPen(QBrush(color), kCurvePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// For a two-channel panel the FAM hole names the FAM item and the HEX hole the HEX item; otherwise
// both holes name the panel.
QString MeasureWidget::itemNameOf(int hole) const
{
    Common *common = Common::GetInstance();
    const PanelType panel = m_sampleList[hole]->m_panelType;
    PanelType fam;
    PanelType hex;
    if (common->isTwoChannelPanel(panel, fam, hex))
        return common->getPanelNameStr(hole < kTubes ? fam : hex);
    return common->getPanelNameStr(panel);
}

// In tube order a tube's HEX curve is drawn over its FAM curve. The picture uses one colour per
// channel, the live chart one per hole.
void MeasureWidget::drawCurves(QPainter *painter, int w1, int h1, int rightMargin, bool tubeOrder, bool picture)
{
    const PlotScale scale(w1, h1, rightMargin, m_curves.m_yMax);
    for (int n = 0; n < kHoles; ++n) {
        const int h = tubeOrder ? kTubeOrder[n] : n;
        if (!m_curves.m_curveShown[h])
            continue;
        m_curvePoints.clear();
        for (int i = 0; i < m_curves.m_pointCount; ++i)
            m_curvePoints << scale.point(i, m_curves.value(m_curves.m_proDataList, h, i));
        // A path needs at least two points.
        if (m_curves.m_pointCount <= 1)
            continue;
        QPainterPath path;
        path.moveTo(m_curvePoints.first());
        for (int i = 1; i < m_curvePoints.size(); ++i)
            path.lineTo(m_curvePoints[i]);
        const QColor color = picture ? (h < kTubes ? kFamPictureColor : kHexPictureColor) : m_curveColors[h];
        painter->setPen(curvePen(color));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    }
}

// Labels the ten y ticks with multiples of a tenth of the ceiling (500, 1000 up to 5000 for 5000)
// and the cycle ticks 1, 4 up to 40.
void MeasureWidget::drawScales(QPainter *painter, int w1, int h1, int rightMargin, int labelWeight)
{
    const PlotScale scale(w1, h1, rightMargin, m_curves.m_yMax);
    QFont font(QString::fromLatin1(kChartFont));
    font.setPointSize(kScalePointSize);
    font.setWeight(kLightWeight);
    painter->setFont(font);

    painter->drawLine(kPlotLeft, scale.y0, kPlotLeft - 4, scale.y0);
    painter->drawText(QRect(4, scale.y0 - 10, 46, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    for (int i = 1; i <= kYDivisions; ++i) {
        // Integer division, so a tick may sit a pixel off the exact tenth.
        const int y = scale.y0 - (i * scale.plotHeight) / kYDivisions;
        painter->drawLine(kPlotLeft, y, kPlotLeft - 4, y);
        painter->drawText(QRect(4, y - 10, 46, 20), Qt::AlignRight | Qt::AlignVCenter,
                          QString::number(int(i * (m_curves.m_yMax / double(kYDivisions)))));
    }

    font.setWeight(labelWeight);
    painter->setFont(font);
    for (int c = 1; c <= kChartCycles; c += kCycleLabelStep) {
        const int x = ((c - 1) * scale.plotWidth) / (kChartCycles - 1) + kPlotLeft;
        painter->drawLine(x, scale.bottom, x, scale.bottom - 4);
        painter->drawText(QRect(x - 10, scale.bottom, 20, 20), Qt::AlignCenter, QString::number(c));
    }
}

void MeasureWidget::Paint()
{
    // Drawn once per change into a picture that every repaint of the frame shows.
    m_chartPixmap = QPixmap(ui->frame->size());
    m_chartPixmap.fill(Qt::transparent);
    const QRect geometry = ui->frame->frameGeometry();
    // Right and bottom edges as the last pixel's coordinates.
    const int w1 = geometry.width() - 1;
    const int h1 = geometry.height() - 1;

    QPainter painter(&m_chartPixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPlotFrame(&painter, PlotScale(w1, h1, kChartRightMargin, m_curves.m_yMax));

    ui->SameInfoLabel->clear();
    // getResultsData appends to this list, which is emptied here.
    m_resultRows.clear();

    drawCurves(&painter, w1, h1, kChartRightMargin, true, false);

    const PlotScale scale(w1, h1, kChartRightMargin, m_curves.m_yMax);
    // The threshold line appears only once results are saved.
    if (m_resultSaved) {
        painter.setPen(QPen(QBrush(Qt::red), 2, Qt::DotLine));
        const int y = scale.thresholdY(m_curves.m_thresholdLine);
        painter.drawLine(kPlotLeft, y, scale.right, y);
    }
    painter.setPen(QPen(QBrush(Qt::black), 2));
    drawScales(&painter, w1, h1, kChartRightMargin, kNormalWeight);
}

void MeasureWidget::labelPaint()
{
    QPainter painter(ui->SameInfoLabel);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawLegendText(&painter);
}

void MeasureWidget::drawLegendText(QPainter *painter)
{
    // One row per shown hole in tube order, each 23 pixels below the last: a coloured square with
    // the tube number in white, then the item name.
    int y = 0;
    for (int h : kTubeOrder) {
        if (!m_curves.m_curveShown[h])
            continue;
        QFont font(QString::fromLatin1(kChartFont));
        font.setPointSize(kLegendPointSize);
        font.setWeight(kLightWeight);
        painter->setFont(font);
        const QColor color = m_curveColors[h];
        painter->setPen(color);
        painter->setBrush(QBrush(color));
        painter->drawRoundedRect(QRect(0, y, kLegendSquare, kLegendSquare), 2, 2, Qt::AbsoluteSize);
        // The whole width of the label, and a name longer than that keeps its start.
        const QRect nameRect(QPoint(kLegendSquare, y), QPoint(ui->SameInfoLabel->width() - 1, y + kLegendTextHeight));
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(itemNameOf(h), Qt::ElideRight, nameRect.width()));
        painter->setPen(QColor(255, 255, 255));
        painter->drawText(QRect(QPoint(0, y), QPoint(kLegendTextHeight, y + kLegendTextHeight)), Qt::AlignCenter,
                          QString::number(h % kTubes + 1));
        y += kLegendRowStep;
    }
}

void MeasureWidget::onBtnPaint(int btn)
{
    // `btn` is a tube: both its holes toggle when both are in use, otherwise the one in use; with
    // neither in use the HEX hole toggles.
    bool *shown = m_curves.m_curveShown;
    if (m_holeInUse[btn] && m_holeInUse[btn + kTubes]) {
        shown[btn] = !shown[btn];
        shown[btn + kTubes] = !shown[btn + kTubes];
    } else if (m_holeInUse[btn]) {
        shown[btn] = !shown[btn];
    } else {
        shown[btn + kTubes] = !shown[btn + kTubes];
    }

    // The ceiling is the largest setyscalemax among shown holes, at least 400.
    int ceiling = kButtonCeilingStart;
    for (int h = 0; h < kHoles; ++h) {
        if (!shown[h])
            continue;
        const int c = m_curves.setyscalemax(h);
        if (ceiling <= c)
            ceiling = c;
    }
    // Below 5000 the ceiling is 5000; otherwise it rounds up to the next hundred, so 5230 gives
    // 5300 and 5300 gives 5400.
    m_curves.m_yMax = ceiling < CurveStore::kMinYMax ? CurveStore::kMinYMax
                                                     : kCeilingStep * (ceiling / kCeilingStep) + kCeilingStep;
    // Draws as many points as hole 0's processed list holds.
    m_curves.m_pointCount = m_curves.m_proDataList[0].size;
    m_curves.m_chartDirty = 1;
    update();
    ui->frame->update();

    bool anyShown = false;
    for (int h = 0; h < kHoles; ++h)
        anyShown = anyShown || shown[h];
    // Hidden while the run button shows its stop text, that is during a run, or when no curve is
    // shown.
    if (!anyShown || ui->btnRunStop->text() == tr("停止"))
        ui->btnRunStop_2->hide();
    else if (m_resultSaved)
        ui->btnRunStop_2->show();
}

void MeasureWidget::initTabwidget()
{
    // Owned by the widget and deleted in the destructor.
    m_resultModel = new QStandardItemModel(nullptr);
    QTableView *view = ui->ResultsTableView;
    view->setModel(m_resultModel);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setFixedHeight(kTableRowHeight);
    view->horizontalHeader()->setHighlightSections(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(kTableRowHeight);
    view->setAutoScroll(false);
    view->installEventFilter(this);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlternatingRowColors(true);
    view->setTextElideMode(Qt::ElideMiddle);
    // One line per row: wrapping at the hyphens of an identifier hides its end.
    view->setWordWrap(false);
    view->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical{  width: 20px;}"));
}

void MeasureWidget::getResultsData()
{
    // Rows follow tube order over the shown holes; the sample ID comes from the tube's FAM record,
    // which the HEX record copied at start.
    for (int h : kTubeOrder) {
        if (!m_curves.m_curveShown[h])
            continue;
        const SampleInfoModel *record = m_sampleList[h];
        const double ct = record->m_ctValue;
        const QString ctText = RecordTexts::shortCtText(ct);
        // Negative for Ct 41, for Ct 0 or for any nonzero result code.
        const bool negative = ct == ScurveFitter::kNegative || ct == 0.0 || record->m_result != 0;
        const QString word = negative ? tr("阴性") : tr("阳性");
        m_resultRows << QStringList{m_sampleList[h % kTubes]->m_sampleId, itemNameOf(h), ctText, word};
    }
}

void MeasureWidget::Results_data()
{
    m_resultModel->clear();
    m_resultModel->setHorizontalHeaderLabels({tr("样本ID"), tr("检测项"), tr("Ct"), tr("结果")});
    for (int c = 0; c < 4; ++c)
        ui->ResultsTableView->setColumnWidth(c, kTableColumnWidths[c]);
    getResultsData();
    for (int r = 0; r < m_resultRows.size(); ++r) {
        const QStringList &row = m_resultRows[r];
        // The Ct text is reparsed, so "32.50" shows as "32.5" and text that is no number shows as
        // "0".
        const QString cells[4] = {row[0], row[1], QString::number(row[2].toDouble()), row[3]};
        for (int c = 0; c < 4; ++c) {
            QStandardItem *item = new QStandardItem(cells[c]);
            // The item name is left-aligned, every other column centred.
            item->setData(int(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter), Qt::TextAlignmentRole);
            m_resultModel->setItem(r, c, item);
        }
    }
}

void MeasureWidget::Results_line()
{
    // The previous run's picture is dropped; the label gets a copy of the new one.
    delete m_resultPixmap;
    m_resultPixmap = new QPixmap(ui->line_label->size());
    m_resultPixmap->fill(Qt::color0);
    QPainter painter(m_resultPixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(QColor(0, 0, 0, 255)), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    drawUsbPrintline(&painter);
    painter.end();
    ui->line_label->setPixmap(*m_resultPixmap);
}

// Same layout as the live chart but with a 19-pixel right margin, holes in hole order, one colour
// per channel, thinner lines and light labels.
void MeasureWidget::drawUsbPrintline(QPainter *painter)
{
    const int w1 = ui->line_label->width() - 1;
    const int h1 = ui->line_label->height() - 1;
    const PlotScale scale(w1, h1, kPictureRightMargin, m_curves.m_yMax);
    drawPlotFrame(painter, scale);
    drawCurves(painter, w1, h1, kPictureRightMargin, false, true);
    if (m_resultSaved) {
        painter->setPen(QPen(QBrush(Qt::red), 1, Qt::DotLine));
        const int y = scale.thresholdY(m_curves.m_thresholdLine);
        painter->drawLine(kPlotLeft, y, scale.right, y);
    }
    painter->setPen(QPen(QBrush(Qt::black), 1.0));
    drawScales(painter, w1, h1, kPictureRightMargin, kLightWeight);
}
