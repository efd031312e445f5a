#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "frame/TimePoint.h"
#include "instrument/MachineControl.h"
#include "measure/MeasureWidget.h"
#include "measure/ReagentRecord.h"
#include "platform/Clock.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"
#include "storage/ZSQLiteCipherDriver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// Up to this much faster than real time: a whole run in a couple of minutes on
// a quiet machine. Program and simulator share one time, which slows down on a
// busy machine, so the thermal control behaves as at full time either way.
const int kTimeScale = 30;
const int kSimStartMs = 20000;
const int kRunTimeoutMs = 55 * 60 * 1000;
const char kScenario[] = R"({
    "name": "measure screen end to end",
    "seed": 7,
    "tubes": [
        { "tube": 0, "fam": { "shape": "positive", "ct": 22 } },
        { "tube": 1, "fam": { "shape": "negative" } }
    ]
})";
} // namespace

// A whole run from the measure screen on the instrument simulator.
class TestMeasureEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void runsATestAndStoresItsResults();

private:
    bool startSimulator();

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
    QProcess m_sim;
    QByteArray m_simOutput;
};

bool TestMeasureEndToEnd::startSimulator()
{
    const QString scenario = m_root->root() + QStringLiteral("/scenario.json");
    QFile file(scenario);
    if (!file.open(QIODevice::WriteOnly) || file.write(kScenario) != qint64(sizeof(kScenario) - 1))
        return false;
    file.close();
    m_sim.setProcessChannelMode(QProcess::MergedChannels);
    m_sim.start(QStringLiteral(PCR_INSTRUMENT_SIM),
                {QStringLiteral("--root"), m_root->root(), QStringLiteral("--scenario"), scenario,
                 QStringLiteral("--time-scale"), QString::number(kTimeScale)});
    if (!m_sim.waitForStarted(kSimStartMs))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!m_simOutput.contains("ready") && waited.elapsed() < kSimStartMs && m_sim.state() == QProcess::Running) {
        m_sim.waitForReadyRead(100);
        m_simOutput += m_sim.readAll();
    }
    return m_simOutput.contains("ready");
}

void TestMeasureEndToEnd::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    Clock::setScale(kTimeScale);
    SystemConfig::resetForTest();
    ReagentRecord::resetForTest();
    MeasureWidget::resetForTest();
    MachineControl::resetForTest();
    TimePoint::resetForTest();
}

void TestMeasureEndToEnd::cleanup()
{
    MeasureWidget::resetForTest();
    Clock::followSimulator(QString());
    if (m_sim.state() != QProcess::NotRunning) {
        m_sim.terminate();
        m_sim.waitForFinished(kSimStartMs);
    }
    if (QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection))) {
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }
    ReagentRecord::resetForTest();
    SystemConfig::resetForTest();
    TimePoint::resetForTest();
    Clock::setScale(0);
    m_runner.reset();
    m_root.reset();
}

void TestMeasureEndToEnd::runsATestAndStoresItsResults()
{
    QVERIFY2(startSimulator(), m_simOutput.constData());
    QVERIFY(Clock::followSimulator(m_root->root()));

    SampleInfoAccess::m_count = -1;
    QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, QLatin1String(QSqlDatabase::defaultConnection));
    db.setDatabaseName(m_root->path(QStringLiteral("/app/AppDatabase.db")));
    QVERIFY(db.open());
    SampleInfoAccess().createTable();

    // The main window's one-second time point, which the run engine's steps are timed by.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] { TimePoint::update(); });
    TimePoint::update();
    tick.start(Clock::interval(1000));

    BoxResponder boxes;
    ReagentRecord::GetInstance()->setReagentItemCount(QStringLiteral("016"), 5);
    MeasureWidget *screen = MeasureWidget::GetInstance();
    screen->initWidget();
    const char *ids[] = {"POS-1", "NEG-1"};
    for (int tube = 0; tube < 2; ++tube) {
        SampleInfoModel *record = screen->sampleList()[tube];
        record->m_panelType = PanelType(16);
        record->m_sampleId = QString::fromLatin1(ids[tube]);
        screen->m_reagentItemList << QStringLiteral("016");
    }
    screen->updateWidget(QVariant(""));
    screen->findChild<QToolButton *>(QStringLiteral("btnStart"))->click();
    QCOMPARE(screen->getTestStatus(), 1);
    const qint64 startMs = Clock::elapsedMs();
    QElapsedTimer real;
    real.start();

    QTRY_VERIFY_WITH_TIMEOUT(screen->getTestStatus() != 1, kRunTimeoutMs);
    qInfo("run took %.1f s of real time, %.0f s of program time; estimate %d s, countdown at %d",
          real.elapsed() / 1000.0, (Clock::elapsedMs() - startMs) / 1000.0, screen->totalTime(), screen->remainTime());
    m_simOutput += m_sim.readAll();
    QVERIFY2(screen->getTestStatus() == 2, qPrintable(QStringLiteral("status %1, boxes: %2")
                                                          .arg(screen->getTestStatus())
                                                          .arg(boxes.texts().join(QLatin1Char(' ')))));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("实验完成!")});

    QSqlQuery rows(QStringLiteral("SELECT SampleId, SBTId, Result, ctvalue, isDone FROM SampleInfoTable ORDER BY Key"));
    QStringList stored;
    double ct = 0;
    while (rows.next()) {
        stored << QStringLiteral("%1 hole %2 result %3 channel %4")
                      .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                           rows.value(4).toString());
        if (rows.value(0).toString() == QLatin1String("POS-1"))
            ct = rows.value(3).toDouble();
    }
    QCOMPARE(stored, QStringList({"NEG-1 hole 1 result 1 channel 1", "POS-1 hole 0 result 0 channel 1"}));
    QVERIFY2(ct > 19.0 && ct < 26.0, qPrintable(QString::number(ct)));
    QCOMPARE(ReagentRecord::GetInstance()->getReagentItemCount(QStringLiteral("016")), 3);

    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath());
    screen->resize(1024, 480);
    QVERIFY(screen->grab().save(dir + QStringLiteral("/measure-e2e.png")));
}

QTEST_MAIN(TestMeasureEndToEnd)
#include "tst_measure_e2e.moc"
