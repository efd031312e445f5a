/*
 * Tests the four-field network address editor: key filtering in one field, splitting and joining
 * whole addresses, moving focus when a field is full, turning an empty field into 0 on leaving,
 * and the static completeness check. field finds the edit named netLineEdit_1 to netLineEdit_4
 * inside the editor, and fieldTexts reads all four in order. Each test builds its own editor, and
 * the focus tests show it so focus events really happen.
 */
#include "settings/user/NetAddressWidget.h"

#include <QLineEdit>
#include <QtTest>

namespace {

QLineEdit *field(NetAddressWidget &editor, int n)
{
    return editor.findChild<QLineEdit *>(QStringLiteral("netLineEdit_%1").arg(n));
}

QStringList fieldTexts(NetAddressWidget &editor)
{
    QStringList texts;
    for (int n = 1; n <= 4; ++n)
        texts << field(editor, n)->text();
    return texts;
}

} // namespace

class TstNetAddress : public QObject
{
    Q_OBJECT

private slots:
    void octetTyping_data();
    void octetTyping();
    void showAndRead_data();
    void showAndRead();
    void fullFieldMovesOn();
    void emptyFieldBecomesZero();
    void completeAddress_data();
    void completeAddress();
};

// Each row types its keys one by one into the last field and expects what the field keeps. A key
// is refused if it would push the value above 255, add a leading zero, add a fourth digit, or is
// not a digit. So "256" keeps "25" and "05" keeps "0".
void TstNetAddress::octetTyping_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("kept");

    QTest::newRow("255") << "255" << "255";
    QTest::newRow("256 stops at 25") << "256" << "25";
    QTest::newRow("300 stops at 30") << "300" << "30";
    QTest::newRow("05: leading zero refused") << "05" << "0";
    QTest::newRow("00") << "00" << "0";
    QTest::newRow("a fourth digit") << "1999" << "199";
    QTest::newRow("letters, blanks and dots") << "a .-" << "";
    QTest::newRow("lone digit kept while typing") << "7" << "7";
    QTest::newRow("100") << "100" << "100";
    QTest::newRow("249") << "249" << "249";
}

void TstNetAddress::octetTyping()
{
    QFETCH(QString, keys);
    QFETCH(QString, kept);

    NetAddressWidget editor;
    QTest::keyClicks(field(editor, 4), keys);
    QCOMPARE(field(editor, 4)->text(), kept);
}

// Text with exactly four dot-separated parts is put into the fields as it is, even blanks or
// letters. Any other count sets all four to "0". Reading joins the fields with dots, but an empty
// part before the last one gives an empty result, while an empty last part still gives a trailing
// dot.
void TstNetAddress::showAndRead_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("read");

    const QStringList zeros{"0", "0", "0", "0"};
    QTest::newRow("address") << "192.168.1.10" << QStringList{"192", "168", "1", "10"} << "192.168.1.10";
    QTest::newRow("empty text") << "" << zeros << "0.0.0.0";
    QTest::newRow("three parts") << "1.2.3" << zeros << "0.0.0.0";
    QTest::newRow("five parts") << "1.2.3.4.5" << zeros << "0.0.0.0";
    QTest::newRow("empty third part") << "192.168..1" << QStringList{"192", "168", "", "1"} << "";
    QTest::newRow("blanks") << " . . . " << QStringList{" ", " ", " ", " "} << " . . . ";
    QTest::newRow("letters shown as they are") << "a.b.c.d" << QStringList{"a", "b", "c", "d"} << "a.b.c.d";
    QTest::newRow("empty fourth part ends in a dot") << "192.168.1." << QStringList{"192", "168", "1", ""}
                                                     << "192.168.1.";
}

void TstNetAddress::showAndRead()
{
    QFETCH(QString, shown);
    QFETCH(QStringList, fields);
    QFETCH(QString, read);

    NetAddressWidget editor;
    editor.setNetAddress(shown);
    QCOMPARE(fieldTexts(editor), fields);
    QCOMPARE(editor.getNetAddress(), read);
}

// A field moves focus on once it holds three digits, and the next field's text is selected so
// typing replaces it. The check of the size shows setSize sets the widget size.
void TstNetAddress::fullFieldMovesOn()
{
    NetAddressWidget editor;
    editor.setSize(220, 51);
    QCOMPARE(editor.size(), QSize(220, 51));
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.setNetAddress(QStringLiteral("10.20.30.40"));

    field(editor, 1)->setFocus();
    field(editor, 1)->clear();
    QTest::keyClicks(field(editor, 1), QStringLiteral("10"));
    QVERIFY(field(editor, 1)->hasFocus());
    QTest::keyClicks(field(editor, 1), QStringLiteral("1"));  // "101" is full
    QCOMPARE(field(editor, 1)->text(), QStringLiteral("101"));
    QVERIFY(field(editor, 2)->hasFocus());
    QCOMPARE(field(editor, 2)->selectedText(), QStringLiteral("20"));
    // Typing on replaces the selected text.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("92"));
    QCOMPARE(field(editor, 2)->text(), QStringLiteral("92"));

    // The last field never moves on, and a set text moves nothing.
    field(editor, 4)->setFocus();
    QTest::keyClicks(field(editor, 4), QStringLiteral("254"));
    QVERIFY(field(editor, 4)->hasFocus());
    editor.setNetAddress(QStringLiteral("111.222.111.222"));
    QVERIFY(field(editor, 4)->hasFocus());
}

void TstNetAddress::emptyFieldBecomesZero()
{
    NetAddressWidget editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.setNetAddress(QStringLiteral("192.168.1.10"));

    field(editor, 3)->setFocus();
    field(editor, 3)->clear();
    // While the emptied field keeps the focus it stays empty.
    QCOMPARE(editor.getNetAddress(), QString());
    field(editor, 4)->setFocus();
    QCOMPARE(field(editor, 3)->text(), QStringLiteral("0"));

    // A lone digit is incomplete: leaving the field keeps it as it is.
    field(editor, 4)->clear();
    QTest::keyClicks(field(editor, 4), QStringLiteral("7"));
    field(editor, 1)->setFocus();
    QCOMPARE(field(editor, 4)->text(), QStringLiteral("7"));
    QCOMPARE(editor.getNetAddress(), QStringLiteral("192.168.0.7"));
}

// The static check accepts only four dot-separated numbers from 0 to 255, with no leading zeros,
// signs, letters, blanks or empty parts.
void TstNetAddress::completeAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("complete");

    QTest::newRow("address") << "192.168.9.100" << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    QTest::newRow("mask") << "255.255.255.0" << true;
    QTest::newRow("ends in a dot") << "192.168.1." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << " . . . " << false;
    QTest::newRow("256") << "192.168.1.256" << false;
    QTest::newRow("leading zero") << "192.168.01.1" << false;
    QTest::newRow("letters") << "a.b.c.d" << false;
    QTest::newRow("sign") << "+1.2.3.4" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
}

void TstNetAddress::completeAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, complete);
    QCOMPARE(NetAddressWidget::isCompleteAddress(address), complete);
}

QTEST_MAIN(TstNetAddress)
#include "tst_netaddress.moc"
