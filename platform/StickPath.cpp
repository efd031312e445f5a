/*
 * Decides whether a path may be used below the USB stick's mount point by walking its parts one by
 * one with lstat. It refuses a link, ".", "..", or a part that cannot be looked at, and accepts
 * paths elsewhere.
 */
#include "platform/StickPath.h"

#include "platform/SysRoot.h"

#include <QDebug>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>

namespace {

const char kMount[] = "/run/media/udisk11110";

// The parts of `path` below the mount point; false when it does not lie below it.
bool partsBelowMount(const QString &path, QStringList *parts)
{
    const QString prefix = StickPath::mount() + QLatin1Char('/');
    if (!path.startsWith(prefix))
        return false;
    *parts = path.mid(prefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A path equal to the mount point, or only slashes after it, gives no parts and counts as not
    // below it.
    return !parts->isEmpty();
}

} // namespace

QString StickPath::mount()
{
    return SysRoot::path(QString::fromLatin1(kMount));
}

bool StickPath::isLinkFree(const QString &path)
{
    QStringList parts;
    if (!partsBelowMount(path, &parts))
        return true;
    QString at = mount();
    for (const QString &part : qAsConst(parts)) {
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            qDebug() << "stick path refused, it steps out of its folder:" << SysRoot::unmap(path);
            return false;
        }
        at += QLatin1Char('/') + part;
        struct stat st;
        if (::lstat(QFile::encodeName(at).constData(), &st) != 0) {
            // Nothing exists from the first missing part on, so the remaining parts are not looked
            // at.
            if (errno == ENOENT)
                return true;
            qDebug() << "stick path refused, cannot look at" << SysRoot::unmap(at);
            return false;
        }
        if (S_ISLNK(st.st_mode)) {
            qDebug() << "stick path refused, it holds a link:" << SysRoot::unmap(at);
            return false;
        }
    }
    return true;
}
