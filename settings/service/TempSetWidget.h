#ifndef TEMPSETWIDGET_H
#define TEMPSETWIDGET_H

#include "settings/service/ServiceTestWidget.h"

#include <QByteArray>

namespace Ui {
class TempSetWidget;
}

// Lower-board service test: reads one of the board's temperature sensors and
// runs one of the instrument's fans for a few seconds. Reached from no menu.
class TempSetWidget : public ServiceTestWidget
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
    QString getNameStr() override;
    void serialEventHandle(int id, QVariant data) override;

    void updateCurStatus(TestStatus status);

    static constexpr int kReadTickLimit = 10;

private slots:
    void on_btnTestFan_clicked();
    void on_btnRead_clicked();

private:
    explicit TempSetWidget(QWidget *parent = nullptr);
    void retranslate();
    void initFan();
    void initTemp();
    void setLocked(bool locked) override;
    void testFan(uchar fan, uchar seconds);
    void testTemp(uchar sensor);
    bool dealFanResult(const QByteArray &frame, qint8 *code);
    bool dealTempResult(const QByteArray &frame);
    QString failureText(quint8 status) const override;

    Ui::TempSetWidget *ui;
    quint16 m_value = 0; // tenths of a degree

    static TempSetWidget *m_pInstance;
};

#endif
