#ifndef NETADDRESSWIDGET_H
#define NETADDRESSWIDGET_H

#include <QWidget>

namespace Ui {
class NetAddressWidget;
}
class QLineEdit;

// An IPv4 address editor: four octet fields in a row. Typing is limited to
// octet values, a full field moves on to the next one and a field left
// empty becomes "0". The owner reads and writes the dotted text.
class NetAddressWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NetAddressWidget(QWidget *parent = nullptr);
    ~NetAddressWidget() override;

    // The fields joined by dots; empty when one of the first three is empty.
    QString getNetAddress();
    // Shows the four parts of a dotted text as they are; anything that is not
    // four parts shows as 0.0.0.0.
    void setNetAddress(QString address);
    void setSize(int width, int height);

    // A complete dotted-quad address (four octets 0 to 255 in decimal).
    static bool isCompleteAddress(const QString &address);

private slots:
    void on_netLineEdit_1_editingFinished();
    void on_netLineEdit_2_editingFinished();
    void on_netLineEdit_3_editingFinished();
    void on_netLineEdit_4_editingFinished();
    void on_netLineEdit_1_textEdited(const QString &text);
    void on_netLineEdit_2_textEdited(const QString &text);
    void on_netLineEdit_3_textEdited(const QString &text);

private:
    void fillIfEmpty(QLineEdit *field);
    void advanceIfFull(const QString &text, QLineEdit *next);

    Ui::NetAddressWidget *ui;
    QLineEdit *netLineEdit_1;
    QLineEdit *netLineEdit_2;
    QLineEdit *netLineEdit_3;
    QLineEdit *netLineEdit_4;
};

#endif
