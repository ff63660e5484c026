/*
 * Reads ticket invoices, their lines and the pick lists around them, and writes nothing. Each
 * query is bound to gTenantID, and its rows are copied into plain structs or list items, except
 * for LoadLine, which hands back the recordset itself. The summary lookups and the outstanding
 * list share the customer join and the paid columns, so both show the same customer name and
 * payment figures for an invoice. Functions with an `error` parameter pass it to the query; the
 * others give the same empty result for a failure as for no data.
 */
#include "mdlTicketInvoiceRead.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTicketInvoiceState.h"

namespace mdlTicketInvoiceRead {

namespace {

const QString kCustomerName = QStringLiteral("COALESCE(p.PartyName, '-') AS PartyName");
// Expects the invoice table under the alias v. The left join keeps an invoice whose customer row
// is missing, and its name then reads "-".
const QString kCustomerJoin
    = QStringLiteral(" LEFT JOIN tbl_Party p ON p.PartyID = v.CustomerPartyID AND p.TenantID = v.TenantID ");

// `condition` is put into the SQL as it stands and must hold exactly one placeholder, which `key`
// fills after the tenant. Callers pass constant text and leave user input to `key`.
std::optional<Summary> FindWhere(const QString& condition, const QVariant& key, QString* error)
{
    // A null or empty Status reads as DRAFT and the rest is upper-cased, so callers can compare it
    // with the status words directly. If several invoices match, the lowest InvoiceID wins.
    auto rs = gConn.Query(QStringLiteral("SELECT v.InvoiceID, COALESCE(v.DocumentNo, '') AS DocumentNo, "
                                         "COALESCE(v.CustomerPartyID, 0) AS CustomerPartyID, ")
                              + kCustomerName
                              + QStringLiteral(", UPPER(COALESCE(NULLIF(v.Status, ''), 'DRAFT')) AS Status, "
                                               "COALESCE(v.TotalSelling, 0) AS TotalSelling, ")
                              + mdlTicketInvoiceState::PaidColumns(QStringLiteral("v")) + QStringLiteral(" FROM tbl_TicketInvoice v") + kCustomerJoin
                              + QStringLiteral("WHERE v.TenantID = ? AND ") + condition
                              + QStringLiteral(" ORDER BY v.InvoiceID LIMIT 1"),
                          {gTenantID, key}, error);
    // Nullopt covers both a failed query and no match; only `error` can tell them apart.
    if (!rs || rs->Eof())
        return std::nullopt;
    return Summary{.invoiceID = rs->Int(QStringLiteral("InvoiceID")),
                   .documentNo = rs->Text(QStringLiteral("DocumentNo")),
                   .customerName = rs->Text(QStringLiteral("PartyName")),
                   .customerPartyID = rs->Int(QStringLiteral("CustomerPartyID")),
                   .status = rs->Text(QStringLiteral("Status")),
                   .total = rs->Money(QStringLiteral("TotalSelling")),
                   .settled = rs->Money(QStringLiteral("Settled")),
                   .applied = rs->Money(QStringLiteral("Applied")),
                   .received = rs->Money(QStringLiteral("Received"))};
}

// The SQL must name its columns ID and Name. A failed query gives an empty list, just like one
// without rows.
mdlComboData::Items ReadItems(const QString& sql, const QVariantList& params)
{
    mdlComboData::Items items;
    auto rs = gConn.Query(sql, params);
    for (; rs && !rs->Eof(); rs->MoveNext())
        items.append({rs->Int(QStringLiteral("ID")), rs->Text(QStringLiteral("Name"))});
    return items;
}

} // namespace

std::optional<Header> LoadHeader(int invoiceID)
{
    // Ids below 1 stand for an invoice not yet saved, so they are answered without a query.
    if (invoiceID < 1)
        return std::nullopt;
    // Only a null Status becomes DRAFT here; an empty or lower-case one comes back as stored,
    // unlike in FindWhere.
    auto rs = gConn.Query(QStringLiteral("SELECT DocumentNo, DocumentDate, CustomerPartyID, ReferenceNo, Narration, "
                                         "InvoiceFootnote, PrePrinted, COALESCE(Status, 'DRAFT') AS Status "
                                         "FROM tbl_TicketInvoice WHERE InvoiceID = ? AND TenantID = ?"),
                          {invoiceID, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return Header{.documentNo = rs->Text(QStringLiteral("DocumentNo")),
                  .documentDate = rs->Date(QStringLiteral("DocumentDate")),
                  .customerPartyID = rs->Int(QStringLiteral("CustomerPartyID")),
                  .referenceNo = rs->Text(QStringLiteral("ReferenceNo")),
                  .narration = rs->Text(QStringLiteral("Narration")),
                  .footnote = rs->Text(QStringLiteral("InvoiceFootnote")),
                  .prePrinted = rs->Bool(QStringLiteral("PrePrinted")),
                  .status = rs->Text(QStringLiteral("Status"))};
}

bool LoadLines(int invoiceID, QList<Line>* lines, QString* error)
{
    // Cleared before the query, so a failure never leaves the lines of an earlier invoice in the
    // list.
    lines->clear();
    // Lines without a number count as 0 and come first; ItemID settles ties, so the order is the
    // same on every load. Deleted lines are left out, as they are from the invoice totals.
    auto rs = gConn.Query(
        QStringLiteral("SELECT ItemID, UPPER(COALESCE(ItemType, 'TICKET')) AS ItemType, TicketNo, PaxName, Sector, "
                       "Remarks, SupplierAmount, Profit, SellingPrice, COALESCE(Status, 'SOLD') AS Status "
                       "FROM tbl_TicketItem WHERE InvoiceID = ? AND TenantID = ? AND COALESCE(IsDeleted, 0) = 0 "
                       "ORDER BY COALESCE(LineNo1, 0), ItemID"),
        {invoiceID, gTenantID}, error);
    // False means the query failed; an invoice without lines returns true with an empty list.
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        lines->append({.itemID = rs->Int(QStringLiteral("ItemID")),
                       .itemType = rs->Text(QStringLiteral("ItemType")),
                       .ticketNo = rs->Text(QStringLiteral("TicketNo")),
                       .paxName = rs->Text(QStringLiteral("PaxName")),
                       .sector = rs->Text(QStringLiteral("Sector")),
                       .remarks = rs->Text(QStringLiteral("Remarks")),
                       .cost = rs->Money(QStringLiteral("SupplierAmount")),
                       .profit = rs->Money(QStringLiteral("Profit")),
                       .selling = rs->Money(QStringLiteral("SellingPrice")),
                       .status = rs->Text(QStringLiteral("Status"))});
    return true;
}

// Unlike LoadLines, this also finds a deleted line. An unknown id still gives a recordset, but one
// already at its end, so callers must test Eof before reading a value.
std::optional<db::Recordset> LoadLine(int itemID, QString* error)
{
    return gConn.Query(QStringLiteral("SELECT * FROM tbl_TicketItem WHERE ItemID = ? AND TenantID = ?"),
                       {itemID, gTenantID}, error);
}

mdlComboData::Items ListParties(PartyRole role)
{
    // The role picks one of three constant columns; nothing typed reaches the statement.
    const char* flag = role == PartyRole::Customer ? "IsCustomer" : role == PartyRole::Supplier ? "IsSupplier" : "IsAgent";
    // A null IsActive counts as active, so only parties explicitly switched off are missing from
    // the list.
    return ReadItems(QStringLiteral("SELECT PartyID AS ID, COALESCE(PartyName, '') AS Name FROM tbl_Party "
                                    "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 AND %1 = 1 ORDER BY PartyName")
                         .arg(QLatin1String(flag)),
                     {gTenantID});
}

mdlComboData::Items ListAirlines()
{
    // Includes the airlines shared by all tenants, whose TenantID is null. Joining text with a
    // null gives null, so each part has its own COALESCE: code XX without a name shows as "XX - "
    // instead of an empty label.
    return ReadItems(QStringLiteral("SELECT AirlineID AS ID, COALESCE(AirlineCode, '') || ' - ' || COALESCE(AirlineName, '') "
                                    "AS Name FROM tbl_Airline WHERE (TenantID = ? OR TenantID IS NULL) "
                                    "AND COALESCE(IsActive, 1) = 1 ORDER BY AirlineName"),
                     {gTenantID});
}

std::optional<Contact> PartyContact(int partyID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT PartyName, Email FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                          {partyID, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    // The address is trimmed, so one made of blanks comes back empty and a plain isEmpty test is
    // enough.
    return Contact{rs->Text(QStringLiteral("PartyName")), rs->Text(QStringLiteral("Email")).trimmed()};
}

std::optional<Summary> FindInvoice(int invoiceID, QString* error)
{
    return FindWhere(QStringLiteral("v.InvoiceID = ?"), invoiceID, error);
}

std::optional<Summary> FindInvoiceByNo(const QString& documentNo, QString* error)
{
    // Blanks around the typed number and its letter case do not matter: " inv-12 " finds INV-12.
    return FindWhere(QStringLiteral("UPPER(v.DocumentNo) = UPPER(?)"), documentNo.trimmed(), error);
}

QString CreditNoteNo(int creditNoteID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT CreditNoteNo FROM tbl_CreditNote WHERE CreditNoteID = ? AND TenantID = ?"),
                          {creditNoteID, gTenantID});
    // Empty when the note does not exist, belongs to another tenant or could not be read.
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("CreditNoteNo")) : QString();
}

bool ListOutstanding(const QDate& from, const QDate& to, int customerID, QList<Outstanding>* rows, QString* error)
{
    rows->clear();
    // Lines are counted in a subquery, not through a join, which would repeat the invoice once for
    // each line. The status test is exact, so a null or lower-case Status keeps an invoice off the
    // list, while a null IsCancelled counts as not cancelled.
    QString sql = QStringLiteral("SELECT v.InvoiceID, COALESCE(v.DocumentNo, '') AS DocumentNo, v.DocumentDate, ")
                  + kCustomerName
                  + QStringLiteral(", (SELECT COUNT(*) FROM tbl_TicketItem i WHERE i.InvoiceID = v.InvoiceID "
                                   "AND i.TenantID = v.TenantID AND COALESCE(i.IsDeleted, 0) = 0) AS Items, "
                                   "COALESCE(v.TotalSelling, 0) AS TotalSelling, v.Status, ")
                  + mdlTicketInvoiceState::PaidColumns(QStringLiteral("v")) + QStringLiteral(" FROM tbl_TicketInvoice v") + kCustomerJoin
                  + QStringLiteral("WHERE v.TenantID = ? AND COALESCE(v.IsCancelled, 0) = 0 "
                                   "AND v.Status IN ('SOLD', 'PARTIAL') AND v.DocumentDate >= ? AND v.DocumentDate < ?");
    // Both days are included: the upper bound is the day after `to`, compared with less-than, so a
    // document stored with a time on the last day still counts. For 1 to 31 May the bounds are 1
    // May and 1 June.
    QVariantList params{gTenantID, db::DateText(from), db::DateText(to.addDays(1))};
    // A customer id of 0 or less means all customers. The condition and its value are both added
    // last, which keeps placeholders and parameters in step.
    if (customerID > 0) {
        sql += QStringLiteral(" AND v.CustomerPartyID = ?");
        params << customerID;
    }
    sql += QStringLiteral(" ORDER BY v.DocumentDate DESC, v.InvoiceID DESC");
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Outstanding row{.invoiceID = rs->Int(QStringLiteral("InvoiceID")),
                              .documentNo = rs->Text(QStringLiteral("DocumentNo")),
                              .documentDate = rs->Date(QStringLiteral("DocumentDate")),
                              .customerName = rs->Text(QStringLiteral("PartyName")),
                              .items = rs->Int(QStringLiteral("Items")),
                              .total = rs->Money(QStringLiteral("TotalSelling")),
                              .settled = rs->Money(QStringLiteral("Settled")),
                              .applied = rs->Money(QStringLiteral("Applied")),
                              .received = rs->Money(QStringLiteral("Received")),
                              .status = rs->Text(QStringLiteral("Status"))};
        // The balance is worked out from the row just read, so settled invoices are dropped here
        // and not in the SQL. Rounding to two places comes first: a remainder of 0.004 becomes 0
        // and is left out, 0.01 stays, and an overpaid invoice with a negative balance is left out
        // too.
        if (row.Balance().Round(2) > Currency())
            rows->append(row);
    }
    return true;
}

} // namespace mdlTicketInvoiceRead
