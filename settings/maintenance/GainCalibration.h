#ifndef GAINCALIBRATION_H
#define GAINCALIBRATION_H

#include <QDate>
#include <QTime>

// Gain coefficients from the end levels of a stored run, and the rescaling
// of stored curves by the gain of their hole. No widget: the coefficient
// screen calls these on the default database connection.
class GainCalibration
{
public:
    // Holes are 0..15; a row naming any other hole takes no part.
    static constexpr int kHoles = 16;
    // Rows whose end level is at or below this are too faint to calibrate on.
    static constexpr double kMinLevel = 100.0;
    // The store's range of a gain coefficient.
    static constexpr double kMaxGain = 5.0;

    // Gives every hole of the run (date, time) whose end level rises above
    // kMinLevel the gain that brings it to the run's mean end level. Returns
    // how many gains were stored; `saved` (when given) turns false when one
    // could not be saved.
    static int calibrate(const QDate &date, const QTime &time, bool *saved = nullptr);

    // Multiplies the processed curve of every visible record by the gain of
    // its hole, once. Returns how many records were updated.
    static int rescaleStoredCurves();

    // The hole a record's id column names, or -1 when it names none.
    static int holeOf(const QString &text);
};

#endif
