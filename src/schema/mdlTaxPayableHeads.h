#pragma once
// Earlier programs made two tax payable heads, "Tax Payable" and "Tax Payable - Sales", and
// posted a business's first sales tax to the one, every later sales tax to the other. Their
// rows stay where they were posted (a document taken back reads them there); the earlier head
// is named apart, so every list tells the two apart and none takes it for today's.
#include <QString>

namespace mdlTaxPayableHeads {

inline const QString kApartName = QStringLiteral("Tax Payable (Earlier Sales)");

// Every tenant's active "Tax Payable" beside an active "Tax Payable - Sales", where no head of
// that name stands yet; returns the heads renamed, -1 when the statement failed.
int NameTaxPayableHeadsApart();

} // namespace mdlTaxPayableHeads
