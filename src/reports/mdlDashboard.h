#pragma once
// Figures of the landing and accounts dashboards. Read only; every query keeps to the
// current tenant. The money figures are the ledger's: what its cash and bank heads took in
// (Receipt: debits) and paid out (Payment: credits), whichever document posted them
// (receipts, settlements, refunds, supplier payments, vouchers), with the number of rows:
// the day's, and the month's from its first through `today`, read as the financial
// statements read a period. The newest documents are the login branch's live receipts and
// payments. Parties, cheques, users and branches cover every branch of the tenant. A cheque
// is pending while it is in hand or deposited, the two states before it clears, returns
// or is cancelled. The landing figures are one read (the money, the cheques, the counts and
// the login branch's name), the accounts dashboard's money and cheques another; when that
// read fails each figure is read on its own, so a figure whose query fails counts 0 after
// the data layer's message and the other figures still load.
// The business's money, users and branches are the books' view (mdlBooksView): a role
// without it reads none of them (the landing dashboard shows it its own work, mdlDashboardWork, and
// the accounts dashboard's figures and lists are refused).
#include "core/db/Currency.h"
#include "reports/mdlDashboardWork.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace mdlDashboard {

enum class DocKind { Receipt, Payment };

struct DocTotal {
    Currency amount;
    int count = 0;
};

struct ChequeTotal {
    int count = 0;
    Currency amount;
};

// What both dashboards show of the money moving through the branch.
struct CashFigures {
    DocTotal todayReceipts;
    DocTotal todayPayments;
    ChequeTotal pendingCheques;
    Currency mtdReceipts;
    Currency mtdPayments;
    Currency NetCashFlow() const { return todayReceipts.amount - todayPayments.amount; }
};

struct BusinessFigures {
    CashFigures cash;
    int activeParties = 0;
    int activeUsers = 0;
    int activeBranches = 0;
};

struct LandingFigures {
    std::optional<BusinessFigures> business;        // with the books' view only
    QList<mdlDashboardWork::WorkCount> ownWork;    // without it
    QList<mdlDashboardWork::WorkCount> waiting;    // with it: what waits for the role's step
    QString branchName; // the login branch's; empty when it has none in the tenant
    // Messages of the last kUnsentDays that failed and were not sent since; read for a role that
    // may open the notification log.
    std::optional<int> unsentMessages;
};
inline constexpr int kUnsentDays = 7;

struct AccountsFigures {
    CashFigures cash;
    int activeCustomers = 0;
    int activeSuppliers = 0; // a party that is both counts in each
};

DocTotal DayTotal(DocKind kind, const QDate& day);
Currency MonthToDate(DocKind kind, const QDate& today);
ChequeTotal PendingCheques();
CashFigures LoadCashFigures(const QDate& today);
LandingFigures LoadLandingFigures(const QDate& today);
// Nothing without the books' view.
std::optional<AccountsFigures> LoadAccountsFigures(const QDate& today);

struct RecentDoc {
    QDate date; // invalid when the document has none
    QString number;
    QString partyName; // empty when the party is missing
    Currency amount;
};

// The `count` live documents of the login branch with the highest ids, highest first. A
// query that cannot run, or a role without the books' view, gives no rows and no message.
QList<RecentDoc> LoadRecent(DocKind kind, int count);

// The login branch's name; empty when it has none in the tenant.
QString LoginBranchName();

// The landing dashboard's QUICK INFO text: what the tiles cover and the day in words, the
// business's figures or the user's own work.
QString QuickInfoText(const LandingFigures& figures, const QDate& today, const QString& branchName,
                      const QTime& refreshedAt);

} // namespace mdlDashboard
