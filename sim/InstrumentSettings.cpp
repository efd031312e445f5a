#include "InstrumentSettings.h"

#include <QFileInfo>
#include <QSettings>

InstrumentSettings::InstrumentSettings(const QString &root)
    : m_path(root + QStringLiteral("/app/config/SystemConfig.ini"))
{
}

bool InstrumentSettings::refresh()
{
    const QFileInfo info(m_path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (modified == m_modified && size == m_size)
        return false;
    m_modified = modified;
    m_size = size;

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
