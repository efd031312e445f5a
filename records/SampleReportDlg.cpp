/*
 * Builds the printable report of one stored sample and shows it two ways: as a scaled preview of
 * the full page, and as a page with a results table and an amplification chart. updateDialog turns
 * the key into sample id, date and time. It fills a PrintData_t through the get*Info steps and
 * getPrintData/getCurveData, draws the chart and table pixmaps, then has DrawPrintTemplate render
 * the page. getCurveData must run before Results_line because it sets m_curveMax, the top of the
 * chart's value axis. The print button is enabled only while a printer is reported present and no
 * print is pending; serialEventHandle and on_btnPrint_clicked keep those two flags.
 */
#include "records/SampleReportDlg.h"

#include "frame/ControlCmdId.h"
#include "frame/WorkEventId.h"
#include "print/DrawPrintTemplate.h"
#include "records/RecordTexts.h"
#include "records/RunRecords.h"
#include "serialPortProc/LinkLog.h"
#include "services/Common.h"
#include "services/SystemConfig.h"

#include "ui_SampleReportDlg.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Page indices of ui->stackedWidget: 0 holds the table and chart, 1 the page preview.
constexpr int kPageIndexTable = 0;
constexpr int kPageIndexPreview = 1;
// Pixels taken from the preview label's width before the page is scaled, so the scaled page fits
// inside the scroll area.
constexpr int kPreviewMargin = 47;
// Largest 16-bit reading; larger stored values are clamped to it.
constexpr int kReadingMax = 65535;
// Above kFirstCurveMax, axis tops are rounded up in steps of this many.
constexpr int kCurveStep = 100;
constexpr int kFontSize = 6;
constexpr int kTicks = 10;
// The chart plots 40 cycles and labels every third one: 1, 4, ..., 40.
constexpr int kCycles = 40;
constexpr int kCycleTickStep = 3;
// Chart frame insets inside the label.
constexpr int kLeft = 55;
constexpr int kTop = 20;
constexpr int kRightInset = 19;
constexpr int kBottomInset = 39;

} // namespace

SampleReportDlg::SampleReportDlg(QWidget *parent)
    : IDialogWidget(parent)
    , ui(new Ui::SampleReportDlg)
{
    ui->setupUi(this);
    // The dialog opens on the preview page.
    ui->stackedWidget->setCurrentIndex(kPageIndexPreview);
}

SampleReportDlg::~SampleReportDlg()
{
    delete ui;
    delete m_printPixmap;
    delete m_dataPixmap;
    delete m_linePixmap;
}

int SampleReportDlg::curveMaxFor(int largestEnd)
{
    // Example: an end value of 350 keeps 400, 1234 gives 1200 + 100 = 1300, and an exact 1200 also
    // gives 1300, so above 400 the top lies strictly above the end value.
    if (largestEnd <= kFirstCurveMax)
        return kFirstCurveMax;
    return (largestEnd / kCurveStep) * kCurveStep + kCurveStep;
}

ushort SampleReportDlg::reading(double value)
{
    // Imported or downloaded records may hold values no reading can have.
    if (!(value > 0.0))
        return 0;
    // Values at or above 65535 are clamped here rather than left to the ushort cast.
    if (value >= kReadingMax)
        return ushort(kReadingMax);
    // Rounds to the nearest reading: 12.4 gives 12, and 12.6 gives 13.
    return ushort(qRound(value));
}

void SampleReportDlg::updateDialog(QVariant data)
{
    // An empty key cannot name a sample, so the dialog asks to be closed instead of drawing an
    // empty report.
    m_key = data.toString();
    if (m_key.isEmpty()) {
        qDebug() << "virtual void SampleReportDlg::updateDialog(QVariant)" << "ERR: m_key == STR_INVALID";
        emit sendEvent(DLG_EVENT_CLOSE);
        return;
    }
    qDebug() << "@VNR model key: " << m_key;
    // identify splits the key into the sample id, run date and run time that every later query
    // uses; on failure the dialog closes.
    if (!RunRecords::identify(m_key, &m_sampleId, &m_date, &m_time)) {
        qDebug() << "virtual void SampleReportDlg::updateDialog(QVariant)" << "ERR: num <= 0";
        emit sendEvent(DLG_EVENT_CLOSE);
        return;
    }

    // Page-sized canvas for the full printed report; drawUsbPrintTemplate draws into it below.
    m_printPixmap = new QPixmap(DrawPrintTemplate::kPageWidth, DrawPrintTemplate::kPageHeight);
    // The text steps fill headings and labels, while getPrintData and getCurveData add one entry
    // per stored row of this sample, in the same order.
    PrintData_t record;
    getPrintInfo(record);
    getClinicalInfo(record);
    getTestItemInfo(record);
    getResultInfo(record);
    getExplanationResultsInfo(record);
    getHospitalInfo(record);
    getAdressInfo(record);
    getPrintData(record);
    getCurveData(record);

    // Chart and table are drawn from the record before it is rendered into the page; getCurveData
    // has already set m_curveMax for the chart's scale.
    Results_line(record);
    Results_data(record);
    DrawPrintTemplate::GetInstance()->drawUsbPrintTemplate(record, *m_printPixmap);
    // Kept so that record() returns what the page was drawn from.
    m_record = record;

    // The label is handed to the scroll area below, which takes ownership of it.
    m_previewLabel = new QLabel;
    m_previewLabel->resize(ui->scrollAreaWidgetContents->size());
    ui->scrollArea->setWidget(m_previewLabel);
    // Scaled by width only, which keeps the page's aspect ratio; the preview may scroll
    // vertically.
    m_previewLabel->setPixmap(
        m_printPixmap->scaledToWidth(m_previewLabel->width() - kPreviewMargin, Qt::SmoothTransformation));

    updateBtnEnable();
}

void SampleReportDlg::getPrintInfo(PrintData_t &data)
{
    data.title = SystemConfig::GetInstance()->getPrintTitle();
    data.printInfo.clear();
    data.printInfo << tr("样本名") << tr("检测项") << tr("Ct值") << tr("结果判断") << tr("sample ID")
                   << tr("Test item") << tr("Ct Value") << tr("Result");
}

void SampleReportDlg::getClinicalInfo(PrintData_t &data)
{
    data.clinicalInfo << tr("临床表现:") << tr("呕吐拉稀") << tr("Clinical symptom");
}

void SampleReportDlg::getTestItemInfo(PrintData_t &data)
{
    data.testItemInfo.clear();
    data.testItemInfo << tr("检测项目:") << tr("样本类型:") << tr("Test item") << tr("Sample type")
                      << tr("猫细小病毒") << tr("粪便拭纸") << tr("扩增曲线:") << tr("Curve");
}

void SampleReportDlg::getResultInfo(PrintData_t &data)
{
    data.resultInfo.clear();
    data.resultInfo << tr("结果:")
                    << tr("结果判定说明:\n当Ct<38时，结果判定为阳性;\n当Ct>=38或无Ct值时，结果判定为阴性;")
                    << tr("Results") << tr("Ct值：11.92\n阳性");
}

void SampleReportDlg::getExplanationResultsInfo(PrintData_t &data)
{
    data.explanationResultsInfo.clear();
    data.explanationResultsInfo
        << tr("结果说明:\n1.阳性结果：样本中检测到相关病原体核酸;\n2.阴性结果：样本中无相关病原体核酸或超出了检测方法的下限;"
              "\n3.检测结果不直接做为临床确诊或排除病例的依据，仅供医生参考辅助诊断。");
}

void SampleReportDlg::getHospitalInfo(PrintData_t &data)
{
    data.hospitalInfo.clear();
    data.hospitalInfo << tr("医院：") << tr("报告时间：") << tr("Hospital") << tr("Report Date") << tr("检验员：")
                      << tr("主治医生：") << tr("Inspector") << tr("Doctor") << tr("某某动物医院") << tr("2020.01.01")
                      << tr("某某") << tr("某某");
}

void SampleReportDlg::getAdressInfo(PrintData_t &data)
{
    data.addressInfo.clear();
    data.addressInfo << tr("声明：")
                     << tr("该检测报告仅对本次样本负责，结果仅供临床参考。如对检测结果有疑问，请于收到报告后7个工作日与本院联系。")
                     << tr("Notice：")
                     << tr("This report is only responsible for the sample and for clinical reference only. If you have "
                           "any doubt in the results, \n please contact with us within 7 working days after the report "
                           "received.")
                     << tr("医院地址：") << tr("联系电话：") << tr("Address") << tr("Telephone") << tr("某某市某某路1号")
                     << tr("000-00000000");
}

void SampleReportDlg::getPrintData(PrintData_t &data)
{
    data.dataList.clear();
    // Every stored row with this run date, run time and sample id.
    const QList<RunRecord> rows = RunRecords::ofSample(m_date, m_time, m_sampleId);
    for (const RunRecord &row : rows) {
        // Columns are test item name, Ct text, result word and sample id; drawUsbSampleDataRow
        // shows only the first three.
        data.dataList << QStringList{Common::GetInstance()->getPanelNameStr(PanelType(row.panelType)),
                                     RecordTexts::ctText(row.ctValue), RecordTexts::reportResultWord(row.result),
                                     m_sampleId};
    }
    qDebug() << "data.dataList.size() is " << QString::number(data.dataList.size());
}

void SampleReportDlg::getCurveData(PrintData_t &data)
{
    data.CurveData.clear();
    const QList<RunRecord> rows = RunRecords::ofSample(m_date, m_time, m_sampleId);
    // Starting at kFirstCurveMax keeps the axis top at 400 or more, even for flat curves or no
    // rows.
    int largest = kFirstCurveMax;
    for (const RunRecord &row : rows) {
        // Only the last cycle's value feeds the axis top, read through reading() so it matches the
        // clamped values that are plotted.
        largest = qMax(largest, int(reading(row.proData[RunRecord::kCycles - 1])));
        QList<ushort> curve;
        for (double value : row.proData)
            curve << reading(value);
        data.CurveData << curve;
    }
    // Example: end values 350 and 1234 give a largest value of 1234 and an axis top of 1300.
    m_curveMax = curveMaxFor(largest);
    qDebug() << "data.CurveData.append(list) is " << QString::number(largest);
}

void SampleReportDlg::Results_data(PrintData_t &data)
{
    // Each call replaces the previous pixmap; the pointer is deleted again in the destructor.
    delete m_dataPixmap;
    m_dataPixmap = new QPixmap(ui->Reselts_label->size());
    m_dataPixmap->fill(Qt::white);
    {
        // The painter lives inside this block so painting ends before the pixmap is copied into
        // the label.
        QPainter painter(m_dataPixmap);
        drawDataPaint(&painter, data);
    }
    ui->Reselts_label->setPixmap(*m_dataPixmap);
}

void SampleReportDlg::drawDataPaint(QPainter *painter, PrintData_t &data)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Microsoft YaHei"), kFontSize);
    font.setStyleStrategy(QFont::PreferBitmap);
    painter->setFont(font);
    painter->setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    // With no rows nothing is drawn, and the label stays white.
    const int rows = data.dataList.size();
    if (rows == 0)
        return;
    const int height = m_dataPixmap->height();
    // A short list fills the upper half; eight rows or more share the height.
    const int step = rows < 8 ? height / (2 * rows) : height / rows;
    // Example: a pixmap 320 high with 2 rows gives a step of 80, rows at y 0 and 80; 10 rows give
    // a step of 32.
    for (int i = 0; i < rows; ++i)
        drawUsbSampleDataRow(painter, i * step, data.dataList.at(i));
}

void SampleReportDlg::drawUsbSampleDataRow(QPainter *painter, int y, QStringList row)
{
    const int w = m_dataPixmap->width();
    // Each row's text box is a sixteenth of the pixmap's height, whatever the step between rows.
    const int h = m_dataPixmap->height() / 16;
    // The name box starts at 0 and is w/3 + w/8 wide, overlapping the Ct box; Ct and result are
    // centred in the middle and right thirds.
    painter->drawText(QRect(0, y, w / 3 + w / 8, h), Qt::AlignLeft | Qt::AlignVCenter, row.value(0));
    painter->drawText(QRect(w / 3, y, w / 3, h), Qt::AlignCenter, row.value(1));
    painter->drawText(QRect(w / 3 + w / 3, y, w / 3, h), Qt::AlignCenter, row.value(2));
}

void SampleReportDlg::Results_line(PrintData_t &data)
{
    delete m_linePixmap;
    m_linePixmap = new QPixmap(ui->line_label->size());
    m_linePixmap->fill(Qt::white);
    {
        QPainter painter(m_linePixmap);
        drawLinePaint(&painter, data);
    }
    ui->line_label->setPixmap(*m_linePixmap);
}

void SampleReportDlg::drawLinePaint(QPainter *painter, PrintData_t &data)
{
    // Width and height are one less than the pixmap's, so lines at the far edges stay inside it.
    const int w = m_linePixmap->width() - 1;
    const int h = m_linePixmap->height() - 1;
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Microsoft YaHei"), kFontSize);
    font.setStyleStrategy(QFont::PreferBitmap);
    painter->setFont(font);
    painter->setPen(QPen(Qt::black, 1.0));

    // The frame is inset 55 px left, 20 top, 19 right and 39 bottom; the bottom inset holds the
    // cycle labels.
    const int bottom = h - kBottomInset;
    const int right = w - kRightInset;
    painter->drawLine(kLeft, bottom, right, bottom);
    painter->drawLine(kLeft, kTop, kLeft, bottom);
    painter->drawLine(kLeft, kTop, right, kTop);
    painter->drawLine(right, bottom, right, kTop);

    // Headroom is a tenth of the inner height, and the plot rises from y0 to exactly kTop: y0 -
    // plotHeight = (h - 39 - headroom) - (h - 59 - headroom) = 20. Example: h = 259 gives headroom
    // 20, plotHeight 180, bottom 220 and y0 200.
    const int headroom = (h - 59) / 10;
    const int plotHeight = h - 59 - headroom;
    const int y0 = bottom - headroom;
    // Cycle 1 sits at kLeft and cycle 40 at kLeft + w - 74 = w - 19, the frame's right side.
    const double xStep = (w - 74) / double(kCycles - 1);
    // Pixels per reading unit, so a reading equal to m_curveMax lands on kTop; m_curveMax is at
    // least 400, so the division never sees zero.
    const double scale = double(plotHeight) / m_curveMax;

    for (int i = 0; i < data.CurveData.size(); ++i) {
        const QList<ushort> &curve = data.CurveData.at(i);
        // m_pointList is reused for every curve and cleared first, so no points carry over between
        // curves.
        m_pointList.clear();
        for (int k = 0; k < curve.size() && k < kCycles; ++k)
            m_pointList << QPointF(kLeft + k * xStep, y0 - curve.at(k) * scale);
        if (m_pointList.isEmpty())
            continue;
        // The first stored row is drawn in dark blue and every later one in cyan.
        const QColor colour = i == 0 ? QColor(0, 0, 128) : QColor(0, 255, 255);
        painter->setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        QPainterPath path(m_pointList.first());
        for (const QPointF &point : qAsConst(m_pointList))
            path.lineTo(point);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    }

    painter->setPen(QPen(Qt::black, 2));
    painter->setFont(QFont(QStringLiteral("Microsoft YaHei"), kFontSize, QFont::Light));
    painter->drawLine(kLeft, y0, kLeft - 4, y0);
    // The zero tick and its label stand at y0, headroom pixels above the frame's bottom line.
    painter->drawText(QRect(4, y0 - 10, 46, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    for (int i = 1; i <= kTicks; ++i) {
        // Ten ticks split plotHeight evenly; labels use integer division, so an axis top of 1300
        // gives 130, 260, ..., 1300.
        const int u = y0 - plotHeight * i / kTicks;
        painter->drawLine(kLeft, u, kLeft - 3, u);
        painter->drawText(QRect(4, u - 10, 46, 20), Qt::AlignRight | Qt::AlignVCenter,
                          QString::number(i * m_curveMax / kTicks));
    }
    // Cycle ticks at 1, 4, ..., 40 use the same x mapping as the curve points, but in integers.
    for (int n = 1; n <= kCycles; n += kCycleTickStep) {
        const int x = kLeft + (n - 1) * (w - 74) / (kCycles - 1);
        painter->drawLine(x, bottom, x, bottom - 4);
        painter->drawText(QRect(x - 10, bottom, 22, 20), Qt::AlignCenter, QString::number(n));
    }
}

void SampleReportDlg::updateBtnEnable()
{
    // Both conditions are needed: a printer reported by WS_PRINTER_CHECK, and no print still
    // waiting for WS_PRINT_DONE.
    ui->btnPrint->setEnabled(m_isLpIn && m_isPrintIdle);
}

void SampleReportDlg::serialEventHandle(int id, QVariant data)
{
    switch (id) {
    // The print has finished, so the button may be used again, and navigation locked by
    // on_btnPrint_clicked is given back.
    case WS_PRINT_DONE:
        m_isPrintIdle = true;
        updateBtnEnable();
        emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(true));
        emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(true));
        break;
    case WS_PRINTER_CHECK:
        // Only a change in printer presence updates the button.
        if (data.toBool() != m_isLpIn) {
            m_isLpIn = data.toBool();
            updateBtnEnable();
        }
        break;
    default:
        if (LinkLog::eventLine())
            qDebug() << "virtual void SampleReportDlg::serialEventHandle(int, QVariant)" << "default...";
        break;
    }
}

void SampleReportDlg::on_btnPrint_clicked()
{
    // No page exists until updateDialog has passed its key checks.
    if (!m_printPixmap)
        return;
    const QString path = DrawPrintTemplate::GetInstance()->saveUsbPrintTemplate(*m_printPixmap);
    // If the page could not be saved, nothing is locked and the button stays as it was.
    if (path.isEmpty())
        return;
    // The button and navigation stay locked until WS_PRINT_DONE arrives.
    m_isPrintIdle = false;
    updateBtnEnable();
    emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(false));
    emit sendCmd(CMD_HOME_BTN_ENABLE, QVariant(false));
    // The print command carries the saved file's path, not the pixmap.
    emit sendCmd(CMD_PRINT_MANUAL, QVariant(QStringList{path}));
}

void SampleReportDlg::on_btnPrint_2_clicked()
{
    emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(true));
    // Shows the table-and-chart page, with the back button visible.
    ui->stackedWidget->setCurrentIndex(kPageIndexTable);
}

void SampleReportDlg::on_btnPritView_clicked()
{
    // The back button is hidden while the preview is shown.
    emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(false));
    ui->stackedWidget->setCurrentIndex(kPageIndexPreview);
}
