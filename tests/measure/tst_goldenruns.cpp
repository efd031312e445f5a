#include "TestRoot.h"
#include "FakeCommandRunner.h"
#include "measure/CurveStore.h"
#include "measure/RunAnalysis.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoModel.h"

#include <QFile>
#include <QLoggingCategory>
#include <QtTest>
#include <memory>

// Whole runs recorded from the run engine on the instrument simulator (the
// .reads fixtures: one line of 16 values per read) and the results the
// analysis gave for them (the .expected fixtures). A change to the analysis
// that moves a Ct or flips a result shows up here. PCR_GOLDEN_WRITE=1
// rewrites the expected files after a deliberate change.
class TestGoldenRuns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }
    void keepsResults_data();
    void keepsResults();
};

void TestGoldenRuns::keepsResults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("item");
    // A two-target item in every tube: both channels are analysed.
    QTest::newRow("default scenario, two targets") << "run-default" << 13;
    // A one-target item: the FAM holes only, corrected with their HEX partners.
    QTest::newRow("curve shapes, one target") << "run-curve-shapes" << 41;
}

void TestGoldenRuns::keepsResults()
{
    QFETCH(QString, name);
    QFETCH(int, item);
    const QString dir = qEnvironmentVariable("PCR_TEST_SOURCE_DIR") + QStringLiteral("/tests/measure/fixtures/");

    QFile readsFile(dir + name + QStringLiteral(".reads"));
    QVERIFY2(readsFile.open(QIODevice::ReadOnly), qPrintable(readsFile.fileName()));
    QList<QVector<int>> reads;
    for (const QByteArray &line : readsFile.readAll().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        QVector<int> values;
        for (const QByteArray &v : line.split(' '))
            values << v.toInt();
        QCOMPARE(values.size(), 16);
        reads << values;
    }
    QCOMPARE(reads.size(), 40);

    TestRoot root;
    FakeCommandRunner runner;
    SystemConfig::resetForTest();
    std::unique_ptr<SampleInfoModel> records[16];
    SampleInfoModel *ptrs[16];
    for (int h = 0; h < 16; ++h) {
        records[h] = std::make_unique<SampleInfoModel>();
        records[h]->m_panelType = PanelType(item);
        records[h]->m_sampleId = QStringLiteral("S%1").arg(h % 8);
        ptrs[h] = records[h].get();
    }
    CurveStore store;
    QStringList got;
    for (const QVector<int> &read : reads) {
        if (store.ReadFloureEvent(read)) {
            RunAnalysis::analyse(store, ptrs, [&got](SampleInfoModel &r) {
                got << QStringLiteral("%1 %2 %3").arg(r.m_sbtId).arg(r.m_ctValue, 0, 'f', 2).arg(int(r.m_result));
            }, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        }
    }
    SystemConfig::resetForTest();

    QFile expectedFile(dir + name + QStringLiteral(".expected"));
    if (qEnvironmentVariableIntValue("PCR_GOLDEN_WRITE")) {
        QVERIFY(expectedFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        expectedFile.write(got.join(QLatin1Char('\n')).toLatin1() + '\n');
        QSKIP("expected results rewritten");
    }
    QVERIFY2(expectedFile.open(QIODevice::ReadOnly), qPrintable(expectedFile.fileName()));
    const QStringList expected = QString::fromLatin1(expectedFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(TestGoldenRuns)
#include "tst_goldenruns.moc"
