/*
 * Declares the singleton service screen that reads one photodiode channel through the lower
 * board's ADC at a chosen amplifier gain. It runs on the shared test cycle of ServiceTestWidget,
 * supplies that cycle's lock and failure-text overrides, and keeps the last ADC value and channel
 * between replies.
 */
#ifndef DASETWIDGET_H
#define DASETWIDGET_H

#include "settings/service/ServiceTestWidget.h"

#include <QByteArray>

namespace Ui {
class DaSetWidget;
}

// Lower-board service test: one ADC reading of a photodiode channel at a
// chosen amplifier gain. Reached from no menu.
class DaSetWidget : public ServiceTestWidget
{
    Q_OBJECT

public:
    // ST_IDLE (0) is one of the statuses in which the shared cycle unlocks the controls; the other
    // values are this screen's own.
    enum TestStatus : quint8 {
        ST_IDLE = 0,
        ST_ADC_TEST = 2,
        ST_TIMEOUT = 3,
        ST_FINISHED = 4
    };

    static DaSetWidget *GetInstance();
    static void resetForTest();
    ~DaSetWidget() override;

    void initWidget() override;
    QString getNameStr() override;
    void serialEventHandle(int id, QVariant data) override;

    void updateCurStatus(TestStatus status);

    static constexpr int kTickLimit = 10;

private slots:
    void on_btnTestPd_clicked();
    void on_pdComboBox_activated(int index);

private:
    explicit DaSetWidget(QWidget *parent = nullptr);
    void retranslate();
    void initPD();
    void updatePDGain();
    void setLocked(bool locked) override;
    void testADC(uchar channel);
    bool dealADCResult(const QByteArray &frame);
    QString failureText(quint8 status) const override;

    static constexpr quint8 kNoChannel = 255;

    Ui::DaSetWidget *ui;
    quint16 m_adcValue = 0;
    // Starts as kNoChannel, 255, the marker for no channel.
    quint8 m_lastChannel = kNoChannel;

    static DaSetWidget *m_pInstance;
};

#endif
