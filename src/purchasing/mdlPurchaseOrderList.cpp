/*
 * Reads the tenant's purchase orders into list rows, narrowed by date range, status and supplier.
 * LoadPOList checks the typed dates, adds one condition with its parameter for each filter in use,
 * and works out the received percentage of each order from two sums in the query. On a refusal or
 * a failed read the row list is left empty and the message is filled.
 */
#include "purchasing/mdlPurchaseOrderList.h"
#include "core/base/Session.h"
#include "core/base/TypedDate.h"
#include "core/db/mdlDB.h"
#include "purchasing/mdlPurchase.h"

namespace mdlPurchaseOrderList {

namespace {

// Gives false so that LoadPOList can refuse in one statement; Bound uses it for the text only.
bool Refuse(const QString& text, QString* message)
{
    *message = QStringLiteral("Load error: ") + text;
    return false;
}

// A bound's day, or nothing after a refusal; an empty box is no bound.
std::optional<QDate> Bound(const QString& typed, const QString& name, QString* message)
{
    // An invalid QDate inside the optional means no bound, so callers test the optional first and
    // isValid() after it.
    if (typed.trimmed().isEmpty())
        return QDate();
    const QDate day = TypedDate::ReadDate(typed);
    if (!day.isValid()) {
        Refuse(name + QStringLiteral(" date '") + typed.trimmed() + QStringLiteral("' is not yyyy-mm-dd or dd/mm/yyyy"),
               message);
        return std::nullopt;
    }
    return day;
}

// Ordered and accepted quantities are summed in subqueries of their own; joined directly, two
// order lines and three receipt lines would multiply each other's sums. Cancelled receipts do not
// count. The text ends in its WHERE, so filters can be appended with AND.
const QString kListSql = QStringLiteral(
    "SELECT o.PurchaseOrderID, o.PONo, o.PODate, o.RequiredDate, COALESCE(p.PartyName, '') AS SupplierName, "
    "COALESCE(o.SubTotal, 0) AS SubTotal, COALESCE(o.TaxAmount, 0) AS TaxAmount, COALESCE(o.Total, 0) AS Total, "
    "COALESCE(o.Status, 'DRAFT') AS Status, COALESCE(o.PaymentTerms, '') AS PaymentTerms, "
    "(SELECT SUM(l.QuantityOrdered) FROM tbl_PurchaseOrderLine l WHERE l.PurchaseOrderID = o.PurchaseOrderID) "
    "AS Ordered, "
    "(SELECT SUM(gl.QuantityAccepted) FROM tbl_GoodsReceiptNote g JOIN tbl_GoodsReceiptNoteLine gl "
    "ON gl.GRNID = g.GRNID WHERE g.PurchaseOrderID = o.PurchaseOrderID AND g.TenantID = o.TenantID "
    "AND COALESCE(g.Status, '') <> 'CANCELLED') AS Accepted "
    "FROM tbl_PurchaseOrder o LEFT JOIN tbl_Party p ON p.PartyID = o.SupplierID AND p.TenantID = o.TenantID "
    "WHERE o.TenantID = ?");

} // namespace

bool LoadPOList(const ListFilter& filter, QList<OrderRow>* rows, QString* message)
{
    rows->clear();
    message->clear();
    const std::optional<QDate> from = Bound(filter.fromDate, QStringLiteral("From"), message);
    // The to-date is read only after a good from-date, so the message keeps the first refusal.
    const std::optional<QDate> to = from ? Bound(filter.toDate, QStringLiteral("To"), message) : std::nullopt;
    if (!from || !to)
        return false;
    QString sql = kListSql;
    // Each filter must append its condition and its parameter together, as the marks are filled by
    // position.
    QVariantList params{gTenantID};
    if (from->isValid()) {
        sql += QStringLiteral(" AND o.PODate >= ?");
        params << db::DateText(*from);
    }
    if (to->isValid()) { // orders of the to-date carry no time, or one within the day
        sql += QStringLiteral(" AND o.PODate < ?");
        // A to-date of 31 March asks for dates before 1 April, which keeps an order of 31 March at
        // 15:00.
        params << db::DateText(to->addDays(1));
    }
    // The first entry of kStatusFilters stands for no filter. A null status is matched as DRAFT,
    // the same way the list shows it.
    if (!filter.status.isEmpty() && filter.status != kStatusFilters.first()) {
        sql += QStringLiteral(" AND COALESCE(o.Status, 'DRAFT') = ?");
        params << filter.status;
    }
    if (filter.supplierID > 0) {
        sql += QStringLiteral(" AND o.SupplierID = ?");
        params << filter.supplierID;
    }
    sql += QStringLiteral(" ORDER BY o.PODate DESC, o.PurchaseOrderID DESC");
    QString error;
    auto rs = gConn.Query(sql, params, &error);
    if (!rs)
        return Refuse(error, message);
    for (; !rs->Eof(); rs->MoveNext()) {
        const Currency ordered = rs->Money(QStringLiteral("Ordered"));
        const Currency accepted = rs->Money(QStringLiteral("Accepted"));
        // The values follow the member order of OrderRow. 30 accepted of 40 ordered gives 75.0; an
        // order with nothing ordered gets 0 instead of a division by zero. The percentage is not
        // capped, so accepting more than was ordered shows above 100.
        rows->append({rs->Int(QStringLiteral("PurchaseOrderID")), rs->Text(QStringLiteral("PONo")),
                      rs->Date(QStringLiteral("PODate")), rs->Date(QStringLiteral("RequiredDate")),
                      rs->Text(QStringLiteral("SupplierName")), rs->Money(QStringLiteral("SubTotal")),
                      rs->Money(QStringLiteral("TaxAmount")), rs->Money(QStringLiteral("Total")),
                      ordered > Currency() ? accepted.ToDouble() / ordered.ToDouble() * 100.0 : 0.0,
                      rs->Text(QStringLiteral("Status")), rs->Text(QStringLiteral("PaymentTerms"))});
    }
    return true;
}

} // namespace mdlPurchaseOrderList
