/*
 * Works out automatic charges, the best document discount and the best item offer by reading the
 * current tenant's active rules and applying them to the caller's figures. The select builders
 * write SQL and its bound values together, the row readers turn each row into a plain struct, and
 * the functions that take those structs calculate without touching the database. The overloads
 * without rules query on each call and then hand over to these. Row order matters, because the
 * first of two equal discounts or offers wins. A query that fails yields no rules and so an amount
 * of zero.
 */
#include "mdlAutomaticRules.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include <algorithm>

namespace mdlAutomaticRules {

namespace {

using mdlEngineCommon::NowAndToday;
using mdlEngineCommon::ValidNow;

// A discount's amount: a percentage of the base, else its value.
Currency DiscountOf(bool percent, const Currency& value, const Currency& base)
{
    // With a value of 10 and a base of 250, a percentage rule gives 25 and a fixed rule gives 10.
    // A fixed value ignores the base, so BestItemOffer puts its own cap on the result.
    return percent ? mdlEngineCommon::DocumentPercentOf(base, value) : value;
}

// A rule's discount type: NULL is PERCENT.
bool PercentType(const db::Recordset& rule)
{
    return rule.IsNull(QStringLiteral("DiscountType")) || mdlEngineCommon::IsPercent(rule.Text(QStringLiteral("DiscountType")));
}

QString NameOr(const db::Recordset& rule, const QString& column, const QString& unnamed)
{
    return rule.IsNull(column) ? unnamed : rule.Text(column);
}

// Each kind in its own order, numbered within it, charges (kind 1) before discounts (kind 2).
QString RulesSelect(const QString& channel, bool charges, bool discounts, const QString& more, QVariantList* params)
{
    // UNION ALL pairs columns by position, so both selects must keep the same columns in the same
    // order; charges fill the two minimums they lack with NULL. Values are bound by position too,
    // so each block appends its own in the order of its question marks.
    QStringList parts;
    if (charges) {
        parts << QStringLiteral("SELECT 1 AS Kind, ROW_NUMBER() OVER (ORDER BY ChargeName, ChargeRuleID) AS Place, "
                                "ChargeName AS RuleName, ChargeType AS DiscountType, ChargeValue AS DiscountValue, "
                                "COALESCE(MinInvoiceTotal, 0) AS MinTotal, NULL AS MinQty, NULL AS MinItems%1 "
                                "FROM tbl_ChargeRule WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 "
                                "AND COALESCE(IsAutomatic, 1) = 1 AND (AppliesTo = 'BOTH' OR AppliesTo = ?)")
                     .arg(more);
        *params << gTenantID << channel;
    }
    if (discounts) {
        // The validity test stands last in the WHERE clause, so the values of NowAndToday must
        // follow the tenant and the channel. Rules without a priority come last, and RuleID
        // settles equal priorities so that Place is the same on every read.
        parts << QStringLiteral("SELECT 2 AS Kind, ROW_NUMBER() OVER (ORDER BY Priority DESC NULLS LAST, RuleID) AS Place, "
                                "RuleName, DiscountType, DiscountValue, MinTotal, MinQty, MinItems%1 "
                                "FROM tbl_InvoiceDiscountRule WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 "
                                "AND (AppliesTo = 'BOTH' OR AppliesTo = ?) AND %2")
                     .arg(more, ValidNow(QStringLiteral("ValidFrom"), QStringLiteral("ValidTo")));
        *params << gTenantID << channel;
        *params += NowAndToday();
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

DocumentRules ReadRules(const QString& channel, bool charges, bool discounts)
{
    QVariantList params;
    // UNION ALL promises no order of its own; without this sort the tie rule in
    // ComputeInvoiceDiscount would not hold.
    const QString sql = RulesSelect(channel, charges, discounts, {}, &params) + QStringLiteral(" ORDER BY Kind, Place");
    DocumentRules rules;
    for (auto rs = gConn.Query(sql, params); rs && !rs->Eof(); rs->MoveNext())
        AddDocumentRule(*rs, &rules);
    return rules;
}

// The scope is compared exactly, which is why ItemOffersSelect upper-cases it. Ids are compared as
// text, so "42" matches product 42 but "042" does not. Supplier 0 means none and matches nothing,
// and an unknown scope makes the offer apply to no product.
bool Matches(const QString& scope, const QString& value, int productId, const QString& category, int supplierId)
{
    if (scope == QLatin1String("ALL"))
        return true;
    if (scope == QLatin1String("PRODUCT"))
        return value == QString::number(productId);
    if (scope == QLatin1String("CATEGORY"))
        return value.toUpper() == category.toUpper();
    if (scope == QLatin1String("SUPPLIER"))
        return supplierId > 0 && value == QString::number(supplierId);
    return false;
}

} // namespace

QString DocumentRulesSelect(const QString& channel, const QString& more, QVariantList* params)
{
    return RulesSelect(channel, true, true, more, params);
}

// Any Kind other than 1 is taken as a discount, so a caller that unites these rows with other
// kinds must sort those out before calling this.
void AddDocumentRule(const db::Recordset& row, DocumentRules* rules)
{
    if (row.Int(QStringLiteral("Kind")) == 1)
        rules->charges.append({NameOr(row, QStringLiteral("RuleName"), QStringLiteral("Charge")),
                               mdlEngineCommon::IsPercent(row.Text(QStringLiteral("DiscountType"))),
                               row.Money(QStringLiteral("DiscountValue")), row.Money(QStringLiteral("MinTotal"))});
    else
        rules->discounts.append({NameOr(row, QStringLiteral("RuleName"), QStringLiteral("Discount")),
                                 row.Money(QStringLiteral("MinQty")), row.Int(QStringLiteral("MinItems")),
                                 row.Money(QStringLiteral("MinTotal")), PercentType(row),
                                 row.Money(QStringLiteral("DiscountValue"))});
}

Currency ComputeAutoCharges(const Currency& subtotal, const QString& channel, QString* summary)
{
    return ComputeAutoCharges(ReadRules(channel, true, false), subtotal, summary);
}

Currency ComputeAutoCharges(const DocumentRules& rules, const Currency& subtotal, QString* summary)
{
    // Each charge is worked out on the same subtotal, not on a running total. With a subtotal of
    // 200, a fixed 10 and a charge of 5 percent give 10 + 10 = 20. A subtotal equal to the minimum
    // already qualifies.
    summary->clear();
    Currency total;
    for (const ChargeRule& rule : rules.charges) {
        if (rule.minTotal > subtotal)
            continue;
        const Currency amount = DiscountOf(rule.percent, rule.value, subtotal);
        // A charge never lowers a document.
        if (amount <= Currency())
            continue;
        total += amount;
        *summary += rule.name + QStringLiteral(": ") + amount.Format() + QStringLiteral("  ");
    }
    return total;
}

Currency ComputeInvoiceDiscount(const Currency& totalQuantity, int lineCount, const Currency& documentTotal,
                                const QString& channel, QString* summary)
{
    return ComputeInvoiceDiscount(ReadRules(channel, false, true), totalQuantity, lineCount, documentTotal, summary);
}

Currency ComputeInvoiceDiscount(const DocumentRules& rules, const Currency& totalQuantity, int lineCount,
                                const Currency& documentTotal, QString* summary)
{
    summary->clear();
    Currency best;
    QString bestName;
    for (const DiscountRule& rule : rules.discounts) {
        if (totalQuantity < rule.minQty || lineCount < rule.minItems || documentTotal < rule.minTotal)
            continue;
        const Currency amount = DiscountOf(rule.percent, rule.value, documentTotal);
        // Only a strictly larger amount replaces the best, so on a total of 500 a 10 percent rule
        // keeps its place against a later fixed 50. Priority decides ties only: a later fixed 60
        // would win. Starting from zero also keeps out discounts of zero or less.
        if (amount > best) {
            best = amount;
            bestName = rule.name;
        }
    }
    if (best > Currency())
        *summary = bestName + QStringLiteral(": -") + best.Format();
    return best;
}

Currency FindBestItemOffer(int productId, const Currency& quantity, const Currency& lineAmount, QString* offerName)
{
    offerName->clear();
    Currency best;
    if (productId <= 0)
        return best;
    auto product = gConn.Query(QStringLiteral("SELECT Category, SupplierID FROM tbl_Product WHERE ProductID = ? "
                                              "AND TenantID = ?"),
                               {productId, gTenantID});
    // A product that is not found still goes on, without category or supplier, so offers for ALL
    // or for its id can apply.
    const bool known = product && !product->Eof();
    return FindBestItemOffer(productId, known ? product->Text(QStringLiteral("Category")) : QString(),
                             known ? product->Int(QStringLiteral("SupplierID")) : 0, quantity, lineAmount, offerName);
}

QString ItemOffersSelect(int kind, QVariantList* params)
{
    *params << gTenantID;
    *params += NowAndToday();
    // The casts give the NULL columns a type, so that this select can be united with others. An
    // offer without a scope type counts as PRODUCT. The tenant is bound before the validity
    // values, as the WHERE clause asks for them.
    return QStringLiteral("SELECT %1 AS Kind, ROW_NUMBER() OVER (ORDER BY Priority DESC NULLS LAST, OfferID) AS Place, "
                          "OfferName AS RuleName, DiscountType, DiscountValue, MinLineTotal AS MinTotal, MinQty, "
                          "CAST(NULL AS INTEGER) AS MinItems, UPPER(COALESCE(ScopeType, 'PRODUCT')) AS ScopeType, "
                          "ScopeValue, CAST(NULL AS INTEGER) AS ExemptWholesale FROM tbl_ItemOffer "
                          "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 AND %2")
        .arg(QString::number(kind), ValidNow(QStringLiteral("ValidFrom"), QStringLiteral("ValidTo")));
}

ItemOffer ItemOfferOf(const db::Recordset& row)
{
    return {NameOr(row, QStringLiteral("RuleName"), QStringLiteral("Offer")), row.Text(QStringLiteral("ScopeType")),
            row.Text(QStringLiteral("ScopeValue")), row.Money(QStringLiteral("MinQty")),
            row.Money(QStringLiteral("MinTotal")), PercentType(row), row.Money(QStringLiteral("DiscountValue"))};
}

Currency BestItemOffer(const QList<ItemOffer>& offers, int productId, const QString& category, int supplierId,
                       const Currency& quantity, const Currency& lineAmount, QString* offerName)
{
    offerName->clear();
    Currency best;
    if (productId <= 0)
        return best;
    for (const ItemOffer& offer : offers) {
        if (!Matches(offer.scope, offer.scopeValue, productId, category, supplierId) || quantity < offer.minQty
            || lineAmount < offer.minLineTotal)
            continue;
        // The cap keeps a line from going below zero: a fixed 30 on a line of 20 gives 20. For a
        // negative line the cap is zero, so no offer can beat the starting value.
        const Currency amount = std::min(DiscountOf(offer.percent, offer.value, lineAmount), std::max(lineAmount, Currency()));
        if (amount > best) {
            best = amount;
            *offerName = offer.name;
        }
    }
    return best;
}

Currency FindBestItemOffer(int productId, const QString& category, int supplierId, const Currency& quantity,
                           const Currency& lineAmount, QString* offerName)
{
    offerName->clear();
    if (productId <= 0)
        return {};
    QVariantList params;
    // ItemOfferOf does not read the Kind passed here. The sort by Place is what lets BestItemOffer
    // give a tie to the higher priority.
    const QString sql = ItemOffersSelect(4, &params) + QStringLiteral(" ORDER BY Place");
    QList<ItemOffer> offers;
    for (auto rs = gConn.Query(sql, params); rs && !rs->Eof(); rs->MoveNext())
        offers.append(ItemOfferOf(*rs));
    return BestItemOffer(offers, productId, category, supplierId, quantity, lineAmount, offerName);
}

} // namespace mdlAutomaticRules
