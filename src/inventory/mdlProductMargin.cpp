/*
 * Turns a margin mode, basis and value into a sell price, and reads, saves and lists those
 * settings on tbl_Product. The preview and the save parse typed text through the same ReadValue,
 * so what one refuses as a number the other refuses too. SellPrice is pure arithmetic and signals
 * "no price" with zero, which PreviewText turns into a message. The list builds on the product
 * master's shared query and adds a fixed condition chosen by filter position.
 */
#include "inventory/mdlProductMargin.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductMaster.h"
#include "services/mdlPermission.h"

namespace mdlProductMargin {

namespace {

// PreviewText shows this for every sell price that is zero or less, so it also appears when a
// PERCENT rule is worked on a zero cost.
const QString kNoMarginRule = QStringLiteral("(no margin rule - falls back to standard pricing engine)");

// The WHERE part of each filter item, in the order of Filters().
const char* const kFilterConditions[] = {
    "",
    "MarginMode IS NOT NULL AND MarginMode <> ''",
    "(MarginMode IS NULL OR MarginMode = '')",
    "MarginMode = 'AMOUNT'",
    "MarginMode = 'PERCENT'",
};

// Shared by the preview, which adds a full stop, and the save, which returns it as it is.
QString BadValue()
{
    return QStringLiteral("Value is empty or not a number");
}

} // namespace

QStringList Modes()
{
    return {QStringLiteral("OFF"), QStringLiteral("AMOUNT"), QStringLiteral("PERCENT")};
}

QStringList Bases()
{
    return {QStringLiteral("ONCOST"), QStringLiteral("ONSALE")};
}

// The position of an item here is the index into kFilterConditions, so an item added, removed or
// moved must change both lists alike.
QStringList Filters()
{
    return {QStringLiteral("All products"), QStringLiteral("Has margin rule"), QStringLiteral("No margin rule"),
            QStringLiteral("AMOUNT mode"), QStringLiteral("PERCENT mode")};
}

Rule LoadRule(int productID)
{
    Rule rule;
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT PurchasePrice, MarginMode, MarginValue, MarginBasis FROM tbl_Product "
                       "WHERE TenantID = ? AND ProductID = ?"),
        {gTenantID, productID});
    // A failed query and a missing product look the same to the caller: found stays false and the
    // defaults stand.
    if (!rs || rs->Eof())
        return rule;
    rule.found = true;
    rule.cost = Currency::FromVariant(rs->Value(QStringLiteral("PurchasePrice")));
    // Trimming and upper-casing let a stored " percent " compare equal to the names in Modes(),
    // and a NULL or blank mode becomes OFF.
    const QString mode = rs->Text(QStringLiteral("MarginMode")).trimmed().toUpper();
    rule.mode = mode.isEmpty() ? QStringLiteral("OFF") : mode;
    rule.value = Currency::FromVariant(rs->Value(QStringLiteral("MarginValue")));
    const QString basis = rs->Text(QStringLiteral("MarginBasis")).trimmed().toUpper();
    rule.basis = basis.isEmpty() ? QStringLiteral("ONCOST") : basis;
    return rule;
}

// With a cost of 80 and a value of 20, AMOUNT gives 100, PERCENT on cost gives 80 * 1.2 = 96, and
// PERCENT on sale gives 80 / 0.8 = 100, of which 20 is 20%.
Currency SellPrice(const QString& mode, const QString& basis, const Currency& cost, const Currency& value)
{
    const QString upperMode = mode.toUpper();
    if (upperMode == QLatin1String("AMOUNT"))
        return cost + value;
    // OFF and unknown modes end here with zero, which callers read as no price.
    if (upperMode != QLatin1String("PERCENT"))
        return {};
    const double percent = value.ToDouble();
    // Only ONSALE selects the division; a blank or unknown basis is worked on cost.
    if (basis.toUpper() != QLatin1String("ONSALE"))
        return Currency::FromDouble(cost.ToDouble() * (1.0 + percent / 100.0));
    // At 100% the divisor below would be zero and above it negative, so no sell price can satisfy
    // such a margin.
    if (percent >= 100.0)
        return {};
    return Currency::FromDouble(cost.ToDouble() / (1.0 - percent / 100.0));
}

std::optional<Currency> ReadValue(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    return TypedAmount::Whole(typed);
}

QString PreviewText(const QString& mode, const QString& basis, const Currency& cost, const QString& typedValue)
{
    const std::optional<Currency> value = ReadValue(typedValue);
    if (!value)
        return BadValue() + QLatin1Char('.');
    const Currency sell = SellPrice(mode, basis, cost, *value);
    // This test also keeps the division by the sell price below from dividing by zero.
    if (sell <= Currency())
        return kNoMarginRule;
    const Currency margin = sell - cost;
    // The share is of the sale whatever the basis: a cost of 80 with 20% on cost sells at 96, and
    // the margin of 16 is shown as 16.7%.
    const double percent = margin.ToDouble() / sell.ToDouble() * 100.0;
    return QStringLiteral("Computed sell price: %1  (margin %2, %3% on sale)")
        .arg(sell.Format(), margin.Format(), QString::number(percent, 'f', 1));
}

QString ValueText(const Currency& value)
{
    return mdlListRows::Plain(value.Round(2));
}

bool SaveRule(int productID, const QString& mode, const QString& typedValue, const QString& basis, QString* error)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT"))) {
        *error = QStringLiteral("You don't have permission to edit products");
        return false;
    }
    // The value must read as a number even when the mode is OFF, since it is stored in either
    // case.
    const std::optional<Currency> value = ReadValue(typedValue);
    if (!value) {
        *error = BadValue();
        return false;
    }
    // OFF is stored as NULL, which the "No margin rule" filter looks for; value and basis are
    // still written beside it.
    const QVariant storedMode = mode.toUpper() == QLatin1String("OFF") ? QVariant() : QVariant(mode);
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Product SET MarginMode = ?, MarginValue = ?, MarginBasis = ? "
                                      "WHERE TenantID = ? AND ProductID = ?"),
                       {storedMode, QVariant::fromValue(*value), basis, gTenantID, productID}, error, &changed))
        return false;
    // The tenant is part of the WHERE, so another tenant's product ID matches no row and ends
    // here.
    if (changed == 0) {
        *error = QStringLiteral("Product not found");
        return false;
    }
    return true;
}

std::optional<mdlListRows::Table> ListRules(const QString& search, int filterIndex, QString* error)
{
    // An index outside the table of conditions falls back to the empty one and lists all active
    // products. The conditions hold no placeholders, as ActiveProductRows takes no values for
    // them.
    std::optional<db::Recordset> rs = mdlProductMaster::ActiveProductRows(
        QStringLiteral("ProductID, ProductName, ProductCode, PurchasePrice, SalesPrice, MarginMode, MarginValue, "
                       "MarginBasis"),
        {QStringLiteral("ProductName"), QStringLiteral("COALESCE(ProductCode, '')")}, search,
        QString::fromLatin1(filterIndex >= 0 && filterIndex < static_cast<int>(std::size(kFilterConditions))
                                ? kFilterConditions[filterIndex]
                                : ""),
        error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    // The cells of each row below must follow this column order.
    table.columns = {{QStringLiteral("Product Name"), false, 3500}, {QStringLiteral("Code"), false, 1300},
                     {QStringLiteral("Cost"), true, 1200},          {QStringLiteral("Sale"), true, 1200},
                     {QStringLiteral("Mode"), false, 1200},         {QStringLiteral("Value"), true, 1200},
                     {QStringLiteral("Basis"), false, 1200}};
    table.rows = db::RowsOf<mdlListRows::Row>(std::move(*rs), [](const db::Recordset& r) {
        const QString mode = r.Text(QStringLiteral("MarginMode"));
        mdlListRows::Row row;
        row.cells = {r.Text(QStringLiteral("ProductName")),
                     r.Text(QStringLiteral("ProductCode")),
                     mdlListRows::Money(r.Money(QStringLiteral("PurchasePrice"))),
                     mdlListRows::Money(r.Money(QStringLiteral("SalesPrice"))),
                     mode.isEmpty() ? QStringLiteral("(none)") : mode,
                     ValueText(r.Money(QStringLiteral("MarginValue"))),
                     r.Text(QStringLiteral("MarginBasis"), QStringLiteral("ONCOST"))};
        // Cell 4 is the Mode column; it is coloured only when a rule exists, so "(none)" stays
        // plain.
        if (!mode.isEmpty()) {
            row.colour = mdlListRows::Colour::Green;
            row.colouredCells = {4};
        }
        row.productId = r.Int(QStringLiteral("ProductID"));
        return row;
    });
    return table;
}

} // namespace mdlProductMargin
