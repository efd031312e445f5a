#ifndef SIMSTICK_H
#define SIMSTICK_H

#include "TestRoot.h"
#include "sim/UsbStick.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QtTest>

// The simulated USB stick on a test root: node and mount both there (`in`)
// or both gone, as the simulator makes and removes them one after the other;
// with `folder`, the mount leads to that folder.
inline bool stickIs(const TestRoot &root, bool in, const QString &folder = QString())
{
    const QFileInfo mount(root.path(UsbStick::mountPath()));
    if (root.exists(UsbStick::nodePath()) != in || mount.isDir() != in)
        return false;
    return !in || folder.isEmpty() || mount.canonicalFilePath() == QFileInfo(folder).canonicalFilePath();
}

inline bool waitForStick(const TestRoot &root, bool in, const QString &folder = QString(), int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (stickIs(root, in, folder))
            return true;
        QTest::qWait(20);
    }
    return false;
}

#endif
