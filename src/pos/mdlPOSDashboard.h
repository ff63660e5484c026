#pragma once
// The tenant's completed POS sales and refunds of a range of days, across its branches:
// the figures, and the same period by cashier, by terminal or by shift. Refunds carry a
// positive total and count against sales. Reads only. Without the books' view
// (mdlBooksView) every figure, view and the cashier list are the signed-in cashier's own
// sales and shifts, whatever the filters.
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace mdlPOSDashboard {

struct Summary {
    int saleCount = 0;
    int refundCount = 0;
    Currency totalSales;
    Currency totalRefunds;
    Currency totalDiscount;
    Currency totalTax;
    Currency Net() const { return totalSales - totalRefunds; }
};

struct GroupRow {
    int id = 0;
    QString name; // "(unknown)" when the user or terminal row is gone
    int saleCount = 0;
    Currency sales;
    Currency refunds;
    Currency Net() const { return sales - refunds; }
};

struct ShiftRow {
    int shiftID = 0;
    QDateTime opened;
    QDateTime closed;
    QString cashier;
    QString terminal;
    QString status;
    int saleCount = 0;
    Currency sales;   // of the shift, within the period
    Currency refunds;
    Currency opening;
    Currency closing; // the cash the cashier declared
    Currency variance;
};

struct Choice {
    int id = 0;
    QString name;
};

// Days from `from` to the end of `to`; 0 for the terminal or cashier takes all. Nothing
// after a failed query, with `error`.
std::optional<Summary> GetPOSSalesSummary(const QDate& from, const QDate& to, int terminalID, int cashierID, QString* error);
std::optional<QList<GroupRow>> GetPOSSalesByCashier(const QDate& from, const QDate& to, int terminalID, QString* error);
std::optional<QList<GroupRow>> GetPOSSalesByTerminal(const QDate& from, const QDate& to, QString* error);
// The shifts opened in the period, each with its sales and refunds of the period.
std::optional<QList<ShiftRow>> GetPOSSalesByShift(const QDate& from, const QDate& to, QString* error);

// The active terminals by name; the users who created POS transactions, by name.
QList<Choice> GetPOSDashboardTerminals();
QList<Choice> GetPOSDashboardCashiers();

} // namespace mdlPOSDashboard
