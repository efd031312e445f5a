/*
 * Exercises the platform layer against a per-test root folder: path mapping under the root,
 * refusal of host-changing commands and literal argument passing, the recording command runner,
 * waits for children under a busy event loop, scaled and manual clocks, sysfs-style file writes
 * including pipes, and an SPI transport carried over a Unix socket. Tests set process-wide state
 * through static calls (clock scale, clock source, followed simulator, idle SPI connections), so
 * each one that does so resets it before it ends. The SPI tests run a server thread that speaks
 * framed messages: a one-byte kind, a big-endian 32-bit length, then that many body bytes.
 */
#include "FakeCommandRunner.h"
#include "LogLineCounter.h"
#include "TestRoot.h"
#include "platform/Clock.h"
#include "platform/ClockShare.h"
#include "platform/CommandRunner.h"
#include "platform/SpiTransport.h"
#include "platform/SysRoot.h"
#include "platform/SysfsFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <QtTest>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void mapsPathsUnderRoot();
    void keepsPathsWithoutRoot();
    void refusesHostChangingCommands_data();
    void refusesHostChangingCommands();
    void runsStandInWithLiteralArguments();
    void fakeRunnerRecordsCalls();
    void shortCommandsFinishUnderBusyEventLoop();
    void scaledClockRunsFaster();
    void manualClockAdvancesOnSleep();
    void sysfsWritesValueWithoutLineEnd();
    void sysfsReportsMissingFolder();
    void sysfsWriteToAPipeWithoutReaderFailsAtOnce();
    void sysfsWritesOfASimulatorFollowItsFilesAnew();
    void spiTransferOverSocket();
    void spiOpenFailsForMissingDevice();
    void spiLinkEndsAfterAnUnreadableAnswer();
};

// A plain absolute path and an already mapped one both land under the root exactly once, so
// mapping twice changes nothing. Relative paths pass through unchanged, and unmap strips the root
// prefix again.
void TestPlatform::mapsPathsUnderRoot()
{
    TestRoot root;
    QCOMPARE(SysRoot::path("/app/config/SystemConfig.ini"), root.root() + "/app/config/SystemConfig.ini");
    QCOMPARE(SysRoot::path(SysRoot::path("/dev/lp0")), root.root() + "/dev/lp0");
    QCOMPARE(SysRoot::path("relative/x"), QString("relative/x"));
    QCOMPARE(SysRoot::unmap(root.root() + "/dev/lp0"), QString("/dev/lp0"));
}

void TestPlatform::keepsPathsWithoutRoot()
{
    // PCR_ROOT is saved and put back afterwards so that later tests keep their root. An empty
    // saved value is not restored. While the variable is unset, absolute paths must come back
    // unchanged.
    const QByteArray saved = qgetenv("PCR_ROOT");
    qunsetenv("PCR_ROOT");
    QCOMPARE(SysRoot::path("/sys/class/gpio/export"), QString("/sys/class/gpio/export"));
    QVERIFY(!SysRoot::isSet());
    if (!saved.isEmpty())
        qputenv("PCR_ROOT", saved);
}

// Each row names a program that would alter the host: a reboot, setting the clock, an updater
// given by absolute path, killing processes, and a script run from the USB mount.
void TestPlatform::refusesHostChangingCommands_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("reboot") << "reboot" << QStringList();
    QTest::newRow("date -s") << "date" << QStringList{"-s", "2024-01-01 00:00:00"};
    QTest::newRow("absolute updater") << "/app/update/sysUpdate" << QStringList();
    QTest::newRow("killall") << "killall" << QStringList{"TORVA"};
    QTest::newRow("stick script") << "sh" << QStringList{"/run/media/sda1/run.sh"};
}

void TestPlatform::refusesHostChangingCommands()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    TestRoot root;
    // A refused command is never started and counts as failed. A detached start of the same
    // command must be refused as well.
    const CommandResult r = CommandRunner::run(program, args);
    QVERIFY(r.refused);
    QVERIFY(!r.started);
    QVERIFY(!r.ok());
    QVERIFY(!CommandRunner::startDetached(program, args));
}

void TestPlatform::runsStandInWithLiteralArguments()
{
    TestRoot root;
    // A stand-in for a host-changing program writes each argument on its own line.
    const QString log = root.path("/args.txt");
    // Under the root, a name such as reboot runs the root's /bin/reboot. This script writes every
    // argument it receives to args.txt, one per line.
    QVERIFY(root.writeFile("/bin/reboot", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                              log.toUtf8() + "'\n"));
    // The owner execute bit is needed for the runner to start the script at all.
    QFile::setPermissions(root.path("/bin/reboot"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The arguments mix a shell separator, quotes, a command substitution and spaces. They come
    // back line for line only if each one reached the program literally rather than through a
    // shell.
    const QStringList args{"a;b", "it's \"quoted\"", "$(touch pwned)", "two words"};
    const CommandResult r = CommandRunner::run("reboot", args);
    QVERIFY(r.ok());
    QCOMPARE(QString::fromUtf8(root.readFile("/args.txt")), args.join('\n') + '\n');
    // A substitution that had been expanded would have created pwned. The test checks for it both
    // in the working folder and under the root.
    QVERIFY(!QFile::exists("pwned"));
    QVERIFY(!root.exists("/pwned"));
}

void TestPlatform::fakeRunnerRecordsCalls()
{
    // While fake exists, run goes through it. The unregistered sync returns exit code 0, and
    // sha1sum returns the output set for it. Each call is recorded as the program and its
    // arguments joined by spaces.
    FakeCommandRunner fake;
    fake.setResult("sha1sum", 0, "abc  file\n");
    QCOMPARE(CommandRunner::run("sync").exitCode, 0);
    const CommandResult r = CommandRunner::run("sha1sum", {"file"});
    QCOMPARE(r.stdOut, QByteArray("abc  file\n"));
    QCOMPARE(fake.lines(), QStringList({"sync", "sha1sum file"}));
    QCOMPARE(fake.count("sync"), 1);
}

void TestPlatform::shortCommandsFinishUnderBusyEventLoop()
{
    // Children that exit while events are processed are reaped by the event
    // loop; the wait must still see them finish.
    QTimer busy;
    // ticks counts timer rounds, which proves the event loop really ran during the waits.
    int ticks = 0;
    QObject::connect(&busy, &QTimer::timeout, [&ticks] { ++ticks; });
    busy.start(0);
    CommandOptions options;
    options.keepEventLoop = true;
    options.timeoutMs = 5000;
    // Children that outlive the first wait and end while events are processed.
    for (int i = 0; i < 12; ++i) {
        // i % 6 is appended as the second decimal, giving pauses of 0.10 to 0.15 s that spread
        // exit times around the first wait. For example, i = 7 gives sleep 0.11.
        const QString pause = QStringLiteral("sleep 0.1%1; exit 3").arg(i % 6);
        const CommandResult r = CommandRunner::run("sh", {"-c", pause}, options);
        QVERIFY2(!r.timedOut, qPrintable(QString("run %1 reported as timed out").arg(i)));
        // The exit code 3 must survive even when the event loop reaped the child.
        QCOMPARE(r.exitCode, 3);
    }
    QVERIFY(ticks > 0);
}

void TestPlatform::scaledClockRunsFaster()
{
    // At scale 20, a program sleep of 2000 ms should take about 100 ms of real time. The bounds of
    // 90–1000 real ms and 1900–20000 program ms leave room for scheduling slack. Clock::now must
    // advance by the full program time.
    Clock::setScale(20);
    QElapsedTimer real;
    real.start();
    const qint64 before = Clock::elapsedMs();
    const QDateTime wallBefore = Clock::now();
    Clock::sleepMs(2000);
    const qint64 programMs = Clock::elapsedMs() - before;
    const qint64 realMs = real.elapsed();
    const qint64 wallMs = wallBefore.msecsTo(Clock::now());
    // The scale is reset before any check, so a failing QVERIFY cannot leave the clock running
    // fast for later tests.
    Clock::setScale(0);
    QVERIFY2(realMs >= 90 && realMs < 1000, qPrintable(QString::number(realMs)));
    QVERIFY2(programMs >= 1900 && programMs < 20000, qPrintable(QString::number(programMs)));
    QVERIFY(wallMs >= 1900);
    QCOMPARE(Clock::interval(0), 0);
}

void TestPlatform::manualClockAdvancesOnSleep()
{
    // The manual source starts one second before midnight. sleepMs(1500) moves it forward rather
    // than waiting, so the timer reads exactly 1500 and now rolls over to half a second into the
    // next day and month.
    ManualClock manual(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    Clock::setSource(&manual);
    ElapsedTimer t;
    Clock::sleepMs(1500);
    QCOMPARE(t.elapsed(), qint64(1500));
    QCOMPARE(Clock::now(), QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0, 500)));
    // advanceMs adds to the same elapsed count: 1500 + 500 = 2000.
    manual.advanceMs(500);
    QCOMPARE(Clock::elapsedMs() - 0, qint64(2000));
    // The source is unset before manual is destroyed at the end of the scope.
    Clock::setSource(nullptr);
}

void TestPlatform::sysfsWritesValueWithoutLineEnd()
{
    TestRoot root;
    // The file starts as 0 followed by a newline. Reading exactly 1 after the write shows that the
    // write replaces the content and adds no line end.
    QVERIFY(root.writeFile("/sys/class/gpio/gpio41/value", "0\n"));
    QVERIFY(SysfsFile::write("/sys/class/gpio/gpio41/value", 1));
    QCOMPARE(root.readFile("/sys/class/gpio/gpio41/value"), QByteArray("1"));
    // direction does not exist yet, so this write must create the file in its existing folder.
    QVERIFY(SysfsFile::write("/sys/class/gpio/gpio41/direction", QByteArray("out")));
    bool ok = false;
    QCOMPARE(SysfsFile::read("/sys/class/gpio/gpio41/direction", &ok), QByteArray("out"));
    QVERIFY(ok);
}

void TestPlatform::sysfsReportsMissingFolder()
{
    TestRoot root;
    // The pwmchip9 folder is never made under the root. The write fails, and the read returns
    // empty with ok cleared.
    QVERIFY(!SysfsFile::write("/sys/class/pwm/pwmchip9/pwm0/period", 20000));
    bool ok = true;
    QVERIFY(SysfsFile::read("/sys/class/pwm/pwmchip9/pwm0/period", &ok).isEmpty());
    QVERIFY(!ok);
}

void TestPlatform::sysfsWriteToAPipeWithoutReaderFailsAtOnce()
{
    // The simulator's value files are pipes; once it has died nobody reads
    // them, and a write must fail (reported once) instead of waiting for ever.
    TestRoot root;
    const QString pipe = root.path("/sys/class/gpio/gpio41/value");
    QVERIFY(QDir().mkpath(QFileInfo(pipe).path()));
    // The FIFO gets no reader, so a write must detect this and fail instead of blocking.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0660) == 0);
    // Two failed writes must produce exactly one log line containing "has no reader".
    LogLineCounter noReader(QStringLiteral("has no reader"));
    // -1 means the writer thread has not finished. 1 means a write succeeded, and 0 means both
    // failed.
    QAtomicInt written(-1);
    // The writes run on their own thread so that an open blocked on the reader-less FIFO cannot
    // stall the test thread.
    std::thread writer([&written] {
        const bool first = SysfsFile::write("/sys/class/gpio/gpio41/value", 1);
        const bool second = SysfsFile::write("/sys/class/gpio/gpio41/value", 0);
        written.storeRelease(first || second ? 1 : 0);
    });
    // A writer stuck in its open is let go by a reader, so that the test can end.
    struct Release {
        QString pipe;
        std::thread &writer;
        ~Release()
        {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
            writer.join();
            if (fd >= 0)
                ::close(fd);
        }
    } release{pipe, writer};
    // The test polls for up to 10 s until the writer has stored its result.
    QTRY_VERIFY_WITH_TIMEOUT(written.loadAcquire() >= 0, 10000);
    QCOMPARE(written.loadAcquire(), 0);
    QCOMPARE(noReader.count(), 1);
}

namespace {

// Makes a single read of at most 64 bytes. An error or no data yields an empty array.
QByteArray readPipe(int fd)
{
    char buf[64];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    return n > 0 ? QByteArray(buf, int(n)) : QByteArray();
}

} // namespace

void TestPlatform::sysfsWritesOfASimulatorFollowItsFilesAnew()
{
    // With a simulator's time followed, its files stay open between writes:
    // each write must still replace the whole value, and reach a file or
    // pipe that was made again at the same path (a simulator that restarted).
    TestRoot root;
    QString error;
    // Creates a shared clock under the root and then follows it, so SysfsFile writes take the path
    // that keeps files open between writes.
    std::unique_ptr<ClockShare> sim = ClockShare::create(root.root(), 1000.0, &error);
    QVERIFY2(sim, qPrintable(error));
    QVERIFY(Clock::followSimulator(root.root()));
    // Unfollow stops following on every exit, including an early return from a failed QVERIFY.
    struct Unfollow {
        ~Unfollow() { Clock::followSimulator(QString()); }
    } unfollow;

    const QString duty = QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/duty_cycle");
    QVERIFY(QDir().mkpath(QFileInfo(root.path(duty)).path()));
    QVERIFY(SysfsFile::write(duty, 1000000));
    // Writing 5 after 1000000 must give "5". A write into the open file without truncation would
    // leave "5000000".
    QVERIFY(SysfsFile::write(duty, 5));
    QCOMPARE(SysfsFile::read(duty), QByteArray("5"));
    // Removing the file makes the next write reach a new file at the same path.
    QVERIFY(QFile::remove(root.path(duty)));
    QVERIFY(SysfsFile::write(duty, 7));
    QCOMPARE(SysfsFile::read(duty), QByteArray("7"));

    const QString value = QStringLiteral("/sys/class/gpio/gpio41/value");
    const QByteArray pipe = QFile::encodeName(root.path(value));
    QVERIFY(QDir().mkpath(QFileInfo(root.path(value)).path()));
    for (const char *written : {"1", "0"}) {
        // The simulator's end: read and write, as it holds its pipes.
        ::unlink(pipe.constData());
        QVERIFY(::mkfifo(pipe.constData(), 0660) == 0);
        // Opening a FIFO read-write returns without waiting for a writer and counts as a reader,
        // so the write below does not fail.
        const int reader = ::open(pipe.constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(reader >= 0);
        QVERIFY(SysfsFile::write(value, QByteArray(written)));
        QCOMPARE(readPipe(reader), QByteArray(written));
        ::close(reader);
    }
}

namespace {

// A one-shot server on the socket form: answers a transfer with each byte inverted.
void serveOneTransfer(int listenFd, QByteArray *seenTx)
{
    const int fd = ::accept(listenFd, nullptr, nullptr);
    if (fd < 0)
        return;
    auto readN = [fd](char *p, size_t n) {
        while (n > 0) {
            const ssize_t r = ::read(fd, p, n);
            if (r <= 0)
                return false;
            p += r;
            n -= size_t(r);
        }
        return true;
    };
    for (;;) {
        char head[5];
        if (!readN(head, 5))
            break;
        // The length sits in head bytes 1–4, big-endian. The body of that size is read whole.
        QByteArray body(int(qFromBigEndian<quint32>(head + 1)), '\0');
        if (!readN(body.data(), size_t(body.size())))
            break;
        QByteArray reply;
        if (head[0] == 't') {
            *seenTx = body.mid(7);
            for (char c : body.mid(7))
                reply += char(~c);
        } else if (head[0] == 'M') {
            // An 'M' request gets a single byte 1, which the test reads back as mode 1. Other
            // kinds get an empty reply.
            reply = QByteArray(1, '\x01');
        }
        QByteArray out(5, '\0');
        qToBigEndian<quint32>(quint32(reply.size()), out.data() + 1);
        out += reply;
        // A short write ends the session.
        if (::write(fd, out.constData(), size_t(out.size())) != out.size())
            break;
    }
    ::close(fd);
}

// A socket standing for an SPI device node; -1 when it cannot be made.
int listenAt(const QString &devicePath)
{
    const QByteArray path = devicePath.toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // qstrncpy cuts paths longer than sun_path and always ends them with a terminator.
    qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
    // A backlog of 1 is enough for the single client each test opens.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

void TestPlatform::spiTransferOverSocket()
{
    TestRoot root;
    // The socket sits at the mapped device path, so opening /dev/spidev1.0 connects to it.
    const int listenFd = listenAt(root.path("/dev/spidev1.0"));
    QVERIFY(listenFd >= 0);
    QByteArray seen;
    std::thread server(serveOneTransfer, listenFd, &seen);

    {
        auto spi = SpiTransport::open("/dev/spidev1.0");
        QVERIFY(spi);
        QVERIFY(spi->setMode(1));
        quint8 mode = 0;
        QVERIFY(spi->mode(&mode));
        QCOMPARE(mode, quint8(1));
        SpiTransfer t;
        t.tx = QByteArray::fromHex("01020304");
        t.speedHz = 1000000;
        t.bitsPerWord = 8;
        QByteArray rx;
        QVERIFY(spi->transfer(t, &rx));
        // 01 02 03 04 inverted byte by byte gives fe fd fc fb.
        QCOMPARE(rx, QByteArray::fromHex("fefdfcfb"));
    }
    // The connection is kept for the next opening until dropped.
    SpiTransport::dropIdleConnections();
    // The server loop ends only when a read fails, so the join must come after the idle connection
    // is dropped.
    server.join();
    ::close(listenFd);
    QCOMPARE(seen, QByteArray::fromHex("01020304"));
}

// An answer the client cannot take leaves the stream out of step: what
// follows must never be read as the answer to the next request.
void TestPlatform::spiLinkEndsAfterAnUnreadableAnswer()
{
    TestRoot root;
    const int listenFd = listenAt(root.path("/dev/spidev1.0"));
    QVERIFY(listenFd >= 0);
    std::thread server([listenFd] {
        const int fd = ::accept(listenFd, nullptr, nullptr);
        char request[6];
        if (::read(fd, request, sizeof request) > 0) {
            QByteArray out(5, '\0');
            // The first answer claims a 1 MiB body (1 << 20 = 1048576 bytes). The well-formed
            // one-byte answer that follows would read as mode 1 if the client resynchronised on
            // it.
            qToBigEndian<quint32>(1u << 20, out.data() + 1); // longer than any answer
            QByteArray wellFormed(5, '\0');
            qToBigEndian<quint32>(1, wellFormed.data() + 1);
            out += wellFormed + '\x01';
            [[maybe_unused]] const ssize_t n = ::write(fd, out.constData(), size_t(out.size()));
        }
        // The server drains until the client closes, so the join below returns once the connection
        // is dropped.
        char rest[64];
        while (::read(fd, rest, sizeof rest) > 0) {
        }
        ::close(fd);
    });
    {
        auto spi = SpiTransport::open("/dev/spidev1.0");
        QVERIFY(spi);
        // Once setMode has failed on the oversized answer, mode must fail too and leave mode at 0.
        // This shows the trailing frame was never taken as its answer.
        QVERIFY(!spi->setMode(1));
        quint8 mode = 0;
        QVERIFY(!spi->mode(&mode));
        QCOMPARE(mode, quint8(0));
    }
    SpiTransport::dropIdleConnections();
    server.join();
    ::close(listenFd);
}

void TestPlatform::spiOpenFailsForMissingDevice()
{
    TestRoot root;
    // Nothing exists at spidev3.0 under the root, so the open fails.
    QVERIFY(!SpiTransport::open("/dev/spidev3.0"));
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
