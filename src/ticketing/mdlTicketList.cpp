/*
 * Reads ticket invoices for display, one row per invoice, and finds ticket numbers used more than
 * once. ListTicketInvoices builds its condition piece by piece from the filter, while
 * ListRepeatedTickets works in two reads: the first finds the repeated numbers of a period, the
 * second fetches the invoices carrying them. Both read within the current tenant and report a
 * failed read apart from an empty result.
 */
#include "mdlTicketList.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketItem.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"

namespace mdlTicketList {

bool Row::Counts() const
{
    // Upper case makes a status stored as "Paid" count like "PAID".
    const QString upper = status.toUpper();
    return upper == mdlTicketInvoice::kSold || upper == mdlTicketInvoice::kPaid;
}

bool ListTicketInvoices(const Filter& filter, QList<Row>* rows, QString* error)
{
    // Emptied before the read, so a failed read leaves no rows of an earlier call behind.
    rows->clear();
    // Marks are bound by position: every condition added below must append its values in the same
    // order as its question marks.
    QString where = QStringLiteral("v.TenantID = ?");
    QVariantList params{gTenantID};
    if (filter.from.isValid()) {
        where += QStringLiteral(" AND v.DocumentDate >= ?");
        params << db::DateText(filter.from);
    }
    if (filter.to.isValid()) {
        // Half-open, so any time of the To day counts.
        where += QStringLiteral(" AND v.DocumentDate < ?");
        // A To date of 31 March becomes "before 1 April", which keeps an invoice stored with 31
        // March 18:00.
        params << db::DateText(filter.to.addDays(1));
    }
    if (filter.customerID > 0) {
        where += QStringLiteral(" AND v.CustomerPartyID = ?");
        params << filter.customerID;
    }
    // Only "ALL" in capitals lifts the condition; another spelling is compared as a status.
    if (!filter.status.isEmpty() && filter.status != QLatin1String("ALL")) {
        where += QStringLiteral(" AND v.Status = ?");
        params << filter.status;
    }
    const QString search = filter.search.trimmed();
    if (!search.isEmpty()) {
        // A ticket number is found however it was typed, here or when kept.
        where += QStringLiteral(" AND (v.DocumentNo LIKE ? ESCAPE '\\' OR v.ReferenceNo LIKE ? ESCAPE '\\' OR EXISTS "
                                "(SELECT 1 FROM tbl_TicketItem s "
                                "WHERE s.InvoiceID = v.InvoiceID AND s.TenantID = v.TenantID AND (s.TicketNo LIKE ? "
                                "ESCAPE '\\' "
                                "OR s.PaxName LIKE ? ESCAPE '\\' OR s.PNRNo LIKE ? ESCAPE '\\' OR s.Remarks LIKE ? "
                                "ESCAPE '\\' OR s.Sector LIKE ? ESCAPE '\\' "
                                "OR s.ItemType LIKE ? ESCAPE '\\')))");
        const QString pattern = db::ContainsPattern(search);
        const QString ticket = mdlTicketItem::TicketNumberKey(search);
        // The third mark belongs to the ticket number and takes the search text in the form ticket
        // numbers are kept in. When that form is empty, the text as typed is used instead.
        params << pattern << pattern << (ticket.isEmpty() ? pattern : db::ContainsPattern(ticket));
        // Five marks remain after number, reference and ticket: passenger, PNR, remarks, sector
        // and item type. A column added to the search needs one more value here.
        for (int i = 0; i < 5; ++i)
            params << pattern;
    }
    // The left join keeps invoices without a customer in the list. Undated invoices come last, and
    // the id settles the order within one date.
    auto rs = gConn.Query(
        QStringLiteral("SELECT v.InvoiceID, COALESCE(v.DocumentNo, '') AS DocumentNo, v.DocumentDate, "
                       "COALESCE(p.PartyName, '-') AS PartyName, "
                       "(SELECT COUNT(*) FROM tbl_TicketItem i WHERE i.InvoiceID = v.InvoiceID AND i.TenantID = v.TenantID "
                       "AND COALESCE(i.IsDeleted, 0) = 0) AS Items, "
                       "COALESCE(v.TotalSelling, 0) AS TotalSelling, COALESCE(v.TotalCost, 0) AS TotalCost, "
                       "COALESCE(v.TotalProfit, 0) AS TotalProfit, COALESCE(v.Status, '') AS Status, "
                       "COALESCE(v.ReferenceNo, '') AS ReferenceNo FROM tbl_TicketInvoice v "
                       "LEFT JOIN tbl_Party p ON p.PartyID = v.CustomerPartyID AND p.TenantID = v.TenantID WHERE ")
            + where + QStringLiteral(" ORDER BY v.DocumentDate DESC NULLS LAST, v.InvoiceID DESC"),
        params, error);
    if (!rs)
        return false;
    rows->reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.invoiceID = rs->Int(QStringLiteral("InvoiceID")),
                      .documentNo = rs->Text(QStringLiteral("DocumentNo")),
                      .documentDate = rs->Date(QStringLiteral("DocumentDate")),
                      .customerName = rs->Text(QStringLiteral("PartyName")),
                      .items = rs->Int(QStringLiteral("Items")),
                      .selling = rs->Money(QStringLiteral("TotalSelling")),
                      .cost = rs->Money(QStringLiteral("TotalCost")),
                      .profit = rs->Money(QStringLiteral("TotalProfit")),
                      .status = rs->Text(QStringLiteral("Status")),
                      .referenceNo = rs->Text(QStringLiteral("ReferenceNo"))});
    return true;
}

std::optional<QList<RepeatedTicket>> ListRepeatedTickets(const QDate& from, const QDate& to, QString* error)
{
    // The period's numbers another live line carries too, each probed by the kept number's
    // index, so the read grows with the period shown, not with the years of tickets.
    const QString live = QStringLiteral("COALESCE(%1.IsDeleted, 0) = 0 AND COALESCE(%2.Status, '') <> 'VOIDED'");
    // The period limits only the first line of a pair; the other may lie on an invoice of any
    // date. The pair is told apart by ItemID, so a number used twice on one invoice is found too.
    // Deleted lines and voided invoices count on neither side.
    auto numbers = gConn.Query(
        QStringLiteral("SELECT DISTINCT s.TicketNo FROM tbl_TicketInvoice sv JOIN tbl_TicketItem s "
                       "ON s.TenantID = sv.TenantID AND s.InvoiceID = sv.InvoiceID "
                       "WHERE sv.TenantID = ? AND sv.DocumentDate >= ? AND sv.DocumentDate < ? AND %1 "
                       "AND COALESCE(s.TicketNo, '') <> '' AND EXISTS (SELECT 1 FROM tbl_TicketItem e "
                       "JOIN tbl_TicketInvoice ev ON ev.InvoiceID = e.InvoiceID AND ev.TenantID = e.TenantID "
                       "WHERE e.TenantID = s.TenantID AND e.TicketNo = s.TicketNo AND e.ItemID <> s.ItemID AND %2) "
                       "ORDER BY s.TicketNo")
            .arg(live.arg(QStringLiteral("s"), QStringLiteral("sv")), live.arg(QStringLiteral("e"), QStringLiteral("ev"))),
        {gTenantID, db::DateText(from), db::DateText(to.addDays(1))}, error);
    if (!numbers)
        return std::nullopt;
    QVariantList params{gTenantID};
    for (; !numbers->Eof(); numbers->MoveNext())
        params << numbers->Text(QStringLiteral("TicketNo"));
    // The tenant is always the first value, so a size of 1 means no repeated number was found.
    // Returning here avoids a second read with an empty IN list.
    if (params.size() == 1)
        return QList<RepeatedTicket>{};
    // No period is applied here, so each number brings its invoices from outside the period as
    // well. Three numbers make four values, hence three marks after the tenant's own.
    auto rs = gConn.Query(
        QStringLiteral("SELECT i.TicketNo AS TicketKey, COALESCE(v.DocumentNo, '') AS DocumentNo, v.DocumentDate "
                       "FROM tbl_TicketItem i JOIN tbl_TicketInvoice v ON v.InvoiceID = i.InvoiceID AND v.TenantID = i.TenantID "
                       "WHERE i.TenantID = ? AND i.TicketNo IN (%1) AND %2 ORDER BY TicketKey, DocumentDate, DocumentNo")
            .arg(db::ValueMarks(params.size() - 1), live.arg(QStringLiteral("i"), QStringLiteral("v"))),
        params, error);
    if (!rs)
        return std::nullopt;
    QList<RepeatedTicket> tickets;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("TicketKey"));
        // Rows arrive sorted by ticket number, so comparing with the last entry is enough to group
        // them. Without that order one number could open several entries.
        if (tickets.isEmpty() || tickets.last().ticketNo != key)
            tickets.append({.ticketNo = key});
        RepeatedTicket& ticket = tickets.last();
        const QString invoice = rs->Text(QStringLiteral("DocumentNo"));
        // Two lines of the same invoice name it once, so a ticket repeated within a single invoice
        // has just one entry here.
        if (!ticket.invoices.contains(invoice))
            ticket.invoices << invoice;
        const QDate day = rs->Date(QStringLiteral("DocumentDate"));
        if (day.isValid()) {
            // Dates rise within a ticket, so the first valid one is the earliest and the last
            // valid one overwrites the rest. Rows dated 3 May, 5 May and 9 May give 3 May and 9
            // May; undated rows change neither.
            if (!ticket.first.isValid())
                ticket.first = day;
            ticket.last = day;
        }
    }
    return tickets;
}

} // namespace mdlTicketList
