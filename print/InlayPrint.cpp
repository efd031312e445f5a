/*
 * Drives the board's built-in thermal printer through the serial printer library, as a singleton.
 * In startPrint, recordGetStates opens and resets the port through recordInit and checks the
 * printer's status. Each page path is then sent with recordPrintBMP, all page files are deleted,
 * two lines are fed and the port is closed. Each record wrapper makes one library call and logs
 * its outcome; most go through singleAction, which closes the port when the call fails.
 */
#include "print/InlayPrint.h"

#include "platform/Clock.h"
#include "platform/SysRoot.h"
#include "print/PrintDirectory.h"
#include "print/ThermalPrinterApi.h"

#include <QDebug>
#include <QFile>

namespace {
const char kPort[] = "/dev/ttymxc1";
constexpr int kBaud = 115200;
constexpr int kDataBits = 8;
constexpr int kStopBits = 1;
constexpr int kNoParity = 'N';
// The status type queried before a job; a reply of 1 means the printer is not ready.
constexpr int kReadyStatusType = 4;
constexpr int kStatusNotReady = 1;
constexpr int kFeedLinesAfterJob = 2;
}

InlayPrint *InlayPrint::m_pInstance = nullptr;

InlayPrint *InlayPrint::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new InlayPrint;
    return m_pInstance;
}

void InlayPrint::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

InlayPrint::InlayPrint()
{
    // Runs once, when the singleton is first built.
    PrintDirectory::removeLeftoverFiles();
}

int InlayPrint::recordInit()
{
    if (Sprt_serial_open(kPort) < 0) {
        qDebug() << "Sprt_serial_open() fail!";
        return -1;
    }
    Sprt_set_speed(kBaud);
    // Every set-up failure after the port opens closes it again, so a negative result leaves the
    // port closed.
    if (Sprt_set_parity(kDataBits, kStopBits, kNoParity) < 0) {
        qDebug() << "Sprt_set_Parity() fail!";
        Sprt_serial_close();
        return -2;
    }
    if (POS_Control_ReSet() < 0) {
        qDebug() << "POS_Control_ReSet() fail!";
        Sprt_serial_close();
        return -3;
    }
    qDebug() << "recordInit() ok!";
    return 0;
}

int InlayPrint::recordGetStates()
{
    if (recordInit() < 0) {
        Sprt_serial_close();
        return -1;
    }
    const int typeStatus = POS_Status_RTQueryTypeStatus(kReadyStatusType);
    qDebug() << "TypeStatus = " << typeStatus;
    // Checked before the negative case, so a reply of 1 returns −2 and any negative reply returns
    // −1.
    if (typeStatus == kStatusNotReady) {
        Sprt_serial_close();
        return -2;
    }
    if (typeStatus < 0) {
        Sprt_serial_close();
        return -1;
    }
    const int errState = QueryErrState();
    qDebug() << "ErrState = " << errState;
    // Only a zero error state counts as ready; on success the port stays open for the job.
    if (errState != 0) {
        Sprt_serial_close();
        return -1;
    }
    return 0;
}

int InlayPrint::recordPrintBMP(QString path)
{
    qDebug() << "fileName = " << path;
    // Latin-1 conversion turns characters outside Latin-1 into '?', so the library gets the path
    // intact only if it is Latin-1.
    const QByteArray name = path.toLatin1();
    ElapsedTimer timer;
    timer.start();
    const int ret = POS_Output_PrintBmpDirect(name.constData());
    qDebug() << "~~~~~~~~~ret = " << ret;
    qDebug() << "POS_Output_PrintBmpDirect time is " << timer.elapsed() << " ms";
    // Maps the library's result (negative means failure) to 1 for done and 0 for failed.
    return ret >= 0 ? 1 : 0;
}

int InlayPrint::singleAction(const char *name, int libraryResult)
{
    if (libraryResult < 0) {
        qDebug().noquote() << QString::fromLatin1(name) + QStringLiteral("() fail!");
        Sprt_serial_close();
        return 0;
    }
    qDebug().noquote() << QString::fromLatin1(name) + QStringLiteral("() ok!");
    return 1;
}

int InlayPrint::recordPrintBuffAndFeedLines(int lines)
{
    return singleAction("POS_Output_PrintBuffAndFeedLines", POS_Output_PrintBuffAndFeedLines(lines));
}

int InlayPrint::recordClose()
{
    if (Sprt_serial_close() < 0) {
        qDebug() << "Sprt_serial_close() fail!";
        return 0;
    }
    qDebug() << "Sprt_serial_close() ok!";
    return 1;
}

int InlayPrint::recordSetPrintFontE(int font, int bold, int doubleHeight, int doubleWidth, int underline)
{
    return singleAction("POS_Control_SetPrintFontE",
                        POS_Control_SetPrintFontE(font, bold, doubleHeight, doubleWidth, underline));
}

int InlayPrint::recordSetPrintFontC(int doubleWidth, int doubleHeight, int underline)
{
    return singleAction("POS_Control_SetPrintFontC", POS_Control_SetPrintFontC(doubleWidth, doubleHeight, underline));
}

int InlayPrint::recordPrintString(QString text)
{
    const QByteArray bytes = text.toLatin1();
    return singleAction("POS_Output_PrintString", POS_Output_PrintString(bytes.constData()));
}

int InlayPrint::recordPrintStringE(QString text)
{
    return recordPrintString(text);
}

int InlayPrint::recordAlignType(int align)
{
    return singleAction("POS_Control_AlignType", POS_Control_AlignType(align));
}

int InlayPrint::recordSetPrintPosition(int dots)
{
    return singleAction("POS_Control_SetPrintPosition", POS_Control_SetPrintPosition(dots));
}

int InlayPrint::recordControlCutPaper()
{
    return singleAction("POS_Control_CutPaper", POS_Control_CutPaper(0, 0));
}

int InlayPrint::startPrint(PrintDataType type, QVariant data)
{
    Q_UNUSED(type)
    const int state = recordGetStates();
    // When the status check fails, the job returns before it touches the pages, so their files
    // remain.
    if (state != 0)
        return state;

    m_printList = data.toStringList();
    if (m_printList.isEmpty()) {
        recordClose();
    } else {
        // The loop stops at the first page that fails, but the next loop still deletes every
        // page's file, printed or not.
        for (const QString &page : qAsConst(m_printList)) {
            if (recordPrintBMP(page) != 1)
                break;
        }
        for (const QString &page : qAsConst(m_printList))
            QFile::remove(SysRoot::path(page));
    }

    m_printList.clear();
    // Feed and close run whatever the page results were; their outcomes do not change the returned
    // 0.
    recordPrintBuffAndFeedLines(kFeedLinesAfterJob);
    recordClose();
    return 0;
}
