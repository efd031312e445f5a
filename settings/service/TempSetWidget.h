#ifndef TEMPSETWIDGET_H
#define TEMPSETWIDGET_H

#include "frame/IFunWidget.h"

#include <QByteArray>

namespace Ui {
class TempSetWidget;
}
class ServiceTestCycle;

// Lower-board service test: reads one of the board's temperature sensors and
// runs one of the instrument's fans for a few seconds. Reached from no menu.
class TempSetWidget : public IFunWidget
{
    Q_OBJECT

public:
    enum TestStatus : quint8 {
        ST_IDLE = 0,
        ST_FAN_TEST = 1,
        ST_TEMP_READ = 2,
        ST_TIMEOUT = 3,
        ST_FINISHED = 4
    };

    static TempSetWidget *GetInstance();
    static void resetForTest();
    ~TempSetWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void serialEventHandle(int id, QVariant data) override;

    void updateCurStatus(TestStatus status);
    void errStatusHandle();
    quint8 curStatus() const;

    static constexpr int kReadTickLimit = 10;

private slots:
    void on_btnTestFan_clicked();
    void on_btnRead_clicked();
    void timerHandle();

private:
    explicit TempSetWidget(QWidget *parent = nullptr);
    void retranslate();
    void initFan();
    void initTemp();
    void setLocked(bool locked);
    void testFan(uchar fan, uchar seconds);
    void testTemp(uchar sensor);
    bool dealFanResult(const QByteArray &frame, qint8 *code);
    bool dealTempResult(const QByteArray &frame);
    QString failureText(quint8 status) const;

    Ui::TempSetWidget *ui;
    ServiceTestCycle *m_cycle;
    quint16 m_value = 0; // tenths of a degree

    static TempSetWidget *m_pInstance;
};

#endif
