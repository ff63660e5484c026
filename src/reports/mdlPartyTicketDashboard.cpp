/*
 * Fills the cards and the three lists of one party's ticket page, each by its own query on gConn.
 * Column expressions and conditions go into the SQL text through arg(), while tenant, party and
 * dates are bound to the question marks by position, tenant first. The loaders share nothing but
 * the session's gTenantID and gPartyID, so they can run in any order.
 */
#include "reports/mdlPartyTicketDashboard.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlCreditNoteRegister.h"
#include "ticketing/mdlTicketInvoiceState.h"

namespace mdlPartyTicketDashboard {

namespace {

// A missing flag counts as not cancelled; a plain IsCancelled = 0 would drop those invoices.
// Queries using it must call the invoice table i.
constexpr auto kLive = "COALESCE(i.IsCancelled, 0) = 0";

} // namespace

Cards LoadCards()
{
    Cards cards;
    // The tickets are the invoices' ticket lines: one invoice may carry a family's tickets.
    if (auto rs = gConn.Query(
            QStringLiteral("SELECT COUNT(*) AS Total, "
                           "COALESCE(SUM(CASE WHEN COALESCE(i.Status, 'SOLD') = 'SOLD' THEN 1 ELSE 0 END), 0) AS Active "
                           "FROM tbl_TicketInvoice i JOIN tbl_TicketItem t ON t.InvoiceID = i.InvoiceID "
                           "AND t.TenantID = i.TenantID AND t.ItemType = 'TICKET' AND COALESCE(t.IsDeleted, 0) = 0 "
                           "WHERE i.TenantID = ? AND i.CustomerPartyID = ? AND %1")
                .arg(QString::fromLatin1(kLive)),
            {gTenantID, gPartyID});
        rs && !rs->Eof()) {
        // An invoice in status SOLD with three ticket lines adds 3 to both counts, a REFUNDED one
        // with two adds 2 to the total alone. SUM over no rows is NULL, hence the outer COALESCE.
        cards.totalTickets = rs->Int(QStringLiteral("Total"));
        cards.activeTickets = rs->Int(QStringLiteral("Active"));
    }
    // Counts invoices, not tickets: a request on an invoice with four tickets adds 1.
    cards.pendingRefunds = ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_TicketInvoice WHERE TenantID = ? "
                                                     "AND CustomerPartyID = ? AND Status = 'REFUND_REQUESTED'"),
                                      {gTenantID, gPartyID})
                               .toInt();
    // Uses the same balance expression as LoadCreditNotes, but that list also holds notes in other
    // statuses, so its balances need not add up to this card.
    cards.creditNotes = Currency::FromVariant(
        ExecScalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM tbl_CreditNote cn WHERE cn.TenantID = ? AND %2 = ? "
                                  "AND (cn.Status = 'ACTIVE' OR cn.Status IS NULL)")
                       .arg(mdlCreditNoteRegister::BalanceSql(), mdlCreditNoteRegister::CustomerSql()),
                   {gTenantID, gPartyID}));
    // Spans all dates: debits of 500.00 and credits of 300.00 give 200.00, and a negative figure
    // means the credits are larger.
    cards.outstanding = Currency::FromVariant(ExecScalar(
        QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM tbl_Ledger WHERE TenantID = ? AND PartyID = ?"),
        {gTenantID, gPartyID}));
    return cards;
}

QList<Ticket> LoadTickets(const QDate& from, const QDate& to)
{
    QList<Ticket> rows;
    // The upper bound is the day after `to`, exclusive, so a document stamped late on the last day
    // still counts: a range ending 2024-03-31 binds 2024-04-01.
    auto rs = gConn.Query(
        QStringLiteral("SELECT i.DocumentNo, i.DocumentDate, COALESCE(i.Narration, '') AS Narration, i.TotalSelling, "
                       "%2 AS Paid, i.Status FROM tbl_TicketInvoice i "
                       "WHERE i.TenantID = ? AND i.CustomerPartyID = ? AND %1 AND i.DocumentDate >= ? "
                       "AND i.DocumentDate < ? ORDER BY i.DocumentDate DESC, i.InvoiceID DESC")
            .arg(QString::fromLatin1(kLive), mdlTicketInvoiceState::PaidSum(QStringLiteral("i"))),
        {gTenantID, gPartyID, db::DateText(from), db::DateText(to.addDays(1))});
    // The values follow the order of Ticket's members; swapping two of one type, such as amount
    // and paid, would still compile.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Text(QStringLiteral("DocumentNo")), rs->Date(QStringLiteral("DocumentDate")),
                     rs->Text(QStringLiteral("Narration")), rs->Money(QStringLiteral("TotalSelling")),
                     rs->Money(QStringLiteral("Paid")), rs->Text(QStringLiteral("Status"))});
    return rows;
}

QList<Refund> LoadRefunds()
{
    QList<Refund> rows;
    // An invoice with a request and nothing refunded yet is kept by its status and shows zero;
    // undated ones sort last.
    auto rs = gConn.Query(
        QStringLiteral("SELECT i.DocumentNo, i.DocumentDate, COALESCE(i.RefundedAmount, 0) AS Refunded, i.Status "
                       "FROM tbl_TicketInvoice i WHERE i.TenantID = ? AND i.CustomerPartyID = ? "
                       "AND (COALESCE(i.RefundedAmount, 0) > 0 OR i.Status IN ('REFUNDED', 'REFUND_REQUESTED')) "
                       "ORDER BY i.DocumentDate DESC NULLS LAST, i.InvoiceID DESC"),
        {gTenantID, gPartyID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Text(QStringLiteral("DocumentNo")), rs->Date(QStringLiteral("DocumentDate")),
                     rs->Money(QStringLiteral("Refunded")), rs->Text(QStringLiteral("Status"))});
    return rows;
}

QList<CreditNote> LoadCreditNotes()
{
    QList<CreditNote> rows;
    auto rs = gConn.Query(QStringLiteral("SELECT cn.CreditNoteNo, %1 AS IssueDate, %2 AS Balance, cn.Status "
                                         "FROM tbl_CreditNote cn WHERE cn.TenantID = ? AND %3 = ? "
                                         "ORDER BY %1 DESC NULLS LAST, cn.CreditNoteID DESC")
                              .arg(mdlCreditNoteRegister::IssueDateSql(), mdlCreditNoteRegister::BalanceSql(),
                                   mdlCreditNoteRegister::CustomerSql()),
                          {gTenantID, gPartyID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Text(QStringLiteral("CreditNoteNo")), rs->Date(QStringLiteral("IssueDate")),
                     rs->Money(QStringLiteral("Balance")), rs->Text(QStringLiteral("Status"))});
    return rows;
}

} // namespace mdlPartyTicketDashboard
