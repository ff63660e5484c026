#pragma once
// The month's depreciation of one asset, worked out in exact decimals (no database, no
// session): the posting run asks these for its amounts, and the tests for their tables.
#include "core/db/Currency.h"
#include <QDate>
#include <QString>

namespace mdlDepreciation {

inline const QString kStraight = QStringLiteral("STRAIGHT");
inline const QString kReducing = QStringLiteral("REDUCING");

// (cost - salvage) / (life * 12), to the cent, halves to even; 0 for a life below one year.
Currency StraightLineMonth(const Currency& cost, const Currency& salvage, int lifeYears);

// rate % of (cost - accumulated) / 12, to the cent, halves to even. Salvage takes no
// part in the base; the limit below keeps it.
Currency ReducingBalanceMonth(const Currency& cost, const Currency& accumulated, const Currency& ratePercent);

// The amount cut so that accumulated depreciation never passes cost - salvage; never
// below 0.
Currency LimitToDepreciable(const Currency& amount, const Currency& cost, const Currency& salvage,
                            const Currency& accumulated);

struct AssetFigures {
    QString method; // kStraight or kReducing; empty reads as kStraight
    Currency cost;
    Currency salvage;
    int lifeYears = 5;
    Currency ratePercent;
    Currency accumulated;
};

// What the month posts for the asset: by its method, limited; 0 when nothing is due
// (fully depreciated, salvage at or above cost, or a method word of neither kind).
Currency MonthAmount(const AssetFigures& asset);

// "Depreciation March 2024 - DELIVERY VAN": the month of the period, in English.
QString Narration(const QDate& period, const QString& assetName);

} // namespace mdlDepreciation
