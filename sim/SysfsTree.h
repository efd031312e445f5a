#ifndef SYSFSTREE_H
#define SYSFSTREE_H

#include "PwmState.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

#include <poll.h>

// The GPIO, PWM, LED and backlight parts of /sys under the root, kept the way
// the kernel would. The "export" files and every GPIO "value" file are FIFOs
// read by the simulator, so that no write is lost when the program writes a
// file twice in a row (two exports, a latch pulse); the PWM attribute files
// are plain files read again whenever they were written. On exit the FIFOs become plain files
// again so that a program still running never blocks on them.
// While the simulator runs, the tree lives in /dev/shm and the root's /sys
// links to it: every control pass of the program truncates and writes a
// dozen of these files, which costs milliseconds each on an ext4 disk.
class SysfsTree
{
public:
    explicit SysfsTree(const QString &root);
    ~SysfsTree();
    SysfsTree(const SysfsTree &) = delete;
    SysfsTree &operator=(const SysfsTree &) = delete;

    // Lays out a fresh tree, as after power-on.
    bool layOut(QString *error);
    // Takes every write to the FIFOs so far: exports lines and channels and
    // reports each value written to a GPIO line, in the order written.
    void drain();
    // Reads the PWM attribute files written since the last call and reports
    // the channels that changed.
    void readPwm();
    // Leaves plain files in place of the FIFOs, in a /sys folder of the root.
    void release();
    QString treePath() const { return m_tree; }

    std::function<void(int line, int value)> gpioWritten;
    std::function<void(int chip, const PwmState &state)> pwmChanged;
    std::function<void(const QString &message)> notice;
    // Test hook: runs after each GPIO value pipe is read by drain(), before
    // what was read is applied (a test writes there to race the reads).
    std::function<void(int line)> pipeRead;

    static const QVector<int> &boardLines();
    static const QVector<int> &pwmChips();
    // Splits digits written to the export file into board lines; the writes
    // of several exports may arrive joined. Digits that name no line go to `refused`.
    static QVector<int> splitExport(const QByteArray &digits, QByteArray *refused = nullptr);

private:
    enum class FifoKind { GpioExport, PwmExport, GpioValue };
    struct Fifo
    {
        FifoKind kind;
        int id; // line or chip
        QString path;
        int fd = -1;
        QByteArray last; // the last value written, kept when the FIFO goes
    };

    QString sysPath(const QString &rel) const;
    QString memoryFolder() const;
    bool placeTree(QString *error);
    static void copyTree(const QString &from, const QString &to);
    bool makeFifo(FifoKind kind, int id, const QString &rel, QString *error);
    bool exportLine(int line, QString *error);
    void exportPwm(int chip);
    void watchPwm();
    void takePwmWrites();
    static int rank(const Fifo &fifo);
    static QByteArray readFifo(const Fifo &fifo);
    void applyFifo(int index, const QByteArray &data);

    QString m_root;
    QString m_tree; // where the tree lives: in memory, or the root's /sys
    QVector<Fifo> m_fifos;
    QVector<int> m_order;         // indexes into m_fifos, latest rank first
    QVector<pollfd> m_polls;      // in m_order's order
    QMap<int, PwmState> m_pwm;      // as the files stand
    QMap<int, PwmState> m_reported; // as last reported
    int m_inotify = -1;             // notes of writes to the PWM files; -1: read them every time
    QHash<int, int> m_pwmWatches;   // chip by watch
    QSet<int> m_pwmDirty;           // chips whose files changed since they were read
};

#endif
