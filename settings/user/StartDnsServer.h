#ifndef STARTDNSSERVER_H
#define STARTDNSSERVER_H

#include <QThread>

// Runs the DHCP client for the Wi-Fi interface until it ends (at the latest
// when the next connection stops every running client). Touches no object
// of the program.
class StartDnsServer : public QThread
{
    Q_OBJECT

public:
    explicit StartDnsServer(QObject *parent = nullptr);

protected:
    void run() override;
};

#endif
