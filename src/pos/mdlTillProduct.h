#pragma once
// What the till reads of a product in one statement: the product found by its code, barcode
// or id, with what its cart line, the stock question, the negative-stock policy, a walk-in's
// price, the warning of stock close to its expiry and the product strip need. The last scanned product is kept for the line the scan
// adds next, so a scan costs that one read.
#include "core/db/Currency.h"
#include "inventory/mdlInventoryPolicy.h"
#include <QString>
#include <optional>

namespace mdlTillProduct {

struct TillProduct {
    int id = 0;
    QString code;
    QString name;
    QString category;
    int supplierId = 0; // as an item offer's scope matches it
    Currency salesPrice;
    Currency purchasePrice;
    double taxRate = 0;
    int variants = 0;    // active ones
    Currency available;  // in the login branch
    mdlInventoryPolicy::IssueFacts issue;
    std::optional<Currency> walkInPrice; // nothing: the price needs its own read
    bool hasFreeIssue = false;
    Currency scannedUnits = Currency::FromUnits(1); // base units a scanned code stands for: a unit's factor
    QString scannedUnit; // the code of the unit whose barcode was scanned; empty: the base unit
    QString expiryWarning; // of the stock the line draws first when it is close to its expiry; else empty
};

// Nothing when no active product has that code, barcode or unit barcode, or the read failed
// (`failed` set, its error shown).
std::optional<TillProduct> ReadByCode(const QString& code, bool* failed);
// The tenant's product of that id, active or not.
std::optional<TillProduct> ReadById(int productID, bool* failed);

// Keeps what a scan read for the line it adds next.
void Keep(const TillProduct& product);
// The kept product when it is that one, given once; else nothing.
std::optional<TillProduct> TakeKept(int productID);

} // namespace mdlTillProduct
