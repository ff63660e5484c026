#pragma once
// The payment state a document's paid amount gives it against its total, as stored in
// `PaymentStatus`: one rule for sales invoices and supplier bills.
#include <QString>

namespace mdlPaymentState {

// A CASE of the two SQL expressions: "UNPAID" while nothing is paid, "PAID" once the paid
// amount reaches the total, "PARTIAL" in between.
inline QString StatusCase(const QString& paid, const QString& total)
{
    return QStringLiteral("CASE WHEN %1 <= 0 THEN 'UNPAID' WHEN %1 >= %2 THEN 'PAID' ELSE 'PARTIAL' END")
        .arg(paid, total);
}

} // namespace mdlPaymentState
