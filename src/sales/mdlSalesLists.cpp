#include "sales/mdlSalesLists.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"

namespace mdlSalesLists {

namespace {

// What both lists show, then what the one list shows besides: a column a list leaves out is
// not fetched, and its field stays empty.
QString ListSql(const QString& ownColumns)
{
    return QStringLiteral("SELECT i.InvoiceID, i.InvoiceNo, i.InvoiceDate, p.PartyName, i.Total, "
                          "COALESCE(i.Status, 'DRAFT') AS Status, ")
        + ownColumns
        + QStringLiteral(" FROM tbl_SalesInvoice i LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerID "
                         "AND p.TenantID = i.TenantID WHERE i.TenantID = ?");
}

std::optional<QList<Row>> ReadRows(const QString& sql, const QVariantList& params, QString* error)
{
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    QList<Row> rows;
    rows.reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        // Filled in place: a list can hold every document of the tenant.
        Row& row = rows.emplace_back();
        row.invoiceId = rs->Int(QStringLiteral("InvoiceID"));
        row.number = rs->Text(QStringLiteral("InvoiceNo"));
        row.date = rs->Text(QStringLiteral("InvoiceDate")).left(10);
        row.customer = rs->Text(QStringLiteral("PartyName"));
        row.subTotal = rs->Money(QStringLiteral("SubTotal"));
        row.tax = rs->Money(QStringLiteral("TaxAmount"));
        row.total = rs->Money(QStringLiteral("Total"));
        row.paid = rs->Money(QStringLiteral("AmountPaid"));
        row.status = rs->Text(QStringLiteral("Status"));
        row.paymentStatus = rs->Text(QStringLiteral("PaymentStatus"));
        row.poNumber = rs->Text(QStringLiteral("PONumber"));
        row.notes = rs->Text(QStringLiteral("Notes"));
    }
    return rows;
}

} // namespace

std::optional<QList<Row>> QuotationRows(const QuotationFilter& filter, QString* error)
{
    QString sql = ListSql(QStringLiteral("i.Notes")) + QStringLiteral(" AND i.InvoiceType = ? AND i.InvoiceDate >= ? AND i.InvoiceDate <= ?");
    QVariantList params{gTenantID, filter.docType.toUpper(), db::DateText(filter.from), db::DateText(filter.to)};
    if (!filter.status.isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(i.Status, '') = ?");
        params << filter.status;
    }
    if (const QString search = filter.search.trimmed(); !search.isEmpty()) {
        sql += QStringLiteral(" AND (i.InvoiceNo LIKE ? ESCAPE '\\' OR COALESCE(p.PartyName, '') LIKE ? ESCAPE '\\')");
        const QString pattern = db::ContainsPattern(search);
        params << pattern << pattern;
    }
    sql += QStringLiteral(" ORDER BY i.InvoiceID DESC LIMIT %1").arg(kQuotationListLimit);
    return ReadRows(sql, params, error);
}

std::optional<QList<Row>> InvoiceRows(const InvoiceFilter& filter, QString* error)
{
    QString sql = ListSql(QStringLiteral("i.SubTotal, i.TaxAmount, i.AmountPaid, i.PaymentStatus, i.PONumber"));
    QVariantList params{gTenantID};
    if (filter.from.isValid()) {
        sql += QStringLiteral(" AND i.InvoiceDate >= ?");
        params << db::DateText(filter.from);
    }
    if (filter.to.isValid()) {
        sql += QStringLiteral(" AND i.InvoiceDate <= ?");
        params << db::DateText(filter.to);
    }
    const QString status = filter.status.toUpper();
    if (status == QLatin1String("PAID") || status == QLatin1String("PARTIAL")) {
        sql += QStringLiteral(" AND i.PaymentStatus = ?");
        params << status;
    } else if (!status.isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(i.Status, 'DRAFT') = ?");
        params << status;
    }
    if (filter.customerId > 0) {
        sql += QStringLiteral(" AND i.CustomerID = ?");
        params << filter.customerId;
    }
    sql += QStringLiteral(" ORDER BY i.InvoiceDate DESC, i.InvoiceID DESC");
    return ReadRows(sql, params, error);
}

} // namespace mdlSalesLists
