#ifndef PCLPRINTER_H
#define PCLPRINTER_H

#include "print/BitmapPrinterApi.h"

#include <QObject>

class QImage;

// One page to a printer that takes raster pages, through the bitmap-printing
// interface. Made anew for each page; the handle belongs to the library.
class PclPrinter : public QObject
{
    Q_OBJECT

public:
    explicit PclPrinter(QObject *parent = nullptr);
    ~PclPrinter() override;

    void setPrintDev(char const *device);
    void setPrintCopies(unsigned int copies);
    void setPrintPageType(int type);
    void setPrintOrientation(signed char orientation);
    void setPrintDpi(unsigned int dpi);

    // Sends the image at its own size and in its own pixel format; true when
    // the library printed it.
    bool startPrint(QImage *image);

private:
    CmpPrintInfo *m_printInfo;
};

#endif
