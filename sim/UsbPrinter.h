#ifndef USBPRINTER_H
#define USBPRINTER_H

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

class QSocketNotifier;

// A printer on the instrument's USB port. Its node /dev/lp0 is a FIFO the
// simulator reads; each job (the program opens the node, writes a page and
// closes it) lands as one file in sim/printed/ under the root, named by the
// time it ended. The kernel's USB device list names the printer, so the
// program picks the page path it has for that model (PCL raster pages).
class UsbPrinter : public QObject
{
    Q_OBJECT

public:
    explicit UsbPrinter(const QString &root, QObject *parent = nullptr);
    ~UsbPrinter() override;

    static QString nodePath() { return QStringLiteral("/dev/lp0"); }
    static QString jobFolder() { return QStringLiteral("/sim/printed"); }
    static QString deviceListPath() { return QStringLiteral("/sys/kernel/debug/usb/devices"); }

    bool start(QString *error);
    // Unplugs the printer: a node left behind would hold the program's
    // print thread on its open for good.
    void stop();

signals:
    // A job has been written to `path`.
    void printed(const QString &path, qint64 bytes);

private:
    void readData();
    void jobEvents();
    void saveJob();

    QString m_root;
    int m_reader = -1;
    int m_writer = -1; // our own, so that the program's check opening the node for reading does not wait
    int m_watch = -1;  // inotify: a writer closing the node ends a job
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_watchNotifier = nullptr;
    QByteArray m_job;
    QDateTime m_lastJob;
};

#endif
