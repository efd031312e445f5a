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
