#include "mdlTicketPosting.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "mdlTicketCommission.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketNarration.h"
#include <QList>

namespace mdlTicketPosting {

namespace {

const QString kRefType = QStringLiteral("TICKET_INV");
const QString kHeadsMissing = QStringLiteral("Required account heads missing: ");
const QString kLedgerError = QStringLiteral("Ledger generation error: ");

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

int CommissionHead()
{
    return mdlLedgerLookup::GetOrCreateAccountHead(QStringLiteral("TKT_AGENT_COMM"),
                                                   QStringLiteral("Agent Commission Expense"), QStringLiteral("EXPENSES"));
}

// The rows of one posting, gathered before any is written; `refusal` names what is missing.
class Posting {
public:
    Posting(int invoiceID, const QString& documentNo, const QDate& date)
        : m_invoiceID(invoiceID), m_documentNo(documentNo), m_date(date)
    {
    }
    QString refusal;

    // The party's head; 0 with the refusal set when it has none.
    int PartyHead(int partyID, const char* role)
    {
        const int head = mdlLedgerLookup::GetPartyAccountHeadID(partyID);
        if (head <= 0 && refusal.isEmpty())
            refusal = kHeadsMissing + QStringLiteral("no account head for %1 %2")
                                          .arg(QString::fromLatin1(role), mdlLedgerLookup::GetPartyName(partyID));
        return head;
    }
    int SystemHead(int head, const char* name)
    {
        if (head <= 0 && refusal.isEmpty())
            refusal = kHeadsMissing + QString::fromLatin1(name);
        return head;
    }
    // The debit row, then the credit row on the party's own head.
    void Pair(int debitHead, int creditHead, int creditParty, Currency amount, const QString& narration)
    {
        Add(debitHead, 0, amount, {}, narration);
        Add(creditHead, creditParty, {}, amount, narration);
    }
    void PairOnDebitParty(int debitHead, int debitParty, int creditHead, Currency amount, const QString& narration)
    {
        Add(debitHead, debitParty, amount, {}, narration);
        Add(creditHead, 0, {}, amount, narration);
    }
    bool Write(QString* error) const { return mdlLedger::PostDocumentRows(m_rows, error); }

private:
    void Add(int head, int party, Currency debit, Currency credit, const QString& narration)
    {
        m_rows.append({.ledgerDate = m_date, .accountHeadId = head, .partyId = party, .debit = debit,
                       .credit = credit, .refType = kRefType, .refNo = m_documentNo, .refId = m_invoiceID,
                       .narration = narration});
    }
    int m_invoiceID;
    QString m_documentNo;
    QDate m_date;
    QList<mdlLedger::DocumentRow> m_rows;
};

bool AddLines(int invoiceID, const QString& documentNo, Posting& posting, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(ItemType, 'TICKET') AS ItemType, COALESCE(TicketNo, '') AS TicketNo, "
                                         "COALESCE(SupplierPartyID, 0) AS SupplierPartyID, "
                                         "COALESCE(AgentPartyID, 0) AS AgentPartyID, "
                                         "COALESCE(SupplierAmount, 0) AS SupplierAmount, "
                                         "COALESCE(AgentCommission, 0) AS AgentCommission, COALESCE(Remarks, '') AS Remarks "
                                         "FROM tbl_TicketItem WHERE InvoiceID = ? AND TenantID = ? "
                                         "AND COALESCE(IsDeleted, 0) = 0 ORDER BY LineNo1, ItemID"),
                          {invoiceID, gTenantID}, error);
    if (!rs)
        return false;
    int costHead = 0;
    int commissionHead = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString type = rs->Text(QStringLiteral("ItemType"));
        const QString label = type == QLatin1String("TICKET") ? rs->Text(QStringLiteral("TicketNo"))
                                                               : type + QLatin1Char(' ') + rs->Text(QStringLiteral("Remarks"));
        const int supplier = rs->Int(QStringLiteral("SupplierPartyID"));
        const Currency cost = rs->Money(QStringLiteral("SupplierAmount"));
        if (cost > Currency() && supplier > 0) {
            costHead = costHead > 0 ? costHead : posting.SystemHead(CostHead(), "Cost of Ticket Sales");
            posting.Pair(costHead, posting.PartyHead(supplier, "supplier"), supplier, cost,
                         mdlTicketNarration::NarrateTicketCost(documentNo, mdlLedgerLookup::GetPartyName(supplier), label,
                                                               cost));
        }
        const int agent = rs->Int(QStringLiteral("AgentPartyID"));
        const Currency commission = rs->Money(QStringLiteral("AgentCommission"));
        if (commission > Currency() && agent > 0) {
            commissionHead =
                commissionHead > 0 ? commissionHead : posting.SystemHead(CommissionHead(), "Agent Commission Expense");
            posting.Pair(commissionHead, posting.PartyHead(agent, "agent"), agent, commission,
                         mdlTicketNarration::NarrateAgentCommission(documentNo, mdlLedgerLookup::GetPartyName(agent),
                                                                    label, commission));
        }
    }
    return true;
}

} // namespace

bool PostTicketInvoiceLedger(int invoiceID, QString& errorMessage)
{
    QString error;
    auto invoice = gConn.Query(QStringLiteral("SELECT COALESCE(DocumentNo, '') AS DocumentNo, DocumentDate, "
                                              "COALESCE(CustomerPartyID, 0) AS CustomerPartyID, "
                                              "COALESCE(TotalSelling, 0) AS TotalSelling FROM tbl_TicketInvoice "
                                              "WHERE InvoiceID = ? AND TenantID = ?"),
                               {invoiceID, gTenantID}, &error);
    if (!invoice) {
        errorMessage = kLedgerError + error;
        return false;
    }
    if (invoice->Eof()) {
        errorMessage = QStringLiteral("Invoice not found");
        return false;
    }
    const QString documentNo = invoice->Text(QStringLiteral("DocumentNo"));
    const QDate date = invoice->Date(QStringLiteral("DocumentDate")).isValid() ? invoice->Date(QStringLiteral("DocumentDate"))
                                                                               : QDate::currentDate();
    const int customer = invoice->Int(QStringLiteral("CustomerPartyID"));
    const Currency total = invoice->Money(QStringLiteral("TotalSelling"));

    Posting posting(invoiceID, documentNo, date);
    const int customerHead = posting.PartyHead(customer, "customer");
    const int salesHead = posting.SystemHead(SalesHead(), "Ticket Sales");
    int tickets = 0;
    QString contents;
    mdlTicketNarration::DescribeInvoiceContents(invoiceID, tickets, contents);
    posting.PairOnDebitParty(customerHead, customer, salesHead, total,
                             mdlTicketNarration::NarrateTicketSale(documentNo, mdlLedgerLookup::GetPartyName(customer),
                                                                   tickets, contents, total));
    if (!AddLines(invoiceID, documentNo, posting, &error)) {
        errorMessage = kLedgerError + error;
        return false;
    }
    if (!posting.refusal.isEmpty()) {
        errorMessage = posting.refusal;
        return false;
    }
    if (!mdlLedger::DeleteLedgerEntries(kRefType, invoiceID, &error) || !posting.Write(&error)) {
        errorMessage = kLedgerError + error;
        return false;
    }
    return true;
}

bool PostTicketInvoice(int invoiceID, QString& errorMessage)
{
    QString error;
    if (!mdlTicketCommission::RecordAgentCommissions(invoiceID, &error)
        || !mdlTicketInvoice::RecalcTicketInvoiceTotals(invoiceID, &error)) {
        errorMessage = QStringLiteral("Commit error: ") + (error.isEmpty() ? gConn.LastError() : error);
        return false;
    }
    return PostTicketInvoiceLedger(invoiceID, errorMessage);
}

bool PostCommissionReversal(int agentPartyID, int commissionID, const QString& documentNo, Currency amount,
                            const QString& narration, QString* error)
{
    const int agentHead = mdlLedgerLookup::GetPartyAccountHeadID(agentPartyID);
    const int commissionHead = agentHead > 0 ? CommissionHead() : 0;
    if (agentHead <= 0 || commissionHead <= 0)
        return true;
    const QDate today = QDate::currentDate();
    const QString refType = QStringLiteral("COMM_REVERSE");
    return mdlLedger::PostDocumentRows({{.ledgerDate = today, .accountHeadId = agentHead, .partyId = agentPartyID,
                                         .debit = amount, .refType = refType, .refNo = documentNo,
                                         .refId = commissionID, .narration = narration},
                                        {.ledgerDate = today, .accountHeadId = commissionHead, .credit = amount,
                                         .refType = refType, .refNo = documentNo, .refId = commissionID,
                                         .narration = narration}},
                                       error);
}

} // namespace mdlTicketPosting
