/*
 * Declares a bare QObject subclass whose only member is its constructor.
 */
#ifndef SAMPLECALCULATE_H
#define SAMPLECALCULATE_H

#include <QObject>

class SampleCalculate : public QObject
{
    Q_OBJECT

public:
    explicit SampleCalculate(QObject *parent = nullptr);
};

#endif
