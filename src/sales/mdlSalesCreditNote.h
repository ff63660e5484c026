#pragma once
// Customer credit notes of sales: against the lines of a posted tax invoice (returning the
// goods to stock when asked) or as a goodwill memo of a plain amount. An issue is one
// transaction: the credit note, its lines, the stock returned, the invoice's balance lowered by
// it (its paid amount raised, as a receipt would), the audit row and the ledger pair, or nothing. Lines keep the invoice line they credit, so no line is ever credited
// beyond what was invoiced less earlier credits. A line credits what its quantities were
// paid: its share of the invoice line's amount after the line's and the invoice's discount,
// tax included, to the cent, the credit that takes the line's last quantities taking what is
// left of it; so crediting a whole invoice gives back its total. Its tax is the line's tax on
// those quantities (the note's TaxAmount, SubTotal the rest), an exempt line's none. Refusals
// come back in `message` with 0.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlSalesCreditNote {

// The credit note columns, the loyalty discount column and the tenant's default commission row.
void EnsureV557SalesSchema();

struct CreditableLine {
    int invoiceLineId = 0;
    QString code;
    QString name;
    Currency unitPaid;  // what one unit was paid on the invoice
    Currency remaining; // invoiced less earlier credits
    Currency value;     // what crediting all that is left gives back
};
// The tenant's posted tax invoice of that number; 0 with "Invoice not found." or the refusal.
int FindCreditableInvoice(const QString& number, QString* message);
// The invoice's lines with something left to credit, in line order.
std::optional<QList<CreditableLine>> CreditableLines(int invoiceId, QString* error);

// The number series of credit notes (CN-2027-00001) and of goodwill credit memos (GW-2027-00001).
inline const QString kCreditNoteSeries = QStringLiteral("CREDITNOTE");
inline const QString kGoodwillSeries = QStringLiteral("GOODWILL");

// Each note stands on `day` (today when invalid) and is numbered by its year. A linked note needs
// CREDITNOTE_ADD and the invoice's posting right (SALESINVOICE_POST) or CREDITNOTE_APPROVE.
// `selection`: "invoiceLineId|quantity" items joined by ","; items without "|" are ignored.
int CreateLinkedCreditNote(int invoiceId, const QString& selection, const QString& reason, bool returnToStock,
                           QString* message, const QDate& day = {});
int CreateGoodwillCreditNote(int customerId, const Currency& amount, const QString& reason, QString* message,
                             const QDate& day = {});

// The tenant's note's number (CN-2027-00001); empty when it has none.
QString CreditNoteNumber(int creditNoteId);

} // namespace mdlSalesCreditNote
