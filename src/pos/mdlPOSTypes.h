#pragma once
// The records a POS sale is made of: a line of the cart and a tender.
#include "core/db/Currency.h"
#include "core/db/SoldUnit.h"
#include <QString>

struct POSCartLine {
    int ProductID = 0;
    QString ProductCode;
    QString ProductName;      // a free line carries " [FREE]"
    QString Category;         // the product's, as the item charges and offers match it
    int SupplierID = 0;       // the product's, as an offer's scope matches it
    int Quantity = 0;         // whole base units, at least 1; whole ones of its unit
    SoldUnit Unit;            // the unit scanned (a strip, a box) that the line is sold in and shown in
    Currency UnitPrice;       // before discount and tax
    double DiscountPercent = 0; // 100 marks a free line
    Currency DiscountAmount;  // the line's own discount and an item offer's
    double TaxRate = 0;       // percent, from the product
    Currency TaxAmount;
    Currency LineAmount;
    bool PricedByRules = false; // a paid line the pricing engine prices for its quantity as it grows
    Currency HeldOffer;         // a resumed line's item offer as it was held
    int FreeForProductID = 0;   // a free line's sold product, whose quantity it follows; 0: held as it was
    int DiscountApprovedBy = 0; // the manager who approved the discount of a cashier without the right
};

struct POSPaymentLine {
    QString PaymentMethod; // CASH, CARD, CARD-DEBIT, CARD-CREDIT, MOBILE, CHEQUE, VOUCHER, CREDIT
    Currency AmountPaid;
    QString ReferenceNumber;
    QString AuthCode;
    QString CardLast4;
};

// What the sale screen adds to or takes off the cart's total: the automatic charges, the
// invoice discount and a loyalty redemption. The amount due is the cart total plus the
// charges less the other two.
// A redemption is the customer's points valued before the tender; the sale spends them in
// its own transaction, and refuses when they no longer come to that value.
struct POSSaleAdjustments {
    Currency charges;
    Currency invoiceDiscount;
    Currency redemption;
    int redeemPoints = 0;
    QString redeemMode; // FIXED or PERCENT
};

// Where a sale is made: its terminal and, as the sale screen opened on them, the terminal's day
// and the shift it sells into. The sale is refused when they were closed since (a Z on another
// workstation); a caller naming a terminal only asks nothing more.
struct POSTill {
    POSTill(int terminal = 0) : terminalID(terminal) {} // implicit: a terminal alone is a till
    POSTill(int terminal, int shift, bool dayOpen) : terminalID(terminal), shiftID(shift), openDay(dayOpen) {}
    int terminalID = 0;
    int shiftID = 0;      // 0: no shift was asked for
    bool openDay = false; // the terminal must still be OPEN
};
