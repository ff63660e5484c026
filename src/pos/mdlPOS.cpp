#include "pos/mdlPOS.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "inventory/mdlStockMovement.h"
#include "pricing/mdlPriceResolution.h"
#include "inventory/mdlProduct.h"
#include "pos/mdlCartRules.h"
#include "pos/mdlTillProduct.h"
#include "services/mdlPermission.h"
#include <cmath>

namespace mdlPOS {

QList<POSCartLine> gPOSCart;
int gPOSCustomerID = 0;
int gPOSSalesmanID = 0;

namespace {

bool InCart(int index)
{
    return index >= 0 && index < gPOSCart.size();
}

// A percentage of an amount, exact to the percentage's fourth decimal, rounded half to even
// (the line then takes it to the cent).
Currency PercentOf(const Currency& amount, double percent)
{
    return amount.MulDiv(Currency::FromDouble(percent).Raw(), 100 * 10000);
}

Currency Sum(Currency POSCartLine::*field)
{
    Currency total;
    for (const POSCartLine& line : gPOSCart)
        total += line.*field;
    return total;
}

using mdlTillProduct::TillProduct;

POSCartLine LineOf(const TillProduct& product, int quantity)
{
    POSCartLine line;
    line.ProductID = product.id;
    line.ProductCode = product.code;
    line.ProductName = product.name;
    line.Category = product.category;
    line.SupplierID = product.supplierId;
    line.Quantity = quantity;
    return line;
}

// A walk-in's price the read brought; else the resolved one, else the sales price.
Currency PriceFor(const TillProduct& product, int quantity, const Currency& price)
{
    if (price > Currency())
        return price;
    if (gPOSCustomerID <= 0 && product.walkInPrice)
        return *product.walkInPrice;
    QString source;
    const Currency resolved =
        mdlPriceResolution::ResolvePrice(product.id, Currency::FromUnits(quantity), gPOSCustomerID, &source);
    return resolved > Currency() ? resolved : product.salesPrice;
}

// Asks before taking more than the branch has; only this quantity is compared.
bool StockAllows(const TillProduct& product, int quantity)
{
    return product.available >= Currency::FromUnits(quantity)
        || MsgBox(QStringLiteral("Insufficient stock. Available: ") + mdlStockMovement::QuantityText(product.available)
                      + QStringLiteral(" Continue?"),
                  MsgButtons::YesNo, MsgIcon::Question)
        == MsgResult::Yes;
}

// Stock close to its expiry, which the line draws first, is told as it is taken.
void WarnOfExpiry(const TillProduct& product)
{
    if (!product.expiryWarning.isEmpty())
        MsgBox(product.name + QStringLiteral(" is close to its expiry:\r\n") + product.expiryWarning, MsgButtons::OK,
               MsgIcon::Exclamation);
}

// The unit a line of `quantity` base units is kept in: its own while they make whole ones of it.
SoldUnit InUnit(const SoldUnit& unit, int quantity)
{
    return ShownQuantity::Of(unit, Currency::FromUnits(quantity), {}).factor > 1 ? unit : SoldUnit{};
}

// The product as the last scan read it, else read now; its warning shown when it does not exist.
std::optional<TillProduct> FoundProduct(int productID)
{
    if (std::optional<TillProduct> kept = mdlTillProduct::TakeKept(productID))
        return kept;
    bool failed = false;
    std::optional<TillProduct> product = mdlTillProduct::ReadById(productID, &failed);
    if (!product && !failed)
        MsgBox(QStringLiteral("Product not found"), MsgButtons::OK, MsgIcon::Exclamation);
    return product;
}

POSCartLine FreeLine(const TillProduct& product, int units)
{
    POSCartLine line = LineOf(product, units);
    line.ProductName += QStringLiteral(" [FREE]");
    line.DiscountPercent = 100;
    return line;
}

int FreeLineOf(int soldProductID)
{
    for (int i = 0; i < gPOSCart.size(); ++i)
        if (gPOSCart[i].FreeForProductID == soldProductID)
            return i;
    return -1;
}

// The free line of a sold line follows its quantity: raised, lowered, added or taken away as
// the rules in force give for the whole quantity.
void FollowFreeIssue(const POSCartLine& sold)
{
    int freeProduct = 0;
    const Currency freeQty =
        mdlPriceResolution::GetFreeIssueQty(sold.ProductID, Currency::FromUnits(sold.Quantity), &freeProduct);
    const int units = freeProduct > 0 ? static_cast<int>(freeQty.Round(0).Raw() / 10000) : 0;
    int index = FreeLineOf(sold.ProductID);
    if (index >= 0 && (units <= 0 || gPOSCart[index].ProductID != freeProduct)) {
        gPOSCart.removeAt(index);
        index = -1;
    }
    if (units <= 0)
        return;
    if (index >= 0) {
        gPOSCart[index].Quantity = units;
        RecalcLine(gPOSCart[index]);
        return;
    }
    bool failed = false;
    const std::optional<TillProduct> product = mdlTillProduct::ReadById(freeProduct, &failed);
    if (!product)
        return;
    POSCartLine line = FreeLine(*product, units);
    line.FreeForProductID = sold.ProductID;
    gPOSCart.append(line);
}

// A line the engine prices takes the price of its whole quantity, and its free issue follows.
// `product` is the line's product as a scan just read it, when it was.
void ApplyQuantityRules(int index, const TillProduct* product)
{
    POSCartLine& line = gPOSCart[index];
    if (line.PricedByRules) {
        QString source;
        const Currency resolved = product ? PriceFor(*product, line.Quantity, {})
                                          : mdlPriceResolution::ResolvePrice(
                                                line.ProductID, Currency::FromUnits(line.Quantity), gPOSCustomerID, &source);
        if (resolved > Currency())
            line.UnitPrice = resolved;
    }
    RecalcLine(line);
    const bool mayHaveFreeIssue = !product || product->hasFreeIssue || FreeLineOf(line.ProductID) >= 0;
    if (line.PricedByRules && mayHaveFreeIssue)
        FollowFreeIssue(gPOSCart[index]);
}

// A cart is priced by the rules in force as it starts: read with its first line, so an offer
// saved on another workstation while this till stood idle counts from its next sale.
void StartCart()
{
    if (gPOSCart.isEmpty())
        mdlCartRules::Read();
}

} // namespace

void ClearCart()
{
    mdlCartRules::ReadIfStale();
    gPOSCart.clear();
}

bool AddToCart(int productID, int quantity, const Currency& price, const SoldUnit& unit)
{
    StartCart();
    if (quantity < 1)
        return false;
    const std::optional<TillProduct> product = FoundProduct(productID);
    if (!product)
        return false;
    if (!StockAllows(*product, quantity))
        return false;
    WarnOfExpiry(*product);
    for (int i = 0; i < gPOSCart.size(); ++i)
        if (gPOSCart[i].ProductID == productID && gPOSCart[i].PricedByRules
            && gPOSCart[i].Unit.code == unit.code) {
            gPOSCart[i].Quantity += quantity;
            ApplyQuantityRules(i, &*product);
            return true;
        }
    POSCartLine line = LineOf(*product, quantity);
    line.Unit = InUnit(unit, quantity);
    line.UnitPrice = PriceFor(*product, quantity, price);
    line.PricedByRules = price <= Currency();
    line.TaxRate = product->taxRate;
    RecalcLine(line);
    gPOSCart.append(line);
    if (line.PricedByRules && product->hasFreeIssue)
        FollowFreeIssue(line);
    return true;
}

bool RestoreCartLine(int productID, int quantity, const Currency& price, double discountPercent,
                     const Currency& heldOffer, const SoldUnit& unit)
{
    StartCart();
    if (quantity < 1)
        return false;
    const std::optional<TillProduct> product = FoundProduct(productID);
    if (!product)
        return false;
    if (discountPercent >= 100 && price <= Currency()) {
        gPOSCart.append(FreeLine(*product, quantity));
        return true;
    }
    if (!StockAllows(*product, quantity))
        return false;
    POSCartLine line = LineOf(*product, quantity);
    line.Unit = InUnit(unit, quantity);
    line.UnitPrice = PriceFor(*product, quantity, price);
    line.DiscountPercent = discountPercent;
    line.HeldOffer = heldOffer;
    line.TaxRate = product->taxRate;
    RecalcLine(line);
    gPOSCart.append(line);
    return true;
}

void AppendPickedLine(int productID, const Currency& price, double taxRate, int customerID)
{
    StartCart();
    const std::optional<db::Recordset> product = mdlProduct::GetProduct(productID);
    POSCartLine line;
    line.ProductID = productID;
    const bool found = product && !product->Eof();
    line.ProductName = found ? product->Text(QStringLiteral("ProductName")) : QString();
    line.Category = found ? product->Text(QStringLiteral("Category")) : QString();
    line.Quantity = 1;
    line.UnitPrice = price;
    if (customerID > 0) {
        QString source;
        const Currency own = mdlPriceResolution::ResolvePrice(productID, Currency::FromUnits(1), customerID, &source);
        if (own > Currency())
            line.UnitPrice = own;
    }
    line.TaxRate = taxRate;
    RecalcLine(line);
    gPOSCart.append(line);
}

void RepriceCart(int customerID)
{
    for (POSCartLine& line : gPOSCart) {
        if (line.DiscountPercent >= 100)
            continue; // a free line stays free
        QString source;
        const Currency own = mdlPriceResolution::ResolvePrice(line.ProductID, Currency::FromUnits(line.Quantity),
                                                                 customerID, &source);
        if (own > Currency()) {
            line.UnitPrice = own;
            RecalcLine(line);
        }
    }
}

void RemoveCartLine(int index)
{
    if (!InCart(index))
        return;
    const POSCartLine removed = gPOSCart.takeAt(index);
    // A sold line takes its free issue with it.
    if (removed.PricedByRules)
        if (const int free = FreeLineOf(removed.ProductID); free >= 0)
            gPOSCart.removeAt(free);
}

void SetCartLineQty(int index, int quantity)
{
    if (!InCart(index))
        return;
    if (quantity <= 0) {
        RemoveCartLine(index);
        return;
    }
    gPOSCart[index].Quantity = quantity;
    gPOSCart[index].Unit = InUnit(gPOSCart[index].Unit, quantity);
    ApplyQuantityRules(index, nullptr);
}

void StepCartLineQty(int index, int steps)
{
    if (InCart(index))
        SetCartLineQty(index, gPOSCart[index].Quantity + steps * gPOSCart[index].Unit.factor);
}

bool SetCartLineDiscount(int index, double percent, mdlPOSApproval::Approval* approval, QString* error)
{
    if (!InCart(index))
        return false;
    const QString key = QStringLiteral("POSSALE_DISCOUNT");
    const bool own = mdlPermission::IsActionAllowed(key);
    QString refusal;
    if (!own && !mdlPOSApproval::Judge(QStringLiteral("A discount needs the approval of a manager who may give one."),
                                       approval, &refusal, {key})) {
        if (error)
            *error = refusal;
        return false;
    }
    gPOSCart[index].DiscountPercent = percent;
    gPOSCart[index].DiscountApprovedBy = own ? 0 : approval->approverUserID;
    RecalcCartLine(index);
    return true;
}

void RecalcCartLine(int index)
{
    if (InCart(index))
        RecalcLine(gPOSCart[index]);
}

Currency GetLineGross(const POSCartLine& line)
{
    return (line.UnitPrice * line.Quantity).ToColumn2();
}

namespace {

// The line's own discount: beside a quantity break the rules priced it by, the larger of the two.
Currency TypedDiscount(const POSCartLine& line)
{
    const Currency gross = GetLineGross(line);
    if (!line.PricedByRules || line.DiscountPercent <= 0 || line.DiscountPercent >= 100)
        return PercentOf(gross, line.DiscountPercent).ToColumn2();
    return mdlPriceResolution::TypedLineDiscount(line.ProductID, Currency::FromUnits(line.Quantity), gPOSCustomerID,
                                                 line.UnitPrice, Currency::FromDouble(line.DiscountPercent));
}

} // namespace

Currency GetLineOffer(const POSCartLine& line)
{
    return line.DiscountAmount - TypedDiscount(line);
}

void RecalcLine(POSCartLine& line)
{
    const Currency gross = GetLineGross(line);
    line.DiscountAmount = TypedDiscount(line);
    // A line the rules price takes the best item offer in force after its own discount, as an invoice's line does.
    if (line.PricedByRules && line.DiscountPercent < 100) {
        QString offer;
        line.DiscountAmount += mdlAutomaticRules::BestItemOffer(mdlCartRules::Current().offers, line.ProductID,
                                                                line.Category, line.SupplierID,
                                                                Currency::FromUnits(line.Quantity),
                                                                gross - line.DiscountAmount, &offer)
                                   .ToColumn2();
    } else {
        line.DiscountAmount += std::min(line.HeldOffer, gross - line.DiscountAmount);
    }
    const Currency net = gross - line.DiscountAmount;
    line.TaxAmount = PercentOf(net, line.TaxRate).ToColumn2();
    line.LineAmount = net + line.TaxAmount;
}

Currency GetCartSubTotal()
{
    Currency total;
    for (const POSCartLine& line : gPOSCart)
        total += GetLineGross(line);
    return total;
}

Currency GetCartDiscountTotal()
{
    return Sum(&POSCartLine::DiscountAmount);
}

Currency GetCartTaxTotal()
{
    return Sum(&POSCartLine::TaxAmount);
}

Currency GetCartTotal()
{
    return Sum(&POSCartLine::LineAmount);
}

} // namespace mdlPOS
