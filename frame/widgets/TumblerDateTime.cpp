/*
 * Combines six Tumbler wheels in one row for year, month, day, hour, minute and second. Each
 * wheel's items are the field's translatable pattern filled with a number. The getters parse that
 * number back from the start of the chosen item, and the setters build the same text to select it.
 * Changes on the year or month wheel reach currentValueChanged, which replaces the day list with
 * the days of the chosen month and keeps the chosen day within it.
 */
#include "frame/widgets/TumblerDateTime.h"

#include "frame/widgets/Tumbler.h"

#include <QHBoxLayout>

namespace {

// The year wheel holds last minus first plus one items, so 1970 to 2035 gives 66.
const int kFirstYear = 1970;
const int kLastYear = 2035;
const int kYearDigits = 4;
const int kFieldDigits = 2;
const int kMonthsPerYear = 12;
const int kLongestMonth = 31;
const int kHoursPerDay = 24;
const int kMinutesPerHour = 60;
const int kSecondsPerMinute = 60;

// Indexed by month minus one; February holds its common-year length and daysInMonth adds the leap
// day.
const int kMonthDays[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int kFebruary = 2;
// Returned for a month outside 1 to 12, such as the 0 that an unparsable month item gives, so a
// day list can still be built.
const int kOtherMonthDays = 30;

// The items are the number in the field's pattern, without leading zeros.
QStringList items(const char *pattern, int first, int last)
{
    QStringList list;
    for (int i = first; i <= last; ++i)
        list.append(TumblerDateTime::tr(pattern).arg(i));
    return list;
}

// The number at the start of an item: four characters for the year, two for the rest.
int itemNumber(const Tumbler *wheel, int digits)
{
    // For a one-digit item such as month 7, the two characters taken are the digit and the space
    // after it, and trimming drops the space before the conversion. Text that does not parse gives
    // 0.
    return wheel->getCurrentValue().left(digits).trimmed().toInt();
}

void select(Tumbler *wheel, const char *pattern, int value)
{
    wheel->setCurrentValue(TumblerDateTime::tr(pattern).arg(value));
}

const char kYearPattern[] = QT_TRANSLATE_NOOP("TumblerDateTime", "%1 年");
const char kMonthPattern[] = QT_TRANSLATE_NOOP("TumblerDateTime", "%1 月");
const char kDayPattern[] = QT_TRANSLATE_NOOP("TumblerDateTime", "%1 日");
const char kHourPattern[] = QT_TRANSLATE_NOOP("TumblerDateTime", "%1 时");
const char kMinutePattern[] = QT_TRANSLATE_NOOP("TumblerDateTime", "%1 分");
const char kSecondPattern[] = QT_TRANSLATE_NOOP("TumblerDateTime", "%1 秒");

} // namespace

TumblerDateTime::TumblerDateTime(QWidget *parent)
    : QWidget(parent)
{
    initForm();
}

int TumblerDateTime::daysInMonth(int year, int month)
{
    if (month == kFebruary) {
        // Gregorian rule: 2024 and 2000 are leap years, but 1900 is not, since it divides by 100
        // but not by 400.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? kMonthDays[month - 1] + 1 : kMonthDays[month - 1];
    }
    if (month < 1 || month > kMonthsPerYear)
        return kOtherMonthDays;
    return kMonthDays[month - 1];
}

void TumblerDateTime::initForm()
{
    tumblerYear = new Tumbler(this);
    tumblerYear->setListValue(items(kYearPattern, kFirstYear, kLastYear));
    tumblerMonth = new Tumbler(this);
    tumblerMonth->setListValue(items(kMonthPattern, 1, kMonthsPerYear));
    tumblerDay = new Tumbler(this);
    tumblerDay->setListValue(items(kDayPattern, 1, kLongestMonth));
    // Connected after the lists are set, so that building does not rebuild the days.
    connect(tumblerYear, &Tumbler::currentValueChanged, this, &TumblerDateTime::currentValueChanged);
    connect(tumblerMonth, &Tumbler::currentValueChanged, this, &TumblerDateTime::currentValueChanged);

    tumblerHour = new Tumbler(this);
    tumblerHour->setListValue(items(kHourPattern, 0, kHoursPerDay - 1));
    tumblerMin = new Tumbler(this);
    tumblerMin->setListValue(items(kMinutePattern, 0, kMinutesPerHour - 1));
    tumblerSec = new Tumbler(this);
    tumblerSec->setListValue(items(kSecondPattern, 0, kSecondsPerMinute - 1));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (Tumbler *wheel : {tumblerYear, tumblerMonth, tumblerDay, tumblerHour, tumblerMin, tumblerSec})
        layout->addWidget(wheel);
}

int TumblerDateTime::getYear() const
{
    return itemNumber(tumblerYear, kYearDigits);
}

int TumblerDateTime::getMonth() const
{
    return itemNumber(tumblerMonth, kFieldDigits);
}

int TumblerDateTime::getDay() const
{
    return itemNumber(tumblerDay, kFieldDigits);
}

int TumblerDateTime::getHour() const
{
    return itemNumber(tumblerHour, kFieldDigits);
}

int TumblerDateTime::getMin() const
{
    return itemNumber(tumblerMin, kFieldDigits);
}

int TumblerDateTime::getSec() const
{
    return itemNumber(tumblerSec, kFieldDigits);
}

void TumblerDateTime::setYear(int year)
{
    select(tumblerYear, kYearPattern, year);
}

void TumblerDateTime::setMonth(int month)
{
    select(tumblerMonth, kMonthPattern, month);
}

void TumblerDateTime::setDay(int day)
{
    select(tumblerDay, kDayPattern, day);
}

void TumblerDateTime::setHour(int hour)
{
    select(tumblerHour, kHourPattern, hour);
}

void TumblerDateTime::setMin(int min)
{
    select(tumblerMin, kMinutePattern, min);
}

void TumblerDateTime::setSec(int sec)
{
    select(tumblerSec, kSecondPattern, sec);
}

void TumblerDateTime::setDateTime(int year, int month, int day, int hour, int min, int sec)
{
    // Year and month go first, so any day-list rebuild they cause through currentValueChanged has
    // already happened when the day is chosen; 29 February then finds 29 items in a leap year.
    setYear(year);
    setMonth(month);
    setDay(day);
    setHour(hour);
    setMin(min);
    setSec(sec);
}

void TumblerDateTime::currentValueChanged(QString value)
{
    Q_UNUSED(value)
    const int month = getMonth();
    // The day is read before the list is replaced, so the clamp below starts from the day that was
    // shown before the change.
    const int day = getDay();
    const int days = daysInMonth(getYear(), month);
    tumblerDay->setListValue(items(kDayPattern, 1, days));
    // Keeps the day if it still exists, otherwise takes the month's last day. For example, 31
    // January moved to February 2023 gives 28 days, so index 27, which is day 28.
    tumblerDay->setCurrentIndex(days < day ? days - 1 : day - 1);
}
