/*
 * Drives the record review list, the quality-control list and the query, export, curve and report
 * dialogs against a RecordsFixture database, checking paging, query filtering, export outcomes,
 * deletion and how payloads are handled. Each test gets a fresh fixture and a ManualClock fixed at
 * 2024-05-06 12:00 from init. cleanup resets the ReviewWidget and SystemCalWidget singletons,
 * drops the fixture and detaches the clock. Tests fill the database first and then call initWidget
 * so the list reads those records. Dialogs get either the payload a list emits or one built with
 * RecordPayload::fromAccess, and a QSignalSpy on sendEvent records whether they asked to close. A
 * BoxResponder collects the texts of the message boxes that appear.
 */
#include "BoxResponder.h"
#include "RecordsFixture.h"

#include "frame/MessageDialog.h"
#include "frame/MessageHandler.h"
#include "frame/ShieldWidget.h"
#include "measure/SampleEditDlg.h"
#include "platform/Clock.h"
#include "records/RecordPayload.h"
#include "records/ReviewWidget.h"
#include "records/SampleExportDlg.h"
#include "records/SampleQcqaQueryDlg.h"
#include "records/SampleQueryDlg.h"
#include "records/SampleReportDlg.h"
#include "records/SampleSplineDlg.h"
#include "records/SystemCalWidget.h"
#include "services/VerifiedCopy.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <sys/resource.h>
#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

// Looks up a descendant by object name with findChild, which searches recursively; the result is
// nullptr when no child of that type and name exists, so a renamed widget in a screen's form shows
// up here as a null result.
template <class T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Reads the display text of one cell of the screen's "tableView"; rows the list leaves blank come
// back as an empty QString, which several tests compare against to find where the listed records
// end.
QString cellText(QWidget *screen, int row, int column)
{
    return child<QTableView>(screen, "tableView")->model()->index(row, column).data().toString();
}

QString label(QWidget *screen, const char *name)
{
    return child<QLabel>(screen, name)->text();
}

// Replaces the selection with whole rows, as a user's clicks would leave it. Programmatic
// selection does not emit pressed, so the signal is sent by hand for the first given row (row 0
// for an empty list, through QList::value's default) so that any handler of presses sees the
// choice.
void selectRows(QWidget *screen, const QList<int> &rows)
{
    auto *view = child<QTableView>(screen, "tableView");
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    emit view->pressed(view->model()->index(rows.value(0), 0));
}

// Returns the first visible top-level ShieldWidget, or nullptr when none is shown; the dimming
// check uses the null case to report a box that came up without a shield.
ShieldWidget *visibleShield()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *shield = qobject_cast<ShieldWidget *>(w); shield && shield->isVisible())
            return shield;
    }
    return nullptr;
}

// Shows the widget and waits until the window system has exposed it, so layout and size are
// settled before grab renders it; the image goes under the fixture's screenshot path and the
// widget is hidden again so the next capture starts alone.
void save(QWidget *widget, const QString &name)
{
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QVERIFY(widget->grab().save(RecordsFixture::screenshotPath(name)));
    widget->hide();
}

} // namespace

class TstRecordScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installDebugMessageHandler(); }
    void init();
    void cleanup();

    void reviewPages_data();
    void reviewPages();
    void reviewShowsCtResultAndDate();
    void queryNarrowsAndCancels();
    void queryTextsAreSearchedLiterally_data();
    void queryTextsAreSearchedLiterally();
    void queryRefusesBadInput();
    void qcQueryIdsAreShortAndPlain();
    void queryIdsStopAtTheEntryLimit_data();
    void queryIdsStopAtTheEntryLimit();
    void exportCopiesTheDatabase();
    void exportFailureIsReported_data();
    void exportFailureIsReported();
    void exportRefusesALinkOnTheStick();
    void exportDimsTheScreenOnceAtEveryBox();
    void readmeNamesTheExportButton();
    void indicatorSelectorSwitchesTheList();
    void deleteSkipsRowsWithoutSampleId();
    void dialogsCloseOnUnusablePayload();
    void runViewsSurviveOddHoles();
    void reportRowsFollowTheSample();
    void screenshots();

private:
    QString storeRecords(int count, const QDate &day = QDate(2024, 5, 6));

    // Recreated in init for every test function and destroyed in cleanup, so no test sees
    // another's records.
    std::unique_ptr<RecordsFixture> m_f;
    // Installed as the Clock source in init; the query dialog's start date defaulting to
    // 2024-05-06 in queryNarrowsAndCancels comes from this fixed time.
    ManualClock m_clock{QDateTime(QDate(2024, 5, 6), QTime(12, 0))};
};

void TstRecordScreens::init()
{
    Clock::setSource(&m_clock);
    m_f.reset(new RecordsFixture);
}

void TstRecordScreens::cleanup()
{
    // The list singletons are reset before the fixture is dropped, and the clock source is cleared
    // last so nothing later reads the member clock of a finished test.
    ReviewWidget::resetForTest();
    SystemCalWidget::resetForTest();
    m_f.reset();
    Clock::setSource(nullptr);
}

// `count` holes, one run per 16, sample ids "S<n>"; the key of the last.
QString TstRecordScreens::storeRecords(int count, const QDate &day)
{
    // Worked example: with count 20, i runs 0..19; i=0..15 become holes 0..15 of the run at 08:00,
    // and i=16..19 become holes 0..3 at 08:01, with ids S1..S20; the key returned is that of S20.
    QString key;
    for (int i = 0; i < count; ++i) {
        RecordsFixture::Hole hole;
        hole.hole = i % 16;
        hole.sampleId = QStringLiteral("S%1").arg(i + 1);
        key = m_f->store(day, QTime(8, 0).addSecs(60 * (i / 16)), hole);
    }
    return key;
}

void TstRecordScreens::reviewPages_data()
{
    QTest::addColumn<int>("count");
    // Pages hold eight rows, newest first: nine records give S9..S2 and then S8..S1, so the last
    // page is kept full and overlaps the one before.
    QTest::addColumn<QStringList>("pages");     // label after entry, then after each "next"
    QTest::addColumn<QStringList>("firstIds");  // first row's sample id on each of those pages
    QTest::newRow("none") << 0 << QStringList{"0/0"} << QStringList{""};
    QTest::newRow("eight") << 8 << QStringList{"1/1"} << QStringList{"S8"};
    QTest::newRow("nine") << 9 << QStringList{"1/2", "2/2"} << QStringList{"S9", "S8"};
    QTest::newRow("twenty") << 20 << QStringList{"1/3", "2/3", "3/3"} << QStringList{"S20", "S12", "S8"};
}

void TstRecordScreens::reviewPages()
{
    QFETCH(int, count);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, firstIds);
    storeRecords(count);

    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    auto *down = child<QToolButton>(review, "btn_downPage");
    auto *up = child<QToolButton>(review, "btn_upPage");
    QVERIFY(!up->isEnabled());
    // pageLabel2 holds runs/holes: (count+15)/16 counts the 16-hole runs storeRecords makes, so 20
    // records read "2/20", 9 read "1/9" and none read "0/0".
    QCOMPARE(label(review, "pageLabel2"), QStringLiteral("%1/%2").arg((count + 15) / 16).arg(count));
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(label(review, "pageLabel1"), pages.at(i));
        QCOMPARE(cellText(review, 0, 0), firstIds.at(i));
        if (i + 1 < pages.size())
            down->click();
    }
    QVERIFY(!down->isEnabled());
    // Even a short or empty list keeps eight rows in the model, blank ones included, which is why
    // blank cells read as empty strings.
    QCOMPARE(child<QTableView>(review, "tableView")->model()->rowCount(), 8);
    QCOMPARE(child<QToolButton>(review, "btnQuery")->isEnabled(), count > 0);
    QVERIFY(child<QToolButton>(review, "btnExport")->isEnabled());
    QVERIFY(!child<QToolButton>(review, "btnCurve")->isEnabled());
    // With 20 records the last page starts at offset 12 (S8..S1); each up step moves back eight,
    // to offset 4 and then 0, so the first page is reached without a gap.
    if (count == 20) {
        up->click();
        QCOMPARE(review->pager().offset(), 4);
        QCOMPARE(label(review, "pageLabel1"), QStringLiteral("2/3"));
        up->click();
        QCOMPARE(review->pager().offset(), 0);
    }
    // A blank row cannot be chosen.
    if (count < 8) {
        // Index count is the first blank row when fewer than eight records exist; pressing it must
        // leave the curve button off.
        selectRows(review, {count});
        QVERIFY(!child<QToolButton>(review, "btnCurve")->isEnabled());
    }
}

void TstRecordScreens::reviewShowsCtResultAndDate()
{
    const QDate day(2019, 12, 1);
    // Pairs of ct and result code, stored as holes 0..3 of one run at 08:30:05.
    const QList<QPair<double, int>> rows{{41.0, 1}, {0.0, 2}, {27.34567, 4}, {30.0, 9}};
    for (int i = 0; i < rows.size(); ++i) {
        RecordsFixture::Hole hole;
        hole.hole = i;
        hole.ct = rows.at(i).first;
        hole.result = rows.at(i).second;
        m_f->store(day, QTime(8, 30, 5), hole);
    }
    // Under this setting the date column is expected to read 12/01/2019 for 2019-12-01, month
    // first.
    SystemConfig::GetInstance()->setDateFormat(3);
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    // Newest first: the last stored row leads.
    QCOMPARE(cellText(review, 3, 2), QStringLiteral("0"));
    QCOMPARE(cellText(review, 3, 3), QStringLiteral("阴性"));
    QCOMPARE(cellText(review, 2, 2), QStringLiteral("0"));
    QCOMPARE(cellText(review, 2, 3), QStringLiteral("弱阳"));
    // The ct 27.34567 is expected as "27.3457", six significant digits, while the ct of 41 in row
    // 3 is expected to show as "0", just like the stored 0.0 in row 2.
    QCOMPARE(cellText(review, 1, 2), QStringLiteral("27.3457"));
    QCOMPARE(cellText(review, 1, 3), QStringLiteral("临界"));
    // Result code 9 has no text in the list, so its result cell is expected empty.
    QCOMPARE(cellText(review, 0, 3), QString());
    QCOMPARE(cellText(review, 0, 4), QStringLiteral("12/01/2019 08:30:05"));
}

void TstRecordScreens::queryNarrowsAndCancels()
{
    // Two calls give two separate runs: three holes at 08:00 on 2024-05-05 and two at 08:00 on
    // 2024-05-06.
    storeRecords(3, QDate(2024, 5, 5));
    storeRecords(2, QDate(2024, 5, 6));
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();

    QSignalSpy opened(review, &IFunWidget::switchDialogWidget);
    child<QToolButton>(review, "btnQuery")->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toInt(), int(IDialogWidget::DLG_SAMPLE_QUERY));

    SampleQueryDlg dialog;
    QSignalSpy events(&dialog, &IDialogWidget::sendEvent);
    // The dialog is fed the second argument of the captured signal, the payload the list hands
    // over with its request to open the query dialog.
    dialog.updateDialog(opened.at(0).at(1));
    QVERIFY(events.isEmpty());
    auto *start = child<QDateEdit>(&dialog, "nu_startDateEdit");
    // The start date defaults to the clock's day, so querying with defaults keeps only the
    // 2024-05-06 run.
    QCOMPARE(start->date(), QDate(2024, 5, 6));
    QCOMPARE(start->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    child<QToolButton>(&dialog, "btnQuery")->click();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).at(0).toInt(), int(IDialogWidget::DLG_EVENT_CLOSE_REFRESH));

    // updateWidget reloads the list after the dialog's close-and-refresh event; only then is the
    // filtered count visible: one run, two holes.
    review->updateWidget(QVariant(""));
    QCOMPARE(label(review, "pageLabel2"), QStringLiteral("1/2"));
    QCOMPARE(child<QToolButton>(review, "btnQuery")->text(), QStringLiteral("取消查询"));

    // Clicking the same button while a query is active undoes it; the label returns to both runs
    // and all five holes, and the button text switches back.
    child<QToolButton>(review, "btnQuery")->click();
    QCOMPARE(label(review, "pageLabel2"), QStringLiteral("2/5"));
    QCOMPARE(child<QToolButton>(review, "btnQuery")->text(), QStringLiteral("查询"));
}

void TstRecordScreens::queryTextsAreSearchedLiterally_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // The rows expect a match anywhere in the id, and expect the quote, % and _ to be plain
    // characters rather than SQL LIKE wildcards or string delimiters: "%" must find only "50%",
    // not every id.
    QTest::newRow("part of the id") << "12" << QStringList{"A120", "x12"};
    QTest::newRow("quote") << "O'N" << QStringList{"O'Neil"};
    QTest::newRow("percent") << "%" << QStringList{"50%"};
    QTest::newRow("underscore") << "_" << QStringList{"a_b"};
    QTest::newRow("statement text") << "' OR '1'='1" << QStringList();
}

void TstRecordScreens::queryTextsAreSearchedLiterally()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    const QStringList ids{"A120", "x12", "O'Neil", "50%", "a_b"};
    for (int i = 0; i < ids.size(); ++i) {
        RecordsFixture::Hole hole;
        hole.hole = i;
        hole.sampleId = ids.at(i);
        m_f->store(QDate(2024, 5, 6), QTime(9, 0), hole);
    }
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    BoxResponder responder;
    SampleQueryDlg dialog;
    QSignalSpy events(&dialog, &IDialogWidget::sendEvent);
    dialog.updateDialog(RecordPayload::fromAccess(review->access()));
    child<QLineEdit>(&dialog, "ch_sampleIdLineEdit")->setText(typed);
    child<QToolButton>(&dialog, "btnQuery")->click();

    // A search that matches nothing is expected to show a message box, send no event and leave the
    // access object's query flag unset, so the list stays unfiltered.
    if (found.isEmpty()) {
        QTRY_COMPARE(responder.texts(), QStringList{"未查询到满足条件的数据!"});
        QVERIFY(events.isEmpty());
        QVERIFY(!review->access()->m_queryFlag);
        return;
    }
    QCOMPARE(events.size(), 1);
    review->updateWidget(QVariant(""));
    QStringList listed;
    for (int row = 0; row < found.size(); ++row)
        listed << cellText(review, row, 0);
    // Sorted because the order of the matching rows is not what is checked; the cell just after
    // them must be blank so no extra record slipped in.
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, found);
    QCOMPARE(cellText(review, found.size(), 0), QString());
}

void TstRecordScreens::queryRefusesBadInput()
{
    storeRecords(2);
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    BoxResponder responder;
    SampleQueryDlg dialog;
    QSignalSpy events(&dialog, &IDialogWidget::sendEvent);
    dialog.updateDialog(RecordPayload::fromAccess(review->access()));
    // A start one day after the clock's date is expected to be rejected with a message box, no
    // event and no query flag.
    child<QDateEdit>(&dialog, "nu_startDateEdit")->setDate(QDate(2024, 5, 7));
    child<QToolButton>(&dialog, "btnQuery")->click();
    QTRY_COMPARE(responder.texts(), QStringList{"起止日期输入错误，请重新输入!"});
    QVERIFY(events.isEmpty());
    QVERIFY(!review->access()->m_queryFlag);
}

void TstRecordScreens::qcQueryIdsAreShortAndPlain()
{
    SampleQcqaQueryDlg dialog;
    for (const char *name : {"ch_sampleIdLineEdit", "ch_patientIdLineEdit"}) {
        auto *edit = child<QLineEdit>(&dialog, name);
        edit->setFocus();
        // Typed key by key so the field's input rules apply as for a user: the quote, percent,
        // underscore and space are dropped and the text stops at 16 characters, leaving
        // "ab-12CD345678901".
        QTest::keyClicks(edit, QStringLiteral("ab-12'%_ CD3456789012345678"));
        QCOMPARE(edit->text(), QStringLiteral("ab-12CD345678901"));
    }

    // The count is of whole runs: fewer than 16 matching holes find nothing.
    for (int i = 0; i < 16; ++i) {
        RecordsFixture::Hole hole;
        hole.hole = i;
        // Fifteen holes carry "qc" and one carries "other", so no whole run matches and a message
        // box is expected instead of an event.
        hole.sampleId = i < 15 ? QStringLiteral("qc") : QStringLiteral("other");
        m_f->store(QDate(2024, 5, 6), QTime(9, 0), hole);
    }
    SystemCalWidget *qc = SystemCalWidget::GetInstance();
    qc->initWidget();
    BoxResponder responder;
    QSignalSpy events(&dialog, &IDialogWidget::sendEvent);
    dialog.updateDialog(RecordPayload::fromAccess(qc->access()));
    child<QLineEdit>(&dialog, "ch_sampleIdLineEdit")->setText(QStringLiteral("qc"));
    child<QLineEdit>(&dialog, "ch_patientIdLineEdit")->clear();
    child<QToolButton>(&dialog, "btnQuery")->click();
    QTRY_COMPARE(responder.count(), 1);
    QVERIFY(events.isEmpty());

    // With both ids empty the query matches the one run and sends a single event; after the reload
    // the list shows 1/1 and the button text has switched.
    child<QLineEdit>(&dialog, "ch_sampleIdLineEdit")->clear();
    child<QToolButton>(&dialog, "btnQuery")->click();
    QCOMPARE(events.size(), 1);
    qc->updateWidget(QVariant(""));
    QCOMPARE(child<QToolButton>(qc, "btnQuery")->text(), QStringLiteral("取消查询"));
    QCOMPARE(label(qc, "pageLabel1"), QStringLiteral("1/1"));
}

void TstRecordScreens::queryIdsStopAtTheEntryLimit_data()
{
    QTest::addColumn<bool>("qualityControl");
    QTest::addColumn<QString>("field");
    QTest::newRow("review query, sample id") << false << "ch_sampleIdLineEdit";
    QTest::newRow("quality-control query, sample id") << true << "ch_sampleIdLineEdit";
    QTest::newRow("quality-control query, patient id") << true << "ch_patientIdLineEdit";
}

// A text put into a query field keeps no more than the longest ID the sample
// entry takes: a paste far over SQLite's pattern limit still finds the record.
void TstRecordScreens::queryIdsStopAtTheEntryLimit()
{
    QFETCH(bool, qualityControl);
    QFETCH(QString, field);
    int longest = 0;
    {
        SampleEditDlg entry(nullptr);
        longest = child<QLineEdit>(&entry, "ch_patientLineEdit")->maxLength();
    }
    // The sample entry's limit is 20, and the query fields are expected to cut a paste to that
    // same length.
    QCOMPARE(longest, 20);
    const QChar wide(0x754C); // three bytes in UTF-8
    const QString id(longest, wide);
    // The paste is 60000 characters, 180000 bytes in UTF-8, while the kept id is 20 characters, or
    // 60 bytes.
    const QString pasted(60000, wide);
    for (int i = 0; i < 16; ++i) {
        RecordsFixture::Hole hole;
        hole.hole = i;
        // Every hole of the run gets the id in the field under test, so a whole run matches, as
        // the quality-control query needs.
        if (field == QLatin1String("ch_patientIdLineEdit"))
            hole.patientId = id;
        else
            hole.sampleId = id;
        m_f->store(QDate(2024, 5, 6), QTime(9, 0), hole);
    }

    BoxResponder responder;
    // Held through the IDialogWidget base so the same steps run for either dialog; unique_ptr
    // deletes it when the test returns.
    std::unique_ptr<IDialogWidget> dialog;
    if (qualityControl) {
        SystemCalWidget *qc = SystemCalWidget::GetInstance();
        qc->initWidget();
        dialog.reset(new SampleQcqaQueryDlg);
        dialog->updateDialog(RecordPayload::fromAccess(qc->access()));
    } else {
        ReviewWidget *review = ReviewWidget::GetInstance();
        review->initWidget();
        dialog.reset(new SampleQueryDlg);
        dialog->updateDialog(RecordPayload::fromAccess(review->access()));
    }
    QSignalSpy events(dialog.get(), &IDialogWidget::sendEvent);
    auto *edit = child<QLineEdit>(dialog.get(), qPrintable(field));
    edit->setText(pasted);
    // maxLength cuts text given through setText as well as typing, so the field holds exactly the
    // 20-character id.
    QCOMPARE(edit->text(), id);
    child<QToolButton>(dialog.get(), "btnQuery")->click();
    // No message box and one close-and-refresh event: the cut text still finds the run.
    QCOMPARE(responder.texts(), QStringList());
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).at(0).toInt(), int(IDialogWidget::DLG_EVENT_CLOSE_REFRESH));
}

void TstRecordScreens::exportCopiesTheDatabase()
{
    // Forty records fill three runs, so the database file is expected to be larger than 4096
    // bytes.
    storeRecords(40);
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    BoxResponder responder;

    // Before the mount path exists, the export is expected to stop with a single message.
    child<QToolButton>(review, "btnExport")->click();
    QTRY_COMPARE(responder.texts(), QStringList{"未检测到U盘!"});

    QVERIFY(QDir().mkpath(Common::udiskMountPath()));
    // An older file under the database's name on the stick must be replaced by the export.
    QVERIFY(m_f->root.writeFile("/run/media/udisk11110/AppDatabase.db", "older export"));
    responder.enqueue(QStringLiteral("saveBtn"));
    child<QToolButton>(review, "btnExport")->click();
    // Three boxes in all: the earlier one, then the question answered with saveBtn and the
    // outcome; mid(1) skips the first.
    QTRY_COMPARE(responder.count(), 3);
    QCOMPARE(responder.texts().mid(1), (QStringList{"是否进行数据导出？", "数据导出完成！"}));
    // The stick's copy must equal the live database file byte for byte.
    const QByteArray database = m_f->root.readFile("/app/AppDatabase.db");
    QVERIFY(database.size() > 4096);
    QCOMPARE(m_f->root.readFile("/run/media/udisk11110/AppDatabase.db"), database);
}

void TstRecordScreens::exportFailureIsReported_data()
{
    QTest::addColumn<QString>("fault");
    // Each row names a fault the test sets up: a file size limit, a folder in place of the file, a
    // removed source database, or a folder sync hook that fails.
    QTest::newRow("stick full") << "full";
    QTest::newRow("name taken by a folder") << "folder";
    QTest::newRow("database unreadable") << "source";
    QTest::newRow("stick folder cannot be synced") << "folder sync";
}

void TstRecordScreens::exportFailureIsReported()
{
    QFETCH(QString, fault);
    storeRecords(40);
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    QVERIFY(QDir().mkpath(Common::udiskMountPath()));
    const QString target = m_f->root.path("/run/media/udisk11110/AppDatabase.db");
    // The target is either a directory under the database's name or an older file whose content
    // must survive the failed export.
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(target));
    else
        QVERIFY(m_f->root.writeFile("/run/media/udisk11110/AppDatabase.db", "older export"));
    if (fault == QLatin1String("source"))
        m_f->db().close(), QFile::remove(m_f->root.path("/app/AppDatabase.db"));

    BoxResponder responder;
    responder.enqueue(QStringLiteral("saveBtn"));
    // A file size limit makes every write past it fail, as on a full stick.
    struct rlimit previous;
    // The current limit and the SIGXFSZ handler are saved so both can be restored; with SIGXFSZ
    // ignored, a write past the limit fails with an error instead of ending the process.
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (fault == QLatin1String("full")) {
        struct rlimit small = previous;
        // 4096 bytes is below the database's size, which exportCopiesTheDatabase shows is larger,
        // so the copy cannot finish.
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    if (fault == QLatin1String("folder sync"))
        VerifiedCopy::setFolderSyncForTest([](int) {
            errno = EIO;
            return -1;
        });
    child<QToolButton>(review, "btnExport")->click();
    // Restored right after the click so the fixture's own file access afterwards is not limited,
    // and the hook is cleared so no later test inherits it.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    VerifiedCopy::setFolderSyncForTest(nullptr);

    QTRY_COMPARE(responder.count(), 2);
    QCOMPARE(responder.texts().last(), QStringLiteral("数据导出失败！"));
    // Where a file existed, its old content is expected untouched; with a folder in the way, the
    // folder stays.
    if (fault == QLatin1String("folder"))
        QVERIFY(QFileInfo(target).isDir());
    else if (fault != QLatin1String("folder sync"))
        QCOMPARE(m_f->root.readFile("/run/media/udisk11110/AppDatabase.db"), QByteArray("older export"));
    // A rename that may not have reached the stick leaves nothing under the name.
    const bool nameKept = fault != QLatin1String("folder") && fault != QLatin1String("folder sync");
    // Hidden files are listed too, so a leftover temporary copy would show up as an extra name.
    QCOMPARE(QDir(Common::udiskMountPath()).entryList(QDir::Files | QDir::Hidden),
             nameKept ? QStringList{"AppDatabase.db"} : QStringList());
}

// The stick's file of the database's name is a link to the live database:
// the export neither follows nor replaces it.
void TstRecordScreens::exportRefusesALinkOnTheStick()
{
    storeRecords(40);
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    QVERIFY(QDir().mkpath(Common::udiskMountPath()));
    const QString live = m_f->root.path("/app/AppDatabase.db");
    const QString link = m_f->root.path("/run/media/udisk11110/AppDatabase.db");
    // The link on the stick points at the live database file; following it would write the
    // database onto itself.
    QVERIFY(QFile::link(live, link));
    const QByteArray database = m_f->root.readFile("/app/AppDatabase.db");

    BoxResponder responder;
    responder.enqueue(QStringLiteral("saveBtn"));
    child<QToolButton>(review, "btnExport")->click();
    QTRY_COMPARE(responder.count(), 2);
    QCOMPARE(responder.texts(), (QStringList{"是否进行数据导出？", "数据导出失败！"}));
    // The link must stay a link to the same target and the live file must keep its bytes;
    // QDir::System also lists broken links and special files, so nothing besides the link may be
    // left.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), live);
    QCOMPARE(m_f->root.readFile("/app/AppDatabase.db"), database);
    QCOMPARE(QDir(Common::udiskMountPath()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"AppDatabase.db"});
}

// The question, the working notice and the outcome follow one another at once:
// beneath each, every part of the screen is at half, never dimmed again by the
// shield of the box before (on an X display without a compositing manager,
// parts of a window stayed as that shield left them).
void TstRecordScreens::exportDimsTheScreenOnceAtEveryBox()
{
    // Run on an X server of its own by tst_recordscreens_x11.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display to read the screen back");
    // Loads the application's style sheet from the resources so the boxes and the shield are drawn
    // with their real colours; the previous sheet is put back at the end.
    Q_INIT_RESOURCE(resources);
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    const QString previousSheet = qApp->styleSheet();
    qApp->setStyleSheet(QString::fromLatin1(css.readAll()));

    storeRecords(3);
    QVERIFY(QDir().mkpath(Common::udiskMountPath()));
    // The screen as the main window lays it out: the list under the title bar.
    QWidget screen;
    // Frameless at 0,0 and 1024x600, so widget coordinates match screen coordinates for the
    // display grab below; the list sits 65 pixels down.
    screen.setWindowFlags(Qt::FramelessWindowHint);
    screen.setGeometry(0, 0, 1024, 600);
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->setParent(&screen);
    review->move(0, 65);
    review->initWidget();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    // The list's heading, a row, the page labels, the title bar and a page
    // button: all outside the box in the middle.
    const QList<QPoint> points{{150, 80}, {20, 300}, {100, 500}, {10, 10}, {990, 200}};
    // The reference image is taken before any box appears: each checked pixel must later read half
    // of this.
    const QImage undimmed = screen.grab().toImage();
    // Allows ±2 per channel: a heading pixel with red 200 must read 98..102 under the shield;
    // offset maps screen points into an image grabbed from a widget at that position.
    const auto isHalf = [&](const QImage &image, const QPoint &offset, const QPoint &p) {
        const QColor full = undimmed.pixelColor(p);
        const QColor seen = image.pixelColor(p - offset);
        return qAbs(seen.red() - full.red() / 2) <= 2 && qAbs(seen.green() - full.green() / 2) <= 2
            && qAbs(seen.blue() - full.blue() / 2) <= 2;
    };
    QStringList faults;
    QStringList steps;
    // Records the step name, then checks twice: the shield's own rendering at each point, and what
    // the display shows, read back from the root window with grabWindow(0) and retried by qWaitFor
    // until all points read half or its timeout passes.
    const auto check = [&](const QString &step) {
        steps << step;
        ShieldWidget *shield = visibleShield();
        if (!shield) {
            faults << step + QStringLiteral(": no shield");
            return;
        }
        const QImage drawn = shield->grab().toImage();
        for (const QPoint &p : points) {
            if (!isHalf(drawn, shield->pos(), p))
                faults << QStringLiteral("%1 at %2,%3: %4 over %5")
                              .arg(step)
                              .arg(p.x())
                              .arg(p.y())
                              .arg(drawn.pixelColor(p - shield->pos()).name(), undimmed.pixelColor(p).name());
        }
        // And what the display shows.
        QImage shown;
        const bool halfOnScreen = QTest::qWaitFor([&] {
            shown = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1024, 600).toImage();
            return std::all_of(points.begin(), points.end(),
                               [&](const QPoint &p) { return isHalf(shown, QPoint(), p); });
        });
        if (!halfOnScreen)
            faults << QStringLiteral("%1, on the display at the heading: %2")
                          .arg(step, shown.pixelColor(points.first()).name());
    };

    BoxResponder responder;
    responder.enqueue(QStringLiteral("saveBtn"));
    // The callback gets each message box and names the step after the text of the box's msgLabel.
    responder.setBeforeAnswer([&](QWidget *box) {
        check(box->findChild<QLabel *>(QStringLiteral("msgLabel"))->text());
    });
    // The working notice is no modal box: looked at while it is up.
    QTimer notice;
    // Polls on every event-loop pass for a visible non-modal MessageDialog; the timer is stopped
    // and the steps list is consulted, so the notice is checked only once.
    connect(&notice, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<MessageDialog *>(w);
            if (box && box->isVisible() && !box->isModal() && !steps.contains(QStringLiteral("notice"))) {
                notice.stop();
                check(QStringLiteral("notice"));
            }
        }
    });
    notice.start(0);
    child<QToolButton>(review, "btnExport")->click();
    // Detached before the stack QWidget is destroyed, since a widget deletes its children and the
    // singleton must outlive this test body.
    review->setParent(nullptr);
    qApp->setStyleSheet(previousSheet);

    QCOMPARE(responder.texts(), (QStringList{"是否进行数据导出？", "数据导出完成！"}));
    // The steps confirm that the check saw all three boxes in order, not only the modal ones.
    QCOMPARE(steps, (QStringList{"是否进行数据导出？", "notice", "数据导出完成！"}));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// The button the README sends a user to, as the list shows it in English.
void TstRecordScreens::readmeNamesTheExportButton()
{
    QFile readme(qEnvironmentVariable("PCR_TEST_SOURCE_DIR") + QStringLiteral("/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    // simplified collapses line breaks and runs of spaces, so the sentence still matches when it
    // is wrapped in the README.
    const QString text = QString::fromUtf8(readme.readAll()).simplified();
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("review list \\(\"History\" on the measure screen, \"([^\"]+)\"\\)"))
            .match(text);
    QVERIFY2(named.hasMatch(), "the README names the list's export button");

    QTranslator english;
    // The English translation is installed before initWidget so the button text comes through it,
    // and it is removed right after the text is read.
    QVERIFY(english.load(qEnvironmentVariable("PCR_TEST_BINARY_DIR") + QStringLiteral("/translations/LOMBA_en.qm")));
    QCoreApplication::installTranslator(&english);
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    const QString shown = child<QToolButton>(review, "btnExport")->text();
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(named.captured(1), shown);
}

void TstRecordScreens::indicatorSelectorSwitchesTheList()
{
    // Holes 0, 3 and 0 again: two records of hole 0 with result 7 and one of hole 3 with result 1.
    for (int hole : {0, 3, 0}) {
        RecordsFixture::Hole h;
        h.hole = hole;
        h.sampleId = QStringLiteral("H%1").arg(hole);
        h.result = hole == 3 ? 1 : 7;
        m_f->store(QDate(2024, 5, 6), QTime(9, 0), h);
    }
    // A raw record with id QC is added, and then its PIEId is changed directly in SampleInfoTable.
    m_f->insertRaw(QStringLiteral("20240506900"), QStringLiteral("QC"), QStringLiteral("0"), 1, 0, QDate(2024, 5, 6),
                   QTime(9, 0), 30, 500);
    QSqlQuery(m_f->db()).exec(QStringLiteral("UPDATE SampleInfoTable SET PIEId='AAAAAA0' WHERE Key='20240506900'"));

    SystemCalWidget *qc = SystemCalWidget::GetInstance();
    qc->initWidget();
    auto *view = child<QTableView>(qc, "tableView");
    QCOMPARE(cellText(qc, 0, 0), QStringLiteral("QC"));
    QCOMPARE(cellText(qc, 1, 0), QStringLiteral("H0"));
    QCOMPARE(cellText(qc, 1, 3), QString());  // a result word the list does not know
    QCOMPARE(cellText(qc, 3, 0), QString());
    // Rows 0..2 are filled and row 3 is blank, yet in this state pageLabel1 is expected to read
    // "0/0".
    QCOMPARE(label(qc, "pageLabel1"), QStringLiteral("0/0"));
    auto *qcSelector = qobject_cast<QComboBox *>(view->indexWidget(view->model()->index(0, 1)));
    auto *holeSelector = qobject_cast<QComboBox *>(view->indexWidget(view->model()->index(1, 1)));
    QVERIFY(qcSelector && holeSelector);
    // Each filled row carries a 16-entry combo box in column 1; blank rows carry none.
    QCOMPARE(qcSelector->count(), 16);
    QCOMPARE(qcSelector->itemText(0), QStringLiteral("指标1"));
    QCOMPARE(holeSelector->itemText(15), QStringLiteral("未知指标16"));
    QVERIFY(!view->indexWidget(view->model()->index(3, 1)));

    // Choosing entry 3 switches the list to that indicator: the hole-3 record leads, with its
    // result text shown, and its combo box sits at index 3.
    emit holeSelector->activated(3);
    QCOMPARE(qc->indicator(), 3);
    QCOMPARE(cellText(qc, 0, 0), QStringLiteral("H3"));
    QCOMPARE(cellText(qc, 0, 3), QStringLiteral("阴性"));
    QCOMPARE(qobject_cast<QComboBox *>(view->indexWidget(view->model()->index(0, 1)))->currentIndex(), 3);

    selectRows(qc, {0});
    QVERIFY(child<QToolButton>(qc, "btnReport")->isEnabled());
    // Reloading through updateWidget returns the indicator to 0, and the report button goes off
    // again.
    qc->updateWidget(QVariant(""));
    QCOMPARE(qc->indicator(), 0);
    QVERIFY(!child<QToolButton>(qc, "btnReport")->isEnabled());

    QSignalSpy opened(qc, &IFunWidget::switchDialogWidget);
    // With two rows chosen, the curve button is off while export still opens its dialog with both
    // rows' keys.
    selectRows(qc, {0, 2});
    QVERIFY(!child<QToolButton>(qc, "btnCurve")->isEnabled());
    child<QToolButton>(qc, "btnExport")->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toInt(), int(IDialogWidget::DLG_SAMPLE_EXPORT));
    SampleExportDlg exportDialog;
    exportDialog.updateDialog(opened.at(0).at(1));
    QCOMPARE(exportDialog.keys().size(), 2);
    QVERIFY(m_f->root.debugLogContains("@VNR model key list: "));
}

void TstRecordScreens::deleteSkipsRowsWithoutSampleId()
{
    RecordsFixture::Hole h;
    // Three records: one with no sample id, then "gone" and "kept"; newest first, so the list
    // shows kept, gone and the blank-id record in rows 0..2.
    h.sampleId = QString();
    m_f->store(QDate(2024, 5, 6), QTime(9, 0), h);
    h.sampleId = QStringLiteral("gone");
    m_f->store(QDate(2024, 5, 6), QTime(9, 0), h);
    h.sampleId = QStringLiteral("kept");
    m_f->store(QDate(2024, 5, 6), QTime(9, 0), h);

    SystemCalWidget *qc = SystemCalWidget::GetInstance();
    qc->initWidget();
    QCOMPARE(cellText(qc, 1, 0), QStringLiteral("gone"));
    selectRows(qc, {1, 2});
    // The responder is made with saveBtn so the delete question gets that answer.
    BoxResponder responder(QStringLiteral("saveBtn"));
    child<QToolButton>(qc, "btnDel")->click();
    QTRY_COMPARE(responder.texts(), QStringList{"是否删除?"});
    QCOMPARE(cellText(qc, 0, 0), QStringLiteral("kept"));
    // Only "gone" is deleted: the blank-id record stays, still with its combo box, and two records
    // remain.
    QCOMPARE(cellText(qc, 1, 0), QString());
    QCOMPARE(child<QTableView>(qc, "tableView")->indexWidget(child<QTableView>(qc, "tableView")->model()->index(1, 1))
                 != nullptr, true);  // the record without an id is still listed
    QCOMPARE(SampleInfoAccess().getModelNum(), 2);

    // The review list's delete is hidden; its rule is the same.
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    QVERIFY(child<QToolButton>(review, "btnDel")->isHidden());
    // After the reload, row 1 of the review list is the blank-id record; the hidden button's slot
    // is invoked by name, the question is answered again and the count stays at 2.
    selectRows(review, {1});
    QVERIFY(QMetaObject::invokeMethod(review, "on_btnDel_clicked"));
    QTRY_COMPARE(responder.count(), 2);
    QCOMPARE(SampleInfoAccess().getModelNum(), 2);
}

void TstRecordScreens::dialogsCloseOnUnusablePayload()
{
    // Each entry pairs a dialog factory with a payload that carries no usable access object or
    // key: a bare number, no keys, an empty key, a key with no record or quoted text.
    const QList<QPair<std::function<IDialogWidget *()>, QVariant>> cases{
        {[] { return new SampleQueryDlg; }, QVariant(-1)},
        {[] { return new SampleQcqaQueryDlg; }, QVariant(12345)},
        {[] { return new SampleExportDlg; }, QVariant(QStringList())},
        {[] { return new SampleSplineDlg; }, QVariant(QString())},
        {[] { return new SampleSplineDlg; }, QVariant(QStringLiteral("20240506001"))},
        {[] { return new SampleReportDlg; }, QVariant(QString())},
        {[] { return new SampleReportDlg; }, QVariant(QStringLiteral("x' OR '1'='1"))},
    };
    for (const auto &c : cases) {
        std::unique_ptr<IDialogWidget> dialog(c.first());
        QSignalSpy events(dialog.get(), &IDialogWidget::sendEvent);
        dialog->updateDialog(c.second);
        // Every dialog is expected to ask once to close, and afterwards two of the error lines
        // must be in the debug log.
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.at(0).at(0).toInt(), int(IDialogWidget::DLG_EVENT_CLOSE));
    }
    QVERIFY(m_f->root.debugLogContains("ERR: m_pModelAcs == NULL"));
    QVERIFY(m_f->root.debugLogContains("ERR: num <= 0"));
}

void TstRecordScreens::runViewsSurviveOddHoles()
{
    const QDate day(2024, 5, 6);
    const QTime time(9, 0);
    RecordsFixture::Hole h;
    // One normal record in hole 2 ending at 700, then three raw rows for the same day and time
    // with hole texts "16", "x" and "3" and extreme values.
    h.hole = 2;
    h.end = 700;
    const QString key = m_f->store(day, time, h);
    QVERIFY(m_f->insertRaw(QStringLiteral("20240506901"), QStringLiteral("S1"), QStringLiteral("16"), 1, 0, day, time,
                           41, 90000));
    QVERIFY(m_f->insertRaw(QStringLiteral("20240506902"), QStringLiteral("S1"), QStringLiteral("x"), 2, 0, day, time,
                           20, -50));
    QVERIFY(m_f->insertRaw(QStringLiteral("20240506903"), QStringLiteral("S1"), QStringLiteral("3"), 7, 0, day, time,
                           20, 100));

    SampleSplineDlg spline;
    // The spline dialog is given the key whose hole text is "16"; grab forces a paint, so drawing
    // runs on that record too.
    spline.updateDialog(QStringLiteral("20240506901"));
    spline.grab();
    QCOMPARE(spline.tableRows().size(), 1);
    QCOMPARE(spline.selection().yMax(), 770);

    SampleReportDlg report;
    report.updateDialog(key);
    // All four records of the run are in the report; the last curve points are expected as 100, 0
    // and 65535, which fits -50 and 90000 being held to the ends of the ushort range.
    QCOMPARE(report.record().dataList.size(), 4);
    QCOMPARE(report.record().CurveData.at(0).last(), ushort(100));
    QCOMPARE(report.record().CurveData.at(1).last(), ushort(0));
    QCOMPARE(report.record().CurveData.at(2).last(), ushort(65535));
    // 65600 fits rounding the largest point, 65535, up to a multiple of 100, as 400 does for 310
    // in reportRowsFollowTheSample.
    QCOMPARE(report.curveMax(), 65600);

    SystemCalWidget *qc = SystemCalWidget::GetInstance();
    qc->initWidget();
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    // Both lists must load these rows; the review label then reads one run of four holes.
    QCOMPARE(label(review, "pageLabel2"), QStringLiteral("1/4"));
}

void TstRecordScreens::reportRowsFollowTheSample()
{
    const QDate day(2024, 5, 6);
    const QTime time(9, 0);
    // One sample in tubes 1 and 3, another in tube 2, and the same id in another run.
    const QList<QPair<int, QString>> holes{{0, "dog"}, {8, "dog"}, {1, "cat"}, {2, "dog"}, {10, "dog"}};
    QStringList keys;
    for (const auto &hole : holes) {
        RecordsFixture::Hole h;
        h.hole = hole.first;
        h.sampleId = hole.second;
        h.end = 300 + hole.first;
        // Only hole 8 gets ct 41 and result 1, and its row is expected to show ct "0"; ends are
        // 300 plus the hole number so each curve can be told apart.
        h.ct = hole.first == 8 ? 41 : 23.4567;
        h.result = hole.first == 8 ? 1 : 0;
        keys << m_f->store(day, time, h);
    }
    RecordsFixture::Hole later;
    later.sampleId = QStringLiteral("dog");
    m_f->store(day, QTime(11, 0), later);

    SampleReportDlg report;
    // Opened from the hole-0 key, the report collects the four "dog" holes of that run; "cat" and
    // the later 11:00 run are left out.
    report.updateDialog(keys.first());
    const QList<QStringList> &rows = report.record().dataList;
    QCOMPARE(rows.size(), 4);
    QCOMPARE(report.record().CurveData.size(), 4);
    // Highest key first: holes 10, 2, 8, 0.
    const QList<int> ends{310, 302, 308, 300};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(report.record().CurveData.at(i).last()), ends.at(i));
    // Row 2 is hole 8 and row 0 is hole 10, so each row's ct, result text and id follow its own
    // hole.
    QCOMPARE(rows.at(2).mid(1), (QStringList{"0", "阴性", "dog"}));
    QCOMPARE(rows.at(0).mid(1), (QStringList{"23.4567", "阳性", "dog"}));
    // The largest end point, 310, gives 400.
    QCOMPARE(report.curveMax(), 400);
    QCOMPARE(report.record().title, SystemConfig::GetInstance()->getPrintTitle());
    QCOMPARE(report.page()->size(), QSize(1200, 1800));

    // No printer node: printing stays off until the printer comes.
    auto *print = child<QToolButton>(&report, "btnPrint");
    QVERIFY(!print->isEnabled());
    // Printing stays off until the idle flag is set and event 28 reports true; false turns it off
    // again.
    report.m_isPrintIdle = true;
    report.serialEventHandle(28, QVariant(true));
    QVERIFY(print->isEnabled());
    report.serialEventHandle(28, QVariant(false));
    QVERIFY(!print->isEnabled());
}

void TstRecordScreens::screenshots()
{
    const QDate day(2024, 5, 6);
    const QStringList ids{"DOG-0412", "CAT-0098", "FISH-31", "QC-1"};
    QString key;
    // Twelve holes cycle four ids, with every third at ct 41 and result 1, ends rising by 150 and
    // panels 1..5, all in one run at 09:41:07.
    for (int i = 0; i < 12; ++i) {
        RecordsFixture::Hole h;
        h.hole = i;
        h.sampleId = ids.at(i % 4);
        h.end = 800 + 150 * i;
        h.ct = i % 3 == 0 ? 41 : 18.5 + i;
        h.result = i % 3 == 0 ? 1 : 0;
        h.panel = 1 + i % 5;
        key = m_f->store(day, QTime(9, 41, 7), h);
    }
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    // A row is selected so the capture shows the list's selected state.
    selectRows(review, {0});
    save(review, QStringLiteral("ReviewWidget"));

    SystemCalWidget *qc = SystemCalWidget::GetInstance();
    qc->initWidget();
    save(qc, QStringLiteral("SystemCalWidget"));

    SampleQueryDlg query;
    query.updateDialog(RecordPayload::fromAccess(review->access()));
    save(&query, QStringLiteral("SampleQueryDlg"));
    SampleQcqaQueryDlg qcQuery;
    qcQuery.updateDialog(RecordPayload::fromAccess(qc->access()));
    save(&qcQuery, QStringLiteral("SampleQcqaQueryDlg"));
    SampleExportDlg exportDialog;
    exportDialog.updateDialog(QStringList{key});
    save(&exportDialog, QStringLiteral("SampleExportDlg"));

    SampleSplineDlg spline;
    spline.updateDialog(key);
    save(&spline, QStringLiteral("SampleSplineDlg"));

    SampleReportDlg report;
    report.updateDialog(key);
    save(&report, QStringLiteral("SampleReportDlg_preview"));
    // The report is captured before and after btnPrint_2 is clicked, giving two views.
    child<QToolButton>(&report, "btnPrint_2")->click();
    save(&report, QStringLiteral("SampleReportDlg_results"));
}

QTEST_MAIN(TstRecordScreens)
#include "tst_recordscreens.moc"
