/*
 * Reads one product from the database and turns it into display text: a header line with badges, a
 * one-line code and name, and one table for each tab of product details. Each loader stands alone:
 * it takes the product id, runs its own queries and returns a fresh result, so they can be called
 * in any order. A table loader sets its columns first and then appends rows whose cells must
 * follow the same order. Formatting is left to mdlListRows, and a row's colour is decided here.
 * The SQL here only reads, and it binds both the tenant and the product, so an id of another
 * tenant finds nothing.
 */
#include "inventory/mdlProductInfo.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlStockMovement.h"
#include "mdlProductVariants.h"
#include <QSet>
#include <QDateTime>
#include <utility>

namespace mdlProductInfo {

namespace {

using mdlListRows::Colour;
using mdlListRows::Row;
using mdlListRows::Table;

QString YesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Goes through double, which is good enough for display but not for further sums; 12.34 reads
// "12.3".
QString Percent1(const Currency& value)
{
    return QString::number(value.ToDouble(), 'f', 1);
}

// Overview lines: label, column, how the value reads. A column the table lacks drops the line.
enum class Shown { Text, Money, Date, Rate, Plain, FlagNullNo, FlagNullYes, Margin, StockAverage };
// A null column marks a spacer or heading, which has a label but no value. Both pointers are kept
// as they are, so they must point to text that outlives the line, as the literals in
// LoadOverviewTab do.
struct OverviewLine {
    const char* label;
    const char* column;
    Shown shown;
};

// The average the product's stock rows take, branch by branch: one figure where the branches
// agree, each branch's labelled where they differ; the stored average without stock on hand.
QString StockAverageText(int productId, const Currency& stored)
{
    // The HAVING clause drops branches whose total is zero or negative, so they neither add a
    // figure nor count as a disagreement. Grouping by BranchID as well as by name keeps two
    // branches of the same name apart.
    const auto rs = gConn.Query(QStringLiteral("SELECT b.BranchName, SUM(s.QuantityOnHand) AS OnHand, "
                                               "SUM(s.StockValue) AS Worth FROM tbl_Stock s JOIN tbl_Branch b "
                                               "ON b.BranchID = s.BranchID AND b.TenantID = s.TenantID "
                                               "WHERE s.TenantID = ? AND s.ProductID = ? AND COALESCE(s.IsActive, 1) = 1 "
                                               "GROUP BY b.BranchID, b.BranchName HAVING SUM(s.QuantityOnHand) > 0 "
                                               "ORDER BY b.BranchName, b.BranchID"),
                                {gTenantID, productId});
    QStringList labelled;
    // Holds the figures as formatted text, so averages that differ only in digits the format does
    // not show count as agreeing.
    QSet<QString> figures;
    if (rs)
        for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
            // The quantity passed here is above zero, thanks to the HAVING clause.
            const QString figure = mdlListRows::Money(
                mdlStockMovement::RowAverage(r.Money(QStringLiteral("Worth")), r.Money(QStringLiteral("OnHand"))));
            figures.insert(figure);
            labelled << r.Text(QStringLiteral("BranchName")) + QLatin1Char(' ') + figure;
        }
    // Also taken when the query fails, since no figure was gathered then either.
    if (figures.isEmpty())
        return mdlListRows::Money(stored);
    // Two branches with the same figure show it once, without a name; if A has x and B has y, the
    // text is "A x | B y".
    return figures.size() == 1 ? *figures.cbegin() : labelled.join(QStringLiteral(" | "));
}

// Formats one value of the product row by the kind its line declares. The caller deals with
// headings and absent columns first, so line.column is set here. StockAverage and Margin also read
// a second column, ProductID and ProfitMarginPct, and StockAverage runs a query of its own.
QString OverviewValue(const db::Recordset& r, const OverviewLine& line)
{
    const QString column = QString::fromLatin1(line.column);
    switch (line.shown) {
    case Shown::Text:
        return r.Text(column);
    case Shown::Money:
        return mdlListRows::Money(r.Money(column));
    case Shown::StockAverage:
        return StockAverageText(r.Int(QStringLiteral("ProductID")), r.Money(column));
    case Shown::Date:
        return mdlListRows::Date(r.Text(column), QStringLiteral("(never)"));
    case Shown::Rate:
        return r.Money(column).ToString(2);
    case Shown::Plain:
        return mdlListRows::Plain(r.Money(column));
    // The two flag kinds differ only in the fallback handed to Bool: "No" for a flag that must be
    // switched on, "Yes" for one that holds unless it is switched off.
    case Shown::FlagNullNo:
        return YesNo(r.Bool(column, false));
    case Shown::FlagNullYes:
        return YesNo(r.Bool(column, true));
    case Shown::Margin:
        // A set flag with a percentage of 25 reads "Yes (margin 25.0%)"; without the flag the
        // percentage is not shown at all.
        return r.Bool(column, false)
            ? QStringLiteral("Yes (margin ") + Percent1(r.Money(QStringLiteral("ProfitMarginPct"))) + QStringLiteral("%)")
            : QStringLiteral("No");
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new kind is added without a case.
    return {};
}

} // namespace

// Builds the title and a single string of bracketed badges from one query. The category is joined
// with LEFT JOIN, so a product without one still gets its header.
Header LoadHeader(int productId)
{
    // This value goes back unchanged when the query fails or gives no row; callers see the same
    // "Product not found" in both cases.
    Header header{false, QStringLiteral("Product not found"), {}};
    const auto rs = gConn.Query(
        QStringLiteral("SELECT p.ProductCode, p.ProductName, c.CategoryName, p.UnitOfMeasure, p.PurchasePrice, "
                       "p.SalesPrice, p.IsBatchTracked, p.IsMultiUOM, p.HasVariants, p.IsSerialTracked, p.IsActive "
                       "FROM tbl_Product p LEFT JOIN tbl_Category c ON c.CategoryID = p.CategoryID AND c.TenantID = p.TenantID "
                       "WHERE p.ProductID = ? AND p.TenantID = ?"),
        {productId, gTenantID});
    if (!rs || rs->Eof())
        return header;
    const db::Recordset& r = *rs;
    header.found = true;
    header.title = r.Text(QStringLiteral("ProductCode")) + QStringLiteral(" - ") + r.Text(QStringLiteral("ProductName"));
    const QString category = r.Text(QStringLiteral("CategoryName"), QStringLiteral("-"));
    const QString unit = r.Text(QStringLiteral("UnitOfMeasure"));
    const Currency cost = r.Money(QStringLiteral("PurchasePrice"));
    const Currency sell = r.Money(QStringLiteral("SalesPrice"));
    // The fallback above serves a missing category, and this test serves one whose name is blank,
    // so the badge never shows an empty name.
    QString b = QStringLiteral("[Cat: ") + (category.isEmpty() ? QStringLiteral("-") : category) + QLatin1Char(']');
    if (!unit.isEmpty())
        b += QStringLiteral(" [Base UOM: ") + unit + QLatin1Char(']');
    b += QStringLiteral(" [Cost: ") + cost.Format() + QStringLiteral("] [Sell: ") + sell.Format() + QLatin1Char(']');
    // The test keeps the division below from dividing by zero; without a cost the badge is left
    // out. The percentage is taken on cost, not on the selling price: cost 80 and sell 100 give
    // 25.0%, while cost 80 and sell 60 give -25.0%.
    if (cost > Currency())
        b += QStringLiteral(" [Margin: ")
            + QString::number((sell.ToDouble() - cost.ToDouble()) / cost.ToDouble() * 100.0, 'f', 1) + QStringLiteral("%]");
    // The fallback is true, so a product without a stored value is not marked inactive.
    if (!r.Bool(QStringLiteral("IsActive"), true))
        b += QStringLiteral(" [INACTIVE]");
    // Pairs of column and badge, appended in this order. Each badge brings its own leading space
    // because the loop adds no separator. A new flag must also be added to the SELECT above.
    const std::pair<const char*, const char*> flags[] = {{"IsBatchTracked", " [Batch-tracked]"},
                                                         {"IsMultiUOM", " [Multi-UOM]"},
                                                         {"HasVariants", " [Has variants]"},
                                                         {"IsSerialTracked", " [Serial-tracked]"}};
    for (const auto& [column, badge] : flags)
        if (r.Bool(QString::fromLatin1(column)))
            b += QString::fromLatin1(badge);
    header.badges = b;
    return header;
}

// Gives "code - name", or an empty string when the product is not found or the query fails, unlike
// LoadHeader, which puts a message in the title. The order of the tests matters: rs is
// dereferenced only once it is known to hold a result.
QString DisplayText(int productId)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT ProductCode, ProductName FROM tbl_Product WHERE ProductID = ? "
                                               "AND TenantID = ?"),
                                {productId, gTenantID});
    return rs && !rs->Eof()
        ? rs->Text(QStringLiteral("ProductCode")) + QStringLiteral(" - ") + rs->Text(QStringLiteral("ProductName"))
        : QString();
}

// Lists the product's fields as label and value, one row for each entry of the table below. A
// missing product or a failed query gives the two columns without rows and without a placeholder.
Table LoadOverviewTab(int productId)
{
    Table t{{{QStringLiteral("Field")}, {QStringLiteral("Value")}}, {}};
    // Selects every column instead of naming them, because a named column that the table lacks
    // would fail the whole query, whereas here only its own line is dropped.
    const auto rs = gConn.Query(QStringLiteral("SELECT * FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                                {productId, gTenantID});
    if (!rs || rs->Eof())
        return t;
    // The order here is the order on screen. A column name that does not match the table raises no
    // error, its line simply does not appear, so check the spelling when adding one.
    static const OverviewLine lines[] = {
        {"Product Code", "ProductCode", Shown::Text},
        {"Product Name", "ProductName", Shown::Text},
        {"Description", "Description", Shown::Text},
        {"Base Unit of Measure", "UnitOfMeasure", Shown::Text},
        {"Purchase Price", "PurchasePrice", Shown::Money},
        {"Sales Price", "SalesPrice", Shown::Money},
        {"Average Cost", "AverageCost", Shown::StockAverage},
        {"Last Purchase Price", "LastPurchasePrice", Shown::Money},
        {"Last Purchase Date", "LastPurchaseDate", Shown::Date},
        {"Tax Rate %", "TaxRate", Shown::Rate},
        {"Reorder Level", "ReorderLevel", Shown::Plain},
        {"Min Stock", "MinStock", Shown::Plain},
        {"Max Stock", "MaxStock", Shown::Plain},
        {"Manufacturer", "Manufacturer", Shown::Text},
        {"", nullptr, Shown::Text},
        {"--- TRACKING FLAGS ---", nullptr, Shown::Text},
        {"Batch tracked", "IsBatchTracked", Shown::FlagNullNo},
        {"Requires expiry date", "RequiresExpiryDate", Shown::FlagNullNo},
        {"Multi-UOM", "IsMultiUOM", Shown::FlagNullNo},
        {"Has variants", "HasVariants", Shown::FlagNullNo},
        {"Serial tracked", "IsSerialTracked", Shown::FlagNullNo},
        {"Active", "IsActive", Shown::FlagNullYes},
        {"", nullptr, Shown::Text},
        {"--- AUTO-UPDATE RULES ---", nullptr, Shown::Text},
        {"Auto-update purchase price", "AutoUpdateCost", Shown::FlagNullYes},
        {"Auto-update avg cost", "AutoUpdateAvgCost", Shown::FlagNullYes},
        {"Auto-update selling price", "AutoUpdateSellingPrice", Shown::Margin},
    };
    for (const OverviewLine& line : lines) {
        // Must come before the column lookup, as spacers and headings have no column name to look
        // up; they get an empty value cell.
        if (!line.column) {
            t.rows.append({{QString::fromLatin1(line.label), QString()}});
            continue;
        }
        if (rs->HasField(QString::fromLatin1(line.column)))
            t.rows.append({{QString::fromLatin1(line.label), OverviewValue(*rs, line)}});
    }
    return t;
}

// Lists the product's active units, the base unit first and the others by rising conversion
// factor. A unit whose IsActive is null is left out, since the filter asks for exactly 1.
Table LoadUOMTab(int productId)
{
    Table t{{{QStringLiteral("Code")},
             {QStringLiteral("Name")},
             {QStringLiteral("Conversion to Base"), true},
             {QStringLiteral("Is Base")},
             {QStringLiteral("Purchase Default")},
             {QStringLiteral("Sale Default")},
             {QStringLiteral("Barcode")}},
            {}};
    const auto rs = gConn.Query(QStringLiteral("SELECT UOMCode, UOMName, ConversionFactor, IsBase, IsPurchaseDefault, "
                                               "IsSaleDefault, Barcode FROM tbl_ProductUOM WHERE TenantID = ? "
                                               "AND ProductID = ? AND IsActive = 1 ORDER BY IsBase DESC, ConversionFactor"),
                                {gTenantID, productId});
    if (rs)
        for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
            // Only a null factor is replaced; a stored zero is shown as it stands.
            const Currency factor = r.IsNull(QStringLiteral("ConversionFactor")) ? Currency::FromUnits(1)
                                                                                 : r.Money(QStringLiteral("ConversionFactor"));
            t.rows.append({{r.Text(QStringLiteral("UOMCode")), r.Text(QStringLiteral("UOMName")), mdlListRows::Plain(factor),
                            r.Bool(QStringLiteral("IsBase")) ? QStringLiteral("YES") : QString(),
                            r.Bool(QStringLiteral("IsPurchaseDefault")) ? QStringLiteral("Y") : QString(),
                            r.Bool(QStringLiteral("IsSaleDefault")) ? QStringLiteral("Y") : QString(),
                            r.Text(QStringLiteral("Barcode"))}});
        }
    // Reached after a failed query as well, so a failure and a product without units look the same
    // here.
    t.AddPlaceholder(QStringLiteral("(no UOMs)"), QStringLiteral("Press F7 on the product edit form to add multi-UOM units"));
    return t;
}

// Lists batches by nearest expiry, with stock summed over all branches. A batch without an expiry
// date sorts as if it expired on 2099-12-31, and among equal dates the higher BatchID comes first.
// The caller supplies today, so the day counts depend on that argument and not on the clock.
Table LoadBatchTab(int productId, const QDate& today)
{
    Table t{{{QStringLiteral("Batch Code")},
             {QStringLiteral("Expiry Date")},
             {QStringLiteral("Mfg Date")},
             {QStringLiteral("Days Left"), true},
             {QStringLiteral("On Hand"), true},
             {QStringLiteral("Unit Cost"), true},
             {QStringLiteral("Status")},
             {QStringLiteral("Supplier")}},
            {}};
    // Stock of a batch: the tenant's rows of the product and batch code, every branch.
    const auto rs = gConn.Query(
        QStringLiteral("SELECT b.BatchCode, b.ExpiryDate, b.ManufacturedDate, b.UnitCost, b.Status, pa.PartyName, "
                       "(SELECT COALESCE(SUM(s.QuantityOnHand), 0) FROM tbl_Stock s WHERE s.TenantID = b.TenantID "
                       "AND s.ProductID = b.ProductID AND s.BatchCode = b.BatchCode AND COALESCE(s.IsActive, 1) = 1) AS OnHand "
                       "FROM tbl_Batch b LEFT JOIN tbl_Party pa ON pa.PartyID = b.SupplierID AND pa.TenantID = b.TenantID "
                       "WHERE b.TenantID = ? AND b.ProductID = ? "
                       "ORDER BY COALESCE(b.ExpiryDate, '2099-12-31') ASC, b.BatchID DESC"),
        {gTenantID, productId});
    // Any failure of the query ends here, not just a missing table, and is kept apart from the
    // "(no batches)" case below.
    if (!rs) {
        t.rows.append({{QStringLiteral("(batch tracking not initialized)"),
                        QStringLiteral("The batch table may not exist yet; batches appear once goods receipts with batch "
                                       "details are posted")}});
        return t;
    }
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const QDate expiry = r.Date(QStringLiteral("ExpiryDate"));
        Row row{{r.Text(QStringLiteral("BatchCode")), mdlListRows::Date(r.Text(QStringLiteral("ExpiryDate")), QStringLiteral("-")),
                 mdlListRows::Date(r.Text(QStringLiteral("ManufacturedDate")), QStringLiteral("-")), QStringLiteral("-"),
                 r.Money(QStringLiteral("OnHand")).ToString(2), mdlListRows::Money(r.Money(QStringLiteral("UnitCost"))),
                 r.Text(QStringLiteral("Status")), r.Text(QStringLiteral("PartyName"))}};
        // Without a valid expiry the Days Left cell keeps its dash and the row its default colour.
        // Index 3 is that cell's place in the columns above, so it must move with them.
        if (expiry.isValid()) {
            const qint64 daysLeft = today.daysTo(expiry);
            row.cells[3] = QString::number(daysLeft);
            // With today at 10 March, an expiry of 9 March gives -1 and red, 10 March gives 0 and
            // orange, 8 April gives 29 and still orange, and 9 April gives 30 and no colour. A
            // batch thus counts as expired only from the day after its date.
            row.colour = daysLeft < 0 ? Colour::Red : daysLeft < 30 ? Colour::Orange : Colour::Normal;
        }
        t.rows.append(row);
    }
    t.AddPlaceholder(QStringLiteral("(no batches)"),
                     QStringLiteral("Batches are created automatically when you post a GRN with batch tracking enabled"));
    return t;
}

// The query lives in mdlProductVariants, so the column names read below must match what
// GetProductVariants returns.
Table LoadVariantsTab(int productId)
{
    Table t{{{QStringLiteral("Code")},
             {QStringLiteral("Name")},
             {QStringLiteral("Size")},
             {QStringLiteral("Color")},
             {QStringLiteral("Other Attr")},
             {QStringLiteral("Barcode")},
             {QStringLiteral("Price Override"), true},
             {QStringLiteral("Cost Override"), true}},
            {}};
    const auto rs = mdlProductVariants::GetProductVariants(productId);
    // A failed lookup gets a row with one cell and no hint; an empty result goes on to the
    // placeholder at the end.
    if (!rs) {
        t.rows.append({{QStringLiteral("(no variants)")}});
        return t;
    }
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        t.rows.append({{r.Text(QStringLiteral("VariantCode")), r.Text(QStringLiteral("VariantName")),
                        r.Text(QStringLiteral("AttrSize")), r.Text(QStringLiteral("AttrColor")),
                        r.Text(QStringLiteral("AttrOther")), r.Text(QStringLiteral("Barcode")),
                        mdlListRows::PositiveMoneyOrDash(r.Money(QStringLiteral("PO"))),
                        mdlListRows::PositiveMoneyOrDash(r.Money(QStringLiteral("CO")))}});
    t.AddPlaceholder(QStringLiteral("(no variants)"), QStringLiteral("Variants can be added from the Variants master menu (Wave 5)"));
    return t;
}

// Fills one table from two separate queries, customer prices first and quantity breaks after them.
// If one query fails, the rows of the other still show. The second column serves both kinds: a
// customer's name or a minimum quantity.
Table LoadPricingTab(int productId)
{
    Table t{{{QStringLiteral("Type")},
             {QStringLiteral("Customer / Min Qty")},
             {QStringLiteral("Special Price"), true},
             {QStringLiteral("Discount %"), true},
             {QStringLiteral("Valid From")},
             {QStringLiteral("Valid Until")},
             {QStringLiteral("Notes")}},
            {}};
    // A discount of zero or less reads as a dash, so a row that sets only a special price does not
    // show a zero percentage.
    const auto discount = [](const Currency& pct) {
        return pct > Currency() ? pct.ToString(2) + QLatin1Char('%') : QStringLiteral("-");
    };
    // Filters on IsActive but not on the dates, so prices that have ended or not yet begun are
    // listed too, with their dates to tell them apart. The LEFT JOIN keeps a price whose customer
    // row is missing.
    const auto customers = gConn.Query(
        QStringLiteral("SELECT pa.PartyName, cp.SpecialPrice, cp.DiscountPct, cp.StartDate, cp.EndDate, cp.Notes "
                       "FROM tbl_CustomerPricing cp LEFT JOIN tbl_Party pa ON pa.PartyID = cp.CustomerID "
                       "AND pa.TenantID = cp.TenantID WHERE cp.TenantID = ? AND cp.ProductID = ? AND cp.IsActive = 1 "
                       "ORDER BY cp.CustomerID"),
        {gTenantID, productId});
    if (customers)
        for (db::Recordset r = *customers; !r.Eof(); r.MoveNext())
            t.rows.append({{QStringLiteral("Customer"), r.Text(QStringLiteral("PartyName")),
                            mdlListRows::PositiveMoneyOrDash(r.Money(QStringLiteral("SpecialPrice"))),
                            discount(r.Money(QStringLiteral("DiscountPct"))),
                            mdlListRows::Date(r.Text(QStringLiteral("StartDate")), QStringLiteral("-")),
                            mdlListRows::Date(r.Text(QStringLiteral("EndDate")), QStringLiteral("no end")),
                            r.Text(QStringLiteral("Notes"))}});
    // Quantity breaks are read without dates or notes, which is why their last three cells are
    // blank.
    const auto breaks = gConn.Query(QStringLiteral("SELECT MinQuantity, SpecialPrice, DiscountPct FROM tbl_QuantityBreak "
                                                   "WHERE TenantID = ? AND ProductID = ? AND IsActive = 1 ORDER BY MinQuantity"),
                                    {gTenantID, productId});
    if (breaks)
        for (db::Recordset r = *breaks; !r.Eof(); r.MoveNext())
            t.rows.append({{QStringLiteral("Qty Break"),
                            QStringLiteral("Min ") + r.Money(QStringLiteral("MinQuantity")).ToString(0) + QStringLiteral(" units"),
                            mdlListRows::PositiveMoneyOrDash(r.Money(QStringLiteral("SpecialPrice"))),
                            discount(r.Money(QStringLiteral("DiscountPct"))), QString(), QString(), QString()}});
    // Comes after both loops, so that the rows of either query count.
    t.AddPlaceholder(QStringLiteral("(no special pricing)"), QStringLiteral("Standard sales price applies to all customers and quantities"));
    return t;
}

// Gives one row for each active branch, with or without stock there. The sums are subqueries that
// turn no rows into zero, so a branch that never held the product shows as out of stock instead of
// vanishing. A failed query gives only the columns.
Table LoadStockTab(int productId)
{
    Table t{{{QStringLiteral("Branch")},
             {QStringLiteral("On Hand"), true},
             {QStringLiteral("Reserved"), true},
             {QStringLiteral("Available"), true},
             {QStringLiteral("Reorder Level"), true},
             {QStringLiteral("Status")}},
            {}};
    // The product row joins every branch, so another tenant's product gives no row.
    const auto rs = gConn.Query(
        QStringLiteral("SELECT br.BranchName, p.ReorderLevel, "
                       "(SELECT COALESCE(SUM(COALESCE(s.QuantityOnHand, 0)), 0) FROM tbl_Stock s WHERE s.TenantID = p.TenantID "
                       "AND s.ProductID = p.ProductID AND s.BranchID = br.BranchID AND COALESCE(s.IsActive, 1) = 1) AS OnHand, "
                       "(SELECT COALESCE(SUM(COALESCE(s.QuantityReserved, 0)), 0) FROM tbl_Stock s WHERE s.TenantID = p.TenantID "
                       "AND s.ProductID = p.ProductID AND s.BranchID = br.BranchID AND COALESCE(s.IsActive, 1) = 1) AS Reserved "
                       "FROM tbl_Branch br JOIN tbl_Product p ON p.ProductID = ? AND p.TenantID = br.TenantID "
                       "WHERE br.TenantID = ? AND COALESCE(br.IsActive, 1) = 1 ORDER BY br.BranchName"),
        {productId, gTenantID});
    if (!rs)
        return t;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const Currency onHand = r.Money(QStringLiteral("OnHand"));
        const Currency reserved = r.Money(QStringLiteral("Reserved"));
        const Currency level = r.Money(QStringLiteral("ReorderLevel"));
        // Starts as "OK" and is overwritten below when stock is short. Available is on hand less
        // reserved and is only shown; the status goes by on hand. With 12 on hand, 10 reserved and
        // a level of 5, available is 2 and the status stays "OK".
        Row row{{r.Text(QStringLiteral("BranchName")), mdlListRows::Money(onHand), mdlListRows::Money(reserved),
                 mdlListRows::Money(onHand - reserved), mdlListRows::WholeGrouped(level), QStringLiteral("OK")}};
        // Tested first, because zero stock would also pass the test for "LOW". With a level of 10,
        // 0 on hand is out of stock, 10 is "LOW" and 11 is "OK". A level of zero switches the
        // "LOW" warning off. The level belongs to the product and is held against each branch's
        // own stock, not the total.
        if (onHand <= Currency()) {
            row.cells[5] = QStringLiteral("OUT OF STOCK");
            row.colour = Colour::Red;
        } else if (level > Currency() && onHand <= level) {
            row.cells[5] = QStringLiteral("LOW");
            row.colour = Colour::Orange;
        }
        t.rows.append(row);
    }
    return t;
}

// Shows at most the 100 latest changes. Undated ones sort last, so they are the first to fall
// outside the limit. Old and new values are shown as the stored text, without money formatting.
Table LoadHistoryTab(int productId)
{
    Table t{{{QStringLiteral("Date")},
             {QStringLiteral("Change Type")},
             {QStringLiteral("Field")},
             {QStringLiteral("Old Value"), true},
             {QStringLiteral("New Value"), true},
             {QStringLiteral("Source")},
             {QStringLiteral("Ref"), true}},
            {}};
    const auto rs = gConn.Query(QStringLiteral("SELECT ChangeDate, ChangeType, FieldName, OldValue, NewValue, ReferenceType, "
                                               "ReferenceID FROM tbl_PriceChangeHistory WHERE TenantID = ? AND ProductID = ? "
                                               "ORDER BY ChangeDate DESC NULLS LAST LIMIT 100"),
                                {gTenantID, productId});
    // Taken once before the loop, so that every row is formatted against the same moment.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (rs)
        for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
            t.rows.append({{mdlListRows::DateTime(r.Text(QStringLiteral("ChangeDate")), now), r.Text(QStringLiteral("ChangeType")),
                            r.Text(QStringLiteral("FieldName")), r.Text(QStringLiteral("OldValue")),
                            r.Text(QStringLiteral("NewValue")), r.Text(QStringLiteral("ReferenceType")),
                            QString::number(r.Int(QStringLiteral("ReferenceID")))}});
    t.AddPlaceholder(QStringLiteral("(no history)"), QStringLiteral("Price changes are logged automatically on GRN post"));
    return t;
}

// Lists the product's serials with the highest SerialID first. The LEFT JOIN keeps serials that
// belong to no batch.
Table LoadSerialsTab(int productId)
{
    Table t{{{QStringLiteral("Serial Number")},
             {QStringLiteral("Status")},
             {QStringLiteral("Batch")},
             {QStringLiteral("Warranty Expiry")},
             {QStringLiteral("GRN ID"), true},
             {QStringLiteral("Sales Inv ID"), true},
             {QStringLiteral("Notes")}},
            {}};
    const auto rs = gConn.Query(QStringLiteral("SELECT s.SerialNumber, s.Status, b.BatchCode, s.WarrantyExpiry, s.GRNID, "
                                               "s.SalesInvoiceID, s.Notes FROM tbl_Serial s LEFT JOIN tbl_Batch b "
                                               "ON b.BatchID = s.BatchID AND b.TenantID = s.TenantID "
                                               "WHERE s.TenantID = ? AND s.ProductID = ? ORDER BY s.SerialID DESC"),
                                {gTenantID, productId});
    // Tests for null before reading the number, so a serial without a goods receipt or sales
    // invoice shows a dash and not a number that looks like an id.
    const auto idOrDash = [](const db::Recordset& r, const QString& column) {
        return r.IsNull(column) ? QStringLiteral("-") : QString::number(r.Int(column));
    };
    if (rs)
        for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
            // Serves both the cell and the colour test below. That test is exact and
            // case-sensitive: only "SOLD" greys the row, and any other status leaves it normal.
            const QString status = r.Text(QStringLiteral("Status"));
            t.rows.append({{r.Text(QStringLiteral("SerialNumber")), status,
                            r.Text(QStringLiteral("BatchCode"), QStringLiteral("-")),
                            mdlListRows::Date(r.Text(QStringLiteral("WarrantyExpiry")), QStringLiteral("-")),
                            idOrDash(r, QStringLiteral("GRNID")), idOrDash(r, QStringLiteral("SalesInvoiceID")),
                            r.Text(QStringLiteral("Notes"))},
                           status == QLatin1String("SOLD") ? Colour::Grey : Colour::Normal});
        }
    t.AddPlaceholder(QStringLiteral("(no serials)"), QStringLiteral("Serials are registered on GRN for serial-tracked products"));
    return t;
}

} // namespace mdlProductInfo
