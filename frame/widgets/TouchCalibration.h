#ifndef TOUCHCALIBRATION_H
#define TOUCHCALIBRATION_H

#include "frame/widgets/PointerCalibration.h"

#include <QDialog>
#include <QVector>

class QLabel;

// Five-point touch-screen calibration: a cross on black at five places, the
// raw reading of each tap checked against the reading expected there, the
// five pairs handed to the pointer calibration, and a confirmation.
class TouchCalibration : public QDialog
{
    Q_OBJECT

public:
    explicit TouchCalibration(QWidget *parent = nullptr);

    // Runs the calibration; 1 when every reading was within tolerance, else 0.
    int exec() override;
    void accept() override;

    bool isCalibrationSuccess(int index, QPoint devPoint);
    void updatePointercal();

    bool passed() const { return calibrationPassed; }
    int currentTarget() const { return pressCount; }
    // The five targets on a screen of the given device size, in location order.
    static QVector<QPoint> targetPoints(const QSize &deviceSize);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PointerCalibrationData calibrationData;
    int pressCount = 0;
    bool calibrationPassed = true;
    QPoint expectedDevPoints[PointerCalibrationData::LastLocation + 1];
    QLabel *label;
};

#endif
