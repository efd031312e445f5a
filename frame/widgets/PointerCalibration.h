#ifndef POINTERCALIBRATION_H
#define POINTERCALIBRATION_H

#include <QByteArray>
#include <QPoint>
#include <QString>

// Five pairs of raw touch reading and screen point, in this location order.
struct PointerCalibrationData
{
    enum Location {
        TopLeft = 0,
        BottomLeft = 1,
        BottomRight = 2,
        TopRight = 3,
        Center = 4,
        LastLocation = Center
    };
    QPoint devPoints[LastLocation + 1];
    QPoint screenPoints[LastLocation + 1];
};

// The touch pointer's calibration: an affine map from raw readings to
// screen points, fitted to five pairs and stored as one line of seven
// integers ("a b c d e f s": x = (a*rx + b*ry + c) / s, y = (d*rx + e*ry + f) / s)
// in the file named by "POINTERCAL_FILE".
class PointerCalibration
{
public:
    // Everything needed to put a calibration back as it was.
    struct Snapshot
    {
        bool calibrated = false;
        qint64 coefficients[7] = {};
        bool fileExisted = false;
        QByteArray fileContent;
        QString filePath;
    };

    static PointerCalibration *instance();
    static void resetForTest();

    // Taps deliver raw readings from now on.
    void clearCalibration();
    // Fits the map to the five pairs, puts it into effect and stores it.
    bool calibrate(const PointerCalibrationData *data);
    bool isCalibrated() const { return m_calibrated; }
    // A raw reading as a screen point (unchanged while cleared).
    QPoint transform(const QPoint &devicePoint) const;

    Snapshot snapshot() const;
    void restore(const Snapshot &snapshot);

    // Where the calibration is stored.
    static QString calibrationFile();

private:
    PointerCalibration() = default;

    bool m_calibrated = false;
    qint64 m_coefficients[7] = {};

    static PointerCalibration *m_pInstance;
};

#endif
