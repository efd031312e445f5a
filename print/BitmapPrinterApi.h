#ifndef BITMAPPRINTERAPI_H
#define BITMAPPRINTERAPI_H

#include <stdint.h>

// Our own implementation of the bitmap-printing interface that the USB
// printer back-end calls for printers that take raster pages: plain C
// functions on an opaque print-information handle.
//
// cmpStartPrintBmp writes one page in PCL 5 raster form to the printer
// device (mapped through SysRoot, so "/dev/lp0" is "$PCR_ROOT/dev/lp0" under
// a simulated root):
//   ESC E                        reset
//   ESC &l<copies>X              copies
//   ESC &l26A                    A4 (page type 0, the only one)
//   ESC &l<orientation>O         0 portrait, 1 landscape
//   ESC *t<dpi>R                 raster resolution
//   ESC *r<width>S ESC *r<height>T
//   ESC *r0A                     start raster at the left margin
//   ESC *b<n>W + n bytes         one row per line, (width + 7) / 8 bytes,
//                                bit 7 leftmost, 1 = black
//   ESC *rC ESC E                end raster, eject
// A pixel darker than mid-grey is black. The page is sent at its own size.
//
// Handles are owned by the library and live until the process ends.

#ifdef __cplusplus
extern "C" {
#endif

typedef struct CmpPrintInfo CmpPrintInfo;

// The page as the caller holds it in memory.
typedef struct CmpBmpInfo
{
    int32_t width;           // pixels
    int32_t height;          // pixels
    int32_t depth;           // bits per pixel: 1, 8 (palette indexes), 16 (RGB565),
                             // 24 (R, G, B bytes) or 32 (0xAARRGGBB words)
    const uint8_t *palette;  // depth 1 and 8: 4 bytes per entry, R, G, B, A; else null
    const uint8_t *bits;     // rows from the top, each padded to 32 bits
} CmpBmpInfo;

// Device "/dev/usblp0", page type 0 (A4), portrait, 300 dpi, one copy.
CmpPrintInfo *cmpInitPrintInfo(void);
int cmpSetPrintName(CmpPrintInfo *info, const char *device);
int cmpSetPrintCopies(CmpPrintInfo *info, unsigned int copies);
// Only page type 0 (A4) is known; -1 for others.
int cmpSetPrintPageType(CmpPrintInfo *info, int pageType);
// 0 portrait, 1 landscape; -1 for others.
int cmpSetPrintOrientation(CmpPrintInfo *info, signed char orientation);
int cmpSetPrintDpi(CmpPrintInfo *info, unsigned int dpi);
// Printable page size in pixels at the set resolution and orientation.
int cmpGetPageWidth(CmpPrintInfo *info);
int cmpGetPageHeight(CmpPrintInfo *info);
// 0 printed, -1 the device did not open or a write failed, -2 bad handle or page.
int cmpStartPrintBmp(CmpPrintInfo *info, const CmpBmpInfo *bmp);

#ifdef __cplusplus
}
#endif

#endif
