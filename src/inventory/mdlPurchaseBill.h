#pragma once
// What a supplier bills for goods received: each line at its order line's price, discount
// and tax rate, in cents. The goods receipt's ledger rows, its automatic supplier invoice,
// the payment due on it and the supplier invoice's lines all take it from here.
#include "core/db/Currency.h"
#include <QString>
#include <optional>

namespace mdlPurchaseBill {

struct Bill {
    Currency gross;    // quantity times price
    Currency discount; // gross less net
    Currency net;      // what the goods cost: the inventory
    Currency tax;      // on the net, at the order's rate
    Currency Total() const { return net + tax; }
    Bill& operator+=(const Bill& other);
};

// Gross and net (after the discount percentage) each rounded to the cent, the discount their
// difference, the tax rounded to the cent on the net.
Bill LineBill(const Currency& quantity, const Currency& unitPrice, const Currency& discountPercent,
              const Currency& taxRate);

// The accepted lines of the current tenant's goods receipt at their order lines' terms; 0 for
// a receipt of another tenant. Nothing when the read failed (`error` filled when given).
std::optional<Bill> GrnBill(int grnId, QString* error = nullptr);

} // namespace mdlPurchaseBill
