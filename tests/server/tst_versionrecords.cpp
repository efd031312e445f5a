/*
 * Checks three version records: UpgradeInfo, which keeps the offered package under the OtaInfo
 * group of /app/config/upgradeInfo.ini; Tq48OtaInfo, whose getters read info_tq48.ini and write a
 * default when a key is missing; and VersionNumber::value, which turns dotted version text into
 * one number. Each test gets a fresh TestRoot, and cleanup resets both singletons so that state
 * set by one test, such as a changed file path, does not reach the next. Stored values are read
 * back through a QSettings opened on the file under the test root.
 */
#include "TestRoot.h"
#include "server/Tq48OtaInfo.h"
#include "server/UpgradeInfo.h"
#include "server/VersionNumber.h"

#include <QSettings>
#include <QtTest>

// The offered-package record, the software-set version record and the
// version numbers both are compared by.
class TestVersionRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storesOfferedPackageInGroup();
    void refusesPackageOfWrongLength_data();
    void refusesPackageOfWrongLength();
    void readsPackageSize_data();
    void readsPackageSize();
    void otherIndexUsesTopLevel();
    void gettersWriteDefaults_data();
    void gettersWriteDefaults();
    void followsFilePathForEveryUser();
    void versionValues_data();
    void versionValues();

private:
    // The eight fields in the order of the stored keys; only the size, the sixth, varies between
    // rows.
    QStringList package(const QString &size = QStringLiteral("4096"));
    // Kept in m_file so the returned pointer stays valid; each call replaces the previous settings
    // object, and cleanup drops it before the root goes.
    QSettings *file(const QString &absPath);

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<QSettings> m_file;
};

void TestVersionRecords::init()
{
    m_root.reset(new TestRoot);
}

void TestVersionRecords::cleanup()
{
    m_file.reset();
    UpgradeInfo::resetForTest();
    Tq48OtaInfo::resetForTest();
    m_root.reset();
}

QStringList TestVersionRecords::package(const QString &size)
{
    return {"V1.0.3.0", "0123456789abcdef0123456789abcdef01234567", "TQ48_KT", "full", "/ota/pkg.tar", size,
            "2024-05-01 10:00:00", "17"};
}

QSettings *TestVersionRecords::file(const QString &absPath)
{
    m_file.reset(new QSettings(m_root->path(absPath), QSettings::IniFormat));
    return m_file.data();
}

void TestVersionRecords::storesOfferedPackageInGroup()
{
    UpgradeInfo *info = UpgradeInfo::GetInstance();
    // Index 0 writes into the OtaInfo group.
    info->setUpdatePackageInfo(0, package());

    QSettings *stored = file("/app/config/upgradeInfo.ini");
    // Same order as the fields package returns, so field i must be stored under key i.
    const QStringList keys{"version", "md5", "project", "property", "file_path", "file_size", "upload_time",
                           "create_user_id"};
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(stored->value("OtaInfo/" + keys.at(i)).toString(), package().at(i));

    QCOMPARE(info->getUpdatePackageVerInfo(0), QString("V1.0.3.0"));
    QCOMPARE(info->getUpdatePackageMd5Info(0), package().at(1));
    QCOMPARE(info->getUpdatePackageProjectInfo(0), QString("TQ48_KT"));
    QCOMPARE(info->getUpdatePackagePropertyInfo(0), QString("full"));
    QCOMPARE(info->getUpdatePackageFilePathInfo(0), QString("/ota/pkg.tar"));
    QCOMPARE(info->getUpdatePackageUploadTimeInfo(0), QString("2024-05-01 10:00:00"));
    QCOMPARE(info->getUpdatePackageCreateUserIdInfo(0), QString("17"));
}

void TestVersionRecords::refusesPackageOfWrongLength_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("seven") << 7;
    QTest::newRow("nine") << 9;
    QTest::newRow("none") << 0;
}

void TestVersionRecords::refusesPackageOfWrongLength()
{
    QFETCH(int, count);
    UpgradeInfo *info = UpgradeInfo::GetInstance();
    info->setUpdatePackageInfo(0, package());
    // The file's bytes after a valid write, to show later that a refused write changes nothing.
    const QByteArray before = m_root->readFile("/app/config/upgradeInfo.ini");

    QStringList other = package();
    // A new version, so any write that got through would show in the file and the getter.
    other.replace(0, "V9.9.9.9");
    // Trimmed or padded to the row's count: seven drops the last field, nine adds "extra", zero
    // empties the list.
    while (other.size() > count)
        other.removeLast();
    while (other.size() < count)
        other << "extra";
    // The refusal is logged as a debug message; QtTest fails the test if the expected message
    // never comes.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("setUpdatePackageInfo.*error: set \"OtaInfo\" is invalid!!"));
    info->setUpdatePackageInfo(0, other);

    QCOMPARE(m_root->readFile("/app/config/upgradeInfo.ini"), before);
    QCOMPARE(info->getUpdatePackageVerInfo(0), QString("V1.0.3.0"));
}

void TestVersionRecords::readsPackageSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("size");
    // Text is read as an unsigned 32-bit number, and anything not a number or past 4294967295
    // reads as 0: "4294967296" is one past and gives 0.
    QTest::newRow("number") << "4096" << quint32(4096);
    QTest::newRow("not a number") << "12ab" << quint32(0);
    QTest::newRow("largest") << "4294967295" << quint32(4294967295u);
    QTest::newRow("beyond 32 bits") << "4294967296" << quint32(0);
    QTest::newRow("empty") << "" << quint32(0);
}

void TestVersionRecords::readsPackageSize()
{
    QFETCH(QString, text);
    QFETCH(quint32, size);
    UpgradeInfo::GetInstance()->setUpdatePackageInfo(0, package(text));
    QCOMPARE(UpgradeInfo::GetInstance()->getUpdatePackageFileSizeInfo(0), size);
}

void TestVersionRecords::otherIndexUsesTopLevel()
{
    // md5 is given both at top level and in the OtaInfo group, so the index alone chooses which is
    // read.
    QVERIFY(m_root->writeFile("/app/config/upgradeInfo.ini", "md5=top\n[OtaInfo]\nmd5=grouped\n"));
    UpgradeInfo *info = UpgradeInfo::GetInstance();
    QCOMPARE(info->getUpdatePackageMd5Info(1), QString("top"));
    QCOMPARE(info->getUpdatePackageMd5Info(0), QString("grouped"));

    // An empty value is reported and read as empty; nothing is written.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("getUpdatePackageVerInfo.*error: get \"OtaInfo\" is invalid!!"));
    QCOMPARE(info->getUpdatePackageVerInfo(0), QString());
    // Unlike the Tq48OtaInfo getters, no default is written for the missing key.
    QVERIFY(!m_root->readFile("/app/config/upgradeInfo.ini").contains("version"));
}

void TestVersionRecords::gettersWriteDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rootfs sum") << "CHECKSUM/ROOTFS_SHA1SUM" << "000";
    QTest::newRow("build date") << "BUILD/DATE" << "1970-1-1 00:00:00";
    QTest::newRow("app version") << "VERSION/APPFS_VERSION" << "1.0.0";
    QTest::newRow("firmware name") << "INFO/FIRMWARE_NAME" << "JQ8_PLUS_SOC";
}

void TestVersionRecords::gettersWriteDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Only LINUX_VERSION is present, so each getter in the table finds its key missing.
    QVERIFY(m_root->writeFile("/app/config/info_tq48.ini", "[VERSION]\nLINUX_VERSION=2.1.0\n"));
    Tq48OtaInfo *info = Tq48OtaInfo::GetInstance();

    // Maps each key to the getter that reads it, so one test body covers all four rows.
    const QMap<QString, std::function<QString()>> getters{
        {"CHECKSUM/ROOTFS_SHA1SUM", [info] { return info->getRootfsSha1Sum(); }},
        {"BUILD/DATE", [info] { return info->getBuildDate(); }},
        {"VERSION/APPFS_VERSION", [info] { return info->getAppVer(); }},
        {"INFO/FIRMWARE_NAME", [info] { return info->getFirmwareName(); }},
    };
    QCOMPARE(getters.value(key)(), expected);
    // The default is stored in the file under the same key the getter read.
    QCOMPARE(file("/app/config/info_tq48.ini")->value(key).toString(), expected);
    // A value that is there is returned as it stands.
    QCOMPARE(info->getLinuxVer(), QString("2.1.0"));
}

void TestVersionRecords::followsFilePathForEveryUser()
{
    QVERIFY(m_root->writeFile("/app/update/new/info_tq48.ini", "[CHECKSUM]\nAPPFS_SHA1SUM=abc\n"));
    Tq48OtaInfo *info = Tq48OtaInfo::GetInstance();
    // The path is set through one call of GetInstance; the following calls must see the same
    // record.
    info->setIniFilePath(m_root->path("/app/update/new/info_tq48.ini"));
    Tq48OtaInfo::GetInstance()->setAppVer("1.2.3");

    QCOMPARE(Tq48OtaInfo::GetInstance()->getAppSha1Sum(), QString("abc"));
    // UBOOT_VERSION is missing, so 1.0.0 is returned and written into the new file, not the
    // default one.
    QCOMPARE(Tq48OtaInfo::GetInstance()->getUbootVer(), QString("1.0.0"));
    QSettings *record = file("/app/update/new/info_tq48.ini");
    QCOMPARE(record->value("VERSION/APPFS_VERSION").toString(), QString("1.2.3"));
    QCOMPARE(record->value("VERSION/UBOOT_VERSION").toString(), QString("1.0.0"));
    // The default record is never created once the path was moved.
    QVERIFY(!m_root->exists("/app/config/info_tq48.ini"));
}

void TestVersionRecords::versionValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    // Each part is scaled by 100 for every part after it: 1.0.3 is 1*10000 + 0*100 + 3 = 10003.
    QTest::newRow("three parts") << "1.0.3" << qint64(10003);
    QTest::newRow("two parts") << "1.2" << qint64(102);
    QTest::newRow("one part") << "3" << qint64(3);
    QTest::newRow("letters count 0") << "1.a.0" << qint64(10000);
    // A part above 99 is added, not cut: 1.100 is 1*100 + 100 = 200.
    QTest::newRow("large part carries") << "1.100" << qint64(200);
    QTest::newRow("empty part") << "1..2" << qint64(10002);
    QTest::newRow("empty") << "" << qint64(0);
    // Twelve parts put the first at 100^11 = 10^22, past the qint64 range, so the value stops at
    // the maximum.
    QTest::newRow("many parts stay in range") << "1.0.0.0.0.0.0.0.0.0.0.0" << std::numeric_limits<qint64>::max();
    QTest::newRow("hundreds of parts") << QString("1.").repeated(400) + "1" << std::numeric_limits<qint64>::max();
    QTest::newRow("hundreds of zero parts") << QString("0.").repeated(400) + "7" << qint64(0);
}

void TestVersionRecords::versionValues()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(VersionNumber::value(text), value);
}

QTEST_GUILESS_MAIN(TestVersionRecords)
#include "tst_versionrecords.moc"
