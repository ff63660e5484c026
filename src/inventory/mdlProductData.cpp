/*
 * Turns one tab of the product data browser into a table of text cells. Def holds what differs
 * between tabs: headings, joins, searched columns, order and a function that renders one record.
 * Load glues those parts into a single statement, binds the tenant and the search patterns in the
 * order of their placeholders, and renders each record it reads. Columns answers from the same
 * Def, so headings and cells stay in step without a read. The SQL pieces share fixed aliases: x
 * for the tab's own table, p for its product, and pa, g or f for a further join.
 */
#include "inventory/mdlProductData.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"

namespace mdlProductData {

namespace {

using mdlListRows::Column;
using Render = QStringList (*)(const db::Recordset& r);

QString Text(const db::Recordset& r, const char* column)
{
    return r.Text(QString::fromLatin1(column));
}

QString Amount(const db::Recordset& r, const char* column)
{
    return mdlListRows::PositiveMoneyOrDash(r.Money(QString::fromLatin1(column)));
}

QString Percentage(const db::Recordset& r, const char* column)
{
    const Currency value = r.Money(QString::fromLatin1(column));
    // Zero and below show as a dash, so a rule that gives no percentage does not look like one of
    // 0.00.
    return value > Currency() ? value.ToString(2) : QStringLiteral("-");
}

QString Flag(const db::Recordset& r, const char* column)
{
    // An unset flag leaves the cell empty instead of writing "N", so the set ones stand out.
    return r.Bool(QString::fromLatin1(column)) ? QStringLiteral("Y") : QString();
}

QString Date(const db::Recordset& r, const char* column)
{
    return mdlListRows::Date(Text(r, column), QStringLiteral("-"));
}

// "#,##0.##"
QString Quantity(const db::Recordset& r, const char* column)
{
    // Rounding comes first, so the text below ends in at most two decimals that mean something.
    const Currency value = r.Money(QString::fromLatin1(column)).Round(2);
    QString text = value.Format();
    // 1,200.00 loses three characters and reads "1,200"; 2.50 loses one and reads "2.5"; 2.25
    // stays. The second test relies on Format writing two decimals: a bare "10" would lose its own
    // zero.
    if (text.endsWith(QLatin1String(".00")))
        text.chop(3);
    else if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

// Code " - " name of a joined product; `ifMissing` when either is null.
QString Display(const db::Recordset& r, const char* code, const char* name, const QString& ifMissing = {})
{
    const QString c = QString::fromLatin1(code), n = QString::fromLatin1(name);
    // Both columns are null when a LEFT JOIN found no second product, which is how `ifMissing`
    // comes to be shown.
    return r.IsNull(c) || r.IsNull(n) ? ifMissing : r.Text(c) + QStringLiteral(" - ") + r.Text(n);
}

// Def fills this by position, so a new or moved field has to be matched in each tab's initialiser.
struct TabDef {
    QList<Column> columns;
    QString sql; // from the FROM on: the tenant parameter first, then " AND (%search%)" and the order
    // Each name also stands for one bound pattern in Load, so the list sets the number of
    // parameters.
    QStringList searched;
    // Written without the words ORDER BY, which Load puts before it.
    QString order;
    // A plain function pointer: the renderers in Def can capture nothing and work from the record
    // alone.
    Render render;
    // Starts with a space, because the count is put directly in front of it.
    QString suffix;
    QString errorPrefix; // empty: failures are silent and the counter reads "0 rows"
};

// An inner join on both product and tenant: a record whose product is gone or belongs to another
// tenant drops out here. The spaces at both ends matter, as the next JOIN or the WHERE is appended
// directly.
const QString kProductJoin = QStringLiteral(" JOIN tbl_Product p ON p.ProductID = x.ProductID AND p.TenantID = x.TenantID ");
const QStringList kProductSearch{QStringLiteral("p.ProductName"), QStringLiteral("p.ProductCode")};

TabDef Def(Tab tab)
{
    // Shared by the tabs that sort by product; Batches is the one that does not use it.
    const QString byName = TextOrder(QStringLiteral("p.ProductName"));
    switch (tab) {
    // Within a product the base unit comes first, then the others by rising factor, for instance
    // 1, 12, 144. A null IsBase counts as not base.
    case Tab::UOMs:
        return {{{QStringLiteral("Product Code")}, {QStringLiteral("Product Name")}, {QStringLiteral("UOM Code")},
                 {QStringLiteral("UOM Name")}, {QStringLiteral("Factor"), true}, {QStringLiteral("Base")},
                 {QStringLiteral("Purch")}, {QStringLiteral("Sale")}, {QStringLiteral("Barcode")}},
                QStringLiteral("FROM tbl_ProductUOM x") + kProductJoin,
                kProductSearch + QStringList{QStringLiteral("x.UOMCode"), QStringLiteral("x.UOMName")},
                byName + QStringLiteral(", COALESCE(x.IsBase, 0) DESC, x.ConversionFactor"),
                [](const db::Recordset& r) {
                    // A null factor is shown as 1, the factor of a unit equal to the base, and not
                    // as 0.
                    const Currency factor = r.IsNull(QStringLiteral("ConversionFactor"))
                        ? Currency::FromUnits(1)
                        : r.Money(QStringLiteral("ConversionFactor"));
                    return QStringList{Text(r, "ProductCode"), Text(r, "ProductName"), Text(r, "UOMCode"),
                                       Text(r, "UOMName"), mdlListRows::Plain(factor), Flag(r, "IsBase"),
                                       Flag(r, "IsPurchaseDefault"), Flag(r, "IsSaleDefault"), Text(r, "Barcode")};
                },
                QStringLiteral(" UOM row(s)"), QStringLiteral("Load UOMs error: ")};
    // PostgreSQL sorts nulls last in rising order and SQLite sorts them first. NULLS FIRST fixes
    // one order for both: variants without a size or colour lead their product.
    case Tab::Variants:
        return {{{QStringLiteral("Product Code")}, {QStringLiteral("Product Name")}, {QStringLiteral("Variant Code")},
                 {QStringLiteral("Variant Name")}, {QStringLiteral("Size")}, {QStringLiteral("Color")},
                 {QStringLiteral("Barcode")}, {QStringLiteral("Price Ovr"), true}, {QStringLiteral("Cost Ovr"), true}},
                QStringLiteral("FROM tbl_ProductVariant x") + kProductJoin,
                kProductSearch + QStringList{QStringLiteral("x.VariantCode"), QStringLiteral("x.VariantName"),
                                             QStringLiteral("x.AttrSize"), QStringLiteral("x.AttrColor")},
                byName + QStringLiteral(", x.AttrSize NULLS FIRST, x.AttrColor NULLS FIRST"),
                [](const db::Recordset& r) {
                    return QStringList{Text(r, "ProductCode"), Text(r, "ProductName"), Text(r, "VariantCode"),
                                       Text(r, "VariantName"), Text(r, "AttrSize"), Text(r, "AttrColor"),
                                       Text(r, "Barcode"), Amount(r, "PriceOverride"), Amount(r, "CostOverride")};
                },
                QStringLiteral(" variant(s)"), QStringLiteral("Load Variants error: ")};
    // The LEFT JOIN keeps a price whose customer is not found for the tenant. Its name is null, so
    // NULLS FIRST lists such rows ahead of the named customers.
    case Tab::CustPrice:
        return {{{QStringLiteral("Customer")}, {QStringLiteral("Product Code")}, {QStringLiteral("Product Name")},
                 {QStringLiteral("Special Price"), true}, {QStringLiteral("Discount %"), true},
                 {QStringLiteral("Valid Until")}, {QStringLiteral("Notes")}},
                QStringLiteral("FROM tbl_CustomerPricing x") + kProductJoin
                    + QStringLiteral("LEFT JOIN tbl_Party pa ON pa.PartyID = x.CustomerID AND pa.TenantID = x.TenantID "),
                QStringList{QStringLiteral("pa.PartyName")} + kProductSearch,
                QStringLiteral("pa.PartyName NULLS FIRST, ") + byName,
                [](const db::Recordset& r) {
                    // The end date passes "no end" as its substitute text, where the other tabs'
                    // dates pass a dash.
                    return QStringList{Text(r, "PartyName"), Text(r, "ProductCode"), Text(r, "ProductName"),
                                       Amount(r, "SpecialPrice"), Percentage(r, "DiscountPct"),
                                       mdlListRows::Date(Text(r, "EndDate"), QStringLiteral("no end")), Text(r, "Notes")};
                },
                QStringLiteral(" customer pricing rule(s)"), QStringLiteral("Load Customer Pricing error: ")};
    // Rising minimum quantity lets a product's breaks read as a ladder, from the smallest order to
    // the largest.
    case Tab::QtyBreak:
        return {{{QStringLiteral("Product Code")}, {QStringLiteral("Product Name")}, {QStringLiteral("Min Quantity"), true},
                 {QStringLiteral("Special Price"), true}, {QStringLiteral("Discount %"), true}},
                QStringLiteral("FROM tbl_QuantityBreak x") + kProductJoin, kProductSearch,
                byName + QStringLiteral(", x.MinQuantity"),
                [](const db::Recordset& r) {
                    return QStringList{Text(r, "ProductCode"), Text(r, "ProductName"),
                                       mdlListRows::WholeGrouped(r.Money(QStringLiteral("MinQuantity"))),
                                       Amount(r, "SpecialPrice"), Percentage(r, "DiscountPct")};
                },
                QStringLiteral(" quantity break(s)"), QStringLiteral("Load Qty Break error: ")};
    // The group is joined with an inner JOIN, unlike the customer of CustPrice: a rule whose group
    // is not the tenant's is not listed. The search covers the group's name but not its code.
    case Tab::GroupRules:
        return {{{QStringLiteral("Group Code")}, {QStringLiteral("Group Name")}, {QStringLiteral("Product Code")},
                 {QStringLiteral("Product Name")}, {QStringLiteral("Special Price"), true},
                 {QStringLiteral("Discount %"), true}, {QStringLiteral("Discount Amt"), true}},
                QStringLiteral("FROM tbl_PriceGroupRule x") + kProductJoin
                    + QStringLiteral("JOIN tbl_PriceGroup g ON g.GroupID = x.GroupID AND g.TenantID = x.TenantID "),
                QStringList{QStringLiteral("g.GroupName")} + kProductSearch, QStringLiteral("g.GroupName, ") + byName,
                [](const db::Recordset& r) {
                    return QStringList{Text(r, "GroupCode"), Text(r, "GroupName"), Text(r, "ProductCode"),
                                       Text(r, "ProductName"), Amount(r, "SpecialPrice"), Percentage(r, "DiscountPct"),
                                       Amount(r, "DiscountAmount")};
                },
                QStringLiteral(" group rule(s)"), QStringLiteral("Load Group Rules error: ")};
    // The free product is optional, hence the LEFT JOIN under alias f. When it finds no row,
    // FreeCode and FreeName are null and Display writes "(same product)". The search looks at the
    // bought product only.
    case Tab::FreeIssue:
        return {{{QStringLiteral("Product")}, {QStringLiteral("Buy Qty"), true}, {QStringLiteral("Free Qty"), true},
                 {QStringLiteral("Mode")}, {QStringLiteral("Free Product")}, {QStringLiteral("Valid From")},
                 {QStringLiteral("Valid To")}},
                QStringLiteral("FROM tbl_ProductFreeIssue x") + kProductJoin
                    + QStringLiteral("LEFT JOIN tbl_Product f ON f.ProductID = x.FreeProductID AND f.TenantID = x.TenantID "),
                kProductSearch, byName,
                [](const db::Recordset& r) {
                    return QStringList{Display(r, "ProductCode", "ProductName"), Quantity(r, "BuyQty"),
                                       Quantity(r, "FreeQty"), r.Text(QStringLiteral("Mode"), QStringLiteral("RATIO")),
                                       Display(r, "FreeCode", "FreeName", QStringLiteral("(same product)")),
                                       Date(r, "ValidFrom"), Date(r, "ValidTo")};
                },
                QStringLiteral(" rows"), {}};
    case Tab::Policy:
        return {{{QStringLiteral("Product")}, {QStringLiteral("Policy")}, {QStringLiteral("Setting")},
                 {QStringLiteral("Valid From")}, {QStringLiteral("Valid To")}, {QStringLiteral("Notes")}},
                QStringLiteral("FROM tbl_ProductPolicy x") + kProductJoin, kProductSearch,
                byName + QStringLiteral(", x.PolicyKey"),
                [](const db::Recordset& r) {
                    // Three states, not two: null means no decision is stored and shows
                    // "(default)", so it must be tested before Bool splits the rest into ALLOW and
                    // BLOCK.
                    const QString setting = r.IsNull(QStringLiteral("IsAllowed")) ? QStringLiteral("(default)")
                        : r.Bool(QStringLiteral("IsAllowed"))                     ? QStringLiteral("ALLOW")
                                                                                  : QStringLiteral("BLOCK");
                    return QStringList{Display(r, "ProductCode", "ProductName"), Text(r, "PolicyKey"), setting,
                                       Date(r, "ValidFrom"), Date(r, "ValidTo"), Text(r, "Notes")};
                },
                QStringLiteral(" rows"), {}};
    // The substitute is required, so f is an inner join and a row whose substitute is not the
    // tenant's product is left out. A null priority sorts first, in keeping with the fallback of 1
    // that its cell uses.
    case Tab::Substitute:
        return {{{QStringLiteral("Product")}, {QStringLiteral("Substitute")}, {QStringLiteral("Priority"), true},
                 {QStringLiteral("Notes")}},
                QStringLiteral("FROM tbl_ProductSubstitute x") + kProductJoin
                    + QStringLiteral("JOIN tbl_Product f ON f.ProductID = x.SubstituteProductID AND f.TenantID = x.TenantID "),
                kProductSearch, byName + QStringLiteral(", x.Priority NULLS FIRST"),
                [](const db::Recordset& r) {
                    return QStringList{Display(r, "ProductCode", "ProductName"), Display(r, "FreeCode", "FreeName"),
                                       QString::number(r.Int(QStringLiteral("Priority"), 1)), Text(r, "Notes")};
                },
                QStringLiteral(" rows"), {}};
    // Sorted by expiry across all products, not by product name, so the earliest dates stand
    // together; batches without an expiry date come before them.
    case Tab::Batches:
        return {{{QStringLiteral("Product")}, {QStringLiteral("Batch Code")}, {QStringLiteral("Mfg Date")},
                 {QStringLiteral("Expiry")}, {QStringLiteral("Unit Cost"), true}, {QStringLiteral("Status")}},
                QStringLiteral("FROM tbl_Batch x") + kProductJoin, kProductSearch,
                QStringLiteral("x.ExpiryDate NULLS FIRST"),
                [](const db::Recordset& r) {
                    return QStringList{Display(r, "ProductCode", "ProductName"), Text(r, "BatchCode"),
                                       Date(r, "ManufacturedDate"), Date(r, "ExpiryDate"),
                                       mdlListRows::Money(r.Money(QStringLiteral("UnitCost"))), Text(r, "Status")};
                },
                QStringLiteral(" rows"), {}};
    }
    // All nine tabs return above, so only a value outside the enum gets here.
    return {};
}

// The joined second product is read as FreeCode and FreeName.
bool JoinsSecondProduct(Tab tab)
{
    // Must name exactly the tabs whose Def joins alias f. Load selects f's columns on this answer,
    // and a tab listed here without that join would make the statement fail.
    return tab == Tab::FreeIssue || tab == Tab::Substitute;
}

// The tables with an active flag list only rows whose flag is 1 or null.
bool HasActiveFlag(Tab tab)
{
    // Written as a list of exceptions: a new tab is taken to have an IsActive column unless it is
    // added here.
    return tab != Tab::Policy && tab != Tab::Substitute && tab != Tab::Batches;
}

} // namespace

QList<Column> Columns(Tab tab)
{
    return Def(tab).columns;
}

Loaded Load(Tab tab, const QString& search)
{
    const TabDef def = Def(tab);
    // The headings are set before anything can fail, so a failed read still gives a table with its
    // columns and no rows.
    Loaded loaded{{def.columns, {}}, {}, {}};
    // x.* brings the tab's own columns, ProductID among them. The second product needs the names
    // FreeCode and FreeName because p already supplies ProductCode and ProductName. WHERE follows
    // def.sql directly and relies on the space that ends each join.
    QString sql = QStringLiteral("SELECT x.*, p.ProductCode, p.ProductName")
        + (tab == Tab::CustPrice ? QStringLiteral(", pa.PartyName") : QString())
        + (tab == Tab::GroupRules ? QStringLiteral(", g.GroupCode, g.GroupName") : QString())
        + (JoinsSecondProduct(tab) ? QStringLiteral(", f.ProductCode AS FreeCode, f.ProductName AS FreeName") : QString())
        + QLatin1Char(' ') + def.sql + QStringLiteral("WHERE x.TenantID = ?");
    // The brackets keep the OR inside the tenant test; without them AND would bind first and rows
    // of other tenants with a null flag would pass.
    if (HasActiveFlag(tab))
        sql += QStringLiteral(" AND (x.IsActive = 1 OR x.IsActive IS NULL)"); // a filter the planner can count
    // The values must follow the question marks from left to right: the tenant's comes first, in
    // the WHERE, and the search patterns after it.
    QVariantList params{gTenantID};
    if (const QString text = search.trimmed(); !text.isEmpty()) {
        // The same pattern is bound once per searched column. A search for "box" on the UOMs tab
        // binds five values: the tenant, then the pattern for product name, product code, UOM code
        // and UOM name.
        sql += QStringLiteral(" AND ") + db::AnyColumnLike(def.searched);
        for (int i = 0; i < def.searched.size(); ++i)
            params << db::ContainsPattern(text);
    }
    QString error;
    const auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY ") + def.order, params, &error);
    if (!rs) {
        // FreeIssue, Policy, Substitute and Batches have no prefix: they read "0 rows" and leave
        // `error` empty. The other tabs set `error` and leave the counter empty, which tells the
        // caller to keep its old text.
        if (def.errorPrefix.isEmpty())
            loaded.counter = QStringLiteral("0") + def.suffix;
        else
            loaded.error = def.errorPrefix + error;
        return loaded;
    }
    // The tag is the ProductID of the tab's own table. On FreeIssue and Substitute that is the
    // product the record belongs to, not the free product or the substitute.
    loaded.table.rows = db::RowsOf<mdlListRows::Row>(std::move(*rs), [render = def.render](const db::Recordset& r) {
        return mdlListRows::Row{render(r), mdlListRows::Colour::Normal, r.Int(QStringLiteral("ProductID"))};
    });
    // Counts the rows that passed the search, so a narrowed list says "3 variant(s)" however many
    // are stored.
    loaded.counter = QString::number(loaded.table.rows.size()) + def.suffix;
    return loaded;
}

} // namespace mdlProductData
