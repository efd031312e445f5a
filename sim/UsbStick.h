#ifndef USBSTICK_H
#define USBSTICK_H

#include <QDateTime>
#include <QString>

#include <functional>

// A USB stick that can be plugged into the simulated instrument and pulled
// while the program runs, backed by a folder of the PC. Plugged, it looks as
// the instrument's automounter leaves a stick: the mount point
// /run/media/udisk11110 (here a link to the folder) and the device node
// /dev/udisk11110. The control file sim/usb-stick under the root says where
// it is: it holds the folder while the stick is in, and is absent when out.
class UsbStick
{
public:
    explicit UsbStick(const QString &root);

    // The control file, relative to the root.
    static QString controlPath() { return QStringLiteral("/sim/usb-stick"); }
    static QString mountPath() { return QStringLiteral("/run/media/udisk11110"); }
    static QString nodePath() { return QStringLiteral("/dev/udisk11110"); }

    // At the simulator's start: whatever an earlier simulator left is pulled,
    // then the stick is plugged with `folder` when one is given.
    bool start(const QString &folder, QString *error);
    // Follows a change of the control file: plugs, moves or pulls the stick.
    void poll();
    // Pulls the stick and removes the control file.
    void stop();

    QString folder() const { return m_folder; }

    std::function<void(const QString &)> notice;

private:
    bool plug(const QString &folder, QString *error);
    void pull();
    QString path(const QString &absPath) const { return m_root + absPath; }

    QString m_root;
    QString m_folder; // empty while out
    QDateTime m_modified;
    qint64 m_size = -1;
};

#endif
