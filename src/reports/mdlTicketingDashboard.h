#pragma once
// Figures and lists of the ticketing dashboard. Read only; every query keeps to the current
// tenant, joined parties included. "Today" and "this month" are the program's own date,
// passed in and bound as day limits, so one clock decides every figure and list. An invoice
// is live while IsCancelled is 0 or NULL. A figure whose query fails counts 0 after the data
// layer's message; a list that cannot be read is empty and says nothing.
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlTicketingDashboard {

// The twelve figures read together: one pass over the month's invoices, one over the
// invoices by status with their settlements, one over the party ledger lines, one each
// over the memos and the credit notes.
struct Figures {
    int todayCount = 0;
    Currency todaySales;
    Currency todayProfit;
    int monthCount = 0;
    Currency monthSales;
    Currency monthProfit;
    int unsettledSold = 0;
    Currency receivables;
    Currency payables;
    int openADMs = 0;
    int refundRequests = 0;
    Currency creditNoteBalance;
};
Figures LoadFigures(const QDate& today);

// Live invoices dated `today` / in the month of `today` (later days of the month too).
int GetTodayTicketInvoiceCount(const QDate& today);
Currency GetTodayTicketSales(const QDate& today);
Currency GetTodayTicketProfit(const QDate& today);
int GetMonthTicketInvoiceCount(const QDate& today);
Currency GetMonthTicketSales(const QDate& today);
Currency GetMonthTicketProfit(const QDate& today);

// Live SOLD invoices whose settlements add up to less than their selling total.
int GetUnsettledSoldInvoiceCount();
// Debit minus credit of the ledger lines of customer parties; credit minus debit of those of
// supplier parties. A party flagged both ways counts in each.
Currency GetCustomerReceivables();
Currency GetSupplierPayables();
// ADMs in status OPEN (or none).
int GetOpenADMCount();
// Invoices in status REFUND_REQUESTED, cancelled ones included.
int GetRefundRequestCount();
// The balance left on credit notes in status ACTIVE (or none), either column layout.
Currency GetActiveCreditNoteBalance();

struct TopCustomer {
    QString partyName; // "(unknown)" for invoices without a named party
    int invoiceCount = 0;
    Currency revenue;
    Currency profit;
};
// Live invoices dated from `fromDate` through the whole of `toDate`, by customer name, the
// ten largest revenues first.
QList<TopCustomer> LoadTopTicketCustomers(const QDate& fromDate, const QDate& toDate);

struct DailySale {
    QDate saleDate;
    Currency revenue;
    Currency profit;
    int bookings = 0;
};
// Live invoices of the `days` calendar days ending with `today` (today included), one row
// per day that has any, oldest first.
QList<DailySale> LoadDailyTicketSales(int days, const QDate& today);

struct RecentInvoice {
    QString documentNo;
    QDateTime documentDate; // invalid when the invoice has none
    QString customerName;   // empty when it has no party
    Currency totalSelling;
    QString status;
};
// The ten live invoices with the highest ids, any status, highest first.
QList<RecentInvoice> LoadRecentTicketInvoices();

} // namespace mdlTicketingDashboard
