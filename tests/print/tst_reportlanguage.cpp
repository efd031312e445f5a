// What leaves the instrument on paper or on a stick, in English and in
// Spanish: the report page and the exported operation log carry no Chinese
// beyond what the user typed (a sample name).

#include "PageRecorder.h"

#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"

#include "platform/Clock.h"
#include "print/DrawPrintTemplate.h"
#include "services/Common.h"
#include "services/DataFiles.h"
#include "services/DebugLog.h"
#include "services/FileOpt.h"
#include "services/LogOpt.h"
#include "services/SystemConfig.h"
#include "storage/LogInfoAccess.h"

#include <QDir>
#include <QDirIterator>
#include <QPainter>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// A pet's name as typed; all Chinese, so that it reaches the page as one text run.
const QString kTypedSampleName = QStringLiteral("小花");

// Builds a list of `count` empty strings for record fields that the page reads by position but
// that should print nothing; a count of 0 gives an empty list.
QStringList blanks(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString();
    return list;
}

// Returns true at the first character whose Unicode script is Han; an empty string returns false.
bool hasChinese(const QString &text)
{
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Han)
            return true;
    }
    return false;
}

// A record as the report dialog fills it: catalogue names and result words
// from the program, identifiers as typed.
PrintData_t reportRecord()
{
    Common *common = Common::GetInstance();
    PrintData_t data;
    data.title = SystemConfig::GetInstance()->getPrintTitle();
    data.printInfo = QStringList{"Name", "Species", "Age", "Vet", kTypedSampleName, "Felis catus", "3", "Dr. Ortega"};
    data.clinicalInfo = QStringList{"", "", ""};
    data.testItemInfo = blanks(8);
    // Panel names come from Common, not from literals, so the panel column carries whatever the
    // installed translation makes of them; each row gets one Ct text, a "+" result and an
    // identifier as typed.
    const int panels[] = {1, 2, 832};
    const char *cts[] = {"21.4", "33.8", "--"};
    for (int i = 0; i < 3; ++i)
        data.dataList << QStringList{common->getPanelNameStr(PanelType(panels[i])), QString::fromLatin1(cts[i]),
                                     QStringLiteral("+"), QStringLiteral("DOG-0332")};
    // Three curves of 40 points each, one per result row; curve j rises by (j + 1) * 10 per point,
    // so curve 0 ends at 490 and curve 2 ends at 100 + 39 * 30 = 1270.
    for (int j = 0; j < 3; ++j) {
        QList<ushort> curve;
        for (int k = 0; k < 40; ++k)
            curve << ushort(100 + k * (j + 1) * 10);
        data.CurveData << curve;
    }
    data.resultInfo = QStringList{"", "Ct < 35", "", ""};
    data.explanationResultsInfo = QStringList{""};
    data.hospitalInfo = blanks(12);
    data.addressInfo = blanks(10);
    return data;
}

} // namespace

class TstReportLanguage : public QObject
{
    Q_OBJECT

private slots:
    // Runs once per case: a SQLite file in the temporary directory becomes the default connection,
    // and the log table is created on it before any test row writes log entries.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void reportPage_data();
    void reportPage();
    void logExport_data();
    void logExport();

private:
    void useLanguage(const QString &code);

    // Owns the folder of the log database and removes it when the test object is destroyed.
    QTemporaryDir m_dbDir;
    // One translator serves every row; cleanup removes it from the application before the next row
    // loads a different language into it.
    QTranslator m_translator;
    QScopedPointer<TestRoot> m_root;
    QScopedPointer<FakeCommandRunner> m_runner;
    QScopedPointer<ManualClock> m_clock;
};

void TstReportLanguage::initTestCase()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(m_dbDir.filePath(QStringLiteral("log.db")));
    QVERIFY(db.open());
    LogInfoAccess(nullptr).createTable();
}

void TstReportLanguage::cleanupTestCase()
{
    QSqlDatabase::database().close();
}

// Every row starts from a new root, a fake command runner and a fixed clock, reinstalls the data
// files, resets each singleton the report and log code use, and empties the log table so entries
// from an earlier row never reach this row's export.
void TstReportLanguage::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    m_clock.reset(new ManualClock(QDateTime(QDate(2024, 6, 3), QTime(9, 41, 26))));
    Clock::setSource(m_clock.data());
    QVERIFY(DataFiles::installInto(m_root->root()));
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
    Common::resetForTest();
    FileOpt::resetForTest();
    LogOpt::resetForTest();
    DrawPrintTemplate::resetForTest();
    QVERIFY(LogOpt::GetInstance()->cleanLog());
}

// Undoes init; the clock source is cleared before the clock object is destroyed, and Qt's default
// message handler is restored before DebugLog is reset.
void TstReportLanguage::cleanup()
{
    QCoreApplication::removeTranslator(&m_translator);
    LogOpt::resetForTest();
    Common::resetForTest();
    SystemConfig::resetForTest();
    Clock::setSource(nullptr);
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_clock.reset();
    m_runner.reset();
    m_root.reset();
}

// Loads the compiled translation named by `code` from the build's translations folder and installs
// it. A missing file fails the row with the path as its message; the failed check returns only
// from this helper, so the caller goes on running.
void TstReportLanguage::useLanguage(const QString &code)
{
    const QString qm = qEnvironmentVariable("PCR_TEST_BINARY_DIR") + QStringLiteral("/translations/LOMBA_%1.qm").arg(code);
    QVERIFY2(m_translator.load(qm), qPrintable(qm));
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

// The row value is the suffix of the translation file, so "sp" loads the Spanish file.
void TstReportLanguage::reportPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Spanish") << "sp";
}

// Draws one page onto a recorder and checks every text run it captured. The typed name must
// appear, and no run may still hold a Han character once that name is cut out of it: a run "小花"
// becomes empty and passes, while any other Chinese run is collected and printed in the failure
// message.
void TstReportLanguage::reportPage()
{
    QFETCH(QString, language);
    useLanguage(language);

    PageRecorder page;
    {
        QPainter painter(&page);
        DrawPrintTemplate::GetInstance()->drawPage(&painter, reportRecord());
    }
    QStringList chinese;
    bool typedNameShown = false;
    for (const PageRecorder::Text &t : page.texts) {
        typedNameShown |= t.text.contains(kTypedSampleName);
        if (hasChinese(QString(t.text).remove(kTypedSampleName)))
            chinese << t.text;
    }
    QVERIFY(typedNameShown);
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QStringLiteral(" | "))));
}

void TstReportLanguage::logExport_data()
{
    // The export runs in the same two languages as the report page.
    reportPage_data();
}

void TstReportLanguage::logExport()
{
    QFETCH(QString, language);
    useLanguage(language);
    // A device node and a mount folder under the test root stand for an inserted USB stick, which
    // the export writes to.
    QVERIFY(m_root->writeFile("/dev/udisk11110", ""));
    QVERIFY(QDir().mkpath(m_root->path("/run/media/udisk11110")));
    // Seven entry kinds without arguments plus kind 7 with two English words give eight log
    // entries.
    for (int id : {4, 0, 1, 2, 3, 5, 6})
        QVERIFY(LogOpt::GetInstance()->addLog(id, QStringList()));
    QVERIFY(LogOpt::GetInstance()->addLog(7, QStringList{"Inspection Report", "Informe"}));

    // The responder presses the box's yesBtn and records its text; the export must raise exactly
    // one box, and its text must hold no Han character.
    BoxResponder responder(QStringLiteral("yesBtn"));
    QVERIFY(LogOpt::GetInstance()->exportLog());
    QCOMPARE(responder.count(), 1);
    QVERIFY2(!hasChinese(responder.texts().value(0)), qPrintable(responder.texts().value(0)));

    QDirIterator files(m_root->path("/run/media/udisk11110"), {QStringLiteral("Log*.csv")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QVERIFY(files.hasNext());
    QFile csv(files.next());
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 9);
    // Every line of the exported file, whatever it holds, is checked for Han characters.
    for (const QString &line : lines)
        QVERIFY2(!hasChinese(line), qPrintable(line));
}

QTEST_MAIN(TstReportLanguage)
#include "tst_reportlanguage.moc"
