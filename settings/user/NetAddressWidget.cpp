/*
 * Makes four line edits from the form act as one IPv4 field. Each field gets a validator built
 * from the octet pattern; textEdited moves focus on after three characters, and editingFinished
 * turns an empty field into "0". getNetAddress and setNetAddress convert between the fields and
 * dotted text, while isCompleteAddress is the stricter check of a finished address.
 */
#include "settings/user/NetAddressWidget.h"

#include "ui_NetAddressWidget.h"

#include <QRegExpValidator>

namespace {
// One octet without leading zeros; a lone digit 1 to 9 is only a beginning.
const char kOctetPattern[] = "(2[0-4]\\d|25[0-5]|[1-9]\\d|0|[1]\\d\\d?)?";
const int kFullOctet = 3;
const int kLayoutMargin = 2;
const int kParts = 4;
const int kOctetMax = 255;
} // namespace

NetAddressWidget::NetAddressWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NetAddressWidget)
{
    ui->setupUi(this);
    // The row becomes the widget's own layout; the form's holder stays behind as an empty child.
    setLayout(ui->editlLayout);
    // Kept as members so the helpers and slots reach the fields without going through ui.
    netLineEdit_1 = ui->netLineEdit_1;
    netLineEdit_2 = ui->netLineEdit_2;
    netLineEdit_3 = ui->netLineEdit_3;
    netLineEdit_4 = ui->netLineEdit_4;
    const QRegExp octet(QString::fromLatin1(kOctetPattern));
    for (QLineEdit *field : {netLineEdit_1, netLineEdit_2, netLineEdit_3, netLineEdit_4})
        field->setValidator(new QRegExpValidator(octet, field));
    ui->editlLayout->setContentsMargins(kLayoutMargin, kLayoutMargin, kLayoutMargin, kLayoutMargin);
}

NetAddressWidget::~NetAddressWidget()
{
    delete ui;
}

QString NetAddressWidget::getNetAddress()
{
    QString address;
    // Only the first three fields are checked: 192, 168, 1 and an empty fourth give "192.168.1.".
    for (QLineEdit *field : {netLineEdit_1, netLineEdit_2, netLineEdit_3}) {
        if (field->text().isEmpty())
            return QString();
        address += field->text() + QLatin1Char('.');
    }
    return address + netLineEdit_4->text();
}

void NetAddressWidget::setNetAddress(QString address)
{
    QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() != kParts)
        parts = QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    netLineEdit_1->setText(parts.at(0));
    netLineEdit_2->setText(parts.at(1));
    netLineEdit_3->setText(parts.at(2));
    netLineEdit_4->setText(parts.at(3));
}

void NetAddressWidget::setSize(int width, int height)
{
    // Both the form's holder widget and this widget take the size.
    ui->horizontalLayoutWidget_2->resize(width, height);
    resize(width, height);
}

bool NetAddressWidget::isCompleteAddress(const QString &address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() != kParts)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        // toInt accepts text such as "+1", which the digit loop below rejects; "-0" passes the
        // range test and fails there too.
        if (!ok || part.isEmpty() || part.size() > kFullOctet || value < 0 || value > kOctetMax)
            return false;
        // Some resolvers read a leading zero as octal.
        if (part.size() > 1 && part.at(0) == QLatin1Char('0'))
            return false;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
    }
    return true;
}

void NetAddressWidget::fillIfEmpty(QLineEdit *field)
{
    // editingFinished fires on Return or loss of focus; an empty or all-blank field then reads
    // back as "0".
    if (field->text().trimmed().isEmpty())
        field->setText(QStringLiteral("0"));
}

void NetAddressWidget::advanceIfFull(const QString &text, QLineEdit *next)
{
    if (text.size() != kFullOctet)
        return;
    // Selecting the next field's text lets the following keystrokes replace it; the fourth field
    // has no such handler.
    next->setFocus(Qt::OtherFocusReason);
    next->selectAll();
}

void NetAddressWidget::on_netLineEdit_1_editingFinished()
{
    fillIfEmpty(netLineEdit_1);
}

void NetAddressWidget::on_netLineEdit_2_editingFinished()
{
    fillIfEmpty(netLineEdit_2);
}

void NetAddressWidget::on_netLineEdit_3_editingFinished()
{
    fillIfEmpty(netLineEdit_3);
}

void NetAddressWidget::on_netLineEdit_4_editingFinished()
{
    fillIfEmpty(netLineEdit_4);
}

void NetAddressWidget::on_netLineEdit_1_textEdited(const QString &text)
{
    advanceIfFull(text, netLineEdit_2);
}

void NetAddressWidget::on_netLineEdit_2_textEdited(const QString &text)
{
    advanceIfFull(text, netLineEdit_3);
}

void NetAddressWidget::on_netLineEdit_3_textEdited(const QString &text)
{
    advanceIfFull(text, netLineEdit_4);
}
