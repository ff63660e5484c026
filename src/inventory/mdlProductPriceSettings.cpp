/*
 * Serves a filtered list of products with their price update rules, and the figures and rules of
 * one product for a dialog. The list comes through mdlProductMaster::ActiveProductRows, while
 * LoadSettings and SaveSettings address tbl_Product directly by product and tenant. What an empty
 * flag means is written in the filter conditions, in the list's SELECT and in the fallbacks of
 * LoadSettings; these have to agree, with the selling price off and the costs on.
 */
#include "inventory/mdlProductPriceSettings.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "inventory/mdlProductMaster.h"
#include "services/mdlPermission.h"

namespace mdlProductPriceSettings {

namespace {

// The WHERE part of each filter item, in the order of Filters(); an empty flag takes
// the default the price update reads it with.
const char* const kFilterConditions[] = {
    "",
    "COALESCE(AutoUpdateSellingPrice, 0) <> 0",
    "COALESCE(AutoUpdateCost, 1) <> 0",
    "COALESCE(AutoUpdateAvgCost, 1) <> 0",
};

QString OnOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("off");
}

} // namespace

// The position of an item is its index into kFilterConditions, so a new filter goes into both at
// the same place.
QStringList Filters()
{
    return {QStringLiteral("All products"), QStringLiteral("Auto-bump SELLING price ON"),
            QStringLiteral("Auto-update COST ON"), QStringLiteral("Auto-update AVG COST ON")};
}

QString MarginText(const Currency& purchasePrice, const Currency& salesPrice)
{
    // Keeps the division below from a zero or negative divisor.
    if (purchasePrice <= Currency())
        return QStringLiteral("-");
    // The base is the purchase price: bought at 80 and sold at 100 gives "25.0", not the 20
    // percent of the sales price. Selling at 60 gives "-25.0".
    const double markup = (salesPrice - purchasePrice).ToDouble() / purchasePrice.ToDouble() * 100.0;
    return QString::number(markup, 'f', 1);
}

std::optional<mdlListRows::Table> ListSettings(const QString& search, int filterIndex, QString* error)
{
    // An index outside the array, such as -1 for no selection, takes the empty condition and so
    // lists all active products.
    std::optional<db::Recordset> rs = mdlProductMaster::ActiveProductRows(
        QStringLiteral("ProductID, ProductName, ProductCode, Category, PurchasePrice, SalesPrice, "
                       "COALESCE(AutoUpdateSellingPrice, 0) AS AutoSell, COALESCE(AutoUpdateCost, 1) AS AutoCost"),
        {QStringLiteral("ProductName"), QStringLiteral("COALESCE(ProductCode, '')"),
         QStringLiteral("COALESCE(Category, '')")}, search,
        QString::fromLatin1(filterIndex >= 0 && filterIndex < static_cast<int>(std::size(kFilterConditions))
                                ? kFilterConditions[filterIndex]
                                : ""),
        error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    table.columns = {{QStringLiteral("Product Name"), false, 3800}, {QStringLiteral("Code"), false, 1300},
                     {QStringLiteral("Category"), false, 1800},     {QStringLiteral("Cost"), true, 1100},
                     {QStringLiteral("Sale"), true, 1100},          {QStringLiteral("Margin %"), true, 1000},
                     {QStringLiteral("Auto Sell?"), false, 1100},   {QStringLiteral("Auto Cost?"), false, 1100}};
    table.rows = db::RowsOf<mdlListRows::Row>(std::move(*rs), [](const db::Recordset& r) {
        const Currency cost = r.Money(QStringLiteral("PurchasePrice"));
        const Currency sale = r.Money(QStringLiteral("SalesPrice"));
        const bool autoSell = r.Int(QStringLiteral("AutoSell")) != 0;
        const bool autoCost = r.Int(QStringLiteral("AutoCost")) != 0;
        mdlListRows::Row row;
        row.cells = {r.Text(QStringLiteral("ProductName")), r.Text(QStringLiteral("ProductCode")),
                     r.Text(QStringLiteral("Category")),    mdlListRows::Money(cost),
                     mdlListRows::Money(sale),              MarginText(cost, sale),
                     OnOff(autoSell),                       OnOff(autoCost)};
        // 6 and 7 are the positions of "Auto Sell?" and "Auto Cost?" in table.columns; they have
        // to move when the columns do.
        if (autoSell)
            row.colouredCells << 6;
        if (autoCost)
            row.colouredCells << 7;
        // The row has one colour for its marked cells; with both rules off it keeps the default.
        if (!row.colouredCells.isEmpty())
            row.colour = mdlListRows::Colour::Green;
        row.productId = r.Int(QStringLiteral("ProductID"));
        return row;
    });
    return table;
}

// The extern declaration in the header gives this constant external linkage, so callers can
// compare against the message SaveSettings returns.
const QString kMarginRange = QStringLiteral("Margin must be between 0 and 999");

Settings LoadSettings(int productId)
{
    Settings settings;
    auto rs = OpenRS(QStringLiteral("SELECT PurchasePrice, SalesPrice, AverageCost, LastPurchasePrice, LastPurchaseDate, "
                                    "AutoUpdateCost, AutoUpdateAvgCost, AutoUpdateSellingPrice, ProfitMarginPct "
                                    "FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                     {productId, gTenantID});
    // A failed query and an unknown product look alike to the caller: `found` stays false and the
    // defaults remain.
    if (!rs || rs->Eof())
        return settings;
    settings.found = true;
    settings.purchasePrice = rs->Money(QStringLiteral("PurchasePrice"));
    settings.salesPrice = rs->Money(QStringLiteral("SalesPrice"));
    settings.averageCost = rs->Money(QStringLiteral("AverageCost"));
    settings.lastPurchasePrice = rs->Money(QStringLiteral("LastPurchasePrice"));
    settings.lastPurchaseDate = mdlListRows::Date(rs->Text(QStringLiteral("LastPurchaseDate")), {});
    // The second argument stands in for an empty flag, matching the COALESCE defaults of the list.
    settings.autoCost = rs->Bool(QStringLiteral("AutoUpdateCost"), true);
    settings.autoAvgCost = rs->Bool(QStringLiteral("AutoUpdateAvgCost"), true);
    settings.autoSellingPrice = rs->Bool(QStringLiteral("AutoUpdateSellingPrice"), false);
    settings.marginPct = rs->Money(QStringLiteral("ProfitMarginPct"));
    return settings;
}

bool SaveSettings(int productId, bool autoCost, bool autoAvgCost, bool autoSellingPrice, const QString& marginText,
                  QString* error)
{
    // The right is checked before the input, so a user without it does not get the margin message.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT"))) {
        *error = QStringLiteral("You don't have permission to edit products");
        return false;
    }
    const Currency margin = mdlEngineCommon::LeadingNumber(marginText);
    // Both ends are allowed: 0 and 999 pass, 999.01 is refused.
    if (margin < Currency() || margin > Currency::FromUnits(999)) {
        *error = kMarginRange;
        return false;
    }
    int changed = 0;
    // The values follow the question marks in order, the product and tenant of the WHERE part
    // last.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Product SET AutoUpdateCost = ?, AutoUpdateAvgCost = ?, "
                                      "AutoUpdateSellingPrice = ?, ProfitMarginPct = ? "
                                      "WHERE ProductID = ? AND TenantID = ?"),
                       {int(autoCost), int(autoAvgCost), int(autoSellingPrice), QVariant::fromValue(margin.ToColumn2()),
                        productId, gTenantID},
                       error, &changed))
        return false;
    // The statement can succeed without touching a row, when the tenant has no product of this id;
    // without this test that would be reported as saved.
    if (changed == 0) {
        *error = QStringLiteral("Product not found");
        return false;
    }
    return true;
}

} // namespace mdlProductPriceSettings
