#include "sales/mdlSalesLists.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlSalesLists {

namespace {

const QString kColumns = QStringLiteral(
    "SELECT i.InvoiceID, i.InvoiceNo, i.InvoiceDate, p.PartyName, i.SubTotal, i.TaxAmount, i.Total, i.AmountPaid, "
    "COALESCE(i.Status, 'DRAFT') AS Status, i.PaymentStatus, i.PONumber, i.Notes FROM tbl_SalesInvoice i "
    "LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerID AND p.TenantID = i.TenantID WHERE i.TenantID = ?");

std::optional<QList<Row>> ReadRows(const QString& sql, const QVariantList& params, QString* error)
{
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    QList<Row> rows;
    rows.reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int(QStringLiteral("InvoiceID")), rs->Text(QStringLiteral("InvoiceNo")),
                     rs->Text(QStringLiteral("InvoiceDate")).left(10), rs->Text(QStringLiteral("PartyName")),
                     rs->Money(QStringLiteral("SubTotal")), rs->Money(QStringLiteral("TaxAmount")),
                     rs->Money(QStringLiteral("Total")), rs->Money(QStringLiteral("AmountPaid")),
                     rs->Text(QStringLiteral("Status")), rs->Text(QStringLiteral("PaymentStatus")),
                     rs->Text(QStringLiteral("PONumber")), rs->Text(QStringLiteral("Notes"))});
    return rows;
}

} // namespace

std::optional<QList<Row>> QuotationRows(const QuotationFilter& filter, QString* error)
{
    QString sql = kColumns + QStringLiteral(" AND i.InvoiceType = ? AND i.InvoiceDate >= ? AND i.InvoiceDate <= ?");
    QVariantList params{gTenantID, filter.docType.toUpper(), db::DateText(filter.from), db::DateText(filter.to)};
    if (!filter.status.isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(i.Status, '') = ?");
        params << filter.status;
    }
    if (const QString search = filter.search.trimmed(); !search.isEmpty()) {
        sql += QStringLiteral(" AND (i.InvoiceNo LIKE ? OR COALESCE(p.PartyName, '') LIKE ?)");
        const QString pattern = QLatin1Char('%') + search + QLatin1Char('%');
        params << pattern << pattern;
    }
    sql += QStringLiteral(" ORDER BY i.InvoiceID DESC LIMIT %1").arg(kQuotationListLimit);
    return ReadRows(sql, params, error);
}

std::optional<QList<Row>> InvoiceRows(const InvoiceFilter& filter, QString* error)
{
    QString sql = kColumns;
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
