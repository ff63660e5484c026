/*
 * Runs the counter's non-tender commands as free functions that take the screen and work on its
 * sale state and the shared cart gPOSCart. Each public command first asks PermittedAtCounter for
 * its right and returns at once when that is refused. Commands that need an open shift ask
 * mdlPOSShift for it by terminal at that moment, instead of relying on the shiftID kept in the
 * screen's state. The dialogs are local objects run with exec, so their result fields are read
 * before they go out of scope. Steps that swap the cart drop the pending redemption and then
 * redraw the list.
 */
#include "frmPOSMainCommands.h"
#include "frmPOSRights.h"
#include "frmPOSCashFlow.h"
#include "frmPOSCloseDrawer.h"
#include "frmPOSHeldBills.h"
#include "frmPOSMain.h"
#include "frmPOSOpenDrawer.h"
#include "frmPOSRefund.h"
#include "frmPOSXReport.h"
#include "frmPOSZReport.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSHeldBill.h"
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSTerminal.h"

namespace frmPOSMainCommands {

namespace {

using mdlPOS::gPOSCart;

// Does the hold itself, without testing the right or the cart: HoldBill and ResumeBill do that
// before they call it. A cancelled prompt or a hold that returns no positive id leaves the
// redemption and the list as they were.
void Hold(frmPOSMain* screen)
{
    bool accepted = false;
    const QString info = InputBox(QStringLiteral("Customer info (optional):"), QStringLiteral("Hold Bill"), {}, &accepted);
    if (!accepted || mdlPOSHeldBill::HoldBill(screen->State().terminalID, info) <= 0)
        return;
    screen->State().DropRedemption(); // it was valued on the cart that left
    MsgBox(QStringLiteral("Bill held successfully"), MsgButtons::OK, MsgIcon::Information);
    screen->RefreshCartList();
}

} // namespace

// The right is asked before the cart is looked at, and an empty cart ends the command without a
// message.
void HoldBill(frmPOSMain* screen)
{
    if (!PermittedAtCounter(QStringLiteral("POSSALE_HOLD")) || gPOSCart.isEmpty())
        return;
    Hold(screen);
}

void ResumeBill(frmPOSMain* screen)
{
    if (!PermittedAtCounter(QStringLiteral("POSSALE_RESUME")))
        return;
    if (!gPOSCart.isEmpty()) {
        if (MsgBox(QStringLiteral("Current cart has items. Hold current bill first?"), MsgButtons::YesNoCancel,
                   MsgIcon::Question)
            == MsgResult::Cancel)
            return;
        if (MsgBox(QStringLiteral("Hold current bill before resuming a held one?"), MsgButtons::YesNo, MsgIcon::Question)
                == MsgResult::Yes
            && PermittedAtCounter(QStringLiteral("POSSALE_HOLD")))
            Hold(screen);
    }
    // The inner block ends the dialog's life before the resume and its messages, so the choice is
    // carried out in a plain int. It stays 0 unless ResumeAccepted is set, and 0 means nothing was
    // chosen.
    int chosen = 0;
    {
        frmPOSHeldBills dialog(screen);
        dialog.LoadForTerminal(screen->State().terminalID);
        dialog.exec();
        chosen = dialog.ResumeAccepted ? dialog.SelectedHoldID : 0;
    }
    if (chosen <= 0)
        return;
    if (!mdlPOSHeldBill::ResumeHeldBill(chosen)) {
        MsgBox(QStringLiteral("Resume failed."), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // A pending redemption was valued on the cart before the resume, so it must not be charged
    // against the resumed bill. It goes before the redraw.
    screen->State().DropRedemption();
    screen->RefreshCartList();
    MsgBox(QStringLiteral("Bill resumed."), MsgButtons::OK, MsgIcon::Information);
}

// No drawer hardware is driven; without a shift the button opens one.
void OpenDrawer(frmPOSMain* screen)
{
    if (!PermittedAtCounter(QStringLiteral("POSTERMINAL_OPEN")))
        return;
    const int terminal = screen->State().terminalID;
    if (mdlPOSShift::HasOpenShift(terminal)) {
        MsgBox(QStringLiteral("Drawer opened (hardware integration)"), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    // The dialog needs its terminal before exec, because it names the terminal when shown and
    // opens the shift on it.
    frmPOSOpenDrawer dialog(screen);
    dialog.mTerminalID = terminal;
    dialog.exec();
    // The screen sells into the shift opened here from now on.
    if (dialog.mResultConfirmed)
        screen->State().shiftID = dialog.mShiftID;
}

void CashFlow(frmPOSMain* screen)
{
    if (!PermittedAtCounter(QStringLiteral("POSTERMINAL_OPEN")))
        return;
    const int terminal = screen->State().terminalID;
    // Asked afresh because the state's shiftID may be 0 while the terminal does have an open
    // shift.
    const int shift = mdlPOSShift::GetOpenShiftID(terminal);
    if (shift <= 0) {
        MsgBox(QStringLiteral("No open shift. Use Open Drawer first."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    frmPOSCashFlow dialog(screen);
    dialog.LoadForShift(shift, terminal);
    dialog.exec();
}

void XReport(frmPOSMain* screen)
{
    if (!PermittedAtCounter(QStringLiteral("POSREPORT_XREPORT")))
        return;
    // A result of 0 or less means there is no report to show, and the command ends without a
    // message of its own.
    const int report = mdlPOSTerminal::GenerateXReport(screen->State().terminalID);
    if (report <= 0)
        return;
    frmPOSXReport view(screen);
    view.ShowReport(report);
}

void ZReport(frmPOSMain* screen)
{
    if (!PermittedAtCounter(QStringLiteral("POSTERMINAL_CLOSE")))
        return;
    // A successful close also closes the screen, so a cart with lines in it must be sold, held or
    // cleared first.
    if (!gPOSCart.isEmpty()) {
        MsgBox(QStringLiteral("Complete pending transaction first."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const int terminal = screen->State().terminalID;
    if (!mdlPOSShift::HasOpenShift(terminal)) {
        MsgBox(QStringLiteral("No open shift on this terminal."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    // Copied out of the dialog before it is destroyed. When the drawer was not closed, the screen
    // stays open and goes on selling.
    bool closed = false;
    {
        frmPOSCloseDrawer dialog(screen);
        dialog.mTerminalID = terminal;
        dialog.mShiftID = mdlPOSShift::GetOpenShiftID(terminal);
        dialog.exec();
        closed = dialog.mResultClosed;
    }
    if (!closed)
        return;
    // A cashier's close leaves the day and its Z to the holder of the Z key.
    if (const int report = mdlPermission::IsActionAllowed(QStringLiteral("POSREPORT_ZREPORT"))
            ? mdlPOSReportView::LatestTerminalReport(terminal, mdlPOSReportView::ZReportTypes())
            : 0;
        report > 0) {
        frmPOSZReport view(screen);
        view.ShowReport(report);
    }
    // Comes last, after the report view if there was one: that view has the screen as its parent.
    screen->CloseAfterShift();
}

// The cashier starts it; the refund asks a manager's approval at the till when she lacks the refund key.
void Refund(frmPOSMain* screen)
{
    if (!PermittedAtCounter(QStringLiteral("POSSALE_ADD")))
        return;
    // A refund is started on the terminal's open shift, so the command stops here when there is
    // none. The cart is not tested: a sale in progress does not block it.
    const int terminal = screen->State().terminalID;
    if (!mdlPOSShift::HasOpenShift(terminal)) {
        MsgBox(QStringLiteral("Open shift first before processing refunds."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    frmPOSRefund dialog(screen);
    dialog.mTerminalID = terminal;
    dialog.exec();
}

} // namespace frmPOSMainCommands
