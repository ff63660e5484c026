#pragma once
// Voiding a purchase return of the signed-in tenant: a posted one gets its goods back into
// the return's own branch at the cost they left at and the mirror of its ledger pair.
#include <QString>

namespace mdlPurchaseReturnVoid {

inline const QString kVoidRef = QStringLiteral("PURCHASE_RETURN_VOID");
inline constexpr int kVoidReasonLength = 500;

// One transaction (needs PURCHASERETURN_APPROVE): stock back, ledger mirror, status VOID
// with who, when and why, audit row. A DRAFT is only marked VOID. False with `message`
// ("Return not found.", "Already voided.", ...) when nothing changed.
bool VoidPurchaseReturn(int returnID, const QString& reason, QString* message);

} // namespace mdlPurchaseReturnVoid
