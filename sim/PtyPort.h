#ifndef PTYPORT_H
#define PTYPORT_H

#include <QObject>
#include <QString>

class QSocketNotifier;

// A pseudo-terminal whose slave stands in for a serial port: the slave is
// linked at the port's device path, the simulator talks on the master. The
// simulator keeps the slave open itself, so the line stays up while the
// program closes and reopens the port.
class PtyPort : public QObject
{
    Q_OBJECT

public:
    explicit PtyPort(QObject *parent = nullptr);
    ~PtyPort() override;

    // Makes the pty and links `linkPath` to its slave.
    bool open(const QString &linkPath, QString *error);
    void close();
    QString slavePath() const { return m_slavePath; }
    QString linkPath() const { return m_linkPath; }
    bool write(const QByteArray &bytes);

signals:
    void received(const QByteArray &bytes);

private:
    void readMaster();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_linkPath;
    QSocketNotifier *m_notifier = nullptr;
};

#endif
