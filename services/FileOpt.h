#ifndef FILEOPT_H
#define FILEOPT_H

#include <QFile>
#include <QObject>
#include <QStringList>

// One shared text-file handle with line-wise UTF-8 reading and writing, and
// the file-system services of exports to the USB stick. A caller opens,
// reads or writes and closes the handle within one action. Paths are the
// instrument's absolute paths; they are mapped under the root here.
class FileOpt : public QObject
{
    Q_OBJECT

public:
    static FileOpt *GetInstance();

    bool openFile(QString path, QIODevice::OpenMode mode);
    void closeFile();
    QStringList getAllLineData();
    QString getLineData(int n);
    bool addData(QStringList lines);
    bool addLineData(QString line);

    static bool isExists(QString path);
    static bool remove(QString path);
    static int getUdiskSize(const char *path);
    static int getTmpFileSize(const char *path);
    // Refuses a folder or file with a link on its path below the stick's
    // mount point (StickPath).
    static bool exportToUdisk(QString dir, QString name, QString source);

    // Files read at start and files of settings: whether the file at the real
    // (already mapped) `path` is one to read, a regular file (or a link to one)
    // of at most `maxBytes` bytes. A pipe, a device or a folder is never
    // opened: reading it may wait for ever or never end. False for a missing
    // file too; `why` (when given) then stays empty, and otherwise says what
    // the path holds, for a log line.
    static bool isReadableFile(const QString &path, qint64 maxBytes, QString *why = nullptr);
    // Opens such a file for reading in `file` (not yet open), so that a pipe
    // put in its place cannot hold the reader; false (with `why`) for any other.
    static bool openRegularFile(const QString &path, qint64 maxBytes, QFile *file, QString *why = nullptr);
    // Reads such a file whole into `data`, opening it so that a pipe put in
    // its place cannot hold the reader; false (with `why`) for any other.
    static bool readSmallFile(const QString &path, qint64 maxBytes, QByteArray *data, QString *why = nullptr);

    // Kilobytes in `blocks` blocks of `blockSize` bytes, rounded the way the
    // stick's free space is reported.
    static qint64 kilobytes(qint64 blockSize, qint64 blocks);

    ~FileOpt() override;

    static void resetForTest();

private:
    FileOpt() = default;

    QFile m_file;

    static FileOpt *m_pInstance;
};

#endif
