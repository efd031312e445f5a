#ifndef SIMPROCESS_H
#define SIMPROCESS_H

#include "StoppableProcess.h"
#include "TestRoot.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>

// The simulator executable running on a test root, at real-time speed unless asked otherwise.
class SimProcess
{
public:
    static constexpr int kStartMs = 10000;

    ~SimProcess() { stop(); }

    // Starts on `root`, with a scenario file written from `scenario` when
    // given and the further options `extra` (real time unless they name a
    // time scale); true once the simulator reports that it is ready.
    bool start(const TestRoot &root, const QByteArray &scenario = QByteArray(), const QStringList &extra = {})
    {
        m_output.clear();
        QStringList args{QStringLiteral("--root"), root.root()};
        if (!extra.contains(QStringLiteral("--time-scale")))
            args << QStringLiteral("--time-scale") << QStringLiteral("1");
        args << extra;
        if (!scenario.isEmpty()) {
            const QString path = root.root() + QStringLiteral("/scenario.json");
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(scenario) != scenario.size())
                return false;
            args << QStringLiteral("--scenario") << path;
        }
        m_process.start(QStringLiteral(PCR_INSTRUMENT_SIM), args);
        if (!m_process.waitForStarted(kStartMs))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!m_output.contains("ready") && waited.elapsed() < kStartMs && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(100);
            m_output += m_process.readAllStandardOutput();
        }
        m_output += m_process.readAllStandardError();
        return m_output.contains("ready");
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGCONT); // a test may have stopped it
            m_process.terminate();
            m_process.waitForFinished(kStartMs);
        }
    }

    bool finished() { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(kStartMs); }
    int exitCode() const { return m_process.exitCode(); }
    qint64 pid() const { return m_process.processId(); }
    bool exitedNormally() const { return m_process.exitStatus() == QProcess::NormalExit; }
    // What the simulator printed while starting.
    QByteArray output() const { return m_output; }

private:
    StoppableProcess m_process;
    QByteArray m_output;
};

#endif
