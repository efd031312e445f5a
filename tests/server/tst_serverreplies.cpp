/*
 * Drives HttpFun's handling of server replies without a network. request() creates a request
 * through the client, and handle() calls the client's slot_RequestResultDeal directly with a
 * canned reply, so one call is one answer. Every signal_sendHttpEvent goes into m_events. The last
 * event of a request carries a list whose first element is the result code and whose second is its
 * prompt text. answerUntilResult repeats one reply until that result arrives and reports how many
 * re-sends the client made, which separates failures the client retries from results given at
 * once. Tests that store downloads call startDatabase, which rebuilds the client once the sample
 * table exists.
 */
#include "TestRoot.h"
#include "server/HttpFun.h"
#include "server/UpgradeInfo.h"
#include "services/Common.h"
#include "storage/SampleInfoModel.h"
#include "tests/storage/StorageFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QtTest>

namespace {

// One recorded signal_sendHttpEvent: the event id and its payload, which is a list for results and
// a plain number for progress events.
struct Event
{
    int id;
    QVariant data;
    // Reads the code from the first list element; a payload that is not a list gives 0.
    int code() const { return data.toList().value(0).toInt(); }
};

QByteArray json(const QJsonObject &object)
{
    // Compact JSON without a trailing newline; QJsonObject keeps its keys sorted, so the text does
    // not depend on the order written in an initializer.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A complete downloaded sample element. dataN is N × 10.5 and fitting_dataN is N × 2 for N from 1
// to 40, so data2 is "21" and fitting_data40 is "80", the values downloadStoresSamples finds in
// the table.
QJsonObject sampleElement(const QString &key, const QString &testTime = QStringLiteral("2023-05-01 10:20:30"),
                          const QString &sampleId = QStringLiteral("S-1"))
{
    QJsonObject element{{"data_key", key},    {"test_type", "16"},     {"ct", "23.5"},
                        {"sample_id", sampleId}, {"hole_num", "9"},    {"channel", "2"},
                        {"result", "1"},      {"test_time", testTime}, {"upload_time", "2024-01-01 08:00:00"}};
    for (int i = 1; i <= 40; ++i) {
        element.insert(QStringLiteral("data%1").arg(i), QString::number(i * 10.5));
        element.insert(QStringLiteral("fitting_data%1").arg(i), QString::number(i * 2));
    }
    return element;
}

QByteArray downloadReply(const QJsonArray &samples)
{
    // A sample page with the ack, data_type and empty device_serial that the envelope checks
    // accept, and `samples` as its array.
    return json({{"ack", "download_data"}, {"data_type", "sample"}, {"device_serial", ""}, {"sample", samples}});
}

// A body that is not JSON at all, like an HTML page.
const QByteArray kNotJson = "<html>busy</html>";

} // namespace

// Replies of the server: envelopes, confirmations, retries, paging, stored
// downloads and the offered update package.
class TestServerReplies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void repliesGiveCodes_data();
    void repliesGiveCodes();
    void sampleCountHandsOverRequest();
    void uploadPagesOn_data();
    void uploadPagesOn();
    void failuresCountOverAllPages();
    void offeredPackageIsStored_data();
    void offeredPackageIsStored();
    void downloadStoresSamples();
    void downloadKeepsStoredElementsOfFailedPage_data();
    void downloadKeepsStoredElementsOfFailedPage();
    void downloadFromClientThreadStoresOnDatabaseThread();

private:
    HttpFunRes *request(int type);
    // Hands `reply` to the request's handler until its result event comes;
    // the number of re-sends made by then.
    int answerUntilResult(HttpFunRes *res, const QByteArray &reply);
    int handle(HttpFunRes *res, const QByteArray &reply);
    void startDatabase();

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<StorageFixture> m_db;
    QScopedPointer<HttpFun> m_client;
    // Filled in emission order by the connection made in init.
    QList<Event> m_events;
};

void TestServerReplies::init()
{
    m_root.reset(new TestRoot);
    m_client.reset(new HttpFun);
    m_events.clear();
    // The recorder runs on this test's thread, so events from a client on another thread arrive
    // queued; downloadFromClientThreadStoresOnDatabaseThread relies on this.
    connect(m_client.data(), &HttpFun::signal_sendHttpEvent, this,
            [this](int id, QVariant data) { m_events.append({id, data}); });
}

void TestServerReplies::cleanup()
{
    m_client.reset();
    m_db.reset();
    UpgradeInfo::resetForTest();
    Common::resetForTest();
    m_root.reset();
}

void TestServerReplies::startDatabase()
{
    // The client is dropped before the fixture and the table are made. init() then builds a new
    // client, reconnects the recorder and clears m_events.
    m_client.reset();
    m_db.reset(new StorageFixture);
    SampleInfoAccess access;
    access.createTable();
    init();
}

HttpFunRes *TestServerReplies::request(int type)
{
    // The client tracks the new request, and requests() lists it until the handler ends it;
    // repliesGiveCodes checks this after every result.
    HttpFunRes *res = m_client->newHttpRequestRes();
    res->m_type = type;
    m_client->setBody("{}", res);
    // Every re-send goes nowhere: the test drives the replies itself.
    res->m_isPost = 1;
    return res;
}

int TestServerReplies::handle(HttpFunRes *res, const QByteArray &reply)
{
    // A direct invocation runs the handler on the calling thread before returning, so each call is
    // exactly one reply. The return value tells whether the slot was found and called.
    return QMetaObject::invokeMethod(m_client.data(), "slot_RequestResultDeal", Qt::DirectConnection,
                                     Q_ARG(int, res->m_type), Q_ARG(QVariant, QVariant(reply)),
                                     Q_ARG(QVariant, QVariant::fromValue(res)));
}

int TestServerReplies::answerUntilResult(HttpFunRes *res, const QByteArray &reply)
{
    const int before = m_events.size();
    int resends = 0;
    // At most ten replies. m_retryCount is read before each handle, so the value returned is the
    // count the client had before the reply that produced the result: four failures followed by a
    // fifth reply with the result give 4, and a reply answered at once gives 0.
    for (int attempt = 0; attempt < 10 && m_events.size() == before; ++attempt) {
        resends = res->m_retryCount;
        handle(res, reply);
    }
    return resends;
}

void TestServerReplies::repliesGiveCodes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("resends");
    QTest::addColumn<int>("code");

    // A re-send count of 0 with code 0 means success at once. A count of 4 with a non-zero code
    // means a failure reported on the fifth reply, after four re-sends.
    QTest::newRow("ping confirmed") << 41 << json({{"ack", "re:ping!"}, {"device_serial", ""}}) << 0 << 0;
    QTest::newRow("ping not json") << 41 << kNotJson << 0 << 0;
    // Members must be strings: a serial that is missing, or given as the number 5 two rows below,
    // fails the envelope with 1004.
    QTest::newRow("ping without serial") << 41 << json({{"ack", "ping"}}) << 4 << 1004;
    QTest::newRow("ping ack without ping") << 41 << json({{"ack", "pong"}, {"device_serial", ""}}) << 4 << 1001;
    QTest::newRow("member as number") << 41 << json({{"ack", "ping"}, {"device_serial", 5}}) << 4 << 1004;
    // An ack of "bad cmd" or "cmd" that comes with a result member gives 1000 for either request
    // type; without a result member (three rows below), the envelope checks decide instead.
    QTest::newRow("unknown command") << 41 << json({{"ack", "bad cmd"}, {"result", "?"}}) << 4 << 1000;
    QTest::newRow("unknown command to package query")
        << 42 << json({{"ack", "cmd"}, {"result", "x"}, {"device_serial", ""}}) << 4 << 1000;
    QTest::newRow("cmd without result: envelope decides") << 41 << json({{"ack", "cmd"}}) << 4 << 1004;
    QTest::newRow("top level an array") << 41 << QByteArray("[1,2]") << 4 << 1004;
    QTest::newRow("top level null") << 41 << QByteArray("null") << 4 << 1004;

    // The confirmed upload reply; each row below changes one member of it: a failed result gives
    // 1001, a missing count gives 1004.
    const QJsonObject upload{{"ack", "upload_data"}, {"data_type", "sample"}, {"result", "success"},
                             {"device_serial", ""}, {"count", "1"}};
    QJsonObject refused = upload;
    refused.insert("result", "failed");
    QJsonObject noCount = upload;
    noCount.remove("count");
    QTest::newRow("single upload confirmed") << 38 << json(upload) << 0 << 0;
    QTest::newRow("single upload refused") << 38 << json(refused) << 4 << 1001;
    QTest::newRow("upload without count") << 37 << json(noCount) << 4 << 1004;
    // Unlike a ping, an upload or a part upload answered with non-JSON counts as a failure and
    // ends with 1003.
    QTest::newRow("upload not json") << 37 << kNotJson << 4 << 1003;
    QTest::newRow("part upload not json") << 52 << kNotJson << 4 << 1003;

    const QJsonObject clear{{"ack", "clear_data"}, {"data_type", "sample"}, {"result", "success"},
                            {"device_serial", ""}};
    QJsonObject clearFailed = clear;
    clearFailed.insert("result", "error");
    QTest::newRow("clear confirmed") << 48 << json(clear) << 0 << 0;
    QTest::newRow("clear refused") << 48 << json(clearFailed) << 4 << 1002;
    QTest::newRow("clear not json is no success") << 48 << kNotJson << 4 << 1003;

    const QJsonObject version{{"ack", "upload_data"}, {"data_type", "device_info"}, {"result", "success"},
                              {"device_serial", ""}};
    QJsonObject versionFailed = version;
    // A version report confirmed for another data_type is refused with 1016, while a non-JSON
    // answer ends it at once with 0.
    versionFailed.insert("data_type", "sample");
    QTest::newRow("version report confirmed") << 54 << json(version) << 0 << 0;
    QTest::newRow("version report refused") << 54 << json(versionFailed) << 4 << 1016;
    QTest::newRow("version report not json") << 54 << kNotJson << 0 << 0;

    const QJsonObject info{{"ack", "download_data"}, {"data_type", "sample_info"}, {"device_serial", ""}};
    // Wraps a count value into the sample_info object of an otherwise valid reply.
    auto withCount = [info](const QJsonValue &count) {
        QJsonObject reply = info;
        reply.insert("sample_info", QJsonObject{{"count", count}});
        return json(reply);
    };
    // A count of "0", and a text that is no integer, both end the request at once with 1011; the
    // number 12 in place of a string is an envelope failure, retried until 1004.
    QTest::newRow("no samples on server") << 39 << withCount("0") << 0 << 1011;
    QTest::newRow("count no integer") << 39 << withCount("many") << 0 << 1011;
    QTest::newRow("count as number") << 39 << withCount(12) << 4 << 1004;
    QTest::newRow("sample info missing") << 39 << json(info) << 4 << 1004;
    QTest::newRow("sample info not an object") << 39 << json({{"ack", "download_data"}, {"data_type", "sample_info"},
                                                               {"device_serial", ""}, {"sample_info", 3}})
                                               << 4 << 1004;
    QTest::newRow("sample count not json") << 39 << kNotJson << 4 << 1003;

    QTest::newRow("download not json is no success") << 40 << kNotJson << 4 << 1003;
    // A sample member of another shape (0 here, an object in the next row) is an envelope failure;
    // an element that is not an object, or that lacks ct, gives 1003.
    QTest::newRow("download not confirmed")
        << 40 << json({{"ack", "download_data"}, {"data_type", "other"}, {"device_serial", ""}, {"sample", 0}}) << 4
        << 1004;
    QTest::newRow("download sample an object")
        << 40 << json({{"ack", "download_data"}, {"data_type", "sample"}, {"device_serial", ""}, {"sample", QJsonObject()}})
        << 4 << 1004;
    QTest::newRow("download element no object") << 40 << downloadReply({1}) << 4 << 1003;
    QJsonObject noCt = sampleElement("K1");
    noCt.remove("ct");
    QTest::newRow("download element incomplete") << 40 << downloadReply({noCt}) << 4 << 1003;
}

void TestServerReplies::repliesGiveCodes()
{
    QFETCH(int, type);
    QFETCH(QByteArray, reply);
    QFETCH(int, resends);
    QFETCH(int, code);
    HttpFunRes *res = request(type);

    // Only the final reply produces an event; earlier failures are re-sent without one.
    QCOMPARE(answerUntilResult(res, reply), resends);
    QCOMPARE(m_events.size(), 1);
    QCOMPARE(m_events.first().id, type);
    QCOMPARE(m_events.first().code(), code);
    // The event's second element is the client's prompt text for that code.
    QCOMPARE(m_events.first().data.toList().value(1).toString(), m_client->getPrompString(code));
    // Every ending, success or failure, removes the request from the client's list.
    QVERIFY(m_client->requests().isEmpty());
}

void TestServerReplies::sampleCountHandsOverRequest()
{
    HttpFunRes *res = request(39);
    // A positive count produces no result event, unlike the empty counts in repliesGiveCodes, yet
    // the request still leaves the client's list.
    handle(res, json({{"ack", "download_data"}, {"data_type", "sample_info"}, {"device_serial", ""},
                      {"sample_info", QJsonObject{{"count", "12"}}}}));
    QVERIFY(m_events.isEmpty());
    QVERIFY(m_client->requests().isEmpty());
}

void TestServerReplies::uploadPagesOn_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("progress");
    QTest::addColumn<int>("replies");
    // With 40 records at 16 per page, pages start at 0, 16 and 32, so three confirmations end the
    // upload. Progress events (id 43) come only for type 37, and not when a single reply ends it.
    QTest::newRow("three pages") << 37 << 40 << QList<int>{0, 40} << 3;
    QTest::newRow("part upload, no progress") << 52 << 40 << QList<int>() << 3;
    QTest::newRow("nothing to send") << 37 << 0 << QList<int>() << 1;
    QTest::newRow("exactly one page") << 37 << 16 << QList<int>() << 1;
}

void TestServerReplies::uploadPagesOn()
{
    QFETCH(int, type);
    QFETCH(int, total);
    QFETCH(QList<int>, progress);
    QFETCH(int, replies);
    // The client's list holds `total` records keyed K0, K1 and so on, so a page's first key equals
    // its start position.
    for (int i = 0; i < total; ++i) {
        auto *model = new SampleInfoModel;
        model->m_key = QStringLiteral("K%1").arg(i);
        m_client->m_pSampleAccess->m_modelList << model;
    }
    m_client->m_uploadTotal = total;
    // Paging starts from the first record.
    m_client->m_uploadPos = 0;
    HttpFunRes *res = request(type);
    const QByteArray confirmed = json({{"ack", "upload_data"}, {"data_type", "sample"}, {"result", "success"},
                                       {"device_serial", ""}, {"count", "16"}});

    QStringList firstKeys;
    int sent = 0;
    // Answers until the result of this request type arrives; the guard fails the test after ten
    // replies instead of looping forever.
    while (m_events.isEmpty() || m_events.last().id != type) {
        QVERIFY(sent < 10);
        handle(res, confirmed);
        ++sent;
        // If the request is still listed, the client re-sent it with the next page's body instead
        // of ending it.
        if (m_client->requests().contains(res)) {
            // The next page went out with the body of its records.
            QVERIFY(res->m_body.contains("\"data_key\":\"K" + QByteArray::number(m_client->m_uploadPos) + "\""));
            // A new page starts with no re-sends counted.
            QCOMPARE(res->m_retryCount, 0);
        }
    }
    QCOMPARE(sent, replies);
    QList<int> seen;
    // Every event before the result is a progress event.
    for (int i = 0; i + 1 < m_events.size(); ++i) {
        QCOMPARE(m_events.at(i).id, 43);
        seen << m_events.at(i).data.toInt();
    }
    QCOMPARE(seen, progress);
    QCOMPARE(m_events.last().code(), 0);
}

void TestServerReplies::failuresCountOverAllPages()
{
    startDatabase();
    // 45 samples at 20 per page: the confirmed empty page at start 0 moves the position to 20.
    m_client->m_downloadTotal = 45;
    m_client->m_downloadDate = QStringLiteral("2024-05-01");
    HttpFunRes *res = request(40);

    // Two failures on the first page, then a confirmed page.
    handle(res, kNotJson);
    handle(res, kNotJson);
    handle(res, downloadReply({}));
    QCOMPARE(m_client->m_downloadPos, 20);
    // The re-sent body asks for the next page, from 20 on, for the date set above.
    QVERIFY(res->m_body.contains("\"start_id\":\"20\""));
    QVERIFY(res->m_body.contains("\"data_time\":\"2024-05-01\""));
    handle(res, kNotJson);
    handle(res, kNotJson);
    // Four failures so far and only the progress event of the confirmed page; the fifth failure
    // below ends the request, so the failure count did not restart with the new page.
    QVERIFY(m_events.size() == 1 && m_events.first().id == 44);
    handle(res, kNotJson);  // the fifth failure of the request
    QCOMPARE(m_events.size(), 2);
    QCOMPARE(m_events.last().id, 40);
    QCOMPARE(m_events.last().code(), 1003);
}

void TestServerReplies::offeredPackageIsStored_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("withMd5");
    QTest::addColumn<int>("resends");
    QTest::addColumn<int>("code");
    // Only the first row is accepted. An offer that is equal or not newer ends at once with 1014;
    // another project gives 1010 and a missing md5 gives 1003, both after re-sends.
    QTest::newRow("newer") << "V1.0.3.0.1" << "TQ48_KT_A" << true << 0 << 0;
    QTest::newRow("same, last part ignored") << "V1.0.2.2.9" << "TQ48_KT" << true << 0 << 1014;
    QTest::newRow("one part fewer") << "V1.0.2.3" << "TQ48_KT" << true << 0 << 1014;
    QTest::newRow("foreign project") << "V1.0.3.0.1" << "TQ12" << true << 4 << 1010;
    QTest::newRow("without md5") << "V1.0.3.0.1" << "TQ48_KT" << false << 4 << 1003;
}

void TestServerReplies::offeredPackageIsStored()
{
    QFETCH(QString, version);
    QFETCH(QString, project);
    QFETCH(bool, withMd5);
    QFETCH(int, resends);
    QFETCH(int, code);
    // Every member of the offered package is a string; md5 is added depending on the row.
    QJsonObject package{{"version", version},        {"project", project},     {"property", "full"},
                        {"file_path", "/p.tar"},     {"file_size", "4096"},     {"upload_time", "2024-01-01"},
                        {"create_user_id", "7"}};
    if (withMd5)
        package.insert("md5", "0123456789abcdef0123456789abcdef01234567");
    const QByteArray reply = json({{"ack", "download_data"}, {"data_type", "upgrade_package_info"},
                                   {"device_serial", ""}, {"upgrade_package_info", package}});

    QCOMPARE(answerUntilResult(request(42), reply), resends);
    QCOMPARE(m_events.last().code(), code);
    // Dropping the UpgradeInfo instance makes the checks below read what reached the file rather
    // than what stayed in memory.
    UpgradeInfo::resetForTest();
    const QString stored = m_root->readFile("/app/config/upgradeInfo.ini");
    // The refused rows that offer V1.0.3.0.1 show that nothing of a refused offer is written to
    // the file.
    QCOMPARE(stored.contains("V1.0.3.0.1"), code == 0);
    if (code == 0) {
        QCOMPARE(UpgradeInfo::GetInstance()->getUpdatePackageVerInfo(0), version);
        QCOMPARE(UpgradeInfo::GetInstance()->getUpdatePackageFileSizeInfo(0), quint32(4096));
    }
}

void TestServerReplies::downloadStoresSamples()
{
    startDatabase();
    // A row the device already holds, under the key OLD.
    QVERIFY(m_db->exec("INSERT INTO SampleInfoTable(Key, SampleId, isDone) VALUES('OLD', 'kept', 1)"));
    m_client->m_downloadTotal = 45;
    HttpFunRes *res = request(40);

    // The element keyed OLD collides with the stored row; the stored sample id stays, so the
    // download does not overwrite a stored key. K1 brings a sample id outside ASCII.
    handle(res, downloadReply({sampleElement("OLD"), sampleElement("K1", "2023-05-01 10:20:30", "猫样本")}));
    QCOMPARE(m_db->scalar("SELECT SampleId FROM SampleInfoTable WHERE Key='OLD'").toString(), QString("kept"));
    QCOMPARE(m_db->scalar("SELECT SampleId FROM SampleInfoTable WHERE Key='K1'").toString(), QString("猫样本"));
    // Date and time are stored as digits only: 2023-05-01 10:20:30 becomes 20230501 and 102030.
    QCOMPARE(m_db->scalar("SELECT date || time FROM SampleInfoTable WHERE Key='K1'").toString(),
             QString("20230501102030"));
    QCOMPARE(m_db->scalar("SELECT SBTId || '/' || PIEId || '/' || isDone || '/' || Result || '/' || PanelType "
                          "FROM SampleInfoTable WHERE Key='K1'").toString(),
             QString("9/9/2/1/16"));
    // From sampleElement: data2 = 2 × 10.5 = 21, ct is 23.5, and fitting_data40 = 40 × 2 = 80.
    QCOMPARE(m_db->scalar("SELECT data2 || '/' || ctvalue || '/' || prodata40 FROM SampleInfoTable WHERE Key='K1'")
                 .toString(),
             QString("21/23.5/80"));

    // Two more pages: one with K2, then an empty one that ends the download.
    handle(res, downloadReply({sampleElement("K2")}));
    handle(res, downloadReply({}));
    // Two progress events and then the result with code 0; the table holds OLD, K1 and K2.
    QCOMPARE(m_events.size(), 3);
    QCOMPARE(m_events.at(0).id, 44);
    QCOMPARE(m_events.at(0).data.toInt(), 0);
    QCOMPARE(m_events.at(1).data.toInt(), 44);
    QCOMPARE(m_events.at(2).id, 40);
    QCOMPARE(m_events.at(2).code(), 0);
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM SampleInfoTable").toInt(), 3);
}

void TestServerReplies::downloadKeepsStoredElementsOfFailedPage_data()
{
    QTest::addColumn<QString>("testTime");
    QTest::newRow("date alone") << "2023-05-01";
    QTest::newRow("slashes") << "2023/05/01 10:20:30";
    QTest::newRow("short time") << "2023-05-01 10:20";
}

void TestServerReplies::downloadKeepsStoredElementsOfFailedPage()
{
    QFETCH(QString, testTime);
    startDatabase();
    // The page whose second element has a malformed test_time fails with 1003 after four re-sends.
    m_client->m_downloadTotal = 10;
    HttpFunRes *res = request(40);

    QCOMPARE(answerUntilResult(res, downloadReply({sampleElement("K1"), sampleElement("K2", testTime)})), 4);
    QCOMPARE(m_events.last().code(), 1003);
    // K1 was stored before K2 was refused, and it is kept; the five tries store it only once.
    QCOMPARE(m_db->column("SELECT Key FROM SampleInfoTable"), QStringList{"K1"});
}

void TestServerReplies::downloadFromClientThreadStoresOnDatabaseThread()
{
    startDatabase();
    QThread thread;
    m_client->m_downloadTotal = 10;
    // From here on, the client's slots run on the worker thread.
    m_client->moveToThread(&thread);
    thread.start();

    // Queued to the client, so both request() and handle() run on the worker thread.
    QMetaObject::invokeMethod(m_client.data(), [this] {
        handle(request(40), downloadReply({sampleElement("K1"), sampleElement("K2")}));
    }, Qt::QueuedConnection);
    // The event is queued back to this thread, so QTRY_COMPARE spins the event loop until it
    // arrives.
    QTRY_COMPARE(m_events.size(), 1);
    QCOMPARE(m_events.first().code(), 0);
    QCOMPARE(m_db->column("SELECT Key FROM SampleInfoTable ORDER BY Key"), (QStringList{"K1", "K2"}));

    // moveToThread has to be called from the object's current thread, so the move back runs on the
    // worker and blocks until done; cleanup then deletes the client on the main thread.
    QMetaObject::invokeMethod(m_client.data(), [this] { m_client->moveToThread(qApp->thread()); },
                              Qt::BlockingQueuedConnection);
    // The thread is stopped and joined before the QThread object leaves scope, since destroying a
    // running QThread is an error.
    thread.quit();
    thread.wait();
}

QTEST_GUILESS_MAIN(TestServerReplies)
#include "tst_serverreplies.moc"
