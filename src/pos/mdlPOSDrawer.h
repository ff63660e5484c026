#pragma once
// What a drawer should hold: the float, the cash kept from sales, less refunds paid out in
// cash (not those back to a card), drops and expenses, plus pay-ins; with the tender split and the sales
// figures of the same transactions. Void and cancelled transactions count nowhere, their
// payments neither. Read for a cashier shift or for a terminal's day since its opening.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QString>
#include <optional>

namespace mdlPOSDrawer {

struct DrawerFigures {
    Currency opening;
    Currency cashSales;  // cash kept
    Currency cardSales;
    Currency otherSales; // neither cash, card nor on account
    Currency onAccount;  // charged to the customer's account
    Currency totalSales; // sales only, refunds apart
    Currency tax;
    Currency discounts;
    Currency refunds;
    Currency refundsToCards; // of the refunds, what went back to the sale's card, not out of the drawer
    Currency drops;
    Currency expenses;
    Currency payIns;
    int count = 0; // sales and refunds

    // What left the drawer besides sales (refunds paid in cash, drops, expenses); pay-ins came into it.
    Currency CashOut() const { return refunds - refundsToCards + drops + expenses; }
    Currency Expected() const { return opening + cashSales - CashOut() + payIns; }
    // Another shift's movements added to these: one drawer handed over keeps its first opening.
    DrawerFigures& operator+=(const DrawerFigures& other);
};

// The shift's transactions and cash movements (CARD alone counts as card); nothing when a
// query failed.
std::optional<DrawerFigures> ShiftFigures(int shiftID, const Currency& openingCash, QString* error);

// The terminal's completed transactions and cash movements from `openedAt` on (CARD,
// CARD-DEBIT and CARD-CREDIT count as card); nothing when a query failed.
std::optional<DrawerFigures> DayFigures(int terminalID, const Currency& openingBalance, const QDateTime& openedAt,
                                        QString* error);

// As DayFigures, of what happened from `from` through `to`: a day already closed.
std::optional<DrawerFigures> WindowFigures(int terminalID, const Currency& openingBalance, const QDateTime& from,
                                           const QDateTime& to, QString* error);

// "Opening: ..." and the rest, one figure a line (CR LF), amounts as #,##0.00.
QString SummaryText(const DrawerFigures& figures, const Currency& declared);

} // namespace mdlPOSDrawer
