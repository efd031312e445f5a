#ifndef LEDARGSETWIDGET_H
#define LEDARGSETWIDGET_H

#include "settings/service/ServiceTestWidget.h"

#include <QByteArray>

namespace Ui {
class LedArgSetWidget;
}
class QComboBox;

// The lower board's optics: sets the level of its three LEDs and the gain of
// its three photodiode channels, reads either back, and keeps the gains that
// were set in the settings. Reached from no menu.
class LedArgSetWidget : public ServiceTestWidget
{
    Q_OBJECT

public:
    enum TestStatus : quint8 {
        ST_IDLE = 0,
        ST_LED_SET = 1,
        ST_LED_READ = 2,
        ST_GAIN_SET = 3,
        ST_GAIN_READ = 4,
        ST_TIMEOUT = 5,
        ST_FAILED = 6
    };

    static LedArgSetWidget *GetInstance();
    static void resetForTest();
    ~LedArgSetWidget() override;

    void initWidget() override;
    QString getNameStr() override;
    void serialEventHandle(int id, QVariant data) override;

    void updateCurStatus(TestStatus status);

    static constexpr int kTickLimit = 5;

private slots:
    void on_btnSet_clicked();
    void on_btnSet_2_clicked();
    void on_btnSet_3_clicked();
    void on_pdbtnSet1_clicked();
    void on_pdbtnSet2_clicked();
    void on_pdbtnSet3_clicked();
    void on_btnLedread_clicked();
    void on_btnPdread_clicked();

private:
    explicit LedArgSetWidget(QWidget *parent = nullptr);
    void retranslate();
    void initLevel();
    void setLocked(bool locked) override;
    void startSet(quint8 item);
    void setLED(uchar led, uchar level);
    void setLEDAD(uchar channel, uchar gain);
    void getLED(uchar led);
    void getPdValue(uchar channel);
    bool dealCmdResult(const QByteArray &frame, qint8 *code);
    void readResult(const QByteArray &frame);
    // False when the gain could not be saved.
    bool storeGain();
    QComboBox *setList(quint8 item) const;
    QString failureText(quint8 status) const override;

    Ui::LedArgSetWidget *ui;
    quint8 m_setItem = 0; // 1..3 LED n, 4..6 photodiode channel n - 3

    static LedArgSetWidget *m_pInstance;
};

#endif
