/*
 * Wraps the C bitmap-printing handle to print one page. The constructor gets a handle and sets the
 * device, page type and orientation; the setters pass straight to the library. startPrint
 * describes a QImage's pixels in a CmpBmpInfo and sends them. QImage already pads each row to 32
 * bits, which matches the layout the library reads, so the bits are passed without copying.
 */
#include "print/PclPrinter.h"

#include <QDebug>
#include <QImage>

#include <vector>

namespace {
const char kDefaultDevice[] = "/dev/usblp0";
constexpr int kPaletteEntryBytes = 4;
constexpr int kMaxPaletteDepth = 8;
}

PclPrinter::PclPrinter(QObject *parent)
    : QObject(parent)
    , m_printInfo(cmpInitPrintInfo())
{
    setPrintDev(kDefaultDevice);
    setPrintPageType(0);
    setPrintOrientation(0);
}

PclPrinter::~PclPrinter() = default;

void PclPrinter::setPrintDev(char const *device)
{
    cmpSetPrintName(m_printInfo, device);
}

void PclPrinter::setPrintCopies(unsigned int copies)
{
    cmpSetPrintCopies(m_printInfo, copies);
}

void PclPrinter::setPrintPageType(int type)
{
    cmpSetPrintPageType(m_printInfo, type);
}

void PclPrinter::setPrintOrientation(signed char orientation)
{
    cmpSetPrintOrientation(m_printInfo, orientation);
}

void PclPrinter::setPrintDpi(unsigned int dpi)
{
    cmpSetPrintDpi(m_printInfo, dpi);
}

bool PclPrinter::startPrint(QImage *image)
{
    if (!image) {
        qDebug() << "img == NULL";
        return false;
    }
    cmpGetPageWidth(m_printInfo);
    cmpGetPageHeight(m_printInfo);

    CmpBmpInfo bmp{};
    bmp.width = image->width();
    bmp.height = image->height();
    bmp.depth = image->depth();
    bmp.palette = nullptr;
    bmp.bits = image->constBits();

    // Every index the depth can hold gets an entry, so that the library never
    // reads past the table of an image whose pixels name more colours than it lists.
    std::vector<uint8_t> pRgbQuad;
    // At depth 1 or 8, the table is widened to 2^depth entries. For example, an 8-bit image
    // listing 16 colours gets 256 entries (1024 bytes); indexes 16 to 255 read as R, G, B zero, so
    // they print black.
    if (image->depth() <= kMaxPaletteDepth) {
        const QVector<QRgb> table = image->colorTable();
        const int entries = qMax(table.size(), 1 << image->depth());
        pRgbQuad.assign(size_t(entries) * kPaletteEntryBytes, 0);
        for (int i = 0; i < table.size(); ++i) {
            uint8_t *entry = pRgbQuad.data() + i * kPaletteEntryBytes;
            entry[0] = uint8_t(qRed(table[i]));
            entry[1] = uint8_t(qGreen(table[i]));
            entry[2] = uint8_t(qBlue(table[i]));
            entry[3] = uint8_t(qAlpha(table[i]));
        }
        bmp.palette = pRgbQuad.data();
    }

    // pRgbQuad must outlive this call, because bmp.palette points into it.
    const int ret = cmpStartPrintBmp(m_printInfo, &bmp);
    if (!pRgbQuad.empty()) {
        qDebug() << "delete pRgbQuad";
        pRgbQuad.clear();
    }

    // Only a library result of 0 counts as printed; −1 and −2 both return false.
    if (ret == 0) {
        qDebug() << "@VNR Printer OK!\n";
        return true;
    }
    qDebug() << "@VNR Printer Failed!\n";
    return false;
}
