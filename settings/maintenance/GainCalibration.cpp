/*
 * Computes per-hole gain coefficients from the finished rows of one stored run, and rescales
 * stored processed curves by those gains. calibrate selects the run's rows by date and time and
 * keeps the valid hole and level pairs. It then averages their end levels and stores mean/level
 * for each hole in SystemConfig. rescaleStoredCurves later reads each hole's stored gain back and
 * rewrites the prodata columns of every finished record. Both work on the default database
 * connection through QSqlQuery, so calibrate must have stored the gains before rescaling uses
 * them.
 */
#include "settings/maintenance/GainCalibration.h"

#include "services/SystemConfig.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace {

const char kTable[] = "SampleInfoTable";
const char kDateFormat[] = "yyyyMMdd";
const char kTimeFormat[] = "hhmmss";
// Zero-based positions in a SELECT * row: the column naming the hole, and the end-level column.
const int kSbtIdColumn = 3;
const int kEndLevelColumn = 91;
const int kStoredDigits = 6;

struct Entry
{
    int hole;
    double level;
};

// Builds one UPDATE with a placeholder for each curve point and the key last, as prodata1=?,
// prodata2=?, ... Key=?, so values must be bound in that order.
QString updateStatement()
{
    QStringList assignments;
    for (int k = 1; k <= SampleInfoModel::CurvePoints; ++k)
        assignments << QStringLiteral("prodata%1=?").arg(k);
    return QStringLiteral("UPDATE %1 SET %2 WHERE ISDONE != 0 AND Key=?")
        .arg(QLatin1String(kTable), assignments.join(QStringLiteral(", ")));
}

} // namespace

int GainCalibration::holeOf(const QString &text)
{
    bool ok = false;
    const int hole = text.trimmed().toInt(&ok);
    // The trimmed text must be a whole number in 0..kHoles-1: " 7 " gives 7, while "16", "-1" or
    // "7a" give -1.
    return ok && hole >= 0 && hole < kHoles ? hole : -1;
}

int GainCalibration::calibrate(const QDate &date, const QTime &time, bool *saved)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE DATE=? AND TIME=? AND ISDONE != 0 ORDER BY key asc;")
                      .arg(QLatin1String(kTable)));
    query.addBindValue(date.toString(QLatin1String(kDateFormat)));
    query.addBindValue(time.toString(QLatin1String(kTimeFormat)));
    if (!query.exec()) {
        qDebug() << "gain calibration query failed";
        return 0;
    }

    QList<Entry> entries;
    while (query.next()) {
        const double level = query.value(kEndLevelColumn).toDouble();
        qDebug() << "query.value(91).toDouble() is " << QString::number(level, 'g', kStoredDigits);
        const int hole = holeOf(query.value(kSbtIdColumn).toString());
        // Rows at or below kMinLevel, or with no valid hole, are dropped before the mean is taken.
        if (level > kMinLevel && hole >= 0)
            entries.append({hole, level});
    }
    qDebug() << "dataList.size is " << entries.size();
    if (entries.isEmpty())
        return 0;

    double sum = 0.0;
    for (const Entry &e : qAsConst(entries))
        sum += e.level;
    // The mean covers every kept entry, including holes later skipped for too large a gain.
    // Example: levels 200 and 400 give a mean of 300, so their gains are 1.5 and 0.75.
    const double mean = sum / entries.size();

    int stored = 0;
    SystemConfig *config = SystemConfig::GetInstance();
    for (const Entry &e : qAsConst(entries)) {
        qDebug() << "kongwei is " << e.hole;
        qDebug() << "level is " << QString::number(e.level, 'f', 6);
        const double gain = mean / e.level;
        // A hole this much fainter than the run is a fault to look at, not to scale away.
        if (gain > kMaxGain) {
            qDebug() << "gain of hole" << e.hole << "above the limit, kept:" << gain;
            continue;
        }
        if (!config->setFamHexCorrectiontalk(static_cast<unsigned char>(e.hole), gain)) {
            // saved is only ever cleared here, so the caller must set it true beforehand; a failed
            // store does not count toward the returned number.
            if (saved)
                *saved = false;
            continue;
        }
        ++stored;
    }
    return stored;
}

int GainCalibration::rescaleStoredCurves()
{
    SampleInfoAccess access(nullptr);
    QString select = QStringLiteral("SELECT * FROM %1 WHERE ISDONE != 0;").arg(QLatin1String(kTable));
    access._getModel(select);

    const QString statement = updateStatement();
    SystemConfig *config = SystemConfig::GetInstance();
    int updated = 0;
    for (const SampleInfoModel *model : qAsConst(access.m_modelList)) {
        const int hole = holeOf(model->m_pieId);
        if (hole < 0) {
            qDebug() << "record without a hole not rescaled";
            continue;
        }
        const double gain = config->getFamHexCorrectiontalk(static_cast<unsigned char>(hole));
        QSqlQuery query;
        query.prepare(statement);
        // Binds one value for each point of m_proData, scaled by the hole's gain and kept to six
        // significant digits; the key follows as the last placeholder.
        for (double value : model->m_proData)
            query.addBindValue(QString::number(gain * value, 'g', kStoredDigits));
        query.addBindValue(model->m_key);
        const bool ok = query.exec();
        qDebug() << "ret is" << (ok ? 1 : 0);
        if (ok)
            ++updated;
    }
    return updated;
}
