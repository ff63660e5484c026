#pragma once
// Opening stock outside the books, found and offered, never guessed: the Inventory head's
// balance beside the stock valuation, and the opening stock rows that no journal covers (an
// older opening screen wrote stock alone and had the clerk type the value again as an account
// opening, so journalling them unasked could count them twice).
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlOpeningStockHealth {

struct InventoryBooks {
    QString head;       // the Inventory head's name, empty when the tenant has none
    Currency books;     // its balance
    Currency valuation; // the stock valuation's total
    Currency Difference() const { return valuation - books; }
};

// Nothing when a read failed.
std::optional<InventoryBooks> CompareInventory();

// One opening's stock rows with no journal: an opening batch (its number) or a product opened
// by branch (its code).
struct UnjournalledOpening {
    int refId = 0;
    QString refNo;
    QDate day; // the opening's day: its batch's, else the cut-over day
    int lines = 0;
    Currency value; // the value the rows added to stock
};

// The current tenant's, the earliest first; nothing when the read failed.
std::optional<QList<UnjournalledOpening>> LoadUnjournalledOpenings();

// Journals every listed opening once, on its day at its value (Inventory against the opening
// equity head), all or none: an opening journalled meanwhile is left as it is. The
// administrator's only; the number journalled, or nothing after the refusal or failure shown.
std::optional<int> JournalOpenings();

} // namespace mdlOpeningStockHealth
