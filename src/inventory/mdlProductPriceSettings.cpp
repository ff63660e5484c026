#include "inventory/mdlProductPriceSettings.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductMaster.h"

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

QStringList Filters()
{
    return {QStringLiteral("All products"), QStringLiteral("Auto-bump SELLING price ON"),
            QStringLiteral("Auto-update COST ON"), QStringLiteral("Auto-update AVG COST ON")};
}

QString MarginText(const Currency& purchasePrice, const Currency& salesPrice)
{
    if (purchasePrice <= Currency())
        return QStringLiteral("-");
    const double markup = (salesPrice - purchasePrice).ToDouble() / purchasePrice.ToDouble() * 100.0;
    return QString::number(markup, 'f', 1);
}

std::optional<mdlListRows::Table> ListSettings(const QString& search, int filterIndex, QString* error)
{
    const std::optional<db::Recordset> rs = mdlProductMaster::ActiveProductRows(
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
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const Currency cost = Currency::FromVariant(r.Value(QStringLiteral("PurchasePrice")));
        const Currency sale = Currency::FromVariant(r.Value(QStringLiteral("SalesPrice")));
        const bool autoSell = r.Int(QStringLiteral("AutoSell")) != 0;
        const bool autoCost = r.Int(QStringLiteral("AutoCost")) != 0;
        mdlListRows::Row row;
        row.cells = {r.Text(QStringLiteral("ProductName")), r.Text(QStringLiteral("ProductCode")),
                     r.Text(QStringLiteral("Category")),    mdlListRows::Money(cost),
                     mdlListRows::Money(sale),              MarginText(cost, sale),
                     OnOff(autoSell),                       OnOff(autoCost)};
        if (autoSell)
            row.colouredCells << 6;
        if (autoCost)
            row.colouredCells << 7;
        if (!row.colouredCells.isEmpty())
            row.colour = mdlListRows::Colour::Green;
        row.productId = r.Int(QStringLiteral("ProductID"));
        table.rows << row;
    }
    return table;
}

} // namespace mdlProductPriceSettings
