#include "sim/SpiServer.h"
#include "sim/SpiDevice.h"
#include "platform/SpareProcessors.h"
#include "platform/SpiTransport.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

class EchoDevice : public SpiDevice
{
public:
    QByteArray transfer(const QByteArray &wire) override { return wire; }
};

// A request to set the mode: op, payload length, payload.
QByteArray setMode(char mode)
{
    QByteArray frame(5, '\0');
    frame[0] = 'm';
    qToBigEndian<quint32>(1, frame.data() + 1);
    return frame + mode;
}

// Servers that sleep between requests, or that stay awake after an answer
// as they do with processors to spare.
void stayAwake(bool awake)
{
    SpareProcessors::setForTest(awake ? 1 : 0);
    SpiServer::setAwakeAfterAnswerNs(awake ? 1000000 : 0);
}

// Runs the event loop (QTRY's waits sleep between rounds, slower than a
// sleeping server's answer) until `done` holds.
bool serveUntil(const std::atomic<bool> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    look.start(1);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done;
}

} // namespace

class TestSimSpiServer : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void clientGoneBetweenQueuedRequests_data();
    void clientGoneBetweenQueuedRequests();
    void everyConnectionIsAnswered_data();
    void everyConnectionIsAnswered();
    void awakeServersLeaveTheEventLoopItsTurn();
};

void TestSimSpiServer::cleanup()
{
    SpiServer::setAwakeAfterAnswerNs(0);
    SpareProcessors::setForTest(-1);
}

void TestSimSpiServer::clientGoneBetweenQueuedRequests_data()
{
    QTest::addColumn<bool>("awake");
    QTest::newRow("asleep") << false;
    QTest::newRow("awake") << true;
}

// A client that sends several requests at once and leaves before the answers
// ends its own connection only: the server goes on serving the next client.
void TestSimSpiServer::clientGoneBetweenQueuedRequests()
{
    QFETCH(bool, awake);
    stayAwake(awake);
    QTemporaryDir dir;
    EchoDevice device;
    SpiServer server(dir.filePath(QStringLiteral("spidev")), &device, nullptr);
    QVERIFY(server.listen());

    for (int round = 0; round < 20; ++round) {
        QLocalSocket leaving;
        leaving.connectToServer(server.path());
        QVERIFY(leaving.waitForConnected(5000));
        leaving.write(setMode(0) + setMode(1) + setMode(2) + setMode(3));
        leaving.flush();
        leaving.abort();
        QTest::qWait(5);
    }

    QLocalSocket staying;
    staying.connectToServer(server.path());
    QVERIFY(staying.waitForConnected(5000));
    staying.write(setMode(1));
    QTRY_COMPARE(staying.bytesAvailable(), qint64(5));
    QCOMPARE(staying.readAll(), QByteArray(5, '\0'));
}

void TestSimSpiServer::everyConnectionIsAnswered_data()
{
    clientGoneBetweenQueuedRequests_data();
}

// A driver thread opens its devices anew for each reading, alternating
// between two servers, while connections end behind it: every request of
// every connection gets its answer.
void TestSimSpiServer::everyConnectionIsAnswered()
{
    QFETCH(bool, awake);
    stayAwake(awake);
    QTemporaryDir dir;
    EchoDevice device;
    SpiServer adc(dir.filePath(QStringLiteral("spidev1.0")), &device, nullptr);
    SpiServer led(dir.filePath(QStringLiteral("spidev2.0")), &device, nullptr);
    QVERIFY(adc.listen());
    QVERIFY(led.listen());

    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
    std::thread driver([&] {
        for (int i = 0; i < 300; ++i) {
            if (i % 3 == 0)
                SpiTransport::dropIdleConnections(); // a new connection next
            std::unique_ptr<SpiTransport> bus = SpiTransport::openDevice(i % 2 ? adc.path() : led.path());
            if (!bus) {
                ++failures;
                continue;
            }
            SpiSetUp setUp;
            setUp.mode = quint8(i % 4);
            setUp.speedHz = quint32(1000000 + i);
            bus->setUp(&setUp);
            const bool setUpDone = std::all_of(std::begin(setUp.errors), std::end(setUp.errors),
                                               [](int e) { return e == 0; });
            SpiTransfer transfer;
            transfer.tx = QByteArray::number(i);
            QByteArray rx;
            if (!setUpDone || setUp.mode != i % 4 || setUp.speedHz != quint32(1000000 + i)
                || !bus->transfer(transfer, &rx) || rx != transfer.tx)
                ++failures;
        }
        SpiTransport::dropIdleConnections();
        done = true;
    });
    QVERIFY(serveUntil(done, 120000));
    driver.join();
    QCOMPARE(failures.load(), 0);
    QCOMPARE(adc.transfers() + led.transfers(), quint64(300));
}

// A client that sends without pause keeps awake servers busy, yet their
// thread's timers still fire.
void TestSimSpiServer::awakeServersLeaveTheEventLoopItsTurn()
{
    stayAwake(true);
    QTemporaryDir dir;
    EchoDevice device;
    SpiServer server(dir.filePath(QStringLiteral("spidev")), &device, nullptr);
    QVERIFY(server.listen());

    std::atomic<int> ticks{0};
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    std::atomic<bool> ticked{false};
    std::atomic<bool> stopped{false};
    std::thread driver([&] {
        std::unique_ptr<SpiTransport> bus = SpiTransport::openDevice(server.path());
        SpiTransfer transfer;
        transfer.tx = QByteArray("\x01\x02", 2);
        QElapsedTimer sending;
        sending.start();
        int sent = 0;
        while (bus && (ticks < 5 || sent < 200) && sending.elapsed() < 20000 && bus->transfer(transfer, nullptr))
            ++sent;
        ticked = ticks >= 5;
        bus.reset();
        SpiTransport::dropIdleConnections();
        stopped = true;
    });
    QVERIFY(serveUntil(stopped, 60000));
    driver.join();
    QVERIFY(ticked);
}

QTEST_GUILESS_MAIN(TestSimSpiServer)
#include "tst_simspiserver.moc"
