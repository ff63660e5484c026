/*
 * Turns a ticket invoice into balanced ledger rows. PostTicketInvoice reads the invoice into one
 * structure, lets the commission step and the recount work first, and then builds the rows from
 * that same structure. A Posting gathers them in memory and remembers the first missing account
 * head, so the ledger is touched only when every head was found. Writing replaces the invoice's
 * earlier rows, which lets an invoice be posted again after a change.
 */
#include "mdlTicketPosting.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "mdlTicketCommission.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketNarration.h"
#include "mdlTicketPostingRead.h"
#include <QList>

namespace mdlTicketPosting {

namespace {

const QString kRefType = QStringLiteral("TICKET_INV");
const QString kHeadsMissing = QStringLiteral("Required account heads missing: ");
const QString kLedgerError = QStringLiteral("Ledger generation error: ");

// The head is made on demand under the code TKT_SALES, the same code ReadInvoice looks up, so the
// next posting finds it there.
int SalesHead()
{
    return mdlLedgerLookup::GetOrCreateAccountHead(QStringLiteral("TKT_SALES"), QStringLiteral("Ticket Sales"),
                                                   QStringLiteral("INCOME"));
}

int CostHead()
{
    return mdlLedgerLookup::GetOrCreateAccountHead(QStringLiteral("TKT_COST"), QStringLiteral("Cost of Ticket Sales"),
                                                   QStringLiteral("EXPENSES"));
}

// The rows of one posting, gathered before any is written; `refusal` names what is missing.
class Posting {
public:
    // Keeps a reference to the invoice, which must outlive the Posting; the date and number of
    // each row come from it.
    explicit Posting(int invoiceID, const mdlTicketPostingRead::Invoice& invoice)
        : m_invoiceID(invoiceID), m_invoice(invoice)
    {
    }
    QString refusal;

    // The party's head as read; 0 with the refusal set when it has none.
    int PartyHead(int head, const char* role, const QString& name)
    {
        // Only the first missing head is named. The rows go on being gathered with the bad head,
        // which does no harm because PostLedgerRows looks at `refusal` before it writes.
        if (head <= 0 && refusal.isEmpty())
            refusal = kHeadsMissing + QStringLiteral("no account head for %1 %2").arg(QString::fromLatin1(role), name);
        return head;
    }
    // A system head as read, or made when the tenant has none yet.
    int SystemHead(int* head, int (*make)(), const char* name)
    {
        // The head is stored back through the pointer into the invoice, so later lines reuse it.
        // With costHead 0 and three lines with a cost, the first line makes the head and the other
        // two find it set.
        if (*head <= 0)
            *head = make();
        if (*head <= 0 && refusal.isEmpty())
            refusal = kHeadsMissing + QString::fromLatin1(name);
        return *head;
    }
    // The debit row, then the credit row on the party's own head.
    void Pair(int debitHead, int creditHead, int creditParty, Currency amount, const QString& narration)
    {
        Add(debitHead, 0, amount, {}, narration);
        Add(creditHead, creditParty, {}, amount, narration);
    }
    // The mirror of Pair: here the party is on the debit side, as the customer is in a sale, and
    // the system head's row carries party 0.
    void PairOnDebitParty(int debitHead, int debitParty, int creditHead, Currency amount, const QString& narration)
    {
        Add(debitHead, debitParty, amount, {}, narration);
        Add(creditHead, 0, {}, amount, narration);
    }
    // In place of the invoice's earlier rows.
    bool Write(QString* error) const { return mdlLedger::ReplaceDocumentRows(kRefType, m_invoiceID, m_rows, error); }

private:
    void Add(int head, int party, Currency debit, Currency credit, const QString& narration)
    {
        m_rows.append({.ledgerDate = m_invoice.date, .accountHeadId = head, .partyId = party, .debit = debit,
                       .credit = credit, .refType = kRefType, .refNo = m_invoice.documentNo, .refId = m_invoiceID,
                       .narration = narration});
    }
    int m_invoiceID;
    const mdlTicketPostingRead::Invoice& m_invoice;
    QList<mdlLedger::DocumentRow> m_rows;
};

// Adds up to two pairs a line. A supplier amount of 400 and a commission of 20 give cost 400
// against the supplier and commission expense 20 against the agent. A line without the party, or
// with an amount of zero or less, adds no such pair, so it needs no head for it either.
void AddLines(mdlTicketPostingRead::Invoice& invoice, Posting& posting)
{
    const QString& documentNo = invoice.documentNo;
    for (const mdlTicketPostingRead::Line& line : invoice.lines) {
        // A ticket is named by its number, other items by type and remarks: HOTEL with the remark
        // "two nights" reads "HOTEL two nights".
        const QString label = line.itemType == QLatin1String("TICKET") ? line.ticketNo
                                                                        : line.itemType + QLatin1Char(' ') + line.remarks;
        if (line.supplierAmount > Currency() && line.supplierId > 0)
            posting.Pair(posting.SystemHead(&invoice.costHead, CostHead, "Cost of Ticket Sales"),
                         posting.PartyHead(line.supplierHead, "supplier", line.supplierName), line.supplierId,
                         line.supplierAmount,
                         mdlTicketNarration::NarrateTicketCost(documentNo, line.supplierName, label, line.supplierAmount));
        if (line.agentCommission > Currency() && line.agentId > 0)
            posting.Pair(posting.SystemHead(&invoice.commissionHead, mdlTicketCommission::CommissionHead, "Agent Commission Expense"),
                         posting.PartyHead(line.agentHead, "agent", line.agentName), line.agentId, line.agentCommission,
                         mdlTicketNarration::NarrateAgentCommission(documentNo, line.agentName, label,
                                                                    line.agentCommission));
    }
}

// The invoice's TICKET_INV rows in place of its earlier ones, for `total` sold.
bool PostLedgerRows(int invoiceID, mdlTicketPostingRead::Invoice& invoice, Currency total, QString& errorMessage)
{
    Posting posting(invoiceID, invoice);
    // Looked up before the sales head and the lines, so a customer without a head is the one named
    // when several are missing.
    const int customerHead = posting.PartyHead(invoice.customerHead, "customer", invoice.customerName);
    const int salesHead = posting.SystemHead(&invoice.salesHead, SalesHead, "Ticket Sales");
    QList<mdlTicketNarration::ContentLine> contentLines;
    // Passes the type as stored, not the one defaulted to TICKET, so an untyped line reaches
    // DescribeContents with a blank type.
    for (const mdlTicketPostingRead::Line& line : invoice.lines)
        contentLines.append({line.storedType, line.sector});
    int tickets = 0;
    QString contents;
    mdlTicketNarration::DescribeContents(contentLines, tickets, contents);
    posting.PairOnDebitParty(customerHead, invoice.customerId, salesHead, total,
                             mdlTicketNarration::NarrateTicketSale(invoice.documentNo, invoice.customerName, tickets,
                                                                   contents, total));
    AddLines(invoice, posting);
    // Checked once after all rows are gathered; from here on a failure can only come from the
    // write itself.
    if (!posting.refusal.isEmpty()) {
        errorMessage = posting.refusal;
        return false;
    }
    QString error;
    if (!posting.Write(&error)) {
        errorMessage = kLedgerError + error;
        return false;
    }
    return true;
}

} // namespace

bool PostTicketInvoice(int invoiceID, QString& errorMessage, const mdlTicketInvoice::Approval* approval)
{
    QString error;
    std::optional<mdlTicketPostingRead::Invoice> invoice = mdlTicketPostingRead::ReadInvoice(invoiceID, &error);
    if (!invoice) {
        // ReadInvoice returns nothing in both cases; an empty error is what tells an unknown
        // invoice from a failed read.
        errorMessage = error.isEmpty() ? QStringLiteral("Invoice not found") : kLedgerError + error;
        return false;
    }
    std::optional<Currency> total;
    // The order matters: a derived commission changes the line's profit, so the totals are
    // recounted after it. The recount is skipped when the commissions fail, and `total` is set
    // only when it succeeds.
    if (!mdlTicketCommission::RecordAgentCommissions(*invoice, &error)
        || !(total = mdlTicketInvoice::RecountTotals(invoiceID, approval, &error))) {
        errorMessage = QStringLiteral("Commit error: ") + (error.isEmpty() ? gConn.LastError() : error);
        return false;
    }
    return PostLedgerRows(invoiceID, *invoice, *total, errorMessage);
}

} // namespace mdlTicketPosting
