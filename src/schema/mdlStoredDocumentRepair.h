#pragma once
// Stored documents written under an earlier rule, brought to what today's program would
// have stored. Each repair knows the first schema whose program applied its rule and runs
// only on a database coming from before it, inside the upgrade's transaction, so it is
// applied once.
#include <QString>
#include <QStringList>

namespace mdlStoredDocumentRepair {

// The first schema whose program lowered an invoice's balance by its linked credit notes and
// raised it again by a received cheque that bounced.
inline const QString kCreditedInvoicesSchema = QStringLiteral("5.24.16");

// The first schema whose program posted every opening against the one opening equity head.
inline const QString kOneOpeningHeadSchema = QStringLiteral("5.24.20");

// The first schema whose upgrade gave every tenant the "On Account" method.
inline const QString kOnAccountSchema = QStringLiteral("5.24.21");

// The first schema whose program gave no two kinds of document of a tenant the same prefix.
inline const QString kDistinctSeriesSchema = QStringLiteral("5.24.22");

// The first schema whose program made an agent's head under the party payables and dated a
// ticket line's commission on its invoice's day.
inline const QString kAgentPayablesSchema = QStringLiteral("5.24.22");

// The first schema whose program kept a ticket line's agent commission typed 0 apart from
// none typed.
inline const QString kTypedCommissionSchema = QStringLiteral("5.24.23");

// The first schema whose program called the agents' commission on the printed Profit & Loss
// "Agent Commissions".
inline const QString kAgentCommissionWordsSchema = QStringLiteral("5.24.23");

// The first schema whose every ticket number was kept as compared, without blanks or dashes.
inline const QString kKeptTicketNumbersSchema = QStringLiteral("5.24.23");

// The first schema whose program told a portal payment made into a receipt apart from one
// awaiting verification in its alert.
inline const QString kPaymentAlertWordsSchema = QStringLiteral("5.24.24");

// The first schema whose program paid fixed assets through the tenant's own Cash in Hand.
inline const QString kOneCashHeadSchema = QStringLiteral("5.24.24");

// Each returns the invoices changed; -1 when the statement failed.
// Lowers the balance of every sales invoice by the linked credit notes issued against its
// lines, raising its paid amount and payment state as the note does today.
int RepairCreditedInvoices();
// Raises the balance of every sales invoice by the received cheques taken against it whose
// return went back to the customer's head, as the return does today.
int RepairBouncedChequeInvoices();

// Runs the repairs a database coming from `fromVersion` needs; returns a line for each that
// changed something ("" from a new database, which holds no documents).
QStringList RepairStoredDocuments(const QString& fromVersion);

} // namespace mdlStoredDocumentRepair
