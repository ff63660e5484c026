#include "pos/mdlPOS.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlStockMovement.h"
#include "inventory/mdlPricingEngine_V524.h"
#include "inventory/mdlProduct.h"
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

POSCartLine LineOf(const db::Recordset& product, int quantity)
{
    POSCartLine line;
    line.ProductID = product.Int(QStringLiteral("ProductID"));
    line.ProductCode = product.Text(QStringLiteral("ProductCode"));
    line.ProductName = product.Text(QStringLiteral("ProductName"));
    line.Quantity = quantity;
    return line;
}

Currency PriceFor(const db::Recordset& product, int quantity, const Currency& price)
{
    if (price > Currency())
        return price;
    QString source;
    const Currency resolved = mdlPricingEngine_V524::ResolvePrice(product.Int(QStringLiteral("ProductID")),
                                                                  Currency::FromUnits(quantity), gPOSCustomerID, &source);
    return resolved > Currency() ? resolved : product.Money(QStringLiteral("SalesPrice"));
}

// Asks before taking more than the branch has; only this quantity is compared.
bool StockAllows(int productID, int quantity)
{
    const Currency available = mdlInventory::GetAvailableQuantity(productID, gBranchID);
    return available >= Currency::FromUnits(quantity)
        || MsgBox(QStringLiteral("Insufficient stock. Available: ") + mdlStockMovement::QuantityText(available)
                      + QStringLiteral(" Continue?"),
                  MsgButtons::YesNo, MsgIcon::Question)
        == MsgResult::Yes;
}

// Whether the product exists, its warning shown when it does not.
std::optional<db::Recordset> FoundProduct(int productID)
{
    std::optional<db::Recordset> product = mdlProduct::GetProduct(productID);
    if (product && product->Eof()) {
        MsgBox(QStringLiteral("Product not found"), MsgButtons::OK, MsgIcon::Exclamation);
        return std::nullopt;
    }
    return product;
}

POSCartLine FreeLine(const db::Recordset& product, int units)
{
    POSCartLine line = LineOf(product, units);
    line.ProductName += QStringLiteral(" [FREE]");
    line.DiscountPercent = 100;
    return line;
}

void AddFreeLine(int productID, int quantity)
{
    int freeProduct = 0;
    const Currency freeQty = mdlPricingEngine_V524::GetFreeIssueQty(productID, Currency::FromUnits(quantity), &freeProduct);
    if (freeQty <= Currency() || freeProduct <= 0)
        return;
    const std::optional<db::Recordset> product = mdlProduct::GetProduct(freeProduct);
    if (!product || product->Eof())
        return;
    const int units = static_cast<int>(freeQty.Round(0).Raw() / 10000);
    if (units <= 0)
        return;
    gPOSCart.append(FreeLine(*product, units));
}

} // namespace

void ClearCart()
{
    gPOSCart.clear();
}

bool AddToCart(int productID, int quantity, const Currency& price)
{
    if (quantity < 1)
        return false;
    const std::optional<db::Recordset> product = FoundProduct(productID);
    if (!product)
        return false;
    if (!StockAllows(productID, quantity))
        return false;
    for (int i = 0; i < gPOSCart.size(); ++i)
        if (gPOSCart[i].ProductID == productID) {
            gPOSCart[i].Quantity += quantity;
            RecalcCartLine(i);
            return true;
        }
    POSCartLine line = LineOf(*product, quantity);
    line.UnitPrice = PriceFor(*product, quantity, price);
    line.TaxRate = product->Dbl(QStringLiteral("TaxRate"));
    RecalcLine(line);
    gPOSCart.append(line);
    AddFreeLine(productID, quantity);
    return true;
}

bool RestoreCartLine(int productID, int quantity, const Currency& price, double discountPercent)
{
    if (quantity < 1)
        return false;
    const std::optional<db::Recordset> product = FoundProduct(productID);
    if (!product)
        return false;
    if (discountPercent >= 100 && price <= Currency()) {
        gPOSCart.append(FreeLine(*product, quantity));
        return true;
    }
    if (!StockAllows(productID, quantity))
        return false;
    POSCartLine line = LineOf(*product, quantity);
    line.UnitPrice = PriceFor(*product, quantity, price);
    line.DiscountPercent = discountPercent;
    line.TaxRate = product->Dbl(QStringLiteral("TaxRate"));
    RecalcLine(line);
    gPOSCart.append(line);
    return true;
}

void AppendPickedLine(int productID, const Currency& price, double taxRate, int customerID)
{
    const std::optional<db::Recordset> product = mdlProduct::GetProduct(productID);
    POSCartLine line;
    line.ProductID = productID;
    line.ProductName = product && !product->Eof() ? product->Text(QStringLiteral("ProductName")) : QString();
    line.Quantity = 1;
    line.UnitPrice = price;
    if (customerID > 0) {
        QString source;
        const Currency own = mdlPricingEngine_V524::ResolvePrice(productID, Currency::FromUnits(1), customerID, &source);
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
        const Currency own = mdlPricingEngine_V524::ResolvePrice(line.ProductID, Currency::FromUnits(line.Quantity),
                                                                 customerID, &source);
        if (own > Currency()) {
            line.UnitPrice = own;
            RecalcLine(line);
        }
    }
}

void RemoveCartLine(int index)
{
    if (InCart(index))
        gPOSCart.removeAt(index);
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
    RecalcCartLine(index);
}

bool SetCartLineDiscount(int index, double percent)
{
    if (!InCart(index) || !mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_DISCOUNT")))
        return false;
    gPOSCart[index].DiscountPercent = percent;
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

void RecalcLine(POSCartLine& line)
{
    const Currency gross = GetLineGross(line);
    line.DiscountAmount = PercentOf(gross, line.DiscountPercent).ToColumn2();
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
