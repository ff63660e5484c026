/*
 * Works out what a tenant's active rules add to or take off a document: automatic charges, the
 * invoice discount and the offer on a single line. Each function reads its rules in one query,
 * walks the rows and returns an amount together with a text naming what was applied. Charges add
 * up, whereas discounts and offers compete and only the largest counts. Nothing is written, and a
 * failed rule query has the same result as no rules: amount 0 and an empty text.
 */
#include "inventory/mdlInvoiceEngine_V540.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include <algorithm>

namespace mdlInvoiceEngine_V540 {

namespace {

using mdlEngineCommon::NowTwice;
using mdlEngineCommon::ValidNow;

// A discount rule's amount: a percentage of the base, else its value; NULL type is PERCENT.
Currency DiscountOf(const db::Recordset& rule, const Currency& base)
{
    // With a base of 250, a value of 10 gives 25 as a percentage and 10 as a fixed amount. A fixed
    // amount is not held to the base here.
    const Currency value = rule.Money(QStringLiteral("DiscountValue"));
    const bool percent = rule.IsNull(QStringLiteral("DiscountType"))
        || mdlEngineCommon::IsPercent(rule.Text(QStringLiteral("DiscountType")));
    return percent ? mdlEngineCommon::DocumentPercentOf(base, value) : value;
}

// `scope` must arrive in upper case, which the offer query sees to. Ids are compared as text,
// categories without regard to case, and an unknown scope matches nothing.
bool Matches(const QString& scope, const QString& value, int productId, const QString& category, int supplierId)
{
    if (scope == QLatin1String("ALL"))
        return true;
    if (scope == QLatin1String("PRODUCT"))
        return value == QString::number(productId);
    if (scope == QLatin1String("CATEGORY"))
        return value.toUpper() == category.toUpper();
    // A product without a supplier has id 0 here; the test keeps it from matching an offer whose
    // value is "0".
    if (scope == QLatin1String("SUPPLIER"))
        return supplierId > 0 && value == QString::number(supplierId);
    return false;
}

} // namespace

Currency ComputeAutoCharges(const Currency& subtotal, const QString& channel, QString* summary)
{
    summary->clear();
    Currency total;
    // NULL flags count as set and a NULL minimum as 0; a subtotal equal to the minimum qualifies.
    // A rule with a NULL AppliesTo fits no channel, because both comparisons fail.
    auto rs = gConn.Query(QStringLiteral("SELECT ChargeName, ChargeType, ChargeValue FROM tbl_ChargeRule "
                                         "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 "
                                         "AND COALESCE(IsAutomatic, 1) = 1 AND (AppliesTo = 'BOTH' OR AppliesTo = ?) "
                                         "AND COALESCE(MinInvoiceTotal, 0) <= ? ORDER BY ChargeName, ChargeRuleID"),
                          {gTenantID, channel, QVariant::fromValue(subtotal)});
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        // Each percentage is taken of the subtotal, not of the running total: on 1000, a 5 percent
        // charge and a fixed 30 add up to 80.
        const Currency value = rs->Money(QStringLiteral("ChargeValue"));
        const Currency amount = mdlEngineCommon::IsPercent(rs->Text(QStringLiteral("ChargeType")))
            ? mdlEngineCommon::DocumentPercentOf(subtotal, value)
            : value;
        // A charge never lowers a document.
        if (amount <= Currency())
            continue;
        total += amount;
        const QString name = rs->IsNull(QStringLiteral("ChargeName")) ? QStringLiteral("Charge")
                                                                       : rs->Text(QStringLiteral("ChargeName"));
        *summary += name + QStringLiteral(": ") + amount.Format() + QStringLiteral("  ");
    }
    return total;
}

Currency ComputeInvoiceDiscount(const Currency& totalQuantity, int lineCount, const Currency& documentTotal,
                                const QString& channel, QString* summary)
{
    summary->clear();
    Currency best;
    QString bestName;
    // ValidNow puts its placeholders at the end of the WHERE clause, so the values of NowTwice
    // must come last in the list.
    auto rs = gConn.Query(QStringLiteral("SELECT RuleName, MinQty, MinItems, MinTotal, DiscountType, DiscountValue "
                                         "FROM tbl_InvoiceDiscountRule WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 "
                                         "AND (AppliesTo = 'BOTH' OR AppliesTo = ?) AND %1 "
                                         "ORDER BY Priority DESC NULLS LAST, RuleID")
                              .arg(ValidNow(QStringLiteral("ValidFrom"), QStringLiteral("ValidTo"))),
                          QVariantList{gTenantID, channel} + NowTwice());
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        // All three thresholds must be met, and reaching one exactly is enough.
        if (totalQuantity < rs->Money(QStringLiteral("MinQty")) || lineCount < rs->Int(QStringLiteral("MinItems"))
            || documentTotal < rs->Money(QStringLiteral("MinTotal")))
            continue;
        const Currency amount = DiscountOf(*rs, documentTotal);
        // Strictly greater, so on equal amounts the first row stays. Priority therefore decides
        // only ties: a fixed 50 beats 10 percent of 400 whatever their priorities.
        if (amount > best) {
            best = amount;
            bestName = rs->IsNull(QStringLiteral("RuleName")) ? QStringLiteral("Discount")
                                                              : rs->Text(QStringLiteral("RuleName"));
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
    // A line without a product gets no offer, not even one with scope ALL.
    if (productId <= 0)
        return best;
    auto product = gConn.Query(QStringLiteral("SELECT Category, SupplierID FROM tbl_Product WHERE ProductID = ? "
                                              "AND TenantID = ?"),
                               {productId, gTenantID});
    // If the product can't be read, its category stays empty and its supplier 0, while ALL and
    // PRODUCT offers can still apply.
    const bool known = product && !product->Eof();
    const QString category = known ? product->Text(QStringLiteral("Category")) : QString();
    const int supplierId = known ? product->Int(QStringLiteral("SupplierID")) : 0;
    // A NULL scope counts as PRODUCT, and upper-casing here lets Matches compare exactly.
    auto rs = gConn.Query(QStringLiteral("SELECT OfferName, UPPER(COALESCE(ScopeType, 'PRODUCT')) AS ScopeType, "
                                         "ScopeValue, MinQty, MinLineTotal, DiscountType, DiscountValue "
                                         "FROM tbl_ItemOffer WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 AND %1 "
                                         "ORDER BY Priority DESC NULLS LAST, OfferID")
                              .arg(ValidNow(QStringLiteral("ValidFrom"), QStringLiteral("ValidTo"))),
                          QVariantList{gTenantID} + NowTwice());
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        if (!Matches(rs->Text(QStringLiteral("ScopeType")), rs->Text(QStringLiteral("ScopeValue")), productId, category,
                     supplierId)
            || quantity < rs->Money(QStringLiteral("MinQty"))
            || lineAmount < rs->Money(QStringLiteral("MinLineTotal")))
            continue;
        // The offer is capped at the line: 50 off a line of 30 gives 30. For a negative line the
        // cap is 0, so no offer can win.
        const Currency amount = std::min(DiscountOf(*rs, lineAmount), std::max(lineAmount, Currency()));
        if (amount > best) {
            best = amount;
            *offerName = rs->IsNull(QStringLiteral("OfferName")) ? QStringLiteral("Offer")
                                                                 : rs->Text(QStringLiteral("OfferName"));
        }
    }
    return best;
}

} // namespace mdlInvoiceEngine_V540
