#pragma once
// One product's customer prices and quantity breaks as the pricing rules screen keeps them:
// the lists, the customers to choose from, adding rows and deactivating them. Writes need
// PRODUCT_EDIT (adding one, kPriceRight too) and touch only the tenant's rows.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlProductPricing {

// The product's selling price (0 when unknown to the tenant).
Currency SellingPrice(int productId);

struct Customer {
    int partyId = 0;
    QString name;
};
// The tenant's active customers, by name.
QList<Customer> Customers();

struct RuleRow {
    int id = 0; // PricingID or BreakID
    QStringList cells;
};
// Customer, special price, discount, notes, created; by customer name, unnamed first.
std::optional<QList<RuleRow>> CustomerPrices(int productId, QString* error);
// Minimum quantity, special price, discount, created; by minimum quantity.
std::optional<QList<RuleRow>> QuantityBreaks(int productId, QString* error);

// Each box is read whole as an amount ("1,5" is refused with its reason, never read as 1);
// price or discount must be above 0, and a value of 0 is stored blank. False with the message to show when nothing was stored.
bool AddCustomerPrice(int productId, int customerId, const QString& priceText, const QString& discountText,
                      QString* error);
bool AddQuantityBreak(int productId, const QString& minQtyText, const QString& priceText,
                      const QString& discountText, QString* error);

bool RemoveCustomerPrice(int pricingId, QString* error);
bool RemoveQuantityBreak(int breakId, QString* error);

extern const QString kSelectCustomer;  // "Select a customer"
extern const QString kPriceOrDiscount; // "Enter either a Special Price or a Discount %"
extern const QString kMinQuantity;     // "Enter a Min Quantity > 0"
extern const QString kDiscountRange;   // "Discount % must be between 0 and 100"
// The key that sets what a customer pays: her own price, a quantity break, her price group.
extern const QString kPriceRight;      // "QUOTATION_APPROVE"

} // namespace mdlProductPricing
