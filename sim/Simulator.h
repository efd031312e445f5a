#ifndef SIMULATOR_H
#define SIMULATOR_H

#include "InstrumentSettings.h"
#include "LowerBoard.h"
#include "Scenario.h"
#include "SimInstrument.h"
#include "SysfsTree.h"
#include "UsbStick.h"

#include <QMap>
#include <QObject>
#include <memory>

class ClockShare;
class PtyPort;
class QTimer;
class SpiServer;
class UsbPrinter;

// The simulator as one program: lays out the root, serves the SPI devices,
// plays the lower board on a pty, and keeps the instrument's model in step
// with the program's writes and with the clock.
class Simulator : public QObject
{
    Q_OBJECT

public:
    Simulator(const QString &root, const Scenario &scenario, quint64 seed, double timeScale = 1.0,
              QObject *parent = nullptr);
    ~Simulator() override;

    // The folder a USB stick plugged at the start stands on; none by default.
    void setStickFolder(const QString &folder) { m_stickFolder = folder; }
    bool start(QString *error);
    // Closes the sockets and the pty and leaves plain files in /sys.
    void stop();

    SimInstrument &instrument() { return m_instrument; }
    QString root() const { return m_root; }
    QString serialLink() const;

    static constexpr int kTickMs = 2;               // real time between polls of the files
    static constexpr double kStatusEverySeconds = 30.0; // simulated time between status lines
    // How far the shared time may run past the model's last step: a starved
    // simulator holds the program's time back instead of falling behind it.
    static constexpr qint64 kLeadUs = 250000;
    // After an answer the SPI servers look for the program's next request
    // for this much simulated time (at most 1 ms of real time): a control
    // pass sends its requests closer together than that.
    static constexpr qint64 kSpiAwakeUs = 40000;
    static constexpr qint64 kSpiAwakeMaxNs = 1000000;

signals:
    void message(const QString &line);

private:
    void tick();
    void sync(bool full);
    void updateSpiServers();
    bool linkSerialPort(QString *error);
    QString devicePath(const QString &absPath) const { return m_root + absPath; }

    QString m_root;
    Scenario m_scenario;
    double m_timeScale;
    std::unique_ptr<ClockShare> m_time;
    int m_timeGate = -1;
    SimInstrument m_instrument;
    SysfsTree m_sysfs;
    InstrumentSettings m_settings;
    LowerBoard m_board;
    PtyPort *m_pty = nullptr;
    QString m_stickFolder;
    UsbStick m_stick;
    UsbPrinter *m_printer = nullptr;
    QMap<QString, SpiServer *> m_spi; // by device path
    QTimer *m_timer = nullptr;
    int m_linkedPort = -1;
    int m_ticks = 0;
    double m_nextStatus = 0.0;
    bool m_running = false;
    bool m_timeDetachedReported = false;
};

#endif
