#pragma once
// The sale screen's half that turns the cart into a paid sale: the customer and salesman,
// the policy test, the cash, card, mobile and mixed tenders charging the total the screen
// shows (less a pending redemption), and what follows a sale: points earned, the receipt
// and the screen made ready for the next customer.
class frmPOSMain;

namespace frmPOSMainTenders {

void Cash(frmPOSMain* screen);
void Card(frmPOSMain* screen);
void Mobile(frmPOSMain* screen);
void Mixed(frmPOSMain* screen);
void PickCustomer(frmPOSMain* screen);
void PickSalesman(frmPOSMain* screen);
void Redeem(frmPOSMain* screen);

} // namespace frmPOSMainTenders
