#ifndef SYSFSFILE_H
#define SYSFSFILE_H

#include <QByteArray>
#include <QString>

// Attribute files of sysfs (GPIO, PWM, LEDs, backlight). Each access opens,
// writes or reads, flushes and closes the file, as the kernel expects: a value
// is taken when the file is written, with no line end. Paths are absolute
// device paths; they are mapped under the simulated root here.
class SysfsFile
{
public:
    static bool write(const QString &absPath, const QByteArray &value);
    static bool write(const QString &absPath, qint64 value);
    // The file's text without a trailing line end; empty and *ok false on failure.
    static QByteArray read(const QString &absPath, bool *ok = nullptr);
    static bool exists(const QString &absPath);
};

#endif
