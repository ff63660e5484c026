#pragma once
// A party's statement of account over whole days, built from its documents (never from
// the ledger), across every branch of the current tenant, with the balance brought
// forward, a running balance, a CSV file and plain text lines to print.
// - Customer: tax invoices and the tills' sales on account raise what the customer owes;
//   receipts and credit notes lower it.
// - Supplier: supplier invoices raise what the business owes; payments and purchase
//   returns lower it.
// - Both: what was carried in at the cut-over (the party's opening balances and opening
//   cheques, "OPENING" lines) counts on its cut-over day like any document; journals naming
//   the party ("JOURNAL") and a cheque of the party that came back ("CHQ RETURN", the
//   cheque's number for reference) count as the ledger rows on the party's head say.
// Draft, void and cancelled documents never count; cancelled receipts and payments
// neither. Rows of one moment come in the order of their document type's name, openings first.
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlPartyStatement {

enum class Kind { Customer, Supplier };

struct Line {
    QDateTime date;  // as stored, maybe with a time of day
    QString docType; // "INVOICE", "RECEIPT", "CREDIT NOTE", "POS SALE"; "PURCHASE INV", "PAYMENT", "PURCHASE RET";
                     // "JOURNAL", "CHQ RETURN", "OPENING"
    QString docNo;   // empty when the document has none
    Currency debit;  // customer: the invoice; supplier: the payment or return
    Currency credit; // customer: the receipt or credit note; supplier: the invoice
    Currency balance;
};

struct Statement {
    Kind kind = Kind::Customer;
    int partyId = 0;
    QString partyName;
    QDate from;
    QDate to;
    Currency opening; // before the start of `from`
    QList<Line> lines;
    Currency Closing() const { return lines.isEmpty() ? opening : lines.last().balance; }
};

// The party and the two typed dates ("yyyy-mm-dd") checked and read: the message to show
// ("Pick a customer.", ...), or an empty text with `from` and `to` set.
QString CheckRequest(Kind kind, int partyId, const QString& fromText, const QString& toText, QDate* from,
                     QDate* to);

// The statement of the party from the start of `from` to the end of `to`. False with
// `error` filled when a query failed; `out` is then empty.
bool Load(Kind kind, int partyId, const QString& partyName, const QDate& from, const QDate& to, Statement* out,
          QString* error);

// "Opening balance as of 2024-01-01: 1,250.00" and the closing twin ("(we owe)" on the
// supplier's); before any load "Opening balance: 0.00" and "Closing balance: 0.00".
QString OpeningText(const Statement& s);
QString ClosingText(const Statement& s);
QString EmptyOpeningText();
QString EmptyClosingText();
// The list's and the CSV's amount column titles: debit, credit.
QStringList AmountTitles(Kind kind);
// A debit or credit cell: the amount when above zero, else empty.
QString AmountCell(const Currency& amount);
// The texts of a line as the list shows them: date (yyyy-mm-dd), document, reference,
// debit, credit and balance.
QStringList LineCells(const Line& l);

// The CSV lines of a loaded statement, and the file written into the export folder
// ("Statement_<name>_..." or "SupplierStatement_<name>_..."): its full path, or empty
// with `error` filled.
QStringList CsvLines(const Statement& s);
QString ExportCsv(const Statement& s, QString* error);

// The printout as lines of fixed-pitch text: the first page opens with `firstHeader`,
// later pages with `pageHeader`, both led by the business's name (COMPANY_NAME) when it
// is set; `body` (the rows, then the closing lines) runs on.
// Amount columns widen to their longest amount, so no amount is ever cut.
struct Printout {
    QStringList firstHeader;
    QStringList pageHeader;
    QStringList body;
};
Printout PrintText(const Statement& s);
// The printout cut into pages of at most `linesPerPage` lines; none when a page cannot
// hold a header and a line.
QList<QStringList> Paginate(const Printout& p, int linesPerPage);

// Fixed-width fields: a shorter text padded with spaces, a longer one cut.
QString PadRight(const QString& text, int width);
QString PadLeft(const QString& text, int width);

} // namespace mdlPartyStatement
