#ifndef TUMBLERDATETIME_H
#define TUMBLERDATETIME_H

#include <QWidget>

class Tumbler;

// Six wheels side by side for year, month, day, hour, minute and second; the
// day wheel always holds exactly the days of the chosen month.
class TumblerDateTime : public QWidget
{
    Q_OBJECT

public:
    explicit TumblerDateTime(QWidget *parent = nullptr);

    int getYear() const;
    int getMonth() const;
    int getDay() const;
    int getHour() const;
    int getMin() const;
    int getSec() const;

    Tumbler *yearWheel() const { return tumblerYear; }
    Tumbler *monthWheel() const { return tumblerMonth; }
    Tumbler *dayWheel() const { return tumblerDay; }

    // Days of `month` in `year` by the Gregorian calendar.
    static int daysInMonth(int year, int month);

public slots:
    void initForm();
    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);
    void setHour(int hour);
    void setMin(int min);
    void setSec(int sec);
    void setDateTime(int year, int month, int day, int hour, int min, int sec);
    // Rebuilds the day wheel for the chosen year and month.
    void currentValueChanged(QString value);

private:
    Tumbler *tumblerYear = nullptr;
    Tumbler *tumblerMonth = nullptr;
    Tumbler *tumblerDay = nullptr;
    Tumbler *tumblerHour = nullptr;
    Tumbler *tumblerMin = nullptr;
    Tumbler *tumblerSec = nullptr;
};

#endif
