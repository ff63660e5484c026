/*
 * Works out what a supplier charges, line by line, and adds the lines up for a whole receipt.
 * GrnBill feeds each accepted line to LineBill and sums the already rounded results, so the total
 * agrees with the lines to the cent.
 */
#include "inventory/mdlPurchaseBill.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlPurchaseBill {

namespace {

// A percentage as a fraction of a million (Currency keeps ten-thousandths).
constexpr int64_t kWhole = 1'000'000;

} // namespace

Bill& Bill::operator+=(const Bill& other)
{
    gross += other.gross;
    discount += other.discount;
    net += other.net;
    tax += other.tax;
    return *this;
}

Bill LineBill(const Currency& quantity, const Currency& unitPrice, const Currency& discountPercent,
              const Currency& taxRate)
{
    Bill bill;
    // Raw values count ten-thousandths, hence 10000 here and kWhole for percentages: 10 % is
    // 100000 of 1000000. Example: 3 at 9.99 less 10 %, taxed at 20 %, gives gross 29.97, net
    // 26.973 rounded to 26.97, discount 3.00 and tax 5.394 rounded to 5.39.
    bill.gross = unitPrice.MulDiv(quantity.Raw(), 10000).ToColumn2();
    bill.net = bill.gross.MulDiv(kWhole - discountPercent.Raw(), kWhole).ToColumn2();
    bill.discount = bill.gross - bill.net;
    bill.tax = bill.net.MulDiv(taxRate.Raw(), kWhole).ToColumn2();
    return bill;
}

std::optional<Bill> GrnBill(int grnId, QString* error)
{
    // The outer join keeps receipt lines that have no order line; their price, discount and tax
    // count as 0.
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(l.QuantityAccepted, 0) AS Quantity, "
                                         "COALESCE(o.UnitPrice, 0) AS UnitPrice, "
                                         "COALESCE(o.DiscountPercent, 0) AS DiscountPercent, "
                                         "COALESCE(o.TaxRate, 0) AS TaxRate "
                                         "FROM tbl_GoodsReceiptNote g JOIN tbl_GoodsReceiptNoteLine l ON l.GRNID = g.GRNID "
                                         "LEFT JOIN tbl_PurchaseOrderLine o ON o.POLineID = l.POLineID "
                                         "WHERE g.GRNID = ? AND g.TenantID = ? ORDER BY l.GRNLineID"),
                          {grnId, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    Bill bill;
    for (; !rs->Eof(); rs->MoveNext())
        bill += LineBill(rs->Money(QStringLiteral("Quantity")), rs->Money(QStringLiteral("UnitPrice")),
                         rs->Money(QStringLiteral("DiscountPercent")), rs->Money(QStringLiteral("TaxRate")));
    return bill;
}

} // namespace mdlPurchaseBill
