/*
 * Creates budgets, spreads annual amounts over their months and supplies the SQL fragments the
 * budget reports read lines with. CreateBudget works out the fiscal period, then inserts the
 * budget and its lines, which hold no amounts until SaveAnnualAmount writes the twelve months and
 * the annual figure together. LoadEntryLines reads them back for the entry box, whose text comes
 * from ProposedAnnual and EntryPrompt. Both writers check the right first, then work inside one
 * transaction that ends with the audit row and the commit. Statements are bound to the session's
 * tenant, so an id of another tenant finds nothing.
 */
#include "mdlBudget.h"
#include "books/mdlPeriodLock.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QStringList>

namespace mdlBudget {

namespace {

using mdlBookResult::Result;

// Used for the audit rows only; the statements below spell the table names out themselves.
const QString kBudgetTable = QStringLiteral("tbl_Budget");
const QString kLineTable = QStringLiteral("tbl_BudgetLine");

// "Amount01 = ?, ..., Amount12 = ?"
QString MonthAssignments()
{
    // The placeholders run in month order, so the values bound to them must start with month 1 and
    // end with month 12.
    QStringList parts;
    for (int month = 1; month <= kMonths; ++month)
        parts << MonthColumn(month) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString MonthColumn(int month)
{
    // Padded with a zero to two digits: 3 gives Amount03, 12 gives Amount12.
    return QStringLiteral("Amount%1").arg(month, 2, 10, QLatin1Char('0'));
}

QString MonthsSumSql(int months)
{
    // COALESCE stands around each month because a single NULL would make the whole sum NULL. A
    // count of 2 gives "COALESCE(bl.Amount01, 0) + COALESCE(bl.Amount02, 0)". A count below 1
    // gives an empty text, which is no expression, so callers pass 1 to 12.
    QStringList parts;
    for (int month = 1; month <= months; ++month)
        parts << QStringLiteral("COALESCE(bl.%1, 0)").arg(MonthColumn(month));
    return parts.join(QStringLiteral(" + "));
}

QString LinesFromSql()
{
    // Starts with a space so it can follow the last selected column directly, and ends inside the
    // WHERE so that a caller can add its ORDER BY. The inner join drops lines whose head is gone;
    // the left join keeps heads without a group.
    return QStringLiteral(" FROM tbl_BudgetLine bl JOIN tbl_AccountHead h ON h.AccountHeadID = bl.AccountHeadID "
                          "AND h.TenantID = bl.TenantID LEFT JOIN tbl_AccountGroup g "
                          "ON g.AccountGroupID = h.AccountGroupID WHERE bl.BudgetID = ? AND bl.TenantID = ?");
}

FiscalPeriod FiscalPeriodOf(const QDate& day, int startMonth)
{
    // With a start month of 7, 15 March 2025 lies before July, so the year began on 1 July 2024
    // and ends on 30 June 2025.
    const int startYear = day.month() < startMonth ? day.year() - 1 : day.year();
    const QDate start(startYear, startMonth, 1);
    return {start, start.addYears(1).addDays(-1)};
}

Spread SpreadAnnual(const Currency& annual)
{
    Spread spread;
    // Rounded before it is divided, so the months add up to the amount that is stored and not to a
    // finer one.
    spread.annual = annual.ToColumn2();
    const Currency twelfth = spread.annual.MulDiv(1, kMonths).ToColumn2();
    Currency given;
    for (int month = 0; month < kMonths - 1; ++month) {
        spread.months[month] = twelfth;
        given += twelfth;
    }
    // Subtracting what was given keeps the sum exact: 100 gives eleven months of 8.33, together
    // 91.63, and a last month of 8.37.
    spread.months[kMonths - 1] = spread.annual - given;
    return spread;
}

bool ListBudgets(mdlComboData::Items* items, QString* error)
{
    // The NULL test is needed because NULL <> 'ARCHIVED' is not true in SQL, and budgets without a
    // status would drop out of the list.
    auto rs = gConn.Query(QStringLiteral("SELECT BudgetID, BudgetName, FiscalYear FROM tbl_Budget WHERE TenantID = ? "
                                         "AND (Status IS NULL OR Status <> 'ARCHIVED') ORDER BY BudgetID DESC"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        // A budget without a name shows an empty text.
        const QString name = rs->Text(QStringLiteral("BudgetName"));
        items->append({rs->Int(QStringLiteral("BudgetID")),
                       rs->IsNull(QStringLiteral("BudgetName"))
                           ? QString()
                           : name + QStringLiteral(" (") + rs->Text(QStringLiteral("FiscalYear")) + QLatin1Char(')')});
    }
    return true;
}

QString ProposedName(const QDate& today)
{
    return mdlPeriodLock::GetFiscalYearLabel(today);
}

Result CreateBudget(const QString& name, const QDate& today)
{
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kBudgetSave))
        return Result::Refused(mdlPermission::DeniedRight(mdlSeedBookKeys::kBudgetSave));
    if (name.isEmpty())
        return Result::Refused(QStringLiteral("Enter a budget name"));
    if (name.size() > kNameLength)
        return Result::Refused(QStringLiteral("Budget name is longer than %1 characters").arg(kNameLength));

    // Both readers fall back to defaults; a budget is not made on a guessed fiscal year.
    const int errors = gConn.ErrorCount();
    const FiscalPeriod period = FiscalPeriodOf(today, mdlPeriodLock::FiscalYearStartMonth());
    const QString label = mdlPeriodLock::GetFiscalYearLabel(today);
    if (gConn.ErrorCount() != errors)
        return Result::Failed(gConn.LastError());
    QString error;
    // Budget, lines and audit row belong together: each failure below returns before Commit is
    // reached.
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Result::Failed(gConn.LastError());
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Budget (TenantID, BudgetName, FiscalYear, StartDate, EndDate, Status, "
                       "CreatedBy) VALUES (?, ?, ?, ?, ?, 'DRAFT', ?)"),
        {gTenantID, name, label, db::DateText(period.start), db::DateText(period.end), gUserID},
        QStringLiteral("BudgetID"), &error));
    if (id == 0)
        return Result::Failed(error);
    // One statement makes all the lines. Heads with a NULL IsActive count as active, and the inner
    // join leaves out heads without a group of the same tenant. The month columns are not named
    // here, which is why readers must allow for NULL in them.
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_BudgetLine (BudgetID, TenantID, AccountHeadID) "
                                      "SELECT ?, h.TenantID, h.AccountHeadID FROM tbl_AccountHead h "
                                      "JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                                      "AND g.TenantID = h.TenantID "
                                      "WHERE h.TenantID = ? AND (h.IsActive = 1 OR h.IsActive IS NULL) "
                                      "AND g.GroupType IN ('INCOME', 'EXPENSE') ORDER BY h.AccountHeadID"),
                       {id, gTenantID}, &error))
        return Result::Failed(error);
    mdlAuditLog::WriteAuditLog(kBudgetTable, QStringLiteral("INSERT"), 0, id,
                               QStringLiteral("Budget created: ") + name + QStringLiteral(" (") + label + QLatin1Char(')'));
    if (!tx.Commit())
        return Result::Failed(gConn.LastError());
    return Result::Done(id);
}

bool LoadEntryLines(int budgetId, QList<EntryLine>* lines, QString* error)
{
    // The line id settles the order of lines whose accounts share a name.
    auto rs = gConn.Query(QStringLiteral("SELECT bl.BudgetLineID, h.AccountName, bl.Amount01, bl.AnnualTotal, %1 "
                                         "AS MonthsTotal%2 ORDER BY h.AccountName, bl.BudgetLineID")
                              .arg(MonthsSumSql(kMonths), LinesFromSql()),
                          {budgetId, gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Lines kept before the annual amount was stored hold only their months.
        const Currency annual = rs->Money(QStringLiteral("AnnualTotal"));
        // A line cleared to 0 also takes the fallback, but its months were cleared with it, so the
        // sum is 0 as well.
        lines->append({rs->Int(QStringLiteral("BudgetLineID")), rs->Text(QStringLiteral("AccountName")),
                       rs->Money(QStringLiteral("Amount01")),
                       annual.IsZero() ? rs->Money(QStringLiteral("MonthsTotal")) : annual});
    }
    return true;
}

QString ProposedAnnual(const EntryLine& line)
{
    const Currency annual = line.annual.ToColumn2();
    // A raw unit is a ten-thousandth, so a remainder of 0 means a whole number. 1200.50 is raw
    // 12005000, leaves 5000 and shows two decimals; 1200 leaves nothing and shows none.
    return annual.ToString(annual.Raw() % 10000 == 0 ? 0 : 2);
}

QString EntryPrompt(const EntryLine& line)
{
    // The monthly figure is month 1 alone; for an annual 100 it reads 8.33 although the last month
    // holds 8.37.
    return QStringList{QStringLiteral("Account: ") + line.accountName,
                       QString(),
                       QStringLiteral("Annual budget (will distribute evenly across 12 months):"),
                       QStringLiteral("Current monthly: ") + line.monthly.Format(),
                       QString(),
                       QStringLiteral("Enter ANNUAL amount (or leave blank to skip, type 0 to clear):")}
        .join(QStringLiteral("\r\n"));
}

Result SaveAnnualAmount(int budgetId, int lineId, const Currency& annual)
{
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kBudgetSave))
        return Result::Refused(mdlPermission::DeniedRight(mdlSeedBookKeys::kBudgetSave));
    const Spread spread = SpreadAnnual(annual);
    QVariantList params;
    for (const Currency& month : spread.months)
        params << QVariant::fromValue(month);
    // The order must match the UPDATE: twelve months, the annual amount, then the line, budget and
    // tenant of its WHERE.
    params << QVariant::fromValue(spread.annual) << lineId << budgetId << gTenantID;

    QString error;
    int changed = 0;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Result::Failed(gConn.LastError());
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_BudgetLine SET %1, AnnualTotal = ? "
                                      "WHERE BudgetLineID = ? AND BudgetID = ? AND TenantID = ?")
                           .arg(MonthAssignments()),
                       params, &error, &changed))
        return Result::Failed(error);
    // The statement succeeds even when no row matches, so only the count tells that the line is
    // gone or belongs to another budget or tenant. Returning here leaves no audit row for a change
    // that was not made.
    if (changed == 0)
        return Result::Refused(QStringLiteral("The budget line no longer exists."));
    mdlAuditLog::WriteAuditLog(kLineTable, QStringLiteral("UPDATE"), lineId, lineId,
                               QStringLiteral("Budget line annual amount: ") + spread.annual.ToString(2));
    if (!tx.Commit())
        return Result::Failed(gConn.LastError());
    return Result::Done(lineId);
}

} // namespace mdlBudget
