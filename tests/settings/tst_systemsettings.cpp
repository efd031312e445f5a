/*
 * Checks the system settings screen against a fresh temporary root for each test. That root holds
 * a settings INI (sound on, language 1, backlight 6), two backlight device files preset to "x", a
 * fake command runner and a log database shared across tests. Each test opens the singleton screen
 * through GetInstance and initWidget and moves its controls. It then calls quit() while a
 * BoxResponder presses the named button on any box. Finally it compares the INI on disk, the
 * in-memory SystemConfig, the device files and the logged ids. cleanup resets every singleton and
 * the translation, so no test sees another's state.
 */
#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "SettingsTestDb.h"
#include "TestRoot.h"
#include "services/Common.h"
#include "services/DataFiles.h"
#include "services/LogOpt.h"
#include "services/SystemConfig.h"
#include "settings/user/SystemSetWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

namespace {

// Device files for the two backlights. init fills each with "x", so a file still holding "x" shows
// the screen never wrote a level to it.
const char kBacklight8[] = "/sys/class/backlight/backlight.8/brightness";
const char kBacklight9[] = "/sys/class/backlight/backlight.9/brightness";

} // namespace

class TstSystemSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void backlightAtOpening_data();
    void backlightAtOpening();
    void backlightStaysWhateverTheAnswer();
    void arrowsPointTheWayTheLevelGoes();
    void leavingUnchangedAsksNothing();
    void soundChange_data();
    void soundChange();
    void languageChange();
    void soundAndLanguageTogether();

private:
    SystemSetWidget *openScreen();
    void writeSettings(const QByteArray &extra);
    // Reads the INI from disk on each call, so it shows what was saved rather than what
    // SystemConfig holds in memory.
    QSettings storedSettings() { return QSettings(m_root->path("/app/config/SystemConfig.ini"), QSettings::IniFormat); }
    QScrollBar *bar() { return m_screen->findChild<QScrollBar *>(QStringLiteral("ScreenBar")); }
    QRadioButton *radio(const char *name) { return m_screen->findChild<QRadioButton *>(QLatin1String(name)); }
    QComboBox *languages() { return m_screen->findChild<QComboBox *>(QStringLiteral("lan_comboBox")); }

    QScopedPointer<SettingsTestDb> m_db;
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    // Belongs to the SystemSetWidget singleton: cleanup destroys it through resetForTest and only
    // clears this pointer.
    SystemSetWidget *m_screen = nullptr;
};

void TstSystemSettings::initTestCase()
{
    // Made once for the whole run; init only clears its log, so logIds() in a test lists just that
    // test's entries.
    m_db.reset(new SettingsTestDb);
    QVERIFY(m_db->isOpen());
}

void TstSystemSettings::init()
{
    // Root and runner are rebuilt for each test, so files written and command lines recorded by an
    // earlier test never show up.
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    QVERIFY(DataFiles::installInto(m_root->root()));
    QVERIFY(m_root->writeFile(kBacklight8, "x"));
    QVERIFY(m_root->writeFile(kBacklight9, "x"));
    // Empty extra writes only the base settings: sound 1, language 1, backlight 6.
    writeSettings(QByteArray());
    Common::resetForTest();
    LogOpt::resetForTest();
    m_db->clearLog();
}

void TstSystemSettings::cleanup()
{
    SystemSetWidget::resetForTest();
    m_screen = nullptr;
    // languageChange puts the Spanish translation in force for the whole program, so English is
    // restored here to keep later tests on their expected texts.
    SystemSetWidget::applyTranslation(LanguageEnglish);
    LogOpt::resetForTest();
    Common::resetForTest();
    SystemConfig::resetForTest();
    m_runner.reset();
    m_root.reset();
}

// The extra bytes are appended after the base text. SystemConfig is reset after the write so the
// next GetInstance loads this file instead of cached values.
void TstSystemSettings::writeSettings(const QByteArray &extra)
{
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini",
                              "[ISNConfig]\nISN=5150000123\n[SystemConfig]\nSoundOnOff=1\nSystemLanguage=1\n"
                              "[BackLight]\nlightValue=6\n"
                                  + extra));
    SystemConfig::resetForTest();
}

// Each call reinitialises the same singleton, which is how languageChange checks a second visit.
SystemSetWidget *TstSystemSettings::openScreen()
{
    m_screen = SystemSetWidget::GetInstance();
    m_screen->initWidget();
    return m_screen;
}

void TstSystemSettings::backlightAtOpening_data()
{
    // Stored level, whether backlight.8 exists, and the expected contents of both device files
    // after opening.
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("device8");
    QTest::addColumn<QByteArray>("written8");
    QTest::addColumn<QByteArray>("written9");

    // Level 6 goes to backlight.8 and backlight.9 keeps "x". Without backlight.8, its read comes
    // back empty and level 4 goes to backlight.9. Level 1 leaves both files as they were.
    QTest::newRow("level 6 on backlight.8") << 6 << true << QByteArray("6") << QByteArray("x");
    QTest::newRow("level 4 without backlight.8") << 4 << false << QByteArray() << QByteArray("4");
    QTest::newRow("level 1 writes nothing") << 1 << true << QByteArray("x") << QByteArray("x");
}

void TstSystemSettings::backlightAtOpening()
{
    QFETCH(int, stored);
    QFETCH(bool, device8);
    QFETCH(QByteArray, written8);
    QFETCH(QByteArray, written9);

    // Removing the backlight.8 directory makes the screen fall back to backlight.9.
    if (!device8)
        QVERIFY(QDir(m_root->path("/sys/class/backlight/backlight.8")).removeRecursively());
    QSettings settings(m_root->path("/app/config/SystemConfig.ini"), QSettings::IniFormat);
    settings.setValue("BackLight/lightValue", stored);
    settings.sync();
    // The level is written straight into the INI, so SystemConfig must be reset for the screen to
    // read it.
    SystemConfig::resetForTest();

    openScreen();
    QCOMPARE(m_screen->getNameStr(), QStringLiteral("系统"));
    // The bar and the label next to it both show the stored level.
    QCOMPARE(bar()->value(), stored);
    QCOMPARE(m_screen->findChild<QLabel *>(QStringLiteral("label"))->text(), QString::number(stored));
    QCOMPARE(m_root->readFile(kBacklight8), written8);
    QCOMPARE(m_root->readFile(kBacklight9), written9);
    // The level is written to the device file, never through a shell.
    for (const QString &line : m_runner->lines())
        QCOMPARE(line, QStringLiteral("sync"));
}

// Moving the bar writes the device file and SystemConfig at once. Only the sound change then
// raises the save prompt. Cancelling it leaves the backlight at 3 in the INI while sound stays 1
// and nothing is logged.
void TstSystemSettings::backlightStaysWhateverTheAnswer()
{
    openScreen();
    bar()->setValue(3);
    QCOMPARE(m_root->readFile(kBacklight8), QByteArray("3"));
    QCOMPARE(SystemConfig::GetInstance()->getBacklight(), 3);
    // Only this sound change makes the screen ask on quit, as the count of 1 below shows.
    radio("off_radioButton")->setChecked(true);

    BoxResponder responder(QStringLiteral("cancelBtn"));
    m_screen->quit();
    QCOMPARE(responder.count(), 1);
    QCOMPARE(m_root->readFile(kBacklight8), QByteArray("3"));
    QCOMPARE(storedSettings().value("BackLight/lightValue").toInt(), 3);
    QCOMPARE(storedSettings().value("SystemConfig/SoundOnOff").toInt(), 1);
    QVERIFY(m_db->logIds().isEmpty());
}

void TstSystemSettings::arrowsPointTheWayTheLevelGoes()
{
    // The screen is shown at a real size so the style can place the arrow sub-controls where a
    // click will land.
    openScreen();
    m_screen->resize(m_screen->sizeHint().expandedTo(QSize(1024, 480)));
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
    // The option is built by hand to match the bar's range, value and inverted appearance, since
    // subControlRect places the arrows from these fields.
    QStyleOptionSlider option;
    option.initFrom(bar());
    option.orientation = Qt::Vertical;
    option.minimum = bar()->minimum();
    option.maximum = bar()->maximum();
    option.sliderPosition = bar()->value();
    option.sliderValue = bar()->value();
    option.upsideDown = bar()->invertedAppearance();
    // Centre of one arrow's rectangle in bar coordinates, used as the click point.
    const auto arrowAt = [&](QStyle::SubControl arrow) {
        return bar()->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar()).center();
    };
    // The arrow at the top points up: brighter.
    const QPoint top = arrowAt(QStyle::SC_ScrollBarSubLine).y() < arrowAt(QStyle::SC_ScrollBarAddLine).y()
                           ? arrowAt(QStyle::SC_ScrollBarSubLine)
                           : arrowAt(QStyle::SC_ScrollBarAddLine);
    // The bottom arrow is whichever of the two arrows was not picked as top.
    const QPoint bottom = top == arrowAt(QStyle::SC_ScrollBarSubLine) ? arrowAt(QStyle::SC_ScrollBarAddLine)
                                                                      : arrowAt(QStyle::SC_ScrollBarSubLine);
    QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier, top);
    // The level starts at 6 from init, so one click on the top arrow must give 7 and write "7" to
    // the device file.
    QTRY_COMPARE(bar()->value(), 7);
    QCOMPARE(m_root->readFile(kBacklight8), QByteArray("7"));
    QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier, bottom);
    QTRY_COMPARE(bar()->value(), 6);
    QCOMPARE(SystemConfig::GetInstance()->getBacklight(), 6);
}

// Sound goes off and back on, and language goes to 0 and back to 1. Both end at their opening
// values, so quit must show no box and log nothing, even though the backlight moved to 2.
void TstSystemSettings::leavingUnchangedAsksNothing()
{
    openScreen();
    bar()->setValue(2);
    // Off and on again before leaving.
    radio("off_radioButton")->setChecked(true);
    radio("on_radioButton")->setChecked(true);
    languages()->setCurrentIndex(0);
    languages()->setCurrentIndex(1);

    BoxResponder responder(QStringLiteral("saveBtn"));
    m_screen->quit();
    QCOMPARE(responder.count(), 0);
    QVERIFY(m_db->logIds().isEmpty());
}

void TstSystemSettings::soundChange_data()
{
    // Sound value at opening, button pressed on the prompt, and sound value expected afterwards.
    QTest::addColumn<int>("opening");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("stored");

    // Opening on, switching off and saving gives 0; cancelling keeps 1; opening off, switching on
    // and saving gives 1.
    QTest::newRow("off, yes") << 1 << "saveBtn" << 0;
    QTest::newRow("off, no") << 1 << "cancelBtn" << 1;
    QTest::newRow("on, yes") << 0 << "saveBtn" << 1;
}

void TstSystemSettings::soundChange()
{
    QFETCH(int, opening);
    QFETCH(QString, answer);
    QFETCH(int, stored);

    writeSettings("[SystemConfig]\nSoundOnOff=" + QByteArray::number(opening) + "\n");
    // The opening value is put into the in-memory config as well as the file.
    SystemConfig::GetInstance()->setSoundOnOff(opening);
    openScreen();
    QCOMPARE(radio("on_radioButton")->isChecked(), opening == 1);
    radio(opening == 1 ? "off_radioButton" : "on_radioButton")->setChecked(true);

    BoxResponder responder(answer);
    m_screen->quit();
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("系统配置已修改，是否保存？")});
    QCOMPARE(SystemConfig::GetInstance()->getSoundOnOff(), stored);
    // Id 3 is logged only when the saved value differs from the opening one: rows one and three
    // give {3}, the cancelled row gives nothing.
    QCOMPARE(m_db->logIds(), stored != opening ? QList<int>{3} : QList<int>());
}

void TstSystemSettings::languageChange()
{
    // The Spanish .qm comes from SETTINGS_TEST_QM. If that file cannot be opened, the lambda
    // yields empty bytes and the test goes on with an empty translation file.
    QVERIFY(m_root->writeFile("/app/lan/LOMBA_sp.qm", [] {
        QFile qm(QStringLiteral(SETTINGS_TEST_QM));
        return qm.open(QIODevice::ReadOnly) ? qm.readAll() : QByteArray();
    }()));
    openScreen();
    QCOMPARE(languages()->count(), 2);
    // Index 1 is the stored SystemLanguage=1. Index 0 is the Spanish entry, which the screen lists
    // first.
    QCOMPARE(languages()->currentIndex(), 1);
    QCOMPARE(languages()->itemText(0), QStringLiteral("西班牙"));
    languages()->setCurrentIndex(0);

    BoxResponder responder(QStringLiteral("saveBtn"));
    m_screen->quit();
    QCOMPARE(responder.count(), 1);
    QCOMPARE(SystemConfig::GetInstance()->getSystemLanguage(), 0);
    QCOMPARE(m_db->logIds(), QList<int>{2});
    // The Spanish file is in force for the whole program.
    QCOMPARE(Common::GetInstance()->getLanguageTypeStr(LanguageSpanish), QStringLiteral("Español"));
    // Index 0 maps to the Spanish file and index 1 to the English one.
    QCOMPARE(SystemSetWidget::translationFile(0), QStringLiteral("/app/lan/LOMBA_sp.qm"));
    QCOMPARE(SystemSetWidget::translationFile(1), QStringLiteral("/app/lan/LOMBA_en.qm"));

    // The next visit lists the languages in the new language.
    openScreen();
    QCOMPARE(languages()->itemText(0), QStringLiteral("Español"));
    QCOMPARE(languages()->currentIndex(), 0);
}

void TstSystemSettings::soundAndLanguageTogether()
{
    openScreen();
    radio("off_radioButton")->setChecked(true);
    languages()->setCurrentIndex(0);
    BoxResponder responder(QStringLiteral("saveBtn"));
    m_screen->quit();
    QCOMPARE(responder.count(), 1);
    // Both changes go through one prompt and one save. The sound id 3 is logged before the
    // language id 2.
    QCOMPARE(m_db->logIds(), (QList<int>{3, 2}));
    QCOMPARE(SystemConfig::GetInstance()->getSoundOnOff(), 0);
    QCOMPARE(SystemConfig::GetInstance()->getSystemLanguage(), 0);
}

QTEST_MAIN(TstSystemSettings)
#include "tst_systemsettings.moc"
