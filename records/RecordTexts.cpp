/*
 * Maps stored numbers to display text through tr, so every word goes through translation. The only
 * configuration it reads is the date pattern.
 */
#include "records/RecordTexts.h"

#include "services/Common.h"
#include "services/SystemConfig.h"

namespace {

constexpr int kCtDigits = 6;
constexpr int kNegative = 1;

} // namespace

QString RecordTexts::ctText(double ct)
{
    // The marker is compared exactly, so only the stored 41.0 prints as "0"; any other value such
    // as 23.456789 prints as 23.4568.
    if (ct == kNegativeCt)
        return tr("0");
    return QString::number(ct, 'g', kCtDigits);
}

QString RecordTexts::shortCtText(double ct)
{
    if (ct == kNegativeCt || ct == 0.0)
        return tr("0");
    // One fixed decimal: 23.46 prints as 23.5.
    return QString::number(ct, 'f', 1);
}

QString RecordTexts::reviewResultWord(int result)
{
    switch (result) {
    case 0:
        return tr("阳性");
    case 1:
        return tr("阴性");
    case 2:
        return tr("弱阳");
    case 3:
        return tr("强阳");
    case 4:
        return tr("临界");
    default:
        // Records may come from an imported database.
        return QString();
    }
}

QString RecordTexts::qcResultWord(int result)
{
    // Codes 0 and 1 reuse the review words; codes 2 to 4 show nothing here.
    if (result == 0 || result == kNegative)
        return reviewResultWord(result);
    return QString();
}

QString RecordTexts::reportResultWord(int result)
{
    return result == kNegative ? tr("阴性") : tr("阳性");
}

QString RecordTexts::shortResultWord(int result)
{
    return result == kNegative ? tr("阴性", "narrow column") : tr("阳性", "narrow column");
}

QString RecordTexts::dateTimeText(const QDate &date, const QTime &time)
{
    const QString pattern =
        Common::GetInstance()->getDateFormatStr(DateFormat(SystemConfig::GetInstance()->getDateFormat()));
    return QStringLiteral("%1 %2").arg(date.toString(pattern), time.toString(QStringLiteral("hh:mm:ss")));
}
