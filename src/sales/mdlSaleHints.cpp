#include "mdlSaleHints.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlStockMovement.h"
#include "services/mdlSettings.h"
#include <QRegularExpression>
#include <QStringBuilder>

namespace mdlSaleHints {

namespace {

// The invoices both readings count, for a header aliased h.
// The columns are compared as they are, so their case-blind collation holds.
const QString kCounted = QStringLiteral("h.TenantID = ? AND (h.InvoiceType IS NULL OR h.InvoiceType = 'TAX') "
                                        "AND (h.Status IS NULL OR h.Status NOT IN ('VOID', 'CANCELLED'))");

// The newest counted sale of a product, for everyone or (with the last mark bound) one customer.
// Built once: the hint is read on every product the entry picks.
const QString& LastSaleSql(bool forCustomer)
{
    static const auto text = [](bool customer) {
        return QStringLiteral("SELECT 1 AS LastSaleFound, h.InvoiceDate AS LastSaleDate, h.InvoiceNo AS LastSaleNo, "
                              "l.Quantity AS LastSaleQuantity, l.UnitPrice AS LastSalePrice "
                              "FROM tbl_SalesInvoiceLine l JOIN tbl_SalesInvoice h ON h.InvoiceID = l.InvoiceID "
                              "WHERE l.ProductID = ? AND %1%2 ORDER BY h.InvoiceDate DESC, h.InvoiceID DESC LIMIT 1")
            .arg(kCounted, customer ? QStringLiteral(" AND h.CustomerID = ?") : QString());
    };
    static const QString anyone = text(false);
    static const QString customer = text(true);
    return forCustomer ? customer : anyone;
}

constexpr int kDefaultTermDays = 30;

} // namespace

QString GetLastSaleHint(int productId, int customerId)
{
    if (productId <= 0)
        return {};
    QVariantList params;
    const QString sql = QStringLiteral("SELECT * FROM (SELECT 1 AS Asked) a ") + LastSaleJoin(productId, customerId, &params);
    auto rs = gConn.Query(sql, params);
    return rs && !rs->Eof() ? LastSaleHintOf(*rs, customerId) : QString();
}

QString LastSaleJoin(int productId, int customerId, QVariantList* params)
{
    const bool forCustomer = customerId >= 1;
    *params << productId << gTenantID;
    if (forCustomer)
        *params << customerId;
    return QStringLiteral("LEFT JOIN (%1) ls ON 1 = 1").arg(LastSaleSql(forCustomer));
}

QString LastSaleHintOf(const db::Recordset& row, int customerId)
{
    if (row.IsNull(QStringLiteral("LastSaleFound")))
        return {};
    const QDate day = row.Date(QStringLiteral("LastSaleDate"));
    // One allocation for the whole text.
    return (customerId >= 1 ? QStringLiteral("Last sale to this customer: ") : QStringLiteral("Last sale: "))
        % db::DateText(day) % QStringLiteral("  Qty ")
        % mdlStockMovement::QuantityText(row.Money(QStringLiteral("LastSaleQuantity")).Round(2)) % QStringLiteral(" @ ")
        % row.Money(QStringLiteral("LastSalePrice")).Format() % QStringLiteral("  (") % row.Text(QStringLiteral("LastSaleNo"))
        % QLatin1Char(')');
}

std::optional<Currency> GetCustomerOutstanding(int customerId)
{
    if (customerId <= 0)
        return Currency();
    // What the ledger holds on the party: its openings, invoices, receipts on account and credit
    // notes alike. A party without a head of its own is only in its invoices.
    auto rs = gConn.Query(QStringLiteral("SELECT CASE WHEN COALESCE(p.AccountHeadID, 0) > 0 THEN "
                                         "(SELECT COALESCE(SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)), 0) "
                                         "FROM tbl_Ledger l WHERE l.TenantID = p.TenantID AND l.PartyID = p.PartyID) "
                                         "ELSE (SELECT COALESCE(SUM(COALESCE(h.BalanceAmount, "
                                         "COALESCE(h.Total, 0) - COALESCE(h.AmountPaid, 0))), 0) "
                                         "FROM tbl_SalesInvoice h WHERE %1 AND h.CustomerID = p.PartyID) END AS Owed "
                                         "FROM tbl_Party p WHERE p.PartyID = ? AND p.TenantID = ?")
                              .arg(kCounted),
                          {gTenantID, customerId, gTenantID});
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Currency() : Currency::FromVariant(rs->Value(0));
}

QDate DueDate(const QDate& invoiceDate)
{
    static const QRegularExpression kDays(QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch days = kDays.match(mdlSettings::GetSetting(QStringLiteral("SALES_PAYMENT_TERMS"), 0));
    return invoiceDate.addDays(days.hasMatch() ? days.captured(1).toInt() : kDefaultTermDays);
}

} // namespace mdlSaleHints
