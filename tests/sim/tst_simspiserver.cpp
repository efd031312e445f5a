#include "sim/SpiServer.h"
#include "sim/SpiDevice.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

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

} // namespace

class TestSimSpiServer : public QObject
{
    Q_OBJECT

private slots:
    void clientGoneBetweenQueuedRequests();
};

// A client that sends several requests at once and leaves before the answers
// ends its own connection only: the server goes on serving the next client.
void TestSimSpiServer::clientGoneBetweenQueuedRequests()
{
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

QTEST_GUILESS_MAIN(TestSimSpiServer)
#include "tst_simspiserver.moc"
