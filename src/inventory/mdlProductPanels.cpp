/*
 * Turns a tab key and a product into a grid of text by way of a descriptor table. An entry of
 * PanelList joins a key to its columns, its SQL, its status texts and a row function; LoadPanel
 * picks the entry, binds tenant and product in that order, and passes each record through the row
 * function. The column list, the SELECT list and the row function of an entry have to change
 * together, because cells meet columns by position and fields by name. The small formatting
 * helpers decide how nulls, dates and amounts look in a cell.
 */
#include "inventory/mdlProductPanels.h"
#include "core/base/Session.h"
#include "core/db/Currency.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryPolicy.h"
#include <functional>

namespace mdlProductPanels {

namespace {

using PanelRow = std::function<QStringList(const db::Recordset&)>;

// One tab's description. The row function has to return one cell for each column, in column order,
// since LoadPanel appends its result as it comes.
struct PanelInfo {
    const char* key;
    QList<Column> columns;
    QString sql; // two parameters: the tenant and the product
    QString countText;
    QString errorPrefix;
    PanelRow row;
};

// The common way from a field to an amount, used for money, quantities and percentages and again
// for the stock total, so a cell and the total read the same value.
Currency PanelNumber(const db::Recordset& rs, const char* field)
{
    return Currency::FromVariant(rs.Value(QString::fromLatin1(field)));
}

QString PanelMoney(const db::Recordset& rs, const char* field)
{
    return PanelNumber(rs, field).Format();
}

QString PanelQuantity(const db::Recordset& rs, const char* field)
{
    return mdlInventoryPolicy::QuantityText(PanelNumber(rs, field));
}

QString PanelPercent(const db::Recordset& rs, const char* field)
{
    // Rounded to one decimal before it is printed with one, so 12.34 shows as "12.3%".
    return PanelNumber(rs, field).Round(1).ToString(1) + QStringLiteral("%");
}

QString PanelDay(const db::Recordset& rs, const char* field)
{
    const QString text = rs.Text(QString::fromLatin1(field));
    // Keeps the ten characters of the date and drops a time behind it: "2024-03-15 00:00:00"
    // becomes "2024-03-15". This relies on the text starting with a year-first date. An empty date
    // shows as "-".
    return text.isEmpty() ? QStringLiteral("-") : text.left(10);
}

QString PanelYes(const db::Recordset& rs, const char* field)
{
    // A flag that is off gives an empty cell, not a "NO".
    return rs.Bool(QString::fromLatin1(field)) ? QStringLiteral("YES") : QString();
}

QString PanelText(const db::Recordset& rs, const char* field)
{
    return rs.Text(QString::fromLatin1(field));
}

// #,##0.####: "1,000", "1.5", "0.3333".
QString PanelFactor(const db::Recordset& rs, const char* field)
{
    const QVariant value = rs.Value(QString::fromLatin1(field));
    // A unit stored without a factor counts as one to one, so it shows "1".
    const Currency factor = value.isNull() ? Currency::FromUnits(1) : Currency::FromVariant(value);
    // The raw value counts ten-thousandths: 1.5 is 15000, which splits into 1 whole unit and a
    // remainder of 5000.
    const qint64 raw = factor.Raw();
    // The whole part borrows the thousands separators of Format; chopping three characters takes
    // off its point and two decimals, so "1,000.00" leaves "1,000".
    QString text = Currency::FromUnits(raw / 10000).Format().chopped(3);
    // Padding to four digits keeps the leading zeros of the fraction. For 1.05 the remainder is
    // 500, written "0500" and trimmed to "05"; without the padding it would read as 1.5.
    QString places = QStringLiteral("%1").arg(qAbs(raw % 10000), 4, 10, QLatin1Char('0'));
    // A whole number loses all four zeros here, and the empty rest then leaves out the decimal
    // point as well.
    while (places.endsWith(QLatin1Char('0')))
        places.chop(1);
    return places.isEmpty() ? text : text + QStringLiteral(".") + places;
}

// A null flag counts as active. The column carries no table alias, so the text fits the queries on
// a single table; the customer price join spells out the same test with its own alias.
constexpr const char* kPanelLive = "(IsActive = 1 OR IsActive IS NULL)";

// The list is built anew on each call, so the test for the MaxQuantity column is made whichever
// tab is asked for. The order of the entries does not matter to LoadPanel, which searches by key.
QList<PanelInfo> PanelList()
{
    // The upper bound of a quantity break came later; without the column no tier has one.
    const QString maxQuantity = db::ColumnExists(QStringLiteral("tbl_QuantityBreak"), QStringLiteral("MaxQuantity"))
        ? QStringLiteral("MaxQuantity")
        : QStringLiteral("NULL AS MaxQuantity");
    return {
        {"UOMS",
         {{QStringLiteral("UOM Code"), 1500}, {QStringLiteral("UOM Name"), 2000},
          {QStringLiteral("Conversion"), 1500, true}, {QStringLiteral("Is Base"), 900},
          {QStringLiteral("Purch Default"), 1100}, {QStringLiteral("Sale Default"), 1100},
          {QStringLiteral("Barcode"), 1800}},
         QStringLiteral("SELECT UOMCode, UOMName, ConversionFactor, IsBase, IsPurchaseDefault, IsSaleDefault, Barcode "
                        "FROM tbl_ProductUOM WHERE TenantID = ? AND ProductID = ? AND %1 "
                        "ORDER BY IsBase DESC, UOMCode").arg(QLatin1String(kPanelLive)),
         QStringLiteral("UOMs: "), QStringLiteral("UOM error: "),
         [](const db::Recordset& r) {
             // The factor goes through PanelFactor because money has two decimals and a conversion
             // may need four: 0.3333 would shrink to 0.33. Sorting by IsBase descending brings the
             // unit flagged 1 to the top.
             return QStringList{PanelText(r, "UOMCode"), PanelText(r, "UOMName"), PanelFactor(r, "ConversionFactor"),
                                PanelYes(r, "IsBase"), PanelYes(r, "IsPurchaseDefault"), PanelYes(r, "IsSaleDefault"),
                                PanelText(r, "Barcode")};
         }},
        {"VARIANTS",
         {{QStringLiteral("Variant Code"), 1500}, {QStringLiteral("Variant Name"), 2500}, {QStringLiteral("Size"), 900},
          {QStringLiteral("Color"), 900}, {QStringLiteral("Other"), 900}, {QStringLiteral("Barcode"), 1800},
          {QStringLiteral("Price Override"), 1300, true}, {QStringLiteral("Cost Override"), 1300, true}},
         QStringLiteral("SELECT VariantCode, VariantName, AttrSize, AttrColor, AttrOther, Barcode, PriceOverride, "
                        "CostOverride FROM tbl_ProductVariant WHERE TenantID = ? AND ProductID = ? AND %1 "
                        "ORDER BY VariantName").arg(QLatin1String(kPanelLive)),
         QStringLiteral("Variants: "), QStringLiteral("Variant error: "),
         [](const db::Recordset& r) {
             // The overrides are shown as stored on the variant; they are not merged with the
             // product's own price or cost.
             return QStringList{PanelText(r, "VariantCode"), PanelText(r, "VariantName"), PanelText(r, "AttrSize"),
                                PanelText(r, "AttrColor"), PanelText(r, "AttrOther"), PanelText(r, "Barcode"),
                                PanelMoney(r, "PriceOverride"), PanelMoney(r, "CostOverride")};
         }},
        {"CUSTPRICE",
         {{QStringLiteral("Customer"), 3000}, {QStringLiteral("Special Price"), 1500, true},
          {QStringLiteral("Discount %"), 1200, true}, {QStringLiteral("Start Date"), 1300},
          {QStringLiteral("End Date"), 1300}, {QStringLiteral("Notes"), 2000}},
         QStringLiteral("SELECT p.PartyName, c.SpecialPrice, c.DiscountPct, c.StartDate, c.EndDate, c.Notes "
                        "FROM tbl_CustomerPricing c JOIN tbl_Party p ON p.PartyID = c.CustomerID AND p.TenantID = c.TenantID "
                        "WHERE c.TenantID = ? AND c.ProductID = ? AND (c.IsActive = 1 OR c.IsActive IS NULL) "
                        "ORDER BY p.PartyName"),
         QStringLiteral("Customer prices: "), QStringLiteral("Customer pricing error: "),
         [](const db::Recordset& r) {
             // The query joins the customer within the same tenant, so a price row without a
             // matching party is left out. It does not test the dates: prices that have ended or
             // not yet begun are listed too, with their days to tell them apart.
             return QStringList{PanelText(r, "PartyName"), PanelMoney(r, "SpecialPrice"), PanelPercent(r, "DiscountPct"),
                                PanelDay(r, "StartDate"), PanelDay(r, "EndDate"), PanelText(r, "Notes")};
         }},
        {"QTYBREAK",
         {{QStringLiteral("Min Qty"), 1300}, {QStringLiteral("Max Qty"), 1300, true},
          {QStringLiteral("Discount %"), 1300, true}, {QStringLiteral("Special Price"), 1500, true}},
         QStringLiteral("SELECT MinQuantity, %1, DiscountPct, SpecialPrice FROM tbl_QuantityBreak "
                        "WHERE TenantID = ? AND ProductID = ? AND %2 ORDER BY MinQuantity")
             .arg(maxQuantity, QLatin1String(kPanelLive)),
         QStringLiteral("Qty break tiers: "), QStringLiteral("Qty break error: "),
         [](const db::Recordset& r) {
             // Null stands for a tier without an upper bound. It arrives either from the stored
             // row or from the "NULL AS MaxQuantity" that takes the place of a missing column, so
             // both cases show "no max".
             const bool open = r.Value(QStringLiteral("MaxQuantity")).isNull();
             return QStringList{PanelQuantity(r, "MinQuantity"), open ? QStringLiteral("no max") : PanelQuantity(r, "MaxQuantity"),
                                PanelPercent(r, "DiscountPct"), PanelMoney(r, "SpecialPrice")};
         }},
        {"BARCODES",
         {{QStringLiteral("Barcode"), 2800}, {QStringLiteral("Type"), 1500}},
         QStringLiteral("SELECT BarcodeValue, BarcodeType FROM tbl_Barcode WHERE TenantID = ? AND ProductID = ? AND %1 "
                        "ORDER BY BarcodeValue").arg(QLatin1String(kPanelLive)),
         QStringLiteral("Barcodes: "), QStringLiteral("Barcode error: "),
         [](const db::Recordset& r) { return QStringList{PanelText(r, "BarcodeValue"), PanelText(r, "BarcodeType")}; }},
        {"STOCK",
         {{QStringLiteral("Branch"), 1800}, {QStringLiteral("Warehouse"), 1500}, {QStringLiteral("Bin"), 1200},
          {QStringLiteral("Batch"), 1200}, {QStringLiteral("On Hand"), 1200, true},
          {QStringLiteral("Reserved"), 1200, true}, {QStringLiteral("Available"), 1200, true},
          {QStringLiteral("Cost"), 1200, true}},
         QStringLiteral("SELECT b.BranchName, w.WarehouseName, s.BinLocation, s.BatchCode, s.QuantityOnHand, "
                        "s.QuantityReserved, s.QuantityAvailable, s.CostPrice FROM tbl_Stock s "
                        "LEFT JOIN tbl_Branch b ON b.BranchID = s.BranchID AND b.TenantID = s.TenantID "
                        "LEFT JOIN tbl_Warehouse w ON w.WarehouseID = s.WarehouseID AND w.TenantID = s.TenantID "
                        "WHERE s.TenantID = ? AND s.ProductID = ? "
                        "ORDER BY COALESCE(b.BranchName, ''), COALESCE(w.WarehouseName, ''), s.StockID"),
         QStringLiteral("Stock locations: "), QStringLiteral("Stock error: "),
         [](const db::Recordset& r) {
             // The left joins keep stock rows whose branch or warehouse has no match; with inner
             // joins they would vanish from the list and from the total that LoadPanel adds up.
             return QStringList{PanelText(r, "BranchName"), PanelText(r, "WarehouseName"), PanelText(r, "BinLocation"),
                                PanelText(r, "BatchCode"), PanelQuantity(r, "QuantityOnHand"), PanelQuantity(r, "QuantityReserved"),
                                PanelQuantity(r, "QuantityAvailable"), PanelMoney(r, "CostPrice")};
         }},
        {"BATCHES",
         {{QStringLiteral("Batch Code"), 1500}, {QStringLiteral("Mfg Date"), 1300}, {QStringLiteral("Expiry"), 1300},
          {QStringLiteral("Unit Cost"), 1300, true}, {QStringLiteral("On Hand"), 1200, true},
          {QStringLiteral("Status"), 1000}, {QStringLiteral("Notes"), 2000}},
         QStringLiteral("SELECT b.BatchCode, b.ManufacturedDate, b.ExpiryDate, b.UnitCost, b.Status, b.Notes, "
                        "(SELECT SUM(s.QuantityOnHand) FROM tbl_Stock s WHERE s.TenantID = b.TenantID "
                        "AND s.ProductID = b.ProductID AND s.BatchCode = b.BatchCode) AS OnHand "
                        "FROM tbl_Batch b WHERE b.TenantID = ? AND b.ProductID = ? "
                        "ORDER BY CASE WHEN b.ExpiryDate IS NULL THEN 0 ELSE 1 END, b.ExpiryDate, b.BatchID"),
         QStringLiteral("Batches: "), QStringLiteral("Batch error: "),
         [](const db::Recordset& r) {
             // OnHand is the sum over the stock rows with this product and batch code, so one
             // batch spread over several bins is one row here. The CASE in the ORDER BY puts
             // batches without an expiry first, then the earliest expiry.
             return QStringList{PanelText(r, "BatchCode"), PanelDay(r, "ManufacturedDate"), PanelDay(r, "ExpiryDate"),
                                PanelMoney(r, "UnitCost"), PanelQuantity(r, "OnHand"), PanelText(r, "Status"), PanelText(r, "Notes")};
         }},
    };
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Each key needs an entry of the same spelling in PanelList, otherwise its tab loads an
// empty panel.
const QStringList& TabKeys()
{
    static const QStringList keys{QStringLiteral("UOMS"),     QStringLiteral("VARIANTS"), QStringLiteral("CUSTPRICE"),
                                  QStringLiteral("QTYBREAK"), QStringLiteral("BARCODES"), QStringLiteral("STOCK"),
                                  QStringLiteral("BATCHES")};
    return keys;
}

Panel LoadPanel(const QString& tabKey, int productID)
{
    Panel panel;
    // The list is a temporary that lives as long as the loop, so `info` stays valid across the
    // query and the row calls.
    for (const PanelInfo& info : PanelList()) {
        if (tabKey != QLatin1String(info.key))
            continue;
        // Set before the query runs, so a panel that fails still has its headings above an empty
        // grid.
        panel.columns = info.columns;
        QString error;
        const std::optional<db::Recordset> rs = gConn.Query(info.sql, {gTenantID, productID}, &error);
        if (!rs) {
            panel.status = info.errorPrefix + error;
            return panel;
        }
        const bool stock = tabKey == QLatin1String("STOCK");
        Currency onHand;
        // The loop walks a copy because MoveNext shifts the cursor and `rs` is const.
        for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
            panel.rows.append(info.row(r));
            // The total adds the amounts themselves, not the formatted cells: rows of 2.5 and 4
            // add up to 6.5.
            if (stock)
                onHand += PanelNumber(r, "QuantityOnHand");
        }
        panel.status = info.countText + QString::number(panel.rows.size());
        if (stock)
            panel.status += QStringLiteral("   Total on hand: ") + mdlInventoryPolicy::QuantityText(onHand);
        return panel;
    }
    // Reached when no entry has the key: no columns, no rows and no status text.
    return panel;
}

} // namespace mdlProductPanels
