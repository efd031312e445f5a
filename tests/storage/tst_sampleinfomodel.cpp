/*
 * Tests how SampleInfoModel resets, compares and copies. The helper fill gives every field a known
 * non-default value, and isEmptyRecord checks the state a fresh or reset record must be in. The
 * tests expect equality to weigh only the descriptive fields and not the two curves or the ct
 * value. Assignment is expected to copy everything, curves included, into storage that is separate
 * from the source.
 */
#include "storage/SampleInfoModel.h"

#include <QtTest>
#include <functional>

namespace {

// Every field gets a value that differs from its reset state, so a field that initModel, == or =
// misses shows up. The curve values are distinct per point: m_data[i] is 100 + i and m_proData[i]
// is 0.5 * i, so m_proData[0] stays 0.0.
void fill(SampleInfoModel &m)
{
    m.m_key = QStringLiteral("20240301001");
    m.m_panelType = PanelType(12);
    m.m_sampleId = QStringLiteral("S1");
    m.m_sbtId = QStringLiteral("3");
    m.m_pieId = QStringLiteral("3");
    m.m_patientId = QStringLiteral("P1");
    m.m_noteInfo = QStringLiteral("note");
    m.m_isDone = 2;
    m.m_result = 1;
    m.m_date = QDate(2024, 3, 1);
    m.m_time = QTime(10, 20, 30);
    for (int i = 0; i < SampleInfoModel::CurvePoints; ++i) {
        m.m_data[i] = 100.0 + i;
        m.m_proData[i] = 0.5 * i;
    }
    m.m_ctValue = 27.5;
}

// The reset state has all curve points at 0.0, no panel, null date and time, zero flags, and a key
// that is empty yet not null.
bool isEmptyRecord(const SampleInfoModel &m)
{
    for (int i = 0; i < SampleInfoModel::CurvePoints; ++i) {
        if (m.m_data[i] != 0.0 || m.m_proData[i] != 0.0)
            return false;
    }
    return m.m_panelType == PanelNone && m.m_ctValue == 0.0 && m.m_date.isNull() && m.m_time.isNull()
           && m.m_isDone == 0 && m.m_result == 0 && m.m_key.isEmpty() && !m.m_key.isNull()
           && m.m_sampleId.isEmpty() && m.m_noteInfo.isEmpty();
}

using Change = std::function<void(SampleInfoModel &)>;

} // namespace

// Registering the std::function type lets QTest carry it as a data column, so each row can hand
// the test a mutation.
Q_DECLARE_METATYPE(Change)

class TestSampleInfoModel : public QObject
{
    Q_OBJECT

private slots:
    void newAndEmptiedRecordsAreEqual();
    void equalityIgnoresCurvesAndCt();
    void equalityComparesDescriptiveFields_data();
    void equalityComparesDescriptiveFields();
    void assignmentCopiesEverything();
};

// A record that was filled and then emptied with initModel must match a newly constructed one,
// both field by field and through ==.
void TestSampleInfoModel::newAndEmptiedRecordsAreEqual()
{
    SampleInfoModel fresh;
    SampleInfoModel used;
    fill(used);
    used.initModel();
    QVERIFY(isEmptyRecord(fresh));
    QVERIFY(isEmptyRecord(used));
    QVERIFY(fresh == used);
}

void TestSampleInfoModel::equalityIgnoresCurvesAndCt()
{
    SampleInfoModel a;
    SampleInfoModel b;
    fill(a);
    fill(b);
    // Only curve points and the ct value differ between a and b, and the test expects == to ignore
    // all of them.
    b.m_data[7] = -1.0;
    b.m_proData[39] = 1e6;
    b.m_ctValue = 41.0;
    QVERIFY(a == b);
}

// Each row changes exactly one descriptive field away from its filled value. For example,
// "channel" moves m_isDone from 2 to 1, "result" moves m_result from 1 to 0, and "note" empties
// the note.
void TestSampleInfoModel::equalityComparesDescriptiveFields_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("key") << Change([](SampleInfoModel &m) { m.m_key += 'x'; });
    QTest::newRow("panel") << Change([](SampleInfoModel &m) { m.m_panelType = PanelType(13); });
    QTest::newRow("sample") << Change([](SampleInfoModel &m) { m.m_sampleId = "S2"; });
    QTest::newRow("sbt") << Change([](SampleInfoModel &m) { m.m_sbtId = "4"; });
    QTest::newRow("pie") << Change([](SampleInfoModel &m) { m.m_pieId = "AAAAAA0"; });
    QTest::newRow("patient") << Change([](SampleInfoModel &m) { m.m_patientId = "P2"; });
    QTest::newRow("note") << Change([](SampleInfoModel &m) { m.m_noteInfo.clear(); });
    QTest::newRow("channel") << Change([](SampleInfoModel &m) { m.m_isDone = 1; });
    QTest::newRow("result") << Change([](SampleInfoModel &m) { m.m_result = 0; });
    QTest::newRow("date") << Change([](SampleInfoModel &m) { m.m_date = m.m_date.addDays(1); });
    QTest::newRow("time") << Change([](SampleInfoModel &m) { m.m_time = m.m_time.addSecs(1); });
}

void TestSampleInfoModel::equalityComparesDescriptiveFields()
{
    QFETCH(Change, change);
    SampleInfoModel a;
    SampleInfoModel b;
    fill(a);
    fill(b);
    // Only b is mutated, so any inequality comes from the single field that the row changes.
    change(b);
    QVERIFY(!(a == b));
}

void TestSampleInfoModel::assignmentCopiesEverything()
{
    SampleInfoModel source;
    fill(source);
    SampleInfoModel copy;
    // Assignment into an already constructed record is the path under test, not copy construction.
    copy = source;
    QVERIFY(copy == source);
    QCOMPARE(copy.m_ctValue, source.m_ctValue);
    for (int i = 0; i < SampleInfoModel::CurvePoints; ++i) {
        QCOMPARE(copy.m_data[i], source.m_data[i]);
        QCOMPARE(copy.m_proData[i], source.m_proData[i]);
    }
    // The copy is independent of its source.
    source.m_proData[0] = 99.0;
    // fill set m_proData[0] to 0.5 * 0 = 0.0. The copy must still hold 0.0 after its source
    // changes to 99.0.
    QCOMPARE(copy.m_proData[0], 0.0);
}

QTEST_GUILESS_MAIN(TestSampleInfoModel)
#include "tst_sampleinfomodel.moc"
