/*
 * Lays out one report page from top to bottom on a 1200 x 1800 pixel device. drawPage sets the pen
 * and the base font, then calls six block painters in a fixed order; each starts at the member
 * cursor m_y left by the block before it and moves it down. The header block resets the cursor and
 * sets m_x to 100 and m_h to 50, and later blocks and the chart read those values, so it must run
 * first. Texts come from PrintData_t lists read with value(), so a missing entry draws nothing
 * instead of failing. saveUsbPrintTemplate writes the finished pixmap as a BMP.
 */
#include "print/DrawPrintTemplate.h"

#include "platform/Clock.h"
#include "print/IPrint.h"
#include "print/PrintDirectory.h"
#include "services/Common.h"
#include "services/SystemConfig.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace {

const char kFontYaHei[] = "Microsoft YaHei";
const char kFontMini[] = "mini";
const char kSubtitle[] = "Real-time PCR Test Report";

// Every horizontal rule runs from x 100 to x 1100 at the cursor's current y.
constexpr int kRuleLeft = 100;
constexpr int kRuleRight = 1100;
constexpr qreal kPenWidth = 2.0;

constexpr int kColumnLeft = 100;
constexpr int kColumnStep = 300;
constexpr int kColumns = 4;
// Each header group takes eight printInfo entries: four headings on its first line and their four
// values on its second.
constexpr int kHeadingGroup = 8;
constexpr int kRowHeight = 50;

// The amplification chart, relative to its top-left corner (x0, y0).
constexpr int kCycles = 40;
// The axes' corner sits 275 pixels right of and 400 pixels below the chart's top-left corner. With
// the cursor's x at 100, the value axis lands at x 375.
constexpr int kChartOriginDx = 275;
constexpr int kChartHeight = 400;
constexpr int kChartWidth = 600;
// Forty points spaced 15 pixels apart span 585 pixels, so the last point falls 15 pixels short of
// the end of the 600-pixel time axis.
constexpr int kCurvePointStep = 15;
constexpr int kCycleTickStep = 3;
constexpr int kCycleTickTopDy = 395;
constexpr int kCycleLabelDy = 420;
// Ten value ticks spaced 40 pixels apart cover exactly the 400-pixel chart height.
constexpr int kValueTicks = 10;
constexpr int kValueTickStep = 40;
constexpr int kValueTickLeftDx = 272;
constexpr int kValueLabelDx = 225;
constexpr qreal kValueLabelDrop = 0.75;
// The lowest possible top of the value axis; it also seeds the search for the largest curve value.
constexpr int kDefaultAxisMax = 800;

// One pen colour per curve, picked by the curve's index.
const QColor kCurveColours[] = {
    QColor(0, 0, 0),     QColor(255, 0, 0),    QColor(128, 0, 0),   QColor(255, 0, 0),
    QColor(240, 128, 128), QColor(255, 69, 0), QColor(139, 69, 19), QColor(255, 140, 0),
    QColor(255, 215, 0), QColor(128, 128, 0),  QColor(255, 255, 0), QColor(124, 252, 0),
    QColor(0, 100, 0),   QColor(0, 255, 255),  QColor(0, 0, 128),   QColor(255, 0, 255),
};

constexpr int kTopLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr int kCentreLeft = Qt::AlignLeft | Qt::AlignVCenter;

// One text of a block: list entry, font, box (x absolute, y from the block's
// top) and alignment.
struct TextBox
{
    // The entry's position in the block's string list; an index past the end of the list draws an
    // empty text.
    int index;
    const char *family;
    int pointSize;
    int x;
    // Added to the block's top at draw time, so one table serves wherever the block lands.
    int dy;
    int width;
    int height;
    int align;
};

// Left and right texts alternate: even indexes go at x 100 or 283, odd ones at x 650 or 832.
const TextBox kHospitalBlock[] = {
    {0, kFontYaHei, 8, 100, 20, 1200, 100, kTopLeft},
    {1, kFontYaHei, 8, 650, 20, 1200, 100, kTopLeft},
    {2, kFontMini, 4, 100, 40, 1200, 50, kCentreLeft},
    {3, kFontMini, 4, 650, 40, 1200, 50, kCentreLeft},
    {4, kFontYaHei, 8, 100, 90, 1200, 50, kTopLeft},
    {5, kFontYaHei, 8, 650, 90, 1200, 50, kTopLeft},
    {6, kFontMini, 4, 100, 110, 1200, 50, kCentreLeft},
    {7, kFontMini, 4, 650, 110, 1200, 50, kCentreLeft},
    {8, kFontMini, 8, 283, 10, 1200, 50, kCentreLeft},
    {9, kFontMini, 8, 832, 10, 1200, 50, kCentreLeft},
    {10, kFontMini, 8, 283, 80, 1200, 50, kCentreLeft},
    {11, kFontMini, 8, 832, 80, 1200, 50, kCentreLeft},
};
// The rule under the hospital block lands 130 + 50 = 180 pixels below the block's top.
constexpr int kHospitalBlockHeight = 130;
constexpr int kHospitalRuleGap = 50;

const TextBox kAddressBlock[] = {
    {0, kFontYaHei, 6, 100, 0, 1200, 50, kTopLeft},
    {1, kFontMini, 6, 150, 0, 1200, 50, kTopLeft},
    {2, kFontYaHei, 4, 100, 20, 1200, 50, kCentreLeft},
    {3, kFontMini, 4, 170, 20, 1200, 50, kCentreLeft},
    {4, kFontMini, 8, 100, 120, 1200, 100, kCentreLeft},
    {5, kFontMini, 8, 832, 120, 1200, 100, kCentreLeft},
    {6, kFontMini, 4, 100, 140, 1200, 100, kCentreLeft},
    {7, kFontMini, 4, 832, 140, 1200, 100, kCentreLeft},
    {8, kFontMini, 8, 237, 160, 1200, 100, kTopLeft},
    {9, kFontMini, 8, 922, 160, 1200, 100, kTopLeft},
};

// Every rule and curve pen is 2 pixels wide; only the colour varies.
QPen pagePen(const QColor &colour = Qt::black)
{
    return QPen(QBrush(colour, Qt::SolidPattern), kPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The painter's font with another family and size (other properties carry over).
QFont useFont(QPainter *painter, const char *family, int pointSize)
{
    QFont font = painter->font();
    font.setFamily(QString::fromLatin1(family));
    font.setPointSize(pointSize);
    painter->setFont(font);
    // Returned so callers can measure text with the same font they then draw it in.
    return font;
}

// Each box switches the painter's font before it draws, so afterwards the painter keeps the last
// box's font.
void drawBlock(QPainter *painter, const TextBox *boxes, int count, int top, const QStringList &texts)
{
    for (int i = 0; i < count; ++i) {
        const TextBox &box = boxes[i];
        useFont(painter, box.family, box.pointSize);
        painter->drawText(QRect(box.x, top + box.dy, box.width, box.height), box.align, texts.value(box.index));
    }
}

} // namespace

DrawPrintTemplate *DrawPrintTemplate::m_pInstance = nullptr;

// Built on first use and kept for the process's life, so the cursor persists between pages; the
// header block's resetCursor starts each page afresh.
DrawPrintTemplate *DrawPrintTemplate::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new DrawPrintTemplate;
    return m_pInstance;
}

void DrawPrintTemplate::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

DrawPrintTemplate::DrawPrintTemplate() = default;

// Forwards to IPrint's helper. The text is elided in place, so callers pass a copy.
QString DrawPrintTemplate::swStrPrintPixel(QString &text, QFont font, int width)
{
    return IPrint::swStrPrintPixel(text, font, width);
}

void DrawPrintTemplate::resetCursor()
{
    m_x = m_y = m_w = m_h = 0;
}

void DrawPrintTemplate::drawRule(QPainter *painter) const
{
    painter->drawLine(kRuleLeft, m_y, kRuleRight, m_y);
}

void DrawPrintTemplate::drawUsbPrintTemplate(PrintData_t const &data, QPixmap &page)
{
    // White fill first, because the page is drawn only as dark strokes and text on top of it.
    page.fill(Qt::white);
    QPainter painter(&page);
    drawPage(&painter, data);
    // Ends painting before the caller saves or prints the pixmap.
    painter.end();
}

void DrawPrintTemplate::drawPage(QPainter *painter, PrintData_t const &data)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::black));
    QFont font;
    font.setFamily(QString::fromLatin1(kFontMini));
    font.setStyleStrategy(QFont::PreferBitmap);
    painter->setFont(font);
    painter->setPen(pagePen());

    // The order matters: each block reads m_y as the previous block left it. drawUsbClinicalInfo
    // and the table-page methods are not part of this sequence.
    drawUsbPrintInfo1(painter, data);
    draUsbTestItemInfo(painter, data);
    draUsbResultInfo(painter, data);
    drawUsbExplanationResultsInfo(painter, data);
    drawUsbHospitalInfo(painter, data);
    drawUsbInfoAdressInfo(painter, data);
}

void DrawPrintTemplate::drawUsbPrintInfo1(QPainter *painter, PrintData_t const &data)
{
    resetCursor();
    m_x = 0;
    // Trace: the title box spans y 50 to 130, the subtitle is drawn at y 110, then m_y becomes 190
    // for the first rule.
    m_y = 50;
    m_w = kPageWidth;
    m_h = 80;

    QFont font = useFont(painter, kFontYaHei, 14);
    QString title = data.title;
    // Elided to two pixels inside the page width, so a long title stays on one centred line.
    swStrPrintPixel(title, font, m_w - 2);
    painter->drawText(QRect(m_x, m_y, m_w, m_h), Qt::AlignCenter, title);

    font = useFont(painter, kFontMini, 8);
    m_y += 60;
    QString subtitle = QString::fromLatin1(kSubtitle);
    swStrPrintPixel(subtitle, font, m_w - 2);
    painter->drawText(QRect(m_x, m_y, m_w, m_h), Qt::AlignCenter, subtitle);

    m_y += m_h;
    drawRule(painter);

    m_x = kColumnLeft;
    m_h = kRowHeight;
    // Each group of eight adds 50 pixels. For example, 12 entries give groups at o = 0 and o = 8;
    // the second shows four headings over four blank values, and m_y moves from 190 to 290.
    for (int o = 0; o < data.printInfo.size(); o += kHeadingGroup) {
        useFont(painter, kFontYaHei, 8);
        for (int c = 0; c < kColumns; ++c)
            painter->drawText(QRect(kColumnLeft + c * kColumnStep, m_y, kPageWidth, 50), kTopLeft,
                              data.printInfo.value(o + c));
        m_y += 30;
        useFont(painter, kFontMini, 6);
        for (int c = 0; c < kColumns; ++c)
            painter->drawText(QRect(kColumnLeft + c * kColumnStep, m_y, kPageWidth, 20), kTopLeft,
                              data.printInfo.value(o + kColumns + c));
        m_y += 20;
    }
    drawRule(painter);
}

void DrawPrintTemplate::draUsbTestItemInfo(QPainter *painter, PrintData_t const &data)
{
    useFont(painter, kFontYaHei, 8);
    // Result rows stack 50 pixels apart, starting at the header's final rule.
    for (const QStringList &row : data.dataList) {
        drawUsbSampleDataRow(painter, m_y, row);
        m_y += kRowHeight;
    }
    m_y += 100;
    drawRule(painter);

    // The chart takes (m_x, m_y) as its top-left corner. The 450 pixels skipped afterwards cover
    // the 400-pixel plot and the cycle labels drawn at +420.
    m_y += 50;
    drawUsbPrintDrawing(painter, data);

    m_y += 450;
    useFont(painter, kFontYaHei, 8);
    drawRule(painter);
}

void DrawPrintTemplate::drawUsbSampleDataRow(QPainter *painter, int y, QStringList row)
{
    // Sample identifier, test item, Ct, result.
    static const int kOrder[kColumns] = {3, 0, 1, 2};
    for (int c = 0; c < kColumns; ++c)
        painter->drawText(QRect(kColumnLeft + c * kColumnStep, y, kColumnStep, kRowHeight), kCentreLeft,
                          row.value(kOrder[c]));
}

void DrawPrintTemplate::drawUsbPrintDrawing(QPainter *painter, PrintData_t const &data)
{
    const int x0 = m_x;
    const int y0 = m_y;
    painter->setFont(QFont(QString::fromLatin1(kFontYaHei), 8, QFont::Light));
    const int X0 = x0 + kChartOriginDx;
    const int Y0 = y0 + kChartHeight;

    painter->drawLine(X0, Y0, X0 + kChartWidth, Y0);
    painter->drawLine(X0, y0, X0, Y0);

    // Since the search starts at 800, highest is never below 800. Missing points read as 0.
    int highest = kDefaultAxisMax;
    for (const QList<ushort> &curve : data.CurveData) {
        for (int k = 0; k < kCycles; ++k)
            highest = std::max<int>(highest, curve.value(k));
    }
    // Adds headroom of a third above the largest point. For example, highest 1200 gives axisMax
    // 1600 and a scale of 0.25 pixels per unit. When no point exceeds 800, the axis stays at 800
    // with no headroom.
    double axisMax = kDefaultAxisMax;
    if (highest != kDefaultAxisMax)
        axisMax = double(highest + highest / 3);
    const double scale = kChartHeight / axisMax;

    QPen curvePen = pagePen(kCurveColours[0]);
    painter->setBrush(Qt::NoBrush);
    const int colours = int(sizeof kCurveColours / sizeof kCurveColours[0]);
    for (int j = 0; j < data.CurveData.size(); ++j) {
        const QList<ushort> &curve = data.CurveData.at(j);
        QPainterPath path;
        for (int k = 0; k < kCycles; ++k) {
            // Screen y grows downwards, so a value v is drawn v * scale pixels above the time
            // axis. A curve with fewer than 40 points drops to the axis for its missing cycles.
            const QPointF point(X0 + kCurvePointStep * k, Y0 - curve.value(k) * scale);
            if (k == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        // Curves past the colour table keep the last colour.
        if (j < colours)
            curvePen = pagePen(kCurveColours[j]);
        painter->setPen(curvePen);
        painter->drawPath(path);
    }

    painter->setPen(QPen(QBrush(Qt::black), kPenWidth));
    // Ticks for cycles 1, 4, 7 … 40 sit (n − 1) * 600 / 39 pixels right of the value axis, in
    // integer arithmetic. For example, n = 4 gives 46 and n = 40 gives 600.
    for (int n = 1; n <= kCycles; n += kCycleTickStep) {
        const int x = X0 + (n - 1) * kChartWidth / (kCycles - 1);
        painter->drawLine(x, Y0, x, y0 + kCycleTickTopDy);
        painter->drawText(QPoint(x, y0 + kCycleLabelDy), QString::number(n));
    }
    // Tick j sits 40 × (j + 1) pixels up and is labelled with (j + 1) tenths of axisMax,
    // truncated; axisMax 1600 gives labels 160, 320 … 1600. Each label's baseline sits 10 pixels
    // below its tick.
    for (int j = 0; j < kValueTicks; ++j) {
        const int y = Y0 - kValueTickStep * (j + 1);
        // Each tick runs from the axis 3 pixels to the left.
        painter->drawLine(X0, y, x0 + kValueTickLeftDx, y);
        const int label = int((j + 1) * axisMax / kValueTicks);
        painter->drawText(QPoint(x0 + kValueLabelDx, int(Y0 - (j + kValueLabelDrop) * kValueTickStep)),
                          QString::number(label));
    }
}

void DrawPrintTemplate::draUsbResultInfo(QPainter *painter, PrintData_t const &data)
{
    // A new font is built instead of copying the painter's, so earlier font settings are dropped
    // here.
    QFont font;
    font.setFamily(QString::fromLatin1(kFontMini));
    font.setPointSize(8);
    painter->setFont(font);
    painter->setPen(pagePen());
    m_y += 20;
    // Only the second resultInfo entry is drawn, in a box 150 pixels tall (three rows of m_h)
    // after a 20-pixel gap.
    painter->drawText(QRect(m_x, m_y, m_w, 3 * m_h), kTopLeft, data.resultInfo.value(1));
    m_y += 150;
}

void DrawPrintTemplate::drawUsbExplanationResultsInfo(QPainter *painter, PrintData_t const &data)
{
    useFont(painter, kFontMini, 8);
    // The box is m_h + 100 = 150 pixels tall, but m_y moves on by only 100.
    painter->drawText(QRect(m_x, m_y, m_w, m_h + 100), kTopLeft, data.explanationResultsInfo.value(0));
    m_y += 100;
}

void DrawPrintTemplate::drawUsbHospitalInfo(QPainter *painter, PrintData_t const &data)
{
    // The block's top is captured so the rule position comes from it and not from the drawing.
    const int top = m_y;
    drawBlock(painter, kHospitalBlock, int(sizeof kHospitalBlock / sizeof kHospitalBlock[0]), top, data.hospitalInfo);
    m_y = top + kHospitalBlockHeight + kHospitalRuleGap;
    drawRule(painter);
}

void DrawPrintTemplate::drawUsbInfoAdressInfo(QPainter *painter, PrintData_t const &data)
{
    drawBlock(painter, kAddressBlock, int(sizeof kAddressBlock / sizeof kAddressBlock[0]), m_y, data.addressInfo);
}

void DrawPrintTemplate::drawUsbClinicalInfo(QPainter *painter, PrintData_t const &data)
{
    useFont(painter, kFontYaHei, 8);
    // Three texts stacked within 120 pixels of the cursor, then a rule.
    painter->drawText(QRect(m_x, m_y + 20, m_w, m_h), kTopLeft, data.clinicalInfo.value(0));
    useFont(painter, kFontMini, 8);
    painter->drawText(QRect(m_x + 275, m_y + 30, m_w, m_h), kTopLeft, data.clinicalInfo.value(1));
    useFont(painter, kFontMini, 4);
    painter->drawText(QRect(m_x, m_y + 40, m_w, m_h), kCentreLeft, data.clinicalInfo.value(2));
    m_y += 120;
    drawRule(painter);
}

void DrawPrintTemplate::drawUsbPrintInfo(QPainter *painter, PrintData_t const &data)
{
    // Keeps the painter's current font family and changes only its size. Rows start at the fixed y
    // of 130, whatever the cursor holds.
    QFont font = painter->font();
    font.setPointSize(12);
    painter->setFont(font);
    QString title = data.title;
    swStrPrintPixel(title, font, kPageWidth - 2);
    painter->drawText(QRect(100, 50, kPageWidth, 80), Qt::AlignCenter, title);

    font.setPointSize(14);
    painter->setFont(font);
    for (int i = 0; i < data.printInfo.size(); ++i)
        painter->drawText(QRect(100, 130 + kRowHeight * i, kPageWidth, kRowHeight), kCentreLeft, data.printInfo.at(i));
    // Leaves the cursor under the last entry; for example, 4 entries give 330.
    m_y = 130 + kRowHeight * data.printInfo.size();
    drawRule(painter);
}

void DrawPrintTemplate::drawUsbSampleDataTitle(QPainter *painter, int y)
{
    painter->drawText(QRect(100, y, 300, kRowHeight), Qt::AlignCenter, tr("指标"));
    painter->drawText(QRect(400, y, 300, kRowHeight), Qt::AlignCenter, tr("Ct值"));
    painter->drawText(QRect(700, y, 300, kRowHeight), Qt::AlignCenter, tr("结果"));
}

void DrawPrintTemplate::drawUsbPrintData(QPainter *painter, PrintData_t const &data)
{
    // Recomputes the y that drawUsbPrintInfo leaves, so this method does not depend on the cursor.
    m_y = kRowHeight * data.printInfo.size() + 130;
    drawUsbSampleDataTitle(painter, m_y);
    m_y += kRowHeight;
    drawRule(painter);
    for (const QStringList &row : data.dataList) {
        drawUsbSampleDataRow(painter, m_y, row);
        m_y += kRowHeight;
    }
    drawRule(painter);

    const QString dateFormat =
        Common::GetInstance()->getDateFormatStr(DateFormat(SystemConfig::GetInstance()->getDateFormat()));
    const QString printed = Clock::now().toString(dateFormat + QStringLiteral(" HH:mm:ss"));
    painter->drawText(QRect(0, m_y, 600, kRowHeight), Qt::AlignCenter,
                      QStringLiteral("%1: %2").arg(tr("打印时间"), printed));
    painter->drawText(QRect(600, m_y, 600, kRowHeight), Qt::AlignCenter, tr("【本结果只对本次检验样本负责】"));
}

QString DrawPrintTemplate::saveUsbPrintTemplate(QPixmap &page)
{
    const QString path = PrintDirectory::filePath(
        QStringLiteral("Sample%1.bmp").arg(Clock::now().time().toString(QStringLiteral("hhmmsszzz"))));
    // An empty string tells the caller that nothing was written.
    return page.save(path, "BMP") ? path : QString();
}
