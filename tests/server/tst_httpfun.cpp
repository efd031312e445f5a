/*
 * Drives the HTTP client HttpFun against a local FakeHttpServer and checks the events it emits
 * through signal_sendHttpEvent. Each test gets a fresh root, server and client from init, starts a
 * request through the post or download helpers, then waits with QTRY macros and inspects both the
 * collected events and the requests the server recorded. Process-wide state (clock scale, upgrade
 * record, Common) is reset in cleanup so one test's settings do not leak into the next. Result
 * texts, version comparison, file digest and request bookkeeping are called directly without the
 * server.
 */
#include "FakeHttpServer.h"
#include "TestRoot.h"
#include "platform/Clock.h"
#include "server/HttpFun.h"
#include "server/UpgradeInfo.h"
#include "services/Common.h"
#include "storage/SampleInfoModel.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

namespace {

// One emission of signal_sendHttpEvent; data is read as a list of result code then message, and
// code() or message() fall back to 0 or an empty string when the list is shorter, because
// QList::value returns a default.
struct Event
{
    int id;
    QVariant data;
    int code() const { return data.toList().value(0).toInt(); }
    QString message() const { return data.toList().value(1).toString(); }
};

// Server reply confirming a ping; postsWithHeadersAndHandsReplyOver shows it ends the ping with
// code 0.
const QByteArray kPingConfirmed = "{\"ack\":\"ping\",\"device_serial\":\"\"}";
// Time runs this many times faster, so that a 60 s time-out passes in 300 ms:
// long enough for a loaded machine to deliver each attempt to the test server.
const double kFastTime = 200;

} // namespace

// The client's transport: headers, the length check, time-outs, network
// errors, retries, the package download and its checks, result texts.
class TestHttpFun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryStartsNothing();
    void postsWithHeadersAndHandsReplyOver();
    void lengthMismatchIsResent_data();
    void lengthMismatchIsResent();
    void silentServerTimesOutAfterFiveAttempts();
    void refusedConnectionReportsNetworkError();
    void downloadsCheckedPackage();
    void packageFailingItsDigestIsRemoved_data();
    void packageFailingItsDigestIsRemoved();
    void oversizedPackageStartsOver();
    void resultMessages_data();
    void resultMessages();
    void comparesVersions_data();
    void comparesVersions();
    void digestOfFile();
    void unlistedRecordIsLeftAlone();

private:
    HttpFunRes *post(int type, const QString &url, const QByteArray &body);
    HttpFunRes *download(const QString &url, qint64 size);
    void setOfferedDigest(const QString &digest);
    QList<Event> eventsOf(int id) const;

    // Held in scoped pointers so cleanup can choose the destruction order with reset().
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeHttpServer> m_server;
    QScopedPointer<HttpFun> m_client;
    QList<Event> m_events;
};

// The lambda appends every emission unfiltered, so m_events is cleared first and holds only this
// test's events.
void TestHttpFun::init()
{
    m_root.reset(new TestRoot);
    m_server.reset(new FakeHttpServer);
    QVERIFY(m_server->isListening());
    m_client.reset(new HttpFun);
    m_events.clear();
    connect(m_client.data(), &HttpFun::signal_sendHttpEvent, this,
            [this](int id, QVariant data) { m_events.append({id, data}); });
}

// Tears down the client before the server it talks to, and resets the clock scale and the
// singletons before the root.
void TestHttpFun::cleanup()
{
    m_client.reset();
    m_server.reset();
    Clock::setScale(0);
    UpgradeInfo::resetForTest();
    Common::resetForTest();
    m_root.reset();
}

// The record comes from and stays listed in the client, which removes it once the reply is handled
// (requests() is empty afterwards), so the returned pointer must not be used after completion.
HttpFunRes *TestHttpFun::post(int type, const QString &url, const QByteArray &body)
{
    HttpFunRes *res = m_client->newHttpRequestRes();
    res->m_type = type;
    m_client->setUrl(url, res);
    m_client->setBody(body, res);
    m_client->postRequest(res);
    return res;
}

// prepareDownload receives the expected size before getRequest starts; oversizedPackageStartsOver
// passes one byte less than is served.
HttpFunRes *TestHttpFun::download(const QString &url, qint64 size)
{
    HttpFunRes *res = m_client->newHttpRequestRes();
    res->m_type = Cmd_upgradePackageDownload;
    m_client->setUrl(url, res);
    m_client->prepareDownload(size);
    m_client->getRequest(res);
    return res;
}

// Only the second field, the digest, varies; the rest of upgrade record 0 is fixed.
void TestHttpFun::setOfferedDigest(const QString &digest)
{
    UpgradeInfo::GetInstance()->setUpdatePackageInfo(
        0, {"V1.0.3.0", digest, "TQ48_KT", "full", "/p", "0", "2024-01-01", "7"});
}

// Keeps emission order, so first() is the earliest event with that id.
QList<Event> TestHttpFun::eventsOf(int id) const
{
    QList<Event> list;
    for (const Event &e : m_events) {
        if (e.id == id)
            list << e;
    }
    return list;
}

// Each id with an int payload must start no request, emit nothing and reach no server.
void TestHttpFun::entryStartsNothing()
{
    QPointer<SampleInfoModel> copy = new SampleInfoModel;
    for (int id : {37, 39, 40, 41, 42, 45, 47, 48, 52, 54, 0, -1})
        m_client->slot_sendHttpRequest(id, QVariant(0));
    // The copy of a stored result that comes with a single upload is disposed of.
    m_client->slot_sendHttpRequest(38, QVariant::fromValue(copy.data()));
    // QTRY lets the deletion happen later in the event loop; the QPointer turns null once the
    // model is destroyed.
    QTRY_VERIFY(copy.isNull());
    QVERIFY(m_client->requests().isEmpty());
    QVERIFY(m_events.isEmpty());
    QVERIFY(m_server->requests().isEmpty());
}

// A confirmed ping gives exactly one event, id 41, with code 0 and the bare prefix as message;
// then the recorded request's method, path, body and headers are checked.
void TestHttpFun::postsWithHeadersAndHandsReplyOver()
{
    m_server->enqueue(FakeHttpServer::answer(kPingConfirmed));
    const QByteArray body = m_client->getPingBody();
    post(Http_pingServer, m_server->url("/ping"), body);

    QTRY_COMPARE(m_events.size(), 1);
    QCOMPARE(m_events.first().id, 41);
    QCOMPARE(m_events.first().code(), 0);
    QCOMPARE(m_events.first().message(), QString("网络错误:"));
    QVERIFY(m_client->requests().isEmpty());

    const FakeHttpServer::Request request = m_server->requests().value(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/ping"));
    QCOMPARE(request.body, body);
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    QCOMPARE(request.headers.value("content-length"), QByteArray::number(body.size()));
    QCOMPARE(request.headers.value("accept"), QByteArray("*/*"));
    // Lower-cased so only the value, not its casing, is checked.
    QCOMPARE(request.headers.value("connection").toLower(), QByteArray("keep-alive"));
}

// With answers sent without a length (second argument false), a JSON body is tried five times and
// ends in 1005, while an empty body is accepted on the first attempt.
void TestHttpFun::lengthMismatchIsResent_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("code");
    QTest::newRow("body without length") << kPingConfirmed << 5 << 1005;
    // An empty body is no JSON: a ping takes it as reachable.
    QTest::newRow("empty body without length") << QByteArray() << 1 << 0;
}

void TestHttpFun::lengthMismatchIsResent()
{
    QFETCH(QByteArray, body);
    QFETCH(int, attempts);
    QFETCH(int, code);
    m_server->setDefault(FakeHttpServer::answer(body, false));
    const QByteArray sent = m_client->getPingBody();
    post(Http_pingServer, m_server->url(), sent);

    QTRY_COMPARE(m_events.size(), 1);
    QCOMPARE(m_events.first().code(), code);
    QCOMPARE(m_server->requests().size(), attempts);
    // Every resend carries the same body as the first attempt.
    for (const FakeHttpServer::Request &request : m_server->requests())
        QCOMPARE(request.body, sent);
}

// At scale 200 each 60 s time-out lasts 300 ms, so five attempts take about 1.5 s, well inside the
// 15000 ms wait.
void TestHttpFun::silentServerTimesOutAfterFiveAttempts()
{
    Clock::setScale(kFastTime);
    post(Http_pingServer, m_server->url(), m_client->getPingBody());

    QTRY_COMPARE_WITH_TIMEOUT(m_events.size(), 1, 15000);
    QCOMPARE(m_events.first().code(), 1006);
    QCOMPARE(m_events.first().message(), QString("网络错误:仪器请求服务器超时"));
    QCOMPARE(m_server->requests().size(), 5);
    QVERIFY(m_client->requests().isEmpty());
}

void TestHttpFun::refusedConnectionReportsNetworkError()
{
    // Binding to port 0 and closing again yields a local port nothing listens on, so the
    // connection is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    post(Cmd_clearServerSample, QStringLiteral("http://127.0.0.1:%1/").arg(port), m_client->getClearServerSampleBody());

    QTRY_COMPARE(m_events.size(), 1);
    QCOMPARE(m_events.first().id, 48);
    // The network error code itself is forwarded; row "refused" in resultMessages maps code 1 to
    // the same text.
    QCOMPARE(m_events.first().code(), int(QNetworkReply::ConnectionRefusedError));
    QCOMPARE(m_events.first().message(), QString("网络错误:服务器异常"));
}

void TestHttpFun::downloadsCheckedPackage()
{
    const QByteArray package(20000, 'p');
    setOfferedDigest(QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha1).toHex()));
    // Progress event 46 is awaited before release() is called, so progress is observed while the
    // transfer is still open; the finish event 45 follows only after release.
    m_server->enqueue(FakeHttpServer::answer(package, true, 5000));
    download(m_server->url("/update.tar"), package.size());

    QTRY_VERIFY(!eventsOf(46).isEmpty());
    m_server->release();
    QTRY_VERIFY(!eventsOf(45).isEmpty());

    QCOMPARE(m_events.last().id, 45);
    QCOMPARE(m_events.last().code(), 0);
    QCOMPARE(m_server->requests().value(0).method, QByteArray("GET"));
    QCOMPARE(m_root->readFile("/app/update.tar"), package);
    for (const Event &progress : eventsOf(46)) {
        // Progress arrives as an unsigned 64-bit value and stays below 100 in every emission.
        QCOMPARE(progress.data.userType(), int(QMetaType::ULongLong));
        QVERIFY(progress.data.toULongLong() < 100);
    }
}

// Upper-case hex of the true digest fails too, so the match is case-sensitive; an unrelated digest
// or no upgrade record fails the same way.
void TestHttpFun::packageFailingItsDigestIsRemoved_data()
{
    QTest::addColumn<QString>("digest");
    const QByteArray package(3000, 'q');
    const QByteArray sha1 = QCryptographicHash::hash(package, QCryptographicHash::Sha1).toHex();
    QTest::newRow("upper case") << QString::fromLatin1(sha1.toUpper());
    QTest::newRow("other package") << QString(40, QLatin1Char('0'));
    QTest::newRow("no record") << QString();
}

// Each failing case ends with code 1008 and the downloaded file deleted.
void TestHttpFun::packageFailingItsDigestIsRemoved()
{
    QFETCH(QString, digest);
    const QByteArray package(3000, 'q');
    if (!digest.isEmpty())
        setOfferedDigest(digest);
    m_server->enqueue(FakeHttpServer::answer(package));
    download(m_server->url(), package.size());

    QTRY_VERIFY(!eventsOf(45).isEmpty());
    QCOMPARE(eventsOf(45).first().code(), 1008);
    QVERIFY(!m_root->exists("/app/update.tar"));
}

// 4097 bytes are served against an expected 4096; setDefault answers every retry the same way, so
// after five requests one final 1005 event is emitted and no file is left.
void TestHttpFun::oversizedPackageStartsOver()
{
    const QByteArray package(4097, 'r');
    m_server->setDefault(FakeHttpServer::answer(package));
    download(m_server->url(), package.size() - 1);

    QTRY_VERIFY(!eventsOf(45).isEmpty());
    QCOMPARE(eventsOf(45).size(), 1);
    QCOMPARE(eventsOf(45).first().code(), 1005);
    QCOMPARE(m_server->requests().size(), 5);
    QVERIFY(!m_root->exists("/app/update.tar"));
}

// Codes 1–99, 101–199, 201–299 and 301–399 form groups with a fallback text each, and codes
// outside any group or without a text (8, 100, 303, 1013, 1015, 2000) give only the prefix; 1011,
// 1012 and 1014 are shown without the prefix.
void TestHttpFun::resultMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("网络错误:");
    QTest::newRow("success") << 0 << prefix;
    QTest::newRow("refused") << 1 << prefix + "服务器异常";
    QTest::newRow("temporary failure") << 7 << prefix + "服务器异常";
    QTest::newRow("unnamed network code") << 8 << prefix;
    QTest::newRow("unknown network error") << 99 << prefix + "未知错误";
    QTest::newRow("between groups") << 100 << prefix;
    QTest::newRow("proxy") << 105 << prefix + "代理错误";
    QTest::newRow("unknown proxy") << 199 << prefix + "代理错误";
    QTest::newRow("not found") << 203 << prefix + "报文数据错误";
    QTest::newRow("unknown content") << 299 << prefix + "报文数据错误";
    QTest::newRow("protocol") << 302 << prefix + "协议错误";
    QTest::newRow("unknown protocol") << 399 << prefix + "协议错误";
    QTest::newRow("after protocol group") << 303 << prefix;
    QTest::newRow("1000") << 1000 << prefix + "服务器无法识别请求命令";
    QTest::newRow("1001") << 1001 << prefix + "服务器校验数据长度失败";
    QTest::newRow("1002") << 1002 << prefix + "清除服务器数据失败";
    QTest::newRow("1003") << 1003 << prefix + "仪器解压jason数据失败";
    QTest::newRow("1004") << 1004 << prefix + "仪器接受到错误的返回结果";
    QTest::newRow("1005") << 1005 << prefix + "仪器校验数据长度失败";
    QTest::newRow("1006") << 1006 << prefix + "仪器请求服务器超时";
    QTest::newRow("1007") << 1007 << prefix + "下载出错，正在重试...";
    QTest::newRow("1008") << 1008 << prefix + "校验下载文件长度错误";
    QTest::newRow("1009") << 1009 << prefix + "下载文件校验Md5错误";
    QTest::newRow("1010") << 1010 << prefix + "不存在版本更新";
    QTest::newRow("1011 alone") << 1011 << QString("服务器没有匹配到数据");
    QTest::newRow("1012 alone") << 1012 << QString("数据库没有匹配到数据");
    QTest::newRow("1013") << 1013 << prefix;
    QTest::newRow("1014 alone") << 1014 << QString("软件是最新版本！");
    QTest::newRow("1015") << 1015 << prefix;
    QTest::newRow("1016") << 1016 << prefix + "上传仪器软件版本失败！";
    QTest::newRow("2000") << 2000 << prefix;
}

void TestHttpFun::resultMessages()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QCOMPARE(m_client->getPrompString(code), message);
}

// Row names give the number each version reduces to after its first character is dropped; the
// result is true when big's number is at least small's, so "V2" (2) loses to "V1.9" (109), and an
// empty side gives false.
void TestHttpFun::comparesVersions_data()
{
    QTest::addColumn<QString>("big");
    QTest::addColumn<QString>("small");
    QTest::addColumn<bool>("result");
    QTest::newRow("equal") << "V1.2.3" << "V1.2.3" << true;
    QTest::newRow("2 against 109") << "V2" << "V1.9" << false;
    QTest::newRow("102 against 3") << "V1.2" << "V3" << true;
    QTest::newRow("first letter ignored") << "x1.0.3" << "V1.0.2" << true;
    QTest::newRow("empty big") << "" << "V1" << false;
    QTest::newRow("empty small") << "V1" << "" << false;
}

void TestHttpFun::comparesVersions()
{
    QFETCH(QString, big);
    QFETCH(QString, small);
    QFETCH(bool, result);
    QCOMPARE(m_client->compareVer(big, small), result);
}

// A missing file yields an empty string; the expected text for "abc" has 40 hex digits, the length
// of the SHA-1 digests offered for packages above.
void TestHttpFun::digestOfFile()
{
    QCOMPARE(m_client->getFileMd5("/app/missing.tar"), QString());
    QVERIFY(m_root->writeFile("/app/update.tar", "abc"));
    QCOMPARE(m_client->getFileMd5("/app/update.tar"), QString("a9993e364706816aba3e25717850c26c9cd0d89d"));
}

// Removing a record that is not in the list leaves both the list and the record untouched, and a
// result for a null record emits nothing.
void TestHttpFun::unlistedRecordIsLeftAlone()
{
    HttpFunRes stray;
    stray.m_type = 41;
    m_client->newHttpRequestRes();
    m_client->deleteHttpRequestRes(&stray);
    QCOMPARE(m_client->requests().size(), 1);
    QCOMPARE(stray.m_type, 41);
    // Signals that no listed request holds end nowhere.
    m_client->sendResultInfo(0, nullptr);
    QVERIFY(m_events.isEmpty());

    // Leaving a server screen may end every request but the single uploads.
    m_client->requests().first()->m_type = Http_pingServer;
    m_client->newHttpRequestRes()->m_type = Cmd_singleSampleUpload;
    m_client->newHttpRequestRes()->m_type = Cmd_upgradePackageDownload;
    // Removes the ping and download records but keeps the single upload, without emitting any
    // event.
    m_client->deleteAllTimelinessHttpRequestRes();
    QCOMPARE(m_client->requests().size(), 1);
    QCOMPARE(m_client->requests().first()->m_type, int(Cmd_singleSampleUpload));
    QVERIFY(m_events.isEmpty());
}

// QTRY waits and network replies need the event loop this main provides; the moc include is
// required because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestHttpFun)
#include "tst_httpfun.moc"
