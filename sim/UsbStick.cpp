/*
 * Plugs a stick by linking the mount path under the root to a PC folder and creating an empty node
 * file beside it; pulling removes both. start() clears leftovers, may plug a folder and records it
 * in the control file. poll() re-reads that file only when its time or size moved, then plugs,
 * moves or pulls the stick.
 */
#include "UsbStick.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

UsbStick::UsbStick(const QString &root) : m_root(root) {}

bool UsbStick::start(const QString &folder, QString *error)
{
    pull();
    QFile::remove(path(controlPath()));
    m_modified = QDateTime();
    m_size = -1;
    if (folder.isEmpty())
        return true;
    if (!plug(folder, error))
        return false;
    // The control file tells the user, and a later change of it, where the stick is.
    QSaveFile control(path(controlPath()));
    if (!QDir().mkpath(QFileInfo(control.fileName()).absolutePath()) || !control.open(QIODevice::WriteOnly)
        || control.write(QFile::encodeName(m_folder) + '\n') < 0 || !control.commit()) {
        *error = QStringLiteral("cannot write %1").arg(control.fileName());
        return false;
    }
    // Remembering the file as just written keeps poll() from taking this write for a change.
    const QFileInfo info(path(controlPath()));
    m_modified = info.lastModified();
    m_size = info.size();
    return true;
}

void UsbStick::poll()
{
    const QFileInfo info(path(controlPath()));
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    // The file is read again only when its time or size has changed.
    if (modified == m_modified && size == m_size)
        return;
    m_modified = modified;
    m_size = size;

    QString wanted;
    QFile control(info.filePath());
    if (control.open(QIODevice::ReadOnly)) {
        const QString text = QFile::decodeName(control.readLine().trimmed());
        if (!text.isEmpty())
            wanted = QFileInfo(QDir(m_root), text).absoluteFilePath();
    }
    // The same folder again, as when the text is rewritten unchanged, leaves the stick in.
    if (wanted == m_folder)
        return;
    // Moving to another folder is a pull followed by a plug.
    if (!m_folder.isEmpty()) {
        pull();
        if (notice)
            notice(QStringLiteral("USB stick pulled"));
    }
    if (wanted.isEmpty())
        return;
    QString error;
    if (!plug(wanted, &error) && notice)
        notice(error);
}

void UsbStick::stop()
{
    pull();
    QFile::remove(path(controlPath()));
}

bool UsbStick::plug(const QString &folder, QString *error)
{
    const QFileInfo target(folder);
    if (!target.isDir()) {
        *error = QStringLiteral("USB stick: no folder %1, the stick stays out").arg(folder);
        return false;
    }
    const QString mount = path(mountPath());
    const QFileInfo mountInfo(mount);
    if (mountInfo.isSymLink()) {
        QFile::remove(mount);
    } else if (mountInfo.exists()) {
        // A folder made there by hand may hold files of the user's: it stays.
        if (!mountInfo.isDir() || !QDir(mount).isEmpty() || !QDir().rmdir(mount)) {
            *error = QStringLiteral("USB stick: %1 is in the way, the stick stays out").arg(mount);
            return false;
        }
    }
    // The mount point comes first: the program looks for it once it sees the node.
    if (!QDir().mkpath(QFileInfo(mount).absolutePath()) || !QFile::link(target.absoluteFilePath(), mount)) {
        *error = QStringLiteral("USB stick: cannot link %1 to %2").arg(mount, target.absoluteFilePath());
        return false;
    }
    QFile node(path(nodePath()));
    if (!node.open(QIODevice::WriteOnly)) {
        // Undoes the link so that a failed plug leaves the stick fully out.
        QFile::remove(mount);
        *error = QStringLiteral("USB stick: cannot make %1").arg(node.fileName());
        return false;
    }
    node.close();
    // Kept absolute so that it compares equal with the resolved text in poll().
    m_folder = target.absoluteFilePath();
    if (notice)
        notice(QStringLiteral("USB stick in, on %1").arg(m_folder));
    return true;
}

void UsbStick::pull()
{
    // The node goes first, as when a stick is pulled: the program stops using it.
    QFile::remove(path(nodePath()));
    // Only a link is removed; anything else at the mount path stays.
    if (QFileInfo(path(mountPath())).isSymLink())
        QFile::remove(path(mountPath()));
    m_folder.clear();
}
