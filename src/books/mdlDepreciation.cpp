/*
 * Works out one month's depreciation from the figures passed in, keeping no state. MonthAmount
 * picks the formula by method and passes its result through LimitToDepreciable, which callers of
 * the single formulas must apply themselves.
 */
#include "books/mdlDepreciation.h"
#include <QLocale>
#include <algorithm>

namespace mdlDepreciation {

namespace {

constexpr int64_t kRawPerCent = 100; // Currency keeps ten-thousandths
constexpr int64_t kMonthsPerYear = 12;
constexpr int64_t kPercent = 100;

// value * numerator / denominator, rounded once, straight to the cent.
Currency ToCents(const Currency& value, int64_t numerator, int64_t denominator)
{
    // Example: 1,000 over 36 months is raw 10,000,000 / 3,600, rounded to 2,778 cents, so 27.78.
    // Rounding in two steps could shift a cent.
    return Currency::FromRaw(value.MulDiv(numerator, denominator * kRawPerCent).Raw() * kRawPerCent);
}

} // namespace

Currency StraightLineMonth(const Currency& cost, const Currency& salvage, int lifeYears)
{
    // Also keeps the divisor above zero.
    if (lifeYears < 1)
        return {};
    return ToCents(cost - salvage, 1, lifeYears * kMonthsPerYear);
}

Currency ReducingBalanceMonth(const Currency& cost, const Currency& accumulated, const Currency& ratePercent)
{
    // Rate and divisor are both raw, so their scales cancel: 20 % of 900 gives 15.00 a month.
    return ToCents(cost - accumulated, ratePercent.Raw(), Currency::FromUnits(kPercent * kMonthsPerYear).Raw());
}

Currency LimitToDepreciable(const Currency& amount, const Currency& cost, const Currency& salvage,
                            const Currency& accumulated)
{
    const Currency room = cost - salvage - accumulated;
    // With 10 of room left, a month of 15 is cut to 10; negative room gives 0.
    return std::max(Currency(), std::min(amount, room));
}

Currency MonthAmount(const AssetFigures& asset)
{
    // An unknown method leaves `amount` at zero.
    const QString method = asset.method.trimmed().toUpper();
    Currency amount;
    if (method.isEmpty() || method == kStraight)
        amount = StraightLineMonth(asset.cost, asset.salvage, asset.lifeYears);
    else if (method == kReducing)
        amount = ReducingBalanceMonth(asset.cost, asset.accumulated, asset.ratePercent);
    return LimitToDepreciable(amount, asset.cost, asset.salvage, asset.accumulated);
}

QString Narration(const QDate& period, const QString& assetName)
{
    // The name goes in last, so a "%2" inside it is not replaced.
    return QStringLiteral("Depreciation %1 %2 - %3")
        .arg(QLocale(QLocale::English).standaloneMonthName(period.month()))
        .arg(period.year())
        .arg(assetName);
}

} // namespace mdlDepreciation
