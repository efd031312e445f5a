/*
 * Checks byte for byte the request bodies HttpFun builds, with every input that could vary between
 * runs pinned down. init installs a ManualClock at 2024-01-01 08:00 as the Clock source and a
 * NetInterfaces provider that reports wlan0 with m_mac, then resets Common and builds a fresh
 * client; cleanup undoes these hooks in reverse order. The small command bodies are table-driven
 * through BodyBuilder functions. The sample upload bodies are compared with expectedSample, which
 * rebuilds the one sample object of record() member by member in wire order. Other slots check
 * paging over 37 records, the escaping of texts, and the empty MAC when wlan0 is missing.
 */
#include "TestRoot.h"
#include "platform/Clock.h"
#include "platform/NetInterfaces.h"
#include "server/HttpFun.h"
#include "services/Common.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include <QtTest>

#include <functional>

using BodyBuilder = std::function<QByteArray(HttpFun *)>;
// Registers the std::function alias with the meta-type system, which QTest::addColumn and QFETCH
// need in order to carry a body builder as a data column.
Q_DECLARE_METATYPE(BodyBuilder)

// The JSON bodies of the server requests, compared byte for byte.
class TestServerBodies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fixedBodies_data();
    void fixedBodies();
    void sampleObjectOnTheWire();
    void pageTakesItsRecords_data();
    void pageTakesItsRecords();
    void escapesTexts_data();
    void escapesTexts();
    void noWlanGivesEmptyMac();

private:
    SampleInfoModel *record(const QString &key);
    static QByteArray expectedSample(const QMap<QString, QString> &changed, const QString &uploadTime);
    static QByteArray member(const QString &name, const QString &value);

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<ManualClock> m_clock;
    QScopedPointer<HttpFun> m_client;
    // The provider lambda of init reads this through `this` on every lookup, so clearing it inside
    // a slot changes what wlan0 reports from then on.
    QString m_mac = QStringLiteral("aa:bb:cc:dd:ee:ff");
};

void TestServerBodies::init()
{
    m_root.reset(new TestRoot);
    m_clock.reset(new ManualClock(QDateTime(QDate(2024, 1, 1), QTime(8, 0))));
    // Every time stamp in the bodies (data_time, upload_time) comes from this clock, which is why
    // the expected texts hold 2024-01-01 08:00:00.
    Clock::setSource(m_clock.data());
    NetInterfaces::setProvider([this](const QString &name) {
        NetInterfaceInfo info;
        // Only wlan0 is answered, and only while m_mac is non-empty; any other name, or an empty
        // m_mac, gets the NetInterfaceInfo as default-constructed.
        if (name == QLatin1String("wlan0") && !m_mac.isEmpty()) {
            info.exists = true;
            info.mac = m_mac;
        }
        return info;
    });
    // Reset before the client is built so HttpFun starts from fresh Common state;
    // noWlanGivesEmptyMac repeats the reset after emptying m_mac.
    Common::resetForTest();
    m_client.reset(new HttpFun);
}

void TestServerBodies::cleanup()
{
    // The client goes first, while the hooks it may use are still installed; the provider and the
    // clock source are cleared before m_clock is deleted, so Clock never keeps a pointer to a
    // freed clock.
    m_client.reset();
    Common::resetForTest();
    NetInterfaces::setProvider(nullptr);
    Clock::setSource(nullptr);
    m_clock.reset();
    m_root.reset();
}

// Returns a new record that the caller owns, either in a QScopedPointer or handed to the client's
// model list. Its fields give the defaults of expectedSample with six significant digits:
// m_data[1] = 2500000 is written "2.5e+06", and m_proData[0] = 23.456789 is written "23.4568".
SampleInfoModel *TestServerBodies::record(const QString &key)
{
    auto *model = new SampleInfoModel;
    model->m_key = key;
    model->m_panelType = PanelType(16);
    model->m_sampleId = QStringLiteral("S-7");
    model->m_sbtId = QStringLiteral("9");
    model->m_pieId = QStringLiteral("9");
    model->m_isDone = 2;
    model->m_result = 1;
    model->m_date = QDate(2023, 5, 1);
    model->m_time = QTime(10, 20, 30);
    model->m_ctValue = 0;
    model->m_data[0] = 987.654321;
    model->m_data[1] = 2500000;
    model->m_data[2] = 0.00001;
    model->m_proData[0] = 23.456789;
    return model;
}

QByteArray TestServerBodies::member(const QString &name, const QString &value)
{
    // Builds `"name":"value"` with no escaping, so `value` must already be in its wire form;
    // member("count", "16") gives `"count":"16"`.
    return "\"" + name.toUtf8() + "\":\"" + value.toUtf8() + "\"";
}

// The sample object of record() in its order on the wire, with `changed`
// members replaced by the given (already escaped) texts.
QByteArray TestServerBodies::expectedSample(const QMap<QString, QString> &changed, const QString &uploadTime)
{
    // The members that record() sets. Any other member of the order built below, such as data4 or
    // fitting_data2, falls back to "0" in the lookup at the end.
    QMap<QString, QString> values{{"channel", "2"},     {"ct", "0"},       {"data1", "987.654"},
                                  {"data2", "2.5e+06"}, {"data3", "1e-05"}, {"data_key", "K1"},
                                  {"fitting_data1", "23.4568"}, {"hole_num", "9"}, {"result", "1"},
                                  {"sample_id", "S-7"}, {"test_time", "2023-05-01 10:20:30"},
                                  {"test_type", "16"},  {"upload_time", uploadTime}};
    for (auto it = changed.begin(); it != changed.end(); ++it)
        values[it.key()] = it.value();

    QStringList curve;  // data1, data10 .. data19, data2, data20 .. data29, ...
    // For each tens digit from 1 to 4, the loop adds the digit itself and then its ten two-digit
    // numbers; the bound of 40 stops the fourth run right after "40". The digits 5 to 9 follow, 40
    // names in all.
    for (int tens = 1; tens <= 4; ++tens) {
        curve << QString::number(tens);
        for (int i = tens * 10; i < tens * 10 + 10 && i <= 40; ++i)
            curve << QString::number(i);
    }
    for (int i = 5; i <= 9; ++i)
        curve << QString::number(i);

    // The result is the byte order of the member names: data_key follows data9 because '_' sorts
    // after the digits, and every fitting_data member follows the data members.
    QStringList order{"channel", "ct"};
    for (const QString &n : curve)
        order << "data" + n;
    order << "data_key";
    for (const QString &n : curve)
        order << "fitting_data" + n;
    order << "hole_num" << "result" << "sample_id" << "test_time" << "test_type" << "upload_time";

    QByteArrayList members;
    for (const QString &name : order)
        members << member(name, values.value(name, "0"));
    return "{" + members.join(',') + "}";
}

void TestServerBodies::fixedBodies_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<BodyBuilder>("build");
    QTest::addColumn<QByteArray>("expected");

    using Build = BodyBuilder;
    // Each expected body is the object followed by a newline, with its members in the byte order
    // of their names.
    QTest::newRow("ping, no serial") << QString() << Build([](HttpFun *c) { return c->getPingBody(); })
                                     << QByteArray("{\"cmd\":\"ping\",\"device_serial\":\"\"}\n");
    QTest::newRow("ping") << "SN-1" << Build([](HttpFun *c) { return c->getPingBody(); })
                          << QByteArray("{\"cmd\":\"ping\",\"device_serial\":\"SN-1\"}\n");
    QTest::newRow("sample count")
        << "SN-1" << Build([](HttpFun *c) { return c->getSampleInfoDownloadBody("2024-05-01"); })
        << QByteArray("{\"cmd\":\"download_data\",\"data_time\":\"2024-05-01\",\"data_type\":\"sample_info\","
                      "\"device_serial\":\"SN-1\"}\n");
    // Start 40 and count 20 go out as the strings start_id and data_count.
    QTest::newRow("sample download page")
        << "SN-1" << Build([](HttpFun *c) { return c->getSampleDownloadBody(40, 20, "2024-05-01"); })
        << QByteArray("{\"cmd\":\"download_data\",\"data_count\":\"20\",\"data_time\":\"2024-05-01\","
                      "\"data_type\":\"sample\",\"device_serial\":\"SN-1\",\"start_id\":\"40\"}\n");
    QTest::newRow("update package query")
        << "SN-1" << Build([](HttpFun *c) { return c->getUpgradePackageInfoDownloadBody(); })
        << QByteArray("{\"cmd\":\"download_data\",\"data_type\":\"upgrade_package_info\",\"device_serial\":\"SN-1\","
                      "\"project\":\"TQ48_KT\"}\n");
    QTest::newRow("clear server samples")
        << "SN-1" << Build([](HttpFun *c) { return c->getClearServerSampleBody(); })
        << QByteArray("{\"cmd\":\"clear_data\",\"data_type\":\"sample\",\"device_serial\":\"SN-1\"}\n");
    QTest::newRow("version report")
        << "SN-1" << Build([](HttpFun *c) { return c->getUploadDeviceVersionBody(); })
        << QByteArray("{\"cmd\":\"upload_data\",\"data_type\":\"device_info\",\"device_serial\":\"SN-1\","
                      "\"project\":\"TQ48_KT\",\"version\":\"V1.0.2.2\"}\n");
}

void TestServerBodies::fixedBodies()
{
    QFETCH(QString, serial);
    QFETCH(BodyBuilder, build);
    QFETCH(QByteArray, expected);
    // The serial is set directly on the client, so each row's body carries that row's serial.
    m_client->m_deviceSerial = serial;
    QCOMPARE(build(m_client.data()), expected);
    // Checks the literal itself: with an empty serial, `{"cmd":"ping","device_serial":""}` plus
    // its newline is 34 bytes.
    if (serial.isEmpty())
        QCOMPARE(expected.size(), 34);
}

void TestServerBodies::sampleObjectOnTheWire()
{
    m_client->m_deviceSerial = QStringLiteral("SN-1");
    QScopedPointer<SampleInfoModel> single(record("K1"));
    // With no changed members and the clock's time as upload time, this is record("K1") as the
    // client should write it.
    const QByteArray sample = expectedSample({}, "2024-01-01 08:00:00");
    // %1 marks where a page body puts its count member; a single upload has none. data_time and
    // device_mac come from the clock and from the wlan0 provider.
    const QByteArray envelope = "{\"cmd\":\"upload_data\",%1\"data_time\":\"2024-01-01 08:00:00\","
                                "\"data_type\":\"sample\",\"device_mac\":\"aa:bb:cc:dd:ee:ff\","
                                "\"device_serial\":\"SN-1\",\"sample\":[";

    // The measure screen hands its copy over as a pointer or as its address.
    const QByteArray singleBody = QByteArray(envelope).replace("%1", "") + sample + "]}\n";
    // The same body must come from a typed pointer in the QVariant and from the pointer's address
    // stored as a quintptr.
    QCOMPARE(m_client->getSingleSampleUploadBody(QVariant::fromValue(single.data())), singleBody);
    QCOMPARE(m_client->getSingleSampleUploadBody(QVariant::fromValue(quintptr(single.data()))), singleBody);

    // A page holding the same record differs only by its count.
    m_client->m_pSampleAccess->m_modelList << record("K1");
    // The page reads its records from the client's sample access list; with a total of 1 and start
    // 0, the count is "1" although the page size is 16.
    m_client->m_uploadTotal = 1;
    QCOMPARE(m_client->getSampleUploadBody(0, 16),
             QByteArray(envelope).replace("%1", "\"count\":\"1\",") + sample + "]}\n");
}

void TestServerBodies::pageTakesItsRecords_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("keys");
    // The count member is the number of records left from the start, at most 16: 37 − 0 is capped
    // at 16, 37 − 32 gives 5, 37 − 37 gives 0, and 37 − 38 gives -1.
    QTest::newRow("first page") << 0 << "16" << QStringList{"R0", "R1", "R15"};
    QTest::newRow("last page") << 32 << "5" << QStringList{"R32", "R33", "R34", "R35", "R36"};
    QTest::newRow("at the end") << 37 << "0" << QStringList();
    QTest::newRow("beyond the end") << 38 << "-1" << QStringList();
}

void TestServerBodies::pageTakesItsRecords()
{
    QFETCH(int, start);
    QFETCH(QString, count);
    QFETCH(QStringList, keys);
    for (int i = 0; i < 37; ++i) {
        SampleInfoModel *model = record(QStringLiteral("R%1").arg(i));
        // Each record's run time is 10:00 plus its index in seconds, so the test_time of the
        // page's first record (10:00:32 for start 32) shows which record the page began with.
        model->m_time = QTime(10, 0).addSecs(i);
        m_client->m_pSampleAccess->m_modelList << model;
    }
    m_client->m_uploadTotal = 37;
    // Differs from every start passed in; the check after the call shows that getSampleUploadBody
    // pages by its argument and leaves m_uploadPos at 5.
    m_client->m_uploadPos = 5;

    const QByteArray body = m_client->getSampleUploadBody(start, 16);
    QVERIFY(body.contains(member("count", count)));
    QCOMPARE(m_client->m_uploadPos, 5);
    if (keys.isEmpty()) {
        // An empty page writes the sample member as null instead of an empty array.
        QVERIFY(body.endsWith("\"sample\":null}\n"));
        return;
    }
    // Each sample object holds exactly one data_key member, so counting those members counts the
    // objects.
    const int objects = body.count("\"data_key\"");
    QCOMPARE(objects, count.toInt());
    for (const QString &key : keys)
        QVERIFY2(body.contains(member("data_key", key)), qPrintable(key));
    // One upload time for the whole page, equal to the envelope's; the run times differ.
    QCOMPARE(body.count(member("upload_time", "2024-01-01 08:00:00")), objects);
    QVERIFY(body.contains(member("data_time", "2024-01-01 08:00:00")));
    QVERIFY(body.contains(member("test_time", QStringLiteral("2023-05-01 10:00:%1").arg(start % 60, 2, 10, QChar('0')))));
}

void TestServerBodies::escapesTexts_data()
{
    QTest::addColumn<QString>("sampleId");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("nullDate");
    QTest::addColumn<QByteArray>("expectedId");
    QTest::addColumn<QByteArray>("expectedKey");
    QTest::addColumn<QByteArray>("expectedTime");

    QTest::newRow("chinese identifier") << QStringLiteral("猫样本") << "K1" << false
                                        << QByteArray("\\u732b\\u6837\\u672c") << QByteArray("K1")
                                        << QByteArray("2023-05-01 10:20:30");
    // A character beyond the basic plane is written as its UTF-16 surrogate pair, each half
    // escaped on its own.
    QTest::newRow("beyond the basic plane") << QStringLiteral("a\U0001F600") << "K1" << false
                                            << QByteArray("a\\ud83d\\ude00") << QByteArray("K1")
                                            << QByteArray("2023-05-01 10:20:30");
    QTest::newRow("quotes and controls") << QStringLiteral("a\"b\\c\td\x01") << "K1" << false
                                         << QByteArray("a\\\"b\\\\c\\td\\u0001") << QByteArray("K1")
                                         << QByteArray("2023-05-01 10:20:30");
    // Unlike the sample id, the key's character outside Latin-1 comes out as '?' instead of an
    // escape.
    QTest::newRow("key outside latin-1") << "S-7" << QStringLiteral("K中1") << false << QByteArray("S-7")
                                         << QByteArray("K?1") << QByteArray("2023-05-01 10:20:30");
    // A null date and a null time give a test_time of a single space.
    QTest::newRow("no date and time") << "S-7" << "K1" << true << QByteArray("S-7") << QByteArray("K1")
                                      << QByteArray(" ");
}

void TestServerBodies::escapesTexts()
{
    QFETCH(QString, sampleId);
    QFETCH(QString, key);
    QFETCH(bool, nullDate);
    QFETCH(QByteArray, expectedId);
    QFETCH(QByteArray, expectedKey);
    QFETCH(QByteArray, expectedTime);
    QScopedPointer<SampleInfoModel> model(record(key));
    model->m_sampleId = sampleId;
    if (nullDate) {
        model->m_date = QDate();
        model->m_time = QTime();
    }
    const QByteArray body = m_client->getSingleSampleUploadBody(QVariant::fromValue(model.data()));
    // Prints the whole body when the sample id does not match.
    QVERIFY2(body.contains("\"sample_id\":\"" + expectedId + "\""), body.constData());
    QVERIFY(body.contains("\"data_key\":\"" + expectedKey + "\""));
    QVERIFY(body.contains("\"test_time\":\"" + expectedTime + "\""));
}

void TestServerBodies::noWlanGivesEmptyMac()
{
    // From here on, the provider reports wlan0 as missing; Common is reset again, as in init,
    // before the body is built.
    m_mac.clear();
    Common::resetForTest();
    QScopedPointer<SampleInfoModel> model(record("K1"));
    QVERIFY(m_client->getSingleSampleUploadBody(QVariant::fromValue(model.data())).contains("\"device_mac\":\"\""));
}

QTEST_GUILESS_MAIN(TestServerBodies)
#include "tst_serverbodies.moc"
