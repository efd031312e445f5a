#ifndef DATESETWIDGET_H
#define DATESETWIDGET_H

#include "frame/DateTimeRecord.h"
#include "frame/IFunWidget.h"

#include <QDateTime>

namespace Ui {
class DateSetWidget;
}

// The date and time screen: a new clock time picked in the date-time dialog
// or typed into the fields, and the date format. Nothing is applied until
// the screen is left and the user agrees to save.
class DateSetWidget : public IFunWidget
{
    Q_OBJECT

public:
    static DateSetWidget *GetInstance();
    static void resetForTest();
    ~DateSetWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void quit() override;

    // The format's name in the list ("YYYY-MM-DD" ...), also the log's text.
    static QString getFormStr(int format);

private slots:
    void on_dateTimeChangeBtn_clicked();
    void on_dateFormatComboBox_currentIndexChanged(int row);

private:
    explicit DateSetWidget(QWidget *parent = nullptr);
    void initDateFormComboBox();
    void applyClock(const QDateTime &newTime);
    void storeFormat(int newFormat);
    static bool ask(const QString &question);

    Ui::DateSetWidget *ui;
    DateTimeRecord m_record;
    QDateTime m_openTime;
    int m_openFormat;

    static DateSetWidget *m_pInstance;
};

#endif
