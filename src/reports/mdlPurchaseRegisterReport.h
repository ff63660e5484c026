#pragma once
// The purchase register: the goods receipt notes of a period with their value (accepted
// quantities at the order lines' prices), what was paid on them (live payments that name
// the note) and the balance. A double-click opens the note in the goods receipt form.
#include "reports/mdlDocReport.h"

namespace mdlPurchaseRegisterReport {

const mdlDocReport::Design& PurchaseRegister();

// What was paid on a note, as an expression over the note aliased `grn` (0 without payments).
QString GrnPaidSql(const QString& grn);

} // namespace mdlPurchaseRegisterReport
