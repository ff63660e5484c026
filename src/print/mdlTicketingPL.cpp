#include "print/mdlTicketingPL.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QLocale>
#include <array>

namespace mdlTicketingPL {

namespace {

// The four kinds of ticket-invoice line, as their keys spell them.
constexpr std::array<const char*, 4> kLineKinds = {"TICKET", "HOTEL", "CAR", "SERVICE"};

struct Figures {
    QString companyName;
    QString branchName;
    std::array<Currency, 4> sales;
    std::array<Currency, 4> cost;
    Currency otherIncome;
    Currency operatingExpenses;
    Currency commissions;
    Currency adm; // paid debit memos less paid credit memos
    QString incomeRows;
    QString expenseRows;
};

QString English(const QDateTime& when, const char* format)
{
    return QLocale(QLocale::English).toString(when, QString::fromLatin1(format));
}

// The number as the template and the screen read it: no separators, no trailing zeros.
QString PlainNumber(const Currency& amount)
{
    QString text = amount.ToString(4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Whole days: from the first day's midnight up to the midnight after the last day. The two
// days stand in the statements as literals (a valid QDate prints only digits and dashes): with
// them as values, PostgreSQL soon plans a reused statement for no period in particular, and
// such a plan reads a long period head by head through the index, several times slower.
struct Period {
    QString from;
    QString to;

    // "column >= 'from' AND column < 'to'"
    QString Of(const char* column) const
    {
        return QStringLiteral("%1 >= '%2' AND %1 < '%3'").arg(QLatin1String(column), from, to);
    }
};

Period PeriodOf(const QDate& from, const QDate& to)
{
    return {db::DateText(from), db::DateText(to.addDays(1))};
}

bool ReadNamesAndMemos(const Period& period, Figures* f, QString* error)
{
    auto rs = gConn.Query(
        QStringLiteral(
            "SELECT (SELECT TenantName FROM tbl_Tenant WHERE TenantID = ?) AS TenantName, "
            "(SELECT BranchName FROM tbl_Branch WHERE BranchID = ? AND TenantID = ?) AS BranchName, "
            "(SELECT SUM(CommissionAmount) FROM tbl_Commission WHERE TenantID = ? AND Status = 'PAID' AND %1) "
            "AS Commissions, (SELECT SUM(CASE WHEN ADMType = 'ADM' THEN Amount ELSE -Amount END) FROM tbl_TicketADM "
            "WHERE TenantID = ? AND Status = 'PAID' AND %2) AS Memos")
            .arg(period.Of("PaidDate"), period.Of("ADMDate")),
        {gTenantID, gBranchID, gTenantID, gTenantID, gTenantID}, error);
    if (!rs)
        return false;
    f->companyName = rs->Text(QStringLiteral("TenantName"));
    f->branchName = rs->Text(QStringLiteral("BranchName"), QStringLiteral("All Branches"));
    f->commissions = rs->Money(QStringLiteral("Commissions"));
    f->adm = rs->Money(QStringLiteral("Memos"));
    return true;
}

// Lines of invoices that are not cancelled, by kind (no kind is a ticket); other kinds count nowhere.
// The flags are tested as "IS NULL OR = 0", which the planner estimates from its statistics: a
// COALESCE it guesses as rare, and then joins the lines to the invoices by nested loops.
bool ReadTicketLines(const Period& period, Figures* f, QString* error)
{
    auto rs = gConn.Query(
        QStringLiteral("SELECT UPPER(COALESCE(i.ItemType, 'TICKET')) AS ItemType, SUM(i.SellingPrice) AS Sales, "
                       "SUM(i.SupplierAmount) AS Cost FROM tbl_TicketItem i JOIN tbl_TicketInvoice v "
                       "ON v.InvoiceID = i.InvoiceID AND v.TenantID = i.TenantID WHERE i.TenantID = ? "
                       "AND (v.IsCancelled IS NULL OR v.IsCancelled = 0) AND (i.IsDeleted IS NULL OR i.IsDeleted = 0) "
                       "AND %1 GROUP BY UPPER(COALESCE(i.ItemType, 'TICKET'))")
            .arg(period.Of("v.DocumentDate")),
        {gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString kind = rs->Text(QStringLiteral("ItemType")).toUpper();
        for (size_t k = 0; k < kLineKinds.size(); ++k)
            if (kind == QLatin1String(kLineKinds[k])) {
                f->sales[k] = rs->Money(QStringLiteral("Sales"));
                f->cost[k] = rs->Money(QStringLiteral("Cost"));
            }
    }
    return true;
}

QString BreakdownRow(const QString& groupName, const Currency& amount)
{
    return QStringLiteral("<tr><td>") + groupName.toHtmlEscaped() + QStringLiteral("</td><td class='r'>")
        + amount.Format() + QStringLiteral("</td></tr>");
}

// Credits to income groups (less the ticket postings) and debits to expense groups, per
// group name, largest first: the breakdowns, and for the full statement the two totals.
// Each head's two sums come first, in head order from the ledger's index alone, so only the
// heads are grouped by name.
bool ReadLedger(const Period& period, bool ticketingOnly, Figures* f, QString* error)
{
    auto rs = gConn.Query(
        QStringLiteral(
            "SELECT UPPER(g.GroupType) AS GroupType, g.GroupName, "
            "SUM(CASE WHEN UPPER(g.GroupType) = 'INCOME' THEN x.Credits ELSE x.Debits END) AS Amount "
            "FROM (SELECT h.AccountGroupID, "
            "SUM(CASE WHEN l.Credit > 0 AND (l.RefType IS NULL OR l.RefType NOT IN (?, ?)) THEN l.Credit END) AS Credits, "
            "SUM(CASE WHEN l.Debit > 0 THEN l.Debit END) AS Debits "
            "FROM tbl_AccountHead h JOIN tbl_Ledger l ON l.AccountHeadID = h.AccountHeadID AND l.TenantID = h.TenantID "
            "WHERE l.TenantID = ? AND %1 AND h.AccountGroupID IN "
            "(SELECT AccountGroupID FROM tbl_AccountGroup WHERE GroupType IN ('INCOME', 'EXPENSE')) "
            "GROUP BY h.AccountHeadID, h.AccountGroupID) x "
            "JOIN tbl_AccountGroup g ON g.AccountGroupID = x.AccountGroupID "
            "WHERE (g.GroupType = 'INCOME' AND x.Credits IS NOT NULL) OR (g.GroupType = 'EXPENSE' AND x.Debits IS NOT NULL) "
            "GROUP BY UPPER(g.GroupType), g.GroupName ORDER BY Amount DESC, g.GroupName")
            .arg(period.Of("l.EntryDate")),
        {kTicketInvoiceRef, kTicketSettlementRef, gTenantID}, error);
    if (!rs)
        return false;
    Currency income;
    Currency expense;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Currency amount = rs->Money(QStringLiteral("Amount"));
        const QString row = BreakdownRow(rs->Text(QStringLiteral("GroupName")), amount);
        if (rs->Text(QStringLiteral("GroupType")) == QLatin1String("INCOME")) {
            income += amount;
            f->incomeRows += row;
        } else {
            expense += amount;
            f->expenseRows += row;
        }
    }
    if (!ticketingOnly) {
        f->otherIncome = income;
        f->operatingExpenses = expense;
    }
    return true;
}

PrintData Render(const QDate& from, const QDate& to, const Figures& f)
{
    PrintData d;
    const auto put = [&d](const QString& key, const Currency& amount) {
        d.Add(key, amount.Format());
    };
    const auto number = [&d](const QString& key, const Currency& amount) {
        d.Add(key + QStringLiteral("_N"), PlainNumber(amount));
    };
    d.Add(QStringLiteral("FROM_DATE"), English(from.startOfDay(), "dd-MMM-yyyy"));
    d.Add(QStringLiteral("TO_DATE"), English(to.startOfDay(), "dd-MMM-yyyy"));
    d.Add(QStringLiteral("PRINT_DATE"), English(QDateTime::currentDateTime(), "dd-MMM-yyyy HH:mm"));
    d.Add(QStringLiteral("COMPANY_NAME"), f.companyName.toHtmlEscaped());
    d.Add(QStringLiteral("BRANCH_NAME"), f.branchName.toHtmlEscaped());

    Currency revenue;
    Currency cost;
    for (size_t k = 0; k < kLineKinds.size(); ++k) {
        const QString kind = QString::fromLatin1(kLineKinds[k]);
        put(kind + QStringLiteral("_SALES"), f.sales[k]);
        put(kind + QStringLiteral("_COST"), f.cost[k]);
        put(kind + QStringLiteral("_PROFIT"), f.sales[k] - f.cost[k]);
        number(kind + QStringLiteral("_SALES"), f.sales[k]);
        number(kind + QStringLiteral("_COST"), f.cost[k]);
        revenue += f.sales[k];
        cost += f.cost[k];
    }
    const Currency totalIncome = f.otherIncome + revenue;
    const Currency totalExpenses = cost + f.operatingExpenses + f.commissions + f.adm;
    const Currency net = totalIncome - totalExpenses;
    put(QStringLiteral("TICKETING_REVENUE"), revenue);
    put(QStringLiteral("TICKETING_COST"), cost);
    put(QStringLiteral("TICKETING_PROFIT"), revenue - cost);
    put(QStringLiteral("GROSS_PROFIT"), revenue - cost);
    put(QStringLiteral("OTHER_INCOME"), f.otherIncome);
    put(QStringLiteral("TOTAL_INCOME"), totalIncome);
    put(QStringLiteral("OPERATING_EXPENSES"), f.operatingExpenses);
    put(QStringLiteral("COMMISSIONS_PAID"), f.commissions);
    put(QStringLiteral("ADM_PENALTIES"), f.adm);
    put(QStringLiteral("TOTAL_EXPENSES"), totalExpenses);
    put(QStringLiteral("NET_PROFIT"), net);
    const bool profit = net >= Currency();
    d.Add(QStringLiteral("PROFIT_LOSS_LABEL"), profit ? QStringLiteral("PROFIT") : QStringLiteral("LOSS"));
    d.Add(QStringLiteral("PROFIT_COLOR"), profit ? QStringLiteral("#006633") : QStringLiteral("#CC0000"));
    number(QStringLiteral("OTHER_INCOME"), f.otherIncome);
    number(QStringLiteral("OPEX"), f.operatingExpenses);
    number(QStringLiteral("COMMISSIONS"), f.commissions);
    number(QStringLiteral("ADM"), f.adm);
    number(QStringLiteral("TOTAL_INCOME"), totalIncome);
    number(QStringLiteral("TOTAL_EXPENSES"), totalExpenses);
    number(QStringLiteral("NET_PROFIT"), net);
    d.Add(QStringLiteral("INCOME_BREAKDOWN_ROWS"), f.incomeRows);
    d.Add(QStringLiteral("EXPENSE_BREAKDOWN_ROWS"), f.expenseRows);
    return d;
}

} // namespace

bool IsTicketingScope(const QString& scope)
{
    return scope.compare(QLatin1String("TICKETING"), Qt::CaseInsensitive) == 0;
}

PrintData BuildTicketingPLPrintData(const QDate& fromDate, const QDate& toDate, const QString& scope, QString* error)
{
    QString failure;
    Figures f;
    if (!fromDate.isValid() || !toDate.isValid()) {
        failure = QStringLiteral("Invalid period");
    } else {
        const Period period = PeriodOf(fromDate, toDate);
        if (ReadNamesAndMemos(period, &f, &failure) && ReadTicketLines(period, &f, &failure)
            && ReadLedger(period, IsTicketingScope(scope), &f, &failure))
            return Render(fromDate, toDate, f);
    }
    if (error)
        *error = failure;
    return {};
}

Currency NumberOf(const PrintData& data, const QString& key)
{
    return Currency::FromString(data.Value(key));
}

} // namespace mdlTicketingPL
