#include "mdlProductPricing.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "inventory/mdlListRows.h"
#include "ledger/mdlPartyKind.h"
#include "services/mdlPermission.h"
#include <QDate>

namespace mdlProductPricing {

const QString kSelectCustomer = QStringLiteral("Select a customer");
const QString kPriceOrDiscount = QStringLiteral("Enter either a Special Price or a Discount %");
const QString kMinQuantity = QStringLiteral("Enter a Min Quantity > 0");
const QString kDiscountRange = QStringLiteral("Discount % must be between 0 and 100");

namespace {

bool Fail(const QString& message, QString* error)
{
    *error = message;
    return false;
}

bool MayEdit(QString* error)
{
    return mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT"))
        || Fail(QStringLiteral("You don't have permission to edit products"), error);
}

bool TenantHas(const char* sql, int id, QString* error)
{
    auto rs = gConn.Query(QString::fromLatin1(sql), {id, gTenantID}, error);
    return rs && (!rs->Eof() || Fail(QStringLiteral("Not found"), error));
}

QVariant PositiveOrBlank(const Currency& value)
{
    return value > Currency() ? QVariant::fromValue(value) : QVariant();
}

struct PriceAndDiscount {
    Currency price;
    Currency discount;
};

// One of the two above 0 and the discount a share of the price.
std::optional<PriceAndDiscount> ReadPriceAndDiscount(const QString& priceText, const QString& discountText,
                                                     QString* error)
{
    const PriceAndDiscount values{mdlEngineCommon::LeadingNumber(priceText),
                                  mdlEngineCommon::LeadingNumber(discountText)};
    if (values.price <= Currency() && values.discount <= Currency())
        *error = kPriceOrDiscount;
    else if (values.discount > Currency::FromUnits(100))
        *error = kDiscountRange;
    else
        return values;
    return std::nullopt;
}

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

bool Deactivate(const char* table, const char* key, int id, QString* error)
{
    return MayEdit(error)
        && gConn.Execute(QStringLiteral("UPDATE %1 SET IsActive = 0 WHERE %2 = ? AND TenantID = ?")
                             .arg(QLatin1String(table), QLatin1String(key)),
                         {id, gTenantID}, error);
}

} // namespace

Currency SellingPrice(int productId)
{
    return Currency::FromVariant(ExecScalar(
        QStringLiteral("SELECT SalesPrice FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"), {productId, gTenantID}));
}

QList<Customer> Customers()
{
    QList<Customer> customers;
    auto rs = OpenRS(QStringLiteral("SELECT PartyID, PartyName FROM tbl_Party WHERE TenantID = ? "
                                    "AND COALESCE(IsActive, 1) <> 0 AND ")
                         + mdlPartyKind::Condition(mdlPartyKind::Kind::Customer)
                         + QStringLiteral(" ORDER BY PartyName"),
                     {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        customers << Customer{rs->Int(QStringLiteral("PartyID")), rs->Text(QStringLiteral("PartyName"))};
    return customers;
}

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
    const std::optional<PriceAndDiscount> values = ReadPriceAndDiscount(priceText, discountText, error);
    // A customer's own price is agreed as a quotation is, by the manager who approves one.
    return values && MayEdit(error)
        && mdlPermission::CheckRight(QStringLiteral("QUOTATION_APPROVE"), QStringLiteral("A customer's own price"), error)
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
    const Currency minQty = mdlEngineCommon::LeadingNumber(minQtyText);
    if (minQty <= Currency())
        return Fail(kMinQuantity, error);
    const std::optional<PriceAndDiscount> values = ReadPriceAndDiscount(priceText, discountText, error);
    return values && MayEdit(error)
        && TenantHas("SELECT ProductID FROM tbl_Product WHERE ProductID = ? AND TenantID = ?", productId, error)
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice, "
                                        "DiscountPct, IsActive, CreatedDate) VALUES (?, ?, ?, ?, ?, 1, ?)"),
                         {gTenantID, productId, QVariant::fromValue(minQty), PositiveOrBlank(values->price),
                          PositiveOrBlank(values->discount), db::NowText()},
                         error);
}

bool RemoveCustomerPrice(int pricingId, QString* error)
{
    return Deactivate("tbl_CustomerPricing", "PricingID", pricingId, error);
}

bool RemoveQuantityBreak(int breakId, QString* error)
{
    return Deactivate("tbl_QuantityBreak", "BreakID", breakId, error);
}

} // namespace mdlProductPricing
