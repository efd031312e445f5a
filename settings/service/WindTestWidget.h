#ifndef WINDTESTWIDGET_H
#define WINDTESTWIDGET_H

#include "settings/service/ServiceTestWidget.h"

#include <QByteArray>

namespace Ui {
class WindTestWidget;
}

// Lower-board service test of the air outlet, the air inlet and the lid
// lock; a fourth button copies the database and the service text file to the
// USB stick. Reached from no menu.
class WindTestWidget : public ServiceTestWidget
{
    Q_OBJECT

public:
    enum TestStatus : quint8 {
        ST_IDLE = 0,
        ST_SWITCH_TEST = 1,
        ST_TIMEOUT = 2,
        ST_FINISHED = 3
    };

    static WindTestWidget *GetInstance();
    static void resetForTest();
    ~WindTestWidget() override;

    void initWidget() override;
    QString getNameStr() override;
    void serialEventHandle(int id, QVariant data) override;

    void updateCurStatus(TestStatus status);
    void updateButtonSta();

    static constexpr int kTickLimit = 10;

private slots:
    void on_btnTest_clicked();
    void on_btnTest_2_clicked();
    void on_btnTest_3_clicked();
    void on_btnTest_4_clicked();

private:
    explicit WindTestWidget(QWidget *parent = nullptr);
    void retranslate();
    void setLocked(bool locked) override;
    void startTest(uchar code);
    void testWindSw(uchar code);
    bool dealCmdResult(const QByteArray &frame, qint8 *code);
    QString failureText(quint8 status) const override;

    Ui::WindTestWidget *ui;

    static WindTestWidget *m_pInstance;
};

#endif
