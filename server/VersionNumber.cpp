#include "server/VersionNumber.h"

#include <cmath>
#include <limits>

namespace {

const double kPartBase = 100.0;
// Beyond this many parts the weights would leave the range of a double; the
// sum is long saturated by then, so later parts are not looked at.
const int kMaxParts = 20;

// Whole part of a running sum, held within the range of the result.
qint64 cut(double sum)
{
    const double limit = double(std::numeric_limits<qint64>::max());
    if (sum >= limit)
        return std::numeric_limits<qint64>::max();
    if (sum <= -limit)
        return -std::numeric_limits<qint64>::max();
    return qint64(std::trunc(sum));
}

} // namespace

QStringList VersionNumber::parts(const QString &text)
{
    return text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
}

qint64 VersionNumber::value(const QStringList &parts)
{
    const int n = qMin(parts.size(), kMaxParts);
    qint64 sum = 0;
    for (int i = 0; i < n; ++i)
        sum = cut(double(sum) + parts.at(i).toInt() * std::pow(kPartBase, n - 1 - i));
    return sum;
}
