#ifndef IPRINT_H
#define IPRINT_H

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>

// Kind of job data handed to a printer back-end. Every job is a list of page
// bitmaps on disk; no back-end reads the kind.
enum PrintDataType : int
{
    PrintDataBmpFiles = 0
};

// A printer back-end. Jobs reach it on the print thread only, one at a time,
// so back-ends keep no lock. The job data is a QVariant holding a
// QStringList of page bitmap paths, printed in list order (a single QString
// is a one-page job, anything else an empty one). The job result is 0 when
// the back-end finished the job and negative when it failed; reasons go to
// the debug log, never to the screen.
class IPrint : public QObject
{
    Q_OBJECT

public:
    explicit IPrint(QObject *parent = nullptr);
    ~IPrint() override;

    // The text elided in the middle to `width` pixels of `font`, written back
    // into `text` and returned; a text that fits stays as it is.
    static QString swStrPrintPixel(QString &text, QFont font, int width);

public slots:
    // Prints one job synchronously.
    virtual int startPrint(PrintDataType type, QVariant data) = 0;
};

#endif
