#ifndef REPORTSETWIDGET_H
#define REPORTSETWIDGET_H

#include "frame/IFunWidget.h"

class QPushButton;

// Report settings: a screen with one button that does nothing yet; nothing
// switches to it.
class ReportSetWidget : public IFunWidget
{
    Q_OBJECT

public:
    static ReportSetWidget *GetInstance();
    static void resetForTest();
    ~ReportSetWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;

private:
    explicit ReportSetWidget(QWidget *parent = nullptr);

    QPushButton *pushButton;

    static ReportSetWidget *m_pInstance;
};

#endif
