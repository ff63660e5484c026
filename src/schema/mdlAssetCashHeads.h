#pragma once
// Earlier programs paid fixed assets through a head of their own coded CASH and named "Cash in
// Hand", beside the tenant's own Cash in Hand. Its rows stay where they were posted; the head
// is named apart, so every list tells the two heads apart, and new assets pay through the
// tenant's own.
#include <QString>

namespace mdlAssetCashHeads {

inline const QString kApartName = QStringLiteral("Cash in Hand (Assets)");

// Every tenant whose head coded CASH shares its name with another of its heads; returns the
// heads renamed, -1 when the statement failed.
int NameAssetCashHeadsApart();

} // namespace mdlAssetCashHeads
