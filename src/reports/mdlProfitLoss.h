#pragma once
// What the profit and loss screen shows of the ticketing profit and loss figures: the
// builder's formatted totals as they are, the net profit or loss caption, and sixteen
// breakdown rows with each line's share of its total. The screen runs no query of its own;
// printing asks the builder again.
#include "core/db/Currency.h"
#include "reports/mdlTicketingPL.h"
#include "reports/mdlHeadTotals.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlProfitLoss {

using mdlTicketingPL::PrintData;

// A percentage without a base that means anything.
inline const QString kNoPercent = QStringLiteral("n/a");

struct BreakdownRow {
    QString section;  // INCOME, COST, EXPENSE, PROFIT/MARGIN
    QString category;
    Currency amount;
    QString percent;  // "62.5%", or kNoPercent
};

struct Statement {
    QString ticketingRevenue = QStringLiteral("0.00");
    QString otherIncome = QStringLiteral("0.00");
    QString totalIncome = QStringLiteral("0.00");
    QString ticketingCost = QStringLiteral("0.00");
    QString operatingExpenses = QStringLiteral("0.00");
    QString commissions = QStringLiteral("0.00");
    QString admPenalties = QStringLiteral("0.00"); // net of recoveries, within the total expenses
    QString totalExpenses = QStringLiteral("0.00");
    bool loss = false;
    QString netCaption = QStringLiteral("NET PROFIT: 0.00");
    QList<BreakdownRow> rows;
    bool byHeads = false; // a tenant without a travel business: its rows are its heads
};

// Income rows are shares of the total income, cost and expense rows of the total expenses
// ("0.0%" when that total is not above 0); the four line profits are shares of their sum,
// which means nothing when the sum is 0 or below (kNoPercent).
Statement ReadStatement(const PrintData& data);
// The figures and caption back to zero; the rows stay as they were.
void ResetSummary(Statement* statement);
// amount / base x 100 as "0.0%" (halves away from zero); "0.0%" when base is not above 0.
QString PercentOf(const Currency& amount, const Currency& base);

// The statement of a tenant that never posted a ticket invoice: its income and expense
// heads each a row (shares of their totals) in place of a travel business's lines.
void ShowByHeads(const QList<mdlHeadTotals::HeadTotal>& heads, Statement* statement);

// Computes the statement of the period and scope. False with `error` filled when the
// figures could not be read; `statement` then keeps its rows with the figures at zero.
bool LoadProfitLoss(const QDate& from, const QDate& to, const QString& scope, Statement* statement,
                    QString* error);
// Previews the printed statement, computed afresh.
void PrintProfitLoss(const QDate& from, const QDate& to, const QString& scope);

// The lines of the export: title, period, the rows (sections and categories are the
// statement's own captions) with amounts without separators, the two totals and the net caption.
QStringList CsvLines(const QDate& from, const QDate& to, const Statement& statement);
// Writes the export into the export folder as "PL_Statement_<yyyyMMdd_HHmmss>.csv"
// (replacing a file of the same name); the full path, or empty with `error` filled.
QString ExportCsv(const QDate& from, const QDate& to, const Statement& statement, QString* error);

} // namespace mdlProfitLoss
