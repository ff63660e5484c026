/*
 * Lists products with their loyalty settings and changes whether a product earns points and by
 * what multiplier, for one product or many. Typed multipliers pass through ReadMultiplier, which
 * holds the number and range rules, and both writes check the same pair of rights before updating
 * the tenant's rows. A NULL setting means the product earns points with multiplier 1, and the
 * filters, the list and the single read all keep to that.
 */
#include "mdlProductLoyalty.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductMaster.h"
#include "pricing/mdlProductPricing.h"
#include "services/mdlPermission.h"

namespace mdlProductLoyalty {

namespace {

// Indexed by position in Filters(), so an entry added or moved here must be added or moved there
// too. NULL counts as earning, which is why the test for earning needs COALESCE and the one for
// not earning does not.
constexpr const char* kLoyaltyFilterConditions[] = {
    "",
    "COALESCE(EarnsLoyaltyPoints, 1) = 1",
    "EarnsLoyaltyPoints = 0",
    "COALESCE(LoyaltyMultiplier, 1) <> 1",
};

// Raw values carry four decimals, so this is the 9999.9999 named in the refusal of ReadMultiplier.
const Currency kMostLoyaltyMultiplier = Currency::FromRaw(99999999);

// "0.##" that keeps the point of a whole number: "2.", "1.5".
QString MultiplierEditorText(const Currency& multiplier)
{
    const QString plain = mdlListRows::Plain(multiplier.Round(2));
    return plain.contains(QLatin1Char('.')) ? plain : plain + QLatin1Char('.');
}

QString MultiplierCell(const Currency& multiplier)
{
    return MultiplierEditorText(multiplier) + QLatin1Char('x');
}

Currency StoredLoyaltyMultiplier(const db::Recordset& rs)
{
    // NULL must not be read as money here: the product would show a multiplier of its own instead
    // of the default 1.
    const QString field = QStringLiteral("LoyaltyMultiplier");
    return rs.IsNull(field) ? Currency::FromUnits(1) : rs.Money(field);
}

// The points a product earns are money given to buyers: the manager's, as prices are.
bool MayEditProductLoyalty(QString* message)
{
    // The price right is checked only after the edit right has passed, so the message is about the
    // first one refused.
    return mdlPermission::CheckAction(QStringLiteral("PRODUCT_EDIT"), QStringLiteral("Access Denied"), message)
        && mdlPermission::CheckRight(mdlProductPricing::kPriceRight, QStringLiteral("A product's loyalty points"), message);
}

} // namespace

QStringList Filters()
{
    return {QStringLiteral("All products"), QStringLiteral("Earns points (ON)"), QStringLiteral("No points (OFF)"),
            QStringLiteral("Multiplier <> 1")};
}

std::optional<mdlListRows::Table> ListProducts(const QString& search, int filter, QString* error)
{
    // The bounds test keeps a filter number outside the array from reading past its end.
    std::optional<db::Recordset> rs = mdlProductMaster::ActiveProductRows(
        QStringLiteral("ProductID, ProductName, ProductCode, Category, EarnsLoyaltyPoints, LoyaltyMultiplier"),
        {QStringLiteral("ProductName"), QStringLiteral("COALESCE(ProductCode, '')"), QStringLiteral("COALESCE(Category, '')")},
        search, QString::fromLatin1(filter >= 0 && filter < int(std::size(kLoyaltyFilterConditions)) ? kLoyaltyFilterConditions[filter] : ""),
        error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    table.columns = {{QStringLiteral("Product Name"), false, 4000}, {QStringLiteral("Code"), false, 1500},
                     {QStringLiteral("Category"), false, 2000},     {QStringLiteral("Earns?"), false, 1000},
                     {QStringLiteral("Multiplier"), true, 1300},    {QStringLiteral("ID"), true, 800}};
    table.rows = db::RowsOf<mdlListRows::Row>(std::move(*rs), [](const db::Recordset& r) {
        // The second argument is the value for NULL, matching the COALESCE in the filter
        // conditions.
        const bool earns = r.Int(QStringLiteral("EarnsLoyaltyPoints"), 1) != 0;
        const Currency multiplier = StoredLoyaltyMultiplier(r);
        mdlListRows::Row row;
        row.productId = r.Int(QStringLiteral("ProductID"));
        row.cells = {r.Text(QStringLiteral("ProductName")), r.Text(QStringLiteral("ProductCode")),
                     r.Text(QStringLiteral("Category")), earns ? QStringLiteral("ON") : QStringLiteral("OFF"),
                     MultiplierCell(multiplier), QString::number(row.productId)};
        row.colour = earns ? mdlListRows::Colour::Green : mdlListRows::Colour::Grey;
        // These are positions in the cells above, 3 for the ON/OFF text and 4 for the multiplier,
        // so they must follow any change in column order.
        row.colouredCells = {3};
        if (multiplier != Currency::FromUnits(1))
            row.cellColours = {{4, mdlListRows::Colour::Brown}};
        return row;
    });
    return table;
}

std::optional<Settings> ReadSettings(int productID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT EarnsLoyaltyPoints, LoyaltyMultiplier FROM tbl_Product "
                                         "WHERE ProductID = ? AND TenantID = ?"),
                          {productID, gTenantID});
    // A failed read and a product the tenant does not have look the same to the caller.
    if (!rs || rs->Eof())
        return std::nullopt;
    return Settings{rs->Int(QStringLiteral("EarnsLoyaltyPoints"), 1) != 0,
                    MultiplierEditorText(StoredLoyaltyMultiplier(*rs))};
}

std::optional<Currency> ReadMultiplier(const QString& typed, QString* message)
{
    // Blank text is caught before parsing, so an empty field is refused as not a number and not
    // taken as some default.
    const std::optional<Currency> value = typed.trimmed().isEmpty() ? std::nullopt : TypedAmount::Whole(typed);
    if (!value) {
        *message = QStringLiteral("Multiplier must be a number.");
        return std::nullopt;
    }
    // Zero is refused: a product that should earn nothing is switched off by its flag, not by its
    // multiplier.
    if (*value <= Currency() || *value > kMostLoyaltyMultiplier) {
        *message = QStringLiteral("Multiplier must be above 0 and at most 9999.9999.");
        return std::nullopt;
    }
    return value;
}

QString PlainMultiplier(const Currency& multiplier)
{
    return mdlListRows::Plain(multiplier);
}

bool SaveProduct(int productID, bool earns, const QString& typedMultiplier, QString* message)
{
    const std::optional<Currency> multiplier = ReadMultiplier(typedMultiplier, message);
    // The multiplier is checked first, so a bad number is reported before a lack of rights. Either
    // way the message is already filled.
    if (!multiplier || !MayEditProductLoyalty(message))
        return false;
    QString error;
    if (gConn.Execute(QStringLiteral("UPDATE tbl_Product SET EarnsLoyaltyPoints = ?, LoyaltyMultiplier = ? "
                                     "WHERE ProductID = ? AND TenantID = ?"),
                      {earns ? 1 : 0, QVariant::fromValue(*multiplier), productID, gTenantID}, &error))
        return true;
    *message = QStringLiteral("Save error: ") + error;
    return false;
}

// Takes the multiplier as a number and does not test its range, so the caller should pass one that
// ReadMultiplier accepted.
bool BulkApply(const QList<int>& productIDs, bool earns, const Currency& multiplier, QString* message)
{
    if (!MayEditProductLoyalty(message))
        return false;
    // An empty list would leave nothing between the brackets of IN. It counts as success, but only
    // for a user who holds the rights.
    if (productIDs.isEmpty())
        return true;
    QVariantList params{earns ? 1 : 0, QVariant::fromValue(multiplier), gTenantID};
    QStringList marks;
    // Ids and marks grow together: three products give "?, ?, ?" with three values after the
    // tenant. The ids are bound and never written into the text, and the single UPDATE changes all
    // the listed products or none.
    for (int id : productIDs) {
        params << id;
        marks << QStringLiteral("?");
    }
    QString error;
    if (gConn.Execute(QStringLiteral("UPDATE tbl_Product SET EarnsLoyaltyPoints = ?, LoyaltyMultiplier = ? "
                                     "WHERE TenantID = ? AND ProductID IN (%1)")
                          .arg(marks.join(QStringLiteral(", "))),
                      params, &error))
        return true;
    *message = QStringLiteral("Bulk apply error: ") + error;
    return false;
}

} // namespace mdlProductLoyalty
