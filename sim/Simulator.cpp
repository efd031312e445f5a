/*
 * Connects the SimInstrument to the files, sockets and pty that the program uses. Sysfs GPIO and
 * PWM writes go to the instrument, three SPI servers answer for the ADC, the LED driver and the
 * potentiometer, and the lower board is played on a pty. A 2 ms timer keeps the model in step with
 * the shared clock. Before each SPI transfer and each lower-board temperature query, sync drains
 * the program's file writes and advances the model to the clock's present. This way answers
 * reflect the latest writes. The time gate lets the shared clock run at most kLeadUs ahead of the
 * model.
 */
#include "Simulator.h"

#include "PtyPort.h"
#include "RootLayout.h"
#include "SpiServer.h"
#include "UsbPrinter.h"
#include "platform/ClockShare.h"

#include <QTimer>

namespace {
// At kTickMs = 2, 100 ticks are 200 ms and 500 ticks are one second.
constexpr int kSettingsEveryTicks = 100; // settings and stick control files checked every 200 ms
constexpr int kReapEveryTicks = 500;     // gates of ended programs freed every second
const char kAdcDevice[] = "/dev/spidev1.0";
const char kLedDevice[] = "/dev/spidev2.0";
const char kPotDevice[] = "/dev/spidev3.0";
} // namespace

Simulator::Simulator(const QString &root, const Scenario &scenario, quint64 seed, double timeScale, QObject *parent)
    : QObject(parent),
      m_root(root),
      m_scenario(scenario),
      m_timeScale(timeScale),
      m_instrument(scenario, seed),
      m_sysfs(root),
      m_settings(root),
      m_board([this](int sensor) {
          // Brings the model up to date before it answers. Sensors 1, 2 and 3 are the block, lid
          // and heat sink, and any other number gives the ambient temperature.
          sync(true);
          switch (sensor) {
          case 1:
              return m_instrument.sensorTemperature(SimSensor::Block);
          case 2:
              return m_instrument.sensorTemperature(SimSensor::Lid);
          case 3:
              return m_instrument.sensorTemperature(SimSensor::HeatSink);
          default:
              return m_instrument.thermal().ambient();
          }
      }),
      m_stick(root)
{
    // Wired in the constructor, so writes are forwarded as soon as start lays out the tree.
    m_sysfs.gpioWritten = [this](int line, int value) { m_instrument.setGpio(line, value); };
    m_sysfs.pwmChanged = [this](int chip, const PwmState &state) { m_instrument.setPwm(chip, state); };
    m_sysfs.notice = [this](const QString &text) { emit message(text); };
    m_stick.notice = [this](const QString &text) { emit message(text); };
    m_settings.notice = [this](const QString &text) { emit message(text); };
}

Simulator::~Simulator()
{
    stop();
}

bool Simulator::start(QString *error)
{
    // Each step returns at its first failure, with m_running still false.
    if (!RootLayout::layOut(m_root, error) || !m_sysfs.layOut(error) || !m_stick.start(m_stickFolder, error))
        return false;
    m_printer = new UsbPrinter(m_root, this);
    connect(m_printer, &UsbPrinter::printed, this, [this](const QString &path, qint64 bytes) {
        emit message(QStringLiteral("printed %1 bytes to %2").arg(bytes).arg(path));
    });
    if (!m_printer->start(error))
        return false;
    m_time = ClockShare::create(m_root, m_timeScale, error);
    if (!m_time)
        return false;
    m_timeGate = m_time->openGate();
    // Until the first tick, the program's clock may run kLeadUs, 250 ms, past the model's time of
    // zero.
    m_time->setGate(m_timeGate, kLeadUs, ClockShare::Hold::Running);
    m_settings.refresh();
    m_instrument.setBlockSensorVariant(m_settings.blockSensorVariant());
    m_instrument.setFanVariant(m_settings.fanVariant());

    // The simulated 40 ms is converted to real nanoseconds and capped at 1 ms. At a time scale of
    // 1 this gives 40,000,000 ns, which is capped to 1,000,000. At 100 it gives 400,000 ns.
    SpiServer::setAwakeAfterAnswerNs(qMin(kSpiAwakeMaxNs, qint64(double(kSpiAwakeUs) * 1000.0 / m_timeScale)));
    // Each server calls this before it answers. Only calls with transfer true advance the model;
    // the others only drain the file writes.
    auto before = [this](bool transfer) { sync(transfer); };
    const struct
    {
        const char *path;
        SpiDevice *device;
    } devices[] = {
        {kAdcDevice, m_instrument.adcDevice()},
        {kLedDevice, m_instrument.ledDriver()},
        {kPotDevice, m_instrument.potentiometer()},
    };
    for (const auto &d : devices) {
        auto *server = new SpiServer(devicePath(QLatin1String(d.path)), d.device, before, this);
        m_spi.insert(QLatin1String(d.path), server);
        if (!server->listen(error))
            return false;
    }

    m_pty = new PtyPort(this);
    // Passes the program's bytes to the lower board, writes back any answer, and forwards the
    // board's log lines.
    connect(m_pty, &PtyPort::received, this, [this](const QByteArray &bytes) {
        const QByteArray answer = m_board.receive(bytes);
        if (!answer.isEmpty())
            m_pty->write(answer);
        for (const QString &line : m_board.takeLog())
            emit message(line);
    });
    m_board.setRuleFile(devicePath(QStringLiteral("/sim/lowerboard.json")));
    connect(&m_board, &LowerBoard::unsolicited, this, [this](const QByteArray &bytes) {
        m_pty->write(bytes);
        for (const QString &line : m_board.takeLog())
            emit message(line);
    });
    if (!linkSerialPort(error))
        return false;

    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &Simulator::tick);
    m_timer->start(kTickMs);
    m_running = true;
    // Applies everything written so far and catches up with the clock before the first tick.
    sync(true);
    updateSpiServers(); // devices missing from the start are never served
    return true;
}

void Simulator::stop()
{
    // A second call, or a call after a failed start, does nothing.
    if (!m_running)
        return;
    m_running = false;
    if (m_timer)
        m_timer->stop();
    for (SpiServer *s : qAsConst(m_spi))
        s->close();
    if (m_pty)
        m_pty->close();
    if (m_printer)
        m_printer->stop();
    m_stick.stop();
    m_sysfs.release();
    if (m_time) {
        m_time->closeGate(m_timeGate);
        m_time->close();
    }
}

QString Simulator::serialLink() const
{
    // Empty until the pty exists.
    return m_pty ? QStringLiteral("/dev/ttymxc%1 -> %2").arg(m_linkedPort).arg(m_pty->slavePath()) : QString();
}

bool Simulator::linkSerialPort(QString *error)
{
    // m_linkedPort changes only after a successful open. After a failed move the old value stays,
    // and another attempt is made at the next settings change.
    const int port = m_settings.comPort();
    if (!m_pty->open(devicePath(QStringLiteral("/dev/ttymxc%1").arg(port)), error))
        return false;
    m_linkedPort = port;
    return true;
}

// A light sync only drains the writes. A full one also reads the PWM state and runs the physics to
// the clock's now.
void Simulator::sync(bool full)
{
    m_sysfs.drain();
    if (!full)
        return;
    m_sysfs.readPwm();
    m_instrument.advanceTo(m_time->nowUs());
}

void Simulator::tick()
{
    sync(true);
    // Moves the clock's limit to the model's time plus the lead, so a starved simulator holds the
    // program's time back.
    m_time->setGate(m_timeGate, m_instrument.timeUs() + kLeadUs, ClockShare::Hold::Running);
    // Tested before the increment below, so gates are reaped on the first tick and on every 500th
    // tick after it.
    if (m_ticks % kReapEveryTicks == 0)
        m_time->reapGates();
    // Reported once. The simulator keeps running on its own time.
    if (m_time->detached() && !m_timeDetachedReported) {
        m_timeDetachedReported = true;
        emit message(QStringLiteral("the shared time page was cut short or overwritten; time goes on without the program"));
    }
    const bool pollFiles = ++m_ticks % kSettingsEveryTicks == 0;
    if (pollFiles)
        m_stick.poll();
    // Reapplies the variants and moves the serial link only when refresh reports a change.
    if (pollFiles && m_settings.refresh()) {
        m_instrument.setBlockSensorVariant(m_settings.blockSensorVariant());
        m_instrument.setFanVariant(m_settings.fanVariant());
        if (m_settings.comPort() != m_linkedPort) {
            QString error;
            if (linkSerialPort(&error))
                emit message(QStringLiteral("lower board moved to %1").arg(serialLink()));
            else
                emit message(error);
        }
    }
    // Runs between requests on every tick, so a scheduled SpiMissing fault takes its device off
    // the bus or puts it back within a tick.
    updateSpiServers();
    for (const QString &line : m_instrument.takeEvents())
        emit message(line);
    // m_nextStatus starts at 0, so the first tick emits a status line and the next comes after 30
    // simulated seconds.
    if (m_instrument.timeSeconds() >= m_nextStatus) {
        m_nextStatus = m_instrument.timeSeconds() + kStatusEverySeconds;
        const ThermalModel &t = m_instrument.thermal();
        emit message(QStringLiteral("block %1 C, lid %2 C, heat sink %3 C, cycle %4")
                         .arg(t.blockSensor(), 0, 'f', 1)
                         .arg(t.lid(), 0, 'f', 1)
                         .arg(t.heatSink(), 0, 'f', 1)
                         .arg(t.cycles()));
    }
}

void Simulator::updateSpiServers()
{
    // A missing device is taken off the bus between requests, never during one.
    const QStringList &missing = m_instrument.faults().missingDevices;
    // A missing device's server is closed; a device that is back is reopened. A reopen that fails
    // reports its error and is tried again on the next call.
    for (auto it = m_spi.begin(); it != m_spi.end(); ++it) {
        const bool gone = missing.contains(it.key());
        if (gone && it.value()->isListening()) {
            it.value()->close();
        } else if (!gone && !it.value()->isListening()) {
            QString error;
            if (!it.value()->listen(&error))
                emit message(error);
        }
    }
}
