#ifndef INSTRUMENTSETTINGS_H
#define INSTRUMENTSETTINGS_H

#include <QDateTime>
#include <QString>

#include <functional>

// The few settings of the program that say how the hardware is built: the
// lower board's serial port and the sensor and fan variants. Read from the
// program's settings file under the root whenever it changes; missing keys
// take the program's defaults. Anything but a regular file in the file's
// place (a pipe, a device, a folder) is not read: the values stay as they
// were, and `notice` is told once.
class InstrumentSettings
{
public:
    explicit InstrumentSettings(const QString &root);

    // Rereads the file if it changed; true when a value changed.
    bool refresh();

    int comPort() const { return m_comPort; }
    int blockSensorVariant() const { return m_blockSensorVariant; }
    int fanVariant() const { return m_fanVariant; }

    std::function<void(const QString &)> notice;

private:
    QString m_path;
    QDateTime m_modified;
    qint64 m_size = -1;
    int m_type = 0;
    int m_comPort = 1;
    int m_blockSensorVariant = 0;
    int m_fanVariant = 0;
};

#endif
