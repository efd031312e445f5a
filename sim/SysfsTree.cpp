#include "SysfsTree.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QVarLengthArray>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kMemoryBase[] = "/dev/shm";
constexpr int kLatchLine = 20;         // applied before the other lines; see rank()
constexpr int kProgramSelectLine = 25;
const int kPreExportedLines[] = {113, 114, 116}; // lamps, exported by the system at boot
const int kPreExportedChips[] = {5, 6};          // block and lid, exported by the system at boot

struct PlainFile
{
    const char *path;
    const char *content;
};
const PlainFile kPlainFiles[] = {
    {"class/leds/beep/brightness", "0"},
    {"class/leds/beep/max_brightness", "1"},
    {"class/backlight/backlight.8/brightness", "7"},
    {"class/backlight/backlight.8/max_brightness", "7"},
};
const char *const kPwmAttributes[] = {"period", "duty_cycle", "enable"};
constexpr quint32 kPwmWatchMask = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM;

bool writePlain(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// A small attribute file read without Qt's buffering; empty when missing.
QByteArray readSmall(const QString &path, bool *ok)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *ok = false;
        return QByteArray();
    }
    char buf[64];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    *ok = n >= 0;
    return n > 0 ? QByteArray(buf, int(n)).trimmed() : QByteArray();
}

} // namespace

SysfsTree::SysfsTree(const QString &root) : m_root(root) {}

SysfsTree::~SysfsTree()
{
    if (m_inotify >= 0)
        ::close(m_inotify);
    for (Fifo &f : m_fifos) {
        if (f.fd >= 0)
            ::close(f.fd);
    }
}

const QVector<int> &SysfsTree::boardLines()
{
    static const QVector<int> lines = {20, 25, 26, 27, 30, 31, 40, 41, 113, 114, 116, 118};
    return lines;
}

const QVector<int> &SysfsTree::pwmChips()
{
    static const QVector<int> chips = {1, 5, 6, 7};
    return chips;
}

QVector<int> SysfsTree::splitExport(const QByteArray &digits, QByteArray *refused)
{
    // Writes arrive joined ("4041"). Split into board lines, leaving as few
    // digits over as possible; those name no line and are refused.
    const int n = digits.size();
    QVector<int> cost(n + 1, 0), next(n + 1, -1), line(n + 1, -1);
    for (int pos = n - 1; pos >= 0; --pos) {
        cost[pos] = cost[pos + 1] + 1; // this digit left over
        next[pos] = pos + 1;
        for (int len = 3; len >= 1; --len) {
            if (pos + len > n || digits.at(pos) == '0')
                continue;
            bool ok = false;
            const int candidate = digits.mid(pos, len).toInt(&ok);
            if (ok && boardLines().contains(candidate) && cost[pos + len] < cost[pos]) {
                cost[pos] = cost[pos + len];
                next[pos] = pos + len;
                line[pos] = candidate;
            }
        }
    }
    QVector<int> lines;
    for (int pos = 0; pos < n; pos = next[pos]) {
        if (line[pos] >= 0)
            lines.append(line[pos]);
        else if (refused)
            refused->append(digits.at(pos));
    }
    return lines;
}

QString SysfsTree::sysPath(const QString &rel) const
{
    return m_tree + QLatin1Char('/') + rel;
}

QString SysfsTree::memoryFolder() const
{
    // Per root, so that simulators on different roots never share a tree.
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(m_root), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("%1/instrument-sim-%2").arg(QLatin1String(kMemoryBase), QString::fromLatin1(key));
}

bool SysfsTree::placeTree(QString *error)
{
    const QString link = m_root + QStringLiteral("/sys");
    const QFileInfo linkInfo(link);
    if (linkInfo.isSymLink() ? !QFile::remove(link) : (linkInfo.exists() && !QDir(link).removeRecursively())) {
        *error = QStringLiteral("cannot clear %1").arg(link);
        return false;
    }
    // Writes that truncate a file are slow on some disks (several ms each on
    // ext4), and the program makes a dozen per control pass: the tree lives
    // in memory when the machine offers it, linked from the root.
    const QFileInfo base{QString::fromLatin1(kMemoryBase)};
    if (base.isDir() && base.isWritable()) {
        const QString folder = memoryFolder();
        QDir(folder).removeRecursively();
        if (QDir().mkpath(folder + QStringLiteral("/sys")) && QFile::link(folder + QStringLiteral("/sys"), link)) {
            m_tree = folder + QStringLiteral("/sys");
            return true;
        }
        QDir(folder).removeRecursively();
    }
    m_tree = link;
    if (!QDir().mkpath(m_tree)) {
        *error = QStringLiteral("cannot make %1").arg(m_tree);
        return false;
    }
    return true;
}

bool SysfsTree::makeFifo(FifoKind kind, int id, const QString &rel, QString *error)
{
    const QString path = sysPath(rel);
    const QByteArray native = QFile::encodeName(path);
    ::unlink(native.constData());
    if (::mkfifo(native.constData(), 0660) != 0) {
        *error = QStringLiteral("cannot make %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Read and write: the FIFO always has a reader, so the program's opens
    // never block, and never reports end of file to us.
    const int fd = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    Fifo f;
    f.kind = kind;
    f.id = id;
    f.path = path;
    f.fd = fd;
    f.last = kind == FifoKind::GpioValue ? QByteArray("0") : QByteArray();
    m_fifos.append(f);
    m_order.clear();
    return true;
}

bool SysfsTree::layOut(QString *error)
{
    for (Fifo &f : m_fifos) {
        if (f.fd >= 0)
            ::close(f.fd);
    }
    m_fifos.clear();
    m_order.clear();
    m_pwm.clear();
    m_reported.clear();
    if (!placeTree(error))
        return false;

    QDir dir(m_tree);
    if (!dir.mkpath(QStringLiteral("class/gpio"))
        || !makeFifo(FifoKind::GpioExport, 0, QStringLiteral("class/gpio/export"), error))
        return false;
    for (int line : kPreExportedLines) {
        if (!exportLine(line, error))
            return false;
    }
    for (int chip : pwmChips()) {
        const QString chipDir = QStringLiteral("class/pwm/pwmchip%1").arg(chip);
        // The channel folder exists before its export so that attribute
        // writes that follow the export at once find it; the simulator
        // honours them only once the export has been taken.
        if (!dir.mkpath(chipDir + QStringLiteral("/pwm0"))
            || !writePlain(sysPath(chipDir + QStringLiteral("/npwm")), "1")
            || !makeFifo(FifoKind::PwmExport, chip, chipDir + QStringLiteral("/export"), error))
            return false;
        m_pwm.insert(chip, PwmState());
    }
    for (int chip : kPreExportedChips)
        exportPwm(chip);
    watchPwm();
    for (const PlainFile &p : kPlainFiles) {
        const QString path = sysPath(QLatin1String(p.path));
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !writePlain(path, p.content)) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}

bool SysfsTree::exportLine(int line, QString *error)
{
    const QString rel = QStringLiteral("class/gpio/gpio%1").arg(line);
    if (QFileInfo::exists(sysPath(rel)))
        return true; // the kernel refuses a second export; nothing changes
    if (!QDir().mkpath(sysPath(rel)) || !writePlain(sysPath(rel + QStringLiteral("/direction")), "in")) {
        *error = QStringLiteral("cannot make %1").arg(sysPath(rel));
        return false;
    }
    return makeFifo(FifoKind::GpioValue, line, rel + QStringLiteral("/value"), error);
}

void SysfsTree::exportPwm(int chip)
{
    PwmState &state = m_pwm[chip];
    if (state.exported)
        return;
    const QString dir = sysPath(QStringLiteral("class/pwm/pwmchip%1/pwm0/").arg(chip));
    QDir().mkpath(dir);
    for (const char *attr : kPwmAttributes) {
        const QString path = dir + QLatin1String(attr);
        if (!QFileInfo::exists(path))
            writePlain(path, "0");
    }
    state.exported = true;
    m_pwmDirty.insert(chip);
}

int SysfsTree::rank(const Fifo &fifo)
{
    // Exports first, so that values written right after an export land on
    // the new line; the LED driver's sequences always pulse the latch
    // before they change the program select, so the latch goes before it.
    if (fifo.kind != FifoKind::GpioValue)
        return 0;
    if (fifo.id == kLatchLine)
        return 1;
    return fifo.id == kProgramSelectLine ? 2 : 3;
}

void SysfsTree::drain()
{
    // Writes to different files reach us without their mutual order, and the
    // program may write while we read. The pipes are read latest rank first
    // and applied in rank order: a write seen on a later pipe was made after
    // the earlier pipes' writes of its sequence, which the reads that follow
    // then see too, so no later write is ever applied without the earlier ones.
    if (m_order.size() != m_fifos.size()) {
        m_order.clear();
        for (int i = 0; i < m_fifos.size(); ++i)
            m_order.append(i);
        std::sort(m_order.begin(), m_order.end(), [this](int a, int b) {
            const int ra = rank(m_fifos[a]);
            const int rb = rank(m_fifos[b]);
            return ra != rb ? ra > rb : a > b;
        });
        m_polls.resize(m_order.size());
        for (int i = 0; i < m_order.size(); ++i)
            m_polls[i] = pollfd{m_fifos[m_order[i]].fd, POLLIN, 0};
    }
    // One look at every pipe; only those holding writes are read, and every
    // pipe after one that held writes, whatever the look saw.
    int ready = 0;
    do {
        ready = ::poll(m_polls.data(), nfds_t(m_polls.size()), 0);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return;
    QVarLengthArray<QPair<int, QByteArray>, 32> taken;
    bool after = false;
    for (int i = 0; i < m_order.size(); ++i) {
        const int index = m_order[i];
        if (!after && !(m_polls[i].revents & POLLIN))
            continue;
        QByteArray data = readFifo(m_fifos[index]);
        if (pipeRead && m_fifos[index].kind == FifoKind::GpioValue)
            pipeRead(m_fifos[index].id);
        if (data.isEmpty())
            continue;
        after = true;
        taken.append({index, data});
    }
    // applyFifo may append FIFOs (new lines): indexes, not references.
    for (int i = taken.size() - 1; i >= 0; --i)
        applyFifo(taken[i].first, taken[i].second);
}

QByteArray SysfsTree::readFifo(const Fifo &fifo)
{
    QByteArray data;
    char buf[256];
    for (;;) {
        const ssize_t n = ::read(fifo.fd, buf, sizeof buf);
        if (n > 0) {
            data.append(buf, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    return data;
}

void SysfsTree::applyFifo(int index, const QByteArray &data)
{
    const FifoKind kind = m_fifos[index].kind;
    const int id = m_fifos[index].id;
    // Text written by hand may carry line ends; the program writes none.
    const QByteArray text = data.trimmed().replace('\n', "").replace(' ', "");
    switch (kind) {
    case FifoKind::GpioValue:
        m_fifos[index].last = QByteArray(1, text.isEmpty() ? '0' : text.at(text.size() - 1));
        for (char c : text) {
            if (gpioWritten)
                gpioWritten(id, c != '0' ? 1 : 0);
        }
        break;
    case FifoKind::GpioExport: {
        QByteArray refused;
        const QVector<int> lines = splitExport(text, &refused);
        if (!refused.isEmpty() && notice)
            notice(QStringLiteral("gpio export refused: \"%1\" names no board line").arg(QString::fromLatin1(refused)));
        for (int line : lines) {
            QString error;
            if (!exportLine(line, &error) && notice)
                notice(error);
        }
        break;
    }
    case FifoKind::PwmExport:
        for (char c : text) {
            if (c == '0')
                exportPwm(id);
            else if (notice)
                notice(QStringLiteral("pwmchip%1 export refused: channel %2 does not exist").arg(id).arg(c));
        }
        break;
    }
}

void SysfsTree::watchPwm()
{
    if (m_inotify >= 0)
        ::close(m_inotify);
    m_pwmWatches.clear();
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    for (int chip : pwmChips()) {
        const QByteArray dir = QFile::encodeName(sysPath(QStringLiteral("class/pwm/pwmchip%1/pwm0").arg(chip)));
        const int wd = m_inotify >= 0 ? ::inotify_add_watch(m_inotify, dir.constData(), kPwmWatchMask) : -1;
        if (wd < 0 && m_inotify >= 0) {
            // Without a watch every poll reads the files again.
            ::close(m_inotify);
            m_inotify = -1;
            m_pwmWatches.clear();
        }
        if (wd >= 0)
            m_pwmWatches.insert(wd, chip);
        m_pwmDirty.insert(chip);
    }
}

void SysfsTree::takePwmWrites()
{
    if (m_inotify < 0) {
        for (int chip : pwmChips())
            m_pwmDirty.insert(chip);
        return;
    }
    alignas(inotify_event) char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_inotify, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buf + at);
            if (event->mask & IN_Q_OVERFLOW) {
                for (int chip : pwmChips())
                    m_pwmDirty.insert(chip);
            } else if (m_pwmWatches.contains(event->wd)) {
                m_pwmDirty.insert(m_pwmWatches.value(event->wd));
            }
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
}

void SysfsTree::readPwm()
{
    // The files are read again only when written since the last look: the
    // kernel queues the note of a write before the write returns, so a
    // write the program made before its request is always seen.
    takePwmWrites();
    for (auto it = m_pwm.begin(); it != m_pwm.end(); ++it) {
        PwmState now = it.value();
        if (now.exported && m_pwmDirty.remove(it.key())) {
            const QString dir = sysPath(QStringLiteral("class/pwm/pwmchip%1/pwm0/").arg(it.key()));
            bool ok = false;
            now.period = readSmall(dir + QLatin1String("period"), &ok).toLongLong();
            now.duty = readSmall(dir + QLatin1String("duty_cycle"), &ok).toLongLong();
            now.enabled = readSmall(dir + QLatin1String("enable"), &ok).toInt() != 0;
        }
        it.value() = now;
        PwmState &reported = m_reported[it.key()];
        if (now != reported) {
            reported = now;
            if (pwmChanged)
                pwmChanged(it.key(), now);
        }
    }
}

void SysfsTree::release()
{
    drain();
    if (m_inotify >= 0)
        ::close(m_inotify);
    m_inotify = -1;
    m_pwmWatches.clear();
    for (Fifo &f : m_fifos) {
        if (f.fd >= 0)
            ::close(f.fd);
        f.fd = -1;
        QFile::remove(f.path);
        writePlain(f.path, f.last);
    }
    m_fifos.clear();
    m_order.clear();
    // The tree in memory goes; the root keeps a plain copy of its last state.
    const QString link = m_root + QStringLiteral("/sys");
    if (m_tree.isEmpty() || m_tree == link || QFileInfo(link).symLinkTarget() != m_tree)
        return;
    QFile::remove(link);
    copyTree(m_tree, link);
    QDir(QFileInfo(m_tree).absolutePath()).removeRecursively();
    m_tree = link;
}

void SysfsTree::copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &e : entries) {
        const QString target = to + QLatin1Char('/') + e.fileName();
        if (e.isDir())
            copyTree(e.filePath(), target);
        else
            QFile::copy(e.filePath(), target);
    }
}
