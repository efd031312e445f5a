/*
 * Tests UsbPrint's printing of BMP page files against a fake root and a FakeCommandRunner that
 * replaces the external filter programs. init creates the print folder and an empty /dev/lp0,
 * makes both filters succeed with fixed output, and builds the singleton before any page is
 * written, because building it empties the print folder. Each test picks a mode through
 * GetInstance, writes pages and calls startPrint. It then checks which programs ran, what reached
 * /dev/lp0, which pages remain and which lines the debug log holds. PclPrinter is also driven
 * directly to pin the exact byte stream it writes for images of each depth.
 */
#include "FakeCommandRunner.h"
#include "TestRoot.h"

#include "frame/MessageHandler.h"
#include "print/PclPrinter.h"
#include "print/UsbPrint.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

// First filter step: turns a page image into PostScript and is matched by this program path in the
// fake runner.
const QString kImageToPs = QStringLiteral("/usr/lib/cups/filter/imagetops");
// Second filter step: turns the PostScript file into the printer stream; the fake's fixed output
// is what later shows up on /dev/lp0.
const QString kPsToPrinter = QStringLiteral("foo2zjs-wrapper");

// Kernel USB device list with one device per product name.
QByteArray deviceList(const QStringList &products)
{
    // Device numbers start at 2 and rise by one per product, and every entry carries the same
    // vendor and product ids, so only the Product line tells the entries apart.
    QByteArray list;
    int dev = 2;
    for (const QString &product : products) {
        list += "T:  Bus=01 Lev=01 Prnt=01 Port=00 Cnt=01 Dev#=  " + QByteArray::number(dev++) + " Spd=480  MxCh= 0\n";
        list += "P:  Vendor=03f0 ProdID=002a Rev= 1.00\n";
        list += "S:  Manufacturer=Hewlett-Packard\n";
        list += "S:  Product=" + product.toLatin1() + "\n";
        list += "\n";
    }
    return list;
}

QImage testPage(QImage::Format format)
{
    // A 16 x 2 page with the left half of row 0 and the right half of row 1 black. It is drawn in
    // RGB32 and then converted with threshold dithering, so palette and mono formats keep pure
    // black and white pixels.
    QImage image(16, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 8; ++x) {
        image.setPixel(x, 0, qRgb(0, 0, 0));
        image.setPixel(x + 8, 1, qRgb(0, 0, 0));
    }
    return image.convertToFormat(format, Qt::ThresholdDither);
}

// The raster rows of the 16 x 2 test page.
const QByteArray kTestPageRows = QByteArray("\x1B*b2W\xFF\x00", 7) + QByteArray("\x1B*b2W\x00\xFF", 7);

} // namespace

class TstUsbPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filterChainPrintsEveryPage();
    void filterChainFailuresKeepThePage_data();
    void filterChainFailuresKeepThePage();
    void noPrinterDeviceFailsBeforeAnyPage();
    void secondPageFailingKeepsAllPages();
    void modelDetectionChoosesThePath_data();
    void modelDetectionChoosesThePath();
    void bitmapPathRefusesAPageThatIsNoBitmap();
    void pclPrinterSendsTheImageAsItIs_data();
    void pclPrinterSendsTheImageAsItIs();
    void constructionClearsThePrintFolder();

private:
    // Saves the test page as a BMP in the print folder under the root and returns its full path.
    QString makePage(const QString &name);
    // Goes through GetInstance on each call, so each test names the mode it expects.
    UsbPrint *printer(int mode);

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
};

void TstUsbPrint::initTestCase()
{
    // Installed once for the whole case; tests then search the printer code's messages with
    // debugLogContains.
    installDebugMessageHandler();
}

void TstUsbPrint::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    // Every test starts with the print folder and an empty device file in place; tests that need
    // the device to be absent remove it.
    QVERIFY(QDir().mkpath(m_root->path("/app/print")));
    QVERIFY(m_root->writeFile("/dev/lp0", QByteArray()));
    m_runner->setResult(kImageToPs, 0, "%!PS page");
    m_runner->setResult(kPsToPrinter, 0, "ZJS stream");
    // Made before the pages: making it clears the print folder.
    UsbPrint::resetForTest();
    UsbPrint::GetInstance(1);
}

void TstUsbPrint::cleanup()
{
    UsbPrint::resetForTest();
    m_runner.reset();
    m_root.reset();
}

QString TstUsbPrint::makePage(const QString &name)
{
    const QString path = m_root->path("/app/print/" + name);
    testPage(QImage::Format_RGB32).save(path, "BMP");
    return path;
}

UsbPrint *TstUsbPrint::printer(int mode)
{
    return UsbPrint::GetInstance(mode);
}

void TstUsbPrint::filterChainPrintsEveryPage()
{
    // Mode 2 never looks at the attached devices.
    m_root->writeFile("/sys/kernel/debug/usb/devices", deviceList({"Some Other Printer"}));
    // Two pages in mode 2 must each go through both filters, with print.ps as the file between
    // them.
    const QStringList pages{makePage("Sample1.bmp"), makePage("Sample2.bmp")};

    QCOMPARE(printer(2)->startPrint(PrintDataBmpFiles, pages), 0);

    const QString ps = m_root->path("/app/print/print.ps");
    QCOMPARE(m_runner->lines(),
             (QStringList{kImageToPs + " 10   1 position=top " + pages[0], kPsToPrinter + " -z3 -p9 -u150x450 " + ps,
                          kImageToPs + " 10   1 position=top " + pages[1], kPsToPrinter + " -z3 -p9 -u150x450 " + ps}));
    // Runner lines join arguments with spaces, which hides empty ones, so this check pins
    // arguments 1 and 2 of the first call as empty strings; the logged shell form shows them as
    // ''.
    QCOMPARE(m_runner->calls().at(0).args.mid(1, 2), (QStringList{QString(), QString()}));
    // After two pages, the device file holds a single copy of the stream.
    QCOMPARE(m_root->readFile("/dev/lp0"), QByteArray("ZJS stream"));
    // Mode 2 did no detection, yet the model reads 1 afterwards.
    QCOMPARE(printer(2)->printerModel(), 1);
    // A fully printed job leaves no files in the print folder.
    QCOMPARE(QDir(m_root->path("/app/print")).entryList(QDir::Files), QStringList());
    QVERIFY(m_root->debugLogContains("end print"));
    QVERIFY(m_root->debugLogContains("foocmd =  \"/usr/lib/cups/filter/imagetops 10 '' '' 1 position=top "
                                     "/app/print/Sample1.bmp > /app/print/print.ps\""));
}

void TstUsbPrint::filterChainFailuresKeepThePage_data()
{
    QTest::addColumn<QString>("failing");      // program that cannot run, or "device"
    QTest::addColumn<QStringList>("programs"); // what ran
    QTest::addColumn<QString>("logLine");

    QTest::newRow("no PostScript filter") << kImageToPs << QStringList{kImageToPs} << "~~~to get ps file";
    QTest::newRow("no printer-language filter") << kPsToPrinter << QStringList{kImageToPs, kPsToPrinter}
                                                << "\"/app/print/printData\" is not exists!!";
    QTest::newRow("device takes no data") << "device" << QStringList{kImageToPs, kPsToPrinter}
                                          << "write to /dev/lp0 failed";
}

void TstUsbPrint::filterChainFailuresKeepThePage()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, programs);
    QFETCH(QString, logLine);

    // Scratch files of an earlier failed page must not pass for new output.
    m_root->writeFile("/app/print/print.ps", "old");
    m_root->writeFile("/app/print/printData", "old");
    if (failing == QLatin1String("device")) {
        QFile::remove(m_root->path("/dev/lp0"));
        // On Linux, writes to /dev/full always fail because the device reports that no space is
        // left, so the link makes the device refuse data.
        QVERIFY(QFile::link("/dev/full", m_root->path("/dev/lp0")));
    } else {
        // A default-constructed CommandResult makes the runner treat that program as unable to
        // run.
        m_runner->setResult(failing, CommandResult());
    }
    const QString page = makePage("Sample1.bmp");

    // In every row, startPrint returns -1, only the programs up to the failing one have run, and
    // the page file is kept.
    QCOMPARE(printer(2)->startPrint(PrintDataBmpFiles, QStringList{page}), -1);
    QStringList ran;
    for (const FakeCommandRunner::Call &call : m_runner->calls())
        ran << call.program;
    QCOMPARE(ran, programs);
    QVERIFY(QFile::exists(page));
    QVERIFY(m_root->debugLogContains(logLine));
}

void TstUsbPrint::noPrinterDeviceFailsBeforeAnyPage()
{
    QFile::remove(m_root->path("/dev/lp0"));
    const QString page = makePage("Sample1.bmp");
    // A single path is accepted in place of a list; with no device, startPrint fails before any
    // filter runs and the page stays.
    QCOMPARE(printer(2)->startPrint(PrintDataBmpFiles, page), -1);
    QCOMPARE(m_runner->calls().size(), 0);
    QVERIFY(QFile::exists(page));
}

void TstUsbPrint::secondPageFailingKeepsAllPages()
{
    // The second page does not exist: the first page prints fully, and the job then stops before
    // the third page.
    const QStringList pages{makePage("Sample1.bmp"), m_root->path("/app/print/Missing.bmp"), makePage("Sample3.bmp")};
    QCOMPARE(printer(2)->startPrint(PrintDataBmpFiles, pages), -1);
    // Only one imagetops call means the missing page is rejected before any filter is started for
    // it.
    QCOMPARE(m_runner->count(kImageToPs), 1);
    QCOMPARE(m_root->readFile("/dev/lp0"), QByteArray("ZJS stream"));
    QVERIFY(QFile::exists(pages[0]));
    QVERIFY(QFile::exists(pages[2]));
}

// Expected models are 3 for P1102, 1 for P1106, 0 for M252n and 4 when nothing matches. A name
// matches only as the whole product string, so a suffix after the model fails. Entries that match
// no model are skipped, and the first matching entry decides, as the keyboard and two-printer rows
// show.
void TstUsbPrint::modelDetectionChoosesThePath_data()
{
    QTest::addColumn<QStringList>("products");  // empty: no device list at all
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("path");          // "filters", "bitmap" or "none"

    QTest::newRow("P1102") << QStringList{"HP LaserJet Professional P1102"} << 0 << 3 << "filters";
    QTest::newRow("M252n") << QStringList{"HP Color LaserJet Pro M252n"} << 0 << 0 << "bitmap";
    QTest::newRow("name with more after the model") << QStringList{"HP LaserJet Professional P1102 USB"} << -1
                                                     << 4 << "none";
    QTest::newRow("unknown printer") << QStringList{"HP LaserJet 1020"} << -1 << 4 << "none";
    QTest::newRow("first listed decides")
        << QStringList{"USB Keyboard", "HP LaserJet Professional P1106", "HP Color LaserJet Pro M252n"} << 0 << 1
        << "filters";
    QTest::newRow("raster model listed first")
        << QStringList{"HP Color LaserJet Pro M252n", "HP LaserJet Professional P1108"} << 0 << 0 << "bitmap";
    QTest::newRow("no device list") << QStringList() << -1 << 4 << "none";
}

void TstUsbPrint::modelDetectionChoosesThePath()
{
    QFETCH(QStringList, products);
    QFETCH(int, result);
    QFETCH(int, model);
    QFETCH(QString, path);

    if (!products.isEmpty())
        m_root->writeFile("/sys/kernel/debug/usb/devices", deviceList(products));
    const QString page = makePage("Sample1.bmp");

    // Mode 1 detects the printer from the device list, then returns 0 on success and -1 otherwise.
    QCOMPARE(printer(1)->startPrint(PrintDataBmpFiles, QStringList{page}), result);
    QCOMPARE(printer(1)->printerModel(), model);
    QCOMPARE(m_runner->count(kImageToPs), path == QLatin1String("filters") ? 1 : 0);
    const QByteArray sent = m_root->readFile("/dev/lp0");
    // The bitmap path must send the stream's opening bytes, the resolution command and both raster
    // rows of the test page, without running any filter.
    if (path == QLatin1String("bitmap")) {
        QVERIFY(sent.startsWith("\x1B" "E"));
        QVERIFY(sent.contains("\x1B*t188R"));
        QVERIFY(sent.contains(kTestPageRows));
        QVERIFY(m_root->debugLogContains("@VNR Printer OK!"));
    } else {
        QCOMPARE(sent, path == QLatin1String("filters") ? QByteArray("ZJS stream") : QByteArray());
    }
    // The page is deleted only when printing succeeds.
    QCOMPARE(QFile::exists(page), result != 0);
    // Detection must not leave a driver-name file behind in the print folder.
    QVERIFY(!m_root->exists("/app/print/usb_printer_drv_name.txt"));
}

void TstUsbPrint::bitmapPathRefusesAPageThatIsNoBitmap()
{
    m_root->writeFile("/sys/kernel/debug/usb/devices", deviceList({"HP Color LaserJet Pro M252n"}));
    // The M252n selects the bitmap path, but a .bmp file holding text cannot be opened as an
    // image, so nothing reaches the device.
    m_root->writeFile("/app/print/Sample1.bmp", "not a bitmap");
    QCOMPARE(printer(1)->startPrint(PrintDataBmpFiles, m_root->path("/app/print/Sample1.bmp")), -1);
    QVERIFY(m_root->debugLogContains("open print File Failed!"));
    QCOMPARE(m_root->readFile("/dev/lp0"), QByteArray());
}

void TstUsbPrint::pclPrinterSendsTheImageAsItIs_data()
{
    // Five pixel formats with their expected depths; the printed stream must be the same for all
    // of them.
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("depth");
    QTest::newRow("32-bit") << int(QImage::Format_RGB32) << 32;
    QTest::newRow("24-bit") << int(QImage::Format_RGB888) << 24;
    QTest::newRow("16-bit") << int(QImage::Format_RGB16) << 16;
    QTest::newRow("8-bit palette") << int(QImage::Format_Indexed8) << 8;
    QTest::newRow("1-bit palette") << int(QImage::Format_Mono) << 1;
}

void TstUsbPrint::pclPrinterSendsTheImageAsItIs()
{
    QFETCH(int, format);
    QFETCH(int, depth);
    // The page is converted to the row's format; the depth check confirms that the conversion
    // produced the depth the row expects.
    QImage image = testPage(QImage::Format(format));
    QCOMPARE(image.depth(), depth);

    PclPrinter printer;
    printer.setPrintDev("/dev/lp0");
    printer.setPrintDpi(188);
    QVERIFY(printer.startPrint(&image));
    QCOMPARE(m_root->readFile("/dev/lp0"),
             QByteArray("\x1B" "E\x1B&l1X\x1B&l26A\x1B&l0O\x1B*t188R\x1B*r16S\x1B*r2T\x1B*r0A") + kTestPageRows
                 + "\x1B*rC\x1B" "E");
    // The palette clean-up line is logged only for depths of 8 or less.
    QCOMPARE(m_root->debugLogContains("delete pRgbQuad"), depth <= 8);

    // A null image is refused with its own log line.
    QVERIFY(!printer.startPrint(nullptr));
    QVERIFY(m_root->debugLogContains("img == NULL"));
    // The device of a new printer is the USB printer class node until set.
    QFile::remove(m_root->path("/dev/lp0"));
    PclPrinter fresh;
    QVERIFY(!fresh.startPrint(&image));
    QVERIFY(m_root->debugLogContains("@VNR Printer Failed!"));
}

void TstUsbPrint::constructionClearsThePrintFolder()
{
    // An old page, a scratch file and a subfolder go into the print folder before the singleton is
    // rebuilt in mode 2.
    m_root->writeFile("/app/print/Sample120000000.bmp", "old page");
    m_root->writeFile("/app/print/printData", "scratch");
    QVERIFY(QDir().mkpath(m_root->path("/app/print/keep")));
    UsbPrint::resetForTest();
    UsbPrint::GetInstance(2);
    // Rebuilding removes every file in the print folder but leaves the subfolder.
    QCOMPARE(QDir(m_root->path("/app/print")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"keep"});
}

QTEST_MAIN(TstUsbPrint)
#include "tst_usbprint.moc"
