#include "mdlTicketList.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketItem.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"

namespace mdlTicketList {

bool Row::Counts() const
{
    const QString upper = status.toUpper();
    return upper == mdlTicketInvoice::kSold || upper == mdlTicketInvoice::kPaid;
}

bool ListTicketInvoices(const Filter& filter, QList<Row>* rows, QString* error)
{
    rows->clear();
    QString where = QStringLiteral("v.TenantID = ?");
    QVariantList params{gTenantID};
    if (filter.from.isValid()) {
        where += QStringLiteral(" AND v.DocumentDate >= ?");
        params << db::DateText(filter.from);
    }
    if (filter.to.isValid()) {
        // Half-open, so any time of the To day counts.
        where += QStringLiteral(" AND v.DocumentDate < ?");
        params << db::DateText(filter.to.addDays(1));
    }
    if (filter.customerID > 0) {
        where += QStringLiteral(" AND v.CustomerPartyID = ?");
        params << filter.customerID;
    }
    if (!filter.status.isEmpty() && filter.status != QLatin1String("ALL")) {
        where += QStringLiteral(" AND v.Status = ?");
        params << filter.status;
    }
    const QString search = filter.search.trimmed();
    if (!search.isEmpty()) {
        // A ticket number is found however it was typed, here or when kept.
        where += QStringLiteral(" AND (v.DocumentNo LIKE ? ESCAPE '\\' OR v.ReferenceNo LIKE ? ESCAPE '\\' OR EXISTS "
                                "(SELECT 1 FROM tbl_TicketItem s "
                                "WHERE s.InvoiceID = v.InvoiceID AND s.TenantID = v.TenantID AND (%1 LIKE ? "
                                "ESCAPE '\\' "
                                "OR s.PaxName LIKE ? ESCAPE '\\' OR s.PNRNo LIKE ? ESCAPE '\\' OR s.Remarks LIKE ? "
                                "ESCAPE '\\' OR s.Sector LIKE ? ESCAPE '\\' "
                                "OR s.ItemType LIKE ? ESCAPE '\\')))")
                     .arg(mdlTicketItem::TicketNumberKeySql(QStringLiteral("s.TicketNo")));
        const QString pattern = db::ContainsPattern(search);
        const QString ticket = mdlTicketItem::TicketNumberKey(search);
        params << pattern << pattern << (ticket.isEmpty() ? pattern : db::ContainsPattern(ticket));
        for (int i = 0; i < 5; ++i)
            params << pattern;
    }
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

std::optional<QList<RepeatedTicket>> ListRepeatedTickets(QString* error)
{
    auto rs = gConn.Query(
        QStringLiteral("WITH issued AS (SELECT %1 AS TicketKey, COALESCE(v.DocumentNo, '') AS DocumentNo, v.DocumentDate "
                       "FROM tbl_TicketItem i JOIN tbl_TicketInvoice v ON v.InvoiceID = i.InvoiceID "
                       "AND v.TenantID = i.TenantID WHERE i.TenantID = ? AND COALESCE(i.IsDeleted, 0) = 0 "
                       "AND COALESCE(v.Status, '') <> 'VOIDED') "
                       "SELECT TicketKey, DocumentNo, DocumentDate FROM issued WHERE TicketKey <> '' AND TicketKey IN "
                       "(SELECT TicketKey FROM issued GROUP BY TicketKey HAVING COUNT(*) > 1) "
                       "ORDER BY TicketKey, DocumentDate, DocumentNo")
            .arg(mdlTicketItem::TicketNumberKeySql(QStringLiteral("i.TicketNo"))),
        {gTenantID}, error);
    if (!rs)
        return std::nullopt;
    QList<RepeatedTicket> tickets;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("TicketKey"));
        if (tickets.isEmpty() || tickets.last().ticketNo != key)
            tickets.append({.ticketNo = key});
        RepeatedTicket& ticket = tickets.last();
        const QString invoice = rs->Text(QStringLiteral("DocumentNo"));
        if (!ticket.invoices.contains(invoice))
            ticket.invoices << invoice;
        const QDate day = rs->Date(QStringLiteral("DocumentDate"));
        if (day.isValid()) {
            if (!ticket.first.isValid())
                ticket.first = day;
            ticket.last = day;
        }
    }
    return tickets;
}

} // namespace mdlTicketList
