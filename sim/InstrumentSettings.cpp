#include "InstrumentSettings.h"

#include <QFile>
#include <QSettings>

#include <cerrno>
#include <sys/stat.h>

namespace {
// The program's settings file holds a few kilobytes.
constexpr qint64 kMaxBytes = 1 << 20;
constexpr int kMissing = -1;
} // namespace

InstrumentSettings::InstrumentSettings(const QString &root)
    : m_path(root + QStringLiteral("/app/config/SystemConfig.ini"))
{
}

bool InstrumentSettings::refresh()
{
    // Looked at without opening: opening a pipe waits for its writer, and
    // the settings library would wait on it for ever.
    struct stat info;
    const bool exists = ::stat(QFile::encodeName(m_path).constData(), &info) == 0;
    const int type = exists ? int(info.st_mode & S_IFMT) : kMissing;
    const qint64 size = exists ? qint64(info.st_size) : -1;
    const QDateTime modified =
        exists ? QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000)
               : QDateTime();
    if (modified == m_modified && size == m_size && type == m_type)
        return false;
    m_modified = modified;
    m_size = size;
    m_type = type;

    if (exists && (!S_ISREG(info.st_mode) || size > kMaxBytes)) {
        if (notice)
            notice(QStringLiteral("settings %1 not read: %2; the sensor and fan variants stay as they were")
                       .arg(m_path, S_ISREG(info.st_mode) ? QStringLiteral("far larger than a settings file")
                                                          : QStringLiteral("not a regular file")));
        return false;
    }

    QSettings ini(m_path, QSettings::IniFormat);
    // As the program reads them: an empty key is the default, other text that is no number 0.
    auto number = [&ini](const char *key, int fallback) {
        const QString text = ini.value(QLatin1String(key)).toString().trimmed();
        return text.isEmpty() ? fallback : text.toInt();
    };
    const int com = number("COMConfig/COM", 1);
    const int sensor = number("SensorVer/Ver", 0);
    const int fan = number("FunVer/Ver", 0);
    const bool changed = com != m_comPort || sensor != m_blockSensorVariant || fan != m_fanVariant;
    m_comPort = com;
    m_blockSensorVariant = sensor;
    m_fanVariant = fan;
    return changed;
}
