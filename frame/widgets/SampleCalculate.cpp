/*
 * Constructs the object, handing the parent to QObject for ownership.
 */
#include "frame/widgets/SampleCalculate.h"

SampleCalculate::SampleCalculate(QObject *parent)
    : QObject(parent)
{
}
