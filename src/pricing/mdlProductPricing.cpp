/*
 * Lists, adds and deactivates the special prices of one product, per customer or from a quantity
 * on. An add reads the typed boxes first, then checks the rights, then that the ids belong to
 * gTenantID, and inserts last; the && chain stops at the first failure and leaves that step's
 * message in `error`. Removing only clears IsActive, and since the lists read rows with IsActive =
 * 1, a removed rule disappears from the screen but stays in its table.
 */
#include "mdlProductPricing.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "inventory/mdlListRows.h"
#include "core/mdlPartyKind.h"
#include "services/mdlPermission.h"
#include <QDate>

namespace mdlProductPricing {

const QString kSelectCustomer = QStringLiteral("Select a customer");
const QString kPriceOrDiscount = QStringLiteral("Enter either a Special Price or a Discount %");
const QString kMinQuantity = QStringLiteral("Enter a Min Quantity > 0");
const QString kDiscountRange = QStringLiteral("Discount % must be between 0 and 100");
const QString kPriceRight = QStringLiteral("QUOTATION_APPROVE");

namespace {

// The result is false in every case, so a refusal can be the last operand of an || or a return
// value while it sets the message.
bool Fail(const QString& message, QString* error)
{
    *error = message;
    return false;
}

bool MayEdit(QString* error)
{
    // The || reaches Fail only when the right is missing, so `error` is not touched for a user who
    // has it.
    return mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT"))
        || Fail(QStringLiteral("You don't have permission to edit products"), error);
}

// What customers pay is agreed as a quotation is, by the manager who approves one.
bool MaySetPrices(const QString& what, QString* error)
{
    return mdlPermission::CheckRight(kPriceRight, what, error);
}

// The statement must have two marks, the id first and the tenant second. A failed query returns
// false with the database's text, an empty result with "Not found".
bool TenantHas(const char* sql, int id, QString* error)
{
    auto rs = gConn.Query(QString::fromLatin1(sql), {id, gTenantID}, error);
    return rs && (!rs->Eof() || Fail(QStringLiteral("Not found"), error));
}

// An amount of 0 becomes NULL: a rule with price 0 and discount 10 stores no price, and PriceCells
// shows a dash for it.
QVariant PositiveOrBlank(const Currency& value)
{
    return value > Currency() ? QVariant::fromValue(value) : QVariant();
}

// Both amounts may be above 0 at once; ReadPriceAndDiscount only refuses the pair when neither is.
struct PriceAndDiscount {
    Currency price;
    Currency discount;
};

// The whole text of a box as an amount of 0 or more (an empty box is 0); refused with the
// box's name and the reason.
std::optional<Currency> TypedValue(const QString& text, const QString& box, QString* error)
{
    // Whole gives nothing both for text it can't read and for an amount below 0, so the text is
    // parsed a second time below just to choose the message. "-5" parses and is told it may not be
    // below 0; "1,5" doesn't parse and gets the parser's own reason.
    if (const std::optional<Currency> value = TypedAmount::Whole(text, TypedAmount::Sign::ZeroOrAbove))
        return value;
    QString reason;
    Currency ignored;
    *error = box + QStringLiteral(": ")
        + (Currency::Parse(text, ignored, &reason) ? QStringLiteral("it may not be below 0.") : reason);
    return std::nullopt;
}

// One of the two above 0 and the discount a share of the price.
std::optional<PriceAndDiscount> ReadPriceAndDiscount(const QString& priceText, const QString& discountText,
                                                     QString* error)
{
    const std::optional<Currency> price = TypedValue(priceText, QStringLiteral("Special Price"), error);
    // The discount box is read only after the price box was accepted; otherwise a second bad box
    // would overwrite the message about the first.
    const std::optional<Currency> discount = price ? TypedValue(discountText, QStringLiteral("Discount %"), error)
                                                   : std::nullopt;
    if (!price || !discount)
        return std::nullopt;
    const PriceAndDiscount values{*price, *discount};
    // Price 0 with discount 0 asks for one of them. Price 0 with discount 100 passes, since the
    // upper limit is included, while 100.01 is out of range even when a price is given.
    if (values.price <= Currency() && values.discount <= Currency())
        *error = kPriceOrDiscount;
    else if (values.discount > Currency::FromUnits(100))
        *error = kDiscountRange;
    else
        return values;
    return std::nullopt;
}

// Gives exactly two cells, price then discount, which both lists place in the middle of their
// rows; another cell here would shift the columns of both.
QStringList PriceCells(const db::Recordset& r)
{
    const Currency discount = r.Money(QStringLiteral("DiscountPct"));
    return {mdlListRows::PositiveMoneyOrDash(r.Money(QStringLiteral("SpecialPrice"))),
            discount > Currency() ? discount.ToString(2) : QStringLiteral("-")};
}

QString Created(const db::Recordset& r)
{
    return mdlListRows::Date(r.Text(QStringLiteral("CreatedDate")), db::DateText(QDate::currentDate()));
}

// Table and key column are pasted into the statement as text, so they must be literals from the
// code; only the id and the tenant are bound. The tenant condition keeps an id of another tenant
// from being changed.
bool Deactivate(const char* table, const char* key, int id, QString* error)
{
    return MayEdit(error)
        && gConn.Execute(QStringLiteral("UPDATE %1 SET IsActive = 0 WHERE %2 = ? AND TenantID = ?")
                             .arg(QLatin1String(table), QLatin1String(key)),
                         {id, gTenantID}, error);
}

} // namespace

// A result of 0 can't tell a product priced at 0 from one the tenant doesn't have.
Currency SellingPrice(int productId)
{
    return Currency::FromVariant(ExecScalar(
        QStringLiteral("SELECT SalesPrice FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"), {productId, gTenantID}));
}

QList<Customer> Customers()
{
    QList<Customer> customers;
    // A NULL IsActive counts as active here, unlike in the two rule lists, which want exactly 1. A
    // failed query gives an empty list, the same as having no customers.
    auto rs = OpenRS(QStringLiteral("SELECT PartyID, PartyName FROM tbl_Party WHERE TenantID = ? "
                                    "AND COALESCE(IsActive, 1) <> 0 AND ")
                         + mdlPartyKind::Condition(mdlPartyKind::Kind::Customer)
                         + QStringLiteral(" ORDER BY PartyName"),
                     {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        customers << Customer{rs->Int(QStringLiteral("PartyID")), rs->Text(QStringLiteral("PartyName"))};
    return customers;
}

// Nothing means the read failed and `error` says why; an empty list means there are no rules. The
// LEFT JOIN keeps a price whose customer isn't found in the tenant, so it can still be seen and
// removed, and COALESCE turns its missing name into '' for sorting.
std::optional<QList<RuleRow>> CustomerPrices(int productId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT cp.PricingID, p.PartyName, cp.SpecialPrice, cp.DiscountPct, cp.Notes, "
                                         "cp.CreatedDate FROM tbl_CustomerPricing cp LEFT JOIN tbl_Party p "
                                         "ON p.PartyID = cp.CustomerID AND p.TenantID = cp.TenantID "
                                         "WHERE cp.TenantID = ? AND cp.ProductID = ? AND cp.IsActive = 1 "
                                         "ORDER BY COALESCE(p.PartyName, ''), cp.PricingID"),
                          {gTenantID, productId}, error);
    if (!rs)
        return std::nullopt;
    QList<RuleRow> rows;
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext())
        rows << RuleRow{r.Int(QStringLiteral("PricingID")),
                        QStringList{r.Text(QStringLiteral("PartyName"))} + PriceCells(r)
                            + QStringList{r.Text(QStringLiteral("Notes")), Created(r)}};
    return rows;
}

// Follows CustomerPrices in telling a failed read from an empty list. BreakID keeps the order
// steady between breaks with the same minimum, and also travels as the row's id, which
// RemoveQuantityBreak takes.
std::optional<QList<RuleRow>> QuantityBreaks(int productId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT BreakID, MinQuantity, SpecialPrice, DiscountPct, CreatedDate "
                                         "FROM tbl_QuantityBreak WHERE TenantID = ? AND ProductID = ? AND IsActive = 1 "
                                         "ORDER BY MinQuantity, BreakID"),
                          {gTenantID, productId}, error);
    if (!rs)
        return std::nullopt;
    QList<RuleRow> rows;
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext())
        rows << RuleRow{r.Int(QStringLiteral("BreakID")),
                        QStringList{mdlEngineCommon::GroupedNumber(r.Money(QStringLiteral("MinQuantity")))}
                            + PriceCells(r) + QStringList{Created(r)}};
    return rows;
}

bool AddCustomerPrice(int productId, int customerId, const QString& priceText, const QString& discountText,
                      QString* error)
{
    if (customerId <= 0)
        return Fail(kSelectCustomer, error);
    // Parsing comes before the rights, so a typing mistake is reported before a missing
    // permission. In the chain below, `values` is tested first, which makes it safe to dereference
    // in the insert.
    const std::optional<PriceAndDiscount> values = ReadPriceAndDiscount(priceText, discountText, error);
    // A customer's own price is agreed as a quotation is, by the manager who approves one.
    return values && MayEdit(error) && MaySetPrices(QStringLiteral("A customer's own price"), error)
        && TenantHas("SELECT ProductID FROM tbl_Product WHERE ProductID = ? AND TenantID = ?", productId, error)
        && TenantHas("SELECT PartyID FROM tbl_Party WHERE PartyID = ? AND TenantID = ?", customerId, error)
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID, SpecialPrice, "
                                        "DiscountPct, IsActive, CreatedDate) VALUES (?, ?, ?, ?, ?, 1, ?)"),
                         {gTenantID, customerId, productId, PositiveOrBlank(values->price),
                          PositiveOrBlank(values->discount), db::NowText()},
                         error);
}

bool AddQuantityBreak(int productId, const QString& minQtyText, const QString& priceText,
                      const QString& discountText, QString* error)
{
    // Unreadable text, 0 and a negative quantity all get the one message here; the price and
    // discount boxes report their own reasons.
    const std::optional<Currency> minQty = TypedAmount::Whole(minQtyText, TypedAmount::Sign::AboveZero);
    if (!minQty)
        return Fail(kMinQuantity, error);
    const std::optional<PriceAndDiscount> values = ReadPriceAndDiscount(priceText, discountText, error);
    // A break sets what customers pay, as a customer's own price does: the manager's.
    return values && MayEdit(error) && MaySetPrices(QStringLiteral("A quantity-break price"), error)
        && TenantHas("SELECT ProductID FROM tbl_Product WHERE ProductID = ? AND TenantID = ?", productId, error)
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice, "
                                        "DiscountPct, IsActive, CreatedDate) VALUES (?, ?, ?, ?, ?, 1, ?)"),
                         {gTenantID, productId, QVariant::fromValue(*minQty), PositiveOrBlank(values->price),
                          PositiveOrBlank(values->discount), db::NowText()},
                         error);
}

// The id is the one CustomerPrices put in its row. Deactivate asks for PRODUCT_EDIT alone, not for
// kPriceRight as adding does.
bool RemoveCustomerPrice(int pricingId, QString* error)
{
    return Deactivate("tbl_CustomerPricing", "PricingID", pricingId, error);
}

bool RemoveQuantityBreak(int breakId, QString* error)
{
    return Deactivate("tbl_QuantityBreak", "BreakID", breakId, error);
}

} // namespace mdlProductPricing
