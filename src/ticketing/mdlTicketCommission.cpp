/*
 * Keeps the commission rows of agents in step with their ticket invoice. When an invoice is
 * recorded, each line with an agent of the tenant has its commission worked out, and the row is
 * inserted or, while still PENDING, updated. When the invoice is undone, pending rows are
 * cancelled and paid ones reversed, with a ledger pair where the invoice's own posting does not
 * carry them. The recording writes are deferred, so a failure may show only with a later statement
 * or the commit. Nothing here opens a transaction, so the caller has to hold one.
 */
#include "mdlTicketCommission.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include <QDate>
#include <QStringList>
#include <algorithm>
#include <QLocale>

namespace mdlTicketCommission {

namespace {

// The COMM_REVERSE pair of a paid commission: the agent's head debited, the commission
// expense credited. Without either head nothing is posted (and that is no failure).
bool PostCommissionReversal(int agentPartyID, int commissionID, const QString& documentNo, Currency amount,
                            const QString& narration, QString* error)
{
    const int agentHead = mdlLedgerLookup::GetPartyAccountHeadID(agentPartyID);
    // Looked up only once the agent has a head, because CommissionHead may create the expense
    // head, which would be pointless with nothing to post.
    const int commissionHead = agentHead > 0 ? CommissionHead() : 0;
    if (agentHead <= 0 || commissionHead <= 0)
        return true;
    const QDate today = QDate::currentDate();
    const QString refType = QStringLiteral("COMM_REVERSE");
    // Both rows carry the same amount, day and reference, so the pair balances and can be found by
    // the commission's id.
    return mdlLedger::PostDocumentRows({{.ledgerDate = today, .accountHeadId = agentHead, .partyId = agentPartyID,
                                         .debit = amount, .refType = refType, .refNo = documentNo,
                                         .refId = commissionID, .narration = narration},
                                        {.ledgerDate = today, .accountHeadId = commissionHead, .credit = amount,
                                         .refType = refType, .refNo = documentNo, .refId = commissionID,
                                         .narration = narration}},
                                       error);
}


// The UPDATE in ReverseAgentCommissions cuts at the same 500 as a literal in its SQL, so the two
// must change together.
constexpr qsizetype kNotesWidth = 500;
constexpr qsizetype kRefNoWidth = 50;
// Marks commissions that stem from ticket lines. Insert, update and reversal all match on it, so
// changing the text would cut off the rows already stored.
const QString kSource = QStringLiteral("TICKET_ITEM");
const QString kDash = QStringLiteral(" \u2014 ");

struct Commission {
    Currency amount;
    Currency percent;
    // True when the amount came from the agent's percentage; it then still has to be written back
    // to the line, as TakeDerived does.
    bool derived = false;
};

// The rule of a line: its own commission (a typed 0 too), with the percentage it is of the
// fare (else of the selling price); or, with none given, the agent's percentage of the fare
// (else of the selling price), rounded half to even.
Commission Work(Currency own, bool given, Currency fare, Currency selling, Currency agentPercent)
{
    constexpr int64_t kPercentOfRaw = 1'000'000; // ×100 %, at 4 decimals
    // A typed 0 stops here with amount 0 and never falls through to the agent's percentage.
    // Without a percentage above 0 there is nothing to derive from, so the line's own amount
    // stands.
    if (given || agentPercent <= Currency()) {
        Commission c{own, {}, false};
        if (own > Currency() && fare > Currency())
            c.percent = own.MulDiv(kPercentOfRaw, fare.Raw());
        // Also reached when the share of the fare rounds to zero, not just when there is no fare.
        if (own > Currency() && c.percent.IsZero() && selling > Currency())
            c.percent = own.MulDiv(kPercentOfRaw, selling.Raw());
        return c;
    }
    // For a fare of 1,000.00 at 2.5 %, 10,000,000 × 25,000 / 100,000,000 gives 2,500 hundredths,
    // or 25.00. A fare of 100.20 gives 250.5 hundredths, which goes to the even 250, or 2.50.
    const Currency base = fare > Currency() ? fare : selling;
    // base × percent / 100 in hundredths, so the one rounding lands on 2 decimals
    const Currency amount = Currency::FromRaw(base.MulDiv(agentPercent.Raw(), 100'000'000).Raw() * 100);
    return {amount, agentPercent, true};
}

QString PercentText(Currency percent)
{
    // 5.00 becomes "5" and 2.50 becomes "2.5". The loop ends once the point is gone, so 10.00
    // stops at "10" and does not lose its own zero.
    QString text = percent.Round(2).ToString(2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

QString EarnedNote(const mdlTicketPostingRead::Line& line, const Commission& c, const QString& customer,
                   const QString& documentNo)
{
    // All five texts go into one arg call, so a percent sign and digit inside a name is not taken
    // for a placeholder.
    QString note = QStringLiteral("Earned %1 (%2%) for %3 on %4 %5")
                       .arg(c.amount.Format(), PercentText(c.percent), line.agentName, line.itemType, line.ticketNo);
    if (!line.paxName.isEmpty())
        note += kDash + line.paxName;
    if (!line.sector.isEmpty())
        note += QLatin1Char(' ') + line.sector;
    if (!customer.isEmpty())
        note += QStringLiteral(" (Customer: ") + customer + QLatin1Char(')');
    // The cut takes from the end, so in an overlong note the invoice number goes first and the
    // amount and agent remain.
    return (note + kDash + QStringLiteral("Invoice ") + documentNo).left(kNotesWidth);
}

bool Run(const QString& sql, const QVariantList& params, QString* error)
{
    return gConn.Execute(sql, params, error);
}

// A write of the commit whose outcome only its commit needs: it goes with the next statement.
bool Defer(const QString& sql, const QVariantList& params, QString* error)
{
    return gConn.ExecuteDeferred(sql, params, error);
}

// A PENDING commission follows its line, and its invoice's day.
bool UpdateCommission(const mdlTicketPostingRead::Line& line, const Commission& c, const QString& note,
                      const QDate& earned, QString* error)
{
    // A row that is PAID, CANCELLED or REVERSED does not match, and the statement then succeeds
    // without changing it.
    return Defer(QStringLiteral("UPDATE tbl_Commission SET BaseAmount = ?, CommissionPercent = ?, CommissionAmount = ?, "
                              "Notes = ?, EarnedDate = ? WHERE TenantID = ? AND SourceType = ? AND SourceID = ? "
                              "AND Status = 'PENDING'"),
               {QVariant::fromValue(line.marketFare), QVariant::fromValue(c.percent.ToColumn2()),
                QVariant::fromValue(c.amount.ToColumn2()), note, db::DateText(earned), gTenantID, kSource, line.itemId},
               error);
}

// The new commissions of the invoice, in one statement, earned on the invoice's day (the
// day its ledger rows carry), whenever it is committed.
class NewCommissions {
public:
    explicit NewCommissions(const QDate& earned) : m_earned(db::DateText(earned)) {}
    void Add(const mdlTicketPostingRead::Line& line, const Commission& c, const QString& note, const QString& documentNo)
    {
        // Eleven placeholders and the fixed PENDING make up the twelve columns named in Write; the
        // values below must keep that order.
        m_marks << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, 'PENDING', ?, ?)");
        m_params << gTenantID << gBranchID << line.agentId << kSource << line.itemId
                 << (documentNo + QLatin1Char('/') + line.ticketNo).left(kRefNoWidth)
                 << QVariant::fromValue(line.marketFare) << QVariant::fromValue(c.percent.ToColumn2())
                 << QVariant::fromValue(c.amount.ToColumn2()) << m_earned << note;
    }
    bool Write(QString* error) const
    {
        // An invoice without new commissions is a success with no statement sent, as VALUES needs
        // at least one row.
        return m_marks.isEmpty()
               || Defer(QStringLiteral("INSERT INTO tbl_Commission (TenantID, BranchID, PartyID, SourceType, SourceID, "
                                     "SourceRefNo, BaseAmount, CommissionPercent, CommissionAmount, Status, EarnedDate, "
                                     "Notes) VALUES ")
                          + m_marks.join(QStringLiteral(", ")),
                      m_params, error);
    }

private:
    const QString m_earned;
    QStringList m_marks;
    QVariantList m_params;
};

// A derived commission becomes the line's, and its profit follows.
bool TakeDerived(mdlTicketPostingRead::Line& line, Currency amount, QString* error)
{
    // With a price of 1,220.00, a cost of 1,150.00 and a derived 25.00, the profit becomes 45.00.
    // The line in memory takes the amount too, so code using the invoice afterwards sees what the
    // table will hold.
    const Currency profit = line.sellingPrice - line.supplierAmount - amount;
    line.agentCommission = amount;
    return Defer(QStringLiteral("UPDATE tbl_TicketItem SET AgentCommission = ?, Profit = ? WHERE ItemID = ? AND TenantID = ?"),
               {QVariant::fromValue(amount), QVariant::fromValue(profit.ToColumn2()), line.itemId, gTenantID}, error);
}

} // namespace

bool RecordAgentCommissions(mdlTicketPostingRead::Invoice& invoice, QString* error)
{
    // Pointers into the caller's invoice, so a derived commission reaches it; they hold as long as
    // the list of lines is not resized here.
    QList<mdlTicketPostingRead::Line*> agentLines;
    for (mdlTicketPostingRead::Line& line : invoice.lines)
        if (line.agentId > 0 && line.agentIsTenants)
            agentLines.append(&line);
    // Rows are written in ascending line id, whatever order the lines arrived in.
    std::sort(agentLines.begin(), agentLines.end(), [](const auto* a, const auto* b) { return a->itemId < b->itemId; });
    NewCommissions added(invoice.date);
    for (mdlTicketPostingRead::Line* line : agentLines) {
        const Commission c = Work(line->agentCommission, line->agentCommissionGiven, line->marketFare, line->sellingPrice, line->agentPercent);
        if (c.amount <= Currency())
            continue;
        // Precedes the commission row, and applies to derived amounts alone: a line's own
        // commission is already stored with it.
        if (c.derived && !TakeDerived(*line, c.amount, error))
            return false;
        const QString note = EarnedNote(*line, c, invoice.customerName, invoice.documentNo);
        // Lines without a row are gathered for the single INSERT after the loop; the others are
        // updated one by one.
        if (line->commissionRows == 0)
            added.Add(*line, c, note, invoice.documentNo);
        else if (!UpdateCommission(*line, c, note, invoice.date, error))
            return false;
    }
    return added.Write(error);
}

// Works through the invoice's PENDING and PAID commissions in id order. Those already CANCELLED or
// REVERSED are not selected, so a second run finds nothing to reverse again.
bool ReverseAgentCommissions(int invoiceID, const QString& newStatus, const QString& documentNo, QString* error)
{
    // A paid commission is carried by the posting when its line, still live, names the
    // same agent with a commission and the invoice's TICKET_INV rows credit that agent.
    auto rs = gConn.Query(
        QStringLiteral("SELECT c.CommissionID, c.PartyID, c.Status, COALESCE(c.CommissionAmount, 0) AS CommissionAmount, "
                       "COALESCE(p.PartyName, '') AS PartyName, CASE WHEN COALESCE(i.IsDeleted, 0) = 0 "
                       "AND i.AgentPartyID = c.PartyID AND i.AgentCommission > 0 AND EXISTS (SELECT 1 FROM tbl_Ledger l "
                       "WHERE l.TenantID = c.TenantID AND l.RefType = 'TICKET_INV' AND l.RefID = i.InvoiceID "
                       "AND l.PartyID = c.PartyID AND l.Credit > 0) THEN 1 ELSE 0 END AS Posted "
                       "FROM tbl_Commission c JOIN tbl_TicketItem i ON i.ItemID = c.SourceID AND i.TenantID = c.TenantID "
                       "LEFT JOIN tbl_Party p ON p.PartyID = c.PartyID AND p.TenantID = c.TenantID "
                       "WHERE c.TenantID = ? AND c.SourceType = ? AND i.InvoiceID = ? AND c.Status IN ('PENDING', 'PAID') "
                       "ORDER BY c.CommissionID"),
        {gTenantID, kSource, invoiceID}, error);
    if (!rs)
        return false;
    // The C locale keeps the month name in English whatever the user's settings.
    const QString today = QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
    const QString why = QStringLiteral(" on %1 due to %2 of invoice %3").arg(today, newStatus, documentNo);
    for (; !rs->Eof(); rs->MoveNext()) {
        const int id = rs->Int(QStringLiteral("CommissionID"));
        const bool paid = rs->Text(QStringLiteral("Status")) == QLatin1String("PAID");
        // A pending commission was never paid out and needs no ledger rows. For a paid one that
        // the posting does not carry, this pair takes the amount back.
        if (paid && rs->Int(QStringLiteral("Posted")) == 0) {
            const Currency amount = rs->Money(QStringLiteral("CommissionAmount"));
            const QString narration = QStringLiteral("REVERSED commission (%1 %2) - %3 - %4")
                                          .arg(newStatus, documentNo, rs->Text(QStringLiteral("PartyName")), amount.Format());
            if (!PostCommissionReversal(rs->Int(QStringLiteral("PartyID")), id, documentNo, amount,
                                                          narration, error))
                return false;
        }
        // A paid commission becomes REVERSED even when its reversal posted nothing for want of an
        // account head.
        const QString status = paid ? QStringLiteral("REVERSED") : QStringLiteral("CANCELLED");
        const QString note = (paid ? QStringLiteral(" | Reversed") : QStringLiteral(" | Cancelled")) + why;
        // The reason is appended to the existing note and the whole cut to its first 500
        // characters, so with a long note part of the reason may be lost.
        if (!Run(QStringLiteral("UPDATE tbl_Commission SET Status = ?, Notes = SUBSTR(COALESCE(Notes, '') || ?, 1, 500) "
                                "WHERE CommissionID = ? AND TenantID = ?"),
                 {status, note, id, gTenantID}, error))
            return false;
    }
    return true;
}

int CommissionHead()
{
    // Finds the head by its code and creates it under expenses when absent, so the first use needs
    // no setup.
    return mdlLedgerLookup::GetOrCreateAccountHead(QStringLiteral("TKT_AGENT_COMM"),
                                                   QStringLiteral("Agent Commission Expense"), QStringLiteral("EXPENSES"));
}

} // namespace mdlTicketCommission
