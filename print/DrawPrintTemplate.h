#ifndef DRAWPRINTTEMPLATE_H
#define DRAWPRINTTEMPLATE_H

#include "print/PrintData_t.h"

#include <QFont>
#include <QObject>

class QPainter;
class QPaintDevice;
class QPixmap;

// Draws a report record onto a 1200 x 1800 page at fixed pixel positions and
// saves the page as a BMP file in the print folder. GUI thread only: the
// drawing cursor (x, y, width, height) is the renderer's state while a page
// is drawn, so pages are drawn one at a time. The layout neither grows nor
// paginates: every result row moves what lies below it down by 50 pixels.
class DrawPrintTemplate : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageWidth = 1200;
    static constexpr int kPageHeight = 1800;

    static DrawPrintTemplate *GetInstance();
    // Test hook: the next GetInstance() builds a new renderer.
    static void resetForTest();

    // Fills the caller's 1200 x 1800 pixmap with white and draws the page.
    void drawUsbPrintTemplate(PrintData_t const &data, QPixmap &page);
    // Draws the page with a painter already open on a white 1200 x 1800
    // device (the pixmap above, or any other paint device).
    void drawPage(QPainter *painter, PrintData_t const &data);
    // "/app/print/Sample<hhmmsszzz>.bmp" (mapped), or "" when it cannot be written.
    QString saveUsbPrintTemplate(QPixmap &page);

    static QString swStrPrintPixel(QString &text, QFont font, int width);

    // Further page blocks of a table-style page, not used by the report.
    void drawUsbClinicalInfo(QPainter *painter, PrintData_t const &data);
    void drawUsbPrintInfo(QPainter *painter, PrintData_t const &data);
    void drawUsbPrintData(QPainter *painter, PrintData_t const &data);
    void drawUsbSampleDataTitle(QPainter *painter, int y);

private:
    DrawPrintTemplate();

    void resetCursor();
    void drawRule(QPainter *painter) const;

    void drawUsbPrintInfo1(QPainter *painter, PrintData_t const &data);
    void draUsbTestItemInfo(QPainter *painter, PrintData_t const &data);
    void drawUsbSampleDataRow(QPainter *painter, int y, QStringList row);
    void drawUsbPrintDrawing(QPainter *painter, PrintData_t const &data);
    void draUsbResultInfo(QPainter *painter, PrintData_t const &data);
    void drawUsbExplanationResultsInfo(QPainter *painter, PrintData_t const &data);
    void drawUsbHospitalInfo(QPainter *painter, PrintData_t const &data);
    void drawUsbInfoAdressInfo(QPainter *painter, PrintData_t const &data);

    int m_x = 0;
    int m_y = 0;
    int m_w = 0;
    int m_h = 0;

    static DrawPrintTemplate *m_pInstance;
};

#endif
