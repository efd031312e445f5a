#include "FakeCommandRunner.h"
#include "LinkTestSupport.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "platform/Clock.h"
#include "platform/NetInterfaces.h"
#include "serialPortProc/LinkFrame.h"
#include "serialPortProc/NetWorkProc.h"
#include "services/DebugLog.h"
#include "services/SecretStore.h"
#include "services/SystemConfig.h"
#include "storage/ZSQLiteCipherDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Loopback addresses of this test process's own, so that parallel runs do not
// meet on the fixed ports.
QHostAddress loopback(int host)
{
    const quint32 pid = quint32(getpid());
    return QHostAddress((127u << 24) | ((pid >> 8 & 0xFF) << 16) | ((pid & 0xFF) << 8) | quint32(host));
}

QByteArray ipBytes(const QHostAddress &a)
{
    const quint32 ip = a.toIPv4Address();
    return QByteArray().append(char(ip >> 24)).append(char(ip >> 16)).append(char(ip >> 8)).append(char(ip));
}

QByteArray registerFrame(const QHostAddress &a) { return peerFrame(LINK_CONTROL, 0x50, ipBytes(a)); }
// 'Q' with one byte behind it, so that it is taken at once.
QByteArray queryFrame() { return peerFrame(LINK_CONTROL, 0x51, QByteArray(1, '\0')); }

// An encrypted database under the system's key with `rows` rows of 200 bytes.
bool writeDatabase(const QString &path, int rows, const QString &connection = QStringLiteral("pushed"))
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, connection);
        db.setDatabaseName(path);
        db.setPassword(QString::fromUtf8(SecretStore::databasePassword()));
        QSqlQuery q(db);
        ok = db.open() && q.exec("CREATE TABLE t(id INTEGER PRIMARY KEY, v BLOB)")
             && q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "INSERT INTO t SELECT i, randomblob(200) FROM n WHERE i <= %1")
                           .arg(rows));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// The rows of a received database, or -1 when it fails its integrity check.
int rowsOfReceived(const QByteArray &bytes, const QString &scratch)
{
    QFile out(scratch);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return -1;
    out.close();
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QStringLiteral("received"));
        db.setDatabaseName(scratch);
        db.setPassword(QString::fromUtf8(SecretStore::databasePassword()));
        QSqlQuery q(db);
        if (db.open() && q.exec("PRAGMA integrity_check") && q.next() && q.value(0).toString() == "ok"
            && q.exec("SELECT COUNT(*) FROM t") && q.next())
            rows = q.value(0).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("received"));
    return rows;
}

// Files of the process open on `path`.
int openHandles(const QString &path)
{
    int n = 0;
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        n += fd.symLinkTarget() == target ? 1 : 0;
    return n;
}

} // namespace

// A PC on the network: sends from its own address, takes the link's datagrams
// on port 45454 and the database on TCP port 4348.
class FakePc : public QObject
{
    Q_OBJECT
public:
    struct Push
    {
        QByteArray bytes;
        bool closed = false;
    };

    FakePc(const QHostAddress &address, const QHostAddress &instrument, bool listen = true)
        : m_instrument(instrument)
    {
        m_ok = m_udp.bind(address, NetWorkProc::kUdpPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        connect(&m_udp, &QUdpSocket::readyRead, this, [this] {
            while (m_udp.hasPendingDatagrams()) {
                QByteArray d(int(m_udp.pendingDatagramSize()), '\0');
                m_udp.readDatagram(d.data(), d.size());
                datagrams << d;
            }
        });
        if (listen) {
            m_ok = m_ok && m_server.listen(address, NetWorkProc::kTcpPort);
            connect(&m_server, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket *s = m_server.nextPendingConnection()) {
                    auto push = std::make_shared<Push>();
                    pushes << push;
                    connect(s, &QTcpSocket::readyRead, this, [s, push] { push->bytes += s->readAll(); });
                    connect(s, &QTcpSocket::disconnected, this, [s, push] {
                        push->bytes += s->readAll();
                        push->closed = true;
                        s->deleteLater();
                    });
                }
            });
        }
    }

    bool isValid() const { return m_ok; }
    void send(const QByteArray &bytes) { m_udp.writeDatagram(bytes, m_instrument, NetWorkProc::kUdpPort); }

    QList<QByteArray> datagrams;
    QList<std::shared_ptr<Push>> pushes;

private:
    QHostAddress m_instrument;
    QUdpSocket m_udp;
    QTcpServer m_server;
    bool m_ok = false;
};

class EventSink : public QObject
{
    Q_OBJECT
public:
    QList<QPair<int, QByteArray>> events;
public slots:
    void record(int id, QVariant data) { events.append({id, data.toByteArray()}); }
};

class TestNetWorkProc : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void acknowledgesRegistration();
    void refusesMisuse_data();
    void refusesMisuse();
    void pushesDatabase_data();
    void pushesDatabase();
    void pushesWholeDatabaseWhileResultsAreCommitted();
    void refusesQueryDuringPush();
    void servesQueryAgainAfterFailedPush_data();
    void servesQueryAgainAfterFailedPush();
    void rebindResetsSequenceAndBuffer();
    void raisesEventsOfOtherFrames();
    void summarisesOtherHostsDatagrams();
    void summarisesRegisteredPcBeyondRate();
    void takesFramesUpToTheLongest_data();
    void takesFramesUpToTheLongest();
    void floodLeavesRoomInTheDaysLog();
    void queryFloodLeavesRoomInTheDaysLog_data();
    void queryFloodLeavesRoomInTheDaysLog();
    void peerWritesNoLinePerFrameNearTheDaysCap();
    void pushEndsWithOneOutcomeLine_data();
    void pushEndsWithOneOutcomeLine();

private:
    void startLink();
    void registerPc();
    QByteArray waitForDatagram();
    int linkSockets();

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    QScopedPointer<FakePc> m_pc;
    QHostAddress m_instrument;
    QThread *m_thread = nullptr;
    NetWorkProc *m_link = nullptr;
    EventSink *m_sink = nullptr;
    // Outlives the link's thread, which may still read it until cleanup().
    ManualClock m_clock;
};

void TestNetWorkProc::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    LogCapture::install();
    m_instrument = loopback(1);
    const QString own = m_instrument.toString();
    NetInterfaces::setProvider([own](const QString &name) {
        NetInterfaceInfo info;
        if (name == QLatin1String("wlan0")) {
            info.exists = info.up = info.running = true;
            info.mac = QStringLiteral("02:00:00:00:00:01");
            info.ipv4 << own;
        }
        return info;
    });
    m_pc.reset(new FakePc(loopback(2), m_instrument));
    QVERIFY(m_pc->isValid());
}

void TestNetWorkProc::cleanup()
{
    NetWorkProc::resetForTest();
    m_link = nullptr;
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    delete m_sink;
    m_sink = nullptr;
    m_pc.reset();
    NetInterfaces::setProvider(nullptr);
    SystemConfig::resetForTest();
    LogCapture::uninstall();
    Clock::setSource(nullptr);
    Clock::setScale(0);
    m_runner.reset();
    m_root.reset();
}

// As the main window sets it up: made here, then moved to a thread of its own.
void TestNetWorkProc::startLink()
{
    m_link = NetWorkProc::GetInstance();
    m_sink = new EventSink;
    connect(m_link, &NetWorkProc::sendnetEvent, m_sink, &EventSink::record);
    m_thread = new QThread;
    m_link->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
    QVERIFY(LogCapture::contains("IP Address:  \"" + m_instrument.toString() + "\""));
}

QByteArray TestNetWorkProc::waitForDatagram()
{
    QElapsedTimer timer;
    timer.start();
    while (m_pc->datagrams.isEmpty() && timer.elapsed() < 5000)
        QTest::qWait(2);
    return m_pc->datagrams.isEmpty() ? QByteArray() : m_pc->datagrams.takeFirst();
}

void TestNetWorkProc::registerPc()
{
    m_pc->send(registerFrame(loopback(2)));
    QCOMPARE(waitForDatagram().mid(6, 2), QByteArray("\x50\x00", 2));
}

int TestNetWorkProc::linkSockets()
{
    int n = -1;
    QMetaObject::invokeMethod(
        m_link, [this, &n] { n = m_link->findChildren<QTcpSocket *>().size(); }, Qt::BlockingQueuedConnection);
    return n;
}

void TestNetWorkProc::acknowledgesRegistration()
{
    startLink();
    m_pc->send(registerFrame(loopback(2)));
    QCOMPARE(waitForDatagram().toHex(' '), hexBytes("FA 02 00 0A 02 00 50 00 00 FB").toHex(' '));
    QVERIFY(LogCapture::contains("clientlocalhost is \"" + loopback(2).toString() + "\""));

    // Split over two datagrams, then two in one: each is answered, the sequence runs on.
    const QByteArray p = registerFrame(loopback(2));
    m_pc->send(p.left(7));
    m_pc->send(p.mid(7));
    QCOMPARE(waitForDatagram().toHex(' '), hexBytes("FA 02 00 0A 02 01 50 00 01 FB").toHex(' '));
    m_pc->send(p + p + QByteArray(1, '\0'));
    QCOMPARE(waitForDatagram().mid(5, 1), QByteArray(1, '\x02'));
    QCOMPARE(waitForDatagram().mid(5, 1), QByteArray(1, '\x03'));
}

void TestNetWorkProc::refusesMisuse_data()
{
    QTest::addColumn<QByteArray>("fromPc");
    QTest::addColumn<QByteArray>("fromOther");  // sent by a third host, before or after the PC's bytes
    QTest::addColumn<bool>("otherFirst");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("log");

    // The address example of the protocol: 192.168.1.100, which is not who sends it.
    QTest::newRow("P naming another address")
        << hexBytes("FA 01 00 0D 01 00 50 C0 A8 01 64 06 FB 00") << QByteArray() << false << false
        << "refused 'P' naming \"192.168.1.100\"";
    const QByteArray shortP = peerFrame(LINK_CONTROL, 0x50, ipBytes(loopback(2)).left(3));
    QTest::newRow("P too short") << shortP + QByteArray(1, '\0') << QByteArray() << false << false
                                 << "refused 'P' of 3 address bytes";
    QTest::newRow("P for the PC sent by another host")
        << QByteArray() << registerFrame(loopback(2)) + QByteArray(1, '\0') << false << false << "refused 'P' naming";
    QTest::newRow("Q before any P") << queryFrame() << QByteArray() << false << false << "refused 'Q' from";
    QTest::newRow("Q from an unregistered host") << QByteArray() << queryFrame() << false << true << "refused 'Q' from";
    // Bytes of another host never complete the PC's frame, nor the other way round.
    const QByteArray q = queryFrame();
    QTest::newRow("Q begun by another host, ended by the PC")
        << q.mid(5) << q.left(5) << true << true << "dropped 5 bytes of";
}

void TestNetWorkProc::refusesMisuse()
{
    QFETCH(QByteArray, fromPc);
    QFETCH(QByteArray, fromOther);
    QFETCH(bool, otherFirst);
    QFETCH(bool, registered);
    QFETCH(QString, log);
    startLink();
    FakePc other(loopback(3), m_instrument, false);
    QVERIFY(other.isValid());
    if (registered)
        registerPc();

    if (otherFirst && !fromOther.isEmpty())
        other.send(fromOther);
    if (!fromPc.isEmpty())
        m_pc->send(fromPc);
    if (!otherFirst && !fromOther.isEmpty())
        other.send(fromOther);
    QTRY_VERIFY2(LogCapture::contains(log), qPrintable(LogCapture::all().join('\n')));

    // A proper 'P' from the PC is answered next: nothing went out before it.
    m_pc->send(registerFrame(loopback(2)) + QByteArray(1, '\0'));
    QCOMPARE(waitForDatagram().mid(5, 1), QByteArray(1, char(registered ? 1 : 0)));
    QVERIFY(other.datagrams.isEmpty());
    QVERIFY(!LogCapture::contains("TCP Client erro."));
    QCOMPARE(linkSockets(), 0);
    QCoreApplication::processEvents();
    QVERIFY(m_pc->pushes.isEmpty());
}

void TestNetWorkProc::pushesDatabase_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("several chunks") << 4000;
    QTest::newRow("empty table") << 0;
}

void TestNetWorkProc::pushesDatabase()
{
    QFETCH(int, rows);
    QVERIFY(writeDatabase(m_root->path("/app/AppDatabase.db"), rows));
    startLink();
    registerPc();
    LogCapture::clear();

    m_pc->send(queryFrame());
    QTRY_VERIFY_WITH_TIMEOUT(!m_pc->pushes.isEmpty() && m_pc->pushes.first()->closed, 10000);
    const QByteArray stream = m_pc->pushes.first()->bytes;
    QVERIFY(stream.size() > 48);
    QByteArray head;
    QDataStream(&head, QIODevice::WriteOnly) << qint64(stream.size()) << qint64(32);
    QCOMPARE(stream.left(16).toHex(' '), head.toHex(' '));
    QCOMPARE(stream.mid(16, 4), hexBytes("00 00 00 1C"));
    QCOMPARE(stream.mid(20, 28), QByteArray::fromRawData("\0A\0p\0p\0D\0a\0t\0a\0b\0a\0s\0e\0.\0d\0b", 28));
    QCOMPARE(rowsOfReceived(stream.mid(48), m_root->path("/received.db")), rows);
    // Beside the request's own lines, one progress line for each piece sent,
    // the last at the whole stream, and one line for the outcome.
    const QString progress = QStringLiteral("this is updateClientProgress");
    const QString pushed = QString::fromUtf8("传送文件/app/AppDatabase.db成功");
    QTRY_COMPARE(LogCapture::count(pushed), 1);
    QVERIFY(LogCapture::contains(QStringLiteral("%1 %2").arg(progress).arg(stream.size())));
    const QStringList beyond =
        linesBeyond(LogCapture::all(), {"read netPort1", "m_net1PreData:", "check ", "curData:", "tmpData:",
                                        "netDataTranslate ctl:", "cmdCtl cmd:", progress, pushed});
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join('\n')));

    // File, copy and connection are given back.
    QTRY_COMPARE(linkSockets(), 0);
    QCOMPARE(openHandles(m_root->path("/app/AppDatabase.db")), 0);
    QCOMPARE(QDir(m_root->path("/app")).entryList({"AppDatabase*"}, QDir::Files), QStringList{"AppDatabase.db"});
}

// Results committed while a push runs cannot tear the copy the PC gets.
void TestNetWorkProc::pushesWholeDatabaseWhileResultsAreCommitted()
{
    const int rows = 6000;
    QVERIFY(writeDatabase(m_root->path("/app/AppDatabase.db"), rows));
    startLink();
    registerPc();

    QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QStringLiteral("writer"));
    db.setDatabaseName(m_root->path("/app/AppDatabase.db"));
    db.setPassword(QString::fromUtf8(SecretStore::databasePassword()));
    QVERIFY(db.open());
    int commits = 0;
    QTimer writer;
    connect(&writer, &QTimer::timeout, this, [&] {
        // Rows go and come, and an index grows, all over the file.
        QSqlQuery q(db);
        if (db.transaction() && q.exec(QStringLiteral("DELETE FROM t WHERE id % 3 = %1").arg(commits % 3))
            && q.exec(QStringLiteral("INSERT INTO t SELECT id + 1000000 * %1, randomblob(300) FROM t WHERE id < 2000")
                          .arg(commits + 1))
            && q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS i%1 ON t(v)").arg(commits)) && db.commit())
            ++commits;
        else
            db.rollback();
    });
    writer.start(0);
    m_pc->send(queryFrame());
    QTRY_VERIFY_WITH_TIMEOUT(!m_pc->pushes.isEmpty() && m_pc->pushes.first()->closed, 20000);
    writer.stop();
    QVERIFY(commits > 0);
    QVERIFY(LogCapture::contains(QString::fromUtf8("传送文件/app/AppDatabase.db成功")));
    QVERIFY(rowsOfReceived(m_pc->pushes.first()->bytes.mid(48), m_root->path("/received.db")) > 0);
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
}

void TestNetWorkProc::refusesQueryDuringPush()
{
    QVERIFY(writeDatabase(m_root->path("/app/AppDatabase.db"), 1500));
    Clock::setSource(&m_clock);
    startLink();
    registerPc();

    // The second request arrives while the first connection is being made.
    m_pc->send(queryFrame() + queryFrame());
    QTRY_VERIFY_WITH_TIMEOUT(!m_pc->pushes.isEmpty() && m_pc->pushes.first()->closed, 10000);
    QVERIFY(LogCapture::contains("while a push is running"));
    QCOMPARE(m_pc->pushes.size(), 1);
    QCOMPARE(rowsOfReceived(m_pc->pushes.first()->bytes.mid(48), m_root->path("/received.db")), 1500);

    // Once it is over, and the interval after it, the PC may ask again.
    m_clock.advanceMs(NetWorkProc::kQueryIntervalMs);
    m_pc->send(queryFrame());
    QTRY_VERIFY_WITH_TIMEOUT(m_pc->pushes.size() == 2 && m_pc->pushes.last()->closed, 10000);
    QCOMPARE(rowsOfReceived(m_pc->pushes.last()->bytes.mid(48), m_root->path("/received.db")), 1500);
}

void TestNetWorkProc::servesQueryAgainAfterFailedPush_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("failure");
    QTest::newRow("nothing listening") << false << "TCP Client erro.";
    QTest::newRow("no database") << true << "client: open file error!";
}

// A push is not tried again at once, however often the PC asks, whether it
// failed or not; once the interval is over, the next request is served.
void TestNetWorkProc::servesQueryAgainAfterFailedPush()
{
    QFETCH(bool, listening);
    QFETCH(QString, failure);
    ManualClock clock;
    Clock::setSource(&clock);
    m_pc.reset();  // its port first
    m_pc.reset(new FakePc(loopback(2), m_instrument, listening));
    QVERIFY(m_pc->isValid());
    startLink();
    registerPc();

    m_pc->send(queryFrame());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(failure), 5000);
    QTRY_COMPARE(linkSockets(), 0);
    const int pushes = listening ? 1 : 0;
    QTRY_VERIFY(m_pc->pushes.size() == pushes && (!listening || m_pc->pushes.first()->closed));

    clock.advanceMs(NetWorkProc::kQueryIntervalMs - 1);
    m_pc->send(queryFrame() + queryFrame());
    QTRY_COMPARE(LogCapture::count("shortly after the last push"), 2);
    QCOMPARE(LogCapture::count(failure), 1);
    QCOMPARE(linkSockets(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(m_pc->pushes.size(), pushes);

    // The PC listens now, and the database is there.
    clock.advanceMs(1);
    m_pc.reset();
    m_pc.reset(new FakePc(loopback(2), m_instrument));
    QVERIFY(m_pc->isValid());
    QVERIFY(writeDatabase(m_root->path("/app/AppDatabase.db"), 100));
    m_pc->send(queryFrame());
    QTRY_VERIFY_WITH_TIMEOUT(!m_pc->pushes.isEmpty() && m_pc->pushes.first()->closed, 10000);
    QCOMPARE(rowsOfReceived(m_pc->pushes.first()->bytes.mid(48), m_root->path("/received.db")), 100);
    QVERIFY(LogCapture::contains("this is updateClientProgress"));
    QVERIFY(LogCapture::contains(QString::fromUtf8("传送文件/app/AppDatabase.db成功")));

    // A push that succeeded leaves the same interval: a PC that keeps asking
    // gets one push, and one outcome line, per interval.
    m_pc->send(queryFrame());
    QTRY_COMPARE(LogCapture::count("shortly after the last push"), 3);
    QCOMPARE(m_pc->pushes.size(), 1);
    clock.advanceMs(NetWorkProc::kQueryIntervalMs);
    m_pc->send(queryFrame());
    QTRY_VERIFY_WITH_TIMEOUT(m_pc->pushes.size() == 2 && m_pc->pushes.last()->closed, 10000);
    QCOMPARE(LogCapture::count("shortly after the last push"), 3);
}

void TestNetWorkProc::rebindResetsSequenceAndBuffer()
{
    startLink();
    registerPc();  // sequence 0 used
    const QByteArray p = registerFrame(loopback(2));
    m_pc->send(p.left(6));
    QTRY_VERIFY(LogCapture::contains("m_net1PreData:  \"" + p.left(6).toHex() + "\""));

    QMetaObject::invokeMethod(m_link, "rebuildUdpSocket", Qt::BlockingQueuedConnection);
    QCOMPARE(LogCapture::count("IP Address:"), 2);

    // The half frame is gone: its tail completes nothing, and the counter starts again.
    m_pc->send(p.mid(6));
    m_pc->send(p + QByteArray(1, '\0'));
    QCOMPARE(waitForDatagram().toHex(' '), hexBytes("FA 02 00 0A 02 00 50 00 00 FB").toHex(' '));
    QCoreApplication::processEvents();
    QVERIFY(m_pc->datagrams.isEmpty());
}

void TestNetWorkProc::raisesEventsOfOtherFrames()
{
    startLink();
    const QByteArray nak = peerFrame(LINK_ACK, 0x81, hexBytes("02"));
    const QByteArray result = peerFrame(LINK_RESULT, 0x92, hexBytes("01"));
    const QByteArray data = peerFrame(LINK_DATA, 0x91, hexBytes("01 02"));
    // An acknowledgement without payload carries no code: its check byte is not one.
    // Eight sequence numbers give each of the eight check values.
    for (quint8 seq = 0; seq < 8; ++seq)
        m_pc->send(peerFrame(LINK_ACK, 0x81, QByteArray(), seq));
    m_pc->send(peerFrame(LINK_ACK, 0x81, hexBytes("00")) + nak + peerFrame(LINK_WARNING, 0x80) + result + data +
               QByteArray(1, '\0'));
    QTRY_COMPARE(m_sink->events.size(), 3);
    const QList<QPair<int, QByteArray>> expected{{29, nak}, {11, result}, {12, data}};
    QCOMPARE(m_sink->events, expected);
}

// A host that floods the port is counted, not logged datagram by datagram,
// and the registered PC is still served.
void TestNetWorkProc::summarisesOtherHostsDatagrams()
{
    Clock::setScale(600);  // a summary period of 100 ms
    startLink();
    registerPc();
    FakePc other(loopback(3), m_instrument, false);
    QVERIFY(other.isValid());
    const int flood = 100;
    for (int i = 0; i < flood; ++i)
        other.send(i % 2 ? queryFrame() : registerFrame(loopback(2)) + QByteArray(1, '\0'));

    const QString summary = QStringLiteral("datagrams from hosts other than the registered PC");
    auto summarised = [&summary](int *lines) {
        int n = 0;
        *lines = 0;
        for (const QString &line : LogCapture::all()) {
            if (line.contains(summary)) {
                n += line.section(' ', 0, 0).toInt();
                ++*lines;
            }
        }
        return n;
    };
    int summaries = 0;
    // The PC's own 'P' came before it was registered.
    QTRY_COMPARE_WITH_TIMEOUT(summarised(&summaries), flood + 1, 20000);
    QVERIFY(LogCapture::contains("last from \"" + loopback(3).toString() + "\""));
    // Only a sender's first datagram of each period is logged in full.
    QVERIFY(LogCapture::count("read netPort1") <= 1 + summaries);
    QVERIFY(LogCapture::count("refused") <= summaries);

    m_pc->send(registerFrame(loopback(2)) + QByteArray(1, '\0'));
    QCOMPARE(waitForDatagram().mid(6, 1), QByteArray(1, '\x50'));
    QVERIFY(other.datagrams.isEmpty());
}

// The registered PC too is logged in full only up to a rate: a PC that sends
// many frames a second cannot fill the day's log.
void TestNetWorkProc::summarisesRegisteredPcBeyondRate()
{
    Clock::setScale(60);  // a summary period of one second
    startLink();
    registerPc();
    LogCapture::clear();

    QElapsedTimer elapsed;
    elapsed.start();
    // In batches, each answered before the next, so that no datagram is lost
    // to a full socket buffer.
    const int batches = 6;
    const int batch = 25;
    for (int b = 0; b < batches; ++b) {
        for (int i = 0; i < batch; ++i)
            m_pc->send(registerFrame(loopback(2)) + QByteArray(1, '\0'));
        QTRY_COMPARE_WITH_TIMEOUT(m_pc->datagrams.size(), batch, 10000);
        m_pc->datagrams.clear();
    }
    const int sent = batches * batch;

    const QString summary = QStringLiteral("datagrams from the registered PC");
    auto summarised = [&summary] {
        int n = 0;
        for (const QString &line : LogCapture::all())
            n += line.contains(summary) ? line.section(' ', 0, 0).toInt() : 0;
        return n;
    };
    const QString read = QStringLiteral("read netPort1");
    QTRY_COMPARE_WITH_TIMEOUT(LogCapture::count(read) + summarised(), sent, 20000);
    const qint64 periods = elapsed.elapsed() / Clock::interval(NetWorkProc::kSummaryMs) + 1;
    const int logged = LogCapture::count(read);
    QVERIFY(logged >= NetWorkProc::kClientDatagramsLogged);
    QVERIFY2(logged <= NetWorkProc::kClientDatagramsLogged * periods,
             qPrintable(QStringLiteral("%1 logged in %2 periods").arg(logged).arg(periods)));
    QVERIFY(LogCapture::contains(summary + " \"" + loopback(2).toString() + "\""));
    // The lines about a frame and its answer follow the datagram's logging.
    QCOMPARE(LogCapture::count("clientlocalhost is"), logged);
    QCOMPARE(LogCapture::count("sendNetCmd:"), logged);
}

void TestNetWorkProc::takesFramesUpToTheLongest_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");
    QTest::newRow("longest") << LinkFrame::kMaxFrameBytes << true;
    QTest::newRow("one byte more") << LinkFrame::kMaxFrameBytes + 1 << false;
    QTest::newRow("5000 bytes") << 5000 << false;
}

// A 'P' padded past the longest frame registers nobody and is not answered:
// the next registration, of another host, is answered with sequence 0.
void TestNetWorkProc::takesFramesUpToTheLongest()
{
    QFETCH(int, length);
    QFETCH(bool, taken);
    startLink();
    FakePc other(loopback(3), m_instrument, false);
    QVERIFY(other.isValid());
    const QByteArray p = peerFrame(LINK_CONTROL, 0x50, ipBytes(loopback(2)) + QByteArray(length - 13, '\0'));
    QCOMPARE(p.size(), length);
    m_pc->send(p);
    other.send(registerFrame(loopback(3)) + QByteArray(1, '\0'));
    QTRY_COMPARE(other.datagrams.size(), 1);
    QCOMPARE(int(quint8(other.datagrams.first().at(LinkFrame::kSeqByte))), taken ? 1 : 0);
    if (taken)
        QCOMPARE(waitForDatagram().toHex(' '), hexBytes("FA 02 00 0A 02 00 50 00 00 FB").toHex(' '));
}

// A registered PC that sends the largest datagrams for minutes: the day's
// log grows by a bounded amount, and the PC is still served.
void TestNetWorkProc::floodLeavesRoomInTheDaysLog()
{
    Clock::setScale(60);  // a minute a second
    startLink();
    registerPc();
    const FloodDebugLog log;
    const ElapsedTimer since;

    QRandomGenerator random(20240612);
    const ElapsedTimer flood;
    while (!flood.hasExpired(3 * NetWorkProc::kSummaryMs)) {
        m_pc->send(noise(random, 60000));
        QTest::qWait(5);
    }
    m_pc->send(registerFrame(loopback(2)));
    QCOMPARE(waitForDatagram().mid(6, 2), QByteArray("\x50\x00", 2));
    verifyFloodLeftRoom(m_root->path("/app/debugLog"), since.elapsed());
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(m_root->debugLogContains("LAN link in 60 s:"), 10000);
    QVERIFY(m_root->debugLogContains("datagrams from the registered PC"));
}

void TestNetWorkProc::queryFloodLeavesRoomInTheDaysLog_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("pushes completed") << true;
    QTest::newRow("nothing listening") << false;
}

// The registered PC asks for the database as fast as it can for minutes:
// pushes and refusals stay within the link's budget, beside one line for
// each push's outcome, the requests not served are counted, and the day's
// log keeps room.
void TestNetWorkProc::queryFloodLeavesRoomInTheDaysLog()
{
    QFETCH(bool, listening);
    QVERIFY(writeDatabase(m_root->path("/app/AppDatabase.db"), 20));
    Clock::setScale(20);  // a minute in three seconds
    m_pc.reset();  // its port first
    m_pc.reset(new FakePc(loopback(2), m_instrument, listening));
    QVERIFY(m_pc->isValid());
    startLink();
    registerPc();
    const FloodDebugLog log;
    const ElapsedTimer since;

    const ElapsedTimer flood;
    while (!flood.hasExpired(3 * NetWorkProc::kSummaryMs)) {
        for (int i = 0; i < 10; ++i)
            m_pc->send(queryFrame());
        QTest::qWait(1);
    }
    // Datagrams the flood left beyond the socket's buffer are lost, as a PC
    // on a real network would find: it asks again until it is answered.
    bool answered = false;
    for (int i = 0; i < 10 && !answered; ++i) {
        m_pc->send(registerFrame(loopback(2)));
        answered = QTest::qWaitFor([this] { return !m_pc->datagrams.isEmpty(); }, 2000);
    }
    QVERIFY(answered);
    QCOMPARE(m_pc->datagrams.first().mid(6, 2), QByteArray("\x50\x00", 2));
    // Each push ends with its line whatever the budget, at most one push per
    // interval.
    const qint64 programMs = since.elapsed();
    verifyFloodLeftRoom(m_root->path("/app/debugLog"), programMs, programMs / NetWorkProc::kQueryIntervalMs + 1);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(m_root->debugLogContains("requests for the database from"), 10000);
    QVERIFY(m_root->debugLogContains(listening ? "this is updateClientProgress" : "TCP Client erro."));
}

// Past the point where the day's log stops taking traces, nothing the
// registered PC sends writes a line per datagram or frame, whatever the
// frame: the period's summaries count them, and the PC is still served.
void TestNetWorkProc::peerWritesNoLinePerFrameNearTheDaysCap()
{
    Clock::setSource(&m_clock);  // a failed push keeps its 5 s for the whole test
    Clock::setScale(600);        // a summary period of 100 ms
    m_pc.reset();                // its port first
    m_pc.reset(new FakePc(loopback(2), m_instrument, false));
    QVERIFY(m_pc->isValid());
    startLink();
    registerPc();
    m_pc->send(queryFrame());
    QTRY_VERIFY(LogCapture::contains("TCP Client erro."));
    QTRY_COMPARE(linkSockets(), 0);
    const DayDebugLog log(m_root->path("/app/debugLog"), DayDebugLog::kNearCap);
    QVERIFY(log.isValid());

    // Every kind of frame the link takes, a spoilt one, and last a 'P' whose
    // answer shows that the datagram was handled.
    const QByteArray frames = queryFrame() + peerFrame(LINK_CONTROL, 0x50, ipBytes(loopback(2)).left(3))
                              + hexBytes("FA 01 00 0D 01 00 50 C0 A8 01 64 06 FB")
                              + peerFrame(LINK_ACK, 0x81, hexBytes("03")) + peerFrame(LINK_ACK, 0x81)
                              + peerFrame(LINK_RESULT, 0x92, hexBytes("01")) + peerFrame(LINK_RESULT, 0x91)
                              + peerFrame(LINK_DATA, 0x91, hexBytes("01 02")) + peerFrame(LINK_DATA, 0x92)
                              + peerFrame(LINK_WARNING, 0x80) + peerFrame(LINK_ACK, 0x81, hexBytes("03"), 0, 1)
                              + registerFrame(loopback(2)) + QByteArray(1, '\0');
    // In batches, each answered before the next, so that no datagram is lost
    // to a full socket buffer; more than the PC's datagrams logged in a period.
    const int batch = 20;
    for (int b = 0; b < 5; ++b) {
        for (int i = 0; i < batch; ++i)
            m_pc->send(frames);
        QTRY_COMPARE_WITH_TIMEOUT(m_pc->datagrams.size(), batch, 10000);
        m_pc->datagrams.clear();
    }
    QTRY_VERIFY_WITH_TIMEOUT(linesHeldBack(log.added()) > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(log.count("requests for the database from") > 0, 10000);
    const QStringList beyond = linesBeyond(
        log.added(), {"day's debug log set up", "LAN link in 60 s:", "requests for the database from",
                      "datagrams from the registered PC", "datagrams from hosts other than", "near its cap"});
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.mid(0, 20).join('\n')));
}

void TestNetWorkProc::pushEndsWithOneOutcomeLine_data()
{
    QTest::addColumn<bool>("nearCap");  // else the period's budget is spent first
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("database");
    QTest::addColumn<QString>("outcome");

    const QString pushed = QString::fromUtf8("传送文件/app/AppDatabase.db成功");
    QTest::newRow("budget spent, pushed") << false << true << true << pushed;
    QTest::newRow("budget spent, nothing listening") << false << false << true << "TCP Client erro.";
    QTest::newRow("budget spent, no database") << false << true << false << "client: open file error!";
    QTest::newRow("near the cap, pushed") << true << true << true << pushed;
    QTest::newRow("near the cap, nothing listening") << true << false << true << "TCP Client erro.";
}

// However many lines the period already took, and near the day's cap, a push
// ends with one line saying how it went; only its progress is held back, and
// the lines of what happens later still fit.
void TestNetWorkProc::pushEndsWithOneOutcomeLine()
{
    QFETCH(bool, nearCap);
    QFETCH(bool, listening);
    QFETCH(bool, database);
    QFETCH(QString, outcome);
    if (database)
        QVERIFY(writeDatabase(m_root->path("/app/AppDatabase.db"), 1000));
    m_pc.reset();  // its port first
    m_pc.reset(new FakePc(loopback(2), m_instrument, listening));
    QVERIFY(m_pc->isValid());
    startLink();
    registerPc();
    const DayDebugLog log(m_root->path("/app/debugLog"), nearCap ? DayDebugLog::kNearCap : 0);
    QVERIFY(log.isValid());

    QByteArray request = queryFrame();
    // Spoilt frames, two lines each, take the rest of the period's budget first.
    if (!nearCap) {
        for (int i = 0; i < LinkLog::kLinesPerPeriod; ++i)
            request.prepend(peerFrame(LINK_ACK, 0x81, hexBytes("03"), 0, 1));
    }
    m_pc->send(request);
    const QStringList outcomes{QString::fromUtf8("传送文件"), "TCP Client erro.", "client: open file error!",
                               "client: read file error!"};
    const auto ended = [&] {
        for (const QString &text : outcomes) {
            if (log.count(text) > 0)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
    QTRY_COMPARE(linkSockets(), 0);
    if (listening && database) {
        QTRY_VERIFY(!m_pc->pushes.isEmpty() && m_pc->pushes.first()->closed);
        QCOMPARE(rowsOfReceived(m_pc->pushes.first()->bytes.mid(48), m_root->path("/received.db")), 1000);
    }
    qWarning() << QString::fromUtf8("热盖传感器异常!!!");
    for (const QString &text : outcomes)
        QCOMPARE(log.count(text), outcome.contains(text) ? 1 : 0);
    QCOMPARE(log.count("updateClientProgress"), 0);
    QCOMPARE(log.count(QString::fromUtf8("热盖传感器异常!!!")), 1);
}

QTEST_GUILESS_MAIN(TestNetWorkProc)
#include "tst_networkproc.moc"
