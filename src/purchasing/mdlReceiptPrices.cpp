/*
 * Carries the costs of a goods receipt into the price fields of its products. ReadReceipt loads
 * the lines and winds each product's stock back to what it was before the receipt;
 * ApplyGrnPriceUpdates then replays the lines in order, and ApplyLine changes the product's state
 * in memory and notes each change. WriteChanges finally stores the end state and the noted
 * history. The receipt must already be in stock when this runs, since its lines are subtracted
 * from the stock that is read.
 */
#include "mdlReceiptPrices.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlStockMovement.h"
#include <QHash>

namespace mdlReceiptPrices {

namespace {

// Stored as the reference type of each history row, beside the receipt's id.
const QString kGrnRef = QStringLiteral("GRN");

// Cost plus the margin in percent, then half up to two decimals.
Currency PriceFromMargin(const Currency& cost, const Currency& marginPct)
{
    // Raw values count ten-thousandths, so 1000000 is 100 percent. A margin of 25 has the raw
    // value 250000, giving cost times 1.25: 10.50 becomes 13.125 and is rounded to 13.13.
    return cost.MulDiv(1000000 + marginPct.Raw(), 1000000).Round(2, Currency::Rounding::HalfAwayFromZero);
}

QString Shown(const Currency& value)
{
    // Used for the history texts only; comparisons and the product update work with the values as
    // they are held.
    return value.Round(2, Currency::Rounding::HalfAwayFromZero).ToString(2);
}

// A product's price fields as the receipt's lines leave them, with the changes in their order.
struct ProductState {
    // ReadReceipt fills the fields from here down to the stock value by position, so a field added
    // or moved here must be matched there. The change flags after them start false by default.
    bool autoCost = true;
    bool autoAverage = true;
    bool autoSelling = false;
    Currency margin;
    Currency lastPrice;
    Currency average;
    Currency salesPrice;
    // The stock's quantity and value as its rows hold them, the line at hand included.
    Currency onHand;
    Currency value;
    // Once set, a flag stays set for the rest of the receipt, so WriteChanges knows which columns
    // to store whichever line changed them.
    bool costChanged = false;
    bool averageChanged = false;
    bool priceChanged = false;
};

struct PriceChange {
    int productId = 0;
    QString changeType;
    QString field;
    Currency oldValue;
    Currency newValue;
};

// The quantity is above 0 by the time a line is kept, but the unit cost may still be 0.
struct ReceiptLine {
    int productId = 0;
    Currency quantity;
    Currency unitCost;
};

// One line against the product's values as the earlier lines left them, its stock included.
void ApplyLine(const ReceiptLine& line, ProductState* p, QList<PriceChange>* changes)
{
    const auto change = [&](const QString& type, const QString& field, Currency* value, const Currency& newValue,
                            bool* changed) {
        // The old value has to be recorded before it is overwritten. A last price going from 10 to
        // 12 and then to 11 leaves two history entries, 10 to 12 and 12 to 11, while the product
        // is updated once, to 11.
        changes->append({line.productId, type, field, *value, newValue});
        *value = newValue;
        *changed = true;
    };
    const QString post = QStringLiteral("GRN_POST");
    if (p->autoCost && p->lastPrice != line.unitCost)
        change(post, QStringLiteral("LastPurchasePrice"), &p->lastPrice, line.unitCost, &p->costChanged);
    // The average the stock rows take: their value, each line adding its own rounded to the
    // cent, over their quantity.
    if (p->autoAverage) {
        // With stock at or below zero after the line there is no quantity to average over, so the
        // line's own cost becomes the average.
        const Currency newAverage =
            p->onHand > Currency() ? mdlStockMovement::RowAverage(p->value, p->onHand) : line.unitCost;
        if (newAverage != p->average)
            change(post, QStringLiteral("AverageCost"), &p->average, newAverage, &p->averageChanged);
    }
    if (p->margin > Currency() && p->autoSelling) {
        // The margin is put on this line's cost, not on the average, so the last costed line of a
        // product decides its selling price.
        const Currency newPrice = PriceFromMargin(line.unitCost, p->margin);
        if (newPrice != p->salesPrice)
            change(QStringLiteral("GRN_POST_MARGIN"), QStringLiteral("SalesPrice"), &p->salesPrice, newPrice,
                   &p->priceChanged);
    }
}

struct Receipt {
    QList<ReceiptLine> lines; // of the tenant's products
    QHash<int, ProductState> products;
};

// The receipt's lines with their products' price fields and the stock of each in every branch,
// in one read; nothing when the receipt is not the current tenant's.
std::optional<Receipt> ReadReceipt(int grnId, QString* error)
{
    // The left joins keep a receipt without lines as one row with a null line id, which tells it
    // apart from a receipt that does not exist. The accepted quantity counts before the received
    // one. The tenant is bound first for the stock subquery, then the receipt, then the tenant
    // again.
    auto rs = gConn.Query(QStringLiteral("SELECT l.GRNLineID, l.ProductID, COALESCE(l.QuantityAccepted, l.QuantityReceived, 0) "
                                         "AS Qty, COALESCE(l.UnitCost, 0) AS UnitCost, p.ProductID AS OwnProduct, "
                                         "p.AutoUpdateCost, p.AutoUpdateAvgCost, p.AutoUpdateSellingPrice, p.ProfitMarginPct, "
                                         "p.LastPurchasePrice, p.AverageCost, p.SalesPrice, s.OnHand, s.StockValue "
                                         "FROM tbl_GoodsReceiptNote g "
                                         "LEFT JOIN tbl_GoodsReceiptNoteLine l ON l.GRNID = g.GRNID "
                                         "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = g.TenantID "
                                         "LEFT JOIN (SELECT ProductID, SUM(QuantityOnHand) AS OnHand, "
                                         "SUM(StockValue) AS StockValue FROM tbl_Stock WHERE TenantID = ? "
                                         "GROUP BY ProductID) s ON s.ProductID = l.ProductID "
                                         "WHERE g.GRNID = ? AND g.TenantID = ? ORDER BY l.GRNLineID"),
                          {gTenantID, grnId, gTenantID}, error);
    if (rs && rs->Eof())
        *error = QStringLiteral("Goods receipt %1 not found").arg(grnId);
    if (!rs || rs->Eof())
        return std::nullopt;
    Receipt receipt;
    for (; !rs->Eof(); rs->MoveNext()) {
        if (rs->IsNull(QStringLiteral("GRNLineID")))
            continue;
        const ReceiptLine line{rs->Int(QStringLiteral("ProductID")), rs->Money(QStringLiteral("Qty")),
                               rs->Money(QStringLiteral("UnitCost"))};
        if (line.productId <= 0 || line.quantity <= Currency())
            continue;
        // The stock already holds the receipt: what was there before it is that less its lines.
        if (!receipt.products.contains(line.productId))
            receipt.products.insert(line.productId,
                                    {rs->Bool(QStringLiteral("AutoUpdateCost"), true),
                                     rs->Bool(QStringLiteral("AutoUpdateAvgCost"), true),
                                     rs->Bool(QStringLiteral("AutoUpdateSellingPrice"), false),
                                     rs->Money(QStringLiteral("ProfitMarginPct")),
                                     rs->Money(QStringLiteral("LastPurchasePrice")),
                                     rs->Money(QStringLiteral("AverageCost")), rs->Money(QStringLiteral("SalesPrice")),
                                     Currency::FromVariant(rs->Value(QStringLiteral("OnHand"))),
                                     Currency::FromVariant(rs->Value(QStringLiteral("StockValue")))});
        ProductState& before = receipt.products[line.productId];
        // Every line of the product is taken off, leaving the stock before the receipt. With 30 on
        // hand worth 360 and lines of 10 at 12 and 10 at 14, this ends at 10 worth 100; the replay
        // then gives averages of 220 / 20 = 11 and 360 / 30 = 12.
        before.onHand -= line.quantity;
        before.value -= mdlStockMovement::MovementValue(line.quantity, line.unitCost);
        // A line whose product is not the tenant's own is left out of the replay, so it changes no
        // price.
        if (!rs->IsNull(QStringLiteral("OwnProduct")))
            receipt.lines << line;
    }
    return receipt;
}

// The changed fields of every product in one statement, their history rows in another.
bool WriteChanges(const QHash<int, ProductState>& products, const QList<PriceChange>& changes, int grnId,
                  QString* error)
{
    if (changes.isEmpty())
        return true;
    const QString now = db::NowText();
    // The time comes first because its mark stands in the SET part, ahead of the VALUES rows; the
    // tenant goes last for the WHERE.
    QVariantList params{now};
    qsizetype rows = 0;
    for (auto it = products.cbegin(); it != products.cend(); ++it) {
        const ProductState& p = *it;
        if (!p.costChanged && !p.averageChanged && !p.priceChanged)
            continue;
        // Seven values per product, in the order the statement reads them as column1 to column7:
        // the id, then each price followed by its flag.
        params << it.key() << QVariant::fromValue(p.lastPrice) << int(p.costChanged) << QVariant::fromValue(p.average)
               << int(p.averageChanged) << QVariant::fromValue(p.salesPrice) << int(p.priceChanged);
        ++rows;
    }
    params << gTenantID;
    QVariantList history;
    for (const PriceChange& c : changes)
        history << gTenantID << c.productId << now << c.changeType << c.field << Shown(c.oldValue) << Shown(c.newValue)
                << kGrnRef << grnId << gUserID;
    // A field whose flag is 0 keeps what the row holds. The history insert runs only if this
    // update succeeded.
    return gConn.Execute(QStringLiteral("UPDATE tbl_Product SET "
                                        "LastPurchasePrice = CASE WHEN v.column3 = 1 THEN v.column2 ELSE LastPurchasePrice END, "
                                        "PurchasePrice = CASE WHEN v.column3 = 1 THEN v.column2 ELSE PurchasePrice END, "
                                        "LastPurchaseDate = CASE WHEN v.column3 = 1 THEN ? ELSE LastPurchaseDate END, "
                                        "AverageCost = CASE WHEN v.column5 = 1 THEN v.column4 ELSE AverageCost END, "
                                        "SalesPrice = CASE WHEN v.column7 = 1 THEN v.column6 ELSE SalesPrice END "
                                        "FROM (VALUES %1) AS v WHERE tbl_Product.ProductID = v.column1 "
                                        "AND tbl_Product.TenantID = ?")
                             .arg(db::ValueRows(rows, 7)),
                         params, error)
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_PriceChangeHistory (TenantID, ProductID, ChangeDate, ChangeType, "
                                        "FieldName, OldValue, NewValue, ReferenceType, ReferenceID, CreatedBy) VALUES ")
                             + db::ValueRows(changes.size(), 10),
                         history, error);
}

} // namespace

bool ApplyGrnPriceUpdates(int grnId, QString* error)
{
    // Standing alone it is a transaction of its own; in the post's, that one holds it.
    std::optional<db::Transaction> tx;
    if (gConn.TransactionDepth() == 0)
        tx.emplace(gConn);
    if (tx && !tx->Active()) {
        *error = gConn.LastError();
        return false;
    }
    std::optional<Receipt> receipt = ReadReceipt(grnId, error);
    if (!receipt)
        return false;
    QList<PriceChange> changes;
    for (const ReceiptLine& line : receipt->lines) {
        ProductState& product = receipt->products[line.productId];
        // The stock moves on even for a line without cost. Such a line changes no price itself,
        // but a later costed line of the same product averages over its quantity too.
        product.onHand += line.quantity;
        product.value += mdlStockMovement::MovementValue(line.quantity, line.unitCost);
        if (line.unitCost > Currency())
            ApplyLine(line, &product, &changes);
    }
    if (!WriteChanges(receipt->products, changes, grnId, error))
        return false;
    // Inside a caller's transaction nothing is committed here; the caller's commit decides whether
    // the prices stay.
    if (!tx || tx->Commit())
        return true;
    *error = gConn.LastError();
    return false;
}

} // namespace mdlReceiptPrices
