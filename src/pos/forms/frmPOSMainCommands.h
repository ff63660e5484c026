#pragma once
// The sale screen's other commands on its terminal: held bills, the drawer, the shift's
// cash flow, the X report, the Z report that closes the shift and the screen, refunds.
class frmPOSMain;

namespace frmPOSMainCommands {

void HoldBill(frmPOSMain* screen);
void ResumeBill(frmPOSMain* screen);
void OpenDrawer(frmPOSMain* screen);
void CashFlow(frmPOSMain* screen);
void XReport(frmPOSMain* screen);
void ZReport(frmPOSMain* screen);
void Refund(frmPOSMain* screen);

} // namespace frmPOSMainCommands
