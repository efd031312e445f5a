/*
 * Records each sysfs file the program closes after writing under the test root, through one
 * non-blocking inotify descriptor. Each watch descriptor maps back to the instrument path of its
 * folder. The constructor creates and watches the folders for the given GPIO lines and for PWM
 * chips 1, 5, 6 and 7. When it can, it first puts the root's /sys on a temporary folder under
 * /dev/shm. take() drains the queued events into paths, while value(), gpio() and pwm() read
 * current file contents through the TestRoot.
 */
#include "SysfsJournal.h"

#include "TestRoot.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

SysfsJournal::SysfsJournal(const TestRoot &root, const QList<int> &gpioLines)
    : m_root(root), m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    const QString shm = QStringLiteral("/dev/shm");
    const QString sys = root.path("/sys");
    // A /sys link whose target is gone is removed, so a fresh link can be made in its place.
    if (QFileInfo(sys).isSymLink() && !QFileInfo::exists(sys))
        QFile::remove(sys); // left by an earlier journal
    if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() && !QFileInfo::exists(sys)) {
        m_memory = std::make_unique<QTemporaryDir>(shm + QStringLiteral("/pcr-sysfs-XXXXXX"));
        // If the folder or the link cannot be made, the temporary folder is dropped. /sys is then
        // created as an ordinary folder by the watches below.
        if (!m_memory->isValid() || !QFile::link(m_memory->path(), sys))
            m_memory.reset();
    }
    watch(QStringLiteral("/sys/class/gpio"));
    for (int line : gpioLines)
        watch(QStringLiteral("/sys/class/gpio/gpio%1").arg(line));
    for (int chip : {1, 5, 6, 7}) {
        watch(QStringLiteral("/sys/class/pwm/pwmchip%1").arg(chip));
        watch(QStringLiteral("/sys/class/pwm/pwmchip%1/pwm0").arg(chip));
    }
}

SysfsJournal::~SysfsJournal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QList<int> SysfsJournal::defaultLines()
{
    return {20, 25, 26, 27, 30, 31, 40, 41, 118};
}

void SysfsJournal::watch(const QString &absDir)
{
    const QString dir = m_root.path(absDir);
    QDir().mkpath(dir);
    const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(dir).constData(), IN_CLOSE_WRITE);
    if (wd >= 0)
        m_dirs.insert(wd, absDir);
}

QStringList SysfsJournal::take()
{
    QStringList out;
    alignas(inotify_event) char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        // A result of zero or less ends the drain: with IN_NONBLOCK, an empty queue makes read
        // fail at once rather than wait.
        if (n <= 0)
            break;
        for (char *p = buf; p < buf + n;) {
            const auto *ev = reinterpret_cast<const inotify_event *>(p);
            // Events without a name, which concern the watched folder itself, are skipped.
            if (ev->len > 0)
                out << m_dirs.value(ev->wd) + QLatin1Char('/') + QString::fromLocal8Bit(ev->name);
            // Each event is the fixed header followed by len bytes of name, padding included.
            p += sizeof(inotify_event) + ev->len;
        }
    }
    return out;
}

QByteArray SysfsJournal::value(const QString &absPath) const
{
    return m_root.readFile(absPath);
}

QByteArray SysfsJournal::gpio(int line) const
{
    return value(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line));
}

QByteArray SysfsJournal::pwm(int chip, const char *leaf) const
{
    return value(QStringLiteral("/sys/class/pwm/pwmchip%1/pwm0/%2").arg(chip).arg(QLatin1String(leaf)));
}
