/*
 * Drives SampleEditDlg as a user would, through a tube's sample record, its panel buttons, its
 * page buttons and its drag scrolling. init resets the SystemConfig, ReagentRecord and
 * MeasureWidget singletons and creates the fakes; cleanup tears them down again. open builds the
 * dialog for one tube of the shared SampleInfoModel, and a QSignalSpy records the first argument
 * of every sendEvent. Buttons are found by object name, and BoxResponder answers each message box
 * with a queued button name and keeps the texts shown. The tube reservations live in
 * MeasureWidget's m_reagentItemList, which reserved() exposes so a test can preset it before
 * opening.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "measure/MeasureWidget.h"
#include "measure/ReagentInputDlg.h"
#include "measure/ReagentRecord.h"
#include "measure/SampleEditArg.h"
#include "measure/SampleEditDlg.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoModel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {
// Message-box texts that tests compare against the texts collected by BoxResponder.
const char kNoReagent[] = "该试剂已消耗完，请录入新的试剂！";
const char kSaveChanges[] = "是否保存更改?";
const char kSpacesOnly[] = "样本名不能全是空格！";
const char kClear[] = "是否清除数据并退出?";
} // namespace

class TestSampleEditDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offersPagesByProjectMode_data();
    void offersPagesByProjectMode();
    void opensOnTheTubesPanel_data();
    void opensOnTheTubesPanel();
    void closesWithoutARecord_data();
    void closesWithoutARecord();
    void keepsMultiTubePanelsOffTheLastTubes_data();
    void keepsMultiTubePanelsOffTheLastTubes();
    void checksTheStockAgainstReservations_data();
    void checksTheStockAgainstReservations();
    void asksBeforeChangingASample();
    void refusesSpaceOnlyIds();
    void clearEmptiesTheTube();
    void dragScrollsWithinThePage_data();
    void dragScrollsWithinThePage();
    void ignoresJumpsAndTurns();
    void pageButtonsResetTheirPage();
    void readmeRunExampleLoadsATube();
    void snapshot();

private:
    void open(int tube);
    void choose(int panel, const QString &id);
    QAbstractButton *pageButton(int page) const
    {
        // Page indexes start at 0, while the button object names start at item_page1.
        return m_dialog->findChild<QAbstractButton *>(QStringLiteral("item_page%1").arg(page + 1));
    }
    int currentPage() const { return m_dialog->findChild<QStackedWidget *>("stackedWidget")->currentIndex(); }
    QLineEdit *idField() const { return m_dialog->findChild<QLineEdit *>("ch_patientLineEdit"); }
    void click(const char *name) { m_dialog->findChild<QAbstractButton *>(name)->click(); }
    QList<int> events() const
    {
        QList<int> list;
        // Keeps only the first argument of each sendEvent emission, the code the dialog reports
        // when it closes or writes.
        for (const QList<QVariant> &args : *m_events)
            list << args.first().toInt();
        return list;
    }
    // Returns a reference, so a test can assign reservations before opening the dialog as well as
    // read them afterwards.
    QStringList &reserved() { return MeasureWidget::GetInstance()->m_reagentItemList; }
    void drag(QWidget *content, const QList<int> &fingerYs);

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
    std::unique_ptr<BoxResponder> m_boxes;
    std::unique_ptr<SampleInfoModel> m_record;
    std::unique_ptr<SampleEditDlg> m_dialog;
    std::unique_ptr<QSignalSpy> m_events;
};

void TestSampleEditDlg::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    SystemConfig::resetForTest();
    ReagentRecord::resetForTest();
    MeasureWidget::resetForTest();
    m_boxes.reset(new BoxResponder);
    m_record.reset(new SampleInfoModel);
}

void TestSampleEditDlg::cleanup()
{
    // Reverses init: the spy goes before the dialog it watches, and the dialog goes before the
    // singletons are reset.
    m_events.reset();
    m_dialog.reset();
    m_boxes.reset();
    MeasureWidget::resetForTest();
    ReagentRecord::resetForTest();
    SystemConfig::resetForTest();
    m_record.reset();
    m_runner.reset();
    m_root.reset();
}

void TestSampleEditDlg::open(int tube)
{
    // The old spy is dropped before its dialog is replaced, and the new spy is connected before
    // updateDialog, so events emitted while the tube loads are recorded too.
    m_events.reset();
    m_dialog.reset(new SampleEditDlg(nullptr));
    m_events.reset(new QSignalSpy(m_dialog.get(), &SampleEditDlg::sendEvent));
    m_dialog->updateDialog(QVariant(SampleEditArg::toPayload(m_record.get(), tube)));
}

void TestSampleEditDlg::choose(int panel, const QString &id)
{
    // The button group ids are panel numbers, so clicking button(panel) selects that panel before
    // the ID is typed.
    m_dialog->findChild<QButtonGroup *>()->button(panel)->click();
    idField()->setText(id);
}

void TestSampleEditDlg::offersPagesByProjectMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<int>("opening");
    QTest::addColumn<int>("item");
    // One character per page 0..6, '1' where the page button is shown. Mode 0x00 behaves like
    // 0x01, 0x0A is 0x02|0x08 and shows pages 2 and 3, and 0x84 shows no page at all; item is the
    // panel selected on opening.
    QTest::newRow("0 as cats and dogs") << 0x00 << "1100000" << 0 << 0;
    QTest::newRow("cats and dogs") << 0x01 << "1100000" << 0 << 0;
    QTest::newRow("shrimp and fish") << 0x30 << "0000110" << 4 << 832;
    QTest::newRow("bits without a page") << 0x84 << "0000000" << 0 << 0;
    QTest::newRow("horses") << 0x40 << "0000001" << 6 << 856;
    QTest::newRow("everything") << 0x7B << "1111111" << 0 << 0;
    QTest::newRow("livestock and exotic pets") << 0x0A << "0011000" << 2 << 60;
}

void TestSampleEditDlg::offersPagesByProjectMode()
{
    QFETCH(int, mode);
    QFETCH(QString, offered);
    QFETCH(int, opening);
    QFETCH(int, item);
    SystemConfig::GetInstance()->setProjectMode(quint8(mode));
    open(0);
    QString shown;
    for (int page = 0; page < SampleEditDlg::kPages; ++page)
        shown += pageButton(page)->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
    QCOMPARE(shown, offered);
    QCOMPARE(currentPage(), opening);
    QCOMPARE(m_dialog->selectedPanel(), item);
    // The button of the page on show is disabled whenever any page is offered.
    if (offered.contains(QLatin1Char('1')))
        QVERIFY(!pageButton(opening)->isEnabled());
}

void TestSampleEditDlg::opensOnTheTubesPanel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("item");
    // Panel 86 finds no page, so the dialog falls back to page 0 and item 0. Panel 179 opens page
    // 1 but has no button, so that page's default, 20, is selected. Panel 840 is selected even
    // though its page 4 is not offered in mode 0x01. In mode 0x30, 883 gives page 4's default,
    // 832.
    QTest::newRow("cat panel") << 0x01 << 13 << 0 << 13;
    QTest::newRow("dog panel") << 0x01 << 37 << 1 << 37;
    QTest::newRow("no page for the panel") << 0x01 << 86 << 0 << 0;
    QTest::newRow("no button for the panel") << 0x01 << 179 << 1 << 20;
    QTest::newRow("page not offered") << 0x01 << 840 << 4 << 840;
    QTest::newRow("no panel") << 0x30 << 883 << 4 << 832;
}

void TestSampleEditDlg::opensOnTheTubesPanel()
{
    QFETCH(int, mode);
    QFETCH(int, panel);
    QFETCH(int, page);
    QFETCH(int, item);
    SystemConfig::GetInstance()->setProjectMode(quint8(mode));
    m_record->m_panelType = PanelType(panel);
    m_record->m_sampleId = QStringLiteral("S-12");
    open(2);
    QCOMPARE(currentPage(), page);
    QCOMPARE(m_dialog->selectedPanel(), item);
    QCOMPARE(idField()->text(), QStringLiteral("S-12"));
    // Loading a tube that already holds a sample emits nothing.
    QVERIFY(m_events->isEmpty());
    if (panel == 13) {
        QVERIFY(!pageButton(0)->isEnabled());
        QVERIFY(pageButton(1)->isEnabled());
    }
}

void TestSampleEditDlg::closesWithoutARecord_data()
{
    QTest::addColumn<QByteArray>("payload");
    // A null record address and an empty payload both make the dialog close at once with event 0.
    QTest::newRow("address 0") << SampleEditArg::toPayload(nullptr, 3);
    QTest::newRow("empty") << QByteArray();
}

void TestSampleEditDlg::closesWithoutARecord()
{
    QFETCH(QByteArray, payload);
    SampleEditDlg dialog(nullptr);
    QSignalSpy events(&dialog, &SampleEditDlg::sendEvent);
    dialog.updateDialog(QVariant(payload));
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.first().first().toInt(), 0);
}

void TestSampleEditDlg::keepsMultiTubePanelsOffTheLastTubes_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("tube");
    QTest::addColumn<QString>("notice");
    const QString four = QStringLiteral("该孔位不能使用呼吸道四项");
    const QString five = QStringLiteral("该孔位不能使用呼吸道五项");
    // Panel 61 is refused only in tubes 3 and 7.
    for (int tube = 0; tube < 8; ++tube)
        QTest::addRow("61 in tube %d", tube) << 61 << tube << (tube == 3 || tube == 7 ? four : QString());
    // Panel 62 is refused where tube % 4 >= 2, i.e. tubes 2, 3, 6 and 7.
    for (int tube : {0, 1, 2, 3, 4, 6, 7})
        QTest::addRow("62 in tube %d", tube) << 62 << tube << (tube % 4 >= 2 ? five : QString());
    QTest::newRow("81 in tube 6") << 81 << 6 << "该孔位不能使用人宠共患六项";
    QTest::newRow("82 in tube 2") << 82 << 2 << "该孔位不能使用人宠共患六项";
    QTest::newRow("199 in tube 3") << 199 << 3 << "该孔位不能使用犬呼吸道六项！";
    QTest::newRow("100 in tube 7") << 100 << 7 << "该孔位不能使用犬消化道四项";
    QTest::newRow("120 in tube 7") << 120 << 7 << "";
    QTest::newRow("89 in tube 7") << 89 << 7 << "";
}

void TestSampleEditDlg::keepsMultiTubePanelsOffTheLastTubes()
{
    QFETCH(int, panel);
    QFETCH(int, tube);
    QFETCH(QString, notice);
    ReagentRecord *stock = ReagentRecord::GetInstance();
    // The stock is keyed by three-digit codes, e.g. 61 becomes "061".
    const QString code = QStringLiteral("%1").arg(panel, 3, 10, QLatin1Char('0'));
    stock->setReagentItemCount(code, 5);
    open(tube);
    choose(panel, QStringLiteral("A7"));
    click("btnSave");
    if (notice.isEmpty()) {
        QCOMPARE(m_boxes->count(), 0);
        QCOMPARE(events(), QList<int>{1});
        QCOMPARE(int(m_record->m_panelType), panel);
        QCOMPARE(m_record->m_sampleId, QStringLiteral("A7"));
        // The reservation added is the code's associated item, which need not be the code itself.
        QCOMPARE(reserved(), QStringList{stock->getAssociatedItem(code)});
    } else {
        QCOMPARE(m_boxes->texts(), QStringList{notice});
        QVERIFY(events().isEmpty());
        QCOMPARE(int(m_record->m_panelType), int(PanelNone));
        QVERIFY(reserved().isEmpty());
    }
}

void TestSampleEditDlg::checksTheStockAgainstReservations_data()
{
    QTest::addColumn<int>("stockOf095");
    QTest::addColumn<QStringList>("reservedBefore");
    QTest::addColumn<int>("panelBefore");
    QTest::addColumn<QString>("idBefore");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QStringList>("reservedAfter");

    const QString none;
    // Panels 154 and 155 both reserve "095", and 883 stands for an empty tube here. With a stock
    // of 1 already held by another tube, the save is refused with no event, and nothing changes.
    QTest::newRow("last test held by another tube")
        << 1 << QStringList{"095"} << 883 << none << 154 << "A" << kNoReagent << QList<int>{} << QStringList{"095"};
    QTest::newRow("two left, one held") << 2 << QStringList{"095"} << 883 << none << 155 << "A" << QString()
                                        << QList<int>{1} << QStringList({"095", "095"});
    // Moving from 154 to 155 still counts the tube's own "095" reservation against the stock of 1,
    // so the change is refused.
    QTest::newRow("own reservation counts on a change")
        << 1 << QStringList{"095"} << 154 << "A" << 155 << "A" << kNoReagent << QList<int>{} << QStringList{"095"};
    // The tube's "002" reservation is removed and "095" is appended at the end, after the
    // save-changes question is answered with save.
    QTest::newRow("change moves the reservation")
        << 5 << QStringList({"002", "999"}) << 2 << "A" << 154 << "A" << kSaveChanges << QList<int>{1}
        << QStringList({"999", "095"});
    QTest::newRow("empty ID on a loaded tube") << 5 << QStringList{"095"} << 154 << "A" << 154 << "" << kNoReagent
                                               << QList<int>{} << QStringList{"095"};
    // An empty tube with an empty ID closes with event 0 and no box, even with no stock.
    QTest::newRow("empty ID on an empty tube")
        << 0 << QStringList() << 883 << none << 62 << "" << QString() << QList<int>{0} << QStringList();
    // An unchanged panel and ID close with event 0 and no stock check.
    QTest::newRow("nothing changed") << 0 << QStringList{"095"} << 155 << "A" << 155 << "A" << QString()
                                     << QList<int>{0} << QStringList{"095"};
}

void TestSampleEditDlg::checksTheStockAgainstReservations()
{
    QFETCH(int, stockOf095);
    QFETCH(QStringList, reservedBefore);
    QFETCH(int, panelBefore);
    QFETCH(QString, idBefore);
    QFETCH(int, panel);
    QFETCH(QString, id);
    QFETCH(QString, box);
    QFETCH(QList<int>, events);
    QFETCH(QStringList, reservedAfter);

    ReagentRecord::GetInstance()->setReagentItemCount(QStringLiteral("095"), stockOf095);
    ReagentRecord::GetInstance()->setReagentItemCount(QStringLiteral("002"), 5);
    reserved() = reservedBefore;
    m_record->m_panelType = PanelType(panelBefore);
    m_record->m_sampleId = idBefore;
    open(0);
    choose(panel, id);
    // The answer is queued before the click because the box is answered as it opens: save for the
    // save-changes question, yes for any other box.
    m_boxes->enqueue(QString::fromUtf8(kSaveChanges) == box ? QStringLiteral("saveBtn") : QStringLiteral("yesBtn"));
    click("btnSave");
    QCOMPARE(m_boxes->texts(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(this->events(), events);
    QCOMPARE(reserved(), reservedAfter);
    // The record takes the new panel only when event 1 was sent; otherwise it keeps its earlier
    // panel.
    const bool written = events == QList<int>{1};
    QCOMPARE(int(m_record->m_panelType), written ? panel : panelBefore);
}

void TestSampleEditDlg::asksBeforeChangingASample()
{
    ReagentRecord::GetInstance()->setReagentItemCount(QStringLiteral("013"), 5);
    ReagentRecord::GetInstance()->setReagentItemCount(QStringLiteral("002"), 5);
    m_record->m_panelType = PanelType(13);
    m_record->m_sampleId = QStringLiteral("OLD");
    reserved() = QStringList{"013"};

    // A new sample ID alone: "no" keeps the dialog open, "yes" writes it.
    open(1);
    idField()->setText(QStringLiteral("NEW"));
    // Cancelling the save-changes question for an ID-only change keeps the dialog open and leaves
    // the record as it was.
    m_boxes->enqueue(QStringLiteral("cancelBtn"));
    click("btnSave");
    QVERIFY(events().isEmpty());
    QCOMPARE(m_record->m_sampleId, QStringLiteral("OLD"));
    m_boxes->enqueue(QStringLiteral("saveBtn"));
    click("btnSave");
    // Saving a new ID alone emits 0 rather than 1 and keeps the existing reservation.
    QCOMPARE(events(), QList<int>{0});
    QCOMPARE(m_record->m_sampleId, QStringLiteral("NEW"));
    QCOMPARE(reserved(), QStringList{"013"});

    // A new panel: "no" closes without writing.
    open(1);
    choose(2, QStringLiteral("NEW"));
    // For a new panel, cancel closes with event 0 but writes neither the panel nor the
    // reservations.
    m_boxes->enqueue(QStringLiteral("cancelBtn"));
    click("btnSave");
    QCOMPARE(events(), QList<int>{0});
    QCOMPARE(int(m_record->m_panelType), 13);
    QCOMPARE(reserved(), QStringList{"013"});
    // Each of the three saves asked the same save-changes question.
    QCOMPARE(m_boxes->texts(), QStringList({kSaveChanges, kSaveChanges, kSaveChanges}));
}

void TestSampleEditDlg::refusesSpaceOnlyIds()
{
    ReagentRecord::GetInstance()->setReagentItemCount(QStringLiteral("000"), 5);
    open(0);
    choose(0, QStringLiteral("   "));
    click("btnSave");
    QCOMPARE(m_boxes->texts(), QStringList{kSpacesOnly});
    // The dialog also empties the field after refusing an ID made only of spaces.
    QVERIFY(idField()->text().isEmpty());
    QVERIFY(events().isEmpty());
    QCOMPARE(int(m_record->m_panelType), int(PanelNone));
}

void TestSampleEditDlg::clearEmptiesTheTube()
{
    m_record->m_panelType = PanelType(46);
    m_record->m_sampleId = QStringLiteral("X");
    m_record->m_pieId = QStringLiteral("p");
    m_record->m_noteInfo = QStringLiteral("y");
    m_record->m_patientId = QStringLiteral("kept");
    reserved() = QStringList({"000", "007", "000"});

    open(4);
    // Cancelling the clear question leaves both the record and the event list untouched.
    m_boxes->enqueue(QStringLiteral("cancelBtn"));
    click("btnClear");
    QVERIFY(events().isEmpty());
    QCOMPARE(m_record->m_sampleId, QStringLiteral("X"));

    m_boxes->enqueue(QStringLiteral("saveBtn"));
    click("btnClear");
    // Confirming clears the panel, sample ID, pie ID and note but keeps the patient ID. Only the
    // first "000" is removed from the reservations, so {"000","007","000"} becomes {"007","000"}.
    QCOMPARE(events(), QList<int>{1});
    QCOMPARE(int(m_record->m_panelType), int(PanelNone));
    QVERIFY(m_record->m_sampleId.isEmpty() && m_record->m_pieId.isEmpty() && m_record->m_noteInfo.isEmpty());
    QCOMPARE(m_record->m_patientId, QStringLiteral("kept"));
    QCOMPARE(reserved(), QStringList({"007", "000"}));

    // An empty tube holds no reservation to give back.
    open(4);
    // open resets the spy, so event 1 here comes from clearing the now empty tube, and the clear
    // question was still asked.
    m_boxes->enqueue(QStringLiteral("saveBtn"));
    click("btnClear");
    QCOMPARE(reserved(), QStringList({"007", "000"}));
    QCOMPARE(events(), QList<int>{1});
    QCOMPARE(m_boxes->texts(), QStringList({kClear, kClear, kClear}));
}

void TestSampleEditDlg::drag(QWidget *content, const QList<int> &fingerYs)
{
    for (int finger : fingerYs) {
        // Positions arrive in the content's own coordinates, which move with it.
        const QPointF pos(100, finger - content->y());
        // A move with the left button held and no press event; the dialog treats a sequence of
        // these as a drag.
        QMouseEvent move(QEvent::MouseMove, pos, content->mapToGlobal(pos.toPoint()), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(content, &move);
    }
}

void TestSampleEditDlg::dragScrollsWithinThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("lowest");
    // The lowest y each page's content may reach; pages 4 and 5 do not scroll at all.
    QTest::newRow("cats") << 0 << -300;
    QTest::newRow("dogs") << 1 << -501;
    QTest::newRow("livestock") << 2 << -81;
    QTest::newRow("shrimp") << 4 << 0;
    QTest::newRow("fish") << 5 << 0;
    QTest::newRow("horses") << 6 << -251;
}

void TestSampleEditDlg::dragScrollsWithinThePage()
{
    QFETCH(int, page);
    QFETCH(int, lowest);
    SystemConfig::GetInstance()->setProjectMode(0x7B);
    open(0);
    pageButton(page)->click();
    QWidget *content = m_dialog->findChild<QStackedWidget *>()->widget(page)->findChildren<QWidget *>().first();
    QList<int> up;
    QList<int> down;
    // Finger positions 290 down to 10 in steps of 10. The first position of each round is 280 away
    // from the last one of the previous round, so it only takes a new reference.
    for (int y = 290; y >= 10; y -= 10)
        up << y;
    for (int y = 10; y <= 290; y += 10)
        down << y;
    int deepest = 0;
    for (int round = 0; round < 10; ++round) {
        drag(content, up);
        deepest = qMin(deepest, content->y());
        // Checked after every round, so the content must stay clamped between lowest and 0 however
        // far the finger goes.
        QVERIFY(content->y() >= lowest && content->y() <= 0);
    }
    QCOMPARE(deepest, lowest);
    for (int round = 0; round < 10; ++round)
        drag(content, down);
    // Ten rounds of downward drags must bring the content back to exactly 0.
    QCOMPARE(content->y(), 0);
}

void TestSampleEditDlg::ignoresJumpsAndTurns()
{
    SystemConfig::GetInstance()->setProjectMode(0x01);
    open(0);
    pageButton(1)->click();
    QWidget *content = m_dialog->findChild<QWidget *>("widget_2");
    // The first move only takes its reference; the turn after it too.
    drag(content, {200, 190});
    QCOMPARE(content->y(), 0);
    // 180 is 10 above the reference 190, so the content moves from 0 to -10.
    drag(content, {180});
    QCOMPARE(content->y(), -10);
    // A move of 51 pixels or more is a jump, not a drag.
    drag(content, {60, 9});
    QCOMPARE(content->y(), -10);
}

void TestSampleEditDlg::pageButtonsResetTheirPage()
{
    SystemConfig::GetInstance()->setProjectMode(0x01);
    open(0);
    pageButton(1)->click();
    QWidget *content = m_dialog->findChild<QWidget *>("widget_2");
    // Moves the content by hand so the page button has a scroll position to reset.
    content->move(0, -200);
    m_dialog->findChild<QButtonGroup *>()->button(37)->click();
    // The button of the page on show is disabled; its action still resets the page.
    QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "on_item_page2_clicked"));
    QCOMPARE(content->pos(), QPoint(0, 0));
    // Page 1's default panel, 20, replaces the selected 37.
    QCOMPARE(m_dialog->selectedPanel(), 20);
    QVERIFY(!pageButton(1)->isEnabled());
    QVERIFY(pageButton(0)->isEnabled());
    pageButton(0)->click();
    QCOMPARE(currentPage(), 0);
    QCOMPARE(m_dialog->selectedPanel(), 0);
    QVERIFY(pageButton(1)->isEnabled());
}

void TestSampleEditDlg::readmeRunExampleLoadsATube()
{
    // The README's reagent code, the panel it says to choose for it and the one
    // it says the dialog opens on, as a user reads them in English.
    QFile readme(qEnvironmentVariable("PCR_TEST_SOURCE_DIR") + QStringLiteral("/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    // simplified() joins the README's wrapped lines, so each phrase matches as one line of text.
    const QString text = QString::fromUtf8(readme.readAll()).simplified();
    // Group 1 captures the whole reagent code typed into the dialog; group 2 captures its first
    // three digits.
    const QRegularExpressionMatch code = QRegularExpression(QStringLiteral("for example `((\\d{3});[^`]+)`")).match(text);
    const QRegularExpressionMatch chosen =
        QRegularExpression(QStringLiteral("test panel, \"([^\"]+)\" for (\\d{3})")).match(text);
    const QRegularExpressionMatch opening =
        QRegularExpression(QStringLiteral("dialog opens on \"([^\"]+)\", panel (\\d{3})")).match(text);
    QVERIFY(code.hasMatch());
    QVERIFY2(chosen.hasMatch() && opening.hasMatch(), "the README names the panel to choose and the one offered");
    // The panel the README says to choose must belong to the code it gives.
    QCOMPARE(chosen.captured(2), code.captured(2));

    QTranslator english;
    QVERIFY(english.load(qEnvironmentVariable("PCR_TEST_BINARY_DIR") + QStringLiteral("/translations/LOMBA_en.qm")));
    // The English translation makes the button texts match the names written in the README; it is
    // removed again once the buttons are found.
    QCoreApplication::installTranslator(&english);
    const auto buttonNamed = [this](const QString &name) -> QAbstractButton * {
        for (QAbstractButton *b : m_dialog->findChild<QButtonGroup *>()->buttons()) {
            if (b->text().simplified() == name)
                return b;
        }
        return nullptr;
    };

    ReagentInputDlg reagents(nullptr);
    // Enters the README's code through the reagent input dialog, so the stock comes from that code
    // rather than from setReagentItemCount.
    reagents.updateDialog(QVariant(-1));
    reagents.findChild<QLineEdit *>(QStringLiteral("LineEdit_ReagentCode"))->setText(code.captured(1));
    reagents.findChild<QToolButton *>(QStringLiteral("btnSave"))->click();
    open(0);
    QAbstractButton *offered = buttonNamed(opening.captured(1));
    QAbstractButton *panel = buttonNamed(chosen.captured(1));
    QCoreApplication::removeTranslator(&english);
    QVERIFY(offered && panel);
    QVERIFY(offered->isChecked());
    QCOMPARE(m_dialog->findChild<QButtonGroup *>()->id(offered), opening.captured(2).toInt());
    QCOMPARE(m_dialog->findChild<QButtonGroup *>()->id(panel), chosen.captured(2).toInt());
    // The panel offered on opening has no stock, so the README's choice has to be made by hand.
    QCOMPARE(ReagentRecord::GetInstance()->getReagentItemCount(opening.captured(2)), 0);

    panel->click();
    idField()->setText(QStringLiteral("S1"));
    click("btnSave");
    QCOMPARE(m_boxes->texts(), QStringList());
    QCOMPARE(events(), QList<int>{1});
    QCOMPARE(int(m_record->m_panelType), chosen.captured(2).toInt());
}

void TestSampleEditDlg::snapshot()
{
    SystemConfig::GetInstance()->setProjectMode(0x7B);
    m_record->m_panelType = PanelType(13);
    m_record->m_sampleId = QStringLiteral("CAT-0042");
    open(0);
    // Falls back to the temp directory when the variable is not set.
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    QVERIFY(m_dialog->grab().save(dir + QStringLiteral("/sampleedit.png")));
}

QTEST_MAIN(TestSampleEditDlg)
#include "tst_sampleeditdlg.moc"
