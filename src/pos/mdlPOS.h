#pragma once
// The cart of the sale in progress: one per program (one user-interface thread, one sale
// screen). Lines are priced when added and recomputed on every change; amounts keep four
// decimals, so the total is exactly sub-total - discounts + tax.
#include "pos/mdlPOSApproval.h"
#include "pos/mdlPOSTypes.h"
#include <QList>

namespace mdlPOS {

extern QList<POSCartLine> gPOSCart;
extern int gPOSCustomerID; // 0: walk-in; read by AddToCart for customer prices
extern int gPOSSalesmanID; // the sale screen's salesman, kept while the program runs; 0: none

void ClearCart();

// Reads the product, asks before taking more than the branch has, raises the product's first line
// the engine prices (never a picked, held or free one) or appends one (price: the given one above 0, else the resolved one, else the
// sales price). A line without a given price is priced again for its whole quantity and its free
// line follows the free-issue rules for it. False when nothing changed.
// `unit`: the unit a scan sold, `quantity` still in base units (whole ones of it); a line of
// the product in another unit is a line of its own.
bool AddToCart(int productID, int quantity, const Currency& price = {}, const SoldUnit& unit = {});

// Appends a held line as it was held: never merged, no free issue of its own; a free line
// (price 0, discount 100) comes back free, a paid line of price 0 is priced again, the item
// offer it had (`heldOffer`) stays with it, and the product's tax rate of today applies; a line held in
// a unit stays in it while its quantity makes whole ones. False after "Product not found" or a refused
// stock question.
bool RestoreCartLine(int productID, int quantity, const Currency& price, double discountPercent,
                     const Currency& heldOffer = {}, const SoldUnit& unit = {});

// A line of its own for a picked product, at the picked price (the customer's own price
// when there is one above 0) and the picked tax rate.
void AppendPickedLine(int productID, const Currency& price, double taxRate, int customerID);

// Paid lines the customer has a price of their own for (above 0) take it; discounts stay.
void RepriceCart(int customerID);

// An index outside the cart changes nothing; a sold line takes its free line with it.
void RemoveCartLine(int index);
// 0 or less removes the line; a line the engine prices is priced again for the quantity, its
// free line following. In base units; a line sold in a unit stays in it while they make whole ones.
void SetCartLineQty(int index, int quantity);
// `steps` more (fewer when below 0) of the unit the line is sold in.
void StepCartLineQty(int index, int steps);
// Needs POSSALE_DISCOUNT, or the approval of a manager whose role holds it (checked here; without
// one, `approval->needed` is set and `error` says why). False (nothing changed) when refused or for
// a line not in the cart.
bool SetCartLineDiscount(int index, double percent, mdlPOSApproval::Approval* approval = nullptr,
                         QString* error = nullptr);
void RecalcCartLine(int index);
// The line's units at its price, in cents: what the receipt prints and the sale posts.
Currency GetLineGross(const POSCartLine& line);
// What of the line's discount an item offer gave, beyond its own percentage.
Currency GetLineOffer(const POSCartLine& line);
// Discount on the gross, then tax on what is left; each in cents (halves away from zero),
// so the sale posts what its receipt prints.
void RecalcLine(POSCartLine& line);

Currency GetCartSubTotal();
Currency GetCartDiscountTotal();
Currency GetCartTaxTotal();
Currency GetCartTotal();

} // namespace mdlPOS
