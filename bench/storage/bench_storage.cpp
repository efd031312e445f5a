// Counting and paging a full result table (50,000 records in the encrypted
// database), as the review and QC screens do, and importing it. Usage:
//   bench_storage [records] [repeats]
#include "storage/DbManage.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int kDefaultRecords = 50000;
const int kDefaultRepeats = 20;
// Records are laid out as runs of 16 holes at 8 runs a day, and a page holds 8 records.
const int kHoles = 16;
const int kRunsPerDay = 8;
const int kPage = 8;

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// Fills the table with synthetic runs in one transaction. Record i belongs to run i/16 and hole
// i%16, and each day holds 8 runs an hour apart from 08:00. For example, record 130 is run 8, hole
// 2, dated 2023-01-02 at 08:00. Sample ids repeat for holes h and h+8, patient ids repeat every
// 500 runs and panel types every 200 runs.
void fill(int records)
{
    SampleInfoAccess access;
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    SampleInfoModel model;
    for (int i = 0; i < records; ++i) {
        const int run = i / kHoles;
        const int hole = i % kHoles;
        model.m_panelType = PanelType(run % 200);
        model.m_sampleId = QStringLiteral("S%1-%2").arg(run).arg(hole % 8);
        model.m_patientId = QStringLiteral("P%1").arg(run % 500);
        model.m_noteInfo = QStringLiteral("note");
        model.m_sbtId = QString::number(hole);
        model.m_pieId = QString::number(hole);
        model.m_isDone = hole < 8 ? 1 : 2;
        model.m_result = run % 2;
        model.m_date = QDate(2023, 1, 1).addDays(run / kRunsPerDay);
        model.m_time = QTime(8, 0).addSecs((run % kRunsPerDay) * 3600);
        for (int c = 0; c < SampleInfoModel::CurvePoints; ++c) {
            model.m_data[c] = 1000.0 + c * 37.123 + hole;
            model.m_proData[c] = 1000.0 + c * 41.456 + run % 97;
        }
        // Ct values cycle from 20.0 to about 32.97 every 1000 records.
        model.m_ctValue = 20.0 + (i % 1000) / 77.0;
        access.addModel(&model);
    }
    db.commit();
}

// What a user waits for when opening or turning a page must stay below this.
const double kPageTargetMs = 10.0;

// Median and minimum of `repeats` runs, in milliseconds, beside the target
// (none for a figure shown only to compare).
void measure(const char *what, int repeats, const std::function<int()> &step, double targetMs = kPageTargetMs)
{
    // Only the last repeat's result is printed.
    std::vector<double> ms;
    int result = 0;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        result = step();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // This is the upper middle of the sorted times; with 20 repeats it is the 11th fastest.
    const double median = ms[ms.size() / 2];
    std::printf("%-48s median %8.2f ms   min %8.2f ms   ", what, median, ms.front());
    // A target of 0 or less prints the figure for comparison only.
    if (targetMs > 0)
        std::printf("target < %.0f ms %s  (result %d)\n", targetMs, median < targetMs ? "ok  " : "SLOW", result);
    else
        std::printf("to compare            (result %d)\n", result);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Arguments below 1 or not numeric become 1.
    const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRecords;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultRepeats;

    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("app/config"));
    // PCR_ROOT is set to the temporary directory before the database is opened.
    qputenv("PCR_ROOT", QFile::encodeName(root.path()));
    qInstallMessageHandler(quiet);

    DbManage manager;
    if (manager.openDb() != 2) {
        std::fprintf(stderr, "cannot open the database\n");
        return 1;
    }
    manager.CreateAllTable();

    QElapsedTimer t;
    t.start();
    // With 50,000 records this is 3125 runs spread over 391 days from 2023-01-01.
    fill(records);
    std::printf("stored %d records in %.1f s (one transaction)\n", records, t.nsecsElapsed() / 1e9);

    // A fresh start: the page cache is cold as after power-on.
    t.start();
    manager.openDb();
    std::printf("%-44s %8.2f ms\n", "reopen", t.nsecsElapsed() / 1e6);

    SampleInfoAccess access;
    measure("count: getModelNum", repeats, [&] { return access.getModelNum(); });
    measure("runs: getModelTestNum", repeats, [&] { return access.getModelTestNum(); });
    // These pages come from the start, middle and end of the table: offsets 0, records/2 and
    // records-8.
    measure("page of 8, newest: getModel(0, 8)", repeats, [&] { return access.getModel(0, kPage); });
    measure("page of 8, middle", repeats, [&] { return access.getModel(records / 2, kPage); });
    measure("page of 8, oldest", repeats, [&] { return access.getModel(records - kPage, kPage); });

    // March 2023 lies inside the filled dates.
    QDate from(2023, 3, 1);
    QDate to(2023, 3, 31);
    // This count takes its filter as arguments. The filtered pages below instead use the filter
    // set through setsqlQueryStr with m_queryFlag on.
    measure("filtered count: one month, sample \"12\"", repeats,
            [&] { return access.getFindModelNum(from, to, QStringLiteral("12"), QString()); });
    access.setsqlQueryStr(from, to, QStringLiteral("12"), QString());
    access.m_queryFlag = true;
    measure("filtered page of 8: one month, sample \"12\"", repeats, [&] { return access.getModel(0, kPage); });
    measure("filtered runs: getFindModelTestNum", repeats, [&] { return access.getFindModelTestNum(); });

    QDate first(2000, 1, 1);
    // A date range wide enough to take in every record, so only the sample text narrows the
    // result.
    QDate last(2100, 1, 1);
    access.setsqlQueryStr(first, last, QStringLiteral("S1"), QString());
    measure("filtered count: all dates, sample \"S1\"", repeats,
            [&] { return access.getFindModelNum(first, last, QStringLiteral("S1"), QString()); });
    measure("filtered page of 8: all dates, sample \"S1\"", repeats, [&] { return access.getModel(0, kPage); });
    measure("filtered page of 8: all dates, \"S1\", offset 2000", repeats,
            [&] { return access.getModel(2000, kPage); });
    measure("filtered QC page of 8: all dates, \"S1\", hole 3", repeats,
            [&] { return access.getqcModel(0, kPage, 3); });
    // A sample text that no record has, to time a page that finds nothing.
    access.setsqlQueryStr(first, last, QStringLiteral("nomatch"), QString());
    measure("filtered page of 8: all dates, no match", repeats, [&] { return access.getModel(0, kPage); });
    // Clearing the flag sends the getqcModel pages that follow back to unfiltered paging.
    access.m_queryFlag = false;
    measure("QC page of 8: getqcModel(0, 8, 3)", repeats, [&] { return access.getqcModel(0, kPage, 3); });
    measure("QC page of 8 at offset 3000", repeats, [&] { return access.getqcModel(3000, kPage, 3); });
    measure("QC count: all dates, any sample / 16", repeats,
            [&] { return access.getFindQcqaModelNum(first, last, QString(), QString()); });

    // The end of a run stores its 16 records; the analysis is measured by
    // bench_analysis, and both together must stay under 100 ms.
    int runs = 0;
    // Builds 16 new records. The counter, captured by reference, gives each call its own sample id
    // and time, so repeated stores hold distinct records.
    auto runOf16 = [&runs] {
        std::vector<std::unique_ptr<SampleInfoModel>> models;
        for (int h = 0; h < kHoles; ++h) {
            models.push_back(std::make_unique<SampleInfoModel>());
            SampleInfoModel &m = *models.back();
            m.m_sampleId = QStringLiteral("R%1").arg(runs);
            m.m_sbtId = QString::number(h);
            m.m_isDone = h < 8 ? 1 : 2;
            m.m_date = QDate(2026, 1, 1);
            m.m_time = QTime(0, 0).addSecs(runs);
            for (int c = 0; c < SampleInfoModel::CurvePoints; ++c)
                m.m_data[c] = m.m_proData[c] = 1000 + c * 50;
        }
        ++runs;
        return models;
    };
    // The 16 records are stored in one transaction. The list holds raw pointers, which the
    // unique_ptrs keep alive until the step returns.
    measure("store a run of 16 records: one transaction", repeats, [&] {
        auto models = runOf16();
        QList<SampleInfoModel *> list;
        for (auto &m : models)
            list << m.get();
        return access.addRun(list) ? kHoles : 0;
    });
    // The same kind of records committed one by one, with no target and shown only for comparison.
    measure("store a run of 16 records: each committed (old)", repeats, [&] {
        auto models = runOf16();
        int stored = 0;
        for (auto &m : models)
            stored += access.addModel(m.get()) ? 1 : 0;
        return stored;
    }, 0);

    // An import of the full file from a stick: checked, its rows copied into
    // a new database with the program's tables, put in place.
    const QString stick = root.path() + QStringLiteral("/stick.db");
    // The database is closed while its file is copied to the stick path, and reopened before the
    // import, which is timed once.
    manager.closeDb();
    QFile::copy(root.path() + QStringLiteral("/app/AppDatabase.db"), stick);
    manager.openDb();
    measure("import the full database", 1, [&] { return manager.importDatabase(stick) ? 1 : 0; }, 0);
    return 0;
}
