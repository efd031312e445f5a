/*
 * Shows the amplification curve of every hole of one stored run on one chart, with a small table
 * giving sample id, test item, Ct and result for each curve drawn. updateDialog turns the key into
 * a run, loads its rows into m_selection and sets the tube and channel buttons from it; every
 * toggle then goes through dataChanged. Paint draws axes and curves into m_chartPixmap and fills
 * m_rows, which Results_data then copies into the table model, so Paint must run first. The frame
 * only shows the cached pixmap, from the event filter, which redraws it when the frame's size has
 * changed.
 */
#include "records/SampleSplineDlg.h"

#include "measure/SmoothCurveGenerator.h"
#include "records/RecordTexts.h"
#include "records/RunRecords.h"
#include "records/SplineScale.h"
#include "services/Common.h"
#include "services/SystemConfig.h"

#include "ui_SampleSplineDlg.h"

#include <QButtonGroup>
#include <QDebug>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

// One colour per hole, indexed by RunRecords::holeOf of a row's pieId.
const QRgb kPalette[CurveSelection::kHoles] = {
    qRgb(255, 51, 0),    qRgb(0, 153, 51),   qRgb(0, 102, 255),  qRgb(153, 0, 255),
    qRgb(255, 51, 153),  qRgb(0, 255, 255),  qRgb(102, 255, 0),  qRgb(255, 255, 0),
    qRgb(255, 153, 51),  qRgb(51, 255, 153), qRgb(102, 102, 255), qRgb(204, 102, 0),
    qRgb(204, 0, 255),   qRgb(153, 204, 102), qRgb(204, 255, 51), qRgb(204, 0, 0)};

constexpr int kTableRowHeight = 24;
// The table reads at the size of the program's labels, headings included.
const char kTableStyle[] = "QTableView { font: 16px; } QHeaderView::section { font: 16px; padding: 0px; }";
// Sample ID, test item, Ct, result: room for an identifier's start and end,
// a test name's distinguishing words and a Ct with one decimal.
const int kColumnWidths[] = {110, 140, 50, 80};
// The test item column, which gets NameDelegate.
constexpr int kNameColumn = 1;
// Between the chart's right end and the table.
constexpr int kTableGap = 4;

// Test names keep their start, where two tests of one species differ.
class NameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Replaces the view's middle eliding for this column only, so a long name loses its end,
        // not its start.
        option->textElideMode = Qt::ElideRight;
    }
};
// Point size and weight of the axis labels.
constexpr int kTickFontSize = 5;
constexpr int kTickFontWeight = 25;

} // namespace

SampleSplineDlg::SampleSplineDlg(QWidget *parent)
    : IDialogWidget(parent)
    , ui(new Ui::SampleSplineDlg)
    , m_tubeGroup(new QButtonGroup(this))
    , m_channelGroup(new QButtonGroup(this))
    , m_tableModel(new QStandardItemModel(this))
{
    ui->setupUi(this);
    // One QColor per hole, built once from the table.
    for (int hole = 0; hole < CurveSelection::kHoles; ++hole)
        m_palette[hole] = QColor(kPalette[hole]);
    // The ct label and the raw-data button are hidden; on_btnRunStop_2_clicked can still be called
    // as a public slot.
    ui->sampleIdLabel_3->hide();
    ui->btnRunStop_2->hide();

    const QList<QAbstractButton *> tubes{ui->splinetoolButton1, ui->splinetoolButton2, ui->splinetoolButton3,
                                         ui->splinetoolButton4, ui->splinetoolButton5, ui->splinetoolButton6,
                                         ui->splinetoolButton7, ui->splinetoolButton8};
    // Non-exclusive, so any set of tubes can be shown; button ids 0 to 7 are the tube numbers
    // passed to onBtnJudge.
    m_tubeGroup->setExclusive(false);
    for (int tube = 0; tube < tubes.size(); ++tube)
        m_tubeGroup->addButton(tubes.at(tube), tube);
    connect(m_tubeGroup, &QButtonGroup::idClicked, this, &SampleSplineDlg::onBtnJudge);

    // Id 0 is the FAM box and 1 the HEX box; these are the channel numbers passed to
    // onFamHexBtnjudge and CurveSelection.
    m_channelGroup->setExclusive(false);
    m_channelGroup->addButton(ui->famCheckBox, 0);
    m_channelGroup->addButton(ui->hexCheckBox, 1);
    connect(m_channelGroup, &QButtonGroup::idClicked, this, &SampleSplineDlg::onFamHexBtnjudge);

    // The frame's paint events pass through eventFilter, which draws the cached chart.
    ui->frame->installEventFilter(this);
    initTabwidget();
}

SampleSplineDlg::~SampleSplineDlg()
{
    delete ui;
}

void SampleSplineDlg::initTabwidget()
{
    QTableView *view = ui->sampleInfoTableView;
    view->setModel(m_tableModel);
    view->setFrameShape(QFrame::NoFrame);
    // Read-only and unselectable, since the table only displays what Paint collected.
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    QHeaderView *header = view->horizontalHeader();
    header->setSectionsClickable(false);
    // Columns keep the widths set in Results_data, and the headers neither resize nor react to
    // clicks.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setFixedHeight(kTableRowHeight);
    header->setHighlightSections(false);
    view->setStyleSheet(QString::fromLatin1(kTableStyle));
    view->verticalHeader()->setMinimumSectionSize(kTableRowHeight);
    view->verticalHeader()->setDefaultSectionSize(kTableRowHeight);
    view->verticalHeader()->hide();
    view->setAutoScroll(false);
    // Always on, so the table's usable width doesn't change when the rows outgrow its height.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical{  width: 20px;}"));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlternatingRowColors(true);
    // The default for all columns keeps both ends of an identifier; the name column is overridden
    // below.
    view->setTextElideMode(Qt::ElideMiddle);
    // One line per row: wrapping at the hyphens of an identifier hides its end.
    view->setWordWrap(false);
    view->setItemDelegateForColumn(kNameColumn, new NameDelegate(view));
}

void SampleSplineDlg::updateDialog(QVariant data)
{
    m_key = data.toString();
    // An empty key names no run, so the dialog asks to be closed.
    if (m_key.isEmpty()) {
        qDebug() << "virtual void SampleSplineDlg::updateDialog(QVariant)" << "ERR: m_key == STR_INVALID";
        emit sendEvent(DLG_EVENT_CLOSE);
        return;
    }
    qDebug() << "@VNR model key: " << m_key;
    // Only the date and time choose the run; the sample id is logged, but the chart holds the
    // whole run.
    if (!RunRecords::identify(m_key, &m_sampleId, &m_date, &m_time)) {
        qDebug() << "virtual void SampleSplineDlg::updateDialog(QVariant)" << "ERR: num <= 0";
        emit sendEvent(DLG_EVENT_CLOSE);
        return;
    }
    qDebug() << "get_sampleID is" << m_sampleId;

    // Any test model other than 0 counts as debug mode for the selection.
    m_debugMode = SystemConfig::GetInstance()->getTestModel() != 0;
    SystemConfig *config = SystemConfig::GetInstance();
    // The lambda supplies the per-hole correction that CurveSelection uses; it captures the config
    // pointer, not a copy of its values.
    m_selection.load(RunRecords::ofRun(m_date, m_time), m_debugMode,
                     [config](int hole) { return config->getFamHexCorrectiontalk((unsigned char)hole); });

    for (int tube = 0; tube < CurveSelection::kTubes; ++tube) {
        QAbstractButton *button = m_tubeGroup->button(tube);
        // The button keeps its designer text when the selection has none for this tube.
        if (!m_selection.tubeText(tube).isEmpty())
            button->setText(m_selection.tubeText(tube));
        const bool shown = m_selection.holeShown(tube);
        button->setChecked(shown);
        // A tube with no shown hole is unchecked and disabled, so it cannot be toggled on.
        button->setEnabled(shown);
    }
    // setChecked doesn't emit idClicked, so setting the boxes here causes no extra redraw.
    ui->famCheckBox->setChecked(m_selection.channelShown(0));
    ui->hexCheckBox->setChecked(m_selection.channelShown(1));

    // A single redraw after all buttons are set.
    dataChanged();
    qDebug() << "end updateDialog: ";
}

void SampleSplineDlg::onBtnJudge(int btn)
{
    // The selection decides what the toggle means; chart and table are then rebuilt from it.
    m_selection.toggleTube(btn);
    dataChanged();
}

void SampleSplineDlg::onFamHexBtnjudge(int btn)
{
    m_selection.toggleChannel(btn);
    dataChanged();
}

void SampleSplineDlg::on_btnRunStop_2_clicked()
{
    // Raw mode draws row.data unscaled; otherwise proData is multiplied by the selection's gain.
    m_rawData = !m_rawData;
    dataChanged();
}

void SampleSplineDlg::dataChanged()
{
    // Paint fills m_rows, which Results_data reads, so the two cannot swap order; update() then
    // repaints from the cache.
    Paint();
    Results_data();
    ui->frame->update();
}

bool SampleSplineDlg::eventFilter(QObject *obj, QEvent *event)
{
    // Every repaint shows the cached chart; only a change of data or of the
    // frame's size draws it anew.
    if (obj == ui->frame && event->type() == QEvent::Paint && !m_key.isEmpty()) {
        // Covers the first paint and any resize, since the cache matches the frame's size only
        // after Paint.
        if (m_chartPixmap.size() != ui->frame->size()) {
            Paint();
            Results_data();
        }
        QPainter painter(ui->frame);
        painter.drawPixmap(0, 0, m_chartPixmap);
    }
    // The event is always passed on, so the frame's own painting still runs.
    return IDialogWidget::eventFilter(obj, event);
}

int SampleSplineDlg::tableRoom(int width) const
{
    // Example: a chart 799 wide with the table at x 509 leaves 799 - (509 - 4) = 294 pixels for
    // the table and its gap.
    return width - (ui->sampleInfoTableView->x() - kTableGap);
}

void SampleSplineDlg::drawAxes(QPainter *painter, int width, int height, int yMax)
{
    const SplineScale scale(width, height, yMax, tableRoom(width));
    // Only the bottom and left axes are drawn.
    painter->drawLine(SplineScale::kLeft, scale.axisBottom(), scale.axisRight(), scale.axisBottom());
    painter->drawLine(SplineScale::kLeft, SplineScale::kTop, SplineScale::kLeft, scale.axisBottom());
}

void SampleSplineDlg::Paint()
{
    // One less than the frame's size, so the right and bottom pixels stay inside the pixmap.
    const QRect geometry = ui->frame->frameGeometry();
    const int w = geometry.width() - 1;
    const int h = geometry.height() - 1;
    const SplineScale scale(w, h, m_selection.yMax(), tableRoom(w));

    m_chartPixmap = QPixmap(ui->frame->size());
    // Transparent, so the frame's own background shows around the chart.
    m_chartPixmap.fill(Qt::transparent);
    QPainter painter(&m_chartPixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawAxes(&painter, w, h, m_selection.yMax());

    // m_rows is rebuilt together with the curves, so table rows follow drawing order.
    m_rows.clear();
    const QList<RunRecord> rows = RunRecords::ofRun(m_date, m_time);
    for (const RunRecord &row : rows) {
        // Rows hidden by tube or channel leave neither a curve nor a table row.
        if (!m_selection.shows(row))
            continue;
        const double gain = m_rawData ? 1.0 : m_selection.gainOf(row);
        const double *values = m_rawData ? row.data : row.proData;
        m_pointList.clear();
        for (int k = 0; k < RunRecord::kCycles; ++k)
            m_pointList << QPointF(scale.x(k + 1), scale.y(gain * values[k]));
        // The label is hidden; after the loop it holds the Ct of the last curve drawn.
        ui->sampleIdLabel_3->setText(QStringLiteral("ct: ") + QString::number(row.ctValue));

        QPen pen(m_palette[RunRecords::holeOf(row.pieId)], 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A smoothed path through the 40 points rather than straight segments.
        painter.drawPath(SmoothCurveGenerator::generateSmoothCurve(m_pointList, false, 0.5, 16));

        m_rows << QStringList{row.sampleId, Common::GetInstance()->getPanelNameStr(PanelType(row.panelType)),
                              RecordTexts::shortCtText(row.ctValue), RecordTexts::shortResultWord(row.result)};
    }

    painter.setPen(QPen(Qt::red, 2, Qt::DotLine));
    // A red dotted line at kReferenceLevel, 40 units on the value axis.
    const int reference = scale.referenceLine(kReferenceLevel);
    painter.drawLine(SplineScale::kLeft, reference, scale.axisRight(), reference);

    painter.setPen(QPen(Qt::black, 2));
    painter.setFont(QFont(QStringLiteral("Microsoft YaHei"), kTickFontSize, kTickFontWeight, false));
    const int y0 = scale.zeroLine();
    painter.drawLine(SplineScale::kLeft, y0, SplineScale::kLeft - 4, y0);
    painter.drawText(QRect(9, y0 - 10, 50, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    for (int i = 1; i <= SplineScale::kYTicks; ++i) {
        const int y = scale.yTick(i);
        painter.drawLine(SplineScale::kLeft, y, SplineScale::kLeft - 3, y);
        painter.drawText(QRect(5, y - 10, 50, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(scale.yLabel(i)));
    }
    // 14 ticks at cycles 1, 4, ..., 40.
    for (int k = 0; k < SplineScale::kXTicks; ++k) {
        const int x = scale.xTick(k);
        painter.drawLine(x, scale.axisBottom(), x, scale.axisBottom() - 4);
        painter.drawText(QRect(x - 10, scale.axisBottom(), 22, 20), Qt::AlignCenter,
                         QString::number(SplineScale::xLabel(k)));
    }
}

void SampleSplineDlg::Results_data()
{
    // clear() also drops header labels and column count, so both are set again and the column
    // widths reapplied on every fill.
    m_tableModel->clear();
    m_tableModel->setHorizontalHeaderLabels({tr("样本ID"), tr("检测项"), tr("Ct"), tr("结果")});
    QTableView *view = ui->sampleInfoTableView;
    for (int column = 0; column < 4; ++column)
        view->setColumnWidth(column, kColumnWidths[column]);

    const int centred = int(Qt::AlignHCenter | Qt::AlignVCenter);
    for (const QStringList &row : qAsConst(m_rows)) {
        QList<QStandardItem *> items;
        for (int column = 0; column < row.size(); ++column) {
            auto *item = new QStandardItem(row.at(column));
            // The test item is left-aligned to suit NameDelegate's eliding; the other columns are
            // centred.
            item->setData(column == 1 ? int(Qt::AlignLeft | Qt::AlignVCenter) : centred, Qt::TextAlignmentRole);
            items << item;
        }
        m_tableModel->appendRow(items);
    }
}
