#pragma once
// The cart of the sale in progress: one per program (one user-interface thread, one sale
// screen). Lines are priced when added and recomputed on every change; amounts keep four
// decimals, so the total is exactly sub-total - discounts + tax.
#include "pos/mdlPOSTypes.h"
#include <QList>

namespace mdlPOS {

extern QList<POSCartLine> gPOSCart;
extern int gPOSCustomerID; // 0: walk-in; read by AddToCart for customer prices

void ClearCart();

// Reads the product, asks before taking more than the branch has, raises the first line of
// the product or appends one (price: the given one above 0, else the resolved one, else the
// sales price) and a free line when a free-issue rule gives one. False when nothing changed.
bool AddToCart(int productID, int quantity, const Currency& price = {});

// An index outside the cart changes nothing.
void RemoveCartLine(int index);
void SetCartLineQty(int index, int quantity); // 0 or less removes the line
void SetCartLineDiscount(int index, double percent);
void RecalcCartLine(int index);
// Discount on the gross, then tax on what is left; each rounded half to even at four places.
void RecalcLine(POSCartLine& line);

Currency GetCartSubTotal();
Currency GetCartDiscountTotal();
Currency GetCartTaxTotal();
Currency GetCartTotal();

} // namespace mdlPOS
