/*
 * Stores sample records in SampleInfoTable. Each SampleInfoModel takes one row: eleven descriptive
 * columns, one data column per curve point, the Ct value and one prodata column per curve point. A
 * key is the date in yyyyMMdd form plus a three-digit number for that day. A row shows in listings
 * only when isDone is non-zero, and the static m_count, shared by every accessor, counts just
 * those rows against a cap of 50000. storeRecord makes room under the cap, picks or frees a day
 * number, then inserts; addRun does this for several records in one transaction. Listings pick a
 * page of keys on covering indexes and then read those rows whole into m_modelList, which the
 * accessor owns and clears on each load.
 */
#include "SampleInfoAccess.h"

#include "SampleInfoModel.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

namespace {

const QString kTable = QStringLiteral("SampleInfoTable");
const int kMaxRecords = 50000;
const int kMaxDaySequence = 999;
const int kSequenceDigits = 3;
const int kHolesPerRun = 16;
// One value per column of definition(): with N curve points a row has 11 + N + 1 + N values, which
// is 2N + 12.
const int kColumnCount = 11 + 2 * SampleInfoModel::CurvePoints + 1;
const int kPast31Days = 31;
const QString kDateFormat = QStringLiteral("yyyyMMdd");
const QString kTimeFormat = QStringLiteral("hhmmss");

// Column positions in a full row.
enum Column {
    ColKey = 0,
    ColPanelType,
    ColSampleId,
    ColSbtId,
    ColPieId,
    ColPatientId,
    ColNoteInfo,
    ColIsDone,
    ColResult,
    ColDate,
    ColTime,
    ColData1,
    // Positions follow definition(): the data columns start at 11, ctvalue sits at 11 +
    // CurvePoints, and the prodata columns start at 12 + CurvePoints.
    ColCtValue = ColData1 + SampleInfoModel::CurvePoints,
    ColProData1
};

const QString &definition()
{
    // Built once on first use and then shared by table creation, layout checks and copies.
    static const QString text = [] {
        QStringList columns{QStringLiteral("Key TEXT PRIMARY KEY NOT NULL"), QStringLiteral("PanelType INT"),
                            QStringLiteral("SampleId TEXT"),  QStringLiteral("SBTId TEXT"),
                            QStringLiteral("PIEId TEXT"),     QStringLiteral("PatientId TEXT"),
                            QStringLiteral("NoteInfo TEXT"),  QStringLiteral("isDone INT"),
                            QStringLiteral("Result INT"),     QStringLiteral("date TEXT"),
                            QStringLiteral("time TEXT")};
        for (int i = 1; i <= SampleInfoModel::CurvePoints; ++i)
            columns << QStringLiteral("data%1 INT").arg(i);
        columns << QStringLiteral("ctvalue INT");
        for (int i = 1; i <= SampleInfoModel::CurvePoints; ++i)
            columns << QStringLiteral("prodata%1 INT").arg(i);
        return columns.join(QLatin1Char(','));
    }();
    return text;
}

QString sql(const char *text)
{
    return QString::fromLatin1(text).arg(kTable);
}

// Six significant digits, "." as decimal point whatever the locale.
QString number(double value)
{
    // These values go into INT columns as text. SQLite's integer affinity stores a text that reads
    // as a number as that number.
    return QString::asprintf("%g", value);
}

// A search text matches anywhere in the column; "%" and "_" typed into it
// are searched as themselves.
QString likePattern(const QString &text)
{
    QString escaped = text;
    // Backslashes are doubled first, so the escapes added next are not doubled again. Example:
    // "a_b%" becomes "%a\_b\%%", which is matched with ESCAPE '\'.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Columns 0 to 10: everything but the curves and the Ct.
void readDescription(const QSqlQuery &query, SampleInfoModel *model)
{
    model->m_key = query.value(ColKey).toString();
    model->m_panelType = PanelType(query.value(ColPanelType).toInt());
    model->m_sampleId = query.value(ColSampleId).toString();
    model->m_sbtId = query.value(ColSbtId).toString();
    model->m_pieId = query.value(ColPieId).toString();
    model->m_patientId = query.value(ColPatientId).toString();
    model->m_noteInfo = query.value(ColNoteInfo).toString();
    model->m_isDone = qint8(query.value(ColIsDone).toInt());
    model->m_result = qint8(query.value(ColResult).toInt());
    model->m_date = QDate::fromString(query.value(ColDate).toString(), kDateFormat);
    model->m_time = QTime::fromString(query.value(ColTime).toString(), kTimeFormat);
}

// IF NOT EXISTS lets these run on every createTable. The _hole index leads with SBTId, the column
// getqcModel filters on first.
const char *const kPagingIndexes[] = {
    "CREATE INDEX IF NOT EXISTS %1_page ON %1(Key, isDone, date, SampleId, PatientId)",
    "CREATE INDEX IF NOT EXISTS %1_hole ON %1(SBTId, Key, isDone, date, SampleId, PatientId)",
    "CREATE INDEX IF NOT EXISTS %1_run ON %1(date, time, isDone)",
    "CREATE INDEX IF NOT EXISTS %1_find ON %1(date, SampleId, PatientId, isDone)",
};

// The keys a date's numbers make, "<date>001" to "<date>999": the range is
// found on the key's index, the pattern drops longer keys and other
// characters that sort inside it.
const char *const kDateKeys = " Key >= ? AND Key <= ? AND Key GLOB ? ";

QVariantList dateKeys(const QString &date)
{
    // Example: date D gives the bounds D000 and D999 and the pattern D plus three digits. A key
    // D1000 sorts between the bounds but fails the pattern.
    return {date + QStringLiteral("000"), date + QStringLiteral("999"), date + QStringLiteral("[0-9][0-9][0-9]")};
}

// A page is chosen on the keys alone and only its rows are read.
QString pageOf(const QString &keys)
{
    // keys is a SELECT of Key values whose own ORDER BY, LIMIT and OFFSET choose the page. The
    // outer ORDER BY sorts the rows read, since IN gives no order.
    return sql("SELECT * FROM %1 WHERE Key IN (") + keys + QStringLiteral(") ORDER BY Key DESC;");
}

} // namespace

int SampleInfoAccess::m_count = -1;

SampleInfoAccess::SampleInfoAccess(QObject *parent) : IDBAccess(parent), m_queryFlag(false), m_modelNum(0)
{
    if (m_count == -1)
        recount();
}

void SampleInfoAccess::recount()
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // Only visible rows count toward the cap, so hidden rows never push a result out.
    m_count = (query.exec(sql("SELECT COUNT(*) FROM %1 WHERE ISDONE != 0")) && query.next()) ? query.value(0).toInt()
                                                                                            : 0;
}

SampleInfoAccess::~SampleInfoAccess()
{
    clearModelList();
}

bool SampleInfoAccess::hasOwnLayout(QSqlDatabase db, const QString &schema)
{
    return hasLayout(db, schema, kTable, definition());
}

bool SampleInfoAccess::copyFrom(QSqlDatabase db, const QString &schema)
{
    return copyRows(db, schema, kTable, definition());
}

void SampleInfoAccess::createTable()
{
    if (isCreate(kTable, definition())) {
        QSqlQuery query(connection());
        // The _index index is made only together with a new table. A table kept by isCreate keeps
        // the indexes it has.
        if (query.exec(QStringLiteral("CREATE TABLE %1(%2)").arg(kTable, definition()))
            && query.exec(QStringLiteral("CREATE INDEX %1_index ON %2(date, SampleId, PatientId)").arg(kTable, kTable)))
            qDebug() << QStringLiteral("CREATE %1_index OK!").arg(kTable);
    }
    createPagingIndexes();
    // The check may have dropped a table of another layout.
    recount();
}

// Covering indexes for the list screens: paging, filtering and counting walk
// only these, never the rows with their curves. Older files get them on their
// first open; the table itself is unchanged, so older builds still read it.
void SampleInfoAccess::createPagingIndexes()
{
    QSqlQuery query(connection());
    for (const char *statement : kPagingIndexes) {
        // A failed index is logged and the rest still run. Queries give the same rows without it.
        if (!query.exec(sql(statement)))
            qDebug() << "paging index" << query.lastError().text();
    }
}

void SampleInfoAccess::clearModelList()
{
    qDeleteAll(m_modelList);
    m_modelList.clear();
}

bool SampleInfoAccess::exist(QString key)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // Hidden rows read as absent, so findKeyModel cannot load them.
    return run(query, sql("SELECT Key FROM %1 WHERE Key=? AND ISDONE != 0"), {text(key)}) && query.next();
}

bool SampleInfoAccess::insertModel(SampleInfoModel *model)
{
    // Built once, with one placeholder per column: kColumnCount in all.
    static const QString statement = [] {
        QStringList marks;
        for (int i = 0; i < kColumnCount; ++i)
            marks << QStringLiteral("?");
        return sql("INSERT INTO %1 VALUES(") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }();

    QVariantList values;
    values.reserve(kColumnCount);
    // Bound in definition() order: the descriptive columns, every data value, the Ct value, then
    // every prodata value. m_data and m_proData must each hold CurvePoints values to fill the
    // placeholders.
    values << text(model->m_key) << int(model->m_panelType) << text(model->m_sampleId) << text(model->m_sbtId)
           << text(model->m_pieId) << text(model->m_patientId) << text(model->m_noteInfo) << int(model->m_isDone)
           << int(model->m_result) << text(model->m_date.toString(kDateFormat))
           << text(model->m_time.toString(kTimeFormat));
    for (double value : model->m_data)
        values << number(value);
    values << number(model->m_ctValue);
    for (double value : model->m_proData)
        values << number(value);

    qDebug() << "sqlStr: " << statement;
    QSqlQuery query(connection());
    const bool ok = run(query, statement, values);
    qDebug() << "ret is" << (ok ? 1 : 0);
    // The cap is on visible records: a sample loaded and not yet run must not
    // push a result out.
    if (ok && model->m_isDone != 0)
        ++m_count;
    return ok;
}

bool SampleInfoAccess::addModel(SampleInfoModel *model)
{
    return storeRecord(model, QStringList());
}

bool SampleInfoAccess::storeRecord(SampleInfoModel *model, const QStringList &runKeys)
{
    const QString date = model->m_date.toString(kDateFormat);
    // Room is made before numbering. At 50000 visible rows, the earliest stored visible row not in
    // runKeys is deleted. If every such row is in runKeys, nothing is deleted and the insert still
    // goes ahead.
    if (m_count > kMaxRecords - 1)
        deleteEarliest(runKeys);

    // Example: with D041 as the date's largest key this gives 42, and the key becomes D042. With
    // D999 it gives 1000, which is over the limit, so takeSequence reuses a free or freed number.
    int sequence = getDateModelNum(date);
    if (sequence > kMaxDaySequence)
        sequence = takeSequence(date, runKeys);
    // -1 means every number of the date belongs to the run's own records, and the model is not
    // stored.
    if (sequence < 0)
        return false;
    model->m_key = QStringLiteral("%1%2").arg(date).arg(sequence, kSequenceDigits, 10, QLatin1Char('0'));
    return insertModel(model);
}

bool SampleInfoAccess::addRun(const QList<SampleInfoModel *> &models)
{
    QSqlDatabase db = connection();
    // When begin fails, own is false: records are stored one by one under whatever transaction the
    // connection is in, and only the result is returned.
    const bool own = db.transaction();
    bool ok = true;
    QStringList stored;
    for (SampleInfoModel *model : models) {
        if (!storeRecord(model, stored)) {
            ok = false;
            break;
        }
        // The keys stored so far are passed on, so later records of the run never delete or reuse
        // them.
        stored << model->m_key;
    }
    if (!own)
        return ok;
    if (ok && db.commit())
        return true;
    db.rollback();
    // The records counted above were rolled back with the rest.
    recount();
    return false;
}

int SampleInfoAccess::getDateModelNum(QString date)
{
    // Every row holds its number, also one that no listing shows (a sample
    // loaded and not yet run, or one an imported database brought).
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // With no key for the date, MAX gives NULL: its empty text reads as 0 and the result is 1.
    if (run(query, sql("SELECT MAX(Key) FROM %1 WHERE") + QLatin1String(kDateKeys), dateKeys(date)) && query.next())
        return query.value(0).toString().mid(date.size()).toInt() + 1;
    return 1;
}

SampleInfoAccess::DateNumbers SampleInfoAccess::numbersOf(const QString &date, const QStringList &runKeys)
{
    DateNumbers numbers;
    // Indexed by day number 0 to 999. The GLOB in kDateKeys keeps every parsed number in that
    // range.
    numbers.used = QVector<bool>(kMaxDaySequence + 1, false);
    qint64 resultRow = 0;
    qint64 unfinishedRow = 0;
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!run(query, sql("SELECT Key, rowid, isDone != 0 FROM %1 WHERE") + QLatin1String(kDateKeys), dateKeys(date)))
        return numbers;
    while (query.next()) {
        const QString key = query.value(0).toString();
        // The run's own keys are marked used but never offered for replacement.
        numbers.used[key.mid(date.size()).toInt()] = true;
        if (runKeys.contains(key))
            continue;
        // Storage order, which the rowid is: a row stored here takes the next
        // one, and an import numbers its rows afresh in their own order. Not
        // the key (once a date has wrapped, its smallest key may be its newest
        // record) nor the stored time (the clock may have been set back).
        const qint64 row = query.value(1).toLongLong();
        // A null state is hidden like 0.
        const bool visible = query.value(2).toInt() != 0;
        // Visible and hidden rows each keep their own earliest candidate, the one with the
        // smallest rowid.
        QString &earliest = visible ? numbers.earliestResult : numbers.earliestUnfinished;
        qint64 &earliestRow = visible ? resultRow : unfinishedRow;
        if (earliest.isEmpty() || row < earliestRow) {
            earliest = key;
            earliestRow = row;
        }
    }
    return numbers;
}

// A date whose last number is taken: a free number if one is left, else that
// of the date's earliest unfinished row, else that of its earliest result.
// Unfinished rows give way first, so that the date holds up to 999 results;
// the run's own records are never given up. -1 when nothing can give way.
int SampleInfoAccess::takeSequence(const QString &date, const QStringList &runKeys)
{
    const DateNumbers numbers = numbersOf(date, runKeys);
    // Free numbers are sought from 1 up. A key ending in 000 marks slot 0, which is never handed
    // out.
    for (int sequence = 1; sequence <= kMaxDaySequence; ++sequence) {
        if (!numbers.used[sequence])
            return sequence;
    }
    const bool unfinished = !numbers.earliestUnfinished.isEmpty();
    const QString key = unfinished ? numbers.earliestUnfinished : numbers.earliestResult;
    if (key.isEmpty())
        return -1;
    qDebug().noquote() << "date" << date << "full," << (unfinished ? "unfinished row" : "earliest result")
                       << "replaced:" << key;
    // The visible flag tells deleteKey whether the row was counted in m_count. Example: the
    // earliest unfinished key D017 is deleted and 17 is returned, so the new record takes D017.
    deleteKey(key, !unfinished);
    return key.mid(date.size()).toInt();
}

bool SampleInfoAccess::deleteKey(const QString &key, bool visible)
{
    QSqlQuery query(connection());
    if (!run(query, sql("DELETE FROM %1 WHERE Key=?"), {key}))
        return false;
    // m_count changes only for a visible row and never goes below 0.
    if (visible)
        m_count = qMax(0, m_count - 1);
    return true;
}

int SampleInfoAccess::delFirstModel()
{
    // Returns -1 when no visible row exists or the read fails, 1 after deleting the earliest
    // stored one, and 0 when that delete failed.
    return deleteEarliest(QStringList());
}

// The earliest stored visible row, by rowid as above, that is not the run's own.
bool SampleInfoAccess::findEarliestResult(const QStringList &runKeys, QString *key)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // Rows come in rowid order and the first one not in runKeys is taken. The method returns false
    // when every visible row belongs to the run or the query fails.
    if (!query.exec(sql("SELECT Key FROM %1 WHERE ISDONE != 0 ORDER BY rowid")))
        return false;
    while (query.next()) {
        const QString row = query.value(0).toString();
        if (!runKeys.contains(row)) {
            *key = row;
            return true;
        }
    }
    return false;
}

int SampleInfoAccess::deleteEarliest(const QStringList &runKeys)
{
    QString key;
    if (!findEarliestResult(runKeys, &key))
        return -1;
    return deleteKey(key) ? 1 : 0;
}

int SampleInfoAccess::delDataFirstModel(QString date)
{
    // The date's earliest stored visible row by rowid. Returns -1 when the date has none.
    const QString key = numbersOf(date).earliestResult;
    if (key.isEmpty())
        return -1;
    return deleteKey(key) ? 1 : 0;
}

bool SampleInfoAccess::delModel(QString sampleId)
{
    QSqlQuery query(connection());
    if (sampleId.isEmpty()) {
        // An empty sampleId deletes every row, hidden ones too, and sets the count to 0.
        if (!run(query, sql("DELETE FROM %1")))
            return false;
        m_count = 0;
        return true;
    }

    // Visible rows are counted before the delete, because hidden rows with this SampleId never
    // entered m_count.
    const int visible = countRows(sql("SELECT COUNT(*) FROM %1 WHERE SampleId=? AND ISDONE != 0"), {sampleId});
    if (!run(query, sql("DELETE FROM %1 WHERE SampleId=?"), {sampleId}))
        return false;
    m_count = qMax(0, m_count - visible);
    return true;
}

bool SampleInfoAccess::setModel(SampleInfoModel *model)
{
    QSqlQuery query(connection());
    // Rewrites the descriptive columns of the row with the model's key. The curves and the Ct stay
    // as stored.
    return run(query,
               sql("UPDATE %1 SET PanelType=?, SampleId=?, SBTId=?,PIEId=?, PatientId=?, NoteInfo=?,isDone=?, "
                   "Result=?, date=?, time=? WHERE Key=?"),
               {int(model->m_panelType), text(model->m_sampleId), text(model->m_sbtId), text(model->m_pieId),
                text(model->m_patientId), text(model->m_noteInfo), int(model->m_isDone), int(model->m_result),
                text(model->m_date.toString(kDateFormat)), text(model->m_time.toString(kTimeFormat)),
                text(model->m_key)});
}

int SampleInfoAccess::countRows(const QString &statement, const QVariantList &values)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // Returns 0 when the statement fails or returns no row.
    if (run(query, statement, values) && query.next())
        return query.value(0).toInt();
    return 0;
}

int SampleInfoAccess::getModelNum()
{
    const QString statement = sql("SELECT COUNT(*) FROM %1 WHERE ISDONE != 0;");
    qDebug() << "sqlStr: " << statement;
    // The count is kept in m_modelNum as well as returned.
    m_modelNum = countRows(statement, {});
    return m_modelNum;
}

int SampleInfoAccess::getModelTestNum()
{
    // Runs are counted from their date and time alone: no record is loaded.
    const QString statement =
        sql("SELECT COUNT(*) FROM (SELECT DATE, TIME FROM %1 WHERE ISDONE != 0 GROUP BY DATE,TIME);");
    qDebug() << "sqlStr: " << statement;
    // Counts distinct date-and-time pairs among the visible rows.
    return countRows(statement, {});
}

SampleInfoAccess::Filter SampleInfoAccess::makeFilter(const QDate &from, const QDate &to, const QString &sampleId,
                                                      const QString &patientId)
{
    Filter filter;
    filter.isSet = true;
    filter.from = from;
    filter.to = to;
    filter.sampleId = sampleId;
    filter.patientId = patientId;
    return filter;
}

// The filter's condition. The unary "+" of the paging statements keeps
// SQLite from picking the date index (which needs the rows themselves) over
// the covering indexes below; without statistics its guess is often the slow
// one. An empty field matches what LIKE '%%' matches (any text, not NULL)
// without a LIKE per row.
QString SampleInfoAccess::filterCondition(const Filter &filter, bool paging)
{
    // Placeholders are the two dates, then one per non-empty search, in the order filterValues
    // supplies them. Dates compare as yyyyMMdd text, which sorts like the dates themselves, and
    // both ends are included.
    QString condition = paging ? QStringLiteral(" +date >= ? AND +date <= ? ") : QStringLiteral(" date >= ? AND date <= ? ");
    condition += filter.sampleId.isEmpty() ? QStringLiteral(" AND SampleId IS NOT NULL ")
                                           : QStringLiteral(" AND SampleId LIKE ? ESCAPE '\\' ");
    condition += filter.patientId.isEmpty() ? QStringLiteral(" AND PatientId IS NOT NULL ")
                                            : QStringLiteral(" AND PatientId LIKE ? ESCAPE '\\' ");
    return condition;
}

QVariantList SampleInfoAccess::filterValues(const Filter &filter)
{
    QVariantList values{text(filter.from.toString(kDateFormat)), text(filter.to.toString(kDateFormat))};
    // Same order as filterCondition's placeholders: the sampleId pattern comes before the
    // patientId pattern.
    for (const QString *field : {&filter.sampleId, &filter.patientId}) {
        if (!field->isEmpty())
            values << likePattern(*field);
    }
    return values;
}

int SampleInfoAccess::countFiltered(const Filter &filter)
{
    // Only visible rows within the filter are counted.
    const QString statement = sql("SELECT COUNT(*) FROM %1 WHERE %2 AND ISDONE != 0;").arg(filterCondition(filter, false));
    qDebug() << "sqlStr: " << statement;
    return countRows(statement, filterValues(filter));
}

int SampleInfoAccess::getFindModelNum(QDate &from, QDate &to, QString sampleId, QString patientId)
{
    m_modelNum = countFiltered(makeFilter(from, to, sampleId, patientId));
    return m_modelNum;
}

int SampleInfoAccess::getFindQcqaModelNum(QDate &from, QDate &to, QString sampleId, QString patientId)
{
    // Integer division by 16 holes: 40 matching rows give 2.
    m_modelNum = countFiltered(makeFilter(from, to, sampleId, patientId)) / kHolesPerRun;
    return m_modelNum;
}

int SampleInfoAccess::getFindModelTestNum()
{
    // Nothing is counted when no filter has been set.
    if (!m_filter.isSet)
        return 0;
    const QString statement =
        sql("SELECT COUNT(*) FROM (SELECT DATE, TIME FROM %1 WHERE %2 AND ISDONE != 0 GROUP BY DATE,TIME);")
            .arg(filterCondition(m_filter, false));
    qDebug() << "sqlStr: " << statement;
    return countRows(statement, filterValues(m_filter));
}

int SampleInfoAccess::getQcModelNum()
{
    return 0;
}

// The readable filter text: dates and searches spelled into the condition.
QString SampleInfoAccess::filterText(const Filter &filter)
{
    // Example: from F, to T, sampleId S1 and no patientId give " date >= F AND date <= T  AND
    // SampleId LIKE '%S1%'  AND PatientId LIKE '%' ", with the doubled spaces parseFilter expects.
    QString text = QStringLiteral(" date >= %1 AND date <= %2 ")
                       .arg(filter.from.toString(kDateFormat), filter.to.toString(kDateFormat));
    const QPair<QString, const QString *> fields[] = {{QStringLiteral("SampleId"), &filter.sampleId},
                                                      {QStringLiteral("PatientId"), &filter.patientId}};
    for (const auto &field : fields) {
        // An empty search is written as LIKE '%', which parseFilter reads back as an empty search.
        text += field.second->isEmpty() ? QStringLiteral(" AND %1 LIKE '%' ").arg(field.first)
                                        : QStringLiteral(" AND %1 LIKE '%%2%' ").arg(field.first, *field.second);
    }
    return text;
}

// Reads the values back out of a text of filterText's form. The searches
// stand between fixed words, so a quote or "%" in them is a value like any
// other; anything else in the text leaves the filter unset.
SampleInfoAccess::Filter SampleInfoAccess::parseFilter(const QString &text)
{
    // A search of "%" is written as '%%%'. The lone-% alternative then fails on the text after it,
    // and the second alternative captures "%". An empty search matches the first alternative and
    // leaves its group empty.
    static const QRegularExpression form(QStringLiteral("^ date >= (\\d{8}) AND date <= (\\d{8}) "
                                                        " AND SampleId LIKE '(?:%|%(.*)%)' "
                                                        " AND PatientId LIKE '(?:%|%(.*)%)' $"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return Filter();
    const QDate from = QDate::fromString(match.captured(1), kDateFormat);
    const QDate to = QDate::fromString(match.captured(2), kDateFormat);
    // Eight digits that form no calendar date, such as month 13, leave the filter unset.
    if (!from.isValid() || !to.isValid())
        return Filter();
    return makeFilter(from, to, match.captured(3), match.captured(4));
}

void SampleInfoAccess::setsqlQueryStr(QDate &from, QDate &to, QString sampleId, QString patientId)
{
    // The text is rebuilt from the filter, so getSqlQueryStr returns filterText's form.
    m_filter = makeFilter(from, to, sampleId, patientId);
    m_sqlQueryStr = filterText(m_filter);
}

void SampleInfoAccess::setsqlQueryStr(QString filter)
{
    m_filter = parseFilter(filter);
    if (!m_filter.isSet)
        qDebug() << "setsqlQueryStr: not a filter, nothing will match";
    // The text is kept as given even when it does not parse. Filtered listings then return nothing
    // until a valid filter is set.
    m_sqlQueryStr = filter;
}

QString SampleInfoAccess::getSqlQueryStr()
{
    return m_sqlQueryStr;
}

int SampleInfoAccess::getModel(int offset, int limit)
{
    QString statement;
    QVariantList values;
    // m_queryFlag chooses between all visible rows and the filtered ones. Example: offset 20 with
    // limit 10 selects the 21st to 30th keys in descending order.
    if (!m_queryFlag) {
        statement = pageOf(sql("SELECT Key FROM %1 WHERE ISDONE != 0 ORDER BY key DESC LIMIT ? OFFSET ?"));
    } else {
        if (!m_filter.isSet) {
            clearModelList();
            return 0;
        }
        statement = pageOf(sql("SELECT Key FROM %1 WHERE ISDONE != 0 AND %2")
                               .arg(filterCondition(m_filter, true) + QStringLiteral(" ORDER BY key DESC LIMIT ? OFFSET ?")));
        values = filterValues(m_filter);
    }
    // LIMIT and OFFSET come after any filter values, in the order of their placeholders.
    values << limit << offset;
    qDebug() << "getModel sqlStr: " << statement;
    return loadModels(statement, values);
}

int SampleInfoAccess::getqcModel(int offset, int limit, int hole)
{
    QString statement;
    // The hole is bound first, as text for the TEXT SBTId column: 3 is bound as "3".
    QVariantList values{QString::number(hole)};
    if (!m_queryFlag) {
        statement = pageOf(sql("SELECT Key FROM %1 WHERE SBTID=? AND ISDONE != 0 ORDER BY key DESC LIMIT ? OFFSET ?"));
    } else {
        if (!m_filter.isSet) {
            clearModelList();
            return 0;
        }
        statement = pageOf(sql("SELECT Key FROM %1 WHERE SBTID=? AND ISDONE != 0 AND %2")
                               .arg(filterCondition(m_filter, true) + QStringLiteral(" ORDER BY key DESC LIMIT ? OFFSET ?")));
        values << filterValues(m_filter);
    }
    values << limit << offset;
    return loadModels(statement, values);
}

int SampleInfoAccess::findKeyModel(QString key)
{
    if (key.isEmpty()) {
        qDebug() << "int SampleInfoAccess::findKeyModel(QString)" << "options is Empty!!";
        return 0;
    }
    if (!exist(key)) {
        qDebug() << "int SampleInfoAccess::findKeyModel(QString)" << "not exist!!";
        return 0;
    }
    // Returns 1 when the row is loaded, since Key is the primary key.
    return loadModels(sql("SELECT * FROM %1 WHERE Key=? AND ISDONE != 0;"), {key});
}

int SampleInfoAccess::getAllModel()
{
    // One row per run: for each date-and-time group SQLite returns one of its rows, choosing
    // which.
    return loadModels(sql("SELECT * FROM %1 WHERE ISDONE != 0 GROUP BY DATE , TIME ORDER BY key DESC;"), {});
}

int SampleInfoAccess::_getModel(QString &statement)
{
    // Runs a statement the caller built, with no bound values. It must return full rows in table
    // order for loadRows.
    return loadModels(statement, {});
}

int SampleInfoAccess::loadModels(const QString &statement, const QVariantList &values)
{
    // Cleared first, so a failed statement leaves an empty list.
    clearModelList();
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (run(query, statement, values))
        loadRows(query);
    qDebug() << "m_modelLIst size is" << m_modelList.size();
    return m_modelList.size();
}

int SampleInfoAccess::loadRows(QSqlQuery &query)
{
    while (query.next()) {
        auto *model = new SampleInfoModel;
        readDescription(query, model);
        // Columns are read by position, so the statement must return the full row in definition()
        // order, as SELECT * does.
        for (int i = 0; i < SampleInfoModel::CurvePoints; ++i) {
            model->m_data[i] = query.value(ColData1 + i).toDouble();
            model->m_proData[i] = query.value(ColProData1 + i).toDouble();
        }
        model->m_ctValue = query.value(ColCtValue).toDouble();
        m_modelList.append(model);
    }
    return m_modelList.size();
}

int SampleInfoAccess::getModelMax()
{
    return kMaxRecords;
}

bool SampleInfoAccess::isEmpty()
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // Only visible rows count, and a failed query also reports empty.
    return !(query.exec(sql("SELECT key FROM %1 WHERE ISDONE != 0")) && query.next());
}

QString SampleInfoAccess::getMaxKey(QString date)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // Keys are compared as numbers among the date's visible rows, and the largest is returned as
    // text. The result is empty when there is none.
    if (run(query, sql("SELECT MAX(CAST(Key AS INT)) FROM %1 WHERE date=? AND ISDONE != 0;"), {text(date)})
        && query.next())
        return query.value(0).toString();
    return QString();
}

int SampleInfoAccess::getAllSampleModel()
{
    return loadModels(sql("SELECT * FROM %1 WHERE ISDONE != 0 ORDER BY key DESC;"), {});
}

int SampleInfoAccess::getPast31DaysSampleModel(QDate day)
{
    // The dates compare as yyyyMMdd text: strictly after day - 31 and before day + 1. That covers
    // day - 30 through day, 31 days.
    const QString statement = sql("SELECT * FROM %1 WHERE ISDONE != 0 AND date > ? AND date < ?;");
    qDebug() << "getPast31DaysSampleModel" << "sqlStr: " << statement;
    return loadModels(statement,
                      {text(day.addDays(-kPast31Days).toString(kDateFormat)), text(day.addDays(1).toString(kDateFormat))});
}

int SampleInfoAccess::getPast3TestsSampleModel()
{
    // Takes the row counts of up to three date-and-time groups, hidden rows included. Their sum
    // sets how many rows, those with the largest keys, are loaded below.
    const QString runs = sql("SELECT COUNT(*) FROM %1 GROUP BY date,time ORDER BY key DESC LIMIT 3 OFFSET 0;");
    qDebug() << "getPast3TestsSampleModel" << "sqlStr: " << runs;
    int sum = 0;
    {
        QSqlQuery query(connection());
        query.setForwardOnly(true);
        if (run(query, runs)) {
            while (query.next()) {
                const int count = query.value(0).toInt();
                qDebug() << count;
                sum += count;
            }
        }
    }
    qDebug() << sum;
    const QString rows = sql("SELECT * FROM %1 ORDER BY key DESC LIMIT ? OFFSET 0;");
    qDebug() << "getPast3TestsSampleModel" << "sqlStr: " << rows;
    return loadModels(rows, {sum});
}

int SampleInfoAccess::getFirstModel()
{
    clearModelList();
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // Takes whichever row the unordered query returns first and reads only its description. The
    // curves and the Ct keep the new model's values.
    if (query.exec(sql("SELECT * FROM %1 WHERE ISDONE != 0")) && query.next()) {
        auto *model = new SampleInfoModel;
        readDescription(query, model);
        m_modelList.prepend(model);
    }
    return m_modelList.size();
}

QSqlQuery SampleInfoAccess::getCtvalue(QString sampleId)
{
    const QString statement = sql("SELECT * FROM %1 WHERE SAMPLEID=? AND ISDONE != 0 ORDER BY key DESC;");
    qDebug() << "sqlStr: " << statement;
    QSqlQuery query(connection());
    // The query comes back ready for the caller to step through. When the statement fails, it has
    // no rows.
    run(query, statement, {text(sampleId)});
    return query;
}
