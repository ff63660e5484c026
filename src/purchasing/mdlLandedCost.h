#pragma once
// Landed costs (freight, duty, ...) of the signed-in tenant's purchase orders, recorded
// and spread over the order's lines by line value or by quantity.
#include "core/db/Currency.h"
#include <QString>
#include <QStringList>

namespace mdlLandedCost {

inline const QStringList kCostTypes{QStringLiteral("FREIGHT"),  QStringLiteral("DUTY"),
                                    QStringLiteral("INSURANCE"), QStringLiteral("CLEARING"),
                                    QStringLiteral("HANDLING"), QStringLiteral("OTHER")};
inline const QStringList kMethods{QStringLiteral("BYVALUE"), QStringLiteral("BYQTY")};

enum class Allocation { Refused, Recorded, Spread };

// Records the cost and adds each line's share to its AllocatedLandedCost, in one
// transaction (needs PURCHASEORDER_EDIT). A method other than BYQTY (any case) spreads by
// quantity times price. Each share is rounded to four decimals. Recorded: the cost row
// only, the order having nothing to spread over. Refused with `message` when nothing was
// written.
Allocation AllocateLandedCost(int purchaseOrderID, Currency amount, const QString& method, const QString& costType,
                              const QString& notes, QString* message);

} // namespace mdlLandedCost
