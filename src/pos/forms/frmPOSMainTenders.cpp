/*
 * Takes the cart through payment and sets the customer, salesman and redemption that the payment
 * depends on. A tender checks that the sale may start, works out the charge with Charged, collects
 * its payment lines and hands both to Complete, which records the sale and resets the screen.
 * State is shared through the screen's POSSaleState and the globals of mdlPOS, so the customer has
 * to be written to both. A pending redemption lives in the state from Redeem until a sale is made,
 * another customer is picked or the cart is swapped.
 */
#include "frmPOSMainTenders.h"
#include "frmPOSRights.h"
#include "widgets/BoxAmounts.h"
#include "frmPOSMain.h"
#include "frmPOSMixedPayment.h"
#include "pricing/forms/frmLoyaltyRedeem.h"
#include "pricing/mdlLoyalty.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSCounter.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOSReportPrint.h"
#include "sales/forms/frmPolicyOverridePrompt.h"
#include "sales/mdlSalesPolicy.h"
#include "widgets/SearchPickers.h"

namespace frmPOSMainTenders {

namespace {

using mdlPOS::gPOSCart;
const QString kLineBreak = QStringLiteral("\r\n");

void Warn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

void Tell(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}

// Returns false after telling the cashier which policy stopped the sale. The customer is read from
// the screen's state but the salesman from the global, where PickSalesman puts it; an id of 0 or
// less counts as not chosen. The customer is tested first, so a sale lacking both gets that
// message alone.
bool CheckSalePolicy(const POSSaleState& state)
{
    if (mdlSalesPolicy::IsPOSCustomerMandatory() && state.customerID <= 0) {
        Warn(QStringLiteral("Customer is mandatory (policy). Use the Customer button to select one."));
        return false;
    }
    if (mdlSalesPolicy::IsPOSSalesmanMandatory() && mdlPOS::gPOSSalesmanID <= 0) {
        Warn(QStringLiteral("Salesman is mandatory (policy) but POS has no salesman set. Configure gPOSSalesmanID or "
                            "turn off this policy."));
        return false;
    }
    return true;
}

// What the sale is charged: the total shown, less a pending redemption.
POSSaleAdjustments Charged(const POSSaleState& state)
{
    POSSaleAdjustments adj = mdlPOSCounter::ComputeCartFigures(state.customerID).Adjustments();
    // HasRedemption wants points and value both above zero, so a half-filled redemption is left
    // out and the adjustments stay as the cart figures gave them.
    if (state.HasRedemption()) {
        adj.redemption = state.redeemValue;
        adj.redeemPoints = state.redeemPoints;
        adj.redeemMode = state.redeemMode;
    }
    return adj;
}

// The common gate of the four tenders, run before they prompt for payment: the right first, then a
// cart with lines, then the policies. False means the cashier was already answered and the tender
// should just return.
bool ReadyToTender(frmPOSMain* screen)
{
    if (!PermittedAtCounter(QStringLiteral("POSSALE_PAYMENT")))
        return false;
    if (gPOSCart.isEmpty()) {
        Warn(QStringLiteral("Cart is empty"));
        return false;
    }
    return CheckSalePolicy(screen->State());
}

// The sale, then its points, the tender's message, the receipt and the screen made ready for
// the next customer: a walk-in until the cashier chooses one.
void Complete(frmPOSMain* screen, const QList<POSPaymentLine>& payments, const POSSaleAdjustments& adj,
              const QString& message)
{
    POSSaleState& state = screen->State();
    // The total and the sold lines are copied before the sale is made, since the points are worked
    // out after it. This way they rest on the cart as it was sold, whatever the sale does to
    // gPOSCart.
    const Currency total = mdlPOS::GetCartTotal();
    QList<mdlPOSCounter::SoldLine> sold;
    for (const POSCartLine& l : gPOSCart)
        sold << mdlPOSCounter::SoldLine{l.ProductID, l.LineAmount};
    Currency change;
    // A line over the stock the cashier let stand is the policy's to override, with its reason, or refused.
    const int id = mdlPOSSale::CompleteTransaction({state.terminalID, state.shiftID, true}, state.customerID, payments,
                                                   adj, &frmPolicyOverridePrompt::AskOverride, &change);
    // Without a positive id there was no sale, so the cart, customer and redemption are left for
    // another try. No points, message or slip follow.
    if (id <= 0)
        return;
    // Needs the customer of this sale, so it must run before customerID is reset below. The
    // redemption is passed beside the full cart total, not taken off it here.
    mdlPOSCounter::EarnLoyaltyOnSale(state.customerID, id, total, adj.redemption, sold);
    state.DropRedemption(); // spent with the sale
    Tell(message);
    mdlPOSReportPrint::PrintSlip(id, change);
    // The state and the global are cleared together. If one kept the old id, the next sale could
    // be priced or charged for the previous customer.
    state.customerID = 0;
    mdlPOS::gPOSCustomerID = 0;
    state.customerName = QStringLiteral("Walk-in Customer");
    screen->RefreshCustomerLabel();
    screen->RefreshCartList();
    screen->FocusScan();
}

// Fills the two fields that the cash, card and mobile tenders share; Card and Mobile add their own
// references to the result.
POSPaymentLine Line(const QString& method, const Currency& amount)
{
    POSPaymentLine line;
    line.PaymentMethod = method;
    line.AmountPaid = amount;
    return line;
}

} // namespace

void Cash(frmPOSMain* screen)
{
    if (!ReadyToTender(screen))
        return;
    // Worked out once and used for the prompt, the test and the sale, so the cashier is charged
    // the figure she was shown.
    const POSSaleAdjustments adj = Charged(screen->State());
    const Currency due = mdlPOSSale::AmountDue(adj);
    const QString answer = InputBox(QStringLiteral("Total: ") + due.Format() + kLineBreak + QStringLiteral("Cash Tendered:"),
                                    QStringLiteral("Cash Payment"), due.Format());
    // An empty answer is taken as giving up the tender. The prompt is prefilled with the due
    // amount, so accepting it unchanged means exact cash.
    if (answer.trimmed().isEmpty())
        return;
    BoxAmounts amounts(TypedAmount::Separators::Kept, TypedAmount::Sign::AboveZero);
    const Currency tendered = amounts.Money(answer);
    if (amounts.Refused(QStringLiteral("The cash tendered is not an amount: type it as 20 or 20.00. No sale was made.")))
        return;
    // Exact cash passes. With 18.50 due, 18.00 is refused here, while 20.00 goes on and the
    // message shows 1.50 as change.
    if (tendered < due) {
        Warn(QStringLiteral("Amount tendered less than total"));
        return;
    }
    // The whole amount handed over goes to the sale, which keeps what is due and knows the change.
    Complete(screen, {Line(QStringLiteral("CASH"), tendered)}, adj,
             QStringLiteral("Sale completed!") + kLineBreak + QStringLiteral("Total: ") + due.Format() + kLineBreak
                 + QStringLiteral("Cash: ") + tendered.Format() + kLineBreak + QStringLiteral("Change: ")
                 + (tendered - due).Format());
}

// The charge is exactly the amount due, so a card sale has no change to give. Only the
// authorisation code is required: a blank one ends the tender, while blank card digits do not.
void Card(frmPOSMain* screen)
{
    if (!ReadyToTender(screen))
        return;
    const QString auth = InputBox(QStringLiteral("Card Auth Code:"), QStringLiteral("Card Payment"));
    if (auth.trimmed().isEmpty())
        return;
    const QString last4 = InputBox(QStringLiteral("Last 4 digits of card:"), QStringLiteral("Card Payment"));
    const POSSaleAdjustments adj = Charged(screen->State());
    const Currency due = mdlPOSSale::AmountDue(adj);
    POSPaymentLine line = Line(QStringLiteral("CARD"), due);
    line.AuthCode = auth;
    line.CardLast4 = last4.left(4);
    Complete(screen, {line}, adj, QStringLiteral("Sale completed!") + kLineBreak + QStringLiteral("Card Payment: ") + due.Format());
}

// Like Card, it pays the exact due in one line. The reference must hold more than blanks and is
// kept as typed on the line.
void Mobile(frmPOSMain* screen)
{
    if (!ReadyToTender(screen))
        return;
    const QString reference = InputBox(QStringLiteral("Mobile transaction reference:"), QStringLiteral("Mobile Payment"));
    if (reference.trimmed().isEmpty())
        return;
    const POSSaleAdjustments adj = Charged(screen->State());
    POSPaymentLine line = Line(QStringLiteral("MOBILE"), mdlPOSSale::AmountDue(adj));
    line.ReferenceNumber = reference;
    Complete(screen, {line}, adj, QStringLiteral("Sale completed!"));
}

void Mixed(frmPOSMain* screen)
{
    if (!ReadyToTender(screen))
        return;
    // The same adjustments set the dialog's due and go to the sale, so the lines are settled
    // against the amount that is charged.
    const POSSaleAdjustments adj = Charged(screen->State());
    QList<POSPaymentLine> lines;
    {
        frmPOSMixedPayment dialog(screen);
        dialog.SetAmountDue(mdlPOSSale::AmountDue(adj));
        dialog.exec();
        if (!dialog.IsConfirmed())
            return;
        // Taken while the dialog still exists; the sale and its messages then run with it gone.
        dialog.GetPayments(&lines);
    }
    Complete(screen, lines, adj, QStringLiteral("Sale completed!"));
}

void PickCustomer(frmPOSMain* screen)
{
    QString name;
    const int party = SearchPickers::PickParty(QStringLiteral("CUSTOMER"), &name);
    if (party <= 0)
        return;
    POSSaleState& state = screen->State();
    state.customerID = party;
    // The global copy must follow the state's customer at once, as the state's own rule asks.
    mdlPOS::gPOSCustomerID = party;
    state.customerName = name;
    state.DropRedemption(); // the points were the previous customer's
    // Prices can depend on the customer, so the cart is repriced before the list is redrawn; the
    // other way round, the list would show the old customer's prices.
    mdlPOS::RepriceCart(party);
    screen->RefreshCartList();
    screen->RefreshCustomerLabel();
}

// Picking nobody doubles as the way to remove the salesman: the question is asked only when one is
// set, and answering No keeps him. Complete does not reset him, so he stays for the next sales.
void PickSalesman(frmPOSMain* screen)
{
    QString name;
    const int party = SearchPickers::PickParty(QString(), &name);
    if (party > 0) {
        mdlPOS::gPOSSalesmanID = party;
        screen->ShowSalesman(name);
    } else if (mdlPOS::gPOSSalesmanID > 0
               && MsgBox(QStringLiteral("Clear current POS salesman?"), MsgButtons::YesNo, MsgIcon::Question)
                   == MsgResult::Yes) {
        mdlPOS::gPOSSalesmanID = 0;
        screen->ShowSalesman({});
    }
}

void Redeem(frmPOSMain* screen)
{
    POSSaleState& state = screen->State();
    if (!mdlLoyalty::IsLoyaltyEnabled()) {
        Tell(QStringLiteral("Loyalty program is disabled."));
        return;
    }
    if (state.customerID <= 0) {
        Tell(QStringLiteral("Pick a customer first (Customer... button)."));
        return;
    }
    if (gPOSCart.isEmpty()) {
        Tell(QStringLiteral("Cart is empty."));
        return;
    }
    // Valued on what the sale would be charged without it.
    const Currency total = mdlPOSSale::AmountDue(mdlPOSCounter::ComputeCartFigures(state.customerID).Adjustments());
    // With nothing left to pay there is nothing to redeem against, so the dialog is not opened.
    // The total leaves out a redemption already pending: on a cart of 100.00 with 10.00 pending, a
    // second visit is again valued on 100.00.
    if (total <= Currency())
        return;
    frmLoyaltyRedeem dialog(screen);
    dialog.mCustomerID = state.customerID;
    dialog.mInvoiceSubtotal = total;
    dialog.mResultConfirmed = false;
    dialog.exec();
    // Leaving without confirming keeps an earlier pending redemption. A confirmed one replaces it
    // and is not added to it.
    if (!dialog.mResultConfirmed)
        return;
    state.redeemPoints = dialog.mResultPoints;
    state.redeemValue = dialog.mResultValue;
    state.redeemMode = dialog.mResultMode;
    screen->RefreshTotals();
    screen->ShowNote(QStringLiteral("Pending redeem: %1 pts = ").arg(state.redeemPoints) + state.redeemValue.Format()
                     + QStringLiteral(" off"));
}

} // namespace frmPOSMainTenders
