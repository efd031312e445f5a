#ifndef BEEP_H
#define BEEP_H

#include <QObject>

class QTimer;

// The key click: switches the buzzer on for 300 ms through its LED-class
// brightness file. A further click within those 300 ms toggles the buzzer
// and starts the 300 ms again; at their end the buzzer is switched off.
class Beep : public QObject
{
    Q_OBJECT

public:
    static Beep *GetInstance();
    explicit Beep(QObject *parent = nullptr);
    ~Beep() override;

    void setSoundSW(bool on);
    void updateState();

    static void resetForTest();

private slots:
    void timerHandle();

private:
    bool m_outputOn;
    int m_ticks;
    QTimer *m_timer;

    static Beep *m_pInstance;
};

#endif
