#ifndef WIFICONNECT_H
#define WIFICONNECT_H

#include <QObject>

class QTimer;

// Watches the network interfaces from a thread of its own: once a second it
// reports whether Wi-Fi ("wlan0") and Ethernet ("eth0") are up. Its timer
// stays in the thread that made the watcher; the ticks are queued to the
// watcher's thread.
class WifiConnect : public QObject
{
    Q_OBJECT

public:
    explicit WifiConnect(QObject *parent = nullptr);
    ~WifiConnect() override;

    // Stops the ticks; called from the thread that made the watcher.
    void stopTimer();

signals:
    void sendWifiStaru(bool sta);
    void sendEthernetStaru(bool sta);

public slots:
    void wifiTimerHandle();
    void NtpUpdateTime(bool sta);
    void NtpUpdateTimeOnOff(bool on);

private:
    QTimer *m_timer;
    bool m_ntpOn;
};

#endif
