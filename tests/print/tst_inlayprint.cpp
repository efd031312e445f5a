/*
 * Tests InlayPrint, the back end for the built-in printer, against a PtyPrinter opened at the
 * serial device path under a TestRoot. Each test gets a new root with /app/print, a new PtyPrinter
 * at /dev/ttymxc1 and a freshly built InlayPrint singleton. queueReply supplies the bytes that
 * answer the job's status queries, and takeReceived returns what the job sent, which is compared
 * with the command constants below. Tests also check startPrint's result, which pages were
 * deleted, that the port ends closed, and the debug log line.
 */
#include "PtyPrinter.h"
#include "TestRoot.h"

#include "frame/MessageHandler.h"
#include "print/InlayPrint.h"
#include "print/ThermalPrinterApi.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

#include <termios.h>

namespace {

// Each int is truncated to a char, so command bytes up to 255 can be written as plain numbers.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

const QByteArray kReset = bytes({0x1B, 0x40});
const QByteArray kAskPaper = bytes({0x10, 0x04, 4});
const QByteArray kAskErrors = bytes({0x10, 0x04, 3});
const QByteArray kFeedTwo = bytes({0x1B, 0x64, 2});
const QByteArray kReady = bytes({0x12});
// The 16 x 2 test page: left half of the first row and right half of the second black.
const QByteArray kTestPageBand = bytes({0x1D, 0x76, 0x30, 0, 2, 0, 2, 0, 0xFF, 0x00, 0x00, 0xFF});

// The second row is dark grey (20,20,20) rather than black, yet kTestPageBand expects it to print
// as black, so the conversion must treat dark grey as black.
QImage testPage()
{
    QImage image(16, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 8; ++x) {
        image.setPixel(x, 0, qRgb(0, 0, 0));
        image.setPixel(x + 8, 1, qRgb(20, 20, 20));
    }
    return image;
}

} // namespace

class TstInlayPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printsJobOnReadyPrinter_data();
    void printsJobOnReadyPrinter();
    void notReadyPrinterKeepsThePages_data();
    void notReadyPrinterKeepsThePages();
    void portFailuresFailTheJob_data();
    void portFailuresFailTheJob();
    void widePageIsScaledToTheHead();
    void singleActionsSendTheirCommands();
    void constructionClearsThePrintFolder();

private:
    // A page in the print folder: "good" is the test page, anything else is
    // a file that is no image.
    QString makePage(const QString &name, const QString &kind);

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<PtyPrinter> m_printer;
};

void TstInlayPrint::initTestCase()
{
    installDebugMessageHandler();
}

void TstInlayPrint::init()
{
    m_root.reset(new TestRoot);
    QVERIFY(QDir().mkpath(m_root->path("/app/print")));
    // The PtyPrinter is created at the path InlayPrint opens as its serial port; isValid fails the
    // test early if it could not be set up.
    m_printer.reset(new PtyPrinter(m_root->path("/dev/ttymxc1")));
    QVERIFY(m_printer->isValid());
    // Made before the pages: making it clears the print folder.
    InlayPrint::resetForTest();
    InlayPrint::GetInstance();
}

void TstInlayPrint::cleanup()
{
    // The singleton is reset before the printer and root are destroyed, so it never outlives the
    // port or the folders it refers to.
    InlayPrint::resetForTest();
    m_printer.reset();
    m_root.reset();
}

QString TstInlayPrint::makePage(const QString &name, const QString &kind)
{
    const QString path = m_root->path("/app/print/") + name;
    if (kind == QLatin1String("good"))
        testPage().save(path, "BMP");
    else
        m_root->writeFile("/app/print/" + name, "not an image");
    return path;
}

void TstInlayPrint::printsJobOnReadyPrinter_data()
{
    QTest::addColumn<QStringList>("pages");   // kinds of the pages, in job order
    QTest::addColumn<QString>("form");        // "list", "string" or "number"
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("logLine");

    // Every job starts with a reset and two status queries; the two kReady replies queued in the
    // test answer those queries.
    const QByteArray start = kReset + kAskPaper + kAskErrors;
    QTest::newRow("one page") << QStringList{"good"} << "list" << start + kTestPageBand + kFeedTwo
                              << "Sprt_serial_close() ok!";
    QTest::newRow("a single path string") << QStringList{"good"} << "string"
                                          << start + kTestPageBand + kFeedTwo << "~~~~~~~~~ret =  0";
    // When the middle page is not an image, only the first band and the feed are sent and ret = -1
    // is logged. startPrint still returns 0 and all three pages are deleted.
    QTest::newRow("second of three pages fails") << QStringList{"good", "bad", "good"} << "list"
                                                 << start + kTestPageBand + kFeedTwo << "~~~~~~~~~ret =  -1";
    // When there is nothing to print, no band or feed reaches the port and the feed step is logged
    // as failed, while startPrint still returns 0.
    QTest::newRow("empty list") << QStringList() << "list" << start
                                << "POS_Output_PrintBuffAndFeedLines() fail!";
    QTest::newRow("data that is no list") << QStringList() << "number" << start
                                          << "POS_Output_PrintBuffAndFeedLines() fail!";
}

void TstInlayPrint::printsJobOnReadyPrinter()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, form);
    QFETCH(QByteArray, expected);
    QFETCH(QString, logLine);

    QStringList paths;
    for (int i = 0; i < pages.size(); ++i)
        paths << makePage(QStringLiteral("Sample%1.bmp").arg(i), pages.at(i));
    // form decides how the paths are handed over: as the QStringList, as the first path alone in a
    // QString, or as an int.
    QVariant data = QVariant(paths);
    if (form == QLatin1String("string"))
        data = QVariant(paths.value(0));
    else if (form == QLatin1String("number"))
        data = QVariant(42);

    QVERIFY(m_printer->queueReply(kReady + kReady));
    QCOMPARE(InlayPrint::GetInstance()->startPrint(PrintDataBmpFiles, data), 0);

    QCOMPARE(m_printer->takeReceived(expected.size()), expected);
    for (const QString &path : paths)
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    // -1 here means the job already closed the port.
    QCOMPARE(Sprt_serial_close(), -1);  // the job closed the port
    QVERIFY(m_root->debugLogContains(logLine));
    QVERIFY(m_root->debugLogContains("TypeStatus =  0"));
}

void TstInlayPrint::notReadyPrinterKeepsThePages_data()
{
    QTest::addColumn<QByteArray>("replies");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("askedErrors");
    QTest::addColumn<QString>("logLine");

    // The replies answer the queries in turn: the first answers the paper query and the second the
    // error query. A paper-out reply returns -2 and skips the error query; a missing or unknown
    // reply returns -1.
    QTest::newRow("paper out") << bytes({0x72}) << -2 << false << "TypeStatus =  1";
    QTest::newRow("no status reply") << QByteArray() << -1 << false << "TypeStatus =  -1";
    QTest::newRow("reply is no status byte") << bytes({0xFF}) << -1 << false << "TypeStatus =  -1";
    QTest::newRow("paper near its end still prints") << bytes({0x16, 0x12}) << 0 << true << "ErrState =  0";
    QTest::newRow("printer in error") << bytes({0x12, 0x32}) << -1 << true << "ErrState =  1";
}

void TstInlayPrint::notReadyPrinterKeepsThePages()
{
    QFETCH(QByteArray, replies);
    QFETCH(int, result);
    QFETCH(bool, askedErrors);
    QFETCH(QString, logLine);

    const QString page = makePage("Sample0.bmp", "good");
    QVERIFY(replies.isEmpty() || m_printer->queueReply(replies));
    QCOMPARE(InlayPrint::GetInstance()->startPrint(PrintDataBmpFiles, QStringList{page}), result);

    // Only a prefix is compared, because in the cases that print, a band and a feed follow the
    // queries.
    const QByteArray sent = kReset + kAskPaper + (askedErrors ? kAskErrors : QByteArray());
    QVERIFY(m_printer->takeReceived(sent.size()).startsWith(sent));
    // A page is deleted only when the job succeeds; on any failure it stays for a later try.
    QCOMPARE(QFile::exists(page), result != 0);
    QCOMPARE(Sprt_serial_close(), -1);
    QVERIFY(m_root->debugLogContains(logLine));
}

void TstInlayPrint::portFailuresFailTheJob_data()
{
    QTest::addColumn<QString>("device");  // what /dev/ttymxc1 is
    QTest::addColumn<int>("initResult");
    QTest::addColumn<QString>("logLine");

    // With no device the port path is missing, so opening it fails. Linked to /dev/full, the port
    // opens but writes fail, so the reset step fails.
    QTest::newRow("no port") << QString() << -1 << "Sprt_serial_open() fail!";
    QTest::newRow("reset refused") << "/dev/full" << -3 << "POS_Control_ReSet() fail!";
}

void TstInlayPrint::portFailuresFailTheJob()
{
    QFETCH(QString, device);
    QFETCH(int, initResult);
    QFETCH(QString, logLine);

    const QString port = m_root->path("/dev/ttymxc1");
    QFile::remove(port);
    if (!device.isEmpty())
        QVERIFY(QFile::link(device, port));
    const QString page = makePage("Sample0.bmp", "good");

    // recordInit returns -1 when the open fails and -3 when the reset fails. startPrint returns -1
    // in both cases and keeps the page.
    QCOMPARE(InlayPrint::GetInstance()->recordInit(), initResult);
    QCOMPARE(InlayPrint::GetInstance()->startPrint(PrintDataBmpFiles, QStringList{page}), -1);
    QVERIFY(QFile::exists(page));
    QCOMPARE(Sprt_serial_close(), -1);
    QVERIFY(m_root->debugLogContains(logLine));
}

void TstInlayPrint::widePageIsScaledToTheHead()
{
    QImage wide(800, 50, QImage::Format_RGB32);
    wide.fill(Qt::black);
    const QString page = m_root->path("/app/print/Sample0.bmp");
    QVERIFY(wide.save(page, "BMP"));
    QVERIFY(m_printer->queueReply(kReady + kReady));
    QCOMPARE(InlayPrint::GetInstance()->startPrint(PrintDataBmpFiles, QStringList{page}), 0);

    // The 800 px wide page is scaled to 384 px and its height in proportion: 50*384/800 = 24 rows.
    const int rows = 50 * 384 / 800;
    const QByteArray head = kReset + kAskPaper + kAskErrors + bytes({0x1D, 0x76, 0x30, 0, 48, 0, rows, 0});
    // An all-black page gives 48 bytes per row of 0xFF, so 48*24 = 1152 data bytes lie between the
    // band header and the feed.
    const QByteArray sent = m_printer->takeReceived(head.size() + 48 * rows + kFeedTwo.size());
    QCOMPARE(sent.left(head.size()), head);
    QCOMPARE(sent.mid(head.size(), 48 * rows), QByteArray(48 * rows, char(0xFF)));
    QVERIFY(sent.endsWith(kFeedTwo));

    // The port must be set to 115200 baud, 8 data bits, one stop bit and no parity, which means
    // CS8 with CSTOPB and PARENB both clear.
    termios tio{};
    QVERIFY(m_printer->settings(&tio));
    QCOMPARE(cfgetospeed(&tio), speed_t(B115200));
    QCOMPARE(tio.c_cflag & (CSIZE | CSTOPB | PARENB), tcflag_t(CS8));
}

void TstInlayPrint::singleActionsSendTheirCommands()
{
    // name is the prefix of the action's log line, call performs the action, and bytes is what it
    // should write to the port.
    struct Action
    {
        const char *name;
        std::function<int(InlayPrint *)> call;
        QByteArray bytes;
    };
    const Action actions[] = {
        {"POS_Output_PrintBuffAndFeedLines", [](InlayPrint *p) { return p->recordPrintBuffAndFeedLines(3); },
         bytes({0x1B, 0x64, 3})},
        {"POS_Control_SetPrintFontE", [](InlayPrint *p) { return p->recordSetPrintFontE(1, 1, 0, 1, 0); },
         bytes({0x1B, 0x21, 0x29})},
        {"POS_Control_SetPrintFontC", [](InlayPrint *p) { return p->recordSetPrintFontC(1, 1, 1); },
         bytes({0x1C, 0x21, 0x8C})},
        {"POS_Output_PrintString", [](InlayPrint *p) { return p->recordPrintString("Ct 21.5"); }, "Ct 21.5"},
        {"POS_Output_PrintString", [](InlayPrint *p) { return p->recordPrintStringE("ok"); }, "ok"},
        {"POS_Control_AlignType", [](InlayPrint *p) { return p->recordAlignType(1); }, bytes({0x1B, 0x61, 1})},
        {"POS_Control_SetPrintPosition", [](InlayPrint *p) { return p->recordSetPrintPosition(300); },
         bytes({0x1B, 0x24, 0x2C, 0x01})},
        {"POS_Control_CutPaper", [](InlayPrint *p) { return p->recordControlCutPaper(); }, bytes({0x1D, 0x56, 0})},
    };
    InlayPrint *printer = InlayPrint::GetInstance();
    for (const Action &action : actions) {
        // Each action runs on a freshly opened port; opening sends a reset, which is read off
        // first so the action's own bytes can be compared alone.
        QCOMPARE(printer->recordInit(), 0);
        QCOMPARE(m_printer->takeReceived(kReset.size()), kReset);
        // The single actions report success as 1 and failure as 0, unlike recordInit, which
        // reports success as 0.
        QCOMPARE(action.call(printer), 1);
        QCOMPARE(m_printer->takeReceived(action.bytes.size()), action.bytes);
        QVERIFY(m_root->debugLogContains(QString::fromLatin1(action.name) + "() ok!"));
        QCOMPARE(printer->recordClose(), 1);

        // On a closed port the action fails and closes it once more.
        QCOMPARE(action.call(printer), 0);
        QVERIFY(m_root->debugLogContains(QString::fromLatin1(action.name) + "() fail!"));
    }
    // After the loop the port is already closed, so one more close returns 0 and logs its failure.
    QCOMPARE(printer->recordClose(), 0);
    QVERIFY(m_root->debugLogContains("Sprt_serial_close() fail!"));
}

void TstInlayPrint::constructionClearsThePrintFolder()
{
    m_root->writeFile("/app/print/Sample120000000.bmp", "old page");
    m_root->writeFile("/app/print/print.ps", "scratch");
    QVERIFY(QDir().mkpath(m_root->path("/app/print/keep")));
    // A new instance deletes the files in the print folder but leaves subfolders, so only "keep"
    // remains.
    InlayPrint::resetForTest();
    InlayPrint::GetInstance();
    QCOMPARE(QDir(m_root->path("/app/print")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"keep"});
}

QTEST_MAIN(TstInlayPrint)
#include "tst_inlayprint.moc"
