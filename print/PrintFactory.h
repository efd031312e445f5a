#ifndef PRINTFACTORY_H
#define PRINTFACTORY_H

#include <QObject>
#include <QVariant>

class IPrint;

// The print dispatcher. It lives on the print thread and hands every job to
// the back-end of the chosen printer type; jobs and type changes arrive as
// queued calls and are handled one at a time, in the order they were sent.
// It starts with the USB back-end in model-detection mode (made on the
// thread that constructs the dispatcher, before it moves).
class PrintFactory : public QObject
{
    Q_OBJECT

public:
    explicit PrintFactory(QObject *parent = nullptr);
    ~PrintFactory() override;

    // The back-end that takes the next job (read it on the print thread).
    IPrint *printer() const { return m_pPrinter; }

public slots:
    // 1 USB printer with model detection, 2 USB printer through the filter
    // chain, anything else the built-in printer.
    void setPrinterType(int type);
    // Prints the job on the current back-end (result 0 without one) and
    // answers sendPrinterEvent(way, result).
    void startPrint(int way, int type, QVariant data);

signals:
    void sendPrinterEvent(int id, QVariant data);
    void sendPrinterEvent(int id);

private:
    IPrint *m_pPrinter;
};

#endif
