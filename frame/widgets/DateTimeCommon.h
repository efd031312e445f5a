#ifndef DATETIMECOMMON_H
#define DATETIMECOMMON_H

#include "frame/IDialogWidget.h"

class QToolButton;
class TumblerDateTime;
struct DateTimeRecord;

// The date-time dialog: shows the record its opener lends by address on six
// wheels and writes the chosen values back into it on confirmation.
class DateTimeCommon : public IDialogWidget
{
    Q_OBJECT

public:
    explicit DateTimeCommon(QWidget *parent = nullptr);
    ~DateTimeCommon() override;

    TumblerDateTime *picker() const { return dateTimeWidget; }

public slots:
    void updateDialog(QVariant data) override;
    void on_btnQuery_clicked();

private:
    TumblerDateTime *dateTimeWidget;
    QToolButton *btnQuery;
    DateTimeRecord *m_record = nullptr;
};

#endif
