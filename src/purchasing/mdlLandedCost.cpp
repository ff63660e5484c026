/*
 * Spreads an extra cost of a purchase order over its lines in proportion to their value or
 * quantity. The guards run first; then one transaction checks the order, reads its lines, stores
 * the cost row and adds each line's share. The weights of all the lines are summed before any
 * share is worked out, since the sum is the divisor. Posting a goods receipt later reads the
 * accumulated shares into the value of stock.
 */
#include "purchasing/mdlLandedCost.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QList>

namespace mdlLandedCost {

namespace {

struct OrderLine {
    int id = 0;
    Currency quantity;
    Currency price;
};

Allocation Refuse(const QString& text, QString* message)
{
    *message = text;
    return Allocation::Refused;
}

// The line's weight in hundred-millionths (quantity times price) or ten-thousandths.
__int128 Weight(const OrderLine& line, bool byQuantity)
{
    // For 2 units at 5.00 and 10 at 1.00, a cost of 12.00 splits 6.00 and 6.00 by value, but 2.00
    // and 10.00 by quantity. Only the ratio to the basis matters, so the two scales must not be
    // mixed in one run.
    return byQuantity ? static_cast<__int128>(line.quantity.Raw())
                      : static_cast<__int128>(line.quantity.Raw()) * line.price.Raw();
}

// amount * weight / basis in ten-thousandths, halves away from zero.
Currency Share(Currency amount, __int128 weight, __int128 basis)
{
    // Needs 128 bits: a cost of 10,000.00 on 100 units at 50.00 gives 5e19 in raw units, past the
    // 64-bit range. The basis must be above zero, which the caller checks.
    const __int128 n = static_cast<__int128>(amount.Raw()) * weight;
    __int128 q = n / basis;
    const __int128 r = n % basis;
    // Division truncates toward zero and the remainder takes the sign of n, hence the absolute
    // value. With 10.00 over weights 2 and 1, the raw quotients 66666 and 33333 become 66667 and
    // 33333, that is 6.6667 and 3.3333.
    if (2 * (r < 0 ? -r : r) >= basis)
        q += n < 0 ? -1 : 1;
    return Currency::FromRaw(static_cast<int64_t>(q));
}

std::optional<QList<OrderLine>> ReadLines(int purchaseOrderID, QString* error)
{
    // A null quantity or price reads as zero, so by value such a line weighs nothing and gets no
    // share.
    auto rs = gConn.Query(QStringLiteral("SELECT l.POLineID, COALESCE(l.QuantityOrdered, 0) AS Quantity, "
                                         "COALESCE(l.UnitPrice, 0) AS UnitPrice FROM tbl_PurchaseOrderLine l "
                                         "JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = l.PurchaseOrderID "
                                         "WHERE l.PurchaseOrderID = ? AND o.TenantID = ? ORDER BY l.POLineID"),
                          {purchaseOrderID, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    QList<OrderLine> lines;
    for (; !rs->Eof(); rs->MoveNext())
        lines << OrderLine{rs->Int(QStringLiteral("POLineID")), rs->Money(QStringLiteral("Quantity")),
                           rs->Money(QStringLiteral("UnitPrice"))};
    return lines;
}

} // namespace

Allocation AllocateLandedCost(int purchaseOrderID, Currency amount, const QString& method, const QString& costType,
                              const QString& notes, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PURCHASEORDER_EDIT")))
        return Refuse(mdlPermission::RefusedWithRight(QStringLiteral("No permission to edit purchase orders"),
                                                      QStringLiteral("PURCHASEORDER_EDIT")),
                      message);
    if (purchaseOrderID <= 0)
        return Refuse(QStringLiteral("Pick a PO first."), message);
    if (amount <= Currency())
        return Refuse(QStringLiteral("Amount must be positive."), message);
    if (costType.trimmed().isEmpty())
        return Refuse(QStringLiteral("Choose a cost type."), message);
    QString error;
    // Reads `error` when called, falling back to the connection's last error if the failed step
    // left no text.
    const auto fail = [&] {
        return Refuse(QStringLiteral("AllocateLandedCost error: ") + (error.isEmpty() ? gConn.LastError() : error),
                      message);
    };
    db::Transaction tx(gConn);
    auto order = gConn.Query(QStringLiteral("SELECT COUNT(*) AS N FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ? "
                                            "AND TenantID = ?"),
                             {purchaseOrderID, gTenantID}, &error);
    if (!tx.Active() || !order)
        return fail();
    // An order without lines also gives an empty list below, so only this count tells it from a
    // missing order, which must not get a cost row.
    if (order->Int(QStringLiteral("N")) == 0)
        return Refuse(QStringLiteral("Purchase order not found."), message);
    const std::optional<QList<OrderLine>> lines = ReadLines(purchaseOrderID, &error);
    if (!lines
        || !gConn.Execute(QStringLiteral("INSERT INTO tbl_LandedCost (TenantID, PurchaseOrderID, CostType, CostAmount, "
                                         "AllocationMethod, Notes, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {gTenantID, purchaseOrderID, costType, QVariant::fromValue(amount), method, notes.trimmed(),
                           gUserID, db::NowText()},
                          &error))
        return fail();
    const bool byQuantity = method.trimmed().toUpper() == QLatin1String("BYQTY");
    __int128 basis = 0;
    for (const OrderLine& line : *lines)
        basis += Weight(line, byQuantity);
    // Without lines, or with all weights zero, there is nothing to divide by; the cost row is
    // still committed.
    if (basis > 0)
        for (const OrderLine& line : *lines) {
            const Currency share = Share(amount, Weight(line, byQuantity), basis);
            // Shares add up over repeated calls: a line holding 4.00 that gets 6.00 more ends at
            // 10.00.
            if (!share.IsZero()
                && !gConn.Execute(QStringLiteral("UPDATE tbl_PurchaseOrderLine SET AllocatedLandedCost = "
                                                 "COALESCE(AllocatedLandedCost, 0) + ? WHERE POLineID = ? "
                                                 "AND PurchaseOrderID IN (SELECT o.PurchaseOrderID FROM "
                                                 "tbl_PurchaseOrder o WHERE o.PurchaseOrderID = ? AND o.TenantID = ?)"),
                                  {QVariant::fromValue(share), line.id, purchaseOrderID, gTenantID}, &error))
                return fail();
        }
    if (!tx.Commit())
        return fail();
    return basis > 0 ? Allocation::Spread : Allocation::Recorded;
}

} // namespace mdlLandedCost
