#pragma once
// Turns the paid cart into a completed POS sale in one transaction: the numbered header,
// its lines with their stock issue, the payments kept, the ledger rows, the drawer's cash
// and the audit row. Any refusal or failure leaves nothing written and the cart as it was,
// so the cashier can pay again without a duplicate.
#include "pricing/mdlSellingPolicy.h"
#include "pos/mdlPOSTypes.h"
#include <QList>

namespace mdlPOSSale {

inline const QString kSaleRef = QStringLiteral("POSSALE");
inline const QString kSaleCostRef = QStringLiteral("POSSALE_COGS");
// The batch register's name of a sale's lines.
inline const QString kSaleBatchRef = QStringLiteral("POS_SALE");

// The cart total plus the charges, less the invoice discount and the redemption.
Currency AmountDue(const POSSaleAdjustments& adjustments);

// The new TransactionID, or 0 after the reason was shown: "Cart is empty", "No permission"
// (POSSALE_ADD and POSSALE_PAYMENT), "No permission to apply discount" (a priced line below
// its price without POSSALE_DISCOUNT), "Terminal not
// found" or "Customer not found" (not the tenant's; customer 0 is a walk-in), the till's day or
// shift closed since the screen opened, a sale on account without a customer, a tender refused
// (mdlPOSPayment::Settle), money that cannot be booked (a tender without a method of its
// kind, a method without an account, a missing head), the policy check declined, a line the stock refused (unless the
// policy allows negative stock), or "CompleteTransaction Error: ...". `change` receives
// what is handed back out of the cash tendered.
int CompleteTransaction(const POSTill& till, int customerID, const QList<POSPaymentLine>& payments,
                        const POSSaleAdjustments& adjustments = {},
                        const mdlSellingPolicy::OverridePrompt& overridePrompt = {}, Currency* change = nullptr);

} // namespace mdlPOSSale
