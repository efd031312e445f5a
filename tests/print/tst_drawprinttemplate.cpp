/*
 * Checks that DrawPrintTemplate lays out a report page at fixed page coordinates. makeRecord
 * builds a PrintData_t with a chosen number of result rows and curves. render draws it through the
 * singleton onto a PageRecorder, and the tests compare the recorded rules, lines, texts, paths and
 * colours with expected positions, using placed to match glyph boxes against the rectangle and
 * alignment the layout should use. init resets the singleton before each test, and the last two
 * tests also render onto a QPixmap and save it as a BMP in the print folder, with the file name
 * taken from a manual clock.
 */
#include "PageRecorder.h"
#include "TestRoot.h"

#include "platform/Clock.h"
#include "print/DrawPrintTemplate.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

namespace {

// Row i gives four cells "Item<i>", "2<i>.5", "Result<i>" and "S<i>". Each curve has 40 readings
// rising linearly in integer arithmetic as k*peak/39, so reading 0 is 0 and reading 39 is exactly
// peak (600 by default, 1500 when called with 1500).
PrintData_t makeRecord(int rows, int curves, ushort peak = 600)
{
    PrintData_t data;
    data.title = QStringLiteral("Inspection Report");
    // One heading group of eight strings: four labels, then their four values. The layout test
    // finds the labels on the 190 line and the values 30 px lower, at 220.
    data.printInfo = QStringList{"Name", "Species", "Age", "Doctor", "name", "species", "age", "doctor"};
    data.clinicalInfo = QStringList{"Clinical", "none", "clinical"};
    data.testItemInfo = QStringList{"Item", "Panel", "Sample", "Blood", "item", "panel", "sample", "blood"};
    for (int i = 0; i < rows; ++i)
        data.dataList << QStringList{QStringLiteral("Item%1").arg(i), QStringLiteral("2%1.5").arg(i),
                                     QStringLiteral("Result%1").arg(i), QStringLiteral("S%1").arg(i)};
    for (int j = 0; j < curves; ++j) {
        QList<ushort> curve;
        for (int k = 0; k < 40; ++k)
            curve << ushort(k * peak / 39);
        data.CurveData << curve;
    }
    data.resultInfo = QStringList{"Rule", "Judgement rule text", "x", "y"};
    data.explanationResultsInfo = QStringList{"Explanation text"};
    // Twelve hospital strings H0..H11 and ten address strings A0..A9 cover every footer slot that
    // pageLayoutFollowsResultRows checks one by one.
    for (int i = 0; i < 12; ++i)
        data.hospitalInfo << QStringLiteral("H%1").arg(i);
    for (int i = 0; i < 10; ++i)
        data.addressInfo << QStringLiteral("A%1").arg(i);
    return data;
}

// The QPainter lives only inside this function, so painting has ended before the caller reads the
// recorder.
void render(PageRecorder &page, const PrintData_t &data)
{
    QPainter painter(&page);
    DrawPrintTemplate::GetInstance()->drawPage(&painter, data);
}

// The glyph box of `t` sits in `box` as `align` says (one pixel of rounding).
bool placed(const PageRecorder::Text &t, const QRect &box, int align)
{
    // page.text returns an entry with empty text when nothing matched, so a missing string fails
    // here instead of being compared with a default box.
    if (t.text.isEmpty())
        return false;
    // Only the flags set in align are checked, so AlignCenter tests both centres but neither edge.
    // The 1.5 px allows the pixel of rounding plus the half pixel that an even-sized box centre
    // can add.
    const qreal tol = 1.5;
    bool ok = true;
    if (align & Qt::AlignLeft)
        ok &= qAbs(t.box.left() - box.left()) <= tol;
    if (align & Qt::AlignHCenter)
        ok &= qAbs(t.box.center().x() - QRectF(box).center().x()) <= tol;
    if (align & Qt::AlignTop)
        ok &= qAbs(t.box.top() - box.top()) <= tol;
    if (align & Qt::AlignVCenter)
        ok &= qAbs(t.box.center().y() - QRectF(box).center().y()) <= tol;
    if (!ok)
        qWarning() << t.text << t.box << "not placed in" << box << align;
    return ok;
}

// TL suits blocks anchored at their top-left corner; CL suits single cells centred vertically in
// their row.
constexpr int TL = Qt::AlignLeft | Qt::AlignTop;
constexpr int CL = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

class TstDrawPrintTemplate : public QObject
{
    Q_OBJECT

private slots:
    // A fresh singleton keeps state from an earlier test, such as a long title, from affecting
    // layout.
    void init() { DrawPrintTemplate::resetForTest(); }

    void pageLayoutFollowsResultRows_data();
    void pageLayoutFollowsResultRows();
    void headingGroupsStackDown();
    void chartAxisScalesToHighestReading_data();
    void chartAxisScalesToHighestReading();
    void curvesArePlottedInTableColours();
    void longTitleIsElidedInTheMiddle();
    void rendersAndSavesThePage();
    void saveFailsWithoutPrintFolder();
};

void TstDrawPrintTemplate::pageLayoutFollowsResultRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("no result") << 0;
    QTest::newRow("one result") << 1;
    QTest::newRow("three results") << 3;
    QTest::newRow("seven results run off the page") << 7;
}

void TstDrawPrintTemplate::pageLayoutFollowsResultRows()
{
    QFETCH(int, rows);
    PageRecorder page;
    render(page, makeRecord(rows, rows));
    // Each result row pushes everything below the table down 50 px: with 3 rows, d = 150, so the
    // chart's x axis moves from y 790 to 940.
    const int d = 50 * rows;

    // rules() gives the y of each horizontal rule in drawing order. With no rows they are 190,
    // 240, 340, 840 and 1290, and the last three move down by d.
    QCOMPARE(page.rules(), (QList<int>{190, 240, 340 + d, 840 + d, 1290 + d}));

    QVERIFY(placed(page.text("Inspection Report"), QRect(0, 50, 1200, 80), Qt::AlignCenter));
    QCOMPARE(page.text("Inspection Report").font.family(), QStringLiteral("Microsoft YaHei"));
    QCOMPARE(page.text("Inspection Report").font.pointSize(), 14);
    QVERIFY(placed(page.text("Real-time PCR Test Report"), QRect(0, 110, 1200, 80), Qt::AlignCenter));
    QVERIFY(placed(page.text("Doctor"), QRect(1000, 190, 1200, 50), TL));
    QVERIFY(placed(page.text("species"), QRect(400, 220, 1200, 20), TL));

    // Row i sits at y = 240 + 50*i, and its cells run S, Item, value, Result at x 100, 400, 700
    // and 1000, so the record's fourth string is drawn in the first column.
    for (int i = 0; i < rows; ++i) {
        const int y = 240 + 50 * i;
        QVERIFY(placed(page.text(QStringLiteral("S%1").arg(i)), QRect(100, y, 300, 50), CL));
        QVERIFY(placed(page.text(QStringLiteral("Item%1").arg(i)), QRect(400, y, 300, 50), CL));
        QVERIFY(placed(page.text(QStringLiteral("2%1.5").arg(i)), QRect(700, y, 300, 50), CL));
        QVERIFY(placed(page.text(QStringLiteral("Result%1").arg(i)), QRect(1000, y, 300, 50), CL));
    }

    // Axes: x from the origin 600 to the right, y 400 up.
    QVERIFY(page.lines.contains(QLineF(375, 790 + d, 975, 790 + d)));
    // The y axis runs from (375, 390+d) up to the x axis at (375, 790+d).
    QVERIFY(page.lines.contains(QLineF(375, 390 + d, 375, 790 + d)));

    QVERIFY(placed(page.text("Judgement rule text"), QRect(100, 860 + d, 1200, 150), TL));
    // resultInfo[0] is not drawn; only the second entry, the rule text, appears on the page.
    QVERIFY(page.text("Rule").text.isEmpty());
    QVERIFY(placed(page.text("Explanation text"), QRect(100, 1010 + d, 1200, 150), TL));

    // h is the top of the hospital block. Its entries sit at different columns and offsets: H3 and
    // H7 share x 650 but lie 70 px apart, while H8 and H11 use other columns.
    const int h = 1110 + d;
    QVERIFY(placed(page.text("H0"), QRect(100, h + 20, 1200, 100), TL));
    QVERIFY(placed(page.text("H3"), QRect(650, h + 40, 1200, 50), CL));
    QVERIFY(placed(page.text("H7"), QRect(650, h + 110, 1200, 50), CL));
    QVERIFY(placed(page.text("H8"), QRect(283, h + 10, 1200, 50), CL));
    QVERIFY(placed(page.text("H11"), QRect(832, h + 80, 1200, 50), CL));
    // Hospital entry H2 uses a 4-point font, unlike the 14-point title.
    QCOMPARE(page.text("H2").font.pointSize(), 4);

    const int a = 1290 + d;
    QVERIFY(placed(page.text("A1"), QRect(150, a, 1200, 50), TL));
    QVERIFY(placed(page.text("A3"), QRect(170, a + 20, 1200, 50), CL));
    QVERIFY(placed(page.text("A5"), QRect(832, a + 120, 1200, 100), CL));
    QVERIFY(placed(page.text("A8"), QRect(237, a + 160, 1200, 100), TL));
    // A9 lies at a + 160. With seven rows, d = 350 and its top is at 1290 + 350 + 160 = 1800, the
    // page height, which the final check depends on.
    QVERIFY(placed(page.text("A9"), QRect(922, a + 160, 1200, 100), TL));

    // The page does not grow: the last line leaves it from seven rows on.
    QCOMPARE(page.text("A9").box.top() >= 1800, rows >= 7);
}

void TstDrawPrintTemplate::headingGroupsStackDown()
{
    // The eight extra strings form a second heading group, which adds one 50 px band.
    PrintData_t data = makeRecord(1, 1);
    data.printInfo << QStringList{"Owner", "Phone", "Ward", "Bed", "owner", "phone", "ward", "bed"};
    PageRecorder page;
    render(page, data);
    // With one row and two groups, the heading ends at 290 instead of 240, and the next rule moves
    // from 390 to 440.
    QCOMPARE(page.rules().mid(0, 3), (QList<int>{190, 290, 440}));
    QVERIFY(placed(page.text("Owner"), QRect(100, 240, 1200, 50), TL));
    QVERIFY(placed(page.text("bed"), QRect(1000, 270, 1200, 20), TL));
    QVERIFY(placed(page.text("S0"), QRect(100, 290, 300, 50), CL));

    data.printInfo.clear();
    PageRecorder bare;
    render(bare, data);
    // With no heading strings at all, the second rule coincides with the first at 190 and the
    // table rule rises 50 px to 340.
    QCOMPARE(bare.rules().mid(0, 3), (QList<int>{190, 190, 340}));
}

void TstDrawPrintTemplate::chartAxisScalesToHighestReading_data()
{
    QTest::addColumn<int>("curves");
    QTest::addColumn<int>("peak");
    QTest::addColumn<int>("axisMax");
    // The axis top stays 800 while the highest reading is at most 800. Above that, both rows match
    // peak*4/3 truncated: 801 gives 1068 and 900 gives 1200.
    QTest::newRow("no curve") << 0 << 0 << 800;
    QTest::newRow("low curves") << 2 << 500 << 800;
    QTest::newRow("exactly 800") << 1 << 800 << 800;
    QTest::newRow("801") << 1 << 801 << 1068;
    QTest::newRow("900") << 3 << 900 << 1200;
}

void TstDrawPrintTemplate::chartAxisScalesToHighestReading()
{
    QFETCH(int, curves);
    QFETCH(int, peak);
    QFETCH(int, axisMax);
    PageRecorder page;
    render(page, makeRecord(0, curves, ushort(peak)));
    // x0, y0 is the chart frame's corner; X0, Y0 is the axis origin, 275 px right of it and 400 px
    // below it.
    const int x0 = 100, y0 = 390, X0 = 375, Y0 = 790;

    for (int j = 0; j < 10; ++j) {
        // The ten gridlines are 40 px apart, from 750 for j = 0 up to 390 = y0 for j = 9.
        const int y = Y0 - 40 * (j + 1);
        QVERIFY(page.lines.contains(QLineF(X0, y, x0 + 272, y)));
        // Label j reads (j+1)*axisMax/10 truncated; for 1068 that gives 106, 213 and so on. Its
        // baseline is int(790 - (j+0.75)*40), which is 760 for j = 0.
        const PageRecorder::Text label = page.text(QString::number(int((j + 1) * double(axisMax) / 10)));
        QCOMPARE(label.baseline, QPointF(x0 + 225, int(Y0 - (j + 0.75) * 40)));
    }
    for (int n = 1; n <= 40; n += 3) {
        // Ticks step 600/39 px per reading and only every third one is checked (1, 4, ..., 40). n
        // = 40 gives 375 + 600 = 975, the end of the x axis.
        const int x = X0 + (n - 1) * 600 / 39;
        QVERIFY(page.lines.contains(QLineF(x, Y0, x, y0 + 395)));
        bool found = false;
        for (const PageRecorder::Text &t : page.texts)
            found |= t.text == QString::number(n) && t.baseline == QPointF(x, y0 + 420);
        QVERIFY2(found, qPrintable(QString::number(n)));
    }

    // One path per curve, with one element per reading.
    QCOMPARE(page.paths.size(), curves);
    for (const PageRecorder::Path &curve : page.paths) {
        QCOMPARE(curve.path.elementCount(), 40);
        QCOMPARE(QPointF(curve.path.elementAt(0)), QPointF(X0, Y0));
        const QPointF last = curve.path.elementAt(39);
        // Path points are 15 px apart, so the 40th point lands at X0 + 39*15 = X0 + 585.
        QCOMPARE(last.x(), qreal(X0 + 585));
        // The last point's height is peak*400/axisMax above the axis; for example 900 on a 1200
        // axis gives 790 - 300 = 490.
        QVERIFY(qAbs(last.y() - (Y0 - peak * 400.0 / axisMax)) < 1e-6);
    }
}

void TstDrawPrintTemplate::curvesArePlottedInTableColours()
{
    PageRecorder page;
    render(page, makeRecord(0, 18));
    QCOMPARE(page.paths.size(), 18);
    // Curve j is stroked with entry j of this list, so the order matters; the 18 entries cover all
    // 18 curves drawn here.
    const QList<QColor> expected = {
        QColor(0, 0, 0),       QColor(255, 0, 0),   QColor(128, 0, 0),   QColor(255, 0, 0),
        QColor(240, 128, 128), QColor(255, 69, 0),  QColor(139, 69, 19), QColor(255, 140, 0),
        QColor(255, 215, 0),   QColor(128, 128, 0), QColor(255, 255, 0), QColor(124, 252, 0),
        QColor(0, 100, 0),     QColor(0, 255, 255), QColor(0, 0, 128),   QColor(255, 0, 255),
        QColor(255, 0, 255),   QColor(255, 0, 255)};
    for (int j = 0; j < 18; ++j)
        QCOMPARE(page.paths.at(j).colour, expected.at(j));
    // The rules after the chart are black again.
    QCOMPARE(page.rules().size(), 5);
}

void TstDrawPrintTemplate::longTitleIsElidedInTheMiddle()
{
    PrintData_t data = makeRecord(1, 1);
    // A title of 300 'W's is far wider than the 1198 px the check below allows.
    data.title = QStringLiteral("Begin ") + QString(300, QLatin1Char('W')) + QStringLiteral(" End");
    PageRecorder page;
    render(page, data);
    const PageRecorder::Text *title = nullptr;
    for (const PageRecorder::Text &t : page.texts) {
        if (t.text.startsWith(QLatin1String("Begin")))
            title = &t;
    }
    QVERIFY(title);
    QVERIFY(title->text.endsWith(QLatin1String(" End")));
    // U+2026 is the ellipsis character. Keeping both "Begin" and " End" shows the cut is in the
    // middle.
    QVERIFY(title->text.contains(QChar(0x2026)));
    QVERIFY(title->box.width() <= 1198);
    QVERIFY(placed(*title, QRect(0, 50, 1200, 80), Qt::AlignCenter));

    QString shortTitle = QStringLiteral("Short");
    QFont font(QStringLiteral("Microsoft YaHei"), 14);
    // A string that already fits within the width comes back unchanged.
    QCOMPARE(DrawPrintTemplate::swStrPrintPixel(shortTitle, font, 1198), QStringLiteral("Short"));
}

void TstDrawPrintTemplate::rendersAndSavesThePage()
{
    TestRoot root;
    QVERIFY(QDir().mkpath(root.path("/app/print")));
    // A fixed time makes the saved file name predictable: 09:30:15.250 becomes
    // "Sample093015250.bmp".
    ManualClock clock(QDateTime(QDate(2024, 5, 6), QTime(9, 30, 15, 250)));
    Clock::setSource(&clock);

    PrintData_t data = makeRecord(3, 3, 1500);
    data.title = QStringLiteral("检验报告单");
    QPixmap page(DrawPrintTemplate::kPageWidth, DrawPrintTemplate::kPageHeight);
    DrawPrintTemplate::GetInstance()->drawUsbPrintTemplate(data, page);

    // The PNG is only a preview for a person to look at. It goes to PCR_TEST_BINARY_DIR, or to the
    // temp dir when that variable is unset.
    const QString preview = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath()) + "/report_page.png";
    QVERIFY(page.save(preview, "PNG"));

    const QString saved = DrawPrintTemplate::GetInstance()->saveUsbPrintTemplate(page);
    // The real clock is restored before any comparison, because a failing QCOMPARE returns early
    // and would otherwise leave the manual clock installed.
    Clock::setSource(nullptr);
    QCOMPARE(saved, root.path("/app/print/Sample093015250.bmp"));
    QImageReader reader(saved);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QCOMPARE(reader.size(), QSize(1200, 1800));
    const QImage image = reader.read();
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
    // The page is white outside the drawing, and the first rule is drawn across y 190.
    QCOMPARE(image.pixelColor(600, 190), QColor(Qt::black));  // first rule
}

void TstDrawPrintTemplate::saveFailsWithoutPrintFolder()
{
    TestRoot root;
    QPixmap page(DrawPrintTemplate::kPageWidth, DrawPrintTemplate::kPageHeight);
    DrawPrintTemplate::GetInstance()->drawUsbPrintTemplate(makeRecord(0, 0), page);
    // Without the /app/print folder, saving returns an empty path and no BMP appears under /app.
    QCOMPARE(DrawPrintTemplate::GetInstance()->saveUsbPrintTemplate(page), QString());
    QVERIFY(QDir(root.path("/app")).entryList({"*.bmp"}, QDir::Files).isEmpty());
}

QTEST_MAIN(TstDrawPrintTemplate)
#include "tst_drawprinttemplate.moc"
