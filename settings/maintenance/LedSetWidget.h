#ifndef LEDSETWIDGET_H
#define LEDSETWIDGET_H

#include "frame/IFunWidget.h"

namespace Ui {
class LedSetWidget;
}
class GpioController;
class LEDController;
class TemperatureController;

// The LED and photodiode test: sets the drive current of one optical
// position, lights its LED alone, reads its photodiode through the
// multiplexer and shows the mean. Drives the board itself; rebuilt at every visit.
class LedSetWidget : public IFunWidget
{
    Q_OBJECT

public:
    // Conversions the ADC discards before it averages: a count at or below
    // this gives no reading.
    static constexpr int kDiscardedConversions = 30;
    static constexpr int kDefaultCount = 1000;

    static LedSetWidget *GetInstance();
    static void resetForTest();
    ~LedSetWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void quit() override;
    void serialEventHandle(int id, QVariant data) override;

    // The LED (0..15) and multiplexer channel (1..16) of optical position
    // 1..16; any other position uses those of position 1.
    static unsigned ledOfPosition(int position);
    static unsigned char channelOfPosition(int position);

public slots:
    void AmpereUpdate();
    void ledTestRun();
    void readLedValue(qint32 ledValue);

private slots:
    void on_comboBox_currentIndexChanged(int index);
    void on_comboBox_2_currentIndexChanged(int index);
    void on_toolButton_clicked();
    void on_toolButton_3_clicked();
    void on_toolButton_4_clicked();
    void on_toolButton_5_clicked();

private:
    explicit LedSetWidget(QWidget *parent = nullptr);
    int position() const;
    void lightMask(unsigned mask);

    TemperatureController *m_temperature;
    GpioController *m_gpio;
    LEDController *m_led;
    qint32 m_maxValue = -8000000;
    qint32 m_minValue = 8000000;
    Ui::LedSetWidget *ui;

    static LedSetWidget *m_pInstance;
};

#endif
