/*
 * Gathers the dashboards' figures with as few reads as it can and puts them into words. The SQL is
 * assembled from column builders that append their values to one shared list as they return their
 * text, so they have to be called in the order their text appears in the statement. A combined
 * read is tried first, and when it gives no row the same figures are read one by one. The books'
 * view decides which figures a role gets, and QuickInfoText follows that choice by testing whether
 * `business` is set.
 */
#include "reports/mdlDashboard.h"
#include "books/mdlPartyDashboard.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "notify/mdlNotificationLogList.h"
#include "receipts/mdlCheque.h"
#include "reports/mdlReportQuery.h"
#include "services/mdlBooksView.h"
#include "services/mdlPermission.h"
#include <QLocale>
#include <algorithm>

namespace mdlDashboard {

namespace {

// Table and column names can't be bound as values, so they go into the SQL text itself. They must
// stay literals from TableOf.
struct DocTable {
    const char* table;
    const char* id;
    const char* number;
    const char* date;
};

DocTable TableOf(DocKind kind)
{
    return kind == DocKind::Receipt ? DocTable{"tbl_Receipt", "ReceiptID", "ReceiptNo", "ReceiptDate"}
                                    : DocTable{"tbl_Payment", "PaymentID", "PaymentNo", "PaymentDate"};
}

// What the tenant's cash and bank heads took in (debits) or paid out (credits) over the
// days of `range`, and in how many ledger rows: whatever document moved the money.
DocTotal CashMoved(DocKind kind, const mdlReportQuery::Range& range)
{
    // Money coming into a cash or bank head is a debit and money going out a credit, so the kind
    // only picks the column.
    const QString side = kind == DocKind::Receipt ? QStringLiteral("l.Debit") : QStringLiteral("l.Credit");
    QVariantList params{gTenantID};
    // The test for an amount above 0 keeps rows of the other side out of the count, not just out
    // of the sum.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(%1), 0) AS Total, COUNT(*) AS Moves FROM tbl_Ledger l "
                                 "WHERE l.TenantID = ? AND %1 > 0 AND ")
                      .arg(side);
    sql += mdlReportQuery::RangeSql(mdlLedger::BusinessDaySql(), range, &params);
    sql += QStringLiteral(" AND l.AccountHeadID IN (%1)").arg(mdlReportQuery::CashBankHeadsSql(&params));
    DocTotal total;
    const auto rs = OpenRS(sql, params);
    // A failed query leaves the total at 0 and 0.
    if (rs && !rs->Eof())
        total = {rs->Money(QStringLiteral("Total")), rs->Int(QStringLiteral("Moves"))};
    return total;
}

// The cheques in hand or deposited across the tenant, as columns of a select.
QString ChequeColumns(QVariantList* params)
{
    // This text goes into both subselects below, with three placeholders each time. The loop
    // therefore adds the tenant and the two states twice, six values in all.
    const QString pending = QStringLiteral("FROM tbl_Cheque WHERE TenantID = ? AND Status IN (?, ?)");
    for (int column = 0; column < 2; ++column)
        *params << gTenantID << mdlCheque::kInHand << mdlCheque::kDeposited;
    return QStringLiteral("(SELECT COUNT(*) %1) AS Cheques, (SELECT COALESCE(SUM(Amount), 0) %1) AS ChequeTotal").arg(pending);
}

ChequeTotal ChequesOf(const db::Recordset& row)
{
    return {row.Int(QStringLiteral("Cheques")), row.Money(QStringLiteral("ChequeTotal"))};
}

// What the tenant's cash and bank heads took in (debits) and paid out (credits) over the month
// up to `today`, and today, with the ledger rows of today's, whatever document moved the money,
// and the pending cheques: one pass over the month's rows.
QString CashSelect(const QDate& today, QVariantList* params)
{
    // Each call adds its own dates to `params`, so the condition has to be asked for anew wherever
    // it is placed. Reusing one returned text would leave placeholders without values.
    const auto onToday = [&today, params] {
        return mdlReportQuery::RangeSql(mdlLedger::BusinessDaySql(), mdlReportQuery::Range::Period(today, today), params);
    };
    QString sql = QStringLiteral("SELECT ");
    for (const char* side : {"Debit", "Credit"}) {
        const QString column = QStringLiteral("l.") + QLatin1String(side);
        // Rows that fail the test give NULL, which SUM skips; COALESCE turns a day without
        // movements into 0. Say today is the 15th, with debits of 100 on the 3rd and of 40 and 60
        // today: TodayDebit is 100, TodayDebitMoves 2 and MonthDebit 200.
        sql += QStringLiteral("COALESCE(SUM(CASE WHEN %1 AND %2 > 0 THEN %2 END), 0) AS Today%3, ")
                   .arg(onToday(), column, QLatin1String(side));
        sql += QStringLiteral("COUNT(CASE WHEN %1 AND %2 > 0 THEN 1 END) AS Today%3Moves, ")
                   .arg(onToday(), column, QLatin1String(side));
        // No date test is needed here, as the WHERE below already limits the rows to the month up
        // to today.
        sql += QStringLiteral("COALESCE(SUM(CASE WHEN %1 > 0 THEN %1 END), 0) AS Month%2, ").arg(column, QLatin1String(side));
    }
    // The cheque columns stand between the sums and the FROM, so their values must be added here,
    // before the ledger's tenant.
    sql += ChequeColumns(params);
    *params << gTenantID;
    // With aggregates and no GROUP BY the select gives one row even in a month without movements,
    // so the cheque columns still arrive.
    sql += QStringLiteral(" FROM tbl_Ledger l WHERE l.TenantID = ? AND ");
    sql += mdlReportQuery::RangeSql(mdlLedger::BusinessDaySql(),
                                    mdlReportQuery::Range::Period(QDate(today.year(), today.month(), 1), today), params);
    sql += QStringLiteral(" AND l.AccountHeadID IN (%1)").arg(mdlReportQuery::CashBankHeadsSql(params));
    return sql;
}

// Reads by the aliases CashSelect and ChequeColumns give. It serves the plain select as well as
// the larger one that wraps it as c.*, so a renamed alias must change here too.
CashFigures CashOf(const db::Recordset& row)
{
    CashFigures f;
    f.todayReceipts = {row.Money(QStringLiteral("TodayDebit")), row.Int(QStringLiteral("TodayDebitMoves"))};
    f.todayPayments = {row.Money(QStringLiteral("TodayCredit")), row.Int(QStringLiteral("TodayCreditMoves"))};
    f.pendingCheques = ChequesOf(row);
    f.mtdReceipts = row.Money(QStringLiteral("MonthDebit"));
    f.mtdPayments = row.Money(QStringLiteral("MonthCredit"));
    return f;
}

// The count of the tenant's active rows of `table`, as a column of a select.
QString ActiveCount(const char* table, QVariantList* params)
{
    *params << gTenantID;
    // The table's name becomes part of the SQL, so pass a literal and never input.
    return QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE TenantID = ? AND IsActive = 1)").arg(QString::fromLatin1(table));
}

int CountActive(const char* table)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ") + ActiveCount(table, &params);
    return ExecScalar(sql, params).toInt();
}

// The login branch's name, as a column of a select.
QString BranchNameColumn(QVariantList* params)
{
    *params << gTenantID << gBranchID;
    return QStringLiteral("(SELECT BranchName FROM tbl_Branch WHERE TenantID = ? AND BranchID = ?)");
}

QString ShownDate(const QDate& date)
{
    // The fixed English locale keeps month names the same whatever the system's language, as in
    // 05-Mar-2024.
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

} // namespace

DocTotal DayTotal(DocKind kind, const QDate& day)
{
    return CashMoved(kind, mdlReportQuery::Range::Period(day, day));
}

Currency MonthToDate(DocKind kind, const QDate& today)
{
    // Same query as DayTotal over a longer range, with the row count dropped.
    return CashMoved(kind, mdlReportQuery::Range::Period(QDate(today.year(), today.month(), 1), today)).amount;
}

ChequeTotal PendingCheques()
{
    QVariantList params;
    const auto rs = OpenRS(QStringLiteral("SELECT ") + ChequeColumns(&params), params);
    return rs && !rs->Eof() ? ChequesOf(*rs) : ChequeTotal();
}

// Each figure read on its own, so one that fails leaves the others: what a failed read of them
// all at once falls back to.
CashFigures CashFiguresOneByOne(const QDate& today)
{
    CashFigures f;
    f.todayReceipts = DayTotal(DocKind::Receipt, today);
    f.todayPayments = DayTotal(DocKind::Payment, today);
    f.pendingCheques = PendingCheques();
    f.mtdReceipts = MonthToDate(DocKind::Receipt, today);
    f.mtdPayments = MonthToDate(DocKind::Payment, today);
    return f;
}

CashFigures LoadCashFigures(const QDate& today)
{
    QVariantList params;
    // Tried without the ledger being read several times; CashFiguresOneByOne runs only when this
    // gives no row.
    const auto rs = gConn.Query(CashSelect(today, &params), params);
    return rs && !rs->Eof() ? CashOf(*rs) : CashFiguresOneByOne(today);
}

namespace {

// The money, the cheques, the counts, the login branch's name and, for who may read the log, the
// messages not sent in one read, else each on its own.
BusinessFigures LoadBusinessFigures(const QDate& today, QString* branchName, std::optional<int>* unsent)
{
    // Asked once and kept, because the Unsent column exists in the result only when it was asked
    // for, and the reading below must match.
    const bool readsLog = mdlPermission::IsActionAllowed(QStringLiteral("NOTIFICATIONLOG_VIEW"));
    // Today counts as one of the days: with 7 days and today the 15th, the first day is the 9th.
    const QDate since = today.addDays(1 - kUnsentDays);
    QVariantList params;
    // The outer columns are added before the inner select because their placeholders come before
    // those in the FROM. Moving a column means moving the call that adds its values.
    QString sql = QStringLiteral("SELECT c.*, ");
    if (readsLog)
        sql += mdlNotificationLogList::UnsentCountSql(since, &params) + QStringLiteral(" AS Unsent, ");
    sql += ActiveCount("tbl_Party", &params) + QStringLiteral(" AS Parties, ");
    sql += ActiveCount("tbl_User", &params) + QStringLiteral(" AS Users, ");
    sql += ActiveCount("tbl_Branch", &params) + QStringLiteral(" AS Branches, ");
    sql += BranchNameColumn(&params) + QStringLiteral(" AS LoginBranch FROM (");
    sql += CashSelect(today, &params) + QStringLiteral(") c");
    BusinessFigures f;
    const auto rs = gConn.Query(sql, params);
    // One failing part fails the whole statement, so everything in it is read again separately,
    // the branch name and unsent count included.
    if (!rs || rs->Eof()) {
        f.cash = CashFiguresOneByOne(today);
        f.activeParties = mdlPartyDashboard::CountActiveParties();
        f.activeUsers = CountActive("tbl_User");
        f.activeBranches = CountActive("tbl_Branch");
        *branchName = LoginBranchName();
        if (readsLog)
            *unsent = mdlNotificationLogList::CountUnsent(since);
        return f;
    }
    // Without the permission `unsent` stays empty, which tells "not read" from a count of 0.
    if (readsLog)
        *unsent = rs->Int(QStringLiteral("Unsent"));
    f.cash = CashOf(*rs);
    f.activeParties = rs->Int(QStringLiteral("Parties"));
    f.activeUsers = rs->Int(QStringLiteral("Users"));
    f.activeBranches = rs->Int(QStringLiteral("Branches"));
    *branchName = rs->Text(QStringLiteral("LoginBranch"));
    return f;
}

} // namespace

LandingFigures LoadLandingFigures(const QDate& today)
{
    LandingFigures f;
    // A role with the books' view gets the business's figures and what waits for its step, and
    // `ownWork` stays empty. Other roles leave here with `business` unset and get their own work
    // below.
    if (mdlBooksView::Holds()) {
        f.business = LoadBusinessFigures(today, &f.branchName, &f.unsentMessages);
        f.waiting = mdlDashboardWork::LoadWaitingForRole(today);
        return f;
    }
    // The same permission and the same first day as in LoadBusinessFigures; the two places must
    // change together.
    if (mdlPermission::IsActionAllowed(QStringLiteral("NOTIFICATIONLOG_VIEW")))
        f.unsentMessages = mdlNotificationLogList::CountUnsent(today.addDays(1 - kUnsentDays));
    f.ownWork = mdlDashboardWork::LoadOwnWork(today);
    f.branchName = LoginBranchName();
    return f;
}

std::optional<AccountsFigures> LoadAccountsFigures(const QDate& today)
{
    // Checked before any query runs, so a role without the view causes no read of the business's
    // money.
    if (!mdlBooksView::Holds())
        return std::nullopt;
    AccountsFigures f;
    f.cash = LoadCashFigures(today);
    f.activeCustomers = mdlPartyDashboard::CountPartiesByType(QStringLiteral("CUSTOMER"));
    f.activeSuppliers = mdlPartyDashboard::CountPartiesByType(QStringLiteral("SUPPLIER"));
    return f;
}

QList<RecentDoc> LoadRecent(DocKind kind, int count)
{
    QList<RecentDoc> rows;
    // A refused role and a branch without documents both give an empty list, so the caller can't
    // tell them apart from the result.
    if (!mdlBooksView::Holds())
        return rows;
    const DocTable t = TableOf(kind);
    // Ordering by id puts the latest entered first, even when its document date is older. The left
    // join keeps documents whose party is missing. The limit is bound as the last value, after the
    // tenant and the branch.
    auto rs = gConn.Query(
        QStringLiteral("SELECT d.%1 AS DocDate, d.%2 AS DocNo, d.TotalAmount, p.PartyName FROM %3 d "
                       "LEFT JOIN tbl_Party p ON p.PartyID = d.PartyID AND p.TenantID = d.TenantID "
                       "WHERE d.TenantID = ? AND d.BranchID = ? AND d.IsCancelled = 0 ORDER BY d.%4 DESC LIMIT ?")
            .arg(QString::fromLatin1(t.date), QString::fromLatin1(t.number), QString::fromLatin1(t.table),
                 QString::fromLatin1(t.id)),
        {gTenantID, gBranchID, count});
    // Testing `rs` in the loop's condition makes a failed query end as an empty list.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Date(QStringLiteral("DocDate")), rs->Text(QStringLiteral("DocNo")),
                     rs->Text(QStringLiteral("PartyName")), rs->Money(QStringLiteral("TotalAmount"))});
    return rows;
}

QString LoginBranchName()
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ") + BranchNameColumn(&params);
    return ExecScalar(sql, params).toString();
}

QString QuickInfoText(const LandingFigures& figures, const QDate& today, const QString& branchName,
                      const QTime& refreshedAt)
{
    const QDate monthStart(today.year(), today.month(), 1);
    // The name comes from the argument; figures.branchName isn't read here.
    const QString branch = branchName.isEmpty() ? QStringLiteral("(Not Set)") : branchName;
    QStringList lines;
    if (figures.business) {
        const CashFigures& c = figures.business->cash;
        lines << QStringLiteral("Branch: %1 - money in and out of the cash and bank accounts, parties, cheques, users "
                                "and branches of the whole business.")
                     .arg(branch)
              << QStringLiteral("Today, %1: %2 movements in for %3 and %4 out for %5; net cash flow %6.")
                     .arg(ShownDate(today))
                     .arg(c.todayReceipts.count)
                     .arg(c.todayReceipts.amount.Format())
                     .arg(c.todayPayments.count)
                     .arg(c.todayPayments.amount.Format(), c.NetCashFlow().Format())
              << QStringLiteral("This month, %1 to %2: receipts %3, payments %4.")
                     .arg(ShownDate(monthStart), ShownDate(today), c.mtdReceipts.Format(), c.mtdPayments.Format())
              << QStringLiteral("Pending cheques (in hand or deposited): %1 for %2.")
                     .arg(c.pendingCheques.count)
                     .arg(c.pendingCheques.amount.Format());
        // These lines are added only beside the business's figures, and an empty list adds none.
        for (const mdlDashboardWork::WorkCount& w : figures.waiting)
            lines << QStringLiteral("Waiting for you: %1 (your team's), %2 %3.").arg(w.name).arg(w.waiting).arg(w.waitingWord);
    } else {
        // The three texts go in with one call, so a branch name that happens to contain "%2" is
        // left as it is. The second marker is used twice, for today and for the end of the month.
        lines << QStringLiteral("Branch: %1 - the documents you entered (your team's, where you oversee them), "
                                "today (%2) and this month (%3 to %2).")
                     .arg(branch, ShownDate(today), ShownDate(monthStart));
        for (const mdlDashboardWork::WorkCount& w : figures.ownWork) {
            // The team's note wins over the other two, so a role that oversees a team sees it
            // whether or not it enters the document itself.
            const QString name = w.team ? w.name + QStringLiteral(" (your team's)")
                : w.enters             ? w.name
                                       : w.name + QStringLiteral(" (your own, which your role no longer enters)");
            QString line = QStringLiteral("%1: %2 today, %3 this month").arg(name).arg(w.today).arg(w.month);
            // The waiting part depends on `waits`, not on the count, so a kind that waits shows
            // even a 0. With 2 today, 9 this month and 3 waiting, the line reads "2 today, 9 this
            // month, 3" and then the waiting word.
            if (w.waits)
                line += QStringLiteral(", %1 %2").arg(w.waiting).arg(w.waitingWord);
            lines << line + QLatin1Char('.');
        }
        // This is false for an empty list too, so the empty case has to be tested first, or a role
        // with no documents would be told it entered some before.
        const bool entersAny = std::any_of(figures.ownWork.cbegin(), figures.ownWork.cend(),
                                           [](const mdlDashboardWork::WorkCount& w) { return w.enters; });
        if (figures.ownWork.isEmpty())
            lines << QStringLiteral("Your role enters none of the documents counted here.");
        else if (!entersAny)
            lines << QStringLiteral("Your role no longer enters the documents counted here: they are the ones you "
                                    "entered before.");
    }
    // A count that wasn't read and a count of 0 both add no line, and the value is dereferenced
    // only once it is known to be above 0.
    if (figures.unsentMessages.value_or(0) > 0)
        lines << QStringLiteral("Messages not sent in the last %1 days: %2. See System > Notification Log, status FAILED.")
                     .arg(kUnsentDays)
                     .arg(*figures.unsentMessages);
    // The time is the caller's, so the text shows when the figures were refreshed as the caller
    // reports it, not when the text was built.
    lines << QStringLiteral("Last refreshed at %1. Press F5 or REFRESH to update.")
                 .arg(refreshedAt.toString(QStringLiteral("HH:mm:ss")));
    return lines.join(QLatin1Char('\n'));
}

} // namespace mdlDashboard
