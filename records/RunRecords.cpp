/*
 * Reads result rows straight from SampleInfoTable. load prepares the statement, binds the values
 * in order and builds one RunRecord per row by fixed column position, so the table's columns must
 * stay in the order the Column enum gives.
 */
#include "records/RunRecords.h"

#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace {

const char kDateFormat[] = "yyyyMMdd";
const char kTimeFormat[] = "hhmmss";
constexpr int kHoles = 16;

// Column positions of a full row of SampleInfoTable.
enum Column {
    ColKey = 0,
    ColPanelType = 1,
    ColSampleId = 2,
    ColSbtId = 3,
    ColPieId = 4,
    ColIsDone = 7,
    ColResult = 8,
    // The 40 cycle values fill columns 11 to 50, so Ct sits right after them at 51 and the
    // processed values fill 52 to 91.
    ColData1 = 11,
    ColCtValue = 51,
    ColProData1 = 52
};

QList<RunRecord> load(const QString &statement, const QVariantList &values)
{
    QList<RunRecord> rows;
    QSqlQuery query(QSqlDatabase::database());
    query.setForwardOnly(true);
    // A failed prepare or exec is logged and gives an empty list, the same as no match.
    if (!query.prepare(statement)) {
        qDebug() << "run query:" << query.lastError().text();
        return rows;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qDebug() << "run query:" << query.lastError().text();
        return rows;
    }
    while (query.next()) {
        RunRecord row;
        row.key = query.value(ColKey).toString();
        row.panelType = query.value(ColPanelType).toInt();
        row.sampleId = query.value(ColSampleId).toString();
        row.sbtId = query.value(ColSbtId).toString();
        row.pieId = query.value(ColPieId).toString();
        row.isDone = query.value(ColIsDone).toInt();
        row.result = query.value(ColResult).toInt();
        row.ctValue = query.value(ColCtValue).toDouble();
        for (int i = 0; i < RunRecord::kCycles; ++i) {
            row.data[i] = query.value(ColData1 + i).toDouble();
            row.proData[i] = query.value(ColProData1 + i).toDouble();
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

bool RunRecords::identify(const QString &key, QString *sampleId, QDate *date, QTime *time)
{
    SampleInfoAccess access;
    if (access.findKeyModel(key) <= 0 || access.m_modelList.isEmpty())
        return false;
    // Outputs are written only once a record is found, so on false the caller's values are left
    // alone.
    const SampleInfoModel *record = access.m_modelList.first();
    *sampleId = record->m_sampleId;
    *date = record->m_date;
    *time = record->m_time;
    return true;
}

QList<RunRecord> RunRecords::ofRun(const QDate &date, const QTime &time)
{
    // Date and time are bound as stored text; a time of 14:05:09 binds as 140509, and dates bind
    // as yyyyMMdd.
    return load(QStringLiteral("SELECT * FROM SampleInfoTable WHERE DATE=? AND TIME=? AND ISDONE != 0 "
                               "ORDER BY key DESC;"),
                {date.toString(QLatin1String(kDateFormat)), time.toString(QLatin1String(kTimeFormat))});
}

QList<RunRecord> RunRecords::ofSample(const QDate &date, const QTime &time, const QString &sampleId)
{
    // A null id is bound as an empty string rather than SQL NULL, against which SAMPLEID=? would
    // match no row.
    return load(QStringLiteral("SELECT * FROM SampleInfoTable WHERE DATE=? AND TIME=? AND ISDONE != 0 "
                               "AND SAMPLEID=? ORDER BY key DESC;"),
                {date.toString(QLatin1String(kDateFormat)), time.toString(QLatin1String(kTimeFormat)),
                 sampleId.isNull() ? QString(QLatin1String("")) : sampleId});
}

int RunRecords::holeOf(const QString &id)
{
    bool ok = false;
    // Whitespace is trimmed: " 3" gives 3, while "16" or "A" give -1.
    const int hole = id.trimmed().toInt(&ok);
    return ok && hole >= 0 && hole < kHoles ? hole : -1;
}
