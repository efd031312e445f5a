/*
 * Drives the date settings screen through a fake clock, a fake command runner and a settings
 * database to check what leaving the screen writes. init gives each test a fresh file root holding
 * DateFormat=0, a clock fixed at kOpened and reset singletons. cleanup undoes these in reverse
 * order, so no instance outlives its clock. openScreen must run before the field lookups, because
 * they search the current screen instance. On quit the screen asks at most one question through
 * BoxResponder, and only a yes runs the date and hwclock commands, stores the format and adds log
 * entries: 0 for a clock change and 1 for a format change, as the cases show.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "SettingsTestDb.h"
#include "TestRoot.h"
#include "frame/DateTimeRecord.h"
#include "frame/widgets/DateTimeCommon.h"
#include "frame/widgets/TumblerDateTime.h"
#include "platform/Clock.h"
#include "services/Common.h"
#include "services/DataFiles.h"
#include "services/LogOpt.h"
#include "services/SystemConfig.h"
#include "settings/user/DateSetWidget.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// What was run, less the syncs that follow every settings write.
QStringList ranCommands(const FakeCommandRunner &runner)
{
    // removeAll drops every "sync" wherever it falls and keeps the other commands in their run
    // order, which the date and hwclock comparisons rely on.
    QStringList lines = runner.lines();
    lines.removeAll(QStringLiteral("sync"));
    return lines;
}
// The clock opens 250 ms past 09:30:05, so each whole-second advance lands inside a second and
// reads plainly as the next one.
const QDateTime kOpened(QDate(2024, 6, 1), QTime(9, 30, 5, 250));
}

class TstDateSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void leavingUntouchedChangesNothing();
    void formatAlone_data();
    void formatAlone();
    void clockWithFormat_data();
    void clockWithFormat();
    void dialogOffersTheClockNow();
    void backButtonLeavesThePressTime();
    void fieldsKeepToTheirRange();

private:
    DateSetWidget *openScreen();
    QDateEdit *dateEdit() { return m_screen->findChild<QDateEdit *>(QStringLiteral("dateEdit")); }
    QTimeEdit *timeEdit() { return m_screen->findChild<QTimeEdit *>(QStringLiteral("timeEdit")); }
    QComboBox *formats() { return m_screen->findChild<QComboBox *>(QStringLiteral("dateFormatComboBox")); }
    int storedFormat() { return SystemConfig::GetInstance()->getDateFormat(); }
    QByteArray pressChoose();

    // Opened once for all tests in initTestCase; each init only clears its log.
    QScopedPointer<SettingsTestDb> m_db;
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    QScopedPointer<ManualClock> m_clock;
    DateSetWidget *m_screen = nullptr;
};

void TstDateSettings::initTestCase()
{
    m_db.reset(new SettingsTestDb);
    QVERIFY(m_db->isOpen());
}

void TstDateSettings::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    m_clock.reset(new ManualClock(kOpened));
    Clock::setSource(m_clock.data());
    QVERIFY(DataFiles::installInto(m_root->root()));
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n[DateConfig]\nDateFormat=0\n"));
    SystemConfig::resetForTest();
    Common::resetForTest();
    LogOpt::resetForTest();
    m_db->clearLog();
}

void TstDateSettings::cleanup()
{
    DateSetWidget::resetForTest();
    m_screen = nullptr;
    LogOpt::resetForTest();
    Common::resetForTest();
    SystemConfig::resetForTest();
    // The clock source is cleared before the clock is destroyed, so no reader of Clock can reach a
    // freed clock.
    Clock::setSource(nullptr);
    m_clock.reset();
    m_runner.reset();
    m_root.reset();
}

DateSetWidget *TstDateSettings::openScreen()
{
    m_screen = DateSetWidget::GetInstance();
    m_screen->initWidget();
    return m_screen;
}

QByteArray TstDateSettings::pressChoose()
{
    // Returns an empty array unless the press asked for exactly one dialog with id 6; the second
    // signal argument is the payload handed to that dialog.
    QSignalSpy dialogs(m_screen, &IFunWidget::switchDialogWidget);
    m_screen->findChild<QToolButton *>(QStringLiteral("dateTimeChangeBtn"))->click();
    if (dialogs.count() != 1 || dialogs.at(0).at(0).toInt() != 6)
        return QByteArray();
    return dialogs.at(0).at(1).toByteArray();
}

void TstDateSettings::leavingUntouchedChangesNothing()
{
    openScreen();
    QCOMPARE(m_screen->getNameStr(), QStringLiteral("日期"));
    QCOMPARE(dateEdit()->date(), kOpened.date());
    QCOMPARE(dateEdit()->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    const QByteArray settings = m_root->readFile("/app/config/SystemConfig.ini");
    // A minute passes before leaving, so a moving clock alone must not count as a change.
    m_clock->advanceMs(60000);

    BoxResponder responder(QStringLiteral("saveBtn"));
    QPointer<DateSetWidget> screen = m_screen;
    // quit deletes the screen, as the QPointer turning null shows; with nothing changed no
    // question is asked, no command runs and the file bytes stay the same.
    m_screen->quit();
    QVERIFY(screen.isNull());
    QCOMPARE(responder.count(), 0);
    QVERIFY(ranCommands(*m_runner).isEmpty());
    QVERIFY(m_db->logIds().isEmpty());
    QCOMPARE(m_root->readFile("/app/config/SystemConfig.ini"), settings);
}

void TstDateSettings::formatAlone_data()
{
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("stored");

    QTest::newRow("yes") << QList<int>{5} << "saveBtn" << true << 5;
    QTest::newRow("no") << QList<int>{5} << "cancelBtn" << true << 0;
    // Picking 3 and then 0 returns to the stored format 0, so no question is asked, nothing is
    // stored and nothing is logged.
    QTest::newRow("back to the stored format") << QList<int>{3, 0} << "saveBtn" << false << 0;
}

void TstDateSettings::formatAlone()
{
    QFETCH(QList<int>, chosen);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(int, stored);

    openScreen();
    for (int row : chosen)
        formats()->setCurrentIndex(row);
    // The date field previews the chosen pattern.
    QCOMPARE(dateEdit()->displayFormat(),
             Common::GetInstance()->getDateFormatStr(DateFormat(chosen.last())));

    BoxResponder responder(answer);
    m_screen->quit();
    // Only a chosen format that differs from the stored one brings a question, and only a yes
    // stores it with log entry 1.
    QCOMPARE(responder.texts(), asked ? QStringList{QStringLiteral("日期格式已修改，是否保存？")} : QStringList());
    QCOMPARE(storedFormat(), stored);
    QCOMPARE(m_db->logIds(), stored != 0 ? QList<int>{1} : QList<int>());
    QVERIFY(ranCommands(*m_runner).isEmpty());
}

void TstDateSettings::clockWithFormat_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("yes") << "saveBtn";
    QTest::newRow("no") << "cancelBtn";
}

void TstDateSettings::clockWithFormat()
{
    QFETCH(QString, answer);
    const bool yes = answer == QLatin1String("saveBtn");

    openScreen();
    const QDateTime chosen(QDate(2025, 3, 14), QTime(15, 9, 26));
    dateEdit()->setDate(chosen.date());
    timeEdit()->setTime(chosen.time());
    formats()->setCurrentIndex(4);

    BoxResponder responder(answer);
    m_screen->quit();
    // One question for the clock and the format together.
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("系统时间已修改，是否保存？")});
    if (yes) {
        // The date argument is MMDDhhmmYYYY.ss: 2025-03-14 15:09:26 becomes 0314 1509 2025 .26,
        // and hwclock -w follows it.
        QCOMPARE(ranCommands(*m_runner), (QStringList{"date 031415092025.26", "hwclock -w"}));
        QCOMPARE(m_db->logIds(), (QList<int>{0, 1}));
        QCOMPARE(storedFormat(), 4);
        QCOMPARE(Clock::now(), chosen);
    } else {
        QVERIFY(ranCommands(*m_runner).isEmpty());
        QVERIFY(m_db->logIds().isEmpty());
        QCOMPARE(storedFormat(), 0);
        QCOMPARE(Clock::now(), kOpened);
    }
}

void TstDateSettings::dialogOffersTheClockNow()
{
    openScreen();
    m_clock->advanceMs(1000);
    const QByteArray payload = pressChoose();
    // The press hands the dialog a payload exactly one pointer-sized integer long.
    QCOMPARE(payload.size(), int(sizeof(quintptr)));

    // The dialog shows the clock as it is now and writes the pick back.
    DateTimeCommon dialog;
    dialog.updateDialog(QVariant(payload));
    // 09:30:05.250 plus 1000 ms reads 09:30:06, hence second 6.
    QCOMPARE(dialog.picker()->getSec(), 6);
    dialog.picker()->setDateTime(2023, 12, 31, 23, 59, 58);
    dialog.findChild<QToolButton *>(QStringLiteral("btnQuery"))->click();
    // An empty string is passed as on return from the dialog, and the screen then shows the pick.
    m_screen->updateWidget(QVariant(QString()));
    QCOMPARE(dateEdit()->date(), QDate(2023, 12, 31));
    QCOMPARE(timeEdit()->time(), QTime(23, 59, 58));

    // A second press offers the clock again, not the first pick.
    m_clock->advanceMs(2000);
    DateTimeCommon second;
    second.updateDialog(QVariant(pressChoose()));
    QCOMPARE(second.picker()->getYear(), 2024);
    // 2000 ms more gives 09:30:08 and the year is 2024 again, so the screen does not feed the
    // earlier pick back.
    QCOMPARE(second.picker()->getSec(), 8);
}

void TstDateSettings::backButtonLeavesThePressTime()
{
    openScreen();
    m_clock->advanceMs(3000);
    QVERIFY(!pressChoose().isEmpty());
    m_clock->advanceMs(5000);
    // The back button closes the dialog without a pick and refreshes the screen.
    m_screen->updateWidget(QVariant(QString()));
    // The press came at 09:30:08.250; the five seconds after it are not picked up, so the field
    // keeps 09:30:08.
    QCOMPARE(timeEdit()->time(), QTime(9, 30, 8));

    BoxResponder responder(QStringLiteral("saveBtn"));
    m_screen->quit();
    QCOMPARE(responder.count(), 1);
    // The press time 2024-06-01 09:30:08 becomes 060109302024.08, with a single log entry 0 for
    // the clock alone.
    QCOMPARE(ranCommands(*m_runner), (QStringList{"date 060109302024.08", "hwclock -w"}));
    QCOMPARE(m_db->logIds(), QList<int>{0});
}

void TstDateSettings::fieldsKeepToTheirRange()
{
    openScreen();
    QCOMPARE(dateEdit()->minimumDate(), QDate(1970, 1, 1));
    QCOMPARE(dateEdit()->maximumDate(), QDate(2036, 12, 31));
    dateEdit()->setDate(QDate(2040, 1, 1));
    // Only the upper bound is checked, so the test passes whether the field clamps the date or
    // refuses it.
    QVERIFY(dateEdit()->date() <= QDate(2036, 12, 31));
    // The labels use upper-case letters, unlike the lower-case display pattern checked in the
    // first test.
    QCOMPARE(DateSetWidget::getFormStr(5), QStringLiteral("DD/MM/YYYY"));
    QCOMPARE(DateSetWidget::getFormStr(9), QStringLiteral("YYYY-MM-DD"));
}

QTEST_MAIN(TstDateSettings)
#include "tst_datesettings.moc"
