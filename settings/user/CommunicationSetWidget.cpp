/*
 * Holds the network settings screen. The three Ethernet address editors are filled from the
 * platform's interface file and saved back only when the screen is left with changes. The Wi-Fi
 * side scans for networks, joins one and shows its details. The network method buttons choose the
 * interface the LAN link binds to. The scan and join run external commands through CommandRunner,
 * and the DHCP step runs on its own thread. initWidget must run on each visit, because it sets the
 * addresses that isQuit compares against.
 */
#include "settings/user/CommunicationSetWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/MessageDialog.h"
#include "frame/SettingsSaveBox.h"
#include "platform/CommandRunner.h"
#include "platform/NetInterfaces.h"
#include "platform/SysRoot.h"
#include "services/Common.h"
#include "services/SystemConfig.h"
#include "settings/user/InterfacesFile.h"
#include "settings/user/NetAddressWidget.h"
#include "settings/user/StartDnsServer.h"
#include "settings/user/WpaSupplicantFile.h"

#include "ui_CommunicationSetWidget.h"

#include <QButtonGroup>
#include <QDebug>
#include <QTextCodec>

namespace {

// The Wi-Fi interface name, used in every Wi-Fi command and in the route lookup.
const char kWifi[] = "wlan0";
const char kWifiDriver[] = "/lib/modules/3.14.38-6UL_ga+ge4944a5/kernel/drivers/net/wireless/realtek/rtl8723BU/8723bu.ko";
const char kNetworkingScript[] = "/etc/rc.d/init.d/networking";
// The editor text for an empty address. The Wi-Fi display shows it while no address is known.
const char kBlankAddress[] = " . . . ";
const char kNoRoute[] = "0.0.0.0";

// Icon-font glyphs of the two network buttons.
const QChar kChosen(0xF05D);
const QChar kNotChosen(0xF1DB);
const char kIconFontFamily[] = "FontAwesome";

const int kEditorWidth = 220;
const int kEditorHeight = 51;
const int kEditorX = 10;
const int kEthEditorY[] = {80, 180, 280};
const int kWifiEditorX = 130;
const int kWifiEditorY = 170;

// A default route line such as "default via G dev wlan0" splits into five words, and the gateway G
// is word 2.
const int kRouteMinWords = 5;
const int kRouteGatewayWord = 2;

// Values stored by SystemConfig as the network method.
enum NetworkMethod { MethodEthernet = 0, MethodWifi = 1 };

// The interface-file keys, in the order of EthAddress to EthGateway, so an editor's index selects
// its key.
const char *const kEthKeys[] = {"address", "netmask", "gateway"};

} // namespace

// Set on the first GetInstance call, and cleared by resetForTest or by the destructor of that same
// object.
CommunicationSetWidget *CommunicationSetWidget::m_pInstance = nullptr;

CommunicationSetWidget *CommunicationSetWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new CommunicationSetWidget;
    return m_pInstance;
}

void CommunicationSetWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

CommunicationSetWidget::CommunicationSetWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::CommunicationSetWidget)
{
    // Texts from files and the system (names, paths) are UTF-8 on the instrument.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    ui->setupUi(this);
    // The join button stays disabled until a network name and a password are both present.
    ui->toolButton_2->setEnabled(false);

    // The three Ethernet editors go first and the Wi-Fi editor last, so the list indices match
    // AddressEditor with WifiAddress at 3.
    for (int y : kEthEditorY) {
        auto *editor = new NetAddressWidget(ui->titleGroupBox);
        editor->setSize(kEditorWidth, kEditorHeight);
        editor->move(kEditorX, y);
        m_netAddressList << editor;
    }
    auto *wifiEditor = new NetAddressWidget(ui->titleGroupBox_2);
    wifiEditor->setSize(kEditorWidth, kEditorHeight);
    wifiEditor->move(kWifiEditorX, kWifiEditorY);
    m_netAddressList << wifiEditor;

    // One group for the screen's life: a tap makes one choice.
    m_btnGroup = new QButtonGroup(this);
    m_btnGroup->addButton(ui->ethBtn);
    m_btnGroup->addButton(ui->wlanBtn);
    connect(m_btnGroup, SIGNAL(buttonClicked(QAbstractButton *)), this, SLOT(on_btnGroupToggled(QAbstractButton *)));
}

CommunicationSetWidget::~CommunicationSetWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    // The editors are deleted before ui.
    qDeleteAll(m_netAddressList);
    delete ui;
}

void CommunicationSetWidget::initWidget()
{
    ui->retranslateUi(this);
    // The button texts are cleared because showNetworkChoice writes the icon glyphs into them.
    ui->label->setText(QString());
    ui->ethBtn->setText(QString());
    ui->wlanBtn->setText(QString());

    m_iconFont.setFamily(QString::fromLatin1(kIconFontFamily));
    // When the file cannot be read, the map lacks the keys and each editor receives an empty
    // string.
    const bool readable = initNetConfig();
    ui->netFileLabel->setText(readable ? QString() : tr("网络配置文件不可读"));
    m_shownAddresses.clear();
    for (int i = EthAddress; i <= EthGateway; ++i) {
        m_netAddressList.at(i)->setNetAddress(m_netConfigMap.value(QString::fromLatin1(kEthKeys[i])));
        // What is stored is read back from the editor rather than taken from the map, so isQuit
        // compares like with like.
        m_shownAddresses << m_netAddressList.at(i)->getNetAddress();
    }
    ui->ethBtn->setFont(m_iconFont);
    ui->wlanBtn->setFont(m_iconFont);
    // A stored method other than 0 or 1 leaves both buttons blank.
    showNetworkChoice(SystemConfig::GetInstance()->getNetworkMethod());
    emit sendCmd(CMD_REBIND_LAN, QVariant(false));
}

void CommunicationSetWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString CommunicationSetWidget::getNameStr()
{
    return tr("网络");
}

void CommunicationSetWidget::showNetworkChoice(int method)
{
    if (method == MethodWifi) {
        ui->wlanBtn->setText(kChosen);
        ui->ethBtn->setText(kNotChosen);
    } else if (method == MethodEthernet) {
        ui->wlanBtn->setText(kNotChosen);
        ui->ethBtn->setText(kChosen);
    }
}

bool CommunicationSetWidget::initNetConfig()
{
    return InterfacesFile::read(&m_netConfigMap);
}

bool CommunicationSetWidget::updateNetConfig()
{
    return InterfacesFile::rewrite(m_netConfigMap);
}

// Always returns true, so leaving the screen is never blocked. Nothing is asked when the addresses
// are unchanged. An incomplete address is only reported. The file is written only after a yes
// answer, which is dialog result 1.
bool CommunicationSetWidget::isQuit(bool back)
{
    Q_UNUSED(back)
    QStringList typed;
    bool changed = false;
    bool complete = true;
    for (int i = EthAddress; i <= EthGateway; ++i) {
        typed << m_netAddressList.at(i)->getNetAddress();
        changed = changed || typed.at(i) != m_shownAddresses.value(i);
        complete = complete && NetAddressWidget::isCompleteAddress(typed.at(i));
    }
    if (!changed)
        return true;

    if (!complete) {
        // A half-typed address would leave the port unreachable after the restart.
        qDebug() << "Ethernet settings incomplete, not saved";
        auto *box = new MessageDialog(tr("网络地址无效，未保存！"), MessageDialog::STYLE_CONFIRM, true, QString(),
                                      nullptr);
        box->exec();
        return true;
    }

    auto *box = new MessageDialog(tr("通信设置已修改，是否保存？"), MessageDialog::STYLE_YES_NO, true, QString(), nullptr);
    if (box->exec() != 1)
        return true;
    for (int i = EthAddress; i <= EthGateway; ++i)
        m_netConfigMap.insert(QString::fromLatin1(kEthKeys[i]), typed.at(i));
    // Nothing written, nothing to restart.
    if (!updateNetConfig()) {
        auto *failed = new MessageDialog(tr("网络设置保存失败！"), MessageDialog::STYLE_CONFIRM, true, QString(),
                                         nullptr);
        failed->exec();
        return true;
    }
    // The networking script restarts only after a successful write, so the new address takes
    // effect.
    CommandRunner::run(QString::fromLatin1(kNetworkingScript), {QStringLiteral("restart")});
    return true;
}

void CommunicationSetWidget::on_btnGroupToggled(QAbstractButton *btn)
{
    int method;
    if (btn == ui->ethBtn)
        method = MethodEthernet;
    else if (btn == ui->wlanBtn)
        method = MethodWifi;
    else
        return;
    // The choice is saved immediately through SystemConfig, and SettingsSaveBox reports whether
    // the save worked.
    SettingsSaveBox::check(SystemConfig::GetInstance()->setNetworkMethod(static_cast<unsigned char>(method)));
    emit sendCmd(CMD_REBIND_LAN, QVariant(false));
    showNetworkChoice(method);
}

// For a line such as ESSID:"Lab", the text between the first and the last quote, Lab, is taken.
// ESSID:"" and a line with a single quote are skipped. A quote inside a name survives because the
// last quote is used.
QStringList CommunicationSetWidget::scannedNames(const QByteArray &scanOutput)
{
    QStringList names;
    for (const QString &line : QString::fromUtf8(scanOutput).split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1String("ESSID")))
            continue;
        // The name is all that lies between the first and the last quote.
        const int first = line.indexOf(QLatin1Char('"'));
        const int last = line.lastIndexOf(QLatin1Char('"'));
        if (first < 0 || last <= first + 1)
            continue;
        names << line.mid(first + 1, last - first - 1);
    }
    return names;
}

void CommunicationSetWidget::on_toolButton_clicked()
{
    // Disables the join button and empties the list before scanning.
    ui->toolButton_2->setEnabled(false);
    ui->WifiComboBox->clear();

    const QString wifi = QString::fromLatin1(kWifi);
    // The results of loading the driver and of bringing the interface up are ignored. Only whether
    // the scan started is checked, and a failed start leaves the list empty.
    CommandRunner::run(QStringLiteral("insmod"), {QString::fromLatin1(kWifiDriver)});
    CommandRunner::run(QStringLiteral("ifconfig"), {wifi, QStringLiteral("up")});
    const CommandResult scan = CommandRunner::run(QStringLiteral("iwlist"), {wifi, QStringLiteral("scan")});
    qDebug() << "scan finish";
    if (!scan.started) {
        qDebug() << "open wifi name file fail";
        return;
    }
    const QStringList names = scannedNames(scan.stdOut);
    for (const QString &name : names)
        ui->WifiComboBox->addItem(name);
}

void CommunicationSetWidget::on_WifiComboBox_currentIndexChanged(const QString &name)
{
    ui->toolButton_2->setEnabled(!ui->ch_name->text().isEmpty() && !ui->en_pass->text().isEmpty());
    // Choosing a different network clears the password. Through on_en_pass_textChanged, that also
    // disables the join button.
    if (name != ui->ch_name->text())
        ui->en_pass->clear();
    ui->ch_name->setText(name);
}

void CommunicationSetWidget::on_en_pass_textChanged(const QString &text)
{
    ui->toolButton_2->setEnabled(!text.isEmpty());
}

// Any running wpa_supplicant and udhcpc are killed first, so a new join does not run alongside an
// old one. This happens even when the name or password turns out to be missing.
void CommunicationSetWidget::on_toolButton_2_clicked()
{
    m_netAddressList.at(WifiAddress)->setNetAddress(QString::fromLatin1(kBlankAddress));
    CommandRunner::run(QStringLiteral("killall"), {QStringLiteral("wpa_supplicant")});
    CommandRunner::run(QStringLiteral("killall"), {QStringLiteral("udhcpc")});
    ui->toolButton_2->setEnabled(false);

    const QString name = ui->ch_name->text();
    qDebug() << "UserName is" << name;
    const QString password = ui->en_pass->text();
    if (name.isEmpty() || password.isEmpty())
        return;

    qDebug() << "start set name and password";
    qDebug() << "addUser is" << WpaSupplicantFile::ssidLine(name);
    // When the network cannot be written to the supplicant file, nothing is started.
    if (!WpaSupplicantFile::setNetwork(name, password))
        return;

    const QString wifi = QString::fromLatin1(kWifi);
    CommandRunner::run(QStringLiteral("wpa_supplicant"),
                       {QStringLiteral("-B"), QStringLiteral("-i"), wifi, QStringLiteral("-c"),
                        SysRoot::path(QString::fromLatin1(WpaSupplicantFile::kPath))});

    auto *dhcp = new StartDnsServer;
    // The thread deletes itself once finished. Because m_dnsServer is a QPointer, it then reads
    // null.
    connect(dhcp, &QThread::finished, dhcp, &QObject::deleteLater);
    m_dnsServer = dhcp;
    dhcp->start(QThread::InheritPriority);
}

QString CommunicationSetWidget::getRoute()
{
    const CommandResult routes = CommandRunner::run(QStringLiteral("ip"), {QStringLiteral("route")});
    if (!routes.started) {
        qDebug() << "open wpafile file fail";
        return QString::fromLatin1(kNoRoute);
    }
    for (const QString &line : QString::fromUtf8(routes.stdOut).split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1String("default")) || !line.contains(QLatin1String(kWifi)))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() < kRouteMinWords)
            return QString::fromLatin1(kNoRoute);
        qDebug() << "ip:" << words.at(kRouteGatewayWord);
        return words.at(kRouteGatewayWord);
    }
    return QString();
}

void CommunicationSetWidget::on_wifiInfoBtn_clicked()
{
    NetAddressWidget *display = m_netAddressList.at(WifiAddress);
    // The display is blanked first, so a link that is down leaves it empty with no message.
    display->setNetAddress(QString::fromLatin1(kBlankAddress));

    const NetInterfaceInfo wifi = NetInterfaces::info(QString::fromLatin1(kWifi));
    if (!(wifi.exists && wifi.up && wifi.running))
        return;

    bool readable = false;
    const QString name = WpaSupplicantFile::configuredSsid(&readable);
    if (!readable)
        qDebug() << "open wpa_supplicant.log file fail";
    else
        qDebug() << "ssid:" << name;
    const QString route = getRoute();
    const QString address = Common::GetInstance()->getIP();

    const QString text = tr("%1\n%2\n%3")
                             .arg(tr("WiFi名: ") + name, tr("WiFi路由: ") + route, tr("WiFi IP: ") + address);
    auto *box = new MessageDialog(text, MessageDialog::STYLE_CONFIRM, true, QString(), nullptr);
    box->setMsgLabelAlignment(Qt::AlignLeft);
    box->exec();

    // An empty address stops here, after the dialog. Nothing is rebound or saved.
    if (address.isEmpty())
        return;
    emit sendCmd(CMD_REBIND_LAN, QVariant(false));
    display->setNetAddress(address);
    // The shown Wi-Fi address is also stored as the configured IP address.
    SettingsSaveBox::check(SystemConfig::GetInstance()->setIpAddress(address));
}
