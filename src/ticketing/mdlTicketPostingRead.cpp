/*
 * Loads an invoice, its customer, the tenant's ticket heads and its live lines with one joined
 * query. The result has one row a line with the invoice's own columns repeated, so those are taken
 * from the first row and the loop then collects the lines. Missing numbers and names come out as 0
 * and blank, which the posting code reads as "none".
 */
#include "mdlTicketPostingRead.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlTicketPostingRead {

namespace {

// Builds a subselect that relies on the outer query naming the invoice table `v`. MIN keeps it to
// one value when a code is used twice: heads 12 and 30 give 12. The code is put into the SQL text
// itself, so it has to be a fixed word like those ReadInvoice passes.
QString TenantHead(const char* code)
{
    return QStringLiteral("(SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h WHERE h.TenantID = v.TenantID "
                          "AND h.AccountCode = '%1')")
        .arg(QLatin1String(code));
}

} // namespace

std::optional<Invoice> ReadInvoice(int invoiceID, QString* error)
{
    // Cleared first because an empty error together with nullopt means "no such invoice"; a text
    // left from an earlier call would turn that into a failed read. The pointer must not be null.
    error->clear();
    // The deleted-line test belongs in the join: in the WHERE clause it would not keep out an
    // invoice without lines, but one whose lines are all deleted would vanish. Each joined party
    // must be of the invoice's tenant, so a foreign id gives a blank name and head 0; AgentFound
    // tells that case from a line's plain agent id. AgentCommissionGiven is read apart because
    // COALESCE makes an empty commission and a typed 0 look alike.
    auto rs = gConn.Query(
        QStringLiteral(
            "SELECT COALESCE(v.DocumentNo, '') AS DocumentNo, v.DocumentDate, COALESCE(v.CustomerPartyID, 0) AS CustomerPartyID, "
            "COALESCE(c.PartyName, '') AS CustomerName, COALESCE(c.AccountHeadID, 0) AS CustomerHead, "
            "%1 AS SalesHead, %2 AS CostHead, %3 AS CommissionHead, "
            "i.ItemID, COALESCE(i.ItemType, '') AS StoredType, COALESCE(i.ItemType, 'TICKET') AS ItemType, "
            "COALESCE(i.TicketNo, '') AS TicketNo, COALESCE(i.Remarks, '') AS Remarks, COALESCE(i.PaxName, '') AS PaxName, "
            "COALESCE(i.Sector, '') AS Sector, COALESCE(i.SupplierPartyID, 0) AS SupplierPartyID, "
            "COALESCE(s.PartyName, '') AS SupplierName, COALESCE(s.AccountHeadID, 0) AS SupplierHead, "
            "COALESCE(i.AgentPartyID, 0) AS AgentPartyID, COALESCE(a.PartyID, 0) AS AgentFound, "
            "COALESCE(a.PartyName, '') AS AgentName, COALESCE(a.AccountHeadID, 0) AS AgentHead, "
            "COALESCE(a.CommissionPercent, 0) AS CommissionPercent, COALESCE(i.MarketFare, 0) AS MarketFare, "
            "COALESCE(i.SellingPrice, 0) AS SellingPrice, COALESCE(i.SupplierAmount, 0) AS SupplierAmount, "
            "COALESCE(i.AgentCommission, 0) AS AgentCommission, "
            "CASE WHEN i.AgentCommission IS NULL THEN 0 ELSE 1 END AS AgentCommissionGiven, "
            "(SELECT COUNT(*) FROM tbl_Commission m WHERE m.TenantID = v.TenantID AND m.SourceType = 'TICKET_ITEM' "
            "AND m.SourceID = i.ItemID) AS CommissionRows "
            "FROM tbl_TicketInvoice v "
            "LEFT JOIN tbl_Party c ON c.PartyID = v.CustomerPartyID AND c.TenantID = v.TenantID "
            "LEFT JOIN tbl_TicketItem i ON i.InvoiceID = v.InvoiceID AND i.TenantID = v.TenantID "
            "AND COALESCE(i.IsDeleted, 0) = 0 "
            "LEFT JOIN tbl_Party s ON s.PartyID = i.SupplierPartyID AND s.TenantID = v.TenantID "
            "LEFT JOIN tbl_Party a ON a.PartyID = i.AgentPartyID AND a.TenantID = v.TenantID "
            "WHERE v.InvoiceID = ? AND v.TenantID = ? ORDER BY i.LineNo1, i.ItemID")
            .arg(TenantHead("TKT_SALES"), TenantHead("TKT_COST"), TenantHead("TKT_AGENT_COMM")),
        {invoiceID, gTenantID}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    Invoice invoice;
    invoice.documentNo = rs->Text(QStringLiteral("DocumentNo"));
    const QDate date = rs->Date(QStringLiteral("DocumentDate"));
    // Ledger rows take this date, so an invoice without a valid one is posted under today's.
    invoice.date = date.isValid() ? date : QDate::currentDate();
    // Read before the loop moves on, while the first row is current; an invoice with three lines
    // repeats these values in three rows.
    invoice.customerId = rs->Int(QStringLiteral("CustomerPartyID"));
    invoice.customerName = rs->Text(QStringLiteral("CustomerName"));
    invoice.customerHead = rs->Int(QStringLiteral("CustomerHead"));
    invoice.salesHead = rs->Int(QStringLiteral("SalesHead"));
    invoice.costHead = rs->Int(QStringLiteral("CostHead"));
    invoice.commissionHead = rs->Int(QStringLiteral("CommissionHead"));
    for (; !rs->Eof(); rs->MoveNext()) {
        // The left join still returns one row when no line matches, with ItemID null. Without this
        // test the invoice would gain an empty line counted as a ticket.
        if (rs->Int(QStringLiteral("ItemID")) <= 0)
            continue; // an invoice without live lines
        // Appended in the query's order, line number and then item id, which is also the order in
        // which the ledger rows are gathered.
        invoice.lines.append({.itemId = rs->Int(QStringLiteral("ItemID")),
                              .storedType = rs->Text(QStringLiteral("StoredType")),
                              .itemType = rs->Text(QStringLiteral("ItemType")),
                              .ticketNo = rs->Text(QStringLiteral("TicketNo")),
                              .remarks = rs->Text(QStringLiteral("Remarks")),
                              .paxName = rs->Text(QStringLiteral("PaxName")),
                              .sector = rs->Text(QStringLiteral("Sector")),
                              .supplierId = rs->Int(QStringLiteral("SupplierPartyID")),
                              .supplierName = rs->Text(QStringLiteral("SupplierName")),
                              .supplierHead = rs->Int(QStringLiteral("SupplierHead")),
                              .agentId = rs->Int(QStringLiteral("AgentPartyID")),
                              .agentIsTenants = rs->Int(QStringLiteral("AgentFound")) > 0,
                              .agentName = rs->Text(QStringLiteral("AgentName")),
                              .agentHead = rs->Int(QStringLiteral("AgentHead")),
                              .agentPercent = rs->Money(QStringLiteral("CommissionPercent")),
                              .marketFare = rs->Money(QStringLiteral("MarketFare")),
                              .sellingPrice = rs->Money(QStringLiteral("SellingPrice")),
                              .supplierAmount = rs->Money(QStringLiteral("SupplierAmount")),
                              .agentCommission = rs->Money(QStringLiteral("AgentCommission")),
                              .agentCommissionGiven = rs->Int(QStringLiteral("AgentCommissionGiven")) == 1,
                              .commissionRows = rs->Int(QStringLiteral("CommissionRows"))});
    }
    return invoice;
}

} // namespace mdlTicketPostingRead
