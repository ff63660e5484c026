#pragma once
// What the sale screen reads and works out beside the cart: the figures of
// the cart with the charges and discounts the rules add (the amount the sale is charged),
// the scan of a code, the customer's line and the reports a terminal wrote.
#include "pos/mdlPOSTypes.h"
#include <QList>
#include <QString>

namespace mdlPOSCounter {

struct CartFigures {
    Currency subTotal;
    Currency discount;
    Currency tax;
    Currency total; // the cart's own
    Currency autoCharges;
    Currency invoiceDiscount;
    Currency itemCharges;
    QString note; // what the rules applied; empty when none

    Currency Shown() const { return total + autoCharges - invoiceDiscount + itemCharges; }
    POSSaleAdjustments Adjustments() const { return {autoCharges + itemCharges, invoiceDiscount, {}}; }
};
// The cart's figures for the customer on channel "POS".
CartFigures ComputeCartFigures(int customerID);

// "Our margin: ... (..%)"; empty without the right or for an empty cart.
QString MarginText();

// "  <name>", with "   |   Bal: ..." and "   |   Pts: ..." for a user who may see parties.
QString CustomerText(int customerID, const QString& name);
QString PartyName(int partyID);

struct ScanResult {
    int productID = 0;     // 0: refused, `refusal` says why
    QString refusal;
    bool keepText = false; // the typed text stays, selected, to be typed over
    QString strip;         // the product strip; empty without the right, no cost or margin without theirs
    int units = 1;         // base units to take: a unit's barcode stands for its factor
    SoldUnit unit;         // that unit, which its line is sold, shown and printed in
};
// The product of a scanned code or barcode, when one unit may be sold and it needs no
// variant chosen.
ScanResult ScanCode(const QString& code);

// Why a picked product may not go into the cart (stock policy, variants); empty when it may.
QString PickRefusal(int productID);

// What a completed sale earns its customer: points per line on what she paid in money (the
// part `redeemed` in points earns nothing), once that reaches the minimum for earning, then
// the customer's tier looked at again. Nothing for a walk-in.
struct SoldLine {
    int productID = 0;
    Currency lineAmount;
};
void EarnLoyaltyOnSale(int customerID, int transactionID, const Currency& total, const Currency& redeemed,
                       const QList<SoldLine>& lines);

} // namespace mdlPOSCounter
