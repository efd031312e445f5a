#ifndef INLAYPRINT_H
#define INLAYPRINT_H

#include "print/IPrint.h"

#include <QStringList>

// The built-in thermal printer on the board's serial port "/dev/ttymxc1".
// The port is open only while a job runs: every job opens and resets the
// printer, checks its status, prints each page bitmap, deletes the page
// files, feeds two lines and closes the port.
//
// Set-up and status steps return 0 or a negative code; single actions
// return 1 for done and 0 for failed (closing the port on failure).
class InlayPrint : public IPrint
{
    Q_OBJECT

public:
    static InlayPrint *GetInstance();
    // Test hook: the next GetInstance() builds a new object.
    static void resetForTest();

    // 0 port open and printer reset; -1 port not opened; -2 framing not set;
    // -3 reset failed.
    int recordInit();
    // 0 ready (port left open); -1 or -2 (type status 1) not ready (port closed).
    int recordGetStates();
    int recordPrintBMP(QString path);
    int recordPrintBuffAndFeedLines(int lines);
    int recordClose();

    int recordSetPrintFontE(int font, int bold, int doubleHeight, int doubleWidth, int underline);
    int recordSetPrintFontC(int doubleWidth, int doubleHeight, int underline);
    int recordPrintString(QString text);
    int recordPrintStringE(QString text);
    int recordAlignType(int align);
    int recordSetPrintPosition(int dots);
    int recordControlCutPaper();

public slots:
    // 0 the status check passed and the pages were sent; -1 or -2 from the
    // status check, when nothing is printed and the page files stay.
    int startPrint(PrintDataType type, QVariant data) override;

private:
    InlayPrint();

    // Logs the outcome of one library call by its name; closes the port on failure.
    int singleAction(const char *name, int libraryResult);

    QStringList m_printList;

    static InlayPrint *m_pInstance;
};

#endif
