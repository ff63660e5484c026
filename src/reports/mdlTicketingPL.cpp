#include "reports/mdlTicketingPL.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlReportQuery.h"
#include "services/mdlLedgerDay.h"
#include <QLocale>
#include <QMap>
#include <algorithm>
#include <array>

namespace mdlTicketingPL {

namespace {

// The four kinds of ticket-invoice line, as their keys spell them; the ticket first.
constexpr std::array<const char*, 4> kLineKinds = {"TICKET", "HOTEL", "CAR", "SERVICE"};

// The codes of the heads the ticketing postings write to.
const QString kSalesCode = QStringLiteral("TKT_SALES");
const QString kCostCode = QStringLiteral("TKT_COST");
const QString kCommissionCode = QStringLiteral("TKT_AGENT_COMM");
const QString kAdmCode = QStringLiteral("TKT_ADM_EXP");
const QString kAcmCode = QStringLiteral("TKT_ACM_INC");

struct Figures {
    QString branchName;
    std::array<Currency, 4> sales;
    std::array<Currency, 4> cost;
    Currency otherIncome;
    Currency operatingExpenses;
    Currency ticketingRevenue; // the ticketing heads, as the ledger holds them
    Currency ticketingCost;
    Currency commissions;
    Currency adm; // debit memos less credit memos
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

    // "day >= 'from' AND day < 'to'" over the rows' business day
    QString Of() const
    {
        return QStringLiteral("%1 >= '%2' AND %1 < '%3'").arg(mdlLedgerDay::BusinessDaySql(), from, to);
    }
};

Period PeriodOf(const QDate& from, const QDate& to)
{
    return {db::DateText(from), db::DateText(to.addDays(1))};
}

bool ReadBranchName(Figures* f, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT BranchName FROM tbl_Branch WHERE BranchID = ? AND TenantID = ?"),
                          {gBranchID, gTenantID}, error);
    if (!rs)
        return false;
    f->branchName = rs->Text(QStringLiteral("BranchName"), QStringLiteral("All Branches"));
    return true;
}

// The hotel, car and service lines of the invoices whose postings fall in the period; the
// ticket line takes the rest of the ticketing heads, so the four add up to the ledger. Lines
// of no kind are tickets; kinds of their own count nowhere but in the ticket line's rest.
// Each line looks its invoice's postings up by reference: the ticket postings of a long period
// are many times the lines, and gathering them first read each posting's row for its date. Only
// the lines of the three kinds split off look theirs up.
bool ReadTicketLines(const Period& period, Figures* f, QString* error)
{
    auto rs = gConn.Query(
        QStringLiteral("SELECT UPPER(COALESCE(i.ItemType, 'TICKET')) AS ItemType, SUM(i.SellingPrice) AS Sales, "
                       "SUM(CASE WHEN COALESCE(i.SupplierPartyID, 0) > 0 AND i.SupplierAmount > 0 "
                       "THEN i.SupplierAmount ELSE 0 END) AS Cost FROM tbl_TicketItem i "
                       "WHERE i.TenantID = ? AND (i.IsDeleted IS NULL OR i.IsDeleted = 0) "
                       "AND UPPER(COALESCE(i.ItemType, 'TICKET')) IN ('HOTEL', 'CAR', 'SERVICE') AND EXISTS "
                       "(SELECT 1 FROM tbl_Ledger l WHERE l.TenantID = ? AND l.RefType = ? AND l.RefID = i.InvoiceID "
                       "AND %1) "
                       "GROUP BY UPPER(COALESCE(i.ItemType, 'TICKET'))")
            .arg(period.Of()),
        {gTenantID, gTenantID, kTicketInvoiceRef}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString kind = rs->Text(QStringLiteral("ItemType")).toUpper();
        for (size_t k = 1; k < kLineKinds.size(); ++k)
            if (kind == QLatin1String(kLineKinds[k])) {
                f->sales[k] = rs->Money(QStringLiteral("Sales"));
                f->cost[k] = rs->Money(QStringLiteral("Cost"));
            }
    }
    f->sales[0] = f->ticketingRevenue - f->sales[1] - f->sales[2] - f->sales[3];
    f->cost[0] = f->ticketingCost - f->cost[1] - f->cost[2] - f->cost[3];
    return true;
}

QString BreakdownRow(const QString& groupName, const Currency& amount)
{
    return QStringLiteral("<tr><td>") + groupName.toHtmlEscaped() + QStringLiteral("</td><td class='r'>")
        + amount.Format() + QStringLiteral("</td></tr>");
}

// What each income and expense head adds up to in the period (income credit less debit,
// expense debit less credit): the ticketing heads into their own lines, every other head
// per group into the breakdowns and, for the full statement, into other income and
// operating expenses. So the statement's result is the heads' own. The heads' figures are the
// statements' own read, from the whole months kept and the rows of the months around them rather
// than every row of a long period.
bool ReadLedger(const QDate& from, const QDate& to, bool ticketingOnly, Figures* f, QString* error)
{
    namespace rq = mdlReportQuery;
    QList<rq::HeadFigure> heads;
    if (!rq::HeadTotals({.ranges = {rq::Range::Period(from, to)},
                         .natures = {rq::Nature::Income, rq::Nature::Expense},
                         .periodsFromMonths = true},
                        &heads, error))
        return false;
    QMap<std::pair<bool, QString>, Currency> groups;
    for (const rq::HeadFigure& head : heads) {
        const rq::Movement& moved = head.moves.first();
        if (moved.debit.IsZero() && moved.credit.IsZero())
            continue; // no row in the period: no breakdown row
        const bool income = head.nature == rq::Nature::Income;
        const Currency amount = moved.Signed(head.nature);
        const QString code = head.accountCode.toUpper();
        if (code == kSalesCode)
            f->ticketingRevenue += amount;
        else if (code == kCostCode)
            f->ticketingCost += amount;
        else if (code == kCommissionCode)
            f->commissions += amount;
        else if (code == kAdmCode || code == kAcmCode)
            f->adm += income ? -amount : amount;
        else
            groups[{income, head.groupName}] += amount;
    }
    QList<std::pair<Currency, std::pair<bool, QString>>> ordered;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        ordered.append({it.value(), it.key()});
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.second < b.second.second;
    });
    Currency income;
    Currency expense;
    for (const auto& [amount, group] : ordered) {
        const QString row = BreakdownRow(group.second, amount);
        if (group.first) {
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
    // Plain text: the template fill escapes every value once.
    d.Add(QStringLiteral("COMPANY_NAME"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_NAME")));
    d.Add(QStringLiteral("BRANCH_NAME"), f.branchName);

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
        if (ReadBranchName(&f, &failure) && ReadLedger(fromDate, toDate, IsTicketingScope(scope), &f, &failure)
            && ReadTicketLines(PeriodOf(fromDate, toDate), &f, &failure))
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
