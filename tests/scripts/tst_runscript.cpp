#include "StoppableProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// Generous: the machine may be busy with other tests.
const int kUpMs = 120000;
const int kStopMs = 60000;

// A descendant as seen while the script ran: its pid and the first word of its command line.
struct Child
{
    qint64 pid;
    QByteArray command;
};

// The processes under `top`, with the first word of their command lines; a
// zombie counts as gone.
QList<Child> descendants(qint64 top)
{
    // Maps each parent pid to its children, collected from every numeric entry of /proc.
    QMultiHash<qint64, qint64> children;
    QHash<qint64, QByteArray> commands;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile statFile(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!statFile.open(QIODevice::ReadOnly))
            continue;
        // pid (command) state ppid ...: the command may hold spaces and brackets.
        const QByteArray stat = statFile.readAll();
        // Cutting after the last ')' and its space leaves "state ppid ..."; for "12 (a) b) S 1
        // ..." that gives state S and parent 1, whatever the command name holds.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields.at(0) == "Z")
            continue;
        // Entries that vanish or become unreadable in the meantime are skipped, so the result is a
        // best-effort snapshot.
        children.insert(fields.at(1).toLongLong(), pid);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly))
            commands.insert(pid, cmdline.readAll().split('\0').value(0));
    }
    QList<Child> found;
    // Breadth-first walk from top; each child found is queued so its own children are collected
    // too.
    QList<qint64> queue{top};
    while (!queue.isEmpty()) {
        for (qint64 child : children.values(queue.takeFirst())) {
            found << Child{child, commands.value(child)};
            queue << child;
        }
    }
    return found;
}

bool runs(const QList<Child> &children, const QString &program)
{
    for (const Child &c : children) {
        if (c.command == QFile::encodeName(program))
            return true;
    }
    return false;
}

// Whether a process seen before still runs as the same program.
bool stillRuns(const Child &c)
{
    QFile statFile(QStringLiteral("/proc/%1/stat").arg(c.pid));
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(c.pid));
    if (!statFile.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = statFile.readAll();
    // A recycled pid running another program, or a zombie, counts as stopped.
    return stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z" && cmdline.readAll().split('\0').value(0) == c.command;
}

bool writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    // The shebang line is prepended, and the owner gets execute permission so PATH lookup can run
    // the file.
    return file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n" + body) > 0
        && file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

// scripts/run.sh as a user starts and stops it, on the programs this build made.
class TestRunScript : public QObject
{
    Q_OBJECT

private slots:
    void stopsProgramAndSimulatorOnSignal_data();
    void stopsProgramAndSimulatorOnSignal();
};

void TestRunScript::stopsProgramAndSimulatorOnSignal_data()
{
    QTest::addColumn<bool>("vnc");
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("wholeGroup");

    // Eight rows: four signal cases for each of the X display and VNC paths.
    for (bool vnc : {false, true}) {
        const char *path = vnc ? "VNC" : "X display";
        QTest::addRow("%s, kill", path) << vnc << SIGTERM << false;
        QTest::addRow("%s, hangup", path) << vnc << SIGHUP << false;
        // As when its terminal closes: every process of the job is hung up.
        QTest::addRow("%s, terminal closed", path) << vnc << SIGHUP << true;
        QTest::addRow("%s, Ctrl-C", path) << vnc << SIGINT << true;
    }
}

void TestRunScript::stopsProgramAndSimulatorOnSignal()
{
    QFETCH(bool, vnc);
    QFETCH(int, signal);
    QFETCH(bool, wholeGroup);

    if (!vnc && qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("no X display");
    // The VNC path needs an unprivileged user and network namespace; the case is skipped when
    // unshare cannot make one.
    if (vnc && QProcess::execute(QStringLiteral("unshare"), {"--map-root-user", "--net", "true"}) != 0)
        QSKIP("no network namespace for the VNC path here");

    // A build folder of this build's programs, and stand-ins for the build,
    // the package check and the VNC port's bridge.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString build = dir.filePath(QStringLiteral("build"));
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString root = dir.filePath(QStringLiteral("root"));
    const QString built = qEnvironmentVariable("PCR_TEST_BINARY_DIR");
    QVERIFY(QDir().mkpath(build + QStringLiteral("/sim")) && QDir().mkpath(build + QStringLiteral("/translations"))
            && QDir().mkpath(bin));
    for (const char *file : {"TORVA", "sim/instrument-sim", "translations/LOMBA_en.qm", "translations/LOMBA_sp.qm"})
        QVERIFY2(QFile::link(built + QLatin1Char('/') + QLatin1String(file), build + QLatin1Char('/') + QLatin1String(file)),
                 file);
    QVERIFY(writeScript(bin + QStringLiteral("/cmake"), "exit 0\n"));
    QVERIFY(writeScript(bin + QStringLiteral("/dpkg-query"), "echo 'install ok installed'\n"));
    QVERIFY(writeScript(bin + QStringLiteral("/socat"), "exec sleep 1000000\n"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("PCR_BUILD_DIR"), build);
    env.insert(QStringLiteral("PCR_RUN_ROOT"), root);
    if (vnc)
        env.remove(QStringLiteral("DISPLAY"));

    // A job of its own, as a shell starts it.
    StoppableProcess script;
    script.setProcessEnvironment(env);
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("bash"),
                 {qEnvironmentVariable("PCR_TEST_SOURCE_DIR") + QStringLiteral("/scripts/run.sh")});
    QVERIFY(script.waitForStarted());
    const qint64 pid = script.processId();

    QList<Child> children;
    const QString program = build + QStringLiteral("/TORVA");
    const QString simulator = build + QStringLiteral("/sim/instrument-sim");
    // The comma expression refreshes children on each poll; polling also ends if the script exits
    // early, so the next check can show its output.
    QTRY_VERIFY2_WITH_TIMEOUT((children = descendants(pid), runs(children, program) && runs(children, simulator))
                                  || script.state() == QProcess::NotRunning,
                              "the program and the simulator start", kUpMs);
    QVERIFY2(script.state() == QProcess::Running, script.readAll().constData());
    const QString lock = root + QStringLiteral("/run/instrument-sim.lock");
    const QString time = root + QStringLiteral("/run/instrument-sim.time");
    // While the simulator runs, both of its files must exist under the run root.
    QVERIFY(QFileInfo::exists(lock) && QFileInfo::exists(time));

    // A negative pid signals the whole process group, which relies on the script leading its own
    // group as StoppableProcess starts it.
    QCOMPARE(::kill(wholeGroup ? -pid : pid, signal), 0);
    script.waitForFinished(kStopMs);
    const QByteArray output = script.readAll();
    QStringList running;
    // Only the snapshot taken before the signal is checked, so processes started during shutdown
    // are not seen here.
    for (const Child &c : children) {
        if (stillRuns(c)) {
            running << QString::fromLocal8Bit(c.command);
            // Whatever failed, nothing of this run outlives it.
            ::kill(pid_t(c.pid), SIGKILL);
        }
    }
    if (script.state() != QProcess::NotRunning) {
        script.kill();
        script.waitForFinished();
        QFAIL(qPrintable(QStringLiteral("run.sh did not stop; still running: %1").arg(running.join(QLatin1String(", ")))));
    }
    QVERIFY2(running.isEmpty(), qPrintable(running.join(QLatin1String(", "))));
    QCOMPARE(script.exitStatus(), QProcess::NormalExit);
    // A shell dying of a signal reports 128 plus its number: 143 for SIGTERM, 129 for SIGHUP, 130
    // for SIGINT.
    QCOMPARE(script.exitCode(), 128 + signal);
    QVERIFY2(!QFileInfo::exists(lock) && !QFileInfo::exists(time), output.constData());
    // QDir::System is needed for socket files to be listed at all.
    QCOMPARE(QDir(build).entryList({QStringLiteral("vnc-*.sock")}, QDir::System | QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestRunScript)
#include "tst_runscript.moc"
