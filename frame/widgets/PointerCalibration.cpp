/*
 * Keeps one calibration in a lazily made instance. calibrate fits an affine map from five raw
 * readings to screen points by least squares, scales the coefficients to integers, puts them into
 * effect and writes them as one line to the calibration file. transform then applies them with
 * integer division. snapshot and restore capture and put back both the in-memory state and the
 * file, and restore removes the file when none existed.
 */
#include "frame/widgets/PointerCalibration.h"

#include "platform/SysRoot.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cmath>

namespace {
// Coefficients are stored as integers scaled by this.
const qint64 kScale = 65536;
// Index of the divisor s among the seven stored integers.
const int kScaleIndex = 6;
const char kDefaultFile[] = "/etc/pointercal";

// Solves the 3x3 system m * x = v by Cramer's rule.
bool solve3(const double m[3][3], const double v[3], double x[3])
{
    auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
            + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    // A determinant near zero means the readings are repeated or lie on one line, so there is no
    // unique fit.
    if (std::fabs(d) < 1e-9)
        return false;
    for (int c = 0; c < 3; ++c) {
        double t[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < 3; ++k)
                t[r][k] = k == c ? v[r] : m[r][k];
        }
        // Column c of m is replaced by v, so x[c] = det(t) / det(m).
        x[c] = det(t) / d;
    }
    return true;
}
}

PointerCalibration *PointerCalibration::m_pInstance = nullptr;

PointerCalibration *PointerCalibration::instance()
{
    if (!m_pInstance)
        m_pInstance = new PointerCalibration;
    return m_pInstance;
}

void PointerCalibration::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

QString PointerCalibration::calibrationFile()
{
    // POINTERCAL_FILE overrides the default path, and either path goes through SysRoot::path.
    QString path = QString::fromLocal8Bit(qgetenv("POINTERCAL_FILE"));
    if (path.isEmpty())
        path = QString::fromLatin1(kDefaultFile);
    return SysRoot::path(path);
}

void PointerCalibration::clearCalibration()
{
    m_calibrated = false;
}

QPoint PointerCalibration::transform(const QPoint &p) const
{
    if (!m_calibrated)
        return p;
    const qint64 s = m_coefficients[kScaleIndex];
    // Example: with a = 131072, b = 0, c = 655360 and s = 65536, rx = 5 gives x = (655360 +
    // 655360) / 65536 = 20. The division truncates towards zero.
    const qint64 x = (m_coefficients[0] * p.x() + m_coefficients[1] * p.y() + m_coefficients[2]) / s;
    const qint64 y = (m_coefficients[3] * p.x() + m_coefficients[4] * p.y() + m_coefficients[5]) / s;
    return QPoint(int(x), int(y));
}

bool PointerCalibration::calibrate(const PointerCalibrationData *data)
{
    // Least squares: screen = A * (rx, ry, 1) over the five pairs.
    double m[3][3] = {};
    double vx[3] = {};
    double vy[3] = {};
    for (int i = 0; i <= PointerCalibrationData::LastLocation; ++i) {
        const double row[3] = {double(data->devPoints[i].x()), double(data->devPoints[i].y()), 1.0};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] += row[r] * row[c];
            vx[r] += row[r] * data->screenPoints[i].x();
            vy[r] += row[r] * data->screenPoints[i].y();
        }
    }
    double ax[3];
    double ay[3];
    if (!solve3(m, vx, ax) || !solve3(m, vy, ay)) {
        qDebug() << "pointer calibration: readings do not span the screen";
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // Each coefficient is rounded to the nearest integer after scaling, so 0.5 becomes 32768.
        m_coefficients[i] = qint64(std::llround(ax[i] * kScale));
        m_coefficients[3 + i] = qint64(std::llround(ay[i] * kScale));
    }
    m_coefficients[kScaleIndex] = kScale;
    // The new map takes effect before it is stored; a failed write only logs, and the result is
    // still true.
    m_calibrated = true;

    QStringList numbers;
    for (qint64 c : m_coefficients)
        numbers << QString::number(c);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file whole.
    QSaveFile file(calibrationFile());
    if (!file.open(QIODevice::WriteOnly) || file.write((numbers.join(QLatin1Char(' ')) + QLatin1Char('\n')).toLatin1()) < 0
        || !file.commit())
        qDebug() << "pointer calibration not stored:" << file.fileName();
    return true;
}

PointerCalibration::Snapshot PointerCalibration::snapshot() const
{
    Snapshot s;
    s.calibrated = m_calibrated;
    std::copy(std::begin(m_coefficients), std::end(m_coefficients), std::begin(s.coefficients));
    s.filePath = calibrationFile();
    QFile file(s.filePath);
    s.fileExisted = file.exists();
    // A file that exists but cannot be opened is recorded with empty content, and restore then
    // writes that empty content back.
    if (s.fileExisted && file.open(QIODevice::ReadOnly))
        s.fileContent = file.readAll();
    return s;
}

void PointerCalibration::restore(const Snapshot &s)
{
    m_calibrated = s.calibrated;
    std::copy(std::begin(s.coefficients), std::end(s.coefficients), std::begin(m_coefficients));
    // A file that was absent at snapshot time is removed, which undoes any file that calibrate
    // wrote in the meantime.
    if (!s.fileExisted) {
        QFile::remove(s.filePath);
        return;
    }
    QSaveFile file(s.filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(s.fileContent) < 0 || !file.commit())
        qDebug() << "pointer calibration not restored:" << s.filePath;
}
