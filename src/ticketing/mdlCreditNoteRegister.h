#pragma once
// The tenant's customer credit notes (tbl_CreditNote, written by ticket refunds and the
// sales side under both twin column names), their balances and where they were spent.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlCreditNoteRegister {

// A credit note row `cn` read over both twin layouts: its balance (amount less what was
// used where BalanceAmount is missing; none for a sales note of an invoice, set against it in
// full), its customer and its issue date.
QString BalanceSql();
QString CustomerSql();
QString IssueDateSql();

struct Filter {
    QString status;     // "ALL" or empty: every status
    int customerID = 0; // 0: every customer
};

struct Row {
    int creditNoteID = 0;
    QString creditNoteNo;
    QDate issueDate; // invalid when none
    QString customerName; // "-" without a customer
    QString originalInvoiceNo; // the refunded ticket invoice's number; empty for others
    Currency amount;
    Currency used;
    Currency balance;
    QString status;
    QString reason;
};

// Newest first (undated last). False with `error` set when they could not be read.
bool ListCreditNotes(const Filter& filter, QList<Row>* rows, QString* error);

// The sum of the balances of the ACTIVE rows among `rows`.
Currency ActiveBalance(const QList<Row>& rows);

struct Selected {
    QString creditNoteNo;
    Currency balance;
    QString status;
    // Only an ACTIVE note with something left can be spent.
    bool Spendable() const;
};
// Nothing when the tenant has no credit note of that id.
std::optional<Selected> ReadCreditNote(int creditNoteID);

struct Usage {
    QDate appliedDate; // invalid when none
    Currency amount;
    QString invoiceNo; // empty when the invoice is gone
};
// The note's applications within the tenant, oldest first. False with `error` set.
bool ListUsage(int creditNoteID, QList<Usage>* rows, QString* error);

// "Usage History for Credit Note:", a blank line, then one numbered line per
// application, or "(No applications yet)"; lines end CR LF.
QString UsageText(const QList<Usage>& rows);

} // namespace mdlCreditNoteRegister
