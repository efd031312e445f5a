/*
 * Holds one back-end pointer chosen by setPrinterType and forwards each job to it. The back-end's
 * result is then reported through sendPrinterEvent, tagged with the caller's way id, so the sender
 * can match the answer to its request.
 */
#include "print/PrintFactory.h"

#include "print/InlayPrint.h"
#include "print/UsbPrint.h"
#include "services/Common.h"

#include <QDebug>

PrintFactory::PrintFactory(QObject *parent)
    : QObject(parent)
    , m_pPrinter(nullptr)
{
    setPrinterType(PrintUsb);
}

PrintFactory::~PrintFactory() = default;

void PrintFactory::setPrinterType(int type)
{
    // Cleared first, so a type no case matches still ends on the built-in back-end from the
    // default branch.
    m_pPrinter = nullptr;
    switch (type) {
    case PrintUsb:
        // Both USB types share the one UsbPrint instance; GetInstance stores the type as that
        // instance's mode, which decides model detection.
        m_pPrinter = UsbPrint::GetInstance(type);
        qDebug() << "type = External";
        break;
    case PrintPcl:
        m_pPrinter = UsbPrint::GetInstance(type);
        qDebug() << "type = PCLPrinter";
        break;
    default:
        m_pPrinter = InlayPrint::GetInstance();
        qDebug() << "type = Internal";
        break;
    }
}

void PrintFactory::startPrint(int way, int type, QVariant data)
{
    int result = 0;
    if (m_pPrinter)
        result = m_pPrinter->startPrint(static_cast<PrintDataType>(type), data);
    emit sendPrinterEvent(way, QVariant(result));
}
