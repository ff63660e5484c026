#pragma once
// The rules a sales document or a cart applies to its figures on a channel ("SALES",
// "POS"): the automatic charges, the document discounts and the item charges in force,
// read in one statement.
#include "inventory/mdlInvoiceEngine_V540.h"
#include "sales/mdlItemCharge_V553.h"

namespace mdlDocumentRules {

struct RuleSet {
    mdlInvoiceEngine_V540::DocumentRules document;
    QList<mdlItemCharge_V553::Rule> itemCharges;
};

// Empty on a failed read.
RuleSet Read(const QString& channel);

} // namespace mdlDocumentRules
