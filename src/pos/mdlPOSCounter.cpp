/*
 * Works out what the sale screen shows and decides beside the cart: its totals with charges and
 * discounts, the margin, the customer's line, the outcome of a scan and the loyalty points of a
 * sale. The cart is only read here; mdlPOS changes it. A scan reads the product once, tests it and
 * keeps it, so that AddToCart can take the kept one instead of reading again. What a role may not
 * see is left out of the texts.
 */
#include "pos/mdlPOSCounter.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryPolicy.h"
#include "sales/mdlAutomaticRules.h"
#include "pricing/mdlLoyalty.h"
#include "pricing/mdlLoyaltyExpiry.h"
#include "inventory/mdlMarginInfo.h"
#include "inventory/mdlProductHints.h"
#include "pos/mdlCartRules.h"
#include "pos/mdlPOS.h"
#include "pos/mdlTillProduct.h"
#include "sales/mdlItemCharges.h"
#include "sales/mdlSaleHints.h"
#include "services/mdlPermission.h"
#include <QHash>
#include <QLocale>

namespace mdlPOSCounter {

namespace {

using mdlPOS::gPOSCart;

// "#,##0.##": thousands grouped, up to two decimals, none shown when they are zero.
QString QuantityGrouped(const Currency& quantity)
{
    // The fixed two decimals guarantee a point, which stops the trimming before it reaches the
    // zeros of the whole part: "1,200.00" becomes "1,200." and then "1,200", while "2.50" becomes
    // "2.5".
    QString text = QLocale(QLocale::English).toString(quantity.ToDouble(), 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Whether the signed-in role may see cost and margin, from the rights read at sign-in: a scan
// costs its one read.
bool MayShowMargin()
{
    return mdlPermission::IsActionAllowed(mdlMarginInfo::kShowMarginKey);
}

} // namespace

// Figures for the cart as it stands. total stays the sum of the line amounts; automatic charges,
// invoice discount and item charges come back in fields of their own and are not worked into it.
CartFigures ComputeCartFigures(int customerID)
{
    CartFigures f;
    f.subTotal = mdlPOS::GetCartSubTotal();
    f.discount = mdlPOS::GetCartDiscountTotal();
    f.tax = mdlPOS::GetCartTaxTotal();
    f.total = mdlPOS::GetCartTotal();
    const mdlCartRules::CartRules& rules = mdlCartRules::Current();
    QString chargeNote;
    // Charged on the sub-total, which is before line discounts and tax; the invoice discount below
    // is worked on the total, which is after both.
    f.autoCharges = mdlAutomaticRules::ComputeAutoCharges(rules.document, f.subTotal, &chargeNote);
    Currency quantity;
    QList<mdlItemCharges::ChargeLine> lines;
    QHash<int, QString> categories;
    for (const POSCartLine& l : gPOSCart) {
        // Free lines count here and in the number of lines handed to the invoice discount, since
        // they are ordinary entries of the cart.
        quantity += Currency::FromUnits(l.Quantity);
        lines << mdlItemCharges::ChargeLine{l.ProductID, Currency::FromUnits(l.Quantity), l.LineAmount};
        // Keyed by product, so two lines of one product share an entry.
        categories.insert(l.ProductID, l.Category.toUpper());
    }
    QString discountNote;
    f.invoiceDiscount = mdlAutomaticRules::ComputeInvoiceDiscount(
        rules.document, quantity, static_cast<int>(gPOSCart.size()), f.total, &discountNote);
    // The customer is looked up last, only when there are item charges and lines to apply them to.
    const bool wholesale = !rules.itemCharges.isEmpty() && !lines.isEmpty() && mdlCartRules::IsWholesale(customerID);
    QStringList itemNotes;
    // Only charges above zero are summed and named: 12.00, 0 and 3.50 give 15.50 with two
    // descriptions.
    for (const mdlItemCharges::LineCharge& c :
         mdlItemCharges::CalcDocumentCharges(lines, wholesale, rules.itemCharges, categories))
        if (c.total > Currency()) {
            f.itemCharges += c.total;
            itemNotes << c.description;
        }
    if (f.autoCharges != Currency())
        f.note += chargeNote;
    if (f.invoiceDiscount != Currency())
        f.note += QStringLiteral("   ") + discountNote;
    if (f.itemCharges != Currency())
        f.note += QStringLiteral("   ItemCharges: ") + f.itemCharges.Format() + QStringLiteral(" (")
            + itemNotes.join(QStringLiteral(", ")) + QStringLiteral(")");
    return f;
}

// Empty for an empty cart or a role without the margin right, before any cost is worked out.
QString MarginText()
{
    if (gPOSCart.isEmpty() || !MayShowMargin())
        return {};
    QList<mdlMarginInfo::CartLine> lines;
    for (const POSCartLine& l : gPOSCart)
        lines << mdlMarginInfo::CartLine{l.ProductID, l.UnitPrice, Currency::FromUnits(l.Quantity)};
    const Currency margin = mdlMarginInfo::ComputeCartMargin(lines);
    const Currency total = mdlPOS::GetCartTotal();
    // The share is taken of the total with tax: a margin of 30 on 120 shows 25.0%. A total of
    // zero, as with only free lines, shows 0 instead of dividing by it.
    const double percent = total > Currency() ? margin.ToDouble() / total.ToDouble() * 100 : 0;
    return QStringLiteral("Our margin: ") + margin.Format() + QStringLiteral(" (") + QString::number(percent, 'f', 1)
        + QStringLiteral("%)");
}

QString PartyName(int partyID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT PartyName FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                          {partyID, gTenantID});
    // Empty both when the read fails and when the tenant has no such party.
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("PartyName")) : QString();
}

// A walk-in, or a role without PARTY_VIEW, gets the name alone. The balance is left out when it
// could not be had, so its absence does not mean zero.
QString CustomerText(int customerID, const QString& name)
{
    QString text = QStringLiteral("  ") + name;
    if (customerID <= 0 || !mdlPermission::IsActionAllowed(QStringLiteral("PARTY_VIEW")))
        return text;
    if (const std::optional<Currency> owed = mdlSaleHints::GetCustomerOutstanding(customerID))
        text += QStringLiteral("   |   Bal: ") + owed->Format();
    if (mdlLoyalty::IsLoyaltyEnabled())
        text += QStringLiteral("   |   Pts: ")
            + QLocale(QLocale::English).toString(mdlLoyalty::GetLoyaltyPoints(customerID));
    return text;
}

namespace {

// What is scanned may go, and the product needs no variant chosen.
QString Refusal(const mdlTillProduct::TillProduct& product, const QString& variantRefusal)
{
    // Stock is tested before variants, so a product failing both gets the stock message.
    if (!mdlInventoryPolicy::MayIssue(product.issue, product.scannedUnits))
        return QStringLiteral("Insufficient stock. Policy blocks negative stock.");
    if (product.variants > 0)
        return variantRefusal;
    return {};
}

// Cost and margin are the books' money: only a role that may see margins is shown them.
QString ProductStrip(const mdlTillProduct::TillProduct& product)
{
    // Worked from the prices and stock the product was read with.
    const mdlProductHints::ProductPriceInfo info =
        mdlProductHints::PriceInfoOf(product.purchasePrice, product.salesPrice, product.issue.onHand);
    const QString saleAndStock = QStringLiteral("Sale: ") + info.salesPrice.Format() + QStringLiteral("   |   Stock: ")
        + QuantityGrouped(info.onHand);
    if (!MayShowMargin())
        return saleAndStock;
    return QStringLiteral("Cost: ") + info.purchasePrice.Format() + QStringLiteral("   |   ") + saleAndStock
        + QStringLiteral("   |   Margin: ") + QString::number(info.marginPct, 'f', 1) + QStringLiteral("%");
}

} // namespace

// An empty answer means no objection, and that includes a product that could not be read:
// AddToCart does its own lookup and tells when there is none.
QString PickRefusal(int productID)
{
    bool failed = false;
    const std::optional<mdlTillProduct::TillProduct> product = mdlTillProduct::ReadById(productID, &failed);
    return product ? Refusal(*product, QStringLiteral("This product has variants. Use the product picker grid to select a "
                                                      "variant."))
                   : QString();
}

// A filled refusal means nothing may be sold and productID is not set. Only an unknown code asks
// for the typed text to be kept.
ScanResult ScanCode(const QString& code)
{
    ScanResult r;
    bool failed = false;
    const std::optional<mdlTillProduct::TillProduct> product = mdlTillProduct::ReadByCode(code, &failed);
    if (!product) {
        r.refusal = QStringLiteral("Product not found: ") + code;
        r.keepText = true;
        return r;
    }
    // Raw counts ten-thousandths, so 2.5 units are 25000 and leave 5000: refused. 12 units are
    // 120000 and leave nothing, which makes the division further down exact.
    if (product->scannedUnits.Raw() % 10000 != 0) {
        r.refusal = QStringLiteral("The unit of barcode %1 holds %2 units of %3: the till sells whole units only.")
                        .arg(code, mdlInventoryPolicy::QuantityText(product->scannedUnits), product->name);
        return r;
    }
    r.refusal = Refusal(*product, QStringLiteral("This product has variants. Use the Search button (not barcode scan) to "
                                                 "pick a variant."));
    if (!r.refusal.isEmpty())
        return r;
    r.productID = product->id;
    r.units = static_cast<int>(product->scannedUnits.Raw() / 10000);
    r.unit = SoldUnit::Of(product->scannedUnit, r.units);
    // Kept only after every refusal has been passed, for FoundProduct in mdlPOS to take when the
    // line is added.
    mdlTillProduct::Keep(*product);
    // Without PRODUCT_VIEW the scan still succeeds; only the strip stays empty.
    if (mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_VIEW")))
        r.strip = ProductStrip(*product);
    return r;
}

// Needs the sale's transactionID, which the earn entry refers to.
void EarnLoyaltyOnSale(int customerID, int transactionID, const Currency& total, const Currency& redeemed,
                       const QList<SoldLine>& lines)
{
    // What was redeemed earns nothing and does not help reach the minimum: 105 less 10 redeemed is
    // 95, which earns nothing under a minimum of 100.
    const Currency paid = total - redeemed;
    if (customerID <= 0 || !mdlLoyalty::IsLoyaltyEnabled() || paid <= Currency() || paid < mdlLoyalty::GetMinInvoiceForEarn())
        return;
    int points = 0;
    for (const SoldLine& l : lines)
        points += mdlLoyalty::ComputeEarnPoints(customerID, l.productID,
                                                mdlLoyalty::PaidInMoney(l.lineAmount, total, redeemed));
    // A sale that earns no points writes no entry, but the tier is still evaluated after it.
    if (points > 0)
        mdlLoyalty::RecordLoyaltyEarn(customerID, points, QStringLiteral("POS_SALE"), transactionID,
                                           QStringLiteral("POS#%1").arg(transactionID), QStringLiteral("Earn on POS sale"));
    mdlLoyaltyExpiry::EvaluateLoyaltyTier(customerID);
}

} // namespace mdlPOSCounter
