/*
 * Carries the costs of a goods receipt into the products it contains: last purchase price, average
 * cost and selling price, each under its own switch on the product. ApplyGrnPriceUpdates walks the
 * lines in order within one transaction and keeps a running quantity per product, so a second line
 * for the same product builds on the first. ApplyLine rereads the product for each line and writes
 * only values that differ, each with a history row. The stock must already include the receipt
 * when this runs, because its quantities are subtracted again.
 */
#include "inventory/mdlPurchasePriceUpdate_V524.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QHash>

namespace mdlPurchasePriceUpdate_V524 {

namespace {

const QString kGrnRef = QStringLiteral("GRN");

struct ReceiptLine {
    int productId = 0;
    Currency quantity;
    Currency unitCost;
};

// (onHand x average + quantity x cost) / (onHand + quantity) at four places, half to even.
Currency WeightedAverage(const Currency& onHand, const Currency& average, const Currency& quantity,
                         const Currency& cost)
{
    // Products of two raw values can exceed 64 bits, hence the wider type. Raw times raw divided
    // by raw is raw again, so no rescaling is needed. Example: 10 on hand at 2.00 and 5 received
    // at 3.00 give 3500000000 / 150000 = 23333 and a remainder, that is 2.3333. The caller must
    // ensure that onHand plus quantity is above 0.
    const __int128 numerator =
        static_cast<__int128>(onHand.Raw()) * average.Raw() + static_cast<__int128>(quantity.Raw()) * cost.Raw();
    const __int128 denominator = onHand.Raw() + quantity.Raw();
    __int128 q = numerator / denominator;
    // Integer division cuts toward zero and the remainder takes the numerator's sign, which a
    // negative onHand can make negative. Doubling its absolute value tests for half without
    // fractions; on an exact tie only an odd q moves, to the even neighbour.
    const __int128 r = numerator % denominator;
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > denominator || (twice == denominator && q % 2 != 0))
        q += numerator < 0 ? -1 : 1;
    return Currency::FromRaw(static_cast<int64_t>(q));
}

// Cost plus the margin in percent, then half up to two decimals.
Currency PriceFromMargin(const Currency& cost, const Currency& marginPct)
{
    // 1000000 stands for 100 %, as raw percentages count ten-thousandths. A cost of 3.33 with a
    // margin of 50 gives 4.995, which becomes 5.00.
    return cost.MulDiv(1000000 + marginPct.Raw(), 1000000).Round(2, Currency::Rounding::HalfAwayFromZero);
}

// The history stores two decimals as text, while the comparisons that decide on a change use the
// full four places.
QString Shown(const Currency& value)
{
    return value.Round(2, Currency::Rounding::HalfAwayFromZero).ToString(2);
}

bool LogPriceChange(int productId, const QString& changeType, const QString& field, const Currency& oldValue,
                    const Currency& newValue, int grnId, QString* error)
{
    // Runs right after the product's update in Change; a failure here makes that fail too, so the
    // whole receipt's updates are given up together.
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_PriceChangeHistory (TenantID, ProductID, ChangeDate, "
                                        "ChangeType, FieldName, OldValue, NewValue, ReferenceType, ReferenceID, "
                                        "CreatedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {gTenantID, productId, db::NowText(), changeType, field, Shown(oldValue), Shown(newValue),
                          kGrnRef, grnId, gUserID},
                         error);
}

// Sets the fields (with the values bound after them) and logs the change.
bool Change(int productId, const QString& assignments, const QVariantList& values, const QString& changeType,
            const QString& field, const Currency& oldValue, const Currency& newValue, int grnId, QString* error)
{
    return gConn.Execute(QStringLiteral("UPDATE tbl_Product SET %1 WHERE ProductID = ? AND TenantID = ?").arg(assignments),
                         values + QVariantList{productId, gTenantID}, error)
        && LogPriceChange(productId, changeType, field, oldValue, newValue, grnId, error);
}

// One line against the product's values as they stand now; `onHand` is the quantity before it.
bool ApplyLine(const ReceiptLine& line, const Currency& onHand, int grnId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT AutoUpdateCost, AutoUpdateAvgCost, AutoUpdateSellingPrice, "
                                         "ProfitMarginPct, LastPurchasePrice, AverageCost, SalesPrice FROM tbl_Product "
                                         "WHERE ProductID = ? AND TenantID = ?"),
                          {line.productId, gTenantID}, error);
    if (!rs)
        return false;
    // A line whose product is not the tenant's is passed over without failing the receipt.
    if (rs->Eof())
        return true;
    const QVariant cost = QVariant::fromValue(line.unitCost);
    // Kept from before the update, for both the comparison and the history's old value. An
    // unchanged price writes nothing, so LastPurchaseDate then stays as it was too.
    const Currency lastPrice = rs->Money(QStringLiteral("LastPurchasePrice"));
    if (rs->Bool(QStringLiteral("AutoUpdateCost"), true) && lastPrice != line.unitCost
        && !Change(line.productId, QStringLiteral("LastPurchasePrice = ?, PurchasePrice = ?, LastPurchaseDate = ?"),
                   {cost, cost, db::NowText()}, QStringLiteral("GRN_POST"), QStringLiteral("LastPurchasePrice"),
                   lastPrice, line.unitCost, grnId, error))
        return false;

    const Currency average = rs->Money(QStringLiteral("AverageCost"));
    if (rs->Bool(QStringLiteral("AutoUpdateAvgCost"), true)) {
        // With stock so far negative that the receipt does not lift it above 0, such as -8 on hand
        // and 5 received, there is no quantity to average over, so the line's own cost becomes the
        // average. The test also keeps the divisor in WeightedAverage positive.
        const Currency newAverage = onHand + line.quantity > Currency()
            ? WeightedAverage(onHand, average, line.quantity, line.unitCost)
            : line.unitCost;
        if (newAverage != average
            && !Change(line.productId, QStringLiteral("AverageCost = ?"), {QVariant::fromValue(newAverage)},
                       QStringLiteral("GRN_POST"), QStringLiteral("AverageCost"), average, newAverage, grnId, error))
            return false;
    }

    const Currency margin = rs->Money(QStringLiteral("ProfitMarginPct"));
    const Currency salesPrice = rs->Money(QStringLiteral("SalesPrice"));
    // The new price rests on this line's unit cost, not on the average, and applies even when the
    // two cost switches are off. Without a margin above 0 the selling price is left alone.
    if (margin > Currency() && rs->Bool(QStringLiteral("AutoUpdateSellingPrice"), false)) {
        const Currency newPrice = PriceFromMargin(line.unitCost, margin);
        if (newPrice != salesPrice
            && !Change(line.productId, QStringLiteral("SalesPrice = ?"), {QVariant::fromValue(newPrice)},
                       QStringLiteral("GRN_POST_MARGIN"), QStringLiteral("SalesPrice"), salesPrice, newPrice, grnId,
                       error))
            return false;
    }
    return true;
}

// The lines of the current tenant's receipt, in order; nothing when it is not there.
std::optional<QList<ReceiptLine>> ReadLines(int grnId, QString* error)
{
    // The tenant is checked here because the query for the lines goes by GRNID alone.
    auto receipt = gConn.Query(QStringLiteral("SELECT GRNID FROM tbl_GoodsReceiptNote WHERE GRNID = ? AND TenantID = ?"),
                               {grnId, gTenantID}, error);
    // Finding no row is not a database error, so the message has to be set by hand; a failed query
    // has had `error` passed to it.
    if (receipt && receipt->Eof())
        *error = QStringLiteral("Goods receipt %1 not found").arg(grnId);
    if (!receipt || receipt->Eof())
        return std::nullopt;
    // The received quantity stands in only where the accepted one is NULL; an accepted 0 stays 0,
    // and the line is later skipped.
    auto rs = gConn.Query(QStringLiteral("SELECT ProductID, COALESCE(QuantityAccepted, QuantityReceived, 0) AS Qty, "
                                         "COALESCE(UnitCost, 0) AS UnitCost FROM tbl_GoodsReceiptNoteLine "
                                         "WHERE GRNID = ? ORDER BY GRNLineID"),
                          {grnId}, error);
    if (!rs)
        return std::nullopt;
    QList<ReceiptLine> lines;
    for (; !rs->Eof(); rs->MoveNext())
        lines.append({rs->Int(QStringLiteral("ProductID")), rs->Money(QStringLiteral("Qty")),
                      rs->Money(QStringLiteral("UnitCost"))});
    return lines;
}

// The tenant's stock of the product in every branch, less what the receipt brought in.
std::optional<Currency> OnHandBeforeReceipt(const ReceiptLine& line, const QList<ReceiptLine>& lines, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE TenantID = ? AND ProductID = ?"),
                          {gTenantID, line.productId}, error);
    if (!rs)
        return std::nullopt;
    Currency onHand = rs->Eof() ? Currency() : Currency::FromVariant(rs->Value(0));
    // Every line of the product is taken off, not just the one at hand. With 25 in stock now and
    // lines of 10 and 5, the first line starts from 10 and the second from 20. The filter on
    // positive quantities matches the one in ApplyGrnPriceUpdates, so what is subtracted here is
    // exactly what is added back there.
    for (const ReceiptLine& other : lines)
        if (other.productId == line.productId && other.quantity > Currency())
            onHand -= other.quantity;
    return onHand;
}

} // namespace

bool ApplyGrnPriceUpdates(int grnId, QString* error)
{
    db::Transaction tx(gConn);
    if (!tx.Active()) {
        *error = gConn.LastError();
        return false;
    }
    // Leaving on any error from here on skips the commit, so price changes of earlier lines are
    // not kept on their own.
    const std::optional<QList<ReceiptLine>> lines = ReadLines(grnId, error);
    if (!lines)
        return false;
    QHash<int, Currency> onHand; // per product: before the line at hand
    for (const ReceiptLine& line : *lines) {
        if (line.productId <= 0 || line.quantity <= Currency())
            continue;
        // Stock is read once per product, at its first usable line; later lines use the running
        // quantity.
        if (!onHand.contains(line.productId)) {
            const std::optional<Currency> before = OnHandBeforeReceipt(line, *lines, error);
            if (!before)
                return false;
            onHand.insert(line.productId, *before);
        }
        // Goods without a cost change no price or average.
        if (line.unitCost > Currency() && !ApplyLine(line, onHand.value(line.productId), grnId, error))
            return false;
        // Outside the cost test on purpose: goods received at no cost still count as on hand for
        // the product's next line.
        onHand[line.productId] += line.quantity;
    }
    if (tx.Commit())
        return true;
    *error = gConn.LastError();
    return false;
}

} // namespace mdlPurchasePriceUpdate_V524
