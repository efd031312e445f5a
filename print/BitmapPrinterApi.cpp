/*
 * A C interface that keeps print settings in handles and prints a bitmap as a one-bit PCL raster
 * job. Handles come from cmpInitPrintInfo and are owned by g_infos, and each other call checks its
 * handle under g_mutex. cmpStartPrintBmp copies the settings, thresholds each pixel's grey level
 * and writes the whole job to the mapped device path in one write.
 */
#include "print/BitmapPrinterApi.h"

#include "platform/SysRoot.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

struct CmpPrintInfo
{
    QByteArray device = "/dev/usblp0";
    int pageType = 0;
    int orientation = 0;
    unsigned int dpi = 300;
    unsigned int copies = 1;
};

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kMidGrey = 128;
constexpr int kPaletteEntryBytes = 4;

struct PageType
{
    int type;
    int widthMm;
    int heightMm;
    int pclSize;
};
const PageType kPageTypes[] = {
    {0, 210, 297, 26},  // A4
};

const PageType *pageType(int type)
{
    for (const PageType &p : kPageTypes) {
        if (p.type == type)
            return &p;
    }
    return nullptr;
}

std::mutex g_mutex;
std::vector<std::unique_ptr<CmpPrintInfo>> g_infos;

// Handles are checked by address against those cmpInitPrintInfo made, so any other pointer, null
// included, is refused.
bool known(const CmpPrintInfo *info)
{
    for (const auto &owned : g_infos) {
        if (owned.get() == info)
            return true;
    }
    return false;
}

int pageSize(CmpPrintInfo *info, bool width)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!known(info))
        return -1;
    const PageType *page = pageType(info->pageType);
    const bool landscape = info->orientation == 1;
    const int mm = (width != landscape) ? page->widthMm : page->heightMm;
    // Landscape swaps the sides. Example: A4 at 300 dpi is 210 / 25.4 * 300 + 0.5, giving 2480
    // dots wide and 3508 high; the + 0.5 rounds to nearest.
    return int(mm / kMmPerInch * info->dpi + 0.5);
}

int grey(int r, int g, int b)
{
    // The weights sum to 32, so the result stays within 0 to 255; white gives 255.
    return (r * 11 + g * 16 + b * 5) / 32;
}

// Grey level of pixel x of a row, or -1 for a depth we do not know.
int pixelGrey(const CmpBmpInfo *bmp, const uint8_t *row, int x)
{
    // Palette entries are four bytes each; without a palette the index itself is the grey level,
    // so an 8-bit value of 200 counts as light.
    auto fromPalette = [bmp](int index) {
        if (!bmp->palette)
            return index;
        const uint8_t *entry = bmp->palette + index * kPaletteEntryBytes;
        return grey(entry[0], entry[1], entry[2]);
    };
    switch (bmp->depth) {
    case 1:
        return fromPalette((row[x / 8] >> (7 - x % 8)) & 1);
    case 8:
        return fromPalette(row[x]);
    case 16: {
        // Two bytes, little-endian, 5-6-5 bits widened to eight: 0xFFFF gives 248, 252, 248 and
        // grey 250.
        const uint16_t v = uint16_t(row[2 * x] | row[2 * x + 1] << 8);
        return grey((v >> 11) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3);
    }
    case 24:
        return grey(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    case 32: {
        uint32_t v;
        memcpy(&v, row + 4 * x, sizeof v);
        return grey((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    default:
        return -1;
    }
}

QByteArray pclPage(const CmpPrintInfo &info, const CmpBmpInfo *bmp)
{
    const QByteArray esc(1, '\x1B');
    const int rowBytes = (bmp->width + 7) / 8;
    // Source rows are padded to a multiple of four bytes, and output rows hold one bit per pixel.
    // Example: width 10 at depth 24 gives stride 32 and rowBytes 2.
    const int stride = ((bmp->width * bmp->depth + 31) / 32) * 4;
    QByteArray out;
    out += esc + "E";
    out += esc + "&l" + QByteArray::number(info.copies) + "X";
    out += esc + "&l" + QByteArray::number(pageType(info.pageType)->pclSize) + "A";
    out += esc + "&l" + QByteArray::number(info.orientation) + "O";
    out += esc + "*t" + QByteArray::number(info.dpi) + "R";
    out += esc + "*r" + QByteArray::number(bmp->width) + "S";
    out += esc + "*r" + QByteArray::number(bmp->height) + "T";
    out += esc + "*r0A";
    for (int y = 0; y < bmp->height; ++y) {
        const uint8_t *row = bmp->bits + qsizetype(y) * stride;
        QByteArray bits(rowBytes, '\0');
        for (int x = 0; x < bmp->width; ++x) {
            // Pixels darker than mid grey set their bit, with the most significant bit first in
            // each byte.
            if (pixelGrey(bmp, row, x) < kMidGrey)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        }
        out += esc + "*b" + QByteArray::number(rowBytes) + "W" + bits;
    }
    out += esc + "*rC";
    out += esc + "E";
    return out;
}

bool depthKnown(int depth)
{
    return depth == 1 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

} // namespace

extern "C" {

CmpPrintInfo *cmpInitPrintInfo(void)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_infos.push_back(std::make_unique<CmpPrintInfo>());
    return g_infos.back().get();
}

int cmpSetPrintName(CmpPrintInfo *info, const char *device)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!known(info) || !device)
        return -1;
    info->device = device;
    return 0;
}

int cmpSetPrintCopies(CmpPrintInfo *info, unsigned int copies)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!known(info) || copies == 0)
        return -1;
    info->copies = copies;
    return 0;
}

int cmpSetPrintPageType(CmpPrintInfo *info, int type)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!known(info) || !pageType(type))
        return -1;
    info->pageType = type;
    return 0;
}

int cmpSetPrintOrientation(CmpPrintInfo *info, signed char orientation)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!known(info) || (orientation != 0 && orientation != 1))
        return -1;
    info->orientation = orientation;
    return 0;
}

int cmpSetPrintDpi(CmpPrintInfo *info, unsigned int dpi)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!known(info) || dpi == 0)
        return -1;
    info->dpi = dpi;
    return 0;
}

int cmpGetPageWidth(CmpPrintInfo *info)
{
    return pageSize(info, true);
}

int cmpGetPageHeight(CmpPrintInfo *info)
{
    return pageSize(info, false);
}

int cmpStartPrintBmp(CmpPrintInfo *info, const CmpBmpInfo *bmp)
{
    CmpPrintInfo settings;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!known(info))
            return -2;
        // The settings are copied so the device write runs without holding g_mutex; later changes
        // to the handle do not reach this job.
        settings = *info;
    }
    if (!bmp || bmp->width <= 0 || bmp->height <= 0 || !bmp->bits || !depthKnown(bmp->depth))
        return -2;
    QFile device(SysRoot::path(QString::fromLocal8Bit(settings.device)));
    // ExistingOnly keeps a missing device from being made as a plain file. The result is -1 for a
    // failed open or a short write, and -2 for a bad handle or bitmap.
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        return -1;
    const QByteArray page = pclPage(settings, bmp);
    return device.write(page) == page.size() ? 0 : -1;
}

} // extern "C"
