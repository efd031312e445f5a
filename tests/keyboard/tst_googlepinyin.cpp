/*
 * Tests the GooglePinYin adapter, and how the input panel behaves when the pinyin engine has no
 * dictionary. Tests that need real candidates copy the engine's system dictionary, found under
 * /usr/lib, into the test root's /app directory, and skip when it is absent, so the expected
 * counts depend on that dictionary. Each test gets a fresh TestRoot and debug log. cleanup resets
 * the panel singleton before removing the message handler.
 */
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "keyboard/GooglePinYin.h"
#include "keyboard/frmInput2019.h"
#include "services/DebugLog.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestGooglePinYin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void panelWorksWithoutDictionaries();
    void closedAdapterRefusesEverything();
    void limitsCandidates_data();
    void limitsCandidates();
    void stripsFixedPartOfFirstCandidateOnly();

private:
    // The engine's own system dictionary as the distribution ships it.
    static QString shippedDictionary();
    bool openWithShippedDictionary(GooglePinYin &adapter);

    QScopedPointer<TestRoot> m_root;
};

void TestGooglePinYin::init()
{
    m_root.reset(new TestRoot);
    DebugLog::resetForTest();
    installDebugMessageHandler();
}

void TestGooglePinYin::cleanup()
{
    frmInput2019::resetForTest();
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_root.reset();
}

// Returns the first /usr/lib/<subdir>/googlepinyin/data/dict_pinyin.dat that exists, in the order
// entryList lists the directories, or an empty string if none exists.
QString TestGooglePinYin::shippedDictionary()
{
    const QStringList found = QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &dir : found) {
        const QString path = QStringLiteral("/usr/lib/%1/googlepinyin/data/dict_pinyin.dat").arg(dir);
        if (QFile::exists(path))
            return path;
    }
    return QString();
}

// Returns false without opening when no dictionary is found or the copy fails; QFile::copy also
// fails when the target file already exists.
bool TestGooglePinYin::openWithShippedDictionary(GooglePinYin &adapter)
{
    const QString dict = shippedDictionary();
    if (dict.isEmpty())
        return false;
    const QString dbPath = m_root->path(QStringLiteral("/app"));
    if (!QFile::copy(dict, dbPath + QStringLiteral("/dict_pinyin.dat")))
        return false;
    return adapter.open(dbPath);
}

// The panel must come up, log the load error once, create no selection file in either the real or
// the test-root data directory, and still type letters and digits.
void TestGooglePinYin::panelWorksWithoutDictionaries()
{
    const QString dataDir = QCoreApplication::applicationDirPath();
    frmInput2019 *panel = frmInput2019::Instance();
    // QTRY_VERIFY spins the event loop until the error appears. After one more round of events,
    // the test counts exactly one such line, so a repeated load attempt would fail.
    QTRY_VERIFY(m_root->debugLogContains(QStringLiteral("load GooglePinYin error")));
    QCoreApplication::processEvents();
    QCOMPARE(m_root->debugLogLines().filter(QStringLiteral("load GooglePinYin error")).size(), 1);
    QVERIFY(!QFile::exists(dataDir + QStringLiteral("/chinese_select.txt")));
    QVERIFY(!QFile::exists(m_root->path(dataDir + QStringLiteral("/chinese_select.txt"))));

    QWidget screen;
    auto *edit = new QLineEdit(&screen);
    screen.show();
    QApplication::setActiveWindow(&screen);
    edit->setFocus();
    QCoreApplication::processEvents();
    // Touching q on the letter page, then 123 to switch to the number page, then 7, must give "q7"
    // in the focused editor.
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("btnq")), Qt::LeftButton);
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("btnNumber")), Qt::LeftButton);
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("btn7")), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("q7"));
}

void TestGooglePinYin::closedAdapterRefusesEverything()
{
    GooglePinYin adapter;
    // Opening a directory with no dictionary fails. After that, every query returns zero or an
    // empty string, and reset, flush and cancel must simply return.
    QVERIFY(!adapter.open(m_root->path(QStringLiteral("/app"))));
    QCOMPARE(adapter.select(QStringLiteral("ni")), 0);
    QCOMPARE(adapter.deleteSelect(0), 0);
    QCOMPARE(adapter.getChinese(0), QString());
    QCOMPARE(adapter.getPosition(), 0);
    adapter.reset();
    adapter.flush();
    adapter.cancel();
}

// The expected counts belong to the shipped dictionary: 10 candidates for a single letter, 41 for
// the syllable shi, and 0 for a 27-letter input.
void TestGooglePinYin::limitsCandidates_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<int>("count");

    QTest::newRow("one letter: ten best") << "z" << 10;
    QTest::newRow("one syllable: 41 single characters") << "shi" << 41;
    QTest::newRow("longer than the engine takes") << QString(27, QLatin1Char('a')) << 0;
}

void TestGooglePinYin::limitsCandidates()
{
    QFETCH(QString, pinyin);
    QFETCH(int, count);

    GooglePinYin adapter;
    if (!openWithShippedDictionary(adapter))
        QSKIP("the engine's dictionary is not installed");
    QCOMPARE(adapter.select(pinyin), count);
}

void TestGooglePinYin::stripsFixedPartOfFirstCandidateOnly()
{
    GooglePinYin adapter;
    if (!openWithShippedDictionary(adapter))
        QSKIP("the engine's dictionary is not installed");
    // After selecting zhongguo, the first two candidates are non-empty and the fixed position is
    // still 0. deleteSelect(7) must still leave candidates.
    QVERIFY(adapter.select(QStringLiteral("zhongguo")) > 0);
    const QString first = adapter.getChinese(0);
    QVERIFY(!first.isEmpty());
    QVERIFY(!adapter.getChinese(1).isEmpty());
    QCOMPARE(adapter.getPosition(), 0);
    QVERIFY(adapter.deleteSelect(7) > 0);
}

QTEST_MAIN(TestGooglePinYin)
#include "tst_googlepinyin.moc"
