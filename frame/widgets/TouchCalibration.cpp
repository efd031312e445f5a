/*
 * Runs a five-point touch calibration as a full-screen modal dialog. exec() saves and clears the
 * current pointer calibration, so taps arrive as raw readings. Each release is stored against the
 * current target, checked against its expected reading, and advances the cross; the fifth release
 * calls accept(), which hands all five pairs to PointerCalibration. After a confirmation box, a
 * run that passed and was confirmed is copied to the file named by an environment variable.
 * Anything else restores the saved calibration.
 */
#include "frame/widgets/TouchCalibration.h"

#include "frame/MessageDialog.h"
#include "platform/SysRoot.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QScreen>

namespace {

// The raw readings a correctly mounted panel gives at the five targets:
// x falls from left to right, y rises from top to bottom.
const QPoint kExpectedReadings[PointerCalibrationData::LastLocation + 1] = {
    QPoint(3500, 700), QPoint(3500, 3500), QPoint(500, 3500), QPoint(500, 700), QPoint(2000, 2000)};
// Allowance per axis in raw units. At the first target, a reading of (3650, 700) still passes, but
// (3651, 700) fails the whole run.
const int kTolerance = 150;
// Targets sit a tenth of the screen in from its edges.
const int kEdgeDivisor = 10;
const int kLabelPointSize = 30;
const int kLabelHeightDivisor = 4;
const int kMaxLineBytes = 511;
const char kSourceVariable[] = "POINTERCAL_FILE";
const char kTargetVariable[] = "TSLIB_CALIBFILE";

// The cross: two bars and four corner marks, as (dx, dy, width, height).
const QRect kCross[] = {
    QRect(-21, -1, 43, 3), QRect(-1, -21, 3, 43),
    QRect(-20, -20, 5, 1), QRect(-20, -20, 1, 5),
    QRect(16, -20, 5, 1),  QRect(20, -20, 1, 5),
    QRect(-20, 20, 5, 1),  QRect(-20, 16, 1, 5),
    QRect(16, 20, 5, 1),   QRect(20, 16, 1, 5)};

QSize deviceSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

// The value of the first environment entry that names `variable`.
QString environmentPath(const char *variable)
{
    const QString name = QString::fromLatin1(variable);
    const QStringList env = QProcess::systemEnvironment();
    // Takes the first entry whose text contains the name anywhere and strips the "NAME=" part. No
    // match gives an empty string, which updatePointercal treats as nothing to do.
    for (QString entry : env) {
        if (entry.contains(name))
            return entry.remove(name + QLatin1Char('='));
    }
    return QString();
}

} // namespace

TouchCalibration::TouchCalibration(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TouchCalibration"));
    const QVector<QPoint> targets = targetPoints(deviceSize());
    for (int i = 0; i <= PointerCalibrationData::LastLocation; ++i) {
        calibrationData.screenPoints[i] = targets.at(i);
        calibrationData.devPoints[i] = QPoint(0, 0);
        expectedDevPoints[i] = kExpectedReadings[i];
    }

    setGeometry(QRect(QPoint(0, 0), QGuiApplication::primaryScreen()->geometry().size()));
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    setModal(true);

    label = new QLabel(tr("请点击十字叉校准触摸屏"), this);
    QFont font = label->font();
    font.setPointSize(kLabelPointSize);
    label->setFont(font);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->adjustSize();
    label->move((width() - label->width()) / 2, height() / kLabelHeightDivisor);
}

QVector<QPoint> TouchCalibration::targetPoints(const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    // Targets come in location order. On 800x480 they are (80, 48), (80, 432), (720, 432), (720,
    // 48) and the centre (400, 240).
    return {QPoint(w / kEdgeDivisor, h / kEdgeDivisor), QPoint(w / kEdgeDivisor, h - h / kEdgeDivisor),
            QPoint(w - w / kEdgeDivisor, h - h / kEdgeDivisor), QPoint(w - w / kEdgeDivisor, h / kEdgeDivisor),
            QPoint(w / 2, h / 2)};
}

int TouchCalibration::exec()
{
    PointerCalibration *pointer = PointerCalibration::instance();
    // What was in force before, for a run that is not kept.
    const PointerCalibration::Snapshot before = pointer->snapshot();
    // This must happen before show(). If the old calibration were still active, every reading
    // would already be transformed.
    pointer->clearCalibration();

    show();
    grabMouse();
    activateWindow();
    QDialog::exec();
    releaseMouse();

    auto *box = new MessageDialog(tr("是否确认修改"), MessageDialog::STYLE_YES_NO, true, QString(), nullptr);
    const int answer = box->exec();
    // accept() has already applied the new pairs, even for a failed run. Only a passed run with an
    // answer of 1 keeps them; anything else puts the snapshot back.
    if (answer == 1 && calibrationPassed)
        updatePointercal();
    else
        pointer->restore(before);
    return calibrationPassed ? 1 : 0;
}

void TouchCalibration::accept()
{
    PointerCalibration::instance()->calibrate(&calibrationData);
    QDialog::accept();
}

bool TouchCalibration::isCalibrationSuccess(int index, QPoint devPoint)
{
    const QPoint expected = expectedDevPoints[qBound(0, index, int(PointerCalibrationData::LastLocation))];
    // Once any reading misses, the flag stays false for the rest of the run, and a later good tap
    // does not clear it. The return value is the run's verdict so far.
    if (qAbs(devPoint.x() - expected.x()) > kTolerance || qAbs(devPoint.y() - expected.y()) > kTolerance)
        calibrationPassed = false;
    qDebug() << "PositionCount " << index << "Point x" << devPoint.x() << "Point y" << devPoint.y();
    qDebug() << "is Screen Calibration Success : " << (calibrationPassed ? "true" : "false");
    return calibrationPassed;
}

void TouchCalibration::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases after the fifth tap are ignored, which also keeps pressCount a valid index below.
    if (pressCount > PointerCalibrationData::LastLocation)
        return;
    // The pointer is uncalibrated during the run: the position is the raw reading.
    const QPoint reading = event->pos();
    calibrationData.devPoints[pressCount] = reading;
    isCalibrationSuccess(pressCount, reading);
    ++pressCount;
    // The fifth tap (pressCount now 5) goes to accept() instead of repainting.
    if (pressCount <= PointerCalibrationData::LastLocation)
        repaint();
    else
        accept();
}

void TouchCalibration::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QPoint target =
        calibrationData.screenPoints[qMin(pressCount, int(PointerCalibrationData::LastLocation))];
    for (const QRect &r : kCross)
        painter.fillRect(r.translated(target), Qt::white);
}

void TouchCalibration::updatePointercal()
{
    qDebug() << "save to pointeral";
    const QString source = environmentPath(kSourceVariable);
    const QString target = environmentPath(kTargetVariable);
    qDebug() << "rFilePath: " << source;
    qDebug() << "wFilePath: " << target;

    QFile in(SysRoot::path(source));
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly))
        return;
    // Only the first line of the source file is carried over, capped in length. The target is
    // written through QSaveFile, so a failed write leaves the old file in place.
    const QByteArray line = in.readLine(kMaxLineBytes + 1);
    qDebug() << line;
    if (target.isEmpty())
        return;
    QSaveFile out(SysRoot::path(target));
    if (!out.open(QIODevice::WriteOnly) || out.write(line) < 0 || !out.commit())
        qDebug() << "calibration not copied to" << target;
}
