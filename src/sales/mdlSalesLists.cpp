/*
 * Reads stored sales documents for two lists, both built from the same base columns, customer join
 * and row reader. The quotation list is fetched whole up to its limit, while the invoice list is
 * counted and summed first and then read in windows. Conditions are added to the SQL together with
 * their values, so placeholders and values must stay in the same order. Both return no value when
 * the read fails, which differs from a list without rows.
 */
#include "sales/mdlSalesLists.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/RecordsetRows.h"
#include "core/db/SqlText.h"

namespace mdlSalesLists {

namespace {

// What both lists show, then what the one list shows besides: a column a list leaves out is
// not fetched, and its field stays empty.
QString ListColumns(const QString& ownColumns)
{
    return QStringLiteral("i.InvoiceID, i.InvoiceNo, i.InvoiceDate, p.PartyName, i.Total, "
                          "COALESCE(i.Status, 'DRAFT') AS Status, ")
        + ownColumns;
}

// The left join keeps a document whose customer row is gone, with no name; matching the tenant too
// keeps out another tenant's party.
const QString kCustomerJoin =
    QStringLiteral("LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerID AND p.TenantID = i.TenantID ");

Row RowOf(const db::Recordset& rs)
{
    Row row;
    row.invoiceId = rs.Int(QStringLiteral("InvoiceID"));
    row.number = rs.Text(QStringLiteral("InvoiceNo"));
    // Ten characters hold yyyy-mm-dd, so a time stored behind the date is dropped.
    row.date = rs.Text(QStringLiteral("InvoiceDate")).left(10);
    row.customer = rs.Text(QStringLiteral("PartyName"));
    row.subTotal = rs.Money(QStringLiteral("SubTotal"));
    row.tax = rs.Money(QStringLiteral("TaxAmount"));
    row.total = rs.Money(QStringLiteral("Total"));
    row.paid = rs.Money(QStringLiteral("AmountPaid"));
    row.status = rs.Text(QStringLiteral("Status"));
    row.paymentStatus = rs.Text(QStringLiteral("PaymentStatus"));
    row.poNumber = rs.Text(QStringLiteral("PONumber"));
    row.notes = rs.Text(QStringLiteral("Notes"));
    return row;
}

} // namespace

std::optional<QList<Row>> QuotationRows(const QuotationFilter& filter, QString* error)
{
    QString sql = QStringLiteral("SELECT ") + ListColumns(QStringLiteral("i.Notes")) + QStringLiteral(" FROM tbl_SalesInvoice i ")
        + kCustomerJoin + QStringLiteral("WHERE i.TenantID = ? AND i.InvoiceType = ? AND i.InvoiceDate >= ? AND i.InvoiceDate <= ?");
    // Both dates are always bound here, unlike in the invoice list, where an invalid date means no
    // bound.
    QVariantList params{gTenantID, filter.docType.toUpper(), db::DateText(filter.from), db::DateText(filter.to)};
    if (!filter.status.isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(i.Status, '') = ?");
        params << filter.status;
    }
    if (const QString search = filter.search.trimmed(); !search.isEmpty()) {
        sql += QStringLiteral(" AND (i.InvoiceNo LIKE ? ESCAPE '\\' OR COALESCE(p.PartyName, '') LIKE ? ESCAPE '\\')");
        // The same pattern is bound twice, for the number and for the name; the backslash named in
        // ESCAPE lets a typed % or _ be matched as itself.
        const QString pattern = db::ContainsPattern(search);
        params << pattern << pattern;
    }
    // The highest ids come first, so when more than the limit match, it is the older entries that
    // fall away.
    sql += QStringLiteral(" ORDER BY i.InvoiceID DESC LIMIT %1").arg(kQuotationListLimit);
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    QList<Row> rows;
    rows.reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext())
        rows << RowOf(*rs);
    return rows;
}

std::optional<InvoiceList> InvoiceRows(const InvoiceFilter& filter, QString* error)
{
    QString where = QStringLiteral("WHERE i.TenantID = ?");
    db::WindowedQuery query;
    query.columns = ListColumns(QStringLiteral("i.SubTotal, i.TaxAmount, i.AmountPaid, i.PaymentStatus, i.PONumber"));
    query.params = {gTenantID};
    if (filter.from.isValid()) {
        where += QStringLiteral(" AND i.InvoiceDate >= ?");
        query.params << db::DateText(filter.from);
    }
    if (filter.to.isValid()) {
        where += QStringLiteral(" AND i.InvoiceDate <= ?");
        query.params << db::DateText(filter.to);
    }
    // One filter value covers two columns: PAID and PARTIAL test the payment state, any other
    // value the document status, where a missing one counts as DRAFT just as it is shown.
    const QString status = filter.status.toUpper();
    if (status == QLatin1String("PAID") || status == QLatin1String("PARTIAL")) {
        where += QStringLiteral(" AND i.PaymentStatus = ?");
        query.params << status;
    } else if (!status.isEmpty()) {
        where += QStringLiteral(" AND COALESCE(i.Status, 'DRAFT') = ?");
        query.params << status;
    }
    if (filter.customerId > 0) {
        where += QStringLiteral(" AND i.CustomerID = ?");
        query.params << filter.customerId;
    }
    query.from = QStringLiteral("FROM tbl_SalesInvoice i ") + kCustomerJoin + where;
    // The count and sum leave out the customer join because every condition names a column of `i`.
    // A condition on the customer's name would need the join here as well.
    query.countFrom = QStringLiteral("FROM tbl_SalesInvoice i ") + where;
    // The id settles the order within one date, so rows keep their place from one window to the
    // next.
    query.order = QStringLiteral("i.InvoiceDate DESC, i.InvoiceID DESC");
    query.totals = QStringLiteral("SUM(i.Total) AS Total");
    InvoiceList list;
    db::Recordset counted;
    if (!db::WindowedRowsOf<Row>(std::move(query), RowOf, &list.rows, error, &counted))
        return std::nullopt;
    // This sum comes from the counting read and covers every matching document, not just the rows
    // fetched so far.
    list.total = counted.Money(QStringLiteral("Total"));
    return list;
}

} // namespace mdlSalesLists
