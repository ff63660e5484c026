#include "mdlPriceResolution.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "mdlQuantityBreaks.h"

namespace mdlPriceResolution {

namespace {

using mdlEngineCommon::NowTwice;
using mdlEngineCommon::ValidNow;

// A rule's price: its special price, else the sales price less its percentage, else less its
// amount; 0 when the rule gives none of them.
Currency RulePrice(const db::Recordset& rule, const Currency& salesPrice)
{
    const Currency special = rule.Money(QStringLiteral("SpecialPrice"));
    if (special > Currency())
        return special;
    const Currency percent = rule.Money(QStringLiteral("DiscountPct"));
    if (percent > Currency())
        return salesPrice - mdlEngineCommon::PercentOf(salesPrice, percent);
    const Currency amount = rule.Money(QStringLiteral("DiscountAmount"));
    if (amount > Currency())
        return salesPrice - amount;
    return {};
}

Currency CustomerPrice(int productId, int customerId, const Currency& salesPrice)
{
    auto rs = OpenRS(QStringLiteral("SELECT SpecialPrice, DiscountPct, NULL AS DiscountAmount FROM tbl_CustomerPricing "
                                    "WHERE TenantID = ? AND CustomerID = ? AND ProductID = ? "
                                    "AND COALESCE(IsActive, 1) = 1 AND %1 ORDER BY PricingID DESC LIMIT 1")
                         .arg(ValidNow(QStringLiteral("StartDate"), QStringLiteral("EndDate"))),
                     QVariantList{gTenantID, customerId, productId} + NowTwice());
    return rs && !rs->Eof() ? RulePrice(*rs, salesPrice) : Currency();
}

Currency GroupRulePrice(int productId, int groupId, const Currency& quantity, const Currency& salesPrice)
{
    auto rs = OpenRS(QStringLiteral("SELECT SpecialPrice, DiscountPct, DiscountAmount FROM tbl_PriceGroupRule "
                                    "WHERE TenantID = ? AND GroupID = ? AND ProductID = ? AND COALESCE(IsActive, 1) = 1 "
                                    "AND COALESCE(MinQuantity, 0) <= ? AND %1 "
                                    "ORDER BY COALESCE(MinQuantity, 0) DESC, RuleID DESC LIMIT 1")
                         .arg(ValidNow(QStringLiteral("ValidFrom"), QStringLiteral("ValidTo"))),
                     QVariantList{gTenantID, groupId, productId, QVariant::fromValue(quantity)} + NowTwice());
    return rs && !rs->Eof() ? RulePrice(*rs, salesPrice) : Currency();
}

// The group's default discount percentage; 0 for an inactive or unknown group.
Currency GroupDiscountPct(int groupId)
{
    return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT DefaultDiscountPct FROM tbl_PriceGroup "
                                                           "WHERE GroupID = ? AND TenantID = ? "
                                                           "AND COALESCE(IsActive, 1) = 1"),
                                            {groupId, gTenantID}));
}

// The price in force of the code in `codeExpression`: the active row with the latest start.
QString PriceOfCode(const QString& codeExpression)
{
    return QStringLiteral("SELECT pc.Price FROM tbl_PriceCode pc WHERE pc.TenantID = ? AND pc.Code = %1 "
                          "AND COALESCE(pc.IsActive, 1) = 1 AND %2 "
                          "ORDER BY pc.ValidFrom DESC NULLS LAST, pc.PriceCodeID DESC LIMIT 1")
        .arg(codeExpression, ValidNow(QStringLiteral("pc.ValidFrom"), QStringLiteral("pc.ValidTo")));
}

// The free-issue rules of the product in `productExpression` in force.
QString FreeIssueRules(const QString& columns, const QString& productExpression)
{
    return QStringLiteral("SELECT %1 FROM tbl_ProductFreeIssue f WHERE f.TenantID = ? AND f.ProductID = %2 "
                          "AND COALESCE(f.IsActive, 1) = 1 AND %3")
        .arg(columns, productExpression, ValidNow(QStringLiteral("f.ValidFrom"), QStringLiteral("f.ValidTo")));
}

Currency Found(const Currency& price, const QString& tag, QString* source)
{
    *source = tag;
    return price;
}

} // namespace

Currency GetPriceByCode(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return {};
    return Currency::FromVariant(
        ExecScalar(PriceOfCode(QStringLiteral("?")), QVariantList{gTenantID, trimmed} + NowTwice()));
}

Currency ResolvePrice(int productId, const Currency& quantity, int customerId, QString* source)
{
    *source = kSourceDefault;
    if (productId <= 0)
        return {};
    auto product = OpenRS(QStringLiteral("SELECT p.SalesPrice, p.PriceCode, (SELECT COALESCE(c.PriceGroupID, 0) FROM tbl_Party c "
                                         "WHERE c.PartyID = ? AND c.TenantID = p.TenantID) AS PriceGroupID "
                                         "FROM tbl_Product p WHERE p.ProductID = ? AND p.TenantID = ?"),
                          {customerId, productId, gTenantID});
    if (!product || product->Eof())
        return {};
    const Currency salesPrice = product->Money(QStringLiteral("SalesPrice"));
    const QString priceCode = product->Text(QStringLiteral("PriceCode"));
    const int groupId = product->Int(QStringLiteral("PriceGroupID"));
    // NULL when the customer is not one of the tenant's: then no customer or group price applies.
    const bool ownCustomer = customerId > 0 && !product->IsNull(QStringLiteral("PriceGroupID"));
    if (ownCustomer) {
        const Currency price = CustomerPrice(productId, customerId, salesPrice);
        if (price > Currency())
            return Found(price, kSourceCustomer, source);
    }
    Currency breakPrice;
    mdlQuantityBreaks::GetQuantityBreak(productId, quantity, &breakPrice);
    if (breakPrice > Currency())
        return Found(breakPrice, kSourceQtyBreak, source);
    if (ownCustomer && groupId > 0) {
        const Currency price = GroupRulePrice(productId, groupId, quantity, salesPrice);
        if (price > Currency())
            return Found(price, kSourcePriceGroup, source);
        const Currency percent = GroupDiscountPct(groupId);
        // Returned as computed, 0 included, once the group has a discount.
        if (percent > Currency())
            return Found(salesPrice - mdlEngineCommon::PercentOf(salesPrice, percent), kSourceGroupDiscount, source);
    }
    const Currency coded = GetPriceByCode(priceCode);
    if (coded > Currency())
        return Found(coded, kSourcePriceCode, source);
    return salesPrice;
}

QString WalkInColumns(QVariantList* params)
{
    *params << gTenantID << gTenantID;
    *params += NowTwice();
    *params << gTenantID;
    *params += NowTwice();
    return QStringLiteral("(SELECT COUNT(*) FROM tbl_QuantityBreak qb WHERE qb.TenantID = ? AND qb.ProductID = p.ProductID "
                          "AND COALESCE(qb.IsActive, 1) = 1) AS QuantityBreaks, (%1) AS PriceCodePrice, "
                          "(%2) AS FreeIssues")
        .arg(PriceOfCode(QStringLiteral("p.PriceCode")),
             FreeIssueRules(QStringLiteral("COUNT(*)"), QStringLiteral("p.ProductID")));
}

std::optional<Currency> WalkInPrice(const db::Recordset& product)
{
    const QString code = product.Text(QStringLiteral("PriceCode"));
    // The code is looked up trimmed; one that is not stored trimmed is left to ResolvePrice.
    if (product.Int(QStringLiteral("QuantityBreaks")) != 0 || code != code.trimmed())
        return std::nullopt;
    const Currency coded = code.isEmpty() ? Currency() : product.Money(QStringLiteral("PriceCodePrice"));
    return coded > Currency() ? coded : product.Money(QStringLiteral("SalesPrice"));
}

bool HasFreeIssue(const db::Recordset& product)
{
    return product.Int(QStringLiteral("FreeIssues")) != 0;
}

Currency GetFreeIssueQty(int productId, const Currency& quantity, int* freeProductId)
{
    *freeProductId = productId;
    Currency best;
    if (productId <= 0 || quantity <= Currency())
        return best;
    auto rs = gConn.Query(FreeIssueRules(QStringLiteral("f.BuyQty, f.FreeQty, UPPER(COALESCE(f.Mode, 'RATIO')) AS Mode, "
                                                        "COALESCE(f.FreeProductID, f.ProductID) AS FreeProductID"),
                                         QStringLiteral("?"))
                              + QStringLiteral(" ORDER BY f.FreeIssueID"),
                          QVariantList{gTenantID, productId} + NowTwice());
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const Currency buy = rs->Money(QStringLiteral("BuyQty"));
        const Currency free = rs->Money(QStringLiteral("FreeQty"));
        if (buy <= Currency() || free <= Currency())
            continue;
        Currency earned;
        if (rs->Text(QStringLiteral("Mode")) == QLatin1String("EXACT"))
            earned = quantity == buy ? free : Currency();
        else
            earned = free * (quantity.Raw() / buy.Raw());
        if (earned > best) {
            best = earned;
            *freeProductId = rs->Int(QStringLiteral("FreeProductID"));
        }
    }
    return best;
}

} // namespace mdlPriceResolution
