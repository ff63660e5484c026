#pragma once
// A product picked for a sales line, read in one statement with everything the entry shows
// and the line is checked against: its price for the customer and quantity, the margin and
// stock hints, the last sale, whether it needs options picked, the line's facts and, while
// they are stale, the document's rules. Add Line and the totals then read nothing.
#include "inventory/mdlProductHints.h"
#include "sales/mdlSalesDocument.h"

namespace mdlLinePick {

struct Pick {
    bool found = false;
    Currency price;      // resolved; 0 when no rule or price gives one
    QString priceSource; // the rule's tag
    bool mayShowMargin = false;
    Currency cost;         // what a unit sold costs the books: the stock rows' average, else the purchase price
    Currency activeOnHand; // over the branch's active stock rows
    QString lastSaleHint;  // empty when none, or not asked for
    bool hasChoices = false; // another unit, a variant or an available serial to choose
    QString expiryWarning;   // the stock the line draws first, when it expires within the warning days
    mdlProductHints::ProductPriceInfo priceInfo;
    mdlSalesDocument::LineFacts facts;

    bool NeedsOptions() const { return hasChoices; }
    // "Cost ... | Stock ..." at `sellingPrice`; empty without the right to see margins.
    QString MarginText(const Currency& sellingPrice) const;
};

// The product as the current tenant has it (not found when it is none of the tenant's);
// `withLastSale` asks for the last-sale hint (to the customer when one is given).
Pick ReadPick(int productId, const Currency& quantity, int customerId, bool withLastSale, mdlDocumentRules::Kept& rules);

} // namespace mdlLinePick
