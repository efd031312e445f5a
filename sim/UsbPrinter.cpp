#include "UsbPrinter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kernel's entry for the printer: the program reads the product line.
const char kDeviceList[] = "T:  Bus=01 Lev=01 Prnt=01 Port=00 Cnt=01 Dev#=  2 Spd=480  MxCh= 0\n"
                           "S:  Product=HP Color LaserJet Pro M252n\n"
                           "I:* If#= 0 Alt= 0 #EPs= 2 Cls=07(print) Sub=01 Prot=02 Driver=usblp\n";

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

UsbPrinter::UsbPrinter(const QString &root, QObject *parent) : QObject(parent), m_root(root) {}

UsbPrinter::~UsbPrinter()
{
    stop();
}

bool UsbPrinter::start(QString *error)
{
    stop();
    const QString node = m_root + nodePath();
    const QByteArray nodeName = QFile::encodeName(node);
    QFile::remove(node);
    if (::mkfifo(nodeName.constData(), 0666) != 0) {
        *error = QStringLiteral("cannot make the printer node %1: %2").arg(node, systemError());
        return false;
    }
    m_reader = ::open(nodeName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    m_writer = m_reader >= 0 ? ::open(nodeName.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_reader < 0 || m_writer < 0 || m_watch < 0
        || ::inotify_add_watch(m_watch, nodeName.constData(), IN_CLOSE_WRITE) < 0) {
        *error = QStringLiteral("cannot watch the printer node %1: %2").arg(node, systemError());
        stop();
        return false;
    }
    const QString list = m_root + deviceListPath();
    QFile file(list);
    if (!QDir().mkpath(QFileInfo(list).absolutePath()) || !file.open(QIODevice::WriteOnly)
        || file.write(kDeviceList) != qint64(sizeof kDeviceList - 1)) {
        *error = QStringLiteral("cannot write %1").arg(list);
        stop();
        return false;
    }
    m_readNotifier = new QSocketNotifier(m_reader, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &UsbPrinter::readData);
    m_watchNotifier = new QSocketNotifier(m_watch, QSocketNotifier::Read, this);
    connect(m_watchNotifier, &QSocketNotifier::activated, this, &UsbPrinter::jobEvents);
    return true;
}

void UsbPrinter::stop()
{
    delete m_readNotifier;
    delete m_watchNotifier;
    m_readNotifier = m_watchNotifier = nullptr;
    if (m_reader < 0 && m_writer < 0 && m_watch < 0)
        return;
    // A job written before the stop is still kept.
    if (m_reader >= 0)
        readData();
    saveJob();
    for (int *fd : {&m_watch, &m_writer, &m_reader}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    QFile::remove(m_root + nodePath());
    QFile::remove(m_root + deviceListPath());
}

void UsbPrinter::readData()
{
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(m_reader, buf, sizeof buf);
        if (n > 0)
            m_job.append(buf, int(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
}

void UsbPrinter::jobEvents()
{
    alignas(inotify_event) char buf[4096];
    bool closed = false;
    for (;;) {
        const ssize_t n = ::read(m_watch, buf, sizeof buf);
        if (n > 0)
            closed = true; // only closes after writing are watched
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    if (!closed)
        return;
    // What the writer wrote before it closed the node is in the pipe by now.
    readData();
    saveJob();
}

void UsbPrinter::saveJob()
{
    if (m_job.isEmpty())
        return;
    const QString folder = m_root + jobFolder();
    QDir().mkpath(folder);
    // Names sort in the order the jobs came: one that ends in the same
    // millisecond as the last, or finds its name taken, moves on a millisecond.
    QDateTime ended = QDateTime::currentDateTime();
    if (m_lastJob.isValid() && ended <= m_lastJob)
        ended = m_lastJob.addMSecs(1);
    auto nameAt = [&folder](const QDateTime &t) {
        return folder + QStringLiteral("/job-") + t.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QStringLiteral(".prn");
    };
    while (QFileInfo::exists(nameAt(ended)))
        ended = ended.addMSecs(1);
    m_lastJob = ended;
    const QString name = nameAt(ended);
    // Written beside the folder and moved in, so a job shows up whole to whoever watches it.
    const QString part = QFileInfo(folder).path() + QStringLiteral("/printing.part");
    QFile file(part);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(m_job) == m_job.size() && file.rename(name))
        emit printed(name, m_job.size());
    else
        file.remove();
    m_job.clear();
}
