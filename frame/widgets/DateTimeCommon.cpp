/*
 * Builds the dialog's widgets by hand at fixed positions and links the confirm button through
 * connectSlotsByName. updateDialog turns the payload into a record pointer and loads the record's
 * six fields onto the picker. on_btnQuery_clicked writes the picker's values back into that same
 * record and asks for a close with refresh, or for a plain close when no record came.
 */
#include "frame/widgets/DateTimeCommon.h"

#include "frame/DateTimeRecord.h"
#include "frame/widgets/TumblerDateTime.h"

#include <QDebug>
#include <QToolButton>

namespace {
const QSize kDialogSize(1024, 480);
const QRect kPickerGeometry(210, 120, 641, 211);
const QRect kQueryGeometry(470, 380, 135, 56);
const unsigned kByteMask = 0xFF;
}

DateTimeCommon::DateTimeCommon(QWidget *parent)
    : IDialogWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DateTimeCommon"));
    resize(kDialogSize);
    setWindowTitle(tr("Form"));

    dateTimeWidget = new TumblerDateTime(this);
    dateTimeWidget->setObjectName(QStringLiteral("dateTimeWidget"));
    dateTimeWidget->setGeometry(kPickerGeometry);
    btnQuery = new QToolButton(this);
    btnQuery->setObjectName(QStringLiteral("btnQuery"));
    btnQuery->setGeometry(kQueryGeometry);
    btnQuery->setText(tr("确认"));

    // The slot is connected to btnQuery's clicked signal by the object name, so the name
    // "btnQuery" set above must stay as it is.
    QMetaObject::connectSlotsByName(this);
}

DateTimeCommon::~DateTimeCommon() = default;

void DateTimeCommon::updateDialog(QVariant data)
{
    qDebug() << "update Datetimecommon";
    // A payload that yields no record leaves m_record null, and the wheels keep their previous
    // values.
    m_record = DateTimeRecord::fromPayload(data.toByteArray());
    qDebug() << "updateDialog is";
    if (!m_record)
        return;

    dateTimeWidget->setYear(m_record->year);
    dateTimeWidget->setMonth(m_record->month);
    dateTimeWidget->setDay(m_record->day);
    dateTimeWidget->setHour(m_record->hour);
    dateTimeWidget->setMin(m_record->minute);
    dateTimeWidget->setSec(m_record->second);
}

void DateTimeCommon::on_btnQuery_clicked()
{
    // Without a record there is nothing to hand back: just close.
    if (!m_record) {
        emit sendEvent(DLG_EVENT_CLOSE);
        return;
    }

    const int year = dateTimeWidget->getYear();
    const int month = dateTimeWidget->getMonth();
    // A wheel moved without its signal could leave a day the month lacks.
    const int day = qMin(dateTimeWidget->getDay(), TumblerDateTime::daysInMonth(year, month));

    // The record keeps the low 16 bits of the year and the low 8 bits of the rest.
    m_record->year = qint16(quint16(year));
    m_record->month = quint8(unsigned(month) & kByteMask);
    m_record->day = quint8(unsigned(day) & kByteMask);
    m_record->hour = quint8(unsigned(dateTimeWidget->getHour()) & kByteMask);
    m_record->minute = quint8(unsigned(dateTimeWidget->getMin()) & kByteMask);
    m_record->second = quint8(unsigned(dateTimeWidget->getSec()) & kByteMask);
    emit sendEvent(DLG_EVENT_CLOSE_REFRESH);
}
