#pragma once
// Ledger rows written without the party of their head given it.
#include <QString>

namespace mdlLedgerParties {

// The party whose head a row is posted to, as SQL over the row's alias (NULL when none).
QString HeadPartySql(const QString& row);

// A till sale's receivable row written without its party: the customer the sale names, as SQL
// over the row's alias (NULL when the row is no such row or the sale names none). The older
// till posted a sale on account to the receivables head of its CREDIT method alone.
QString TillCustomerSql(const QString& row);
// The head such a row belongs on: the customer's own head where she has one, else its own.
QString TillCustomerHeadSql(const QString& row);

// Names the customer on the stored till rows among `rows` (a condition over tbl_Ledger) that
// need her, on her own head. Runs again harmlessly.
void NameTillCustomers(const QString& rows);

// Names the party on the stored rows among `rows` (a condition over tbl_Ledger) of its head
// that name none, in every tenant; a row that names a party keeps it. Runs again harmlessly.
void NamePartiesOnTheirHeads(const QString& rows);

} // namespace mdlLedgerParties
