#pragma once
// Profit sharing: the partners of the current tenant with their percentage shares, the net
// profit of a period from the ledger (income less expense by group type), and distributions
// of a period's profit to the active partners in proportion to their shares. A distribution
// is a header and one detail row per partner; it posts nothing and pays nothing, and is reversed
// when its period's profit changed, so the period can be distributed again. Every write
// needs its own key and is one transaction with its audit row (the record's id as reference).
#include "books/mdlBookResult.h"
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlProfitSharing {

using mdlBookResult::Result;

// --- Partners ---

struct Partner {
    int partnerId = 0;
    QString name;
    Currency share; // percent
    QString notes;
};

// The tenant's active partners by name. False with `error` filled.
bool LoadPartners(QList<Partner>* partners, QString* error);
Currency ShareTotal(const QList<Partner>& partners);
// Shares that total 100 within 0.01.
bool SharesComplete(const Currency& total);
// " PROFIT SHARING", or the warning about shares that do not total 100 (never for no partners).
QString WindowCaption(const QList<Partner>& partners);
// "Warning: Shares total 99.9800% (should be 100%)"
QString ShareWarning(const Currency& total);

struct NewPartner {
    QString name;   // trimmed when stored
    Currency share; // above 0, at most 100
    QString notes;  // stored as typed
};
// Needs PROFIT_PARTNER_SAVE; value = the new PartnerID. Refusals: "Enter partner name",
// "Enter valid share %".
Result AddPartner(const NewPartner& partner);
// Needs PROFIT_PARTNER_DELETE. The partner leaves the list and later distributions; its
// past detail rows stay. Value = 1 when a partner of the tenant was removed; refused
// "Partner not found" for an id that is not the tenant's.
Result DeletePartner(int partnerId);

// --- Period profit ---

struct PeriodProfit {
    Currency income;  // credit less debit of INCOME groups
    Currency expense; // debit less credit of EXPENSE groups
    Currency Net() const { return income - expense; }
};
// Every ledger row of the tenant from the first day through the whole last day. One query.
bool CalcPeriodProfit(const QDate& from, const QDate& to, PeriodProfit* profit, QString* error);
// "Income: 1,000.00   Expense: 250.00   Net Profit: 750.00"
QString PeriodProfitText(const PeriodProfit& profit);
struct Notice {
    QString text; // empty: nothing to tell
    bool warning = false;
};
// What the calculation tells the user: the hint about a period without income and expense,
// the warning that only a positive profit is distributed, or nothing.
Notice CalcNotice(const PeriodProfit& profit);

// --- Distributions ---

inline const QString kCalcFirst = QStringLiteral("Calculate period profit first (click CALC PROFIT)");
inline const QString kAlreadyDistributed = QStringLiteral("Profit of this period has already been distributed.");

// The share of each partner, in their order: share x profit / 100 to the cent (halves to
// even), the last partner taking what is left, so the amounts add up to the profit.
QList<Currency> SplitProfit(const Currency& profit, const QList<Currency>& shares);

// Refused when the profit of the period cannot be distributed now (missing key, profit not
// above 0, shares not totalling 100, a day of the period already distributed: the same
// period as kAlreadyDistributed, an overlapping one naming the period distributed); failed when the
// checks could not be read.
Result CheckDistribution(const QDate& from, const QDate& to, const Currency& profit);
// Needs PROFIT_DISTRIBUTE. Checks again, then writes the header (the profit at two
// decimals, PENDING), one PENDING detail per active partner and the audit row in one
// transaction; value = the new DistributionID.
Result Distribute(const QDate& from, const QDate& to, const Currency& profit);

struct Distribution {
    int distributionId = 0;
    QDate periodFrom;
    QDate periodTo;
    QDateTime distributed;
    Currency totalProfit;
    QString status;
    QString notes;
};
// Every distribution of the tenant, newest first. False with `error` filled.
bool LoadHistory(QList<Distribution>* rows, QString* error);

inline const QString kNotReversible = QStringLiteral("That distribution is reversed already.");
// Needs PROFIT_DISTRIBUTE. A distribution whose period's profit was corrected is taken back:
// the header and its partners' rows REVERSED, the notes saying when and by whom, with its
// audit row in one transaction; its period may then be distributed again from the profit it
// shows now. Refused for a distribution that is not the tenant's or is reversed already, and
// for one of which a share was paid. Value = the distribution's id.
Result ReverseDistribution(int distributionId);

} // namespace mdlProfitSharing
