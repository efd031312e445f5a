/*
 * Tests the date and time dialog and its picker. The dialog gets a DateTimeRecord's address in a
 * QVariant payload from DateTimeRecord::toPayload and loads the picker's wheels from it in
 * updateDialog. A click of btnQuery writes the wheels back into that record and emits sendEvent,
 * while a payload without a record leaves the wheels at their start. TumblerDateTime is also
 * tested alone for month lengths, for the day list following month and year, and for values its
 * wheels don't offer.
 */
#include "frame/DateTimeRecord.h"
#include "frame/widgets/DateTimeCommon.h"
#include "frame/widgets/Tumbler.h"
#include "frame/widgets/TumblerDateTime.h"

#include <QToolButton>
#include <QtTest>

namespace {

// Builds a record from plain ints, cast to the record's field types, so tests can pass values the
// picker has no item for.
DateTimeRecord record(int year, int month, int day, int hour, int minute, int second)
{
    DateTimeRecord r;
    r.year = qint16(year);
    r.month = quint8(month);
    r.day = quint8(day);
    r.hour = quint8(hour);
    r.minute = quint8(minute);
    r.second = quint8(second);
    return r;
}

QByteArray bytes(const DateTimeRecord &r)
{
    // The record's raw bytes, sizeof(r) of them, so one comparison covers every field.
    return QByteArray(reinterpret_cast<const char *>(&r), sizeof(r));
}

} // namespace

class TestDateTime : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() before every test function, so each starts from the state
    // Tumbler::resetForTest sets.
    void init() { Tumbler::resetForTest(); }
    void recordRoundTrip();
    void monthLengths_data();
    void monthLengths();
    void dayFollowsMonthAndYear();
    void valuesWithoutItemLeaveWheel();
    void confirmClampsDayToMonth();
    void payloadWithoutRecord_data();
    void payloadWithoutRecord();
};

void TestDateTime::recordRoundTrip()
{
    DateTimeRecord r = record(2024, 2, 29, 10, 20, 30);
    // Fixes the record's byte layout as well as its values.
    QCOMPARE(bytes(r), QByteArray::fromHex("E807021D0A141E"));

    DateTimeCommon dialog;
    QSignalSpy events(&dialog, &IDialogWidget::sendEvent);
    dialog.updateDialog(QVariant(DateTimeRecord::toPayload(&r)));
    TumblerDateTime *picker = dialog.picker();
    QCOMPARE(picker->yearWheel()->getCurrentValue(), QStringLiteral("2024 年"));
    QCOMPARE(picker->getMonth(), 2);
    QCOMPARE(picker->getDay(), 29);
    QCOMPARE(picker->dayWheel()->getListValue().size(), 29);
    QCOMPARE(picker->getHour(), 10);
    QCOMPARE(picker->getMin(), 20);
    QCOMPARE(picker->getSec(), 30);

    // Overwritten so the check after the click shows that the dialog wrote the wheels back into r.
    r = record(1999, 1, 1, 0, 0, 0);
    dialog.findChild<QToolButton *>(QStringLiteral("btnQuery"))->click();
    QCOMPARE(bytes(r), QByteArray::fromHex("E807021D0A141E"));
    QCOMPARE(events.count(), 1);
    // With a record, confirming emits one close-and-refresh event.
    QCOMPARE(events.at(0).at(0).toInt(), int(IDialogWidget::DLG_EVENT_CLOSE_REFRESH));
}

void TestDateTime::monthLengths_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");

    QTest::newRow("February 2000") << 2000 << 2 << 29;
    QTest::newRow("February 2023") << 2023 << 2 << 28;
    QTest::newRow("February 2024") << 2024 << 2 << 29;
    QTest::newRow("February 2100") << 2100 << 2 << 28;
    QTest::newRow("January") << 2023 << 1 << 31;
    QTest::newRow("April") << 2023 << 4 << 30;
    QTest::newRow("December") << 2023 << 12 << 31;
    QTest::newRow("November") << 2023 << 11 << 30;
}

void TestDateTime::monthLengths()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);

    QCOMPARE(TumblerDateTime::daysInMonth(year, month), days);
    TumblerDateTime picker;
    picker.setDateTime(year, month, 1, 0, 0, 0);
    // Rows after 2035, here only 2100, check instead that setDateTime left the year at its start
    // value.
    if (year <= 2035)
        QCOMPARE(picker.dayWheel()->getListValue().size(), days);
    else
        QCOMPARE(picker.getYear(), 1970); // years stop at 2035
}

void TestDateTime::dayFollowsMonthAndYear()
{
    TumblerDateTime picker;
    QCOMPARE(picker.getYear(), 1970);
    QCOMPARE(picker.dayWheel()->getListValue().size(), 31);

    picker.setDateTime(2023, 1, 31, 0, 0, 0);
    picker.setMonth(4);
    QCOMPARE(picker.getDay(), 30);
    QCOMPARE(picker.dayWheel()->getListValue().size(), 30);
    // Back in January the day stays 30: it was clamped, not remembered, while the list grows back
    // to 31.
    picker.setMonth(1);
    QCOMPARE(picker.getDay(), 30);
    QCOMPARE(picker.dayWheel()->getListValue().size(), 31);

    picker.setDateTime(2024, 2, 29, 0, 0, 0);
    QCOMPARE(picker.getDay(), 29);
    // Leaving a leap year clamps 29 February to 28.
    picker.setYear(2023);
    QCOMPARE(picker.getDay(), 28);
    QCOMPARE(picker.dayWheel()->getListValue().last(), QStringLiteral("28 日"));
}

void TestDateTime::valuesWithoutItemLeaveWheel()
{
    DateTimeRecord r = record(2040, 13, 32, 24, 60, 60);
    DateTimeCommon dialog;
    dialog.updateDialog(QVariant(DateTimeRecord::toPayload(&r)));
    dialog.findChild<QToolButton *>(QStringLiteral("btnQuery"))->click();
    // A fresh dialog given only values without wheel items confirms its starting 1970-01-01
    // 00:00:00, written over the record.
    QCOMPARE(bytes(r), bytes(record(1970, 1, 1, 0, 0, 0)));

    TumblerDateTime picker;
    picker.setDateTime(2030, 6, 15, 12, 30, 45);
    // Each value here is outside what its wheel offers, so every wheel keeps the 2030 setting.
    picker.setDateTime(1969, 0, 31, -1, 99, 60);
    QCOMPARE(picker.getYear(), 2030);
    QCOMPARE(picker.getMonth(), 6);
    QCOMPARE(picker.getDay(), 15);
    QCOMPARE(picker.getHour(), 12);
    QCOMPARE(picker.getMin(), 30);
    QCOMPARE(picker.getSec(), 45);
}

void TestDateTime::confirmClampsDayToMonth()
{
    DateTimeRecord r = record(2024, 2, 10, 8, 0, 0);
    DateTimeCommon dialog;
    dialog.updateDialog(QVariant(DateTimeRecord::toPayload(&r)));
    // A day list that missed the month's change still offers the 31st.
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("%1 日").arg(d);
    // Day list forced to 31 items with index 30, the 31st, selected.
    dialog.picker()->dayWheel()->setListValue(days);
    dialog.picker()->dayWheel()->setCurrentIndex(30);
    dialog.findChild<QToolButton *>(QStringLiteral("btnQuery"))->click();
    QCOMPARE(int(r.month), 2);
    // Confirming clamps to the 29 days of February 2024.
    QCOMPARE(int(r.day), 29);
}

void TestDateTime::payloadWithoutRecord_data()
{
    // Three payloads with no usable record: a null address, a byte array and a plain int.
    QTest::addColumn<QVariant>("payload");
    QTest::newRow("null address") << QVariant(DateTimeRecord::toPayload(nullptr));
    QTest::newRow("four bytes") << QVariant(QByteArray(4, '\x10'));
    QTest::newRow("default payload") << QVariant(-1);
}

void TestDateTime::payloadWithoutRecord()
{
    QFETCH(QVariant, payload);

    DateTimeCommon dialog;
    QSignalSpy events(&dialog, &IDialogWidget::sendEvent);
    dialog.updateDialog(payload);
    QCOMPARE(dialog.picker()->getYear(), 1970);
    dialog.findChild<QToolButton *>(QStringLiteral("btnQuery"))->click();
    QCOMPARE(events.count(), 1);
    // Without a record, confirming emits a plain close, not the close-and-refresh of
    // recordRoundTrip.
    QCOMPARE(events.at(0).at(0).toInt(), int(IDialogWidget::DLG_EVENT_CLOSE));
}

QTEST_MAIN(TestDateTime)
#include "tst_datetime.moc"
