/*
 * Builds a throwaway instrument root. The constructor makes the folders under a temporary
 * directory and sets PCR_ROOT to it, and the destructor restores or unsets the variable as it
 * found it. The file helpers map an absolute instrument path by prefixing the root, so they see
 * what the program sees through PCR_ROOT.
 */
#include "TestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

TestRoot::TestRoot()
    : m_previousRoot(qgetenv("PCR_ROOT")), m_hadRoot(qEnvironmentVariableIsSet("PCR_ROOT"))
{
    static const char *const kDirs[] = {"app/config", "app/debugLog", "app/Rawdata", "app/Records", "app/lan",
                                        "app/update", "dev", "bin", "etc/network", "run/media", "mnt"};
    QDir dir(m_dir.path());
    for (const char *d : kDirs)
        dir.mkpath(QLatin1String(d));
    qputenv("PCR_ROOT", QFile::encodeName(m_dir.path()));
}

TestRoot::~TestRoot()
{
    if (m_hadRoot)
        qputenv("PCR_ROOT", m_previousRoot);
    else
        qunsetenv("PCR_ROOT");
}

QString TestRoot::path(const QString &absPath) const
{
    // Plain concatenation with no separator added, so absPath should begin with '/': "/etc/x"
    // becomes the root followed by "/etc/x".
    return m_dir.path() + absPath;
}

bool TestRoot::writeFile(const QString &absPath, const QByteArray &data) const
{
    const QString p = path(absPath);
    // Parent folders are made first so any path under the root can be written.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray TestRoot::readFile(const QString &absPath) const
{
    QFile f(path(absPath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TestRoot::exists(const QString &absPath) const
{
    return QFileInfo::exists(path(absPath));
}

QStringList TestRoot::debugLogLines() const
{
    QStringList lines;
    QDir dir(path(QStringLiteral("/app/debugLog")));
    // Only DebugLog_*.txt files, in name order; a missing folder gives no lines, and empty lines
    // are dropped below.
    for (const QString &name : dir.entryList({QStringLiteral("DebugLog_*.txt")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return lines;
}

bool TestRoot::debugLogContains(const QString &text) const
{
    for (const QString &line : debugLogLines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}
