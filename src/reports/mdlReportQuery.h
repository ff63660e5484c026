#pragma once
// How every financial statement reads the ledger, so they all agree:
// - an account group's nature is its GroupType; ASSET and EXPENSE balances are debit minus
//   credit, LIABILITY, EQUITY and INCOME credit minus debit; a group without one of these
//   belongs to no section;
// - a period is whole days, half-open, of the rows' business day (mdlLedger::BusinessDaySql):
//   from the first day up to (not including) the day after the last; a first day after the last is an empty period;
// - cash and bank heads are those of mdlLedgerLookup::GetCashBankAccounts;
// - each statement or section is one set-based query over the current tenant, never one per
//   account. Errors come back as text; nothing is shown.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace mdlReportQuery {

enum class Nature { None, Asset, Liability, Equity, Income, Expense };

// "ASSET" ... "EXPENSE" in any case; anything else (or nothing) is None.
Nature NatureOf(const QString& groupType);
// The GroupType word of a nature; empty for None.
QString GroupTypeOf(Nature nature);
// ASSET and EXPENSE.
bool IsDebitNature(Nature nature);
// The balance of a debit and a credit by the sign rule; 0 for None.
Currency Signed(Nature nature, const Currency& debit, const Currency& credit);
// The same rule in SQL over a group-type expression and two amount expressions.
QString SignedSql(const QString& groupType, const QString& debit, const QString& credit);

// A report period of whole days. `from` invalid: from the first posting on (as at `to`).
struct Range {
    QDate from;
    QDate to;

    static Range Period(const QDate& from, const QDate& to) { return {from, to}; }
    static Range AsAt(const QDate& date) { return {QDate(), date}; }
    bool IsEmpty() const { return !to.isValid() || (from.isValid() && from > to); }
};

// "column >= ? AND column < ?" (the first part only for a bounded start), its values
// appended to `params`; an empty range gives a condition no row meets.
QString RangeSql(const QString& column, const Range& range, QVariantList* params);

// The current tenant's cash and bank heads as a subquery of AccountHeadID, for
// "x IN (...)"; its values are appended to `params`.
QString CashBankHeadsSql(QVariantList* params);

// A debit and a credit total.
struct Movement {
    Currency debit;
    Currency credit;

    Currency Net() const { return debit - credit; } // debit minus credit
    Currency Signed(Nature nature) const { return mdlReportQuery::Signed(nature, debit, credit); }
    Movement& operator+=(const Movement& other)
    {
        debit += other.debit;
        credit += other.credit;
        return *this;
    }
};

// One account head with its totals in each range asked for.
struct HeadFigure {
    int accountHeadId = 0;
    QString accountCode;
    QString accountName;
    QString groupName;
    Nature nature = Nature::None;
    bool active = true;     // IsActive 1 or null
    QList<Movement> moves;  // one per range, in the order asked
};

struct HeadQuery {
    QList<Range> ranges;   // at least one
    QList<Nature> natures; // empty: every head, with or without a nature
    bool cashBankOnly = false;
    // Periods read from the months kept too (a long period's own rows are many), as figures as
    // at a day always are; otherwise periods alone read their own rows.
    bool periodsFromMonths = false;
};

// Every account head of the current tenant that the query selects, heads without rows
// included, ordered by account name (then id). One query. False with `error` filled.
bool HeadTotals(const HeadQuery& query, QList<HeadFigure>* heads, QString* error);

// Filters of a ledger sum over the current tenant's rows joined to their head and group.
struct LedgerFilter {
    Range range;
    QList<Nature> natures;        // empty: any head, with or without a nature
    bool cashBankOnly = false;
    QStringList refTypes;         // empty: any
    QStringList excludedRefTypes; // rows without a RefType are never excluded
};

// The debit and credit totals of the rows that pass. One query.
bool SumLedger(const LedgerFilter& filter, Movement* total, QString* error);

struct RefTypeMovement {
    QString refType; // upper-cased; empty for rows without one
    Movement movement;
};
// The same, one total per reference type, by reference type. One query.
bool SumByRefType(const LedgerFilter& filter, QList<RefTypeMovement>* totals, QString* error);

// The totals of each nature over the range (None: heads of no nature). One query.
struct NatureMovement {
    Nature nature = Nature::None;
    Movement movement;
};
bool SumByNature(const Range& range, QList<NatureMovement>* totals, QString* error);

} // namespace mdlReportQuery
