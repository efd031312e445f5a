/*
 * Sends report page images to the USB printer device. startPrint prints a list of page paths in
 * order through sendPrintData, and deletes the pages only after every one succeeds. In detection
 * mode each page first reads the kernel USB device list and matches a product against kModels.
 * That match chooses the bitmap path through PclPrinter or the filter chain; other modes always
 * take the filter chain. The chain turns a page into PostScript, then into the printer's data
 * stream, and copies that to the device. Fixed paths are mapped through SysRoot.
 */
#include "print/UsbPrint.h"

#include "platform/CommandRunner.h"
#include "platform/SysRoot.h"
#include "print/PclPrinter.h"
#include "print/PrintDirectory.h"

#include <QDebug>
#include <QFile>
#include <QImage>
#include <QTextStream>

namespace {

const char kPrinterDevice[] = "/dev/lp0";
const char kUsbDeviceList[] = "/sys/kernel/debug/usb/devices";
// Scratch files in the print folder, which removeLeftoverFiles clears at construction when a
// failed run leaves them behind.
const char kPsFile[] = "/app/print/print.ps";
const char kPrintDataFile[] = "/app/print/printData";
const char kDrvNameFile[] = "/app/print/usb_printer_drv_name.txt";
const char kImageToPs[] = "/usr/lib/cups/filter/imagetops";
const char kPsToPrinter[] = "foo2zjs-wrapper";

constexpr int kDetectMode = 1;
constexpr int kBitmapDpi = 188;
// A slow filter on a large page still ends; a hung one must not hold the
// print thread for good.
constexpr int kFilterTimeoutMs = 5 * 60 * 1000;

// In a line of the kernel's USB device list "S:  Product=<name>" the name
// starts this far after the word and the line holds this much besides it.
constexpr int kProductNameOffset = 8;
constexpr int kProductLineOverhead = 12;

enum class PagePath { Bitmap, Filters };

struct PrinterModel
{
    const char *product;
    PagePath path;
};
// The row index is what m_printerModel holds; row 1 is the model assumed outside detection mode.
const PrinterModel kModels[] = {
    {"HP Color LaserJet Pro M252n", PagePath::Bitmap},
    {"HP LaserJet Professional P1106", PagePath::Filters},
    {"HP LaserJet Professional P1108", PagePath::Filters},
    {"HP LaserJet Professional P1102", PagePath::Filters},
};
// kNoModel is both the row count and the "no match" value, one past the last valid index.
static_assert(sizeof kModels / sizeof kModels[0] == UsbPrint::kNoModel, "one row per model");

QString mapped(const char *absPath)
{
    return SysRoot::path(QString::fromLatin1(absPath));
}

// Reads the whole source into memory and writes it unbuffered. It is true only when every byte was
// written; a source or target that fails to open gives false.
bool copyFile(const QString &from, const QString &to, QIODevice::OpenMode toMode = QIODevice::Truncate)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered | toMode))
        return false;
    const QByteArray bytes = in.readAll();
    return out.write(bytes) == bytes.size();
}

// Runs one filter with its standard output going to `outFile`. A filter that
// could not run leaves no output file, so the next step sees the failure.
void runFilter(const QString &program, const QStringList &args, const QString &logLine, const QString &outFile)
{
    qDebug() << "foocmd = " << logLine;
    CommandOptions options;
    options.timeoutMs = kFilterTimeoutMs;
    const CommandResult result = CommandRunner::run(program, args, options);
    QFile out(outFile);
    if (!result.started || result.refused || result.timedOut) {
        // Removing the old output keeps a file from an earlier page from passing the next
        // existence check.
        out.remove();
        return;
    }
    // A filter that ran but exited with an error still has its standard output written.
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(result.stdOut);
}

} // namespace

UsbPrint *UsbPrint::m_pInstance = nullptr;

UsbPrint *UsbPrint::GetInstance(int mode)
{
    if (!m_pInstance)
        m_pInstance = new UsbPrint;
    // Every call overwrites the mode, so switching printer type in PrintFactory changes how the
    // next page is sent.
    m_pInstance->m_printMode = mode;
    return m_pInstance;
}

void UsbPrint::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

UsbPrint::UsbPrint()
    : m_printerModel(kNoModel)
    , m_printMode(kDetectMode)
{
    // Runs once, at the first GetInstance, and clears pages and scratch files a previous run left.
    PrintDirectory::removeLeftoverFiles();
}

bool UsbPrint::cheakFile(const QString &path)
{
    // The device counts as present only if it opens for reading.
    QFile file(SysRoot::path(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

int UsbPrint::startPrint(PrintDataType type, QVariant data)
{
    Q_UNUSED(type)
    if (!cheakFile(QString::fromLatin1(kPrinterDevice)))
        return -1;

    // A variant that is not a string list converts to an empty list, which prints nothing and
    // returns 0.
    m_printList = data.toStringList();
    for (const QString &page : qAsConst(m_printList)) {
        // The first failing page returns -1 at once. The pages stay on disk and m_printList keeps
        // the list until the next call replaces it.
        if (sendPrintData(page) != 0)
            return -1;
    }
    for (const QString &page : qAsConst(m_printList))
        QFile::remove(SysRoot::path(page));
    m_printList.clear();
    return 0;
}

int UsbPrint::sendPrintData(const QString &path)
{
    if (!QFile::exists(SysRoot::path(path)))
        return -1;
    if (m_printMode != kDetectMode) {
        // Outside detection mode there is no USB lookup; row 1 is recorded and the filter chain is
        // used.
        m_printerModel = 1;
        return printThroughFilters(path);
    }
    QStringList names;
    getUsbPrinterDrv(names);
    if (!matchUsbPrinterDrv(names))
        return -1;
    // Only the Bitmap row goes through PclPrinter; every Filters row uses the same filter
    // arguments.
    return kModels[m_printerModel].path == PagePath::Bitmap ? printThroughBitmapLibrary(path)
                                                            : printThroughFilters(path);
}

void UsbPrint::getUsbPrinterDrv(QStringList &names)
{
    names.clear();
    const QString copy = mapped(kDrvNameFile);
    // The stale copy is removed first, so a failed copy leaves no file and names stays empty.
    if (QFile::exists(copy))
        QFile::remove(copy);
    copyFile(mapped(kUsbDeviceList), copy);

    QFile file(copy);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const int p = line.indexOf(QLatin1String("Product"));
            // Example: "S:  Product=HP LaserJet Professional P1106" has p = 4. mid(12, length -
            // 12) yields the whole name after "Product=".
            if (p >= 0)
                names << line.mid(p + kProductNameOffset, line.length() - kProductLineOverhead);
        }
        file.close();
    }
    QFile::remove(copy);
}

bool UsbPrint::matchUsbPrinterDrv(QStringList &names)
{
    // Reset first, so a failed match leaves kNoModel rather than the model of an earlier page.
    m_printerModel = kNoModel;
    for (const QString &name : qAsConst(names)) {
        for (int row = 0; row < kNoModel; ++row) {
            // Names are tried in the order the device list gives them; the first name equal to any
            // row wins.
            if (name == QLatin1String(kModels[row].product)) {
                m_printerModel = row;
                return true;
            }
        }
    }
    return false;
}

int UsbPrint::printThroughFilters(const QString &page)
{
    const QString ps = mapped(kPsFile);
    const QString printData = mapped(kPrintDataFile);
    const QString device = mapped(kPrinterDevice);

    qDebug() << "~~~to get ps file";
    // Arguments follow the CUPS filter order: job id, user, title, copies, options, then the input
    // file.
    runFilter(QString::fromLatin1(kImageToPs),
              {QStringLiteral("10"), QString(), QString(), QStringLiteral("1"), QStringLiteral("position=top"),
               SysRoot::path(page)},
              QStringLiteral("%1 10 '' '' 1 position=top %2 > %3")
                  .arg(QLatin1String(kImageToPs), SysRoot::unmap(SysRoot::path(page)), QLatin1String(kPsFile)),
              ps);
    // A missing file means imagetops did not start, was refused or timed out.
    if (!QFile::exists(ps))
        return -1;

    qDebug() << "~~~to printdata";
    runFilter(QString::fromLatin1(kPsToPrinter),
              {QStringLiteral("-z3"), QStringLiteral("-p9"), QStringLiteral("-u150x450"), ps},
              QStringLiteral("%1 -z3 -p9 -u150x450  %2 > %3 ")
                  .arg(QLatin1String(kPsToPrinter), QLatin1String(kPsFile), QLatin1String(kPrintDataFile)),
              printData);
    if (!QFile::exists(printData)) {
        qDebug() << QString::fromLatin1(kPrintDataFile) << "is not exists!!";
        return -1;
    }
    if (!QFile::exists(device)) {
        qDebug() << kPrinterDevice << "is not exists!!";
        return -1;
    }

    qDebug() << "~~~to usblp0" << "\n";
    // The log line only mirrors a shell command; no shell runs. The copy opens the device with
    // ExistingOnly, so a node that has vanished fails instead of creating a plain file.
    qDebug() << "foocmd = "
             << QStringLiteral("cat  %1  > %2").arg(QLatin1String(kPrintDataFile), QLatin1String(kPrinterDevice));
    // The data stream goes to the device as it is; a device that takes less
    // than all of it has not printed the page.
    if (!copyFile(printData, device, QIODevice::ExistingOnly | QIODevice::Truncate)) {
        qDebug() << "write to" << kPrinterDevice << "failed";
        return -1;
    }

    // Scratch files are deleted only on success; after a failure they stay until the next
    // construction.
    QFile::remove(ps);
    QFile::remove(printData);
    qDebug() << "end print";
    return 0;
}

int UsbPrint::printThroughBitmapLibrary(const QString &page)
{
    QImage image;
    // The format is given as BMP, so files in other formats fail to load here.
    if (!image.load(SysRoot::path(page), "BMP")) {
        qDebug() << "open print File Failed!";
        return -1;
    }
    PclPrinter printer;
    // The device path is passed to PclPrinter as the fixed constant.
    printer.setPrintDev(kPrinterDevice);
    printer.setPrintDpi(kBitmapDpi);
    return printer.startPrint(&image) ? 0 : -1;
}
