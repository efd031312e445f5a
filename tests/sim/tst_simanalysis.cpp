#include "SimTestBoard.h"
#include "measure/CurveStore.h"
#include "measure/HoleFit.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

constexpr int kReads = 40;
constexpr int kBaselineRead = 10;

// The run engine's optical read of all 16 holes: placeholders for reads 1 to
// 9, the tenth read's raw value as the baseline, then (raw + 5000 - baseline) / 50.
class ProgramReads
{
public:
    QVector<int> read(SimTestBoard &board)
    {
        ++m_count;
        QVector<int> values;
        for (int hole = 0; hole < Optics::kHoles; ++hole) {
            const int led = Optics::ledOfHole(hole);
            const int raw = board.readHole(hole);
            if (m_count == kBaselineRead)
                m_baseline[led] = raw - 100 * led;
            values.append(m_count < kBaselineRead ? 2 * (led + 50) : (raw + 5000 - m_baseline[led]) / 50);
        }
        return values;
    }

private:
    int m_count = 0;
    int m_baseline[Optics::kHoles] = {};
};

} // namespace

// The built-in scenario through the program's own curve intake and S-curve
// analysis: every positive tube is called positive near its Ct, every
// negative one negative.
class TestSimAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }
    void defaultScenarioPassesTheAnalysis();
};

void TestSimAnalysis::defaultScenarioPassesTheAnalysis()
{
    const Scenario scenario = Scenario::builtIn();
    SimTestBoard board(scenario, scenario.seed);
    board.startBlank();
    board.setCurrent(80.0);

    CurveStore store;
    ProgramReads reads;
    bool due = false;
    for (int c = 0; c < kReads; ++c) {
        board.runCycle();
        due = store.ReadFloureEvent(reads.read(board));
    }
    QVERIFY(due);

    for (int hole = 0; hole < Optics::kHoles; ++hole) {
        double y[kReads];
        double fit[kReads];
        for (int i = 0; i < kReads; ++i)
            y[i] = store.value(store.m_proDataList, hole, i < kBaselineRead ? kBaselineRead : i);
        double ct = HoleFit::screenAndFit(y, fit);
        if (ct > 0 && ct <= kReads)
            ct = HoleFit::getCtVaule(fit, ct);
        const CurveSpec &spec = scenario.curves.at(hole);
        const QByteArray where = "hole " + QByteArray::number(hole) + " Ct " + QByteArray::number(ct);
        if (spec.shape == CurveSpec::Positive) {
            QVERIFY2(ct > 5.0 && ct < 38.0, where);
            QVERIFY2(std::abs(ct - spec.ct) <= 1.5, where);
        } else {
            QVERIFY2(!(ct > 5.0 && ct < 38.0), where);
        }
    }
}

QTEST_GUILESS_MAIN(TestSimAnalysis)
#include "tst_simanalysis.moc"
