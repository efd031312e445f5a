#ifndef COMMUNICATIONSETWIDGET_H
#define COMMUNICATIONSETWIDGET_H

#include "frame/IFunWidget.h"
#include "settings/user/StartDnsServer.h"

#include <QFont>
#include <QList>
#include <QMap>
#include <QPointer>

namespace Ui {
class CommunicationSetWidget;
}
class NetAddressWidget;
class QAbstractButton;
class QButtonGroup;


// The communication settings: the static Ethernet address (saved into the
// platform's interface file when the screen is left), the Wi-Fi connection
// (scan, join, details) and the interface the LAN link binds to.
class CommunicationSetWidget : public IFunWidget
{
    Q_OBJECT

public:
    // Editors in m_netAddressList.
    enum AddressEditor { EthAddress = 0, EthNetmask = 1, EthGateway = 2, WifiAddress = 3 };

    static CommunicationSetWidget *GetInstance();
    static void resetForTest();
    ~CommunicationSetWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    bool isQuit(bool back) override;

    // False when the interface file cannot be read (or written).
    bool initNetConfig();
    bool updateNetConfig();
    // The gateway of the default route through the Wi-Fi interface.
    QString getRoute();

    NetAddressWidget *addressEditor(AddressEditor which) const { return m_netAddressList.at(which); }
    StartDnsServer *dnsServer() const { return m_dnsServer; }

public slots:
    void on_btnGroupToggled(QAbstractButton *btn);

private slots:
    void on_toolButton_clicked();
    void on_WifiComboBox_currentIndexChanged(const QString &name);
    void on_en_pass_textChanged(const QString &text);
    void on_toolButton_2_clicked();
    void on_wifiInfoBtn_clicked();

private:
    explicit CommunicationSetWidget(QWidget *parent = nullptr);
    void showNetworkChoice(int method);
    static QStringList scannedNames(const QByteArray &scanOutput);

    QPointer<StartDnsServer> m_dnsServer;
    Ui::CommunicationSetWidget *ui;
    QList<NetAddressWidget *> m_netAddressList;
    QMap<QString, QString> m_netConfigMap;
    // The Ethernet editors as the visit began: leaving unchanged asks nothing.
    QStringList m_shownAddresses;
    QFont m_iconFont;
    QButtonGroup *m_btnGroup = nullptr;

    static CommunicationSetWidget *m_pInstance;
};

#endif
