#ifndef SYSFSJOURNAL_H
#define SYSFSJOURNAL_H

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TestRoot;

// The board's sysfs files under a test root, and the order in which the
// program wrote them (each file closed after writing, as the kernel sees it).
class SysfsJournal
{
public:
    // Lays out the GPIO lines and PWM chips the program drives and watches them.
    explicit SysfsJournal(const TestRoot &root, const QList<int> &gpioLines = defaultLines());
    ~SysfsJournal();
    SysfsJournal(const SysfsJournal &) = delete;
    SysfsJournal &operator=(const SysfsJournal &) = delete;

    static QList<int> defaultLines();

    // The files written since the last call, as instrument paths, oldest first.
    // Two writes of one file with nothing between them show as one.
    QStringList take();

    // A file's text ("" when missing).
    QByteArray value(const QString &absPath) const;
    QByteArray gpio(int line) const;
    QByteArray pwm(int chip, const char *leaf) const;

    // Lays out one more watched folder (for example a line exported later).
    void watch(const QString &absDir);

private:
    const TestRoot &m_root;
    // sysfs lives in memory; so do these files when the machine offers a tmpfs.
    std::unique_ptr<QTemporaryDir> m_memory;
    int m_fd;
    QHash<int, QString> m_dirs;
};

#endif
