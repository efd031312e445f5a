#ifndef WINDTESTWIDGET_H
#define WINDTESTWIDGET_H

#include "frame/IFunWidget.h"

#include <QByteArray>

namespace Ui {
class WindTestWidget;
}
class ServiceTestCycle;

// Lower-board service test of the air outlet, the air inlet and the lid
// lock; a fourth button copies the database and the service text file to the
// USB stick. Reached from no menu.
class WindTestWidget : public IFunWidget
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
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void serialEventHandle(int id, QVariant data) override;

    void updateCurStatus(TestStatus status);
    void errStatusHandle();
    void updateButtonSta();
    quint8 curStatus() const;

    static constexpr int kTickLimit = 10;

private slots:
    void on_btnTest_clicked();
    void on_btnTest_2_clicked();
    void on_btnTest_3_clicked();
    void on_btnTest_4_clicked();
    void timerHandle();

private:
    explicit WindTestWidget(QWidget *parent = nullptr);
    void retranslate();
    void setLocked(bool locked);
    void startTest(uchar code);
    void testWindSw(uchar code);
    bool dealCmdResult(const QByteArray &frame, qint8 *code);
    QString failureText(quint8 status) const;

    Ui::WindTestWidget *ui;
    ServiceTestCycle *m_cycle;

    static WindTestWidget *m_pInstance;
};

#endif
