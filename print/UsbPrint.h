#ifndef USBPRINT_H
#define USBPRINT_H

#include "print/IPrint.h"

#include <QStringList>

// A laser printer on the USB port, seen as "/dev/lp0". Each page goes either
// through the filter chain (page -> PostScript -> printer data stream ->
// device) or, for the one model that takes raster pages, through PclPrinter.
// Mode 1 looks the attached printer up in the model table before every page;
// any other mode always takes the filter chain.
class UsbPrint : public IPrint
{
    Q_OBJECT

public:
    // Rows of the model table; kNoModel when nothing matched.
    static constexpr int kNoModel = 4;

    static UsbPrint *GetInstance(int mode);
    // Test hook: the next GetInstance() builds a new object.
    static void resetForTest();

    // 0 printed, -1 failed.
    int sendPrintData(const QString &path);
    // Product names of the attached USB devices, in the kernel's order.
    void getUsbPrinterDrv(QStringList &names);
    // True with m_printerModel set to the row of the first name in the table.
    bool matchUsbPrinterDrv(QStringList &names);
    bool cheakFile(const QString &path);

    int printerModel() const { return m_printerModel; }
    int printMode() const { return m_printMode; }

public slots:
    // 0 every page printed and its file deleted; -1 failed, the files stay.
    int startPrint(PrintDataType type, QVariant data) override;

private:
    UsbPrint();

    int printThroughFilters(const QString &page);
    int printThroughBitmapLibrary(const QString &page);

    int m_printerModel;
    QStringList m_printList;
    int m_printMode;

    static UsbPrint *m_pInstance;
};

#endif
