/*
 * Drives the reagent entry dialog through its widgets, which it looks up by object name, and
 * checks what reaches the shared ReagentRecord stock and the message boxes captured by
 * BoxResponder. Each test starts from a fresh TestRoot and FakeCommandRunner, reset SystemConfig
 * and ReagentRecord singletons, and a new dialog given updateDialog(QVariant(-1)); cleanup
 * releases them in reverse order. Typing into LineEdit_ReagentCode updates the ID and item labels,
 * btnSave books a pack, and btnClear empties the field. The QR text parser is also checked
 * directly through QRCode2ItemID.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "measure/QRCode2ItemID.h"
#include "measure/ReagentInputDlg.h"
#include "measure/ReagentRecord.h"
#include "services/SystemConfig.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// These two messages are compared with the texts BoxResponder captured, after conversion with
// QString::fromUtf8, so any change to the dialog's wording must also be made here.
const char kIdError[] = "试剂ID错误，请重新录入！";
const char kIdTaken[] = "该试剂ID已存在数据库中，请勿重新录入！";
} // namespace

class TestReagentInputDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsQrTexts_data();
    void readsQrTexts();
    void entersPacks_data();
    void entersPacks();
    void refusesAPackEnteredBefore();
    void refusesAnEntryWithoutReagentId_data();
    void refusesAnEntryWithoutReagentId();
    void labelsFollowTheLastReading();
    void clearWritesNothing();
    void tableListsTheStock();

private:
    // The findChild results are used without a check, so each of these object names must exist in
    // the dialog.
    QString text(const char *name) const { return m_dialog->findChild<QLabel *>(name)->text(); }
    QLineEdit *codeField() const { return m_dialog->findChild<QLineEdit *>("LineEdit_ReagentCode"); }
    void click(const char *name) { m_dialog->findChild<QToolButton *>(name)->click(); }
    // The stock is the process-wide singleton, and init and cleanup both reset it, so counts and
    // IDs do not carry over from one test to the next.
    ReagentRecord *stock() const { return ReagentRecord::GetInstance(); }

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
    std::unique_ptr<BoxResponder> m_boxes;
    std::unique_ptr<ReagentInputDlg> m_dialog;
};

void TestReagentInputDlg::init()
{
    // The root and runner are created before the singletons are reset, so the stock reopens its
    // file under the test root and its shell commands are recorded.
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    SystemConfig::resetForTest();
    ReagentRecord::resetForTest();
    m_boxes.reset(new BoxResponder);
    m_dialog.reset(new ReagentInputDlg(nullptr));
    m_dialog->updateDialog(QVariant(-1));
}

void TestReagentInputDlg::cleanup()
{
    // The dialog is released first, so it is gone before the stock and config it reads are reset.
    m_dialog.reset();
    m_boxes.reset();
    ReagentRecord::resetForTest();
    SystemConfig::resetForTest();
    m_runner.reset();
    m_root.reset();
}

void TestReagentInputDlg::readsQrTexts_data()
{
    QTest::addColumn<QString>("qr");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("reagentId");
    // A valid text is three digits, a semicolon, then the rest trimmed as the reagent ID. Only the
    // first semicolon splits the text, so "001;a;b" gives the ID "a;b". Two digits, letters, a
    // missing or blank ID, a missing separator and empty text all fail.
    QTest::newRow("plain") << "015;R240611-0042" << "015" << "R240611-0042";
    QTest::newRow("blanks around the ID") << "843; LOT 7 " << "843" << "LOT 7";
    QTest::newRow("separator in the ID") << "001;a;b" << "001" << "a;b";
    QTest::newRow("two digits") << "15;R1" << "" << "";
    QTest::newRow("letters") << "0x5;R1" << "" << "";
    QTest::newRow("no ID") << "015;" << "" << "";
    QTest::newRow("blank ID") << "015;  " << "" << "";
    QTest::newRow("no separator") << "015R1" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void TestReagentInputDlg::readsQrTexts()
{
    QFETCH(QString, qr);
    QFETCH(QString, item);
    QFETCH(QString, reagentId);
    // Both outputs start as "stale", so the test can see that a failed parse clears them to empty
    // rather than leaving them untouched.
    std::string itemOut = "stale";
    std::string idOut = "stale";
    const int result = QRCode2ItemID::getInterface()->parseQRCode(qr.toStdString(), itemOut, idOut);
    QCOMPARE(QString::fromStdString(itemOut), item);
    QCOMPARE(QString::fromStdString(idOut), reagentId);
    // The return value is 0 when an item is read and -1 on any failure.
    QCOMPARE(result, item.isEmpty() ? -1 : 0);
}

void TestReagentInputDlg::entersPacks_data()
{
    QTest::addColumn<QString>("qr");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("tests");
    // Each row seeds the target item at 3 and expects the pack's tests to be added under the
    // mapped item. 843 and 882 both land on 184 with 24 tests, 015 lands on 000 with 8, 799 yields
    // 8 and 800 yields 24.
    QTest::newRow("shrimp control counts for 184") << "843;A1" << "184" << 24;
    QTest::newRow("cat panel counts for 000") << "015;A2" << "000" << 8;
    QTest::newRow("882 is a large pack") << "882;A3" << "184" << 24;
    QTest::newRow("799 is a small pack") << "799;A4" << "799" << 8;
    QTest::newRow("800 is a large pack") << "800;A5" << "800" << 24;
}

void TestReagentInputDlg::entersPacks()
{
    QFETCH(QString, qr);
    QFETCH(QString, item);
    QFETCH(int, tests);
    // The count is seeded under the mapped item, not the scanned code, because the stock keeps one
    // count per item.
    stock()->setReagentItemCount(item, 3);
    codeField()->setText(qr);
    QVERIFY(!text("Label_ReagentID").isEmpty());
    click("btnSave");
    // A successful save shows no box, registers the text after the semicolon as a used ID, and
    // empties the field and both labels for the next scan.
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(stock()->getReagentItemCount(item), 3 + tests);
    QVERIFY(stock()->getReagentID(qr.section(QLatin1Char(';'), 1)));
    QVERIFY(codeField()->text().isEmpty());
    QVERIFY(text("Label_ReagentID").isEmpty());
    QVERIFY(text("Label_ReagentItem").isEmpty());
}

void TestReagentInputDlg::refusesAPackEnteredBefore()
{
    // 046 also books under 000 and reuses the ID SAME, so the second save is refused and only the
    // first save's 8 tests are counted; a double booking would show 16.
    codeField()->setText(QStringLiteral("015;SAME"));
    click("btnSave");
    codeField()->setText(QStringLiteral("046;SAME"));
    click("btnSave");
    QCOMPARE(m_boxes->texts(), QStringList{QString::fromUtf8(kIdTaken)});
    QCOMPARE(stock()->getReagentItemCount(QStringLiteral("000")), 8);
    // The refused entry stays on show.
    QCOMPARE(text("Label_ReagentID"), QStringLiteral("SAME"));
}

void TestReagentInputDlg::refusesAnEntryWithoutReagentId_data()
{
    QTest::addColumn<QString>("qr");
    QTest::newRow("empty field") << "";
    // Codes of 883 and above behave like unreadable text: the labels stay empty, saving reports
    // kIdError, and nothing is written to the stock.
    QTest::newRow("item 883") << "883;X1";
    QTest::newRow("item above 883") << "901;X1";
    QTest::newRow("unreadable") << "hello";
}

void TestReagentInputDlg::refusesAnEntryWithoutReagentId()
{
    QFETCH(QString, qr);
    codeField()->setText(qr);
    QVERIFY(text("Label_ReagentID").isEmpty());
    QVERIFY(text("Label_ReagentItem").isEmpty());
    click("btnSave");
    QCOMPARE(m_boxes->texts(), QStringList{QString::fromUtf8(kIdError)});
    QStringList items;
    stock()->getReagentItemList(items);
    QVERIFY(items.isEmpty());
}

void TestReagentInputDlg::labelsFollowTheLastReading()
{
    const QString code = QStringLiteral("015;R77");
    QStringList ids;
    // The labels update on every keystroke. The ID label stays empty through "015;" and becomes
    // "R" once "015;R" parses, then grows with each further character.
    for (int n = 1; n <= code.size(); ++n) {
        QTest::keyClick(codeField(), code[n - 1].toLatin1());
        ids << text("Label_ReagentID");
    }
    QCOMPARE(ids, QStringList({"", "", "", "", "R", "R7", "R77"}));
    QVERIFY(!text("Label_ReagentItem").isEmpty());
    // One character more that makes the text unreadable empties both labels.
    codeField()->setText(QStringLiteral("0155;R77"));
    QVERIFY(text("Label_ReagentID").isEmpty());
    QVERIFY(text("Label_ReagentItem").isEmpty());
}

void TestReagentInputDlg::clearWritesNothing()
{
    codeField()->setText(QStringLiteral("015;R9"));
    click("btnClear");
    QVERIFY(codeField()->text().isEmpty());
    QVERIFY(text("Label_ReagentID").isEmpty());
    // Clearing drops the text without registering R9 as a used ID.
    QVERIFY(!stock()->getReagentID(QStringLiteral("R9")));
}

void TestReagentInputDlg::tableListsTheStock()
{
    stock()->setReagentItemCount(QStringLiteral("007"), 5);
    // The dialog is rebuilt after 007 is seeded, so its table is filled from the stock when it is
    // built. The table always has kTableRows rows; here row 0 shows the count 5 in column 1 and a
    // name in column 0, and row 1 is still empty.
    m_dialog.reset(new ReagentInputDlg(nullptr));
    m_dialog->updateDialog(QVariant(-1));
    QTableWidget *table = m_dialog->findChild<QTableWidget *>();
    QCOMPARE(table->rowCount(), ReagentInputDlg::kTableRows);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("5"));
    QVERIFY(!table->item(0, 0)->text().isEmpty());
    QVERIFY(!table->item(1, 0));

    codeField()->setText(QStringLiteral("843;B1"));
    click("btnSave");
    // Saving 843 puts item 184 with 24 tests into row 1 of the same table, so the earlier table
    // pointer stays valid.
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("24"));

    // The screenshot goes to PCR_TEST_BINARY_DIR, or to the temp directory when that is unset,
    // with a long ID shown, and the save must succeed.
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    codeField()->setText(QStringLiteral("106;LOT-2024-06-11"));
    QVERIFY(m_dialog->grab().save(dir + QStringLiteral("/reagentinput.png")));
}

QTEST_MAIN(TestReagentInputDlg)
#include "tst_reagentinputdlg.moc"
