#ifndef PTYPRINTER_H
#define PTYPRINTER_H

#include <QByteArray>
#include <QString>

// The far end of the thermal printer's serial port: a pseudo-terminal whose
// slave is linked at "$PCR_ROOT/dev/ttymxc1". Replies are queued before the
// job runs and read by the printer layer in order; what the layer writes is
// collected from the master side.
class PtyPrinter
{
public:
    explicit PtyPrinter(const QString &linkPath);
    ~PtyPrinter();
    PtyPrinter(const PtyPrinter &) = delete;
    PtyPrinter &operator=(const PtyPrinter &) = delete;

    bool isValid() const { return m_master >= 0 && m_slave >= 0; }
    // Bytes the printer sends back (status replies).
    bool queueReply(const QByteArray &bytes);
    // Everything written to the printer since the last call, waiting for at
    // least `atLeast` bytes.
    QByteArray takeReceived(int atLeast = 0);
    // The slave's current terminal settings.
    bool settings(struct termios *tio) const;

private:
    int m_master = -1;
    int m_slave = -1;
};

#endif
