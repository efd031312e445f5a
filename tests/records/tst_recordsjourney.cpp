/*
 * Drives the records screens end to end inside a test root: four stored holes of two samples are
 * listed on the review screen, charted in the spline dialog, opened as a report from the
 * quality-control list and printed. The fixture supplies files under the root, a manual clock
 * stands in for time, and FrameWorkers makers install a PrintFactory as the print dispatcher. The
 * MainWindow lives in an inner scope, so it is destroyed before the makers, UsbPrint,
 * DrawPrintTemplate and the clock source are reset. The run ends by checking that the responder
 * answered no message box.
 */
#include "BoxResponder.h"
#include "RecordsFixture.h"

#include "frame/FrameWorkers.h"
#include "frame/IDialogWidget.h"
#include "frame/MainWindow.h"
#include "frame/MessageHandler.h"
#include "platform/Clock.h"
#include "platform/SysRoot.h"
#include "print/DrawPrintTemplate.h"
#include "print/PrintFactory.h"
#include "print/UsbPrint.h"
#include "records/SampleReportDlg.h"
#include "records/SampleSplineDlg.h"
#include "records/SystemCalWidget.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// Builds a usbfs-style device listing with one device entry, whose Product line carries the given
// name; the blank line closes the entry.
QByteArray usbDeviceList(const QString &product)
{
    return "T:  Bus=01 Lev=01 Prnt=01 Port=00 Cnt=01 Dev#=  2 Spd=480  MxCh= 0\n"
           "S:  Manufacturer=Hewlett-Packard\n"
           "S:  Product="
           + product.toLatin1() + "\n\n";
}

template <class T>
T *child(QObject *parent, const char *name)
{
    // Searches recursively by object name; on a miss it logs the name and returns nullptr.
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

void pressRow(QTableView *view, int row)
{
    // visualRect is in viewport coordinates, so the click goes to the viewport at the centre of
    // the row's first cell.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

} // namespace

// A run stored by the storage code, found from the main menu, charted,
// reported and printed through the print thread to the USB printer node.
class TstRecordsJourney : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installDebugMessageHandler(); }
    void storedRunIsReviewedChartedAndPrinted();
};

void TstRecordsJourney::storedRunIsReviewedChartedAndPrinted()
{
    // Clock reads go to this manual clock until setSource(nullptr) near the end.
    ManualClock clock;
    Clock::setSource(&clock);
    RecordsFixture f;
    BoxResponder responder;

    const QDate day(2024, 5, 6);
    const QTime time(10, 20, 30);
    // Two holes per sample; with end = 600 + 100 * hole the ends are 600 (hole 0), 1400 (hole 8),
    // 700 (hole 1) and 1500 (hole 9).
    for (const auto &h : {std::make_pair(0, "S1"), std::make_pair(8, "S1"), std::make_pair(1, "S2"),
                          std::make_pair(9, "S2")}) {
        RecordsFixture::Hole hole;
        hole.hole = h.first;
        hole.sampleId = QString::fromLatin1(h.second);
        hole.end = 600 + 100 * h.first;
        QVERIFY(!f.store(day, time, hole).isEmpty());
    }

    SystemConfig::GetInstance()->setPrintDevice(1);
    // An empty printer node under the root; whatever the print thread writes to it is read back
    // after printing.
    QVERIFY(f.root.writeFile("/dev/lp0", QByteArray()));
    QVERIFY(f.root.writeFile("/sys/kernel/debug/usb/devices", usbDeviceList("HP Color LaserJet Pro M252n")));
    // The print folder must exist beforehand; after printing it must hold no .bmp file.
    QVERIFY(QDir().mkpath(f.root.path("/app/print")));

    FrameWorkers::Makers makers;
    makers.active = true;
    // Each dispatcher the frame asks for is a fresh PrintFactory with no parent.
    makers.printDispatcher = [] { return new PrintFactory(nullptr); };
    FrameWorkers::setMakersForTest(makers);
    {
        MainWindow window;
        // Reports a change under the root's /dev/ folder, where the printer node was just created.
        window.fileChangedSlot(SysRoot::path(QStringLiteral("/dev/")));
        window.switchFunctionWidgetSlot(IFunWidget::WGT_MAINMENU, QVariant());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // "数据" tile -> review list, newest record first.
        child<QToolButton>(&window, "btnReview")->click();
        QCOMPARE(window.currentWidgetId(), int(IFunWidget::WGT_REVIEW));
        auto *review = window.findChild<QWidget *>(QStringLiteral("ReviewWidget"));
        QVERIFY(review);
        auto *table = child<QTableView>(review, "tableView");
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("S2"));
        QCOMPARE(child<QLabel>(review, "pageLabel2")->text(), QStringLiteral("1/4"));

        auto *curve = child<QToolButton>(review, "btnCurve");
        // The curve button stays disabled until a row of the table is selected.
        QVERIFY(!curve->isEnabled());
        pressRow(table, 3);
        QVERIFY(curve->isEnabled());
        curve->click();
        QCOMPARE(window.currentDialogId(), int(IDialogWidget::DLG_SAMPLE_SPLINE));
        auto *spline = qobject_cast<SampleSplineDlg *>(window.currentDialog());
        QVERIFY(spline);
        // The dialog lists every hole of the run, not only those of the selected sample.
        QCOMPARE(spline->tableRows().size(), 4);  // the whole run
        // 1650 is the largest end in the run, 1500 from hole 9, plus 150.
        QCOMPARE(spline->selection().yMax(), 1500 + 150);
        QVERIFY(window.grab().save(RecordsFixture::screenshotPath(QStringLiteral("JourneyCurveView"))));

        window.on_backBtn_clicked();
        QVERIFY(!window.currentDialog());

        // The hidden "质控" tile -> quality-control list -> report of hole 0.
        window.on_homeBtn_clicked();
        // The tile is reached straight from the home menu even though it is not shown there.
        child<QToolButton>(&window, "btnCal")->click();
        QCOMPARE(window.currentWidgetId(), int(IFunWidget::WGT_SYS_CAL));
        auto *qc = SystemCalWidget::GetInstance();
        auto *qcTable = child<QTableView>(qc, "tableView");
        QCOMPARE(qcTable->model()->index(0, 0).data().toString(), QStringLiteral("S1"));
        pressRow(qcTable, 0);
        child<QToolButton>(qc, "btnReport")->click();
        QCOMPARE(window.currentDialogId(), int(IDialogWidget::DLG_SAMPLE_REPORT));
        auto *report = qobject_cast<SampleReportDlg *>(window.currentDialog());
        QVERIFY(report);
        // Only the two S1 holes, 8 and 0, belong to this report.
        QCOMPARE(report->record().dataList.size(), 2);  // holes 8 and 0 of sample S1
        QCOMPARE(report->curveMax(), 1500);

        auto *print = child<QToolButton>(report, "btnPrint");
        QVERIFY(print->isEnabled());
        print->click();
        // While a print is under way the print button is disabled and the back button hidden, so
        // the user cannot leave mid-print.
        QVERIFY(!print->isEnabled());
        QVERIFY(child<QWidget>(&window, "backBtn")->isHidden());

        // Event 6 comes back once the page is on the printer node.
        QTRY_VERIFY_WITH_TIMEOUT(print->isEnabled(), 120000);
        QVERIFY(!child<QWidget>(&window, "backBtn")->isHidden());
        const QByteArray sent = f.root.readFile("/dev/lp0");
        QVERIFY(sent.startsWith("\x1B" "E"));
        QVERIFY(sent.contains("\x1B*r1200S\x1B*r1800T"));
        QCOMPARE(sent.count("\x1B*b150W"), 1800);
        QCOMPARE(QDir(f.root.path("/app/print")).entryList(QStringList{"*.bmp"}, QDir::Files), QStringList());
        QVERIFY(window.grab().save(RecordsFixture::screenshotPath(QStringLiteral("JourneyReport"))));
    }
    // Static state is put back to defaults so later tests in the same process do not inherit it.
    FrameWorkers::setMakersForTest(FrameWorkers::Makers());
    UsbPrint::resetForTest();
    DrawPrintTemplate::resetForTest();
    Clock::setSource(nullptr);
    // The journey must not have raised a single message box.
    QCOMPARE(responder.count(), 0);
}

QTEST_MAIN(TstRecordsJourney)
#include "tst_recordsjourney.moc"
