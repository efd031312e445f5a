#ifndef TESTROOT_H
#define TESTROOT_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh instrument file system for one test: a temporary folder set as
// PCR_ROOT with the /app folders the program expects. The previous root is
// restored when it goes.
class TestRoot
{
public:
    TestRoot();
    ~TestRoot();
    TestRoot(const TestRoot &) = delete;
    TestRoot &operator=(const TestRoot &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    // The mapped form of an absolute instrument path.
    QString path(const QString &absPath) const;

    bool writeFile(const QString &absPath, const QByteArray &data) const;
    QByteArray readFile(const QString &absPath) const;
    bool exists(const QString &absPath) const;

    // Every debug-log file's lines, oldest file first.
    QStringList debugLogLines() const;
    bool debugLogContains(const QString &text) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousRoot;
    bool m_hadRoot;
};

#endif
