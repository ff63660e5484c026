/*
 * Turns the figures that mdlTicketingPL builds for a period and scope into a Statement of texts,
 * rows and percentages, and that into CSV lines. LoadProfitLoss is the main path: it builds the
 * data, has ReadStatement fill the statement, and for a tenant without travel postings may let
 * ShowByHeads replace the rows. Plain keys give formatted texts, keys ending in _N give the
 * amounts used for sums and shares. The export uses the statement it is handed, while printing
 * builds the data again.
 */
#include "reports/mdlProfitLoss.h"
#include "print/mdlPrintEngine.h"
#include "services/mdlCsvExport.h"
#include <QLocale>

namespace mdlProfitLoss {

namespace {

using mdlTicketingPL::NumberOf;

QString TextOf(const PrintData& data, const char* key)
{
    const QString text = data.Value(QString::fromLatin1(key));
    return text.isEmpty() ? QStringLiteral("0.00") : text;
}

Currency N(const PrintData& data, const char* key)
{
    return NumberOf(data, QString::fromLatin1(key));
}

// Tenths of a percent of amount / base, halves away from zero; base above 0.
QString Tenths(const Currency& amount, const Currency& base)
{
    // The 128-bit product keeps a large amount times 1000 from overflowing. Division cuts towards
    // zero and the remainder keeps the sign of the amount, so twice its size against the base
    // decides the rounding: 1.00 of 16.00 is 62.5 tenths, so q is 62 with half the base left over,
    // giving 63 and 6.3%; -1.00 gives -6.3%.
    const __int128 scaled = static_cast<__int128>(amount.Raw()) * 1000;
    const __int128 den = base.Raw();
    __int128 q = scaled / den;
    const __int128 r = scaled % den;
    if (2 * (r < 0 ? -r : r) >= den)
        q += scaled < 0 ? -1 : 1;
    const qint64 tenths = static_cast<qint64>(q);
    // The sign is written apart, because -5 / 10 is 0 and -0.5% would lose its minus.
    const qint64 whole = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? QStringLiteral("-") : QString()) + QString::number(whole / 10) + QLatin1Char('.')
        + QString::number(whole % 10) + QLatin1Char('%');
}

// The income, cost and expense rows: each a share of the total income or expenses.
struct ShareLine {
    const char* section;
    const char* category;
    const char* key;
    bool ofIncome;
};
// In display order. The totals come from the builder's own keys, so adding a row here changes no
// total and no other row's share.
constexpr ShareLine kShareLines[] = {
    {"INCOME", "Ticket Sales", "TICKET_SALES_N", true},
    {"INCOME", "Hotel Sales", "HOTEL_SALES_N", true},
    {"INCOME", "Car Rental Sales", "CAR_SALES_N", true},
    {"INCOME", "Service Sales (Visa/Tour/etc.)", "SERVICE_SALES_N", true},
    {"INCOME", "Other Income (Vouchers)", "OTHER_INCOME_N", true},
    {"COST", "Ticket Cost", "TICKET_COST_N", false},
    {"COST", "Hotel Cost", "HOTEL_COST_N", false},
    {"COST", "Car Rental Cost", "CAR_COST_N", false},
    {"COST", "Service Cost", "SERVICE_COST_N", false},
    {"EXPENSE", "Operating Expenses", "OPEX_N", false},
    {"EXPENSE", "Agent Commissions", "COMMISSIONS_N", false},
    {"EXPENSE", "ADM Penalties (net)", "ADM_N", false},
};

// The PROFIT/MARGIN rows: sales less cost of each kind of line.
struct ProfitLine {
    const char* category;
    const char* sales;
    const char* cost;
};
// Other income, operating expenses, commissions and ADM penalties have no part in these profits,
// so their sum need not equal the net profit.
constexpr ProfitLine kProfitLines[] = {{"Ticket Profit", "TICKET_SALES_N", "TICKET_COST_N"},
                                       {"Hotel Profit", "HOTEL_SALES_N", "HOTEL_COST_N"},
                                       {"Car Rental Profit", "CAR_SALES_N", "CAR_COST_N"},
                                       {"Service Profit", "SERVICE_SALES_N", "SERVICE_COST_N"}};

QString English(const QDate& day)
{
    return QLocale(QLocale::English).toString(day, QStringLiteral("dd-MMM-yyyy"));
}

// A thousands separator would split an amount over two CSV cells: 1,250.00 becomes 1250.00.
QString WithoutCommas(QString text)
{
    return text.remove(QLatin1Char(','));
}

} // namespace

QString PercentOf(const Currency& amount, const Currency& base)
{
    return base > Currency() ? Tenths(amount, base) : QStringLiteral("0.0%");
}

Statement ReadStatement(const PrintData& data)
{
    Statement s;
    s.ticketingRevenue = TextOf(data, "TICKETING_REVENUE");
    s.otherIncome = TextOf(data, "OTHER_INCOME");
    s.totalIncome = TextOf(data, "TOTAL_INCOME");
    s.ticketingCost = TextOf(data, "TICKETING_COST");
    s.operatingExpenses = TextOf(data, "OPERATING_EXPENSES");
    s.commissions = TextOf(data, "COMMISSIONS_PAID");
    s.admPenalties = TextOf(data, "ADM_PENALTIES");
    s.totalExpenses = TextOf(data, "TOTAL_EXPENSES");
    // The sign is taken from the amount, and a loss is shown without its minus: -120.50 reads NET
    // LOSS: 120.50. Exactly zero counts as a profit.
    const Currency net = N(data, "NET_PROFIT_N");
    s.loss = net < Currency();
    s.netCaption = s.loss ? QStringLiteral("NET LOSS: ") + (-net).Format()
                          : QStringLiteral("NET PROFIT: ") + TextOf(data, "NET_PROFIT");

    const Currency income = N(data, "TOTAL_INCOME_N");
    const Currency expenses = N(data, "TOTAL_EXPENSES_N");
    const auto add = [&s](const char* section, const char* category, const Currency& amount, const QString& percent) {
        s.rows.append({QString::fromLatin1(section), QString::fromLatin1(category), amount, percent});
    };
    for (const ShareLine& line : kShareLines) {
        const Currency amount = N(data, line.key);
        add(line.section, line.category, amount, PercentOf(amount, line.ofIncome ? income : expenses));
    }

    // The shares need the whole sum, hence a first pass. Profits of 300, 100, -50 and 50 make a
    // base of 400 and shares of 75.0%, 25.0%, -12.5% and 12.5%.
    Currency profitBase;
    for (const ProfitLine& line : kProfitLines)
        profitBase += N(data, line.sales) - N(data, line.cost);
    for (const ProfitLine& line : kProfitLines) {
        const Currency profit = N(data, line.sales) - N(data, line.cost);
        // Tenths divides by the base, so the test must stay; PercentOf would show 0.0% here
        // instead of n/a.
        add("PROFIT/MARGIN", line.category, profit,
            profitBase > Currency() ? Tenths(profit, profitBase) : kNoPercent);
    }
    return s;
}

void ResetSummary(Statement* statement)
{
    Statement zero;
    // The rows are moved out first, since the assignment replaces the whole statement; the other
    // fields, byHeads too, fall back to their defaults.
    zero.rows = std::move(statement->rows);
    *statement = std::move(zero);
}

void ShowByHeads(const QList<mdlHeadTotals::HeadTotal>& heads, Statement* statement)
{
    // Income and expenses are summed apart, so each head is a share of its own side: expense heads
    // of 300 and 700 show 30.0% and 70.0%. The totals and caption set by ReadStatement stay.
    Currency income;
    Currency expenses;
    for (const mdlHeadTotals::HeadTotal& head : heads)
        (head.income ? income : expenses) += head.amount;
    // Every posting is on a head, the ticketing heads' too, so the heads alone tell it all.
    statement->rows.clear();
    for (const mdlHeadTotals::HeadTotal& head : heads)
        statement->rows.append({head.income ? QStringLiteral("INCOME") : QStringLiteral("EXPENSE"), head.head,
                                head.amount, PercentOf(head.amount, head.income ? income : expenses)});
    statement->byHeads = true;
}

bool LoadProfitLoss(const QDate& from, const QDate& to, const QString& scope, Statement* statement,
                    QString* error)
{
    const PrintData data = mdlTicketingPL::BuildTicketingPLPrintData(from, to, scope, error);
    if (data.IsEmpty()) {
        ResetSummary(statement);
        return false;
    }
    *statement = ReadStatement(data);
    // A ticketing scope keeps the travel rows whatever the tenant posted; the postings are looked
    // up just for other scopes.
    if (mdlTicketingPL::IsTicketingScope(scope) || mdlHeadTotals::HasTravelPostings())
        return true;
    QList<mdlHeadTotals::HeadTotal> heads;
    if (!mdlHeadTotals::ReadHeadTotals(from, to, &heads, error)) {
        ResetSummary(statement);
        return false;
    }
    ShowByHeads(heads, statement);
    return true;
}

void PrintProfitLoss(const QDate& from, const QDate& to, const QString& scope)
{
    // An empty paper size: the branch's print setting decides.
    mdlPrintEngine::PrintDocument(mdlTicketingPL::kDocType, QString(),
                                  mdlTicketingPL::BuildTicketingPLPrintData(from, to, scope));
}

QStringList CsvLines(const QDate& from, const QDate& to, const Statement& statement)
{
    QStringList lines{QStringLiteral("Profit & Loss Statement"),
                      QStringLiteral("Period,") + English(from) + QStringLiteral(" to ") + English(to), QString(),
                      QStringLiteral("Section,Category,Amount,Percent")};
    // No cell is quoted, so a comma in a head's name becomes a space to keep the row at four
    // columns.
    for (const BreakdownRow& row : statement.rows)
        lines << QStringList{row.section, QString(row.category).replace(QLatin1Char(','), QLatin1Char(' ')),
                             WithoutCommas(row.amount.Format()), row.percent}
                     .join(QLatin1Char(','));
    lines << QString() << QStringLiteral("TOTAL INCOME,") + WithoutCommas(statement.totalIncome)
          << QStringLiteral("TOTAL EXPENSES,") + WithoutCommas(statement.totalExpenses)
          << WithoutCommas(statement.netCaption);
    return lines;
}

QString ExportCsv(const QDate& from, const QDate& to, const Statement& statement, QString* error)
{
    return mdlCsvExport::Export(QStringLiteral("PL_Statement"), CsvLines(from, to, statement), error);
}

} // namespace mdlProfitLoss
