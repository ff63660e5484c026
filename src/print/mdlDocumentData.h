#pragma once
// The placeholder values of one stored document, for its print template. A builder
// never shows a message and always answers: an empty PrintData when the document is
// not the current tenant's or a read failed. Its keys are those of mdlPrintKeys, added
// in that list's order. The receipt and the payment are built here; every other
// document has a builder of its own beside this one, using the helpers below.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include "print/mdlPrintEngine.h"
#include <QDate>
#include <QHash>
#include <optional>

namespace mdlDocumentData {

using mdlPrintEngine::PrintData;

// A receipt or payment with its party, the party's ledger balance, its payment lines
// and its amount in words. A receipt that pays ticket invoices names them after its
// remarks ("Ticket invoices INV-1, INV-2").
PrintData BuildReceiptPrintData(int receiptId);
// The numbers of the ticket invoices a receipt of the tenant pays, in the order applied, joined by ", ".
QString TicketInvoicesPaidBy(int receiptId);
PrintData BuildPaymentPrintData(int paymentId);

// Debits less credits of the account's ledger rows of the current tenant up to and
// including the whole as-at day, every branch; 0 when there are none or the read failed
// (a failed read shows its message).
Currency GetAccountBalanceAsOf(int accountHeadId, const QDate& asOf);

// --- shared by the builders ---

// `values` under the document type's keys, in their order; a key without a value is "".
PrintData InKeyOrder(const QString& docType, const QHash<QString, QString>& values);

// The moment of printing, "dd-MMM-yyyy HH:mm".
QString PrintMoment();
// "All Branches": the statements read every branch of the tenant together.
QString AllBranches();
// The name of a branch of the current tenant; "" when there is none.
QString BranchName(int branchId);

// "#,##0.00" when above 0, else nothing: the debit and credit cells of a statement.
QString AmountIfPositive(const Currency& amount);
// The absolute amount "#,##0.00" and its side: "DR" for 0 or more, else "CR".
QString AbsoluteAmount(const Currency& signedAmount);
QString Side(const Currency& signedAmount);

// A document's party and branch, read under the columns PartyName, Phone, Email, Address,
// BranchName and BranchAddress: PARTY_NAME, PARTY_PHONE, PARTY_EMAIL, PARTY_ADDRESS,
// BRANCH_NAME and BRANCH_ADDRESS.
void AddPartyAndBranch(const db::Recordset& rs, QHash<QString, QString>* values);
// A document's header row of the current tenant by its id, aliased h, with those columns of
// its party and branch: `columns` of h (and of `joins`) come first. Nullopt when the row is
// not there or the read failed.
struct HeaderQuery {
    QString columns;
    QString table;
    QString idColumn;
    QString partyColumn;
    QString joins; // further joins, for the columns' sake
};
std::optional<db::Recordset> ReadHeader(const HeaderQuery& query, int id);

} // namespace mdlDocumentData
