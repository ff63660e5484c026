#pragma once
// Small lookups the posting code of other areas shares.
#include <QDate>
#include <QList>
#include <QString>

namespace mdlLedgerLookup {

// The party's own account head within the current tenant; 0 when it has none (a head
// of the same name is never taken for it).
int GetPartyAccountHeadID(int partyId);

// The current tenant's head with this code; created when missing in the first group of
// the given main type ("CURRENT ASSETS", "EQUITY" ...), which is itself created, with its
// group type, when the tenant has none. 0 when it cannot be made.
int GetOrCreateAccountHead(const QString& code, const QString& name, const QString& mainType);

struct AccountChoice {
    int id = 0;
    QString code;
    QString name;
    QString groupName;
};

// The current tenant's active cash and bank accounts, by code and name: heads of the
// groups "Cash & Bank" and "Bank Accounts", the head coded CASH, and the accounts of the
// active CASH and BANK payment methods. Every cash-and-bank list reads this one rule.
QList<AccountChoice> GetCashBankAccounts();
bool IsCashBankAccount(int accountHeadId);

// The name of a party of the current tenant; empty when none.
QString GetPartyName(int partyId);

// True when a row of the table has this value in the column. Table and column must be
// real names of the schema; anything else answers false.
bool RecordExists(const QString& table, const QString& column, const QString& value);

// The one "Opening Balance Equity" head of the current tenant, coded OPENING_EQUITY, that
// every opening entry posts against. An uncoded head of that name made by earlier
// versions is adopted (given the code); otherwise it is created under a CAPITAL group,
// or EQUITY, or CAPITAL ACCOUNT. 0 when it cannot be had.
int GetOpeningEquityHead();

// The tenant's cut-over day, that every opening screen offers: the business day of its first
// opening row (of any opening screen), today while it has none.
QDate CutOverDay();
// The day an opening was given, else the cut-over day (read only then).
QDate OpeningDay(const QDate& given);

} // namespace mdlLedgerLookup
