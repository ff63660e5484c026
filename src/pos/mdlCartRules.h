#pragma once
// The rules the cart's figures apply on channel "POS": the automatic charges, the document
// discounts and the item charges, read when a cart starts (the sale screen opens, a cart is
// cleared after it held lines) and again after this program changed a rule. Never kept
// across tenants.
#include "inventory/mdlInvoiceEngine_V540.h"
#include "sales/mdlItemCharge_V553.h"

namespace mdlCartRules {

struct CartRules {
    mdlInvoiceEngine_V540::DocumentRules document;
    QList<mdlItemCharge_V553::Rule> itemCharges;
};

// Reads them now.
void Read();
// Reads them when they were never read for this tenant or a rule changed since.
void ReadIfStale();
// The kept rules, read first when stale.
const CartRules& Current();
// Whether the customer is a wholesale one, read once per cart and customer.
bool IsWholesale(int customerID);

} // namespace mdlCartRules
