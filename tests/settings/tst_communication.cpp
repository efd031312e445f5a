/*
 * Drives the communication settings screen singleton against a fake file root and a fake command
 * runner, and checks what it shows, writes and runs. init builds a fresh TestRoot holding the
 * config, interfaces and supplicant files, resets the shared singletons, and installs a wlan0
 * provider backed by m_wlan0, which the details tests fill before the screen opens. Each test
 * opens the screen through openScreen, drives widgets by object name, and answers message boxes
 * through BoxResponder. It then compares file bytes, the sendCmd ids and ranCommands. cleanup
 * waits out any DHCP worker through finishDhcp before it resets the screen and releases the runner
 * and root.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "FullDisk.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "platform/NetInterfaces.h"
#include "services/Common.h"
#include "services/DebugLog.h"
#include "services/FileOpt.h"
#include "services/SystemConfig.h"
#include "settings/user/CommunicationSetWidget.h"
#include "settings/user/NetAddressWidget.h"
#include "settings/user/StartDnsServer.h"
#include "settings/user/WpaSupplicantFile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// What was run, less the syncs that follow every settings write.
QStringList ranCommands(const FakeCommandRunner &runner)
{
    QStringList lines = runner.lines();
    lines.removeAll(QStringLiteral("sync"));
    return lines;
}

// Absolute paths that m_root->path maps into the test root, so nothing outside the root is
// touched.
const char kInterfaces[] = "/etc/network/interfaces";
const char kSupplicant[] = "/etc/wpa_supplicant.conf";

// The eth0 stanza supplies the address, netmask and gateway keys the screen reads. Save tests
// expect this exact text back with only one value replaced, so the hwaddress and loopback lines
// must survive a rewrite.
const QByteArray kInterfacesFile("auto lo\n"
                                 "iface lo inet loopback\n"
                                 "\n"
                                 "auto eth0\n"
                                 "iface eth0 inet static\n"
                                 "address 192.168.9.100\n"
                                 "netmask 255.255.255.0\n"
                                 "gateway 192.168.9.1\n"
                                 "hwaddress ether 00:11:22:33:44:55\n");

// One network block whose ssid and psk lines the connect tests expect replaced. The three header
// lines and key_mgmt are expected to stay as they are.
const QByteArray kSupplicantFile("ctrl_interface=/var/run/wpa_supplicant\n"
                                 "ap_scan=1\n"
                                 "update_config=1\n"
                                 "network={\n"
                                 "ssid=\"Old\"\n"
                                 "psk=\"oldpassword\"\n"
                                 "key_mgmt=WPA-PSK\n"
                                 "}\n");

// The texts the ethBtn and wlanBtn buttons show when chosen and not chosen, compared as
// one-character strings.
const QChar kChosen(0xF05D);
const QChar kNotChosen(0xF1DB);

// Reads the first argument of each recorded sendCmd emission as an int, in emission order. Tests
// can then compare whole sequences such as {36, 36, 36}.
QList<int> commandIds(const QSignalSpy &spy)
{
    QList<int> ids;
    for (const QList<QVariant> &args : spy)
        ids << args.at(0).toInt();
    return ids;
}

} // namespace

class TstCommunication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheInterfaceFile();
    void savingChangesOnlyValues_data();
    void savingChangesOnlyValues();
    void indentedLinesStayAsTheyAre();
    void incompleteAddressIsNotSaved();
    void withoutInterfaceFile_data();
    void withoutInterfaceFile();
    void networkChoice();
    void firstVisitChoosesWifi();

    void scanListsNames();
    void scanWithoutScanner();
    void nameChoiceAndPassword();
    void connectWritesTheNetwork_data();
    void connectWritesTheNetwork();
    void passphraseKeyOfKnownNetwork();
    void connectWithoutNameOnlyStops();
    void details_data();
    void details();
    void addressNotSavedIsTold();

private:
    // initWidget reads the files and config, so a test that changes them must do so before calling
    // this.
    CommunicationSetWidget *openScreen();
    // findChild returns null when no child has that name, so a renamed widget makes the test crash
    // rather than fail.
    QLineEdit *lineEdit(const char *name) { return m_screen->findChild<QLineEdit *>(QLatin1String(name)); }
    QToolButton *button(const char *name) { return m_screen->findChild<QToolButton *>(QLatin1String(name)); }
    QComboBox *wifiList() { return m_screen->findChild<QComboBox *>(QStringLiteral("WifiComboBox")); }
    void finishDhcp();

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    // Null until openScreen runs; finishDhcp uses null to skip waiting.
    CommunicationSetWidget *m_screen = nullptr;
    // What the provider reports for wlan0; any other interface name gets a default
    // NetInterfaceInfo.
    NetInterfaceInfo m_wlan0;
};

void TstCommunication::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    // A minimal config with no NetConfig group, which firstVisitChoosesWifi relies on.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    QVERIFY(m_root->writeFile(kInterfaces, kInterfacesFile));
    QVERIFY(m_root->writeFile(kSupplicant, kSupplicantFile));
    DebugLog::resetForTest();
    installDebugMessageHandler();
    SystemConfig::resetForTest();
    Common::resetForTest();
    FileOpt::resetForTest();
    // Cleared for every test because details and addressNotSavedIsTold fill it in.
    m_wlan0 = NetInterfaceInfo();
    // The lambda captures this, so cleanup removes the provider before the test object can go
    // away.
    NetInterfaces::setProvider([this](const QString &name) {
        return name == QLatin1String("wlan0") ? m_wlan0 : NetInterfaceInfo();
    });
}

void TstCommunication::cleanup()
{
    // Runs first because it needs m_screen and the live singleton that resetForTest discards.
    finishDhcp();
    CommunicationSetWidget::resetForTest();
    m_screen = nullptr;
    NetInterfaces::setProvider(nullptr);
    Common::resetForTest();
    SystemConfig::resetForTest();
    // The handler is removed before DebugLog is reset so no message lands in a log being reset.
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_runner.reset();
    m_root.reset();
}

CommunicationSetWidget *TstCommunication::openScreen()
{
    m_screen = CommunicationSetWidget::GetInstance();
    m_screen->initWidget();
    return m_screen;
}

// QPointer turns null if the worker has already been deleted, so the wait is skipped. A failed
// QVERIFY only leaves this helper, but the failure is still recorded.
void TstCommunication::finishDhcp()
{
    if (!m_screen)
        return;
    QPointer<StartDnsServer> dhcp = m_screen->dnsServer();
    if (dhcp)
        QVERIFY(dhcp->wait(5000));
    // Runs pending deleteLater calls now, so the worker is gone before the next test resets the
    // singletons.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstCommunication::showsTheInterfaceFile()
{
    CommunicationSetWidget *screen = CommunicationSetWidget::GetInstance();
    // The spy is made before openScreen so it records the emission that initWidget makes.
    QSignalSpy commands(screen, &IFunWidget::sendCmd);
    openScreen();
    QCOMPARE(screen->getNameStr(), QStringLiteral("网络"));
    QCOMPARE(screen->addressEditor(CommunicationSetWidget::EthAddress)->getNetAddress(), QStringLiteral("192.168.9.100"));
    QCOMPARE(screen->addressEditor(CommunicationSetWidget::EthNetmask)->getNetAddress(), QStringLiteral("255.255.255.0"));
    QCOMPARE(screen->addressEditor(CommunicationSetWidget::EthGateway)->getNetAddress(), QStringLiteral("192.168.9.1"));
    // Every visit makes the LAN link bind again.
    QCOMPARE(commandIds(commands), QList<int>{36});
    // The second sendCmd argument on a visit is false.
    QCOMPARE(commands.at(0).at(1), QVariant(false));

    BoxResponder responder;
    // With nothing edited, leaving shows no box, runs nothing and leaves the file byte for byte.
    QVERIFY(screen->isQuit(false));
    QCOMPARE(responder.count(), 0);
    QVERIFY(ranCommands(*m_runner).isEmpty());
    QCOMPARE(m_root->readFile(kInterfaces), kInterfacesFile);
}

void TstCommunication::savingChangesOnlyValues_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("yes") << "saveBtn";
    QTest::newRow("no") << "cancelBtn";
}

void TstCommunication::savingChangesOnlyValues()
{
    QFETCH(QString, answer);
    // The owner-write, all-read mode is set here so the save branch can check that a rewrite keeps
    // it.
    QVERIFY(QFile::setPermissions(m_root->path(kInterfaces), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    openScreen();
    m_screen->addressEditor(CommunicationSetWidget::EthGateway)->setNetAddress(QStringLiteral("192.168.9.254"));

    BoxResponder responder(answer);
    QVERIFY(m_screen->isQuit(true));
    // Exactly one box, asking whether to save the changed communication settings.
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("通信设置已修改，是否保存？")});
    if (answer == QLatin1String("saveBtn")) {
        QByteArray expected = kInterfacesFile;
        expected.replace("gateway 192.168.9.1", "gateway 192.168.9.254");
        QCOMPARE(m_root->readFile(kInterfaces), expected);
        // The rewritten file keeps its permissions.
        QCOMPARE(QFileInfo(m_root->path(kInterfaces)).permissions() & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // A save restarts networking once; the cancel branch runs nothing.
        QCOMPARE(ranCommands(*m_runner), QStringList{"/etc/rc.d/init.d/networking restart"});
    } else {
        QCOMPARE(m_root->readFile(kInterfaces), kInterfacesFile);
        QVERIFY(ranCommands(*m_runner).isEmpty());
        // The next visit shows the file again.
        m_screen->initWidget();
        QCOMPARE(m_screen->addressEditor(CommunicationSetWidget::EthGateway)->getNetAddress(),
                 QStringLiteral("192.168.9.1"));
    }
}

void TstCommunication::indentedLinesStayAsTheyAre()
{
    // The address and netmask lines start with spaces, but the gateway line does not.
    const QByteArray file("iface eth0 inet static\n"
                          " address 10.0.0.5\n"
                          "  netmask 255.0.0.0\n"
                          "gateway 10.0.0.1\n");
    QVERIFY(m_root->writeFile(kInterfaces, file));
    openScreen();
    // An indented line holds no key.
    QCOMPARE(m_screen->addressEditor(CommunicationSetWidget::EthAddress)->getNetAddress(), QStringLiteral("0.0.0.0"));

    m_screen->addressEditor(CommunicationSetWidget::EthAddress)->setNetAddress(QStringLiteral("10.0.0.6"));
    BoxResponder responder(QStringLiteral("saveBtn"));
    QVERIFY(m_screen->isQuit(false));
    QCOMPARE(responder.count(), 1);
    // The save is answered, yet the file stays the same because there is no unindented address
    // line to replace.
    QCOMPARE(m_root->readFile(kInterfaces), file);
}

void TstCommunication::incompleteAddressIsNotSaved()
{
    openScreen();
    // A trailing dot leaves the address incomplete.
    m_screen->addressEditor(CommunicationSetWidget::EthAddress)->setNetAddress(QStringLiteral("192.168.9."));
    BoxResponder responder(QStringLiteral("yesBtn"));
    QVERIFY(m_screen->isQuit(false));
    // The only box says the address is invalid and was not saved; no save question comes first.
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("网络地址无效，未保存！")});
    QCOMPARE(m_root->readFile(kInterfaces), kInterfacesFile);
    QVERIFY(ranCommands(*m_runner).isEmpty());
}

void TstCommunication::withoutInterfaceFile_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("left untouched") << false;
    QTest::newRow("address typed") << true;
}

// A root without the file: the screen says so, an untouched screen asks
// nothing, and an answer "yes" that writes nothing restarts nothing.
void TstCommunication::withoutInterfaceFile()
{
    QFETCH(bool, edited);
    QVERIFY(QFile::remove(m_root->path(kInterfaces)));
    openScreen();
    // The label reports that the network configuration file cannot be read.
    QCOMPARE(m_screen->findChild<QLabel *>("netFileLabel")->text(), QStringLiteral("网络配置文件不可读"));
    if (edited)
        m_screen->addressEditor(CommunicationSetWidget::EthAddress)->setNetAddress(QStringLiteral("10.0.0.6"));

    BoxResponder responder(QStringLiteral("saveBtn"));
    QVERIFY(m_screen->isQuit(false));
    const QStringList asked{QStringLiteral("通信设置已修改，是否保存？"), QStringLiteral("网络设置保存失败！")};
    QCOMPARE(responder.texts(), edited ? asked : QStringList());
    QVERIFY(ranCommands(*m_runner).isEmpty());
    // The failed save does not create the file.
    QVERIFY(!m_root->exists(kInterfaces));
}

void TstCommunication::networkChoice()
{
    // Method=0 selects Ethernet. Resetting SystemConfig makes the next read use the rewritten
    // file.
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n[NetConfig]\nMethod=0\n"));
    SystemConfig::resetForTest();
    openScreen();
    QCOMPARE(button("ethBtn")->text(), QString(kChosen));
    QCOMPARE(button("wlanBtn")->text(), QString(kNotChosen));
    // A second visit: one tap still makes one choice.
    m_screen->initWidget();

    // The spy starts after the second initWidget, so it records only the click emissions.
    QSignalSpy commands(m_screen, &IFunWidget::sendCmd);
    button("wlanBtn")->click();
    QCOMPARE(SystemConfig::GetInstance()->getNetworkMethod(), 1);
    QCOMPARE(button("wlanBtn")->text(), QString(kChosen));
    QCOMPARE(button("ethBtn")->text(), QString(kNotChosen));
    // Tapping the already chosen Wi-Fi button still emits once. Together with the Ethernet tap,
    // this gives three ids in total.
    button("wlanBtn")->click();
    button("ethBtn")->click();
    QCOMPARE(SystemConfig::GetInstance()->getNetworkMethod(), 0);
    QCOMPARE(button("ethBtn")->text(), QString(kChosen));
    QCOMPARE(commandIds(commands), (QList<int>{36, 36, 36}));
}

void TstCommunication::firstVisitChoosesWifi()
{
    openScreen();
    // With no stored method, the screen chooses Wi-Fi and writes it to the config.
    QCOMPARE(button("wlanBtn")->text(), QString(kChosen));
    // Read straight from the ini file: the method is stored as the text "1".
    QCOMPARE(QSettings(m_root->path("/app/config/SystemConfig.ini"), QSettings::IniFormat).value("NetConfig/Method"),
             QVariant(QStringLiteral("1")));
}

void TstCommunication::scanListsNames()
{
    // The scan output mixes an empty name, a duplicate, inner quotes and an unquoted off/any.
    m_runner->setResult(QStringLiteral("iwlist"), 0,
                        "wlan0     Scan completed :\n"
                        "          Cell 01 - Address: 00:11:22:33:44:55\n"
                        "                    ESSID:\"Lab\"\n"
                        "                    ESSID:\"\"\n"
                        "                    ESSID:\"Lab\"\n"
                        "                    ESSID:\"Guest\"\n"
                        "                    ESSID:\"say \"hi\"\"\n"
                        "                    ESSID:off/any\n");
    openScreen();
    // A password typed before the scan does not keep the connect button enabled afterwards.
    lineEdit("en_pass")->setText(QStringLiteral("typed"));
    button("toolButton")->click();

    QStringList items;
    for (int i = 0; i < wifiList()->count(); ++i)
        items << wifiList()->itemText(i);
    // Empty and unquoted names are dropped and duplicates kept. A name keeps its inner quotes,
    // taken from between the outermost pair.
    QCOMPARE(items, (QStringList{"Lab", "Lab", "Guest", "say \"hi\""}));
    QCOMPARE(lineEdit("ch_name")->text(), QStringLiteral("Lab"));
    QVERIFY(!button("toolButton_2")->isEnabled());
    // Three commands run, in this order: load the module, bring wlan0 up, then scan.
    QCOMPARE(ranCommands(*m_runner),
             (QStringList{"insmod /lib/modules/3.14.38-6UL_ga+ge4944a5/kernel/drivers/net/wireless/realtek/rtl8723BU/"
                          "8723bu.ko",
                          "ifconfig wlan0 up", "iwlist wlan0 scan"}));
    QVERIFY(m_root->debugLogContains("scan finish"));
}

void TstCommunication::scanWithoutScanner()
{
    CommandResult refused;
    refused.refused = true;
    // A runner that refuses iwlist leaves the list empty and logs that the name file could not be
    // opened.
    m_runner->setResult(QStringLiteral("iwlist"), refused);
    openScreen();
    button("toolButton")->click();
    QCOMPARE(wifiList()->count(), 0);
    QVERIFY(m_root->debugLogContains("open wifi name file fail"));
}

void TstCommunication::nameChoiceAndPassword()
{
    openScreen();
    // Adding items selects the first one, which fills ch_name.
    wifiList()->addItems({"Lab", "Guest"});
    QCOMPARE(lineEdit("ch_name")->text(), QStringLiteral("Lab"));
    QVERIFY(!button("toolButton_2")->isEnabled());
    lineEdit("en_pass")->setText(QStringLiteral("secret123"));
    QVERIFY(button("toolButton_2")->isEnabled());

    // Choosing another name clears the password and disables connect until a password is typed
    // again.
    wifiList()->setCurrentIndex(1);
    QCOMPARE(lineEdit("ch_name")->text(), QStringLiteral("Guest"));
    QVERIFY(lineEdit("en_pass")->text().isEmpty());
    QVERIFY(!button("toolButton_2")->isEnabled());

    lineEdit("en_pass")->setText(QStringLiteral("secret123"));
    // Switching away and back clears the password again, so it must be retyped.
    wifiList()->setCurrentIndex(0);
    wifiList()->setCurrentIndex(1);
    lineEdit("en_pass")->setText(QStringLiteral("again456"));
    // Choosing the shown name again keeps the password.
    emit wifiList()->currentIndexChanged(QStringLiteral("Guest"));
    QCOMPARE(lineEdit("en_pass")->text(), QStringLiteral("again456"));
    QVERIFY(button("toolButton_2")->isEnabled());
}

void TstCommunication::connectWritesTheNetwork_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("nameLine");
    QTest::addColumn<QString>("keyLine");

    QTest::newRow("plain") << "Lab" << "secret123" << "ssid=\"Lab\"" << "psk=\"secret123\"";
    // Shell metacharacters are written literally inside the quotes.
    QTest::newRow("shell characters stay as typed")
        << "My Net&Co;$(reboot)`id`|x>y" << "p@ss \"w0rd\" ;rm -rf / #*"
        << "ssid=\"My Net&Co;$(reboot)`id`|x>y\"" << "psk=\"p@ss \"w0rd\" ;rm -rf / #*\"";
    // Backslashes are written once, not doubled.
    QTest::newRow("backslashes stay single") << "a\\b" << "back\\slash1" << "ssid=\"a\\b\"" << "psk=\"back\\slash1\"";
    // A trailing quote stays inside the outer quotes without any escaping.
    QTest::newRow("quote-ended name") << "end\"" << "12345678\"" << "ssid=\"end\"\"" << "psk=\"12345678\"\"";
    // A name with a line break is written unquoted in an encoded form, so it cannot add lines to
    // the file.
    QTest::newRow("line break in the name")
        << "Lab\n}\nnetwork={" << "secret123" << "ssid=4c61620a7d0a6e6574776f726b3d7b" << "psk=\"secret123\"";
    // A password with a line break is not quoted; it is written as the key passphraseKey derives
    // from the name and password.
    QTest::newRow("line break in the password")
        << "Lab" << "pass\nkey_mgmt=NONE" << "ssid=\"Lab\""
        << "psk=" + WpaSupplicantFile::passphraseKey(QStringLiteral("Lab"), QStringLiteral("pass\nkey_mgmt=NONE"));
    // A non-ASCII password is also written as a derived key, while the name stays quoted.
    QTest::newRow("non-ASCII password") << "Café" << "contraseña1" << "ssid=\"Café\""
                                        << "psk=" + WpaSupplicantFile::passphraseKey("Café", "contraseña1");
    // A 64-character value is written as a raw key, unquoted and in lower case.
    QTest::newRow("raw key") << "Lab" << QString(64, QLatin1Char('A')) << "ssid=\"Lab\""
                             << "psk=" + QString(64, QLatin1Char('a'));
}

void TstCommunication::connectWritesTheNetwork()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, nameLine);
    QFETCH(QString, keyLine);

    openScreen();
    lineEdit("ch_name")->setText(name);
    lineEdit("en_pass")->setText(password);
    // Connect is enabled only once both a name and a password are present.
    QVERIFY(button("toolButton_2")->isEnabled());
    button("toolButton_2")->click();
    // The button stays disabled while the connection is under way, and finishDhcp waits for the
    // worker before the file is read.
    QVERIFY(!button("toolButton_2")->isEnabled());
    finishDhcp();

    const QString path = m_root->path(kSupplicant);
    // Splitting on newline leaves a final empty entry because the file ends with one.
    const QStringList lines = QString::fromUtf8(m_root->readFile(kSupplicant)).split(QLatin1Char('\n'));
    QCOMPARE(lines, (QStringList{"ctrl_interface=/var/run/wpa_supplicant", "ap_scan=1", "update_config=1", "network={",
                                 nameLine, keyLine, "key_mgmt=WPA-PSK", "}", ""}));
    QCOMPARE(WpaSupplicantFile::configuredSsid(), name);
    // The rewritten supplicant file gives group and others no read or write access.
    QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                              | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    // First the old supplicant and DHCP client are stopped. Then the supplicant starts on wlan0
    // with the rewritten file, and udhcpc runs with -t 3.
    QCOMPARE(ranCommands(*m_runner), (QStringList{"killall wpa_supplicant", "killall udhcpc",
                                             "wpa_supplicant -B -i wlan0 -c " + path, "udhcpc -i wlan0 -t 3"}));
    // The password never reaches the debug log.
    QVERIFY(!m_root->debugLogContains(password));
    QVERIFY(m_root->debugLogContains(QStringLiteral("start set name and password")));
}

void TstCommunication::passphraseKeyOfKnownNetwork()
{
    // The published example of the passphrase-to-key mapping.
    QCOMPARE(WpaSupplicantFile::passphraseKey(QStringLiteral("IEEE"), QStringLiteral("password")),
             QStringLiteral("f42c6fc52df0ebef9ebb4b90b38a5f902e83fe1b135a70e23aed762e9710a12e"));
}

void TstCommunication::connectWithoutNameOnlyStops()
{
    openScreen();
    // The Wi-Fi address is preset so the test can see that it gets cleared.
    m_screen->addressEditor(CommunicationSetWidget::WifiAddress)->setNetAddress(QStringLiteral("192.168.1.23"));
    lineEdit("en_pass")->setText(QStringLiteral("secret123"));
    QVERIFY(button("toolButton_2")->isEnabled());
    button("toolButton_2")->click();

    // With ch_name left empty, connect only stops both daemons. It writes no file and starts no
    // DHCP worker.
    QCOMPARE(ranCommands(*m_runner), (QStringList{"killall wpa_supplicant", "killall udhcpc"}));
    QCOMPARE(m_root->readFile(kSupplicant), kSupplicantFile);
    // Three spaced dots are how an empty address editor reads.
    QCOMPARE(m_screen->addressEditor(CommunicationSetWidget::WifiAddress)->getNetAddress(), QStringLiteral(" . . . "));
    QVERIFY(!m_screen->dnsServer());
}

void TstCommunication::details_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("routes");
    // A route line without "via" gives router 0.0.0.0. A default route only through eth0 gives an
    // empty router.
    QTest::addColumn<QString>("shown");  // empty: no box

    const QByteArray routes("default via 192.168.1.1 dev wlan0 \n192.168.1.0/24 dev wlan0 scope link\n");
    QTest::newRow("connected") << true << "192.168.1.23" << routes
                               << "WiFi名: Old\nWiFi路由: 192.168.1.1\nWiFi IP: 192.168.1.23";
    QTest::newRow("no address yet") << true << "" << routes << "WiFi名: Old\nWiFi路由: 192.168.1.1\nWiFi IP: ";
    QTest::newRow("short route line") << true << "192.168.1.23" << QByteArray("default dev wlan0\n")
                                      << "WiFi名: Old\nWiFi路由: 0.0.0.0\nWiFi IP: 192.168.1.23";
    QTest::newRow("route through Ethernet only")
        << true << "192.168.1.23" << QByteArray("default via 10.0.0.1 dev eth0\n")
        << "WiFi名: Old\nWiFi路由: \nWiFi IP: 192.168.1.23";
    // A Wi-Fi link that is not up and running shows no box at all.
    QTest::newRow("Wi-Fi down") << false << "192.168.1.23" << routes << "";
}

void TstCommunication::details()
{
    QFETCH(bool, active);
    QFETCH(QString, address);
    QFETCH(QByteArray, routes);
    QFETCH(QString, shown);

    // Set before openScreen because the provider is read when the details button is clicked.
    m_wlan0.exists = true;
    m_wlan0.up = active;
    m_wlan0.running = active;
    if (!address.isEmpty())
        m_wlan0.ipv4 << address;
    m_runner->setResult(QStringLiteral("ip"), 0, routes);
    openScreen();
    NetAddressWidget *display = m_screen->addressEditor(CommunicationSetWidget::WifiAddress);
    // A preset value makes it visible whether the click overwrites or clears the editor.
    display->setNetAddress(QStringLiteral("1.1.1.1"));

    QSignalSpy commands(m_screen, &IFunWidget::sendCmd);
    BoxResponder responder(QStringLiteral("yesBtn"));
    button("wifiInfoBtn")->click();

    QCOMPARE(responder.texts(), shown.isEmpty() ? QStringList() : QStringList{shown});
    // The address is stored only when the link is active and has an address. Then the editor shows
    // it, one id 36 is sent and SystemConfig takes it. Otherwise the editor is cleared and
    // SystemConfig keeps 192.168.9.1.
    const bool stored = active && !address.isEmpty();
    QCOMPARE(display->getNetAddress(), stored ? address : QStringLiteral(" . . . "));
    QCOMPARE(commandIds(commands), stored ? QList<int>{36} : QList<int>());
    QCOMPARE(SystemConfig::GetInstance()->getIpAddress(), stored ? address : QStringLiteral("192.168.9.1"));
}

// The address the disk cannot take is told by the shared box, after the details.
void TstCommunication::addressNotSavedIsTold()
{
    m_wlan0.exists = true;
    m_wlan0.up = true;
    m_wlan0.running = true;
    m_wlan0.ipv4 << QStringLiteral("192.168.1.23");
    openScreen();
    BoxResponder responder(QStringLiteral("yesBtn"));
    {
        // While in scope, writes under /app/config are refused, so the click's config save fails.
        FullDisk full(m_root->path("/app/config"));
        button("wifiInfoBtn")->click();
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    // There are two boxes: the details first, then the save failure. It says the new value holds
    // until shutdown and is written with the next successful save.
    QCOMPARE(responder.texts().size(), 2);
    QCOMPARE(responder.texts().last(), QStringLiteral("设置保存失败！新值在关机前有效，下次保存成功时一并写入。"));
    // The log names the key whose write failed.
    QVERIFY(m_root->debugLogContains(QStringLiteral("StaticIp/IpAddress")));
    // The in-memory value is updated even though the disk refused the write.
    QCOMPARE(SystemConfig::GetInstance()->getIpAddress(), QStringLiteral("192.168.1.23"));
}

QTEST_MAIN(TstCommunication)
#include "tst_communication.moc"
